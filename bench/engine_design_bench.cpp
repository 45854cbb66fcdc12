// Cost of the design optimiser on its reference case: the rectangle
// 0.3 x 0.5 (parabola-rectangle concrete 20 MPa) with two designable clouds
// of two bars at (±0.1, -0.2) and (±0.1, 0.2) (plateau steel, εu = 0.01),
// 20 loadings j = 0..19: N = -0.5 + 2.5·j/19, My = 0.3·sin(1.3·j + 0.5),
// Mz = 0.05·cos(0.7·j), one limit state, trace off. The whole design, and
// the solver on its first programme. Counters: programmes, control passes,
// the loadings of the last programme and the method that succeeded (status
// detail).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/run_context.h"
#include "engine/optimiser/design.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/optimiser/simplex.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/store/section_interface.h"
#include "engine/store/state_interface.h"
#include "engine/store/zone.h"
#include "engine/store/zone_interface.h"

namespace {

using namespace kvo;

constexpr int NB_SOLLS = 20;

void Verifier(const SC2_STATUT& s) {
  if (s.code != 0) std::abort();
}

// A zone of material m on new points numbered from `point`.
void Zone(std::int32_t num, std::int32_t type, std::int32_t m, const std::vector<std::array<double, 2>>& pts,
          std::int32_t& point) {
  SC2_STATUT s;
  std::vector<std::int32_t> numeros;
  for (const auto& p : pts) {
    SC2_CREER_POINT(1, ++point, p[0], p[1], s);
    Verifier(s);
    numeros.push_back(point);
  }
  SC2_CREER_ZONE(1, num, type, m, numeros, s);
  Verifier(s);
  SC2_ACTIVER_ZONE(1, num, true, false, s);
  Verifier(s);
}

void Section() {
  reset_all();
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, s);
  Verifier(s);
  SC2_LOI_PASSIF_PALIER(2, 1, 200000.0, 500.0 / double(1.15f), std::nullopt, 0.01, true, s);
  Verifier(s);
  SC2_CREER_SECTION(1, s);
  Verifier(s);
  std::int32_t point = 0;
  Zone(1, ZONE_TYPE_CONTOUR, 1, {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}}, point);
  Zone(2, ZONE_TYPE_NUAGE, 2, {{-0.1, -0.2}, {0.1, -0.2}}, point);
  Zone(3, ZONE_TYPE_NUAGE, 2, {{-0.1, 0.2}, {0.1, 0.2}}, point);
  for (std::int32_t z = 2; z <= 3; ++z) {
    SC2_FIXER_DIMENSIONNABLE(1, z, true, s);
    Verifier(s);
  }
  const std::array<double, 3> zero = {0.0, 0.0, 0.0};
  SC2_CREER_ETAT(1, 1, zero, s);
  Verifier(s);
}

struct Demande {
  std::vector<std::int32_t> lim = std::vector<std::int32_t>(NB_SOLLS, 1);
  std::vector<std::int32_t> etats = std::vector<std::int32_t>(NB_SOLLS, 1);
  DiagramTable efforts{3, NB_SOLLS};
  Demande() {
    for (int j = 0; j < NB_SOLLS; ++j) {
      efforts(0, j) = -0.5 + 2.5 * j / 19.0;
      efforts(1, j) = 0.3 * std::sin(1.3 * j + 0.5);
      efforts(2, j) = 0.05 * std::cos(0.7 * j);
    }
  }
};

void BM_Dimensionner(benchmark::State& state) {
  Section();
  const Demande demande;
  SC2_STATUT s;
  for (auto _ : state) {
    SC2_DIMENSIONNER(1, demande.lim, demande.etats, demande.efforts, 1, s);
    // Areas not shown the least (53020) are designed all the same.
    if (s.code != 0 && s.code != ERR_ECHEC_OPTIM) std::abort();
  }
  state.counters["programmes"] = dim_compteurs().programmes;
  state.counters["controles"] = dim_compteurs().controles;
  state.counters["sollicitations"] = dim_compteurs().sollicitations;
  state.counters["methode"] = s.detail;
}
BENCHMARK(BM_Dimensionner)->Unit(benchmark::kMillisecond);

void BM_PremierProgramme(benchmark::State& state) {
  Section();
  const Demande demande;
  dim_compteurs().garder_premier = true;
  SC2_STATUT s;
  SC2_DIMENSIONNER(1, demande.lim, demande.etats, demande.efforts, 1, s);
  const DIM_COMPTEURS premier = dim_compteurs();
  const auto nl = static_cast<std::int32_t>(premier.B.size());
  const auto nc = static_cast<std::int32_t>(premier.C.size());
  const SPLX_MATRICE a{premier.A, nl, nc};
  std::vector<double> x(premier.C.size());
  std::vector<std::int32_t> lignes;
  for (auto _ : state) {
    lignes = premier.I_LIGNE;
    double valeur = 0.0;
    std::int32_t code = 0;
    SPLX_SOLVE(a, premier.B, premier.C, x, valeur, code, lignes);
    if (code != 0) std::abort();
    benchmark::DoNotOptimize(x);
  }
  state.counters["lignes"] = nl;
  state.counters["colonnes"] = nc;
}
BENCHMARK(BM_PremierProgramme)->Unit(benchmark::kMicrosecond);

}  // namespace
