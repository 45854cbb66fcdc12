// Cost of the section mechanics on a built calculation model: one evaluation
// of the efforts and the tangent stiffness, and one converged equilibrium
// search from the zero plane, on the reference rectangle 0.3 x 0.5 with eight
// bars and on a box girder of 40 contour vertices and 60 bars.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/store/context.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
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

void Lois() {
  engine_reset();
  dernier_point = 0;
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 17.0, 0.002, 0.0035, s);
  SC2_LOI_PASSIF_PALIER(2, 1, 200000.0, 435.0, std::nullopt, std::nullopt, std::nullopt, s);
  SC2_CREER_SECTION(1, s);
}

void Barres(const std::vector<std::array<double, 2>>& barres, double aire) {
  SC2_STATUT s;
  SC2_CREER_ZONE(1, 9, ZONE_TYPE_NUAGE, 2, Points(barres), s);
  SC2_FIXER_PARAM_ZONE(1, 9, aire, aire, s);
  SC2_FIXER_NUM_ZONE_MERE(1, 9, 1, s);
}

void Modele() {
  SC2_STATUT s;
  SC2_ACTIVER_ZONE(1, 1, true, true, s);
  EFF_SECTION_CALCUL(*GBD_SECT_LST_CHERCHER(1, s), 1, s);
  if (s.code != 0) std::abort();
}

// The rectangle 0.3 x 0.5 with eight bars of 4.91 cm2.
void Rectangle() {
  Lois();
  SC2_STATUT s;
  SC2_CREER_ZONE(1, 1, ZONE_TYPE_CONTOUR, 1, Points({{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}}),
                 s);
  Barres({{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}, {-0.1, 0.0}, {0.1, 0.0}, {-0.1, 0.2}, {0.0, 0.2}, {0.1, 0.2}},
         4.91e-4);
  Modele();
}

// A box girder 6 m wide and 2 m deep: an outline of 24 vertices (deck with
// cantilevers and haunches, inclined webs, bottom slab) around a cell of 16
// vertices, and 60 bars of 2.01 cm2 in the deck and the bottom slab.
void Caisson() {
  Lois();
  SC2_STATUT s;
  const std::vector<std::array<double, 2>> exterieur = {
      {-1.6, -1.0}, {-0.8, -1.0}, {0.0, -1.0}, {0.8, -1.0}, {1.6, -1.0}, {1.75, -0.5}, {1.9, 0.0},
      {2.05, 0.5},  {2.2, 0.7},   {2.6, 0.75}, {3.0, 0.8},  {3.0, 1.0},  {1.5, 1.0},  {0.0, 1.0},
      {-1.5, 1.0},  {-3.0, 1.0},  {-3.0, 0.8}, {-2.6, 0.75}, {-2.2, 0.7}, {-2.05, 0.5}, {-1.9, 0.0},
      {-1.75, -0.5}, {-1.7, -0.8}, {-1.65, -0.9}};
  const std::vector<std::array<double, 2>> cellule = {
      {-1.3, -0.75}, {0.0, -0.75}, {1.3, -0.75}, {1.45, -0.6}, {1.55, -0.2}, {1.65, 0.2}, {1.75, 0.5},
      {1.6, 0.7},    {0.8, 0.72},  {0.0, 0.72},  {-0.8, 0.72}, {-1.6, 0.7}, {-1.75, 0.5}, {-1.65, 0.2},
      {-1.55, -0.2}, {-1.45, -0.6}};
  SC2_CREER_ZONE(1, 1, ZONE_TYPE_CONTOUR, 1, Points(exterieur), s);
  SC2_CREER_ZONE(1, 2, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, Points(cellule), s);
  SC2_FIXER_NUM_ZONE_MERE(1, 2, 1, s);
  std::vector<std::array<double, 2>> barres;
  for (int i = 0; i < 40; ++i) barres.push_back({-2.9 + 5.8 * i / 39.0, 0.93});
  for (int i = 0; i < 20; ++i) barres.push_back({-1.5 + 3.0 * i / 19.0, -0.93});
  Barres(barres, 2.01e-4);
  Modele();
}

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

void BM_RechercheEquilibre(benchmark::State& state) {
  if (state.range(0) == 0) {
    Rectangle();
  } else {
    Caisson();
  }
  const std::array<double, 3> cible =
      state.range(0) == 0 ? std::array<double, 3>{0.0, 0.15, 0.0} : std::array<double, 3>{0.0, 2.5, 0.0};
  SC2_STATUT s;
  for (auto _ : state) {
    std::array<double, 3> d = {0.0, 0.0, 0.0};
    EFF_SOLLICITER_SECTION(true, cible, d, s);
    benchmark::DoNotOptimize(d);
  }
  if (s.code != 0) state.SkipWithError("no equilibrium");
}
BENCHMARK(BM_RechercheEquilibre)->Arg(0)->Arg(1);

}  // namespace
