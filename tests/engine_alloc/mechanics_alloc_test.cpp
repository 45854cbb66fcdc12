// Once the calculation model is built, an evaluation of the efforts and
// stiffness and a whole equilibrium search allocate nothing: this program
// counts every allocation through its own global operator new
// (allocation_counter.h).
#include <gtest/gtest.h>

#include <vector>

#include "engine_alloc/allocation_counter.h"
#include "engine/store/context.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/laws/law_builders.h"
#include "engine/store/section_interface.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/zone_interface.h"

namespace kvo {
namespace {

using testing::nombre_allocations;

// The rectangle 0.3 x 0.5 of parabola-rectangle concrete with eight bars of
// plateau steel, its model built for limit state 1.
void SectionDeReference() {
  engine_reset();
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 17.0, 0.002, 0.0035, s);
  SC2_LOI_PASSIF_PALIER(2, 1, 200000.0, 435.0, std::nullopt, std::nullopt, std::nullopt, s);
  SC2_CREER_SECTION(1, s);
  const double coins[4][2] = {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
  for (int i = 0; i < 4; ++i) SC2_CREER_POINT(1, i + 1, coins[i][0], coins[i][1], s);
  SC2_CREER_ZONE(1, 1, ZONE_TYPE_CONTOUR, 1, std::vector<std::int32_t>{1, 2, 3, 4}, s);
  const double barres[8][2] = {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}, {-0.1, 0.0},
                               {0.1, 0.0},   {-0.1, 0.2}, {0.0, 0.2},  {0.1, 0.2}};
  std::vector<std::int32_t> numeros;
  for (int i = 0; i < 8; ++i) {
    SC2_CREER_POINT(1, 10 + i, barres[i][0], barres[i][1], s);
    numeros.push_back(10 + i);
  }
  SC2_CREER_ZONE(1, 2, ZONE_TYPE_NUAGE, 2, numeros, s);
  SC2_FIXER_PARAM_ZONE(1, 2, 4.91e-4, 4.91e-4, s);
  SC2_FIXER_NUM_ZONE_MERE(1, 2, 1, s);
  SC2_ACTIVER_ZONE(1, 1, true, true, s);
  ASSERT_EQ(s.code, 0);
  EFF_SECTION_CALCUL(*GBD_SECT_LST_CHERCHER(1, s), 1, s);
  ASSERT_EQ(s.code, 0);
}

TEST(MechanicsAllocations, NoneInAnEvaluationOrASearch) {
  SectionDeReference();
  std::array<double, 3> e;
  std::array<double, 6> k;
  SC2_STATUT s;
  const long avant = nombre_allocations();
  EFF_EFFORTS_SECTION({0.0005, 0.008, 0.002}, e, &k, &s);
  std::array<double, 3> d = {0.0, 0.0, 0.0};
  EFF_SOLLICITER_SECTION(true, {0.0, 0.15, 0.0}, d, s);
  const SC2_STATUT apres_recherche = s;
  std::array<double, 3> d2 = {0.0, 0.0, 0.0};
  EFF_SOLLICITER_SECTION(false, {0.0, 5.0, 0.0}, d2, s);  // a failing search, restarts included
  const long compte = nombre_allocations() - avant;
  EXPECT_EQ(apres_recherche.code, 0);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
  EXPECT_EQ(compte, 0);
  EFF_VIDER();
  engine_reset();
}

// The counter does count: building a model allocates.
TEST(MechanicsAllocations, TheCounterCounts) {
  const long avant = nombre_allocations();
  SectionDeReference();
  EXPECT_GT(nombre_allocations() - avant, 0);
  EFF_VIDER();
  engine_reset();
}

}  // namespace
}  // namespace kvo
