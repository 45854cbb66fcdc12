/*
 * Checks the builders that create a set of three material laws in one call, one per limit state,
 * and the single ultimate laws. A test calls a builder, checks the returned status, then fetches
 * the stored laws by material and state number and compares their stresses and strain bounds with
 * hand-computed figures. The laws live in a store shared by the calls of a test, so a case that
 * reuses material 1 with the same states must reset the engine first, otherwise the second set
 * would meet laws already in place. Refusals are checked through the status, the error pile and
 * the number of laws left.
 */
#include "engine/laws/law_families.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/laws/law_builders.h"
#include "engine/support/law_test_support.h"

namespace kvo {
namespace {

using namespace testing;

// The order matters: entry i of the expected arrays belongs to ETATS[i]. The values also differ
// from the positions 1 to 3, so a status detail of 2 can be told apart from state number 8.
constexpr std::array<std::int32_t, 3> ETATS = {7, 8, 9};

// The helpers use ASSERT_NE before dereferencing a law. In a void helper this leaves only the
// helper, so the calling test carries on with its next statement after a missing law.
class LawFamilies : public testing::LawFixture {
 protected:
  // The three laws of material 1 have the strain bounds of the given stress
  // limits over the modulus (ND: no bound) and the hole type.
  static void ExpectLimites(double module, const std::array<double, 3>& basses, const std::array<double, 3>& hautes,
                            std::int32_t type_trou = 2000) {
    // The trace gives the position in the set, from 1, since the checks below are the same for the
    // three laws and a failure would not tell them apart.
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE("law " + std::to_string(i + 1));
      const GBD_LOI* loi = Loi(1, ETATS[i]);
      ASSERT_NE(loi, nullptr);
      ExpectBorne(loi->BORNES[0], basses[i], module);
      ExpectBorne(loi->BORNES[1], hautes[i], module);
      EXPECT_EQ(loi->TYPE_TROU, type_trou);
    }
  }
  // Limits are written as stresses while the law stores strains, so 17.5 with a modulus of 35000
  // is expected as 0.0005. ND is a marker and not a stress: it is compared as it stands, because
  // dividing it by the modulus would give a value that no longer means "no bound".
  static void ExpectBorne(double borne, double limite, double module) {
    if (limite == ND)
      EXPECT_EQ(borne, ND);
    else
      EXPECT_DOUBLE_EQ(borne, limite / module);
  }
  // Each law of material 1 gives module.e for e of the sign that works, 0
  // for the other sign (compression only, tension only or both).
  static void ExpectLineaires(double module, bool compression, bool traction) {
    // Compression is positive and tension negative. The probes may lie outside the bounds: with a
    // modulus of 35000 and a lower limit of -1.89 the bound is -0.000054, yet -70 is expected at
    // -0.002. Bounds and stress are thus independent properties, checked by separate helpers.
    for (std::int32_t etat : ETATS) {
      const GBD_LOI* loi = Loi(1, etat);
      ASSERT_NE(loi, nullptr);
      EXPECT_DOUBLE_EQ(Sigma(*loi, 0.001), compression ? module * 0.001 : 0.0);
      EXPECT_DOUBLE_EQ(Sigma(*loi, -0.002), traction ? module * -0.002 : 0.0);
    }
  }
};

// The strength of 25 gives the same upper limit for the three states, 0.6 x 25 = 15, and no lower
// bound at all.
TEST_F(LawFamilies, ReinforcedConcreteServiceabilityLaws) {
  SC2_STATUT statut;
  SC2_LOI_BETON_BAEL_ELS(1, ETATS, 11000.0, 25.0, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectLineaires(11000.0, true, false);
  ExpectLimites(11000.0, {ND, ND, ND}, {15.0, 15.0, 15.0});
}

// With K = 0.7 the lower limit is 0.7 x -2.7 = -1.89; a reserve of 0.1 adds 3.5 and gives 1.61. A
// is 0.5 for the first state and 0.6 for the others, or 0.55 at 3 days, hence 19.25. The rows at 3
// and 4 days pin where the age stops counting, and a reserve of ND must act like an omitted one.
TEST_F(LawFamilies, PrestressedConcreteClassOneLimits) {
  struct Cas {
    const char* nom;
    bool sans_traction;
    std::optional<double> reserve;
    std::optional<std::int32_t> age;
    std::array<double, 3> basses;
    std::array<double, 3> hautes;
  };
  // fc 35 and a tensile limit of -2.7: lower limits K.(-2.7) + r.35, upper
  // limits (A - r).35.
  const std::vector<Cas> cas = {
      {"defaults", false, std::nullopt, std::nullopt, {-1.89, -1.89, -1.89}, {17.5, 21.0, 21.0}},
      {"age 3 days", false, std::nullopt, 3, {-1.89, -1.89, -1.89}, {17.5, 19.25, 19.25}},
      {"age 4 days", false, std::nullopt, 4, {-1.89, -1.89, -1.89}, {17.5, 21.0, 21.0}},
      {"reserve 0.1", false, 0.1, 28, {1.61, 1.61, 1.61}, {14.0, 17.5, 17.5}},
      {"reserve not given", false, ND, std::nullopt, {-1.89, -1.89, -1.89}, {17.5, 21.0, 21.0}},
      {"no tension", true, std::nullopt, std::nullopt, {0.0, 0.0, 0.0}, {17.5, 21.0, 21.0}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    engine_reset();
    SC2_STATUT statut;
    SC2_LOI_BETON_BPEL_ELS_I(1, ETATS, 35000.0, 35.0, -2.7, c.sans_traction, c.reserve, c.age, statut);
    ASSERT_EQ(statut.code, 0);
    // Holds for the "no tension" row as well: that flag only moves the lower bound to 0, and the
    // law keeps its tensile branch.
    ExpectLineaires(35000.0, true, true);
    ExpectLimites(35000.0, c.basses, c.hautes);
  }
}

TEST_F(LawFamilies, PrestressedConcreteClassTwoFactors) {
  struct Cas {
    bool premier;
    bool second;
    std::optional<double> reserve;
    std::array<double, 3> basses;
  };
  // The second flag matters only when the first is set: both give 0, 0 and the full -2.7, the
  // first alone gives 0.7 x -2.7. The reserve is added afterwards, so 0.1 x 35 = 3.5 turns 0, 0,
  // -2.7 into 3.5, 3.5, 0.8.
  const std::vector<Cas> cas = {
      {false, false, std::nullopt, {-4.05, -4.05, -4.05}},  // 1.5 x -2.7
      {false, true, std::nullopt, {-4.05, -4.05, -4.05}},
      {true, true, std::nullopt, {0.0, 0.0, -2.7}},
      {true, false, std::nullopt, {-1.89, -1.89, -1.89}},
      {true, true, 0.1, {3.5, 3.5, 0.8}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.premier) + std::to_string(c.second));
    engine_reset();
    SC2_STATUT statut;
    SC2_LOI_BETON_BPEL_ELS_II(1, ETATS, 35000.0, 35.0, -2.7, c.premier, c.second, c.reserve, std::nullopt, statut);
    ASSERT_EQ(statut.code, 0);
    // An omitted reserve counts as zero. With 0.1 the upper limits fall from 17.5, 21, 21 to 14,
    // 17.5, 17.5.
    const double r = c.reserve.value_or(0.0);
    ExpectLimites(35000.0, c.basses, {(0.5 - r) * 35.0, (0.6 - r) * 35.0, (0.6 - r) * 35.0});
  }
}

TEST_F(LawFamilies, PrestressedConcreteClassThree) {
  SC2_STATUT statut;
  SC2_LOI_BETON_BPEL_ELS_III(1, ETATS, 35000.0, 35.0, true, true, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectLineaires(35000.0, true, false);
  // A lower bound of 0 is not the same as ND: the first state forbids any tensile strain, the
  // other two leave it free. It takes both flags; the loop below sets one at a time and expects no
  // lower bound.
  ExpectLimites(35000.0, {0.0, ND, ND}, {17.5, 21.0, 21.0});
  for (const bool premier : {false, true}) {
    engine_reset();
    SC2_LOI_BETON_BPEL_ELS_III(1, ETATS, 35000.0, 35.0, premier, !premier, statut);
    ASSERT_EQ(statut.code, 0);
    ExpectLimites(35000.0, {ND, ND, ND}, {17.5, 21.0, 21.0});
  }
}

TEST_F(LawFamilies, ReinforcingSteelSets) {
  SC2_STATUT statut;
  // The modulus is the product of the two factors, 2 x 100000 = 200000. The 400 is passed as a
  // positive strength and becomes the limit -400 of the first law, whereas the two other limits
  // are passed already negative.
  SC2_LOI_PASSIF_BAEL_ELS(1, ETATS, 2.0, 100000.0, 400.0, -250.0, -200.0, std::nullopt, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectLineaires(200000.0, true, true);
  ExpectLimites(200000.0, {-400.0, -250.0, -200.0}, {ND, ND, ND}, 2002);

  engine_reset();
  // Refusing compression removes the positive branch of the laws but must leave the tensile bounds
  // and the hole type as they were.
  SC2_LOI_PASSIF_BAEL_ELS(1, ETATS, 2.0, 100000.0, 400.0, -250.0, -200.0, false, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectLineaires(200000.0, false, true);
  ExpectLimites(200000.0, {-400.0, -250.0, -200.0}, {ND, ND, ND}, 2002);

  for (const bool classe_2 : {false, true}) {
    // An empty optional must behave as true, which is what value_or(true) expresses in the
    // expectation below.
    for (const std::optional<bool> comprimes : {std::optional<bool>(), std::optional<bool>(false)}) {
      engine_reset();
      if (classe_2)
        SC2_LOI_PASSIF_BPEL_ELS_II(1, ETATS, 2.0, 100000.0, comprimes, statut);
      else
        SC2_LOI_PASSIF_BPEL_ELS_I(1, ETATS, 2.0, 100000.0, comprimes, statut);
      ASSERT_EQ(statut.code, 0);
      ExpectLineaires(200000.0, comprimes.value_or(true), true);
      ExpectLimites(200000.0, {ND, ND, ND}, {ND, ND, ND}, 2002);
    }
  }

  engine_reset();
  SC2_LOI_PASSIF_BPEL_ELS_III(1, ETATS, 2.0, 100000.0, 400.0, -300.0, std::nullopt, true, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectLineaires(200000.0, true, true);
  // With the last flag set, the first two laws are limited to 0.35 x 400 = 140 in tension and the
  // third to the given -300. Without it, -300 applies to the three.
  ExpectLimites(200000.0, {-140.0, -140.0, -300.0}, {ND, ND, ND}, 2002);
  engine_reset();
  SC2_LOI_PASSIF_BPEL_ELS_III(1, ETATS, 2.0, 100000.0, 400.0, -300.0, false, false, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectLineaires(200000.0, false, true);
  ExpectLimites(200000.0, {-300.0, -300.0, -300.0}, {ND, ND, ND}, 2002);
}

TEST_F(LawFamilies, PrestressingSteelSets) {
  SC2_STATUT statut;
  for (const bool classe_2 : {false, true}) {
    engine_reset();
    if (classe_2)
      SC2_LOI_ACTIF_BPEL_ELS_II(1, ETATS, 1.0, 190000.0, statut);
    else
      SC2_LOI_ACTIF_BPEL_ELS_I(1, ETATS, 1.0, 190000.0, statut);
    ASSERT_EQ(statut.code, 0);
    ExpectLineaires(190000.0, true, true);
    ExpectLimites(190000.0, {ND, ND, ND}, {ND, ND, ND});
  }
  engine_reset();
  SC2_LOI_ACTIF_BPEL_ELS_III(1, ETATS, 1.0, 190000.0, -1000.0, -1200.0, true, statut);
  ASSERT_EQ(statut.code, 0);
  // The first state has no bound in either case. The flag picks the limit of the second state,
  // -1000 when set and -1200 otherwise; the third takes -1200 both times.
  ExpectLimites(190000.0, {ND, -1000.0, -1200.0}, {ND, ND, ND});
  engine_reset();
  SC2_LOI_ACTIF_BPEL_ELS_III(1, ETATS, 1.0, 190000.0, -1000.0, -1200.0, false, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectLimites(190000.0, {ND, -1200.0, -1200.0}, {ND, ND, ND});
}

TEST_F(LawFamilies, RefusedStressesCreateNoLaw) {
  struct Cas {
    std::string nom;
    std::function<void(SC2_STATUT&)> appel;
  };
  const double nan = std::nan("");
  // Each row spoils a single stress, by a zero, a wrong sign or a NaN, and keeps the other
  // arguments valid, so the refusal can only come from that stress. The name is the one expected
  // in the error pile: the set's own routine, since the check comes before any law is built.
  const std::vector<Cas> cas = {
      {routine_name::SC2_LOI_Beton_BAEL_ELS, [](SC2_STATUT& s) { SC2_LOI_BETON_BAEL_ELS(1, ETATS, 11000.0, 0.0, s); }},
      {routine_name::SC2_LOI_Beton_BAEL_ELS, [&](SC2_STATUT& s) { SC2_LOI_BETON_BAEL_ELS(1, ETATS, 11000.0, nan, s); }},
      {routine_name::SC2_LOI_Passif_BAEL_ELS,
       [](SC2_STATUT& s) { SC2_LOI_PASSIF_BAEL_ELS(1, ETATS, 1.0, 2e5, 0.0, -250.0, -200.0, std::nullopt, s); }},
      {routine_name::SC2_LOI_Passif_BAEL_ELS,
       [](SC2_STATUT& s) { SC2_LOI_PASSIF_BAEL_ELS(1, ETATS, 1.0, 2e5, 400.0, 0.0, -200.0, std::nullopt, s); }},
      {routine_name::SC2_LOI_Passif_BAEL_ELS,
       [](SC2_STATUT& s) { SC2_LOI_PASSIF_BAEL_ELS(1, ETATS, 1.0, 2e5, 400.0, -250.0, 10.0, std::nullopt, s); }},
      {routine_name::SC2_LOI_Beton_BPEL_ELS_I,
       [](SC2_STATUT& s) { SC2_LOI_BETON_BPEL_ELS_I(1, ETATS, 35000.0, 0.0, -2.7, false, {}, {}, s); }},
      {routine_name::SC2_LOI_Beton_BPEL_ELS_I,
       [](SC2_STATUT& s) { SC2_LOI_BETON_BPEL_ELS_I(1, ETATS, 35000.0, 35.0, 0.1, false, {}, {}, s); }},
      {routine_name::SC2_LOI_Beton_BPEL_ELS_II,
       [](SC2_STATUT& s) { SC2_LOI_BETON_BPEL_ELS_II(1, ETATS, 35000.0, -1.0, -2.7, true, true, {}, {}, s); }},
      {routine_name::SC2_LOI_Beton_BPEL_ELS_II,
       [](SC2_STATUT& s) { SC2_LOI_BETON_BPEL_ELS_II(1, ETATS, 35000.0, 35.0, 2.7, true, true, {}, {}, s); }},
      {routine_name::SC2_LOI_Beton_BPEL_ELS_III,
       [](SC2_STATUT& s) { SC2_LOI_BETON_BPEL_ELS_III(1, ETATS, 35000.0, 0.0, true, true, s); }},
      {routine_name::SC2_LOI_Passif_BPEL_ELS_III,
       [](SC2_STATUT& s) { SC2_LOI_PASSIF_BPEL_ELS_III(1, ETATS, 1.0, 2e5, -400.0, -300.0, {}, true, s); }},
      {routine_name::SC2_LOI_Passif_BPEL_ELS_III,
       [](SC2_STATUT& s) { SC2_LOI_PASSIF_BPEL_ELS_III(1, ETATS, 1.0, 2e5, 400.0, 0.0, {}, true, s); }},
      {routine_name::SC2_LOI_Actif_BPEL_ELS_III,
       [](SC2_STATUT& s) { SC2_LOI_ACTIF_BPEL_ELS_III(1, ETATS, 1.0, 2e5, 0.0, -1200.0, true, s); }},
      {routine_name::SC2_LOI_Actif_BPEL_ELS_III,
       [](SC2_STATUT& s) { SC2_LOI_ACTIF_BPEL_ELS_III(1, ETATS, 1.0, 2e5, -1000.0, 0.0, false, s); }},
  };
  for (std::size_t i = 0; i < cas.size(); ++i) {
    SCOPED_TRACE(i);
    // Starting from a non-zero status shows that the call itself writes the detail of 0.
    SC2_STATUT statut{1, 1};
    cas[i].appel(statut);
    EXPECT_EQ(statut.code, 55030);
    EXPECT_EQ(statut.detail, 0);
    // There is no reset between rows, so this equality also requires that a refused call leaves
    // its own record alone in the pile, without those of earlier rows.
    EXPECT_EQ(Pile(), (Records{{cas[i].nom, 55030}}));
    EXPECT_EQ(GBD_LOI_LST_NBRE(), 0);
  }
}

TEST_F(LawFamilies, ALawThatCannotBeBuiltStopsTheSetAtItsEntry) {
  SC2_STATUT statut;
  // A modulus that is not positive fails on the first law.
  SC2_LOI_BETON_BAEL_ELS(1, ETATS, 0.0, 25.0, statut);
  // The detail is the position in the set of the law that failed, not its state number.
  EXPECT_EQ(statut.code, 55000);
  EXPECT_EQ(statut.detail, 1);
  EXPECT_EQ(Pile().back(), (std::pair<std::string, std::int32_t>{routine_name::LOC_3_Etats_Lim, 55000}));
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 0);

  // A law already there for the second state: the first law stays.
  SC2_LOI_ACTIF_BPEL_ELS_I(2, std::array<std::int32_t, 3>{8, 20, 21}, 1.0, 190000.0, statut);
  ASSERT_EQ(statut.code, 0);
  // State 8 of material 2 is taken by the set above. The call creates state 7, fails on the second
  // entry and never reaches state 9; what was created before the failure is not undone.
  SC2_LOI_ACTIF_BPEL_ELS_II(2, ETATS, 1.0, 190000.0, statut);
  EXPECT_EQ(statut.code, 43050);
  EXPECT_EQ(statut.detail, 2);
  EXPECT_NE(Loi(2, 7), nullptr);
  EXPECT_EQ(Loi(2, 9), nullptr);

  // A reserve that leaves the lower limit above the upper one.
  SC2_LOI_BETON_BPEL_ELS_I(3, ETATS, 35000.0, 35.0, -2.7, false, 0.6, std::nullopt, statut);
  // The lower limit becomes -1.89 + 0.6 x 35 = 19.11 and the upper one (0.5 - 0.6) x 35 = -3.5, so
  // the first law already fails.
  EXPECT_EQ(statut.code, 43040);
  EXPECT_EQ(statut.detail, 1);
  EXPECT_EQ(Loi(3, 7), nullptr);

  // Not three limit states.
  SC2_LOI_PASSIF_BPEL_ELS_I(4, std::array<std::int32_t, 2>{1, 2}, 1.0, 2e5, std::nullopt, statut);
  // The number of states is checked at run time, as an array of two compiles. The detail is 0
  // because no particular entry is at fault.
  EXPECT_EQ(statut.code, 42000);
  EXPECT_EQ(statut.detail, 0);
}

TEST_F(LawFamilies, UltimateConcreteLaws) {
  SC2_STATUT statut;
  SC2_LOI_BETON_BAEL_ELU(1, 1, 20.0, 0.002, 0.0035, statut);
  ASSERT_EQ(statut.code, 0);
  SC2_LOI_BETON_BPEL_ELU(1, 2, 20.0, 0.002, 0.0035, statut);
  ASSERT_EQ(statut.code, 0);
  SC2_LOI_BETON_EC2_ELU(1, 3, 20.0, 0.002, 0.0035, statut);
  ASSERT_EQ(statut.code, 0);
  // The three builders must give the same parabola-rectangle: 15 halfway up the parabola, the
  // plateau of 20 past 0.002, and nothing in tension.
  for (std::int32_t etat = 1; etat <= 3; ++etat) {
    const GBD_LOI* loi = Loi(1, etat);
    ASSERT_NE(loi, nullptr);
    // 20.(1 - (1 - e/0.002)^2).
    EXPECT_DOUBLE_EQ(Sigma(*loi, 0.001), 15.0);
    EXPECT_DOUBLE_EQ(Sigma(*loi, 0.003), 20.0);
    EXPECT_EQ(Sigma(*loi, -0.001), 0.0);
    EXPECT_EQ(loi->BORNES[1], 0.0035);
  }
  SC2_LOI_BETON_BILIN_EC2_ELU(1, 4, 20.0, 0.00175, 0.0035, statut);
  ASSERT_EQ(statut.code, 0);
  // Half of the strain 0.00175 where the plateau starts, so half of the stress 20.
  EXPECT_DOUBLE_EQ(Sigma(*Loi(1, 4), 0.000875), 10.0);
  EXPECT_DOUBLE_EQ(Sigma(*Loi(1, 4), 0.003), 20.0);
  EXPECT_EQ(Loi(1, 4)->BORNES[1], 0.0035);

  // A refusal is the general builder's, recorded under its name only.
  SC2_LOI_BETON_EC2_ELU(1, 5, 0.0, 0.002, 0.0035, statut);
  EXPECT_EQ(statut.code, 55030);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Parabole_Rectangle, 55030}}));
}

TEST_F(LawFamilies, UltimateSteelLawsHaveNoHardening) {
  SC2_STATUT statut;
  SC2_LOI_PASSIF_BAEL_ELU(1, 1, 200000.0, 435.0, std::nullopt, std::nullopt, statut);
  ASSERT_EQ(statut.code, 0);
  SC2_LOI_PASSIF_BPEL_ELU(1, 2, 200000.0, 435.0, 0.02, false, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& bael = *Loi(1, 1);
  // The plateau starts at 435 / 200000 = 0.002175: 0.001 is still on the elastic line, 0.008 and
  // -0.009 are on the plateau with no rise in stress.
  EXPECT_DOUBLE_EQ(Sigma(bael, 0.001), 200.0);
  EXPECT_DOUBLE_EQ(Sigma(bael, 0.008), 435.0);
  EXPECT_DOUBLE_EQ(Sigma(bael, -0.009), -435.0);
  // The strain limit was omitted for this law, so -0.01 is the default; the second law was given
  // 0.02 and must show -0.02.
  EXPECT_EQ(bael.BORNES[0], -0.01);
  EXPECT_EQ(bael.TYPE_TROU, 2002);
  const GBD_LOI& bpel = *Loi(1, 2);
  // The false passed for this law suppresses compression, so the stress is 0 where the first law
  // gives 435.
  EXPECT_EQ(Sigma(bpel, 0.008), 0.0);
  EXPECT_DOUBLE_EQ(Sigma(bpel, -0.015), -435.0);
  EXPECT_EQ(bpel.BORNES[0], -0.02);

  SC2_LOI_ACTIF_BPEL_ELU(2, 1, 195000.0, 1500.0, 0.02, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& actif = *Loi(2, 1);
  EXPECT_DOUBLE_EQ(Sigma(actif, -0.015), -1500.0);
  // The plateau begins at 1500 / 195000, about 0.0077, so -0.005 is still elastic: 195000 x -0.005
  // = -975.
  EXPECT_DOUBLE_EQ(Sigma(actif, -0.005), -975.0);
  EXPECT_DOUBLE_EQ(Sigma(actif, 0.001), 195.0);
  EXPECT_EQ(actif.BORNES[0], -0.02);

  SC2_LOI_ACTIF_BPEL_ELU(2, 2, 0.0, 1500.0, std::nullopt, statut);
  EXPECT_EQ(statut.code, 55000);
  // The only record carries the name of the general plateau builder, which does the refusing; the
  // ultimate law's routine adds none of its own.
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Actif_Palier, 55000}}));
}

}  // namespace
}  // namespace kvo
