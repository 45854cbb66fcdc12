// The sides of a contour as segments with the geometry of their corners,
// sorted into the faces on which the reinforcement layout lays bars.
#pragma once

#include <cstdint>

#include "core/vector.h"
#include "zones/segment.h"

namespace kvo {

// The corner data that the sorting writes into the ends of a segment.
struct CoinSegment {
  PlaneVector bissecteur{};       // unit, into the section
  PlaneVector perpendiculaire{};  // the segment's normal, unit, into the section
  double demi_angle = 0.0;        // radians, signed
  bool angle_negatif = false;     // the turn at the corner is negative
};

// The corner data held by a point (written at a segment's ends).
CoinSegment coin_du_point(const KVO_POINT& point);

// Appends the contour's segments (closed outline of the points, sides under
// 0.001 m left out) with their corners to tous_les_segments, and to the list
// of the face each belongs to: upper, lower, right or left with respect to
// the middle of the contour; in strict mode a segment must also run in the
// face's direction and lie within (upper, lower) or beyond (lateral) the
// deviation limit (radians) from the Y axis. The flag is neither read nor set.
void KVO_SELECTIONNER_SEGMENTS_CONTOUR(const UEF_VECTOR& points, std::int32_t numero_zone, double deviation_maxi,
                                       bool strict, UEF_VECTOR& les_segments_sup, UEF_VECTOR& les_segments_inf,
                                       UEF_VECTOR& les_segments_droite, UEF_VECTOR& les_segments_gauche,
                                       UEF_VECTOR& tous_les_segments, bool& erreur);

}  // namespace kvo
