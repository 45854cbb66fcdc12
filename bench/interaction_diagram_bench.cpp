// Cost of an interaction diagram of 100 points in the N-My plane (Mz held at
// 0) of the reference rectangle 0.3 x 0.5 with eight bars, parabola-rectangle
// concrete and plateau steel: the whole driver, model build included. The
// counters give the inside tests (each a full equilibrium search from the
// zero strain plane) and the time of one test, inside and outside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/store/context.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/diagram/interaction_diagram.h"
#include "engine/laws/law_builders.h"
#include "engine/store/section_interface.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/zone_interface.h"

namespace {

using namespace kvo;

std::int32_t dernier_point = 0;

std::vector<std::int32_t> Points(const std::vector<std::array<double, 2>>& p) {
  std::vector<std::int32_t> n;
  SC2_STATUT s;
  for (const auto& q : p) {
    SC2_CREER_POINT(1, ++dernier_point, q[0], q[1], s);
    n.push_back(dernier_point);
  }
  return n;
}

// The rectangle 0.3 x 0.5 with eight bars of 4.91 cm2 taking their holes out
// of the concrete.
GBD_SECT& Rectangle() {
  engine_reset();
  dernier_point = 0;
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 17.0, 0.002, 0.0035, s);
  SC2_LOI_PASSIF_PALIER(2, 1, 200000.0, 435.0, std::nullopt, std::nullopt, std::nullopt, s);
  SC2_CREER_SECTION(1, s);
  SC2_CREER_ZONE(1, 1, ZONE_TYPE_CONTOUR, 1, Points({{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}}),
                 s);
  SC2_CREER_ZONE(1, 9, ZONE_TYPE_NUAGE, 2,
                 Points({{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}, {-0.1, 0.0}, {0.1, 0.0}, {-0.1, 0.2}, {0.0, 0.2},
                         {0.1, 0.2}}),
                 s);
  SC2_FIXER_PARAM_ZONE(1, 9, 4.91e-4, 4.91e-4, s);
  SC2_FIXER_NUM_ZONE_MERE(1, 9, 1, s);
  SC2_ACTIVER_ZONE(1, 1, true, true, s);
  return *GBD_SECT_LST_CHERCHER(1, s);
}

DGI_TABLEAU PlanMzFixe() {
  DGI_TABLEAU m(3, 3);
  m(0, 1) = 1.0;  // x = My
  m(1, 0) = 1.0;  // y = N
  m(2, 2) = 1.0;  // Mz fixed
  return m;
}

// The inside test timed, split by its answer.
class RechercheChronometree : public DGI_RECHERCHE {
 public:
  bool LOC_EST_INTERIEUR(const DGI_POINT& p) override {
    const auto debut = std::chrono::steady_clock::now();
    const bool interieur = DGI_RECHERCHE::LOC_EST_INTERIEUR(p);
    const double duree = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    (interieur ? temps_interieurs : temps_exterieurs) += duree;
    return interieur;
  }
  double temps_interieurs = 0.0;
  double temps_exterieurs = 0.0;
};

void BM_Diagramme100Points(benchmark::State& state) {
  GBD_SECT& section = Rectangle();
  const DGI_TABLEAU plan = PlanMzFixe();
  DGI_TABLEAU xy(2, 100);
  SC2_STATUT s;
  std::int64_t tests = 0;
  std::int64_t interieurs = 0;
  for (auto _ : state) {
    DGI_RECHERCHE r;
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
  GBD_SECT& section = Rectangle();
  const DGI_TABLEAU plan = PlanMzFixe();
  DGI_TABLEAU xy(2, 100);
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
