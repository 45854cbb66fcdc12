// Cost of an interaction diagram of 100 points in the N-My plane (Mz held at
// 0) of the rectangle 0.3 x 0.5 with eight bars, parabola-rectangle concrete
// and plateau steel: the whole driver, model build included. The counters
// give the inside tests (each an equilibrium search from the plane of a
// neighbouring point found; a boundary point solved for directly costs one,
// which confirms it), the searches per point, the share of them that fell
// back on the minimisation of the potential, and the time of one test,
// inside and outside. The same for the reference rectangle, with three bars
// of 25.23 mm and two of 12 mm and steel bounded at 45 per mille, whose
// tension side the Newton search alone cannot always balance; and for that
// rectangle's My-Mz cut under N held at 0.9 times its tension capacity,
// where the bars are all yielded and the diagram leaves the origin outside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/diagram/interaction_diagram.h"
#include "engine/mechanics/potential_search.h"
#include "engine/support/reference_sections.h"

namespace {

using namespace kvo;

DiagramTable PlanMzFixe() {
  DiagramTable m(3, 3);
  m(0, 1) = 1.0;  // x = My
  m(1, 0) = 1.0;  // y = N
  m(2, 2) = 1.0;  // Mz fixed
  return m;
}

// The inside test timed, split by its answer.
class RechercheChronometree : public DiagramSearch {
 public:
  bool LOC_EST_INTERIEUR(const DiagramPoint& p) override {
    const auto debut = std::chrono::steady_clock::now();
    const bool interieur = DiagramSearch::LOC_EST_INTERIEUR(p);
    const double duree = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    (interieur ? temps_interieurs : temps_exterieurs) += duree;
    return interieur;
  }
  double temps_interieurs = 0.0;
  double temps_exterieurs = 0.0;
};

// The section of the run: 0 the rectangle with eight bars, 1 and 2 the
// rectangle with five bars and steel bounded at 45 per mille.
GBD_SECT& Section(std::int64_t choix) {
  if (choix == 0) return testing::RectangleDeReference();
  return testing::RectangleCinqBarres();
}

// The cut of the run: 0 and 1 the N-My plane at Mz = 0; 2 the My-Mz plane
// under N = 0.9 times the five bars' tension capacity, -(3 x 4.9996e-4 +
// 2 x 1.1310e-4) x 434.78 = -0.75047 MN.
DiagramTable Plan(std::int64_t choix) {
  if (choix < 2) return PlanMzFixe();
  DiagramTable m(3, 3);
  m(0, 1) = 1.0;  // x = My
  m(1, 2) = 1.0;  // y = Mz
  m(2, 0) = 1.0;  // N fixed
  return m;
}
double ValeurFixe(std::int64_t choix) {
  const double a25 = 3.14159265358979 * 0.012615 * 0.012615;
  const double a12 = 3.14159265358979 * 0.006 * 0.006;
  return choix < 2 ? 0.0 : -0.9 * (3.0 * a25 + 2.0 * a12) * 434.78;
}

void BM_Diagramme100Points(benchmark::State& state) {
  GBD_SECT& section = Section(state.range(0));
  const DiagramTable plan = Plan(state.range(0));
  const double fixe = ValeurFixe(state.range(0));
  DiagramTable xy(2, 100);
  SC2_STATUT s;
  std::int64_t tests = 0;
  std::int64_t interieurs = 0;
  EquilibriumCounts comptes;
  for (auto _ : state) {
    DiagramSearch r;
    equilibrium_counts() = {};
    r.DGI_INTERACTION(true, section, 1, plan, fixe, xy, s);
    benchmark::DoNotOptimize(xy);
    tests = r.NBRE_TESTS;
    interieurs = r.NBRE_TESTS_INTERIEURS;
    comptes = equilibrium_counts();
  }
  if (s.code != 0) state.SkipWithError("no diagram");
  state.counters["recherches"] = static_cast<double>(tests);
  state.counters["recherches_par_point"] = static_cast<double>(tests) / 100.0;
  state.counters["interieures"] = static_cast<double>(interieurs);
  state.counters["exterieures"] = static_cast<double>(tests - interieurs);
  state.counters["part_secours"] =
      comptes.recherches > 0 ? static_cast<double>(comptes.secours) / static_cast<double>(comptes.recherches) : 0.0;
  state.counters["evaluations_secours"] = static_cast<double>(comptes.evaluations_secours);
}
BENCHMARK(BM_Diagramme100Points)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same diagram with each inside test timed: where the time goes.
void BM_Diagramme100PointsDetail(benchmark::State& state) {
  GBD_SECT& section = Section(state.range(0));
  const DiagramTable plan = Plan(state.range(0));
  const double fixe = ValeurFixe(state.range(0));
  DiagramTable xy(2, 100);
  SC2_STATUT s;
  RechercheChronometree r;
  for (auto _ : state) {
    r = RechercheChronometree();
    r.DGI_INTERACTION(true, section, 1, plan, fixe, xy, s);
    benchmark::DoNotOptimize(xy);
  }
  const double interieurs = static_cast<double>(r.NBRE_TESTS_INTERIEURS);
  const double exterieurs = static_cast<double>(r.NBRE_TESTS - r.NBRE_TESTS_INTERIEURS);
  state.counters["us_par_test_interieur"] = 1e6 * r.temps_interieurs / interieurs;
  state.counters["us_par_test_exterieur"] = 1e6 * r.temps_exterieurs / exterieurs;
  state.counters["ms_interieurs"] = 1e3 * r.temps_interieurs;
  state.counters["ms_exterieurs"] = 1e3 * r.temps_exterieurs;
}
BENCHMARK(BM_Diagramme100PointsDetail)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
