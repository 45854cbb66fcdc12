// What the design keeps while it runs, and when it forgets it, on the tie
// of design_tie_fixture.h (pure tension carried up to CAPACITE = 20 cm2 at
// fyd): the judge's kept searches and their room, the model's generation
// that they are keyed on, and the bound's and the proof's kept results,
// held by the design's context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"
#include "engine/optimiser/design_bound.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_tie_fixture.h"

namespace kvo::design_caches_test {
namespace {

using testing::CAPACITE;
using Vecteur = std::array<double, 3>;

class DesignCaches : public testing::TirantFixture {};

// A model changed in place otherwise than in its fill coefficients
// (EFF_MODELE_MODIFIE) is another model: the judge that set it up builds it
// again from the section and searches anew, instead of taking the search
// it kept on the model as it was. Here the lower row is moved in place to
// the upper one's height, where half the capacity under a moment would
// be out of reach: the judge's model holds the section's rows again, and
// its verdict is a new judge's.
TEST_F(DesignCaches, AModelChangedInPlaceIsBuiltAgainByTheJudge) {
  const std::vector<Vecteur> efforts = {{-0.5 * CAPACITE, 0.0, 0.0}};
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  ASSERT_TRUE(juge.porte(0, 1.0, true));
  const std::vector<double> points = section_model().entree(3).YZ_POINTS;
  ASSERT_EQ(points.size(), 4u);
  EXPECT_DOUBLE_EQ(points[1], -0.2);
  EXPECT_DOUBLE_EQ(points[3], -0.2);
  // Asked again on the same model, the judge takes the search it kept.
  std::int64_t avant = equilibrium_counts().recherches;
  ASSERT_TRUE(juge.porte(0, 1.0, true));
  EXPECT_EQ(equilibrium_counts().recherches, avant);
  // The row moved in place, the change said.
  const std::uint64_t generation = section_model().generation;
  section_model().entree(3).YZ_POINTS[1] = 0.2;
  section_model().entree(3).YZ_POINTS[3] = 0.2;
  EFF_MODELE_MODIFIE();
  EXPECT_NE(section_model().generation, generation);
  avant = equilibrium_counts().recherches;
  EXPECT_TRUE(juge.porte(0, 1.0, true));
  EXPECT_GT(equilibrium_counts().recherches, avant);
  EXPECT_EQ(section_model().entree(3).YZ_POINTS, points);
  EXPECT_FALSE(juge.en_panne());
}

// The judge's kept searches take no room before the first is kept, and
// never more than DIM_RECHERCHES_GARDEES places of each kind, however many
// searches it is asked: a later search takes the place of an earlier one
// of the same place. Whatever it kept and replaced, each verdict is a new
// judge's.
TEST_F(DesignCaches, TheJudgesRoomIsBoundedAndItsVerdictsANewJudges) {
  const std::vector<Vecteur> efforts = Tractions({0.5, 0.999, 1.001});
  const std::vector<std::int32_t> lim(efforts.size(), testing::ELS), etat(efforts.size(), testing::ETAT);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_EQ(juge.places_gardees(), 0u);
  for (int tour = 0; tour < 3; ++tour)
    for (std::size_t k = 0; k < efforts.size(); ++k) {
      EXPECT_EQ(juge.porte(k, 1.0, true), k < 2) << k;
      EXPECT_EQ(juge.porte_exactement(k, 1.0), k < 2) << k;
    }
  EXPECT_GT(juge.places_gardees(), 0u);
  EXPECT_LE(juge.places_gardees(), 2 * DIM_RECHERCHES_GARDEES);
  // Factors from 0.5 to 2.5 of loading 0 (0.25 to 1.25 of the capacity),
  // twelve times as many as the places: carried below 2, refused above it
  // (within 1E-3 of 2, where the equilibrium's precision decides, asked
  // only).
  for (int i = 0; i < 3000; ++i) {
    const double f = 0.5 + 2.0 * i / 3000.0;
    const bool porte = juge.porte(0, f, true);
    if (std::abs(f - 2.0) > 2e-3) {
      ASSERT_EQ(porte, f < 2.0) << f;
    }
  }
  EXPECT_LE(juge.places_gardees(), 2 * DIM_RECHERCHES_GARDEES);
  for (int tour = 0; tour < 2; ++tour)
    for (std::size_t k = 0; k < efforts.size(); ++k) {
      DIM_JUGE neuf(lim, etat, efforts);
      EXPECT_EQ(juge.porte(k, 1.0, true), neuf.porte(k, 1.0, true)) << k;
      EXPECT_EQ(juge.porte_exactement(k, 1.0), neuf.porte_exactement(k, 1.0)) << k;
      EXPECT_EQ(juge.porte(k, 1.0), neuf.porte(k, 1.0)) << k;
    }
  EXPECT_FALSE(juge.en_panne());
}

// The bound by virtual planes and the proof beyond the plastic reach keep
// their results in the design's context while a design runs: none before
// they are asked, kept once asked, forgotten when the design ends, which
// releases the design's data.
TEST_F(DesignCaches, TheBoundsResultsAreForgottenWhenTheDesignEnds) {
  DIM_CONTEXTE& d = dim_contexte();
  d.GLOB_SURFACES.clear();
  for (GBD_ZONE* z : d.GLOB_PT_ZONES) d.GLOB_SURFACES.push_back(GBD_ZONE_EST_DIMENSIONNABLE(*z) ? 2e-4 : 0.0);
  d.GLOB_NB_VARS = 2;
  d.GLOB_SYM_VARS = {1, 1};
  EXPECT_FALSE(d.GLOB_MEMOIRE_BORNES.tenue());
  const std::vector<Vecteur> efforts = {{0.0, 1e-3, 0.0}};
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
  {
    DIM_JUGE juge(lim, etat, efforts);
    // A moment alone, the concrete at the upper face, the lower row 0.45
    // below it: M / (0.45 fyd) (design_virtual_planes_test.cpp).
    EXPECT_NEAR(DIM_BORNE_PLANS_VIRTUELS(juge) / (1e-3 / (0.45 * testing::FYD)), 1.0, 1e-9);
    ASSERT_TRUE(juge.modeler(0));
    EXPECT_FALSE(DIM_HORS_PORTEE_PLASTIQUE(efforts[0], 1.0));
  }
  EXPECT_TRUE(d.GLOB_MEMOIRE_BORNES.tenue());
  ASSERT_EQ(Dimensionner({{-0.5 * CAPACITE, 0.0, 0.0}}).code, 0);
  EXPECT_FALSE(dim_contexte().GLOB_MEMOIRE_BORNES.tenue());
}

}  // namespace
}  // namespace kvo::design_caches_test
