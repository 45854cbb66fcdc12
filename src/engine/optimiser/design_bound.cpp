#include "engine/optimiser/design_bound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include "engine/laws/law_evaluation.h"
#include "engine/mechanics/section_model.h"
#include "engine/mechanics/zone_areas.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_judge.h"

namespace kvo {

namespace {

constexpr double INFINI = std::numeric_limits<double>::infinity();

// The value of the polynomial a (from degree 0 upward) at x.
double LOC_VALEUR(std::span<const double> a, double x) {
  double s = 0.0;
  for (std::size_t d = a.size(); d > 0; --d) s = s * x + a[d - 1];
  return s;
}

// The least value of the polynomial a (degree 3 at most) over [u, v], an
// end infinite where open: at the ends and where its derivative vanishes
// inside; -infinity where it falls without end towards an open end.
double LOC_MINIMUM_POLYNOME(std::span<const double> a, double u, double v) {
  std::size_t degre = a.size() > 0 ? a.size() - 1 : 0;
  while (degre > 0 && a[degre] == 0.0) --degre;
  if (a.empty()) return 0.0;
  if (degre == 0) return a[0];
  double m = INFINI;
  // Towards an open end the term of the highest degree rules.
  const auto vers = [&](double signe_x) {
    const double signe = (degre % 2 == 0 ? 1.0 : signe_x) * (a[degre] > 0.0 ? 1.0 : -1.0);
    return signe < 0.0 ? -INFINI : INFINI;
  };
  m = std::min(m, std::isinf(u) ? vers(-1.0) : LOC_VALEUR(a, u));
  m = std::min(m, std::isinf(v) ? vers(1.0) : LOC_VALEUR(a, v));
  if (std::isinf(m) && m < 0.0) return m;
  // The derivative's roots: a1 + 2 a2 x + 3 a3 x^2 = 0.
  const double c0 = a[1];
  const double c1 = degre >= 2 ? 2.0 * a[2] : 0.0;
  const double c2 = degre >= 3 ? 3.0 * a[3] : 0.0;
  double racines[2];
  int n = 0;
  if (c2 == 0.0) {
    if (c1 != 0.0) racines[n++] = -c0 / c1;
  } else {
    const double delta = c1 * c1 - 4.0 * c2 * c0;
    if (delta >= 0.0) {
      const double r = std::sqrt(delta);
      racines[n++] = (-c1 - r) / (2.0 * c2);
      racines[n++] = (-c1 + r) / (2.0 * c2);
    }
  }
  for (int i = 0; i < n; ++i)
    if (racines[i] > u && racines[i] < v) m = std::min(m, LOC_VALEUR(a, racines[i]));
  return m;
}

}  // namespace

double DIM_CONTRAINTE_MINIMALE(const GBD_LOI& loi, double basse, bool avec_basse, double haute, bool avec_haute) {
  const GBD_LOI_COEFFS& coeffs = loi.COEFFS;
  const std::vector<double>& debuts = loi.EPSILONS;
  if (debuts.empty() || coeffs.lignes() == 0 || coeffs.colonnes() < static_cast<std::int32_t>(debuts.size()))
    return 0.0;
  const double bas = avec_basse ? basse : -INFINI;
  const double haut = avec_haute ? haute : INFINI;
  double m = INFINI;
  // Interval j runs from debuts[j] to debuts[j + 1]; the first from -inf,
  // the last to +inf, as the law's evaluation reads them.
  for (std::size_t j = 0; j < debuts.size(); ++j) {
    const double u = std::max(bas, j == 0 ? -INFINI : debuts[j]);
    const double v = std::min(haut, j + 1 < debuts.size() ? debuts[j + 1] : INFINI);
    if (!(u <= v)) continue;
    m = std::min(m, LOC_MINIMUM_POLYNOME(coeffs.colonne(static_cast<std::int32_t>(j)), u, v));
  }
  return std::isinf(m) && m > 0.0 ? 0.0 : m;
}

bool DIM_BORNE_INFERIEURE(DIM_JUGE& juge, double& borne) {
  borne = 0.0;
  const DIM_CONTEXTE& d = dim_contexte();
  // The loading of most tension of each limit state and state: the bound of
  // the others of the same model is lower.
  std::vector<std::size_t> retenues;
  for (std::size_t k = 0; k < juge.taille(); ++k) {
    if (!(juge.efforts(k)[0] < 0.0)) continue;
    const auto meme = std::find_if(retenues.begin(), retenues.end(), [&](std::size_t r) {
      return juge.etat_limite(r) == juge.etat_limite(k) && juge.etat(r) == juge.etat(k);
    });
    if (meme == retenues.end())
      retenues.push_back(k);
    else if (juge.efforts(k)[0] < juge.efforts(*meme)[0])
      *meme = k;
  }
  for (const std::size_t k : retenues) {
    if (!juge.modeler(k)) return false;
    // What the zones other than the designable ones carry in tension at
    // most (their net areas at their laws' most tensile stress, with their
    // coefficients), and the most tensile stress of a designable zone.
    double autres = 0.0;
    double contrainte = 0.0;
    bool bornee = true;
    std::int32_t rang = 0;
    for (const ZONE_CALCUL& z : section_model().GLOB_LOC_ZONES) {
      ++rang;
      if (!z.EST_ACTIVE || z.C_REMPLISSAGE == 0.0) continue;
      double basse = 0.0, haute = 0.0;
      GBD_LOI_LIRE_BORNES(z.LOI, basse, haute);
      const double s = DIM_CONTRAINTE_MINIMALE(z.LOI, basse, basse != ENGINE_NON_DONNE, haute,
                                               haute != ENGINE_NON_DONNE);
      if (std::isinf(s)) {
        bornee = false;
        break;
      }
      const double traction = std::max(0.0, -s);
      const auto i = static_cast<std::size_t>(rang - 1);
      if (i < d.GLOB_SURFACES.size() && d.GLOB_SURFACES[i] > 0.0)
        contrainte = std::max(contrainte, traction);
      else
        autres += std::abs(z.C_REMPLISSAGE) * EFF_SURFACE_RANG_ZONE(rang) * traction;
    }
    if (!bornee || !(contrainte > 0.0)) continue;
    borne = std::max(borne, (-juge.efforts(k)[0] - autres) / contrainte);
  }
  return true;
}

}  // namespace kvo
