// The lookups of the run's materials by name, label and limit state.
#include "materials/material_lookups.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.h"
#include "core/text.h"
#include "materials/materials_test_support.h"
#include "support/capture.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// Three materials: A1 (ESSA), S2 (ESSB) with a seismic situation, C3 (ESSA)
// with a construction situation; each situation holds ELU_DURABLE only.
class Lookups : public ::testing::Test {
 protected:
  // Each test starts from these three registered materials. The reader is local to this method, so
  // the tests query the registry in `materials()` and not the run object. The fatal assertion
  // keeps a test body from running on a half-read registry.
  void SetUp() override {
    // The SITU codes come back in the expected limit state numbers: ELU_DURABLE is 10 within its
    // situation, so code 3 gives 3 x 1000 + 10 = 3010 and code 5 gives 5010.
    MaterialsRun run(
        "MATE ESSA A1 FIN_MATE MATE ESSB S2 SITU 5 FIN_MATE MATE ESSA C3 SITU 3 FIN_MATE FIN_");
    ASSERT_FALSE(run.blocks()) << run.console();
  }

  // A stop of the statement with its message on both channels.
  template <class F>
  void expect_stop(F&& statement, const std::string& message) {
    // The capture is opened before the statement runs, and anew for each call, so the exact
    // comparisons below see the lines of this one stop.
    CapturedRun capture;
    EXPECT_RUN_STOP(statement(), EXIT_STOP_CODE_1);
    // One blank is put before the message here. A message that itself begins with a blank
    // therefore expects two on the line.
    const std::vector<std::string> attendu = {" " + message,
                                              "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"};
    EXPECT_EQ(lignes(capture.console()), attendu);
    EXPECT_EQ(lignes(capture.error_file()), attendu);
  }
};

TEST_F(Lookups, NumberAndKindOfANamedMaterial) {
  EXPECT_EQ(KVO_GET_MATERIAU_NUMERO_SC2("C3"), 3);
  // A name padded to 32 characters finds the same material as the short form.
  EXPECT_EQ(KVO_GET_MATERIAU_NUMERO_SC2(text::fixed("S2", 32)), 2);
  EXPECT_EQ(KVO_TYPE_MATERIAU("S2"), ACIER_CHARPENTE);
  EXPECT_EQ(KVO_TYPE_MATERIAU("A1"), MATERIAU_GENERIQUE);
}

TEST_F(Lookups, AMissingNameIsNotGivenWithoutMessage) {
  CapturedRun capture;
  // "c3" differs from C3 by case only and "C" is just its first letter: neither may match.
  for (const std::string nom : {"B9", "c3", "", "C"}) {
    EXPECT_EQ(KVO_GET_MATERIAU_NUMERO_SC2(nom), 2147483647) << nom;
    EXPECT_EQ(KVO_TYPE_MATERIAU(nom), 2147483647) << nom;
  }
  EXPECT_EQ(capture.console(), "");
}

TEST(LookupsBeforeAnyMaterial, NumberAndKindAreNotGiven) {
  CapturedRun capture;
  EXPECT_EQ(KVO_GET_MATERIAU_NUMERO_SC2("B1"), 2147483647);
  EXPECT_EQ(KVO_TYPE_MATERIAU("B1"), 2147483647);
  EXPECT_EQ(capture.console(), "");
  // Unlike the two numeric lookups, the reference lookup has no "not given" answer to return, so
  // it stops the run.
  EXPECT_RUN_STOP(KVO_GET_PT_MATERIAU("B1"), EXIT_STOP_CODE_1);
}

TEST_F(Lookups, MaterialSituationAndLimitStateFound) {
  // Addresses are compared: the lookup must hand out the registry's own element, not a copy.
  EXPECT_EQ(&KVO_GET_PT_MATERIAU("S2"), materials().MOD_LES_MATERIAUX.element(2));
  KVO_SITUATION_MATERIAU& s = KVO_GET_PT_SITUATION_MATERIAU("C3", "CONSTRUCTION");
  EXPECT_EQ(s.GET_TYPE_SITUATION_PROJET(), CONSTRUCTION);
  EXPECT_EQ(s.material(), &KVO_GET_PT_MATERIAU("C3"));
  EXPECT_EQ(KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("C3", "CONSTRUCTION", "ELU_DURABLE"), 3010);
  EXPECT_EQ(KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("S2", text::fixed("SEISME", 32), "ELU_DURABLE"),
            5010);
}

TEST_F(Lookups, MissingMaterialSituationOrLimitStateStops) {
  expect_stop([] { KVO_GET_PT_MATERIAU("B9"); }, "KVO_Get_pt_materiau: Cas impossible");
  // A missing material stops in the material lookup, not with a message of
  // the situation lookup.
  expect_stop([] { KVO_GET_PT_SITUATION_MATERIAU("B9", "SEISME"); },
              "KVO_Get_pt_materiau: Cas impossible");
  // S2 has a situation, but of another label, while A1 below has none. Both end in the same
  // message.
  expect_stop([] { KVO_GET_PT_SITUATION_MATERIAU("S2", "CONSTRUCTION"); },
              "KVO_Get_pt_situation_materiau: Cas impossible 1");
  expect_stop([] { KVO_GET_PT_SITUATION_MATERIAU("A1", "SEISME"); },
              "KVO_Get_pt_situation_materiau: Cas impossible 1");
  // This lookup numbers its own messages, 1 for the material and 2 for the situation. A missing
  // limit state stops further down, in the situation's own search, with that routine's message.
  expect_stop([] { KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("B9", "SEISME", "ELU_DURABLE"); },
              " KVO_Get_no_etat_limite_sc2_materiau : Cas impossible 1");
  expect_stop([] { KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("S2", "ACCIDENT", "ELU_DURABLE"); },
              " KVO_Get_no_etat_limite_sc2_materiau : Cas impossible 2");
  expect_stop([] { KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("S2", "SEISME", "ELS_QP"); },
              "Get_Numero_etat_limite_SC2 : Cas impossible");
}

}  // namespace
}  // namespace kvo::testing
