// Cost of an interaction diagram of 100 points in the N-My plane (Mz held at
// 0) of the reference rectangle 0.3 x 0.5 with eight bars, parabola-rectangle
// concrete and plateau steel: the whole driver, model build included. The
// counters give the inside tests (each a full equilibrium search from the
// zero strain plane) and the time of one test, inside and outside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/diagram/interaction_diagram.h"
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

void BM_Diagramme100Points(benchmark::State& state) {
  GBD_SECT& section = testing::RectangleDeReference();
  const DiagramTable plan = PlanMzFixe();
  DiagramTable xy(2, 100);
  SC2_STATUT s;
  std::int64_t tests = 0;
  std::int64_t interieurs = 0;
  for (auto _ : state) {
    DiagramSearch r;
    r.DGI_INTERACTION(true, section, 1, plan, 0.0, xy, s);
    benchmark::DoNotOptimize(xy);
    tests = r.NBRE_TESTS;
    interieurs = r.NBRE_TESTS_INTERIEURS;
  }
  if (s.code != 0) state.SkipWithError("no diagram");
  state.counters["recherches"] = static_cast<double>(tests);
  state.counters["interieures"] = static_cast<double>(interieurs);
  state.counters["exterieures"] = static_cast<double>(tests - interieurs);
}
BENCHMARK(BM_Diagramme100Points)->Unit(benchmark::kMillisecond);

// The same diagram with each inside test timed: where the time goes.
void BM_Diagramme100PointsDetail(benchmark::State& state) {
  GBD_SECT& section = testing::RectangleDeReference();
  const DiagramTable plan = PlanMzFixe();
  DiagramTable xy(2, 100);
  SC2_STATUT s;
  RechercheChronometree r;
  for (auto _ : state) {
    r = RechercheChronometree();
    r.DGI_INTERACTION(true, section, 1, plan, 0.0, xy, s);
    benchmark::DoNotOptimize(xy);
  }
  const double interieurs = static_cast<double>(r.NBRE_TESTS_INTERIEURS);
  const double exterieurs = static_cast<double>(r.NBRE_TESTS - r.NBRE_TESTS_INTERIEURS);
  state.counters["us_par_test_interieur"] = 1e6 * r.temps_interieurs / interieurs;
  state.counters["us_par_test_exterieur"] = 1e6 * r.temps_exterieurs / exterieurs;
  state.counters["ms_interieurs"] = 1e3 * r.temps_interieurs;
  state.counters["ms_exterieurs"] = 1e3 * r.temps_exterieurs;
}
BENCHMARK(BM_Diagramme100PointsDetail)->Unit(benchmark::kMillisecond);

}  // namespace
