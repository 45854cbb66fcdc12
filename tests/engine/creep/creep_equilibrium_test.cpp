#include "engine/creep/creep_equilibrium.h"

#include <gtest/gtest.h>

#include "creep_test_support.h"
#include "engine/creep/creep_interface.h"
#include "core/channel.h"
#include "engine/store/context.h"
#include "engine/store/trace.h"

namespace kvo {
namespace {

using creep::Plan;
using testing::Fluante;
using testing::LoiLin;
using testing::RectangleCentre;
using testing::SectionBuilder;

constexpr std::int32_t ETAT_EQUILIBRE = 1;
constexpr double E_BETON = 30000.0;
constexpr double EA_BETON = E_BETON * 0.15;  // 4500

class CreepEquilibrium : public testing::CreepFixture {
 protected:
  // The rectangle 0.3 x 0.5 centred, creeping with phi; four bars of area p
  // at (±0.1, ±0.2), not creeping, in no mother, when p > 0.
  void Section(double phi, double p_barres, std::optional<double> sigma_max = std::nullopt) {
    LoiLin(1, ETAT_EQUILIBRE, LOI_LINEAIRE, E_BETON, std::nullopt, sigma_max);
    LoiLin(2, ETAT_EQUILIBRE, LOI_LINEAIRE, 200000.0);
    b_.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.3, 0.5));
    if (phi > 0.0) Fluante(1, phi / E_BETON);
    if (p_barres > 0.0)
      b_.zone(2, ZONE_TYPE_NUAGE, 2, {{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}})
          .parametres(2, p_barres, p_barres);
  }

  SC2_STATUT Permanent(bool strict, const Plan& efforts, Plan& plan, creep::TableauPermanent& tab,
                       std::int32_t& passes) {
    SC2_STATUT s;
    SC2_SOLLICITER_PERMANENT_SECTION(strict, 1, ETAT_EQUILIBRE, efforts, plan, tab, passes, s);
    return s;
  }

  SC2_STATUT Final(bool strict, const creep::TableauPermanent& tab, std::int32_t passes, const Plan& efforts,
                   Plan& plan) {
    SC2_STATUT s;
    SC2_SOLLICITER_FINAL_SECTION(strict, 1, ETAT_EQUILIBRE, tab, passes, efforts, plan, s);
    return s;
  }

  SectionBuilder b_;
};

// The permanent and final planes of a uniform compression, derived by the
// stage rule on uniform strains (see creep_test_support.h).
TEST_F(CreepEquilibrium, PermanentAndFinalPlanesFollowTheStageRule) {
  struct Cas {
    const char* nom;
    double phi;
    double p_barres;
    double n_final;
    std::int32_t code;
    double e0;  // the permanent plane, as stated by hand
  };
  const Cas cas[] = {
      {"creep alone", 2.0, 0.0, 4.0, 0, 2.0e-3},
      {"creep and bars", 2.0, 5e-4, 3.0, 0, 1.579793686e-3},
      {"unsettled", 8.0, 2e-3, 3.0, ERR_EQUILIBRE_FLUAGE, 1.444835603e-3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    reset_all();
    b_ = SectionBuilder();
    Section(c.phi, c.p_barres);
    const double ea_s = 4 * c.p_barres * 200000.0;
    const std::vector<double> attendus = testing::PassesPermanentes(c.phi, EA_BETON, ea_s, 3.0);
    EXPECT_NEAR(attendus.back(), c.e0, 1e-12);

    Plan plan = {0.0, 0.0, 0.0};
    creep::TableauPermanent tab{};
    std::int32_t passes = 0;
    const SC2_STATUT s = Permanent(false, {3.0, 0.0, 0.0}, plan, tab, passes);
    EXPECT_EQ(s.code, c.code);
    EXPECT_EQ(s.detail, 0);
    ASSERT_EQ(passes, static_cast<std::int32_t>(attendus.size()));
    for (std::size_t j = 0; j < attendus.size(); ++j) {
      EXPECT_NEAR(tab[j][0], attendus[j], 1e-9 * attendus[j]) << "pass " << j + 1;
      EXPECT_NEAR(tab[j][1], 0.0, 1e-15);
      EXPECT_NEAR(tab[j][2], 0.0, 1e-15);
    }
    EXPECT_NEAR(plan[0], attendus.back(), 1e-9 * attendus.back());
    if (c.code != 0) continue;
    EXPECT_TRUE(creep::creep().calcul.existe);

    const double final_attendu = testing::EtapeSuivante(attendus, c.phi, EA_BETON, ea_s, c.n_final);
    Plan final_plan = plan;
    EXPECT_EQ(Final(false, tab, passes, {c.n_final, 0.0, 0.0}, final_plan).code, 0);
    EXPECT_NEAR(final_plan[0], final_attendu, 1e-9 * final_attendu);
    EXPECT_FALSE(creep::creep().calcul.existe);
  }
  // The first case by hand: 4/4500 + 2·3/4500; the second 1.579301440e-3.
  EXPECT_NEAR(testing::EtapeSuivante({3.0 / 4500, 2e-3, 2e-3}, 2.0, EA_BETON, 0.0, 4.0), 2.222222222e-3, 1e-12);
}

// Without creep the second pass starts from the plane of the first and
// settles at once.
TEST_F(CreepEquilibrium, WithoutCreepTwoPassesSettle) {
  Section(0.0, 0.0);
  Plan plan = {0.0, 0.0, 0.0};
  creep::TableauPermanent tab{};
  std::int32_t passes = 0;
  EXPECT_EQ(Permanent(true, {3.0, 0.0, 0.0}, plan, tab, passes).code, 0);
  EXPECT_EQ(passes, 2);
  EXPECT_NEAR(plan[0], 3.0 / 4500, 1e-15);
}

// Zero target efforts: the search takes 1e-16 as its tolerance on the
// squared residual. From the zero plane the permanent passes settle at once
// (both planes zero: change 0).
TEST_F(CreepEquilibrium, ZeroEffortsAndZeroPlanesSettle) {
  Section(2.0, 0.0);
  Plan plan = {0.0, 0.0, 0.0};
  creep::TableauPermanent tab{};
  std::int32_t passes = 0;
  EXPECT_EQ(Permanent(true, {0.0, 0.0, 0.0}, plan, tab, passes).code, 0);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(plan, (Plan{0.0, 0.0, 0.0}));
  EXPECT_EQ(creep::LOC_VARIATION({0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}), 0.0);
  EXPECT_EQ(creep::LOC_VARIATION({1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}), 1.0);
  EXPECT_NEAR(creep::LOC_VARIATION({1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}), 0.5, 1e-15);

  // From a plane that is not zero, the search stops once 4500² e0² <= 1e-16.
  plan = {1e-4, 0.0, 0.0};
  std::array<Plan, 1> une{};
  SC2_STATUT s;
  creep::EFF_G_SOLLICITER_SECTION(true, {0.0, 0.0, 0.0}, plan, 1, une, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_LE(std::abs(plan[0]), 1e-8 / 4500);
  EXPECT_EQ(une[0], plan);
}

// Past a bound (σ ≤ 15 in the concrete, 3/4500 > 5e-4): accepted when not
// strict, refused (49010) when strict, every restart failing alike.
TEST_F(CreepEquilibrium, StrictRefusesAnEquilibriumPastABound) {
  Section(0.5, 0.0, 15.0);
  Plan plan = {0.0, 0.0, 0.0};
  creep::TableauPermanent tab{};
  std::int32_t passes = 0;
  EXPECT_EQ(Permanent(false, {3.0, 0.0, 0.0}, plan, tab, passes).code, 0);
  plan = {0.0, 0.0, 0.0};
  const SC2_STATUT s = Permanent(true, {3.0, 0.0, 0.0}, plan, tab, passes);
  EXPECT_EQ(s.code, ERR_EPSILON_LIM);
  EXPECT_EQ(s.detail, 1);
  EXPECT_EQ(passes, 1);
}

// A pass count the stage tables cannot hold is refused before any build;
// no creep model is left after the final solicitation.
TEST_F(CreepEquilibrium, FinalRefusesPassCountsOutsideOneToTen) {
  Section(2.0, 0.0);
  creep::TableauPermanent tab{};
  for (const std::int32_t passes : {0, 11, -3}) {
    SCOPED_TRACE(passes);
    Plan plan = {0.0, 0.0, 0.0};
    SC2_ERR_EFFACER();
    const SC2_STATUT s = Final(false, tab, passes, {3.0, 0.0, 0.0}, plan);
    EXPECT_EQ(s.code, ERR_DIM_TAB);
    EXPECT_EQ(s.detail, passes);
    EXPECT_EQ(testing::Pile(), (testing::Records{{"SC2_Solliciter_Final_Section", ERR_DIM_TAB}}));
    EXPECT_FALSE(creep::creep().calcul.existe);
  }
  // A failed search leaves no model either (no iteration allowed).
  Plan plan = {0.0, 0.0, 0.0};
  std::int32_t passes = 0;
  ASSERT_EQ(Permanent(false, {3.0, 0.0, 0.0}, plan, tab, passes).code, 0);
  engine().PAR_NB_ITERATIONS_MAX = 0;
  EXPECT_EQ(Final(false, tab, passes, {3.0, 0.0, 0.0}, plan).code, ERR_EQUILIBRE);
  EXPECT_FALSE(creep::creep().calcul.existe);
}

// The stage search traces its iterations but no start lines, and the
// verdict past a bound accepted.
TEST_F(CreepEquilibrium, TheSearchTraceHasIterationsButNoStartLines) {
  Section(0.5, 0.0, 15.0);
  SC2_STATUT s;
  creep::EFF_G_SECTION_CALCUL(b_.section(), ETAT_EQUILIBRE, s);
  ASSERT_EQ(s.code, 0);
  StringChannel& trace = units().open_string(UNIT_TRACE);
  engine().SC2_TRACE_UNITE = UNIT_TRACE;
  engine().SC2_TRACE_ACTIVE = true;
  Plan plan = {0.0, 0.0, 0.0};
  std::array<Plan, 2> etapes = {Plan{0.001, 0.0, 0.0}, Plan{}};
  creep::EFF_G_SOLLICITER_SECTION(false, {3.0, 0.0, 0.0}, plan, 2, etapes, s);
  EXPECT_EQ(s.code, 0);
  // The stage-2 mechanical strain 3/4500 past 5e-4, creep 0.5 x 0.001.
  EXPECT_NEAR(plan[0], 3.0 / 4500 + 0.0005, 1e-12);
  const std::string& t = trace.text();
  EXPECT_EQ(t.find("Recherche equilibre"), std::string::npos) << t;
  EXPECT_EQ(t.find("Iteration       :"), t.find_first_not_of(' ')) << t;
  EXPECT_NE(t.find("          Deformations     :"), std::string::npos);
  EXPECT_NE(t.find("          Delta_Efforts    :"), std::string::npos);
  EXPECT_NE(t.find(" mais Bornes de deformations depassees et  acceptees\n\n"), std::string::npos) << t;
  units().close(UNIT_TRACE);
}

}  // namespace
}  // namespace kvo
