/*
 * Looks for fill coefficients that the judge accepts and leaves the first accepted set on the
 * zones. Two helpers build candidates from the coefficients read at the start; each candidate is
 * set on the zones before the judge is asked again.
 */
#include "engine/optimiser/design_start.h"

#include <algorithm>

#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_support.h"

namespace kvo {

std::vector<double> DIM_COEFFICIENTS_VERS_DEPART(const std::vector<double>& coefficients,
                                                 double part) {
  const DIM_CONTEXTE& d = dim_contexte();
  std::vector<double> c = coefficients;
  for (std::size_t i = 0;
       i < c.size() && i < d.GLOB_SURFACES.size() && i < d.GLOB_SAUVE_C_REMPL.size(); ++i)
    if (d.GLOB_SURFACES[i] > 0.0)
      c[i] = std::max(c[i], (1.0 - part) * c[i] + part * d.GLOB_SAUVE_C_REMPL[i]);
  return c;
}

std::vector<double> DIM_COEFFICIENTS_RELEVES(const std::vector<double>& coefficients,
                                             double facteur) {
  const DIM_CONTEXTE& d = dim_contexte();
  std::vector<double> c = coefficients;
  for (std::size_t i = 0;
       i < c.size() && i < d.GLOB_SURFACES.size() && i < d.GLOB_SAUVE_C_REMPL.size(); ++i)
    if (d.GLOB_SURFACES[i] > 0.0) c[i] = facteur * std::max(c[i], d.GLOB_SAUVE_C_REMPL[i]);
  return c;
}

DIM_DEPART DIM_AIRES_DE_DEPART(DIM_JUGE& juge) {
  if (juge.accepte()) return DIM_DEPART::ACCEPTEES;
  if (juge.en_panne()) return DIM_DEPART::PANNE;
  const auto essayer = [&](const std::vector<double>& c) {
    LOC_FIXER_COEFFICIENTS_ZONES(c);
    juge.perimer();
    return juge.accepte();
  };
  // Areas a programme of some of the loadings found: moved towards the
  // set-up's, which balance every loading, until the others are balanced
  // too.
  const std::vector<double> presents = LOC_COEFFICIENTS_ZONES();
  // Each trial is built from presents, not from the previous trial, so the steps do not compound.
  // A failure of the judge ends the search rather than counting as a refusal.
  for (const double part : DIM_VERS_DEPART) {
    if (essayer(DIM_COEFFICIENTS_VERS_DEPART(presents, part))) return DIM_DEPART::RELEVEES;
    if (juge.en_panne()) return DIM_DEPART::PANNE;
  }
  // Unlike part 1.0 above, this can lower a zone below its present coefficient, and it also sets
  // zones without a reference area.
  if (essayer(dim_contexte().GLOB_SAUVE_C_REMPL)) return DIM_DEPART::RELEVEES;
  if (juge.en_panne()) return DIM_DEPART::PANNE;
  // Neither: the larger of both raised in proportion.
  for (const double facteur : DIM_RELEVEMENTS_DEPART) {
    if (essayer(DIM_COEFFICIENTS_RELEVES(presents, facteur))) return DIM_DEPART::RELEVEES;
    if (juge.en_panne()) return DIM_DEPART::PANNE;
  }
  LOC_FIXER_COEFFICIENTS_ZONES(presents);
  return DIM_DEPART::AUCUNE;
}

}  // namespace kvo
