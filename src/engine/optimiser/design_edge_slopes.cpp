/*
 * Finds how a loading's capacity moves with each area from the section at a single plane, the one
 * on which the judge carries that capacity. One step gathers the stiffness there, the bounds at
 * their limit and the efforts per unit of area and of capacity; another turns them into slopes
 * through the stiffness's cofactors. The last joins the two and settles the areas at 0, and a
 * false from either ends it before a slope is written.
 */
#include "engine/optimiser/design_edge_slopes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/mechanics/efforts.h"
#include "engine/mechanics/strain_bounds.h"
#include "engine/optimiser/design_judge.h"

namespace kvo {

bool DIM_PENTES_AU_BORD(const DIM_BORD& b, double total, std::vector<double>& hausse, std::vector<double>& baisse) {
  std::array<double, 9> cof{};
  double det = 0.0;
  EFF_COFACTEURS(b.raideur, cof, det);
  // A positive determinant gives u the direction of K⁻¹·a, on which the sign test of u·E rests;
  // written as a negation, the test refuses a NaN too.
  if (!(det > 0.0) || !std::isfinite(det)) return false;
  const std::size_t n = b.par_aire.size();
  std::vector<double> h(n, std::numeric_limits<double>::infinity());
  std::vector<double> f(n, -std::numeric_limits<double>::infinity());
  bool pressee = false;
  for (const std::array<double, 3>& a : b.bornes) {
    // u = adj(K)·a; K being symmetric, its cofactors are its adjugate.
    const std::array<double, 3> u = {cof[0] * a[0] + cof[1] * a[1] + cof[2] * a[2],
                                     cof[3] * a[0] + cof[4] * a[1] + cof[5] * a[2],
                                     cof[6] * a[0] + cof[7] * a[1] + cof[8] * a[2]};
    const double ue = EFF_SCALAIRE(u, b.par_capacite);
    // A bound that the growing efforts leave behind limits nothing.
    if (!(ue > 0.0) || !std::isfinite(ue)) continue;
    pressee = true;
    for (std::size_t i = 0; i < n; ++i) {
      // For a total of 2, u·S = 3 and u·E = 6 give a slope of 1; a second bound giving 4 leaves
      // the rise at 1 and the fall at 4.
      const double s = total * EFF_SCALAIRE(u, b.par_aire[i]) / ue;
      h[i] = std::min(h[i], s);
      f[i] = std::max(f[i], s);
    }
  }
  if (!pressee) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(h[i]) || !std::isfinite(f[i])) return false;
  hausse = std::move(h);
  baisse = std::move(f);
  return true;
}

bool DIM_BORD_EN(DIM_JUGE& juge, std::size_t k, double capacite, const std::vector<std::int32_t>& variables,
                 DIM_BORD& bord) {
  // The judge must carry the factor first: the plane read next is the one this call leaves.
  if (juge.en_panne() || !juge.porte(k, 1.0 + capacite)) return false;
  const DIM_JUGE::Bord plan = juge.bord();
  if (!plan.connu) return false;
  if (!juge.raideur_au_plan(k, plan.abaissees, plan.plan, bord.raideur)) return false;
  const std::vector<BorneDeformation>* bornes = EFF_BORNES_UTILES_GARDEES();
  if (bornes == nullptr) return false;
  // Each bound's strain at the plane over its limit, as a fraction of it.
  const auto ecart = [&](const BorneDeformation& c) {
    // A bound at 0 is measured against 1e-6, which avoids a division by 0. A strain of 0.0034999
    // under a limit of 0.0035 gives about -2.9e-5, within DIM_BORD_PROCHE.
    return (EFF_SCALAIRE(c.a, plan.plan) - c.b) / std::max(std::abs(c.b), 1e-6);
  };
  double plus_proche = -std::numeric_limits<double>::infinity();
  for (const BorneDeformation& c : *bornes) plus_proche = std::max(plus_proche, ecart(c));
  // An empty list leaves minus infinity and is refused here as well.
  if (!(plus_proche >= -DIM_BORD_PROCHE)) return false;
  bord.bornes.clear();
  // The window hangs from the nearest bound, not from 0: with the nearest at -2e-5, bounds down to
  // -1.2e-4 are kept.
  for (const BorneDeformation& c : *bornes)
    if (ecart(c) >= plus_proche - DIM_BORD_PROCHE) bord.bornes.push_back(c.a);
  // The plane balances `facteur` times the loading's efforts, which is
  // (1 + capacite) times them, raised by the precision or not.
  const std::array<double, 3>& e = juge.efforts(k);
  const double par_capacite = plan.facteur / (1.0 + capacite);
  bord.par_capacite = {e[0] * par_capacite, e[1] * par_capacite, e[2] * par_capacite};
  // `bord` is filled as the steps succeed, so it is whole only when true is returned.
  bord.par_aire.assign(variables.size(), {0.0, 0.0, 0.0});
  for (std::size_t i = 0; i < variables.size(); ++i)
    if (!juge.efforts_par_aire(k, plan.abaissees, plan.plan, variables[i], bord.par_aire[i])) return false;
  return true;
}

bool DIM_PENTES_BORD(DIM_JUGE& juge, std::size_t k, double capacite, const std::vector<std::int32_t>& variables,
                     const std::vector<double>& y, double total, std::vector<double>& hausse,
                     std::vector<double>& baisse) {
  DIM_BORD bord;
  if (!DIM_BORD_EN(juge, k, capacite, variables, bord)) return false;
  if (!DIM_PENTES_AU_BORD(bord, total, hausse, baisse)) return false;
  for (std::size_t i = 0; i < y.size(); ++i)
    if (y[i] <= 0.0) baisse[i] = hausse[i];
  return true;
}

}  // namespace kvo
