// Cost of the section mechanics on a built calculation model: one evaluation
// of the efforts and the tangent stiffness, and one converged equilibrium
// search from the zero plane, on the reference rectangle 0.3 x 0.5 with eight
// bars and on a box girder of 40 contour vertices and 60 bars; and one search
// that only the minimisation of the potential ends.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"
#include "engine/support/reference_sections.h"

namespace {

using namespace kvo;

// The calculation model of section 1 for limit state 1.
void Modele(GBD_SECT& section) {
  SC2_STATUT s;
  EFF_SECTION_CALCUL(section, 1, s);
  if (s.code != 0) std::abort();
}

void Rectangle() { Modele(testing::RectangleDeReference()); }

void Caisson() { Modele(testing::CaissonDeReference()); }

void BM_EffortsEtRaideur(benchmark::State& state) {
  if (state.range(0) == 0) {
    Rectangle();
  } else {
    Caisson();
  }
  const std::array<double, 3> plan = state.range(0) == 0 ? std::array<double, 3>{0.0005, 0.008, 0.002}
                                                         : std::array<double, 3>{0.0002, 0.0012, 0.0003};
  std::array<double, 3> e;
  std::array<double, 6> k;
  SC2_STATUT s;
  for (auto _ : state) {
    EFF_EFFORTS_SECTION(plan, e, &k, &s);
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(k);
  }
}
BENCHMARK(BM_EffortsEtRaideur)->Arg(0)->Arg(1);

// The searches of the target from the zero plane, timed.
void Rechercher(benchmark::State& state, const std::array<double, 3>& cible) {
  SC2_STATUT s;
  for (auto _ : state) {
    std::array<double, 3> d = {0.0, 0.0, 0.0};
    EFF_SOLLICITER_SECTION(true, cible, d, s);
    benchmark::DoNotOptimize(d);
  }
  if (s.code != 0) state.SkipWithError("no equilibrium");
}

void BM_RechercheEquilibre(benchmark::State& state) {
  if (state.range(0) == 0) {
    Rectangle();
  } else {
    Caisson();
  }
  const std::array<double, 3> cible =
      state.range(0) == 0 ? std::array<double, 3>{0.0, 0.15, 0.0} : std::array<double, 3>{0.0, 2.5, 0.0};
  Rechercher(state, cible);
}
BENCHMARK(BM_RechercheEquilibre)->Arg(0)->Arg(1);

// One search that the Newton iterations alone cannot end: 0.95 times the
// efforts of the plane with the top bars of the rectangle with five bars at
// -45 per mille and its bottom fibre at +3.5 per mille, balanced by the
// minimisation of the potential after the Newton search has failed.
void BM_RechercheParLePotentiel(benchmark::State& state) {
  Modele(testing::RectangleCinqBarres());
  const double pente = (-0.045 - 0.0035) / 0.45;
  const std::array<double, 3> ultime = {-0.045 - 0.20 * pente, pente, 0.0};
  std::array<double, 3> e;
  EFF_EFFORTS_SECTION(ultime, e);
  Rechercher(state, {0.95 * e[0], 0.95 * e[1], 0.95 * e[2]});
}
BENCHMARK(BM_RechercheParLePotentiel);

}  // namespace
