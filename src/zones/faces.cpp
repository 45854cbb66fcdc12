// Sorting of a contour's sides into faces, with the corner data at the ends
// of each side.
#include "zones/faces.h"

#include <algorithm>
#include <vector>

namespace kvo {
namespace {

// Two points closer than this make no side (0.001 m in single precision):
// the corner is then taken between the neighbouring sides.
const double kCoteMinimal = static_cast<double>(0.001f);

// The corner data live in the point's free fields, in this order.
void ecrire_coin(KVO_POINT& p, const CoinSegment& coin) {
  p.m_le_reel_libre_1 = coin.bissecteur[0];
  p.m_le_reel_libre_2 = coin.bissecteur[1];
  p.m_le_reel_libre_3 = coin.perpendiculaire[0];
  p.m_le_reel_libre_4 = coin.perpendiculaire[1];
  p.m_le_reel_libre_5 = coin.demi_angle;
  p.m_le_mot_final = coin.angle_negatif ? 1 : 0;
}

PlaneVector fois(double facteur, const PlaneVector& v) { return {facteur * v[0], facteur * v[1]}; }

// The corner between the side before and the side after, seen from the
// side after (whose normal it takes); the copied point keeps its own mark
// for a positive turn.
CoinSegment coin_entre(const KVO_SEGMENT& avant, const KVO_SEGMENT& apres, bool marque) {
  CoinSegment coin;
  coin.angle_negatif = marque;
  double sigma = 1.0;
  if (KVO_ANGLE_SEGMENTS(avant, apres) < 0.0) {
    coin.angle_negatif = true;
    sigma = -1.0;
  }
  const PlaneVector moins_u = fois(-sigma, KVO_VECTEUR_SEGMENT(avant));
  const PlaneVector v = fois(sigma, KVO_VECTEUR_SEGMENT(apres));
  coin.bissecteur = KVO_VECTEUR_BISSECTEUR_VECTEURS(moins_u, v);
  coin.demi_angle = KVO_ANGLE_VECTEURS(moins_u, v) / 2.0;
  return coin;
}

// The points of the outline that start a side of 0.001 m or more.
std::vector<KVO_POINT> sommets(const UEF_VECTOR& points) {
  std::vector<KVO_POINT> retenus;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(points); ++i) {
    const KVO_POINT p = KVO_CP_POINT(*points.element(i));
    if (retenus.empty() || !(KVO_DISTANCE_POINTS(retenus.back(), p) < kCoteMinimal)) retenus.push_back(p);
  }
  // The closing side likewise.
  while (retenus.size() > 1 && KVO_DISTANCE_POINTS(retenus.back(), retenus.front()) < kCoteMinimal) retenus.pop_back();
  // One point alone closes on itself: no side at all.
  if (retenus.size() == 1) retenus.clear();
  return retenus;
}

}  // namespace

CoinSegment coin_du_point(const KVO_POINT& point) {
  CoinSegment coin;
  coin.bissecteur = {point.m_le_reel_libre_1, point.m_le_reel_libre_2};
  coin.perpendiculaire = {point.m_le_reel_libre_3, point.m_le_reel_libre_4};
  coin.demi_angle = point.m_le_reel_libre_5;
  coin.angle_negatif = point.m_le_mot_final != 0;
  return coin;
}

void KVO_SELECTIONNER_SEGMENTS_CONTOUR(const UEF_VECTOR& points, std::int32_t numero_zone, double deviation_maxi,
                                       bool strict, UEF_VECTOR& les_segments_sup, UEF_VECTOR& les_segments_inf,
                                       UEF_VECTOR& les_segments_droite, UEF_VECTOR& les_segments_gauche,
                                       UEF_VECTOR& tous_les_segments, bool& /*erreur*/) {
  const std::vector<KVO_POINT> p = sommets(points);
  const std::size_t n = p.size();
  const std::int32_t k0 = VECTOR_NOMBRE(tous_les_segments);
  // The extent of the mid-points starts from the first side's, so that a
  // contour drawn anywhere finds its own middle.
  double ymax = 0.0;
  double zmax = 0.0;
  double ymin = 0.0;
  double zmin = 0.0;
  std::vector<KVO_SEGMENT> segments(n);
  for (std::size_t i = 0; i < n; ++i) {
    KVO_SEGMENT& s = segments[i];
    s.point_origine = p[i];
    s.point_extremite = p[(i + 1) % n];
    s.point_centre.m_le_y = (s.point_origine.m_le_y + s.point_extremite.m_le_y) / 2.0;
    s.point_centre.m_le_z = (s.point_origine.m_le_z + s.point_extremite.m_le_z) / 2.0;
    s.m_le_numero_zone = numero_zone;
    s.m_le_numero_segment = k0 + static_cast<std::int32_t>(i) + 1;
    if (i == 0) {
      ymin = ymax = s.point_centre.m_le_y;
      zmin = zmax = s.point_centre.m_le_z;
    }
    ymax = std::max(ymax, s.point_centre.m_le_y);
    zmax = std::max(zmax, s.point_centre.m_le_z);
    ymin = std::min(ymin, s.point_centre.m_le_y);
    zmin = std::min(zmin, s.point_centre.m_le_z);
  }
  const double yc = (ymax + ymin) / 2.0;
  const double zc = (zmax + zmin) / 2.0;
  for (std::size_t j = 0; j < n; ++j) {
    KVO_SEGMENT c = segments[j];
    const KVO_SEGMENT& avant = segments[(j + n - 1) % n];
    const KVO_SEGMENT& apres = segments[(j + 1) % n];
    const PlaneVector normale = KVO_VECTEUR_PERPENDICULAIRE_SEGMENT(c);
    CoinSegment origine = coin_entre(avant, c, c.point_origine.m_le_mot_final != 0);
    origine.perpendiculaire = normale;
    ecrire_coin(c.point_origine, origine);
    CoinSegment extremite = coin_entre(c, apres, c.point_extremite.m_le_mot_final != 0);
    extremite.perpendiculaire = normale;
    ecrire_coin(c.point_extremite, extremite);
    const PlaneVector d = KVO_VECTEUR_SEGMENT(c);
    const double a = KVO_ANGLE_REDUIT_VECTEURS(KVO_ANGLE_SEGMENT_VECTEUR(c, {1.0, 0.0}));
    const double zo = c.point_origine.m_le_z;
    const double ze = c.point_extremite.m_le_z;
    const bool lateral = (zo > zc && zc > ze) || (zo < zc && zc < ze);
    if (lateral) {
      if (c.point_centre.m_le_y >= yc) {
        if (!strict || (d[1] > 0.0 && a > deviation_maxi)) VECTOR_AJOUTER(les_segments_droite, c);
      } else if (!strict || (d[1] <= 0.0 && a > deviation_maxi)) {
        VECTOR_AJOUTER(les_segments_gauche, c);
      }
    } else if (c.point_centre.m_le_z >= zc) {
      if (!strict || (d[0] < 0.0 && a < deviation_maxi)) VECTOR_AJOUTER(les_segments_sup, c);
    } else if (!strict || (d[0] >= 0.0 && a < deviation_maxi)) {
      VECTOR_AJOUTER(les_segments_inf, c);
    }
    VECTOR_AJOUTER(tous_les_segments, c);
  }
}

}  // namespace kvo
