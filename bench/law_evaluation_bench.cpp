// Cost of evaluating a stress-strain law at one strain: the stress and the
// modulus coefficient, the innermost operation of every section calculation.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/store/context.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law.h"
#include "engine/laws/law_builders.h"
#include "engine/laws/law_evaluation.h"

namespace {

using namespace kvo;

// Resets the engine before building, so law number 1 is free at each call and a reference from an
// earlier call must not be kept. Types other than 0 and 1 give the steel law.
const GBD_LOI& LoiDeBanc(int type) {
  engine_reset();
  SC2_STATUT statut;
  if (type == 0) {
    SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, statut);
  } else if (type == 1) {
    SC2_LOI_SARGIN(1, 1, 30.0, 0.0022, 0.0035, 2.2, 0.3, statut);
  } else {
    SC2_LOI_PASSIF_PALIER(1, 1, 200000.0, 435.0, 466.0, 0.045, std::nullopt, statut);
  }
  SC2_STATUT s;
  return *GBD_LOI_LST_CHERCHER(1, 1, s);
}

// Strains spread over the law's range, so that every interval is visited.
std::vector<double> Deformations() {
  std::vector<double> e;
  // Dividing by 1023 includes both ends: i = 0 gives -0.004 and i = 1023 gives 0.004, beyond the
  // 0.0035 passed to both concrete laws.
  for (int i = 0; i < 1024; ++i) e.push_back(-0.004 + 0.008 * i / 1023.0);
  return e;
}

void BM_ContrainteEtModule(benchmark::State& state) {
  const GBD_LOI& loi = LoiDeBanc(static_cast<int>(state.range(0)));
  const std::vector<double> e = Deformations();
  std::size_t i = 0;
  for (auto _ : state) {
    const double x = e[i];
    // The mask wraps 1023 to 0 without a division; it relies on the table holding exactly 1024
    // strains, a power of two.
    i = (i + 1) & 1023;
    benchmark::DoNotOptimize(RDM_CONTRAINTE_MATERIAU(loi, x));
    benchmark::DoNotOptimize(RDM_YOUNG_MATERIAU(loi, x));
  }
  state.SetLabel(state.range(0) == 0 ? "parabola-rectangle" : (state.range(0) == 1 ? "Sargin (cubic)" : "steel plateau"));
}
BENCHMARK(BM_ContrainteEtModule)->Arg(0)->Arg(1)->Arg(2);

// Times the inverse path, from stress to strain, on the parabola-rectangle law alone.
void BM_Deformation(benchmark::State& state) {
  const GBD_LOI& loi = LoiDeBanc(0);
  double sigma = 0.5;
  for (auto _ : state) {
    double e = 0.0;
    SC2_STATUT statut;
    RDM_DEFORMATION_MATERIAU(loi, sigma, e, statut);
    benchmark::DoNotOptimize(e);
    // Cycles through 38 stresses, 0.5 to 19.0, below the law's 20.0; steps of 0.5 are exact in
    // binary, so 18.5 leads to 19.0 and then back to 0.5.
    sigma = sigma < 19.0 ? sigma + 0.5 : 0.5;
  }
}
BENCHMARK(BM_Deformation);

}  // namespace
