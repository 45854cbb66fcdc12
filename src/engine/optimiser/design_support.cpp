/*
 * Links the design variables to the steel zones through the shared design context. A variable's
 * area is split equally over its one or two zones, and both the equilibrium column and the area
 * increment rely on that split. Zone ranks count from 1 and are checked before use; a bad one
 * stops the run.
 */
#include "engine/optimiser/design_support.h"

#include <algorithm>
#include <string>

#include "core/format.h"
#include "core/stop.h"
#include "engine/optimiser/design_data.h"
#include "engine/mechanics/optimiser_terms.h"
#include "engine/store/trace.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

// The number of zones of variable v: the non-zero ranks of its column. A
// variable outside 1 to GLOB_NB_VARS is a broken invariant of the design.
std::int32_t LOC_NBRE_ZONES_VAR(DIM_CONTEXTE& d, std::int32_t v) {
  // Each variable takes two entries in the rank table, so variable v needs at least 2·v of them.
  if (v < 1 || v > d.GLOB_NB_VARS ||
      d.GLOB_RANGS_ZONES_VARS.size() < 2 * static_cast<std::size_t>(v))
    stop_without_code("design variable " + std::to_string(v) + " does not exist");
  // Callers visit ranks 1 to this count, so a lone zone must sit at rank 1: with only rank 2
  // filled, the count is 1 and the zero read at rank 1 stops the run.
  return (d.RANG_ZONE_VAR(1, v) != 0 ? 1 : 0) + (d.RANG_ZONE_VAR(2, v) != 0 ? 1 : 0);
}

// The rank of the k-th zone of variable v. A rank outside the zone table is a
// broken invariant of the design.
std::int32_t LOC_RANG_ZONE(DIM_CONTEXTE& d, std::int32_t k, std::int32_t v) {
  const std::int32_t z = d.RANG_ZONE_VAR(k, v);
  if (z < 1 || static_cast<std::size_t>(z) > d.GLOB_SURFACES.size())
    stop_without_code("zone rank " + std::to_string(z) + " of design variable " +
                      std::to_string(v) + " outside the zone table");
  return z;
}

// GLOB_SURFACES of a zone rank.
double LOC_SURFACE(const DIM_CONTEXTE& d, std::int32_t rang) {
  return d.GLOB_SURFACES[static_cast<std::size_t>(rang - 1)];
}

}  // namespace

void LOC_MAT_ACIER(std::int32_t v, const std::array<double, 3>& plan,
                   std::array<double, 3>& MAT_ACIER) {
  DIM_CONTEXTE& d = dim_contexte();
  const std::int32_t n = LOC_NBRE_ZONES_VAR(d, v);
  MAT_ACIER = {0.0, 0.0, 0.0};
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t z = LOC_RANG_ZONE(d, k, v);
    std::array<double, 3> e;
    EFF_MAT_ACIER(e, z, plan);
    for (std::size_t j = 0; j < 3; ++j) MAT_ACIER[j] += e[j] / LOC_SURFACE(d, z);
  }
  // Dividing by the number of zones matches the equal shares in which LOC_MODIF_C_REMPLISSAGE
  // applies an increment.
  for (double& m : MAT_ACIER) m /= static_cast<double>(n);
}

void LOC_MODIF_C_REMPLISSAGE(std::int32_t v, double increment) {
  DIM_CONTEXTE& d = dim_contexte();
  const std::int32_t n = LOC_NBRE_ZONES_VAR(d, v);
  // An increment of 0.002 over two zones of reference area 0.01 gives each a share of 0.001, which
  // raises its coefficient by 0.1.
  const double part = increment / static_cast<double>(n);
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t z = LOC_RANG_ZONE(d, k, v);
    if (static_cast<std::size_t>(z) > d.GLOB_PT_ZONES.size() ||
        d.GLOB_PT_ZONES[static_cast<std::size_t>(z - 1)] == nullptr)
      stop_without_code("zone rank " + std::to_string(z) + " has no zone record");
    GBD_ZONE& zone = *d.GLOB_PT_ZONES[static_cast<std::size_t>(z - 1)];
    double c = GBD_ZONE_C_REMPLISSAGE(zone) + part / LOC_SURFACE(d, z);
    // What the floor cuts off is not passed to the variable's other zone, so the area removed can
    // be less than asked.
    if (c < 0.0) c = 0.0;
    SC2_CANAL_TRACE().list({" (modif) GBD_ZONE_Fixer_C_Remplissage ", fmt::list_double(c)});
    GBD_ZONE_FIXER_C_REMPLISSAGE(zone, c);
  }
}

std::vector<double> LOC_COEFFICIENTS_ZONES() {
  std::vector<double> coefficients;
  for (const GBD_ZONE* z : dim_contexte().GLOB_PT_ZONES) coefficients.push_back(GBD_ZONE_C_REMPLISSAGE(*z));
  return coefficients;
}

void LOC_FIXER_COEFFICIENTS_ZONES(std::span<const double> coefficients) {
  const DIM_CONTEXTE& d = dim_contexte();
  // A shorter list leaves the remaining zones unchanged, and surplus values are ignored.
  for (std::size_t i = 0; i < coefficients.size() && i < d.GLOB_PT_ZONES.size(); ++i)
    GBD_ZONE_FIXER_C_REMPLISSAGE(*d.GLOB_PT_ZONES[i], coefficients[i]);
}

void LOC_CHOISIR_UNE_BASE_PREFERENCIELLE(std::int32_t choix, std::span<std::int32_t> I_LIGNE) {
  if (choix != 1 && choix != 2) return;
  const DIM_CONTEXTE& d = dim_contexte();
  const std::int32_t NL = d.GLOB_NB_LIGNES;
  const std::int32_t NE = d.GLOB_NB_SOLLS;
  // With NL = 20, NE = 2 and 4 variables, choice 1 marks rows 1 to 4 and 9 to 14, choice 2 rows 1
  // to 4 and 9 to 20.
  const std::int32_t derniere = choix == 1 ? NL - 3 * NE : NL;
  const auto marquer = [&](std::int32_t de, std::int32_t a) {
    // Rows are cut to those I_LIGNE holds; rows outside the ranges keep the caller's values.
    for (std::int32_t i = std::max(de, 1); i <= a && i <= static_cast<std::int32_t>(I_LIGNE.size());
         ++i)
      I_LIGNE[static_cast<std::size_t>(i - 1)] = 1;
  };
  marquer(1, d.GLOB_NB_VARS);
  marquer(NL - 6 * NE + 1, derniere);
}

}  // namespace kvo
