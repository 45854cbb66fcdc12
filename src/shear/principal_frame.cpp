// The geometric base of the shear calculation: thickness types, curvilinear
// moments, centre of gravity, principal axes and inertias, wall lengths and
// the principal coordinates of the junction points.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "shear/shear_section.h"

namespace kvo {

namespace {

// The middle of the extent of the junction points whose coordinates are
// given (the origin when none is).
std::array<double, 2> milieu_points(const std::vector<CIS_POINT_JONCTION_PAROIS>& points) {
  std::array<double, 2> bas{0.0, 0.0}, haut{0.0, 0.0};
  bool premier = true;
  for (const CIS_POINT_JONCTION_PAROIS& p : points) {
    if (!EST_RENSEIGNE_DOUBLE(p.COORDONNEE_Y) || !EST_RENSEIGNE_DOUBLE(p.COORDONNEE_Z)) continue;
    const std::array<double, 2> c{p.COORDONNEE_Y, p.COORDONNEE_Z};
    for (std::size_t k = 0; k < 2; ++k) {
      bas[k] = premier ? c[k] : std::min(bas[k], c[k]);
      haut[k] = premier ? c[k] : std::max(haut[k], c[k]);
    }
    premier = false;
  }
  return {bas[0] + (haut[0] - bas[0]) / 2.0, bas[1] + (haut[1] - bas[1]) / 2.0};
}

}  // namespace

void CIS_CISAILLEMENT_SECTION::CIS_CALCUL_CARACTERISTIQUES_NP_SECTION() {
  const std::array<double, 2> milieu = milieu_points(M_LES_POINTS_JONCTION);
  M_Y_REFERENCE = milieu[0];
  M_Z_REFERENCE = milieu[1];
  M_MOMENTS_CURVILIGNES.fill(0.0);
  for (CIS_PAROI& p : M_LES_PAROIS) {
    const double t1 = p.EPAISSEUR_DEBUT_PAROI, t2 = p.EPAISSEUR_FIN_PAROI, tm = (t1 + t2) / 2.0;
    // Within half a percent of its mean the thickness is taken as constant.
    if (std::abs(t2 - t1) / tm <= 0.005) {
      p.TYPE_EPAISSEUR_PAROI = 1;
      p.EPAISSEUR_CALCUL_ORI = tm;
      p.EPAISSEUR_CALCUL_EXT = tm;
    } else {
      p.TYPE_EPAISSEUR_PAROI = 2;
      p.EPAISSEUR_CALCUL_ORI = t1;
      p.EPAISSEUR_CALCUL_EXT = t2;
    }
    CIS_CUMUL_MOMENTS_CURVILIGNES(p, M_MOMENTS_CURVILIGNES, M_Y_REFERENCE, M_Z_REFERENCE);
  }
}

void CIS_CISAILLEMENT_SECTION::CIS_CALCUL_INERTIES_PRINCIPALES_CURVILIGNES() {
  const MomentsParois& m = M_MOMENTS_CURVILIGNES;
  const double a = m[0];
  M_AIRE = a;
  // The centre of gravity about the reference point, then in the data's
  // frame.
  const double yg = m[2] / a, zg = m[1] / a;
  M_YCG = M_Y_REFERENCE + yg;
  M_ZCG = M_Z_REFERENCE + zg;
  const double iy0 = m[3] - a * zg * zg, iyz0 = m[4] - a * yg * zg, iz0 = m[5] - a * yg * yg;
  const double pi = 2.0 * std::acos(0.0);
  double theta = 0.0;
  if ((iy0 + iz0) / 10000.0 > 2.0 * std::abs(iyz0)) {
    theta = 0.0;  // negligible product of inertia
  } else if (10000.0 * std::abs(iz0 - iy0) >= std::abs(iyz0)) {
    theta = std::atan(2.0 * iyz0 / (iz0 - iy0)) / 2.0;
  } else {
    theta = pi / 4.0;  // equal centred inertias
  }
  const double c = std::cos(theta), s = std::sin(theta);
  M_ANGLE_PRINCIPAL = 180.0 * theta / pi;
  M_COS_ANGLE = c;
  M_SIN_ANGLE = s;
  M_IY = c * c * iy0 + s * s * iz0 - 2.0 * c * s * iyz0;
  M_IZ = s * s * iy0 + c * c * iz0 + 2.0 * c * s * iyz0;
}

void CIS_CISAILLEMENT_SECTION::CIS_PASSAGE_AU_REPERE_PRINCIPAL_CURV_FINAL() {
  CIS_CALCUL_CARACTERISTIQUES_NP_SECTION();
  CIS_CALCUL_INERTIES_PRINCIPALES_CURVILIGNES();
  for (CIS_PAROI& p : M_LES_PAROIS)
    p.LONGUEUR_PAROI = distance_points_jonction(*p.PT_POINT_DEBUT_PAROI, *p.PT_POINT_FIN_PAROI);
  const double c = M_COS_ANGLE, s = M_SIN_ANGLE;
  const double yg = M_MOMENTS_CURVILIGNES[2] / M_AIRE, zg = M_MOMENTS_CURVILIGNES[1] / M_AIRE;
  for (CIS_POINT_JONCTION_PAROIS& pt : M_LES_POINTS_JONCTION) {
    // The difference of neighbouring coordinates first, exact however far
    // the section lies from the origin, then the centre about the same point.
    const double dy = (pt.COORDONNEE_Y - M_Y_REFERENCE) - yg;
    const double dz = (pt.COORDONNEE_Z - M_Z_REFERENCE) - zg;
    pt.COORDONNEE_Y_PRINCIPALE = dy * c + dz * s;
    pt.COORDONNEE_Z_PRINCIPALE = dz * c - dy * s;
  }
}

}  // namespace kvo
