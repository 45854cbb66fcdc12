// The geometric base of the shear calculation: thickness types, curvilinear
// moments, centre of gravity, principal axes and inertias, wall lengths and
// the principal coordinates of the junction points.
#include <cmath>

#include "shear/shear_section.h"

namespace kvo {

void CIS_CISAILLEMENT_SECTION::CIS_CALCUL_CARACTERISTIQUES_NP_SECTION() {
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
    CIS_CUMUL_MOMENTS_CURVILIGNES(p, M_MOMENTS_CURVILIGNES);
  }
}

void CIS_CISAILLEMENT_SECTION::CIS_CALCUL_INERTIES_PRINCIPALES_CURVILIGNES() {
  const MomentsParois& m = M_MOMENTS_CURVILIGNES;
  const double a = m[0];
  M_AIRE = a;
  const double yg = m[2] / a, zg = m[1] / a;
  M_YCG = yg;
  M_ZCG = zg;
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
  for (CIS_POINT_JONCTION_PAROIS& pt : M_LES_POINTS_JONCTION) {
    const double dy = pt.COORDONNEE_Y - M_YCG, dz = pt.COORDONNEE_Z - M_ZCG;
    pt.COORDONNEE_Y_PRINCIPALE = dy * c + dz * s;
    pt.COORDONNEE_Z_PRINCIPALE = dz * c - dy * s;
  }
}

}  // namespace kvo
