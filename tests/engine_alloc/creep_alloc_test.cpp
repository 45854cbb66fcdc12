// Once the creep model is built and its stage storage warm, an evaluation of
// the efforts over several stages and a permanent search allocate nothing
// (allocation_counter.h counts them).
#include <gtest/gtest.h>

#include <vector>

#include "core/run_context.h"
#include "engine_alloc/allocation_counter.h"
#include "engine/creep/creep_equilibrium.h"
#include "engine/laws/law_builders.h"
#include "engine/store/section_interface.h"
#include "engine/store/zone_interface.h"

namespace kvo {
namespace {

using testing::nombre_allocations;

// A creeping rectangle under the law 0 below zero, E·ε above, a creeping
// profile and a cloud of bars, its creep model built for limit state 1.
void SectionFluante() {
  reset_all();
  SC2_STATUT s;
  SC2_LOI_LIN_BILIN(1, 1, LOI_LINEAIRE_POSITIVE, 30000.0, std::nullopt, std::nullopt, std::nullopt, s);
  SC2_LOI_LIN_BILIN(2, 1, LOI_LINEAIRE, 200000.0, std::nullopt, std::nullopt, std::nullopt, s);
  SC2_CREER_SECTION(1, s);
  const double points[8][2] = {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25},
                               {-0.1, -0.2},   {0.1, -0.2},   {-0.1, 0.1},  {0.1, 0.1}};
  for (int i = 0; i < 8; ++i) SC2_CREER_POINT(1, i + 1, points[i][0], points[i][1], s);
  SC2_CREER_ZONE(1, 1, ZONE_TYPE_CONTOUR, 1, std::vector<std::int32_t>{1, 2, 3, 4}, s);
  SC2_CREER_ZONE(1, 2, ZONE_TYPE_NUAGE, 2, std::vector<std::int32_t>{5, 6}, s);
  SC2_CREER_ZONE(1, 3, ZONE_TYPE_PROFIL, 1, std::vector<std::int32_t>{7, 8}, s);
  SC2_FIXER_PARAM_ZONE(1, 2, 5e-4, 5e-4, s);
  SC2_FIXER_PARAM_ZONE(1, 3, 0.01, 0.01, s);
  for (const std::int32_t z : {1, 2, 3}) SC2_ACTIVER_ZONE(1, z, true, false, s);
  for (const std::int32_t z : {1, 3}) {
    SC2_FIXER_FLUANTE(1, z, true, s);
    SC2_FIXER_C_FLUAGE(1, z, 2.0 / 30000.0, s);
  }
  ASSERT_EQ(s.code, 0);
  creep::EFF_G_SECTION_CALCUL(*GBD_SECT_LST_CHERCHER(1, s), 1, s);
  ASSERT_EQ(s.code, 0);
}

TEST(CreepAllocations, NoneOnceTheStageStorageIsWarm) {
  SectionFluante();
  // Stages whose strains cross zero, so that the zones are cut.
  const std::vector<creep::Plan> etapes = {{0.0002, 0.004, 0.001}, {0.0004, 0.003, 0.0}, {0.0003, 0.002, 0.002},
                                           {0.0001, 0.004, 0.001}};
  std::array<double, 3> e;
  std::array<double, 6> k;
  SC2_STATUT s;
  creep::EFF_G_EFFORTS_SECTION(etapes[3], 4, etapes, e, &k, s);
  const long avant = nombre_allocations();
  creep::EFF_G_EFFORTS_SECTION(etapes[3], 4, etapes, e, &k, s);
  const long apres_evaluation = nombre_allocations() - avant;
  EXPECT_GT(e[0], 0.0);
  EXPECT_EQ(apres_evaluation, 0);

  creep::Plan plan = {0.0, 0.0, 0.0};
  creep::TableauPermanent tab{};
  std::int32_t passes = 0;
  creep::EFF_SOLLICITER_PERMANENT_SECTION(false, {1.0, 0.01, 0.0}, plan, tab, passes, s);
  const long avant_recherche = nombre_allocations();
  plan = {0.0, 0.0, 0.0};
  creep::EFF_SOLLICITER_PERMANENT_SECTION(false, {1.0, 0.01, 0.0}, plan, tab, passes, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_GT(passes, 2);
  EXPECT_EQ(nombre_allocations() - avant_recherche, 0);
  reset_all();
}

}  // namespace
}  // namespace kvo
