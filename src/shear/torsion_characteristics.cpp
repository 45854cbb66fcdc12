// Torsion and sectorial characteristics of the thin-walled section: the
// torsion system of a unit torque (one nodal value per junction point but
// the last, the twist in the last one's place), the final unit shear flows,
// Kt and K1, then the principal sectorial areas, Iw and Ipt. All for a unit
// torque and a shear modulus of 1.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "shear/shear_section.h"

namespace kvo {

namespace {

// Unit flows of one direction at both ends of the wall: the start flow plus
// the integral of c.t over the wall, both divided by minus the inertia.
void finir_flux(double& ori, double& ext, double cs, double ce, double l, double tm, double tw, double inertie,
                double& maximum) {
  ext = ori + l * (cs * tm + (ce - cs) * tw);
  ori = -ori / inertie;
  ext = -ext / inertie;
  maximum = std::max(maximum, std::abs(ori));
  maximum = std::max(maximum, std::abs(ext));
}

// Along a tapered wall t = t1 + k.s and the torsion term of the sectorial
// area is lambda.ln(t): the constants shared by the mean and the inertia.
struct ParoiEvasee {
  double k, lambda, m;
};

ParoiEvasee evasee(double t1, double t2, double l, double q, double omega_debut) {
  const double k = (t2 - t1) / l, lambda = q / k;
  return {k, lambda, omega_debut + lambda * std::log(t1)};
}

}  // namespace

bool CIS_CISAILLEMENT_SECTION::CIS_CALCUL_CARACTERISTIQUES_TORSION_PAROIS_MINCES() {
  const std::int32_t n = M_NB_POINTS_JONCTION;
  std::vector<double>& g = M_MATRICE_SYMETRIQUE_TORSION;
  std::fill(g.begin(), g.end(), 0.0);
  ajouter_bloc_conductances(g);
  for (std::size_t i = 0; i < M_LES_PAROIS.size(); ++i) {
    const CIS_PAROI& p = M_LES_PAROIS[i];
    const double omega = p.INCREMENT_AIRE_SECTORIELLE_PAROI, v = omega * M_INV_DIAGONALE_MATRICE_D[i];
    if (p.NUMERO_POINT_DEBUT_PAROI != n) g[rang(n, p.NUMERO_POINT_DEBUT_PAROI)] += v;
    if (p.NUMERO_POINT_FIN_PAROI != n) g[rang(n, p.NUMERO_POINT_FIN_PAROI)] -= v;
    g[rang(n, n)] += omega * v;
  }
  g[rang(n, n)] += M_K0;
  if (!CIS_FACTORISATION_CHOLESKI(g, n, 1e-10)) return false;

  // Right-hand side (0, ..., 0, -1): only the backward substitution remains.
  const auto x = [&](std::int32_t j) -> double& {
    return M_LES_POINTS_JONCTION[static_cast<std::size_t>(j) - 1].INCONNUE_TORSION_POINT;
  };
  x(n) = -(1.0 / g[rang(n, n)]) / g[rang(n, n)];
  for (std::int32_t j = n - 1; j >= 1; --j) {
    double somme = 0.0;
    for (std::int32_t k = j + 1; k <= n; ++k) somme += x(k) * g[rang(k, j)];
    x(j) = -somme / g[rang(j, j)];
  }
  M_TORSION_UNITAIRE = x(n);
  // The place of point n holds the twist, not a nodal value.
  const auto nodal = [&](std::int32_t j) { return j < n ? x(j) : 0.0; };
  // The section is connected: as many walls as junction points less one
  // leave it without a closed cell, where no flow of torsion circulates. Its
  // flows are then zero, not the rounding of the solution (a web 1,000 m
  // long printed -0.77610E-11 for 0).
  const bool ouverte = M_LES_PAROIS.size() + 1 == static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < M_LES_PAROIS.size(); ++i) {
    CIS_PAROI& p = M_LES_PAROIS[i];
    p.FLUX_TORSION_UNITAIRE =
        ouverte ? 0.0
                : M_INV_DIAGONALE_MATRICE_D[i] * (nodal(p.NUMERO_POINT_FIN_PAROI) -
                                                  p.INCREMENT_AIRE_SECTORIELLE_PAROI * x(n) -
                                                  nodal(p.NUMERO_POINT_DEBUT_PAROI));
    M_MAX_FLUX_TORSION = std::max(M_MAX_FLUX_TORSION, std::abs(p.FLUX_TORSION_UNITAIRE));
  }
  return true;
}

void CIS_CISAILLEMENT_SECTION::CIS_CALCUL_FLUX_UNITAIRES_FINAUX_PAROIS_MINCES() {
  for (CIS_PAROI& p : M_LES_PAROIS) {
    const double t1 = p.EPAISSEUR_DEBUT_PAROI, t2 = p.EPAISSEUR_FIN_PAROI, l = p.LONGUEUR_PAROI;
    const double tm = (t1 + t2) / 2.0, tw = (t1 + 2.0 * t2) / 6.0;
    const CIS_POINT_JONCTION_PAROIS &s = *p.PT_POINT_DEBUT_PAROI, &e = *p.PT_POINT_FIN_PAROI;
    if (M_IZ >= 1e-9)
      finir_flux(p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y, p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y, s.COORDONNEE_Y_PRINCIPALE,
                 e.COORDONNEE_Y_PRINCIPALE, l, tm, tw, M_IZ, M_MAX_FLUX_CISAILLEMENT_Y);
    else
      p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y = 0.0;
    if (M_IY >= 1e-9)
      finir_flux(p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z, p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z, s.COORDONNEE_Z_PRINCIPALE,
                 e.COORDONNEE_Z_PRINCIPALE, l, tm, tw, M_IY, M_MAX_FLUX_CISAILLEMENT_Z);
    else
      p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z = 0.0;
    p.CONTRAINTE_TOR_ANTISYME_UNITAIRE = M_TORSION_UNITAIRE * tm;
  }
  M_KT = -1.0 / M_TORSION_UNITAIRE;
  M_K1 = M_KT - M_K0;
}

void CIS_CISAILLEMENT_SECTION::CIS_CALCUL_CARACTERISTIQUES_SECTORIELLES() {
  const std::int32_t n = M_NB_POINTS_JONCTION;
  const double yc = M_YCT, zc = M_ZCT, kt = M_KT;
  const CIS_POINT_JONCTION_PAROIS& dernier = M_LES_POINTS_JONCTION.back();
  const double yn = dernier.COORDONNEE_Y_PRINCIPALE, zn = dernier.COORDONNEE_Z_PRINCIPALE;
  const double xn = dernier.INCONNUE_TORSION_POINT;
  for (std::int32_t j = 1; j <= n - 1; ++j) {
    CIS_POINT_JONCTION_PAROIS& pt = M_LES_POINTS_JONCTION[static_cast<std::size_t>(j) - 1];
    pt.AIRE_SECTORIELLE_PRINCIPALE = pt.INCONNUE_TORSION_POINT / xn + yc * (zn - pt.COORDONNEE_Z_PRINCIPALE) +
                                     zc * (pt.COORDONNEE_Y_PRINCIPALE - yn);
  }
  M_LES_POINTS_JONCTION.back().AIRE_SECTORIELLE_PRINCIPALE = 0.0;

  // Distance from the shear centre to each wall's line, and the integral of
  // omega.t over the section, omega(s) = omega_s + d.s - q.(integral of ds/t).
  std::vector<double> distance(M_LES_PAROIS.size());
  double somme = 0.0;
  for (std::size_t i = 0; i < M_LES_PAROIS.size(); ++i) {
    const CIS_PAROI& p = M_LES_PAROIS[i];
    const CIS_POINT_JONCTION_PAROIS &s = *p.PT_POINT_DEBUT_PAROI, &e = *p.PT_POINT_FIN_PAROI;
    const double ys = s.COORDONNEE_Y_PRINCIPALE, zs = s.COORDONNEE_Z_PRINCIPALE;
    const double ye = e.COORDONNEE_Y_PRINCIPALE, ze = e.COORDONNEE_Z_PRINCIPALE;
    const double l = p.LONGUEUR_PAROI, t1 = p.EPAISSEUR_DEBUT_PAROI, t2 = p.EPAISSEUR_FIN_PAROI;
    const double d = ((ys - yc) * (ze - zc) - (ye - yc) * (zs - zc)) / l;
    distance[i] = d;
    const double q = kt * p.FLUX_TORSION_UNITAIRE, ws = s.AIRE_SECTORIELLE_PRINCIPALE;
    if (p.TYPE_EPAISSEUR_PAROI == 1) {
      somme += t1 * l * (ws + 0.5 * (d - q / t1) * l);
    } else {
      const ParoiEvasee w = evasee(t1, t2, l, q, ws);
      const double nn = 0.5 * w.lambda * (t2 * t2 * (std::log(t2) - 0.5) - t1 * t1 * (std::log(t1) - 0.5));
      somme += l * (w.m * t1 + 0.5 * l * (w.k * w.m + d * t1) + (1.0 / 3.0) * w.k * d * l * l) - nn / w.k;
    }
  }
  const double moyenne = -somme / M_AIRE;
  for (CIS_POINT_JONCTION_PAROIS& pt : M_LES_POINTS_JONCTION) {
    pt.AIRE_SECTORIELLE_PRINCIPALE += moyenne;
    M_MAX_AIRE_SECTORIELLE = std::max(M_MAX_AIRE_SECTORIELLE, pt.AIRE_SECTORIELLE_PRINCIPALE);
  }

  double iw = 0.0, ipt = 0.0;
  for (std::size_t i = 0; i < M_LES_PAROIS.size(); ++i) {
    const CIS_PAROI& p = M_LES_PAROIS[i];
    const double l = p.LONGUEUR_PAROI, t1 = p.EPAISSEUR_DEBUT_PAROI, t2 = p.EPAISSEUR_FIN_PAROI, d = distance[i];
    const double ws = p.PT_POINT_DEBUT_PAROI->AIRE_SECTORIELLE_PRINCIPALE, q = kt * p.FLUX_TORSION_UNITAIRE;
    if (p.TYPE_EPAISSEUR_PAROI == 1) {
      const double r = (d - q / t1) * l;
      iw += t1 * l * (ws * ws + r * (ws + r * (1.0 / 3.0)));
      ipt += t1 * d * d * l;
      continue;
    }
    const ParoiEvasee w = evasee(t1, t2, l, q, ws);
    const double a = w.k * w.m, b = d * t1;
    const double c = w.m * t1 + l * (0.5 * a + b);
    const double e = (1.0 / 3.0) * (2.0 * a + b) + w.k * d * l / 4.0;
    iw += l * (w.m * c + d * l * l * e);
    for (const auto& [tau, signe] : {std::pair{t1, -1.0}, std::pair{t2, 1.0}}) {
      const double ln = std::log(tau);
      const double pp = 0.5 * w.lambda * (ln * ln - (ln - 0.5)) + (b / w.k - w.m) * (ln - 0.5);
      const double qq = (1.0 / 3.0) * 2.0 * d * tau * ((1.0 / 3.0) - ln) / w.k;
      iw += signe * w.lambda * tau * tau * (pp + qq) / w.k;
    }
    ipt += d * d * l * (t1 + 0.5 * w.k * l);
  }
  M_IW = iw;
  M_IPT = ipt;
}

}  // namespace kvo
