// Sides of a contour held as segment records, and the plane-vector geometry
// computed on them: unit vectors, normals, bisector, signed angles,
// intersections and mean segment. Angles are in radians, positive from +y
// towards +z; lengths in metres.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/point_records.h"

namespace kvo {

// A side of a contour from its origin to its end.
struct KVO_SEGMENT : ClonableElement<KVO_SEGMENT> {
  KVO_POINT point_origine;
  KVO_POINT point_extremite;
  KVO_POINT point_centre;
  std::int32_t m_la_position = HUGE_NON_RENSEIGNE<std::int32_t>;        // side code
  std::int32_t m_le_numero_zone = HUGE_NON_RENSEIGNE<std::int32_t>;     // engine zone number
  std::int32_t m_le_numero_segment = HUGE_NON_RENSEIGNE<std::int32_t>;  // pieces keep it
};

// A vector of the (y, z) plane.
using PlaneVector = std::array<double, 2>;

// A copy of the element when it is a segment, else the default segment.
KVO_SEGMENT KVO_CP_SEGMENT(const UEF_VECTOR_ELEMENT& element);

// The stored segment itself; any other record stops the run.
KVO_SEGMENT& KVO_PT_SEGMENT(UEF_VECTOR_ELEMENT& element);

// Console lines listing the segment's points and numbers.
void KVO_EDITER_SEGMENT(std::string_view texte, const KVO_SEGMENT& segment);

// Distance between the centre points of the two segments, metres.
double KVO_DISTANCE_CENTRES_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second);

// The point-wise mean of the two segments (origin with origin, end with end,
// centre with centre); position and number of the first, no zone number.
KVO_SEGMENT KVO_SEGMENT_MOYEN(const KVO_SEGMENT& premier, const KVO_SEGMENT& second);

// The crossing point of the two segments; the default point (coordinates not
// given) when they do not cross.
KVO_POINT KVO_POINT_INTERSECTION_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second);

// True when the two segments cross, their ends included; parallel and
// collinear segments never cross.
bool KVO_EXISTE_INTERSECTION_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second);

// The segment's direction turned by +90 degrees, unit length.
PlaneVector KVO_VECTEUR_PERPENDICULAIRE_SEGMENT(const KVO_SEGMENT& segment);

// The vector turned by +90 degrees, unit length.
PlaneVector KVO_VECTEUR_PERPENDICULAIRE_VECTEUR(const PlaneVector& vecteur);

// The unit bisector of the two vectors; for opposite vectors, the
// perpendicular of the second.
PlaneVector KVO_VECTEUR_BISSECTEUR_VECTEURS(const PlaneVector& premier, const PlaneVector& second);

// Signed angle from the first segment's direction to the second's, in
// [-pi, pi]; a turn below 1e-6 rad counts as straight and is positive.
double KVO_ANGLE_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second);

// The acute angle between two lines given the angle of their directions, in
// [0, pi/2].
double KVO_ANGLE_REDUIT_VECTEURS(double angle);

// Signed angle from the first vector to the second, in [-pi, pi]; a turn
// below 1e-6 rad counts as straight and is positive.
double KVO_ANGLE_VECTEURS(const PlaneVector& premier, const PlaneVector& second);

// Signed angle from the vector to the segment's direction, in [-pi, pi]; a
// turn below 1e-6 rad counts as straight and is positive. A null vector
// stops the run.
double KVO_ANGLE_SEGMENT_VECTEUR(const KVO_SEGMENT& segment, const PlaneVector& vecteur);

// End minus origin.
PlaneVector KVO_VECTEUR_SEGMENT(const KVO_SEGMENT& segment);

// End minus origin, unit length.
PlaneVector KVO_VECTEUR_SEGMENT_NORMALISE(const KVO_SEGMENT& segment);

// From the first point to the second, unit length.
PlaneVector KVO_VECTEUR_POINTS_NORMALISE(const KVO_POINT& premier, const KVO_POINT& second);

// The vector at unit length; a null vector stops the run.
PlaneVector KVO_VECTEUR_NORME(const PlaneVector& vecteur);

// Euclidean length of the vector.
double KVO_NORME_VECTEUR(const PlaneVector& vecteur);

}  // namespace kvo
