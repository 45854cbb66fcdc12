#include "engine/optimiser/design_programme.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/optimiser/simplex.h"

namespace kvo {

namespace {

// The rate of a row along a move, as a fraction of the sum of its terms'
// magnitudes, below which it is the solver's rounding (its tolerances are
// some 1e-10).
constexpr double RATE_NUL = 1.0e-9;

}  // namespace

std::vector<DIM_LIGNE_PROGRAMME> DIM_LIGNES_PROGRAMME(const std::vector<DIM_LIANTE>& liantes,
                                                      const std::vector<double>& x, double total,
                                                      double precision) {
  std::vector<DIM_LIGNE_PROGRAMME> lignes;
  for (const DIM_LIANTE& l : liantes) {
    lignes.push_back({&l.plan.hausse, &l.plan.baisse, l.capacite});
    for (const DIM_PLAN& p : l.anciens) {
      double c = p.capacite;
      for (std::size_t i = 0; i < x.size(); ++i) {
        const double dx = (x[i] - p.x[i]) / total;
        c += dx * (dx > 0.0 ? p.hausse[i] : p.baisse[i]);
      }
      if (c < DIM_CAPACITE_LIANTE && c >= l.capacite - 2.0 * precision) lignes.push_back({&p.hausse, &p.baisse, c});
    }
  }
  return lignes;
}

bool DIM_DIRECTION_PROGRAMME(const std::vector<DIM_LIGNE_PROGRAMME>& lignes, const std::vector<double>& x,
                             double total, double inclinaison, std::vector<double>& direction, double& attendu) {
  const std::size_t nv = x.size();
  // Columns: the rises u, then the falls v. Rows: the binding planes, then
  // each area's bounds on u and v.
  const std::size_t nl = lignes.size() + 4 * nv;
  const std::size_t nc = 2 * nv;
  std::vector<double> A(nl * nc, 0.0), B(nl, 0.0), C(nc, 0.0), X(nc, 0.0);
  std::vector<std::int32_t> rangs(nl, 0);
  std::size_t r = 0;
  for (const auto& l : lignes) {
    for (std::size_t i = 0; i < nv; ++i) {
      A[r * nc + i] = -(*l.hausse)[i] + inclinaison;
      A[r * nc + nv + i] = (*l.baisse)[i] + inclinaison;
    }
    B[r] = std::max(0.0, l.capacite);
    ++r;
  }
  for (std::size_t i = 0; i < nv; ++i) {
    A[r * nc + i] = 1.0;
    B[r++] = 1.0;
    A[r * nc + i] = -1.0;
    B[r++] = 0.0;
    A[r * nc + nv + i] = 1.0;
    B[r++] = std::min(1.0, x[i] / total);
    A[r * nc + nv + i] = -1.0;
    B[r++] = 0.0;
  }
  // The total's change, and of the moves that change it most the
  // shortest.
  for (std::size_t i = 0; i < nv; ++i) {
    C[i] = 1.0 + 1.0e-6;
    C[nv + i] = -1.0 + 1.0e-6;
  }
  double valeur = 0.0;
  std::int32_t code = 0;
  SPLX_SOLVE({A, static_cast<std::int32_t>(nl), static_cast<std::int32_t>(nc)}, B, C, X, valeur, code, rangs);
  if (code != 0) return false;
  direction.assign(nv, 0.0);
  for (std::size_t i = 0; i < nv; ++i) direction[i] = X[i] - X[nv + i];
  attendu = 0.0;
  for (std::size_t i = 0; i < nv; ++i) attendu -= direction[i];
  attendu = std::max(0.0, attendu);
  return true;
}

double DIM_PAS_LINEAIRE(const std::vector<DIM_LIGNE_PROGRAMME>& lignes, const std::vector<double>& direction) {
  double pas = 1.0;
  for (const auto& l : lignes) {
    double s = 0.0, ordre = 0.0;
    for (std::size_t i = 0; i < direction.size(); ++i) {
      const double terme = direction[i] * (direction[i] > 0.0 ? (*l.hausse)[i] : (*l.baisse)[i]);
      s += terme;
      ordre += std::abs(terme);
    }
    // A row whose capacity is spent and whose plane the move runs along
    // falls by the solver's rounding alone: that is no fall, and would
    // stop the move at once.
    if (s < -RATE_NUL * ordre) pas = std::min(pas, std::max(0.0, l.capacite) / -s);
  }
  return pas;
}

DIM_PAS_ACCEPTE DIM_CHERCHER_PAS(double pas, double pas_maxi, const std::function<bool(double)>& accepte,
                                 const std::function<bool()>& en_panne) {
  DIM_PAS_ACCEPTE r;
  double p = std::min(pas_maxi, std::max(pas, 1e-6));
  if (accepte(p)) {
    r.bas = p;
    for (int k = 0; k < 4 && r.bas < pas_maxi; ++k) {
      const double plus = std::min(pas_maxi, 2.0 * r.bas);
      if (!accepte(plus)) {
        r.haut = plus;
        break;
      }
      r.bas = plus;
    }
  } else {
    r.haut = p;
    for (int k = 0; k < DIM_NB_DEMI_PAS && r.bas == 0.0 && !en_panne(); ++k) {
      p *= 0.5;
      (accepte(p) ? r.bas : r.haut) = p;
    }
  }
  if (en_panne() || r.bas == 0.0) return r;
  for (int k = 0; k < 8 && r.haut > 0.0; ++k) {
    const double m = 0.5 * (r.bas + r.haut);
    (accepte(m) ? r.bas : r.haut) = m;
  }
  return r;
}

}  // namespace kvo
