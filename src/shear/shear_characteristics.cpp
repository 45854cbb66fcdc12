// Shear characteristics of the thin-walled section: the conductance system
// of the wall network, the start flow of every wall for a shear force along
// each principal axis, the shear centre and the reduced sections.
//
// In a wall the flow is q(s) = F + S(s), S the integral of c.t from the
// wall's start, c the principal coordinate matching the force. One nodal
// value V per junction point (the last held at 0) balances the flows at every
// point; inside a wall F = D^-1 (V(end) - V(start) - TTF). Closed cells need
// no search: their circulating flows come out of the same system. The flows
// stay unnormalised here (a force equal to minus the inertia).
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/uef_utilities.h"
#include "shear/shear_section.h"

namespace kvo {

namespace {

// Principal coordinate of a junction point for a direction (1: Y, else Z).
double coordonnee(const CIS_POINT_JONCTION_PAROIS& p, std::int32_t direction) {
  return direction == 1 ? p.COORDONNEE_Y_PRINCIPALE : p.COORDONNEE_Z_PRINCIPALE;
}

double& flux_debut(CIS_PAROI& p, std::int32_t direction) {
  return direction == 1 ? p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y : p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z;
}

std::size_t indice(std::int32_t position) { return static_cast<std::size_t>(position) - 1; }

// Integral of S/t over the wall (S from 0 at the start).
double integrale_s_sur_t(const CIS_PAROI& p, double cs, double ce) {
  const double l = p.LONGUEUR_PAROI;
  if (p.TYPE_EPAISSEUR_PAROI == 1) return l * l * (2.0 * cs + ce) / 6.0;
  const double t1 = p.EPAISSEUR_DEBUT_PAROI, t2 = p.EPAISSEUR_FIN_PAROI, dt = t2 - t1;
  const double a = ce - cs, b = cs * t2 - ce * t1;
  const double crochet = a * (t2 * t2 * t2 - t1 * t1 * t1) / 9.0 + b * (t2 * t2 - t1 * t1) / 4.0 -
                         std::log(t2 / t1) * (a * t1 * t1 * t1 / 3.0 + b * t1 * t1 / 2.0);
  return l * l * crochet / dt / dt / dt;
}

// S at the wall's end: the integral of c.t over the whole wall.
double moment_statique_paroi(const CIS_PAROI& p, double cs, double ce) {
  const double l = p.LONGUEUR_PAROI, t1 = p.EPAISSEUR_DEBUT_PAROI, t2 = p.EPAISSEUR_FIN_PAROI;
  if (p.TYPE_EPAISSEUR_PAROI == 1) return l * t1 * (cs + ce) / 2.0;
  return l * (cs * (2.0 * t1 + t2) + ce * (t1 + 2.0 * t2)) / 6.0;
}

// Mean of S over the wall: its moment about the centre of gravity is the
// swept double area times (F + mean of S).
double moyenne_s(const CIS_PAROI& p, double cs, double ce) {
  const double l = p.LONGUEUR_PAROI, t1 = p.EPAISSEUR_DEBUT_PAROI, t2 = p.EPAISSEUR_FIN_PAROI;
  if (p.TYPE_EPAISSEUR_PAROI == 1) return t1 * l * (2.0 * cs + ce) / 6.0;
  return l * ((t2 + 3.0 * t1) * cs + (t1 + t2) * ce) / 12.0;
}

// Integral of q^2/t along the wall, q = F + S.
double energie_paroi(const CIS_PAROI& p, double f, double cs, double ce) {
  const double l = p.LONGUEUR_PAROI, t1 = p.EPAISSEUR_DEBUT_PAROI, t2 = p.EPAISSEUR_FIN_PAROI;
  if (p.TYPE_EPAISSEUR_PAROI == 1) {
    const double g = t1 * (ce - cs) / (2.0 * l), h = t1 * cs;
    const double l2 = l * l, l3 = l2 * l, l4 = l3 * l;
    return l * (g * g * l4 * 2.0 / 10.0 + g * h * l3 / 2.0 + l2 * (2.0 * g * f + h * h) / 3.0 + h * f * l + f * f) / t1;
  }
  // Along the wall q = F' + beta.t^2 + alpha.t^3, integrated over t.
  const double dt = t2 - t1, u = l / (dt * dt), w = (ce - cs) / 3.0, lambda = (cs * t2 - ce * t1) / 2.0;
  const double fp = f - u * (w * t1 * t1 * t1 + t1 * t1 * lambda), alpha = u * w, beta = u * lambda;
  const auto puissance = [](double t, int n) {
    double r = 1.0;
    for (int k = 0; k < n; ++k) r *= t;
    return r;
  };
  const auto ecart = [&](int n) { return puissance(t2, n) - puissance(t1, n); };
  return l *
         (alpha * alpha * ecart(6) / 6.0 + alpha * beta * ecart(5) * 4.0 / 10.0 + beta * beta * ecart(4) * 1.0 / 4.0 +
          alpha * fp * ecart(3) * 2.0 / 3.0 + beta * fp * ecart(2) + fp * fp * std::log(t2 / t1)) /
         dt;
}

}  // namespace

void CIS_CISAILLEMENT_SECTION::ajouter_bloc_conductances(std::vector<double>& matrice) const {
  const std::int32_t n = M_NB_POINTS_JONCTION;
  for (std::size_t i = 0; i < M_LES_PAROIS.size(); ++i) {
    const CIS_PAROI& p = M_LES_PAROIS[i];
    const double d = M_INV_DIAGONALE_MATRICE_D[i];
    const std::int32_t a = std::min(p.NUMERO_POINT_DEBUT_PAROI, p.NUMERO_POINT_FIN_PAROI);
    const std::int32_t b = std::max(p.NUMERO_POINT_DEBUT_PAROI, p.NUMERO_POINT_FIN_PAROI);
    if (b != n) {
      // Added, not set: two walls between the same points act in parallel.
      matrice[rang(b, a)] -= d;
      matrice[rang(b, b)] += d;
    }
    matrice[rang(a, a)] += d;
  }
}

bool CIS_CISAILLEMENT_SECTION::CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_PAROIS_MINCES() {
  M_K0 = 0.0;
  for (std::size_t i = 0; i < M_LES_PAROIS.size(); ++i) {
    CIS_PAROI& p = M_LES_PAROIS[i];
    const double l = p.LONGUEUR_PAROI, t1c = p.EPAISSEUR_CALCUL_ORI, t2c = p.EPAISSEUR_CALCUL_EXT;
    const double tm = (t1c + t2c) / 2.0;
    M_K0 += l * tm * (t1c * t1c + t2c * t2c) / 6.0;
    M_INV_DIAGONALE_MATRICE_D[i] =
        p.TYPE_EPAISSEUR_PAROI == 1 ? t1c / l : ((t2c - t1c) / l) / std::log(t2c / t1c);
    const CIS_POINT_JONCTION_PAROIS &s = *p.PT_POINT_DEBUT_PAROI, &e = *p.PT_POINT_FIN_PAROI;
    p.INCREMENT_AIRE_SECTORIELLE_PAROI =
        s.COORDONNEE_Y_PRINCIPALE * e.COORDONNEE_Z_PRINCIPALE - s.COORDONNEE_Z_PRINCIPALE * e.COORDONNEE_Y_PRINCIPALE;
    p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y = 0.0;
    p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z = 0.0;
  }
  std::fill(M_MATRICE_SYMETRIQUE_CISAILLEMENT.begin(), M_MATRICE_SYMETRIQUE_CISAILLEMENT.end(), 0.0);
  ajouter_bloc_conductances(M_MATRICE_SYMETRIQUE_CISAILLEMENT);
  if (!CIS_FACTORISATION_CHOLESKI(M_MATRICE_SYMETRIQUE_CISAILLEMENT, M_NB_POINTS_JONCTION - 1,
                                  1e-10))
    return false;

  const double r2 = M_IY >= 1e-9 ? CIS_CALCUL_INCONNUES_CISAILLEMENT(2, M_IY) : 0.0;
  M_YCT = -r2;
  const double r1 = M_IZ >= 1e-9 ? CIS_CALCUL_INCONNUES_CISAILLEMENT(1, M_IZ) : 0.0;
  M_ZCT = r1;
  M_YCT_INITIAL = M_COS_ANGLE * M_YCT - M_SIN_ANGLE * M_ZCT + M_YCG;
  M_ZCT_INITIAL = M_SIN_ANGLE * M_YCT + M_COS_ANGLE * M_ZCT + M_ZCG;
  M_AY = CIS_CALCUL_SECTIONS_REDUITES(1, M_IZ);
  M_AZ = CIS_CALCUL_SECTIONS_REDUITES(2, M_IY);
  return true;
}

double CIS_CISAILLEMENT_SECTION::CIS_CALCUL_INCONNUES_CISAILLEMENT(std::int32_t direction, double inertie) {
  const std::int32_t n = M_NB_POINTS_JONCTION;
  const std::size_t np = M_LES_PAROIS.size();
  const std::vector<double>& g = M_MATRICE_SYMETRIQUE_CISAILLEMENT;
  std::vector<double> ttf(np), ttc(static_cast<std::size_t>(n - 1), 0.0), tty(static_cast<std::size_t>(n - 1));
  std::vector<double> v(static_cast<std::size_t>(n), 0.0);

  for (std::size_t i = 0; i < np; ++i) {
    const CIS_PAROI& p = M_LES_PAROIS[i];
    const double cs = coordonnee(*p.PT_POINT_DEBUT_PAROI, direction);
    const double ce = coordonnee(*p.PT_POINT_FIN_PAROI, direction);
    ttf[i] = integrale_s_sur_t(p, cs, ce);
    const double d = M_INV_DIAGONALE_MATRICE_D[i] * ttf[i];
    if (p.NUMERO_POINT_DEBUT_PAROI != n) ttc[indice(p.NUMERO_POINT_DEBUT_PAROI)] -= d;
    if (p.NUMERO_POINT_FIN_PAROI != n)
      ttc[indice(p.NUMERO_POINT_FIN_PAROI)] += d - moment_statique_paroi(p, cs, ce);
  }
  // Forward then backward substitution with the factor.
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    double somme = ttc[indice(i)];
    for (std::int32_t k = 1; k < i; ++k) somme -= g[rang(i, k)] * tty[indice(k)];
    tty[indice(i)] = somme / g[rang(i, i)];
  }
  for (std::int32_t i = n - 1; i >= 1; --i) {
    double somme = tty[indice(i)];
    for (std::int32_t k = i + 1; k <= n - 1; ++k) somme -= g[rang(k, i)] * v[indice(k)];
    v[indice(i)] = somme / g[rang(i, i)];
  }

  double moment = 0.0;
  for (std::size_t i = 0; i < np; ++i) {
    CIS_PAROI& p = M_LES_PAROIS[i];
    const double f = -M_INV_DIAGONALE_MATRICE_D[i] *
                     (ttf[i] + v[indice(p.NUMERO_POINT_DEBUT_PAROI)] - v[indice(p.NUMERO_POINT_FIN_PAROI)]);
    flux_debut(p, direction) = f;
    const double cs = coordonnee(*p.PT_POINT_DEBUT_PAROI, direction);
    const double ce = coordonnee(*p.PT_POINT_FIN_PAROI, direction);
    moment += p.INCREMENT_AIRE_SECTORIELLE_PAROI * (f + moyenne_s(p, cs, ce));
  }
  return (1.0 / inertie) * moment;
}

double CIS_CISAILLEMENT_SECTION::CIS_CALCUL_SECTIONS_REDUITES(std::int32_t direction, double inertie) const {
  double somme = 0.0;
  for (const CIS_PAROI& p : M_LES_PAROIS) {
    const double f = direction == 1 ? p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y : p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z;
    somme += energie_paroi(p, f, coordonnee(*p.PT_POINT_DEBUT_PAROI, direction),
                           coordonnee(*p.PT_POINT_FIN_PAROI, direction));
  }
  return std::abs(somme) > 0.0 ? inertie * inertie / somme : 0.0;
}

bool CIS_FACTORISATION_CHOLESKI(std::span<double> a, std::int32_t ordre, double tolerance) {
  const auto at = [&](std::int64_t position) -> double& { return a[static_cast<std::size_t>(position - 1)]; };
  // The first column holding a non-zero entry of each row: the factor has no
  // entry left of it, so the products of the sums start there. Only terms
  // that are exactly zero are skipped; the others keep their order.
  std::vector<std::int64_t> premier(static_cast<std::size_t>(std::max(ordre, 0)) + 1);
  for (std::int64_t i = 1; i <= ordre; ++i) {
    std::int64_t j = 1;
    while (j < i && at(i * (i - 1) / 2 + j) == 0.0) ++j;
    premier[static_cast<std::size_t>(i)] = j;
  }
  // Every pivot at or below its tolerance stops, whatever its sign.
  bool echec = false;
  for (std::int64_t i = 1; i <= ordre && !echec; ++i) {
    const std::int64_t p = i * (i + 1) / 2;
    const double tol = std::abs(tolerance * at(p));
    const std::int64_t debut_i = premier[static_cast<std::size_t>(i)];
    double inverse_pivot = 0.0;
    std::int64_t q = p;
    for (std::int64_t j = i; j <= ordre; q += j, ++j) {
      const std::int64_t debut_j = premier[static_cast<std::size_t>(j)];
      if (debut_j > i) continue;  // left of row j's first entry: stays 0
      double sigma = at(q);
      const std::int64_t dernier_k = i - std::max(debut_i, debut_j);
      for (std::int64_t k = 1; k <= dernier_k; ++k) sigma -= at(p - k) * at(q - k);
      if (j == i) {
        if (sigma - tol <= 0.0) {
          echec = true;
          break;
        }
        const double racine = std::sqrt(sigma);
        at(p) = racine;
        inverse_pivot = 1.0 / racine;
      } else {
        at(q) = sigma * inverse_pivot;
      }
    }
  }
  return !echec;
}

}  // namespace kvo
