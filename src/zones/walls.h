// Walls of a section found between contour sides: two nearly parallel sides
// close together bound a wall over the stretch where they overlap, with its
// mean line and its mean thickness (metres). A wall holds copies of its
// sides, so that it stays whole whatever becomes of the lists it was built
// from.
#pragma once

#include <cstdint>
#include <optional>

#include "zones/segment.h"

namespace kvo {

// A wall between two sides; the default record (number not given) stands
// for no wall.
struct KVO_PAROI : ClonableElement<KVO_PAROI> {
  std::optional<KVO_SEGMENT> m_le_segment_1;
  std::optional<KVO_SEGMENT> m_le_segment_2;  // none for a wall bridging two others
  KVO_POINT point_origine_1;    // on the first side, at the wall's first end
  KVO_POINT point_origine_2;    // on the second side, at the first end
  KVO_POINT point_extremite_1;  // on the first side, at the second end
  KVO_POINT point_extremite_2;  // on the second side, at the second end
  KVO_SEGMENT m_le_segment_moyen;
  double m_l_epaisseur = HUGE_NON_RENSEIGNE<double>;
  std::int32_t m_la_position_commune = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_le_numero_paroi = HUGE_NON_RENSEIGNE<std::int32_t>;
};

// The wall numbered k shared by the two sides when probes of half-length d
// across their mean line reach from each to the other at both ends; the
// default record when they reach at neither end, or when the mean line is
// shorter than 0.001 m. Reaching at one end only stops the run.
KVO_PAROI KVO_PAROI_COMMUNE_SEGMENTS(const KVO_SEGMENT& premier, const KVO_SEGMENT& second, double distance,
                                     std::int32_t numero);

// Appends to the walls the walls, numbered from 1 and at most d thick, found
// between pairs of sides at a reduced angle of at most the tolerance
// (radians) and belonging to different zones or both to the given engine
// zone; then completes them along the sides of that zone on side 1 or 2.
// The last argument is carried for the callers and left unchanged.
void KVO_CONSTRUIRE_PAROIS(std::int32_t numero_zone, double tolerance_angle, double distance,
                           const UEF_VECTOR& segments, UEF_VECTOR& parois, std::int32_t& inchange);

// The pieces of the side that no wall of the list occupies, in the free list
// created afresh.
void KVO_LISTE_SEGMENTS_LIBRES(const KVO_SEGMENT& segment, const UEF_VECTOR& parois, UEF_VECTOR& libres);

// Cuts the occupied side out of the free pieces, positions along the line
// being distances from the reference point.
void KVO_MODIFIER_SEGMENTS_LIBRES(const KVO_SEGMENT& occupe, const KVO_POINT& reference, UEF_VECTOR& libres);

// The mean lines of the walls of the position (0: every wall), in chain
// order, in the result created afresh.
void KVO_SEGMENTS_MOYENS_PAROIS(UEF_VECTOR& moyens, const UEF_VECTOR& parois, std::int32_t position);

// The segments in chain order: from the one whose end leads to no other
// segment, backwards to the first.
void KVO_SEGMENTS_ORDONNES(UEF_VECTOR& ordonnes, const UEF_VECTOR& segments);

// Position of the one segment whose end is no segment's origin; none or two
// stop the run.
std::int32_t KVO_NUMERO_SEGMENT_ORIGINE(const UEF_VECTOR& segments);

// True as soon as a segment's origin lies closer than 0.001 m (single
// precision) to the point.
bool KVO_EST_ORIGINE_SEGMENT(const KVO_POINT& point, const UEF_VECTOR& segments);

// A copy of the element when it is a wall, else the default wall.
KVO_PAROI KVO_CP_PAROI(const UEF_VECTOR_ELEMENT& element);

// The stored wall itself; any other record stops the run.
KVO_PAROI& KVO_PT_PAROI(UEF_VECTOR_ELEMENT& element);

}  // namespace kvo
