/*
 * Exercises saving the state of a section's zones under a number and bringing it back through the
 * SC2 calls. The fixture builds section 1 with zones 1 and 2 on a single point; a test then saves,
 * changes the zones, and either completes or recalls. The first call applies only the zones saved
 * as active, the second also puts back the inactive ones. All calls act on one shared engine
 * context, and a later success replaces an earlier failure in the status, so a code has to be
 * checked before the next call.
 */
#include "engine/store/state_interface.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/store/context.h"
#include "engine/support/engine_test_support.h"
#include "engine/store/section_interface.h"
#include "engine/store/zone_interface.h"

namespace kvo {
namespace {

using kvo::testing::PileErreurs;
using NomsStateInterface = std::vector<std::string>;

class StateInterface : public ::testing::Test {
 protected:
  // Both zones start inactive with zero deformation, which the recall tests rely on as the state
  // to return to.
  void SetUp() override {
    engine_reset();
    SC2_CREER_SECTION(1, statut);
    SC2_CREER_POINT(1, 1, 0.0, 0.0, statut);
    const std::int32_t un[] = {1};
    SC2_CREER_ZONE(1, 1, 1004, 1, un, statut);
    SC2_CREER_ZONE(1, 2, 1004, 1, un, statut);
  }
  void TearDown() override { engine_reset(); }

  bool Active(std::int32_t zone) {
    bool b = false;
    SC2_ACTIVITE_ZONE(1, zone, b, statut);
    return b;
  }
  std::array<double, 3> Deformation(std::int32_t zone) {
    std::int32_t type = 0;
    std::array<double, 3> d{};
    SC2_LIRE_DEFORM_ZONE(1, zone, type, d, statut);
    return d;
  }

  SC2_STATUT statut;
};

TEST_F(StateInterface, RecallBringsBackTheSavedZonesAndPlane) {
  SC2_ACTIVER_ZONE(1, 1, true, false, statut);
  const double d1[] = {0.001, 0.0, 0.0};
  // The false flag makes the call replace the deformation instead of adding to it.
  SC2_FIXER_DEFORM_ZONE(1, 1, false, -1328, d1, statut);
  const double plan[] = {0.0005, 0.001, -0.002};
  SC2_CREER_ETAT(1, 1, plan, statut);
  EXPECT_EQ(statut.code, 0);
  // From here both zones differ from the save: zone 1 is switched off with 0.009 instead of 0.001,
  // and zone 2, saved inactive at 0, is switched on with 0.009.
  SC2_ACTIVER_ZONE(1, 1, false, false, statut);
  const double d2[] = {0.009, 0.0, 0.0};
  SC2_FIXER_DEFORM_ZONE(1, 1, false, -1328, d2, statut);
  SC2_ACTIVER_ZONE(1, 2, true, false, statut);
  SC2_FIXER_DEFORM_ZONE(1, 2, false, -1328, d2, statut);
  // The nines cannot be mistaken for the saved plane, so the comparison proves that the call
  // filled the array.
  std::array<double, 3> relu = {9, 9, 9};
  SC2_COMPLETER_ETAT(1, 1, relu, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(relu, (std::array<double, 3>{0.0005, 0.001, -0.002}));
  EXPECT_TRUE(Active(1));
  EXPECT_EQ(Deformation(1)[0], 0.001);
  EXPECT_TRUE(Active(2));  // inactive in the saved state: kept as it is
  EXPECT_EQ(Deformation(2)[0], 0.009);
  // Recall treats the same saved state more strictly: zone 2 was inactive in it, so it is switched
  // off and its 0.009 goes back to 0.
  SC2_RAPPELLER_ETAT(1, 1, relu, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_TRUE(Active(1));
  EXPECT_FALSE(Active(2));
  EXPECT_EQ(Deformation(2)[0], 0.0);
}

TEST_F(StateInterface, AZoneCreatedAfterASaveIsInactiveAfterRecall) {
  SC2_CREER_ETAT(1, 3, std::array<double, 3>{0, 0, 0}, statut);
  const std::int32_t un[] = {1};
  // State 3 holds no entry for zone 7. Completing therefore leaves the zone active, while recall
  // switches it off.
  SC2_CREER_ZONE(1, 7, 1004, 1, un, statut);
  SC2_ACTIVER_ZONE(1, 7, true, false, statut);
  std::array<double, 3> relu{};
  SC2_COMPLETER_ETAT(1, 3, relu, statut);
  EXPECT_TRUE(Active(7));
  SC2_RAPPELLER_ETAT(1, 3, relu, statut);
  EXPECT_FALSE(Active(7));
}

TEST_F(StateInterface, SavingTwiceUnderOneNumber) {
  const std::array<double, 3> plan = {0, 0, 0};
  SC2_CREER_ETAT(1, 4, plan, statut);
  SC2_ACTIVER_ZONE(1, 1, true, false, statut);
  // Zone 1 is now active, so this refused save would be visible if it had replaced the first one.
  // The recall below still finds the zone inactive.
  SC2_CREER_ETAT(1, 4, plan, statut);
  EXPECT_EQ(statut.code, 46000);
  EXPECT_EQ(statut.detail, 4);
  EXPECT_EQ(PileErreurs(), (NomsStateInterface{routine_name::GBD_SECT_ETAT_LST_Ajouter, routine_name::GBD_SECT_Creer_Etat, routine_name::SC2_Creer_Etat}));
  std::array<double, 3> relu{};
  SC2_RAPPELLER_ETAT(1, 4, relu, statut);
  EXPECT_FALSE(Active(1));
  // The working state is the exception to the rule on duplicates: its number may be saved again,
  // and the second save, made with zone 1 active, is the one recalled.
  SC2_CREER_ETAT(1, ENGINE_ETAT_TRAVAIL, plan, statut);
  SC2_ACTIVER_ZONE(1, 1, true, false, statut);
  SC2_CREER_ETAT(1, ENGINE_ETAT_TRAVAIL, plan, statut);
  EXPECT_EQ(statut.code, 0);
  SC2_ACTIVER_ZONE(1, 1, false, false, statut);
  SC2_RAPPELLER_ETAT(1, ENGINE_ETAT_TRAVAIL, relu, statut);
  EXPECT_TRUE(Active(1));
}

TEST_F(StateInterface, MissingStatesAndWrongPlaneSizes) {
  std::array<double, 3> relu = {9, 9, 9};
  SC2_RAPPELLER_ETAT(1, 8, relu, statut);
  EXPECT_EQ(statut.code, 46010);
  EXPECT_EQ(statut.detail, 8);
  // A failed recall still writes the plane, with zeros, so the caller's old values do not survive
  // it.
  EXPECT_EQ(relu, (std::array<double, 3>{0, 0, 0}));
  // Names are listed from the routine that found the error outwards to the interface call.
  EXPECT_EQ(PileErreurs(), (NomsStateInterface{routine_name::GBD_SECT_ETAT_LST_Chercher, routine_name::GBD_SECT_Rappeller_Etat, routine_name::SC2_Rappeller_Etat}));
  SC2_SUPPRIMER_ETAT(1, 8, statut);
  EXPECT_EQ(statut.code, 46010);
  EXPECT_EQ(PileErreurs(), (NomsStateInterface{routine_name::GBD_SECT_ETAT_LST_Chercher, routine_name::GBD_SECT_ETAT_LST_Supprimer,
                                 routine_name::GBD_SECT_Supprimer_Etat, routine_name::SC2_Supprimer_Etat}));
  const std::array<double, 2> deux = {0, 0};
  // The plane must have exactly three values; the detail gives the size received, here 2 and
  // further down 4.
  SC2_CREER_ETAT(1, 1, deux, statut);
  EXPECT_EQ(statut.code, 42010);
  EXPECT_EQ(statut.detail, 2);
  SC2_CREER_ETAT(1, 1, std::array<double, 3>{0, 0, 0}, statut);
  std::array<double, 4> quatre = {9, 9, 9, 9};
  SC2_RAPPELLER_ETAT(1, 1, quatre, statut);
  EXPECT_EQ(statut.code, 42010);
  EXPECT_EQ(statut.detail, 4);
  EXPECT_EQ(quatre, (std::array<double, 4>{0, 0, 0, 0}));
  SC2_COMPLETER_ETAT(5, 1, relu, statut);
  EXPECT_EQ(statut.code, 47040);
  EXPECT_EQ(PileErreurs(), (NomsStateInterface{routine_name::GBD_SECT_LST_Chercher, routine_name::SC2_Completer_Etat}));
  SC2_SUPPRIMER_ETAT(1, 1, statut);
  EXPECT_EQ(statut.code, 0);
}

TEST_F(StateInterface, RecallPutsTheSavedFrameBack) {
  // The frame belongs to the section, not to a zone, yet it is saved with the state: 0.1, 0.2 and
  // 0 must replace 5, 6 and 1.
  SC2_FIXER_REPERE_SOLLICITATION(1, 0.1, 0.2, 0.0, statut);
  SC2_CREER_ETAT(1, 1, std::array<double, 3>{0, 0, 0}, statut);
  SC2_FIXER_REPERE_SOLLICITATION(1, 5.0, 6.0, 1.0, statut);
  std::array<double, 3> relu{};
  SC2_RAPPELLER_ETAT(1, 1, relu, statut);
  double y0, z0, angle;
  SC2_LIRE_REPERE_SOLLICITATION(1, y0, z0, angle, statut);
  EXPECT_EQ(y0, 0.1);
  EXPECT_EQ(z0, 0.2);
  EXPECT_EQ(angle, 0.0);
}

TEST_F(StateInterface, DeletingAZoneRemovesItFromTheSavedStates) {
  SC2_ACTIVER_ZONE(1, 2, true, false, statut);
  SC2_CREER_ETAT(1, 1, std::array<double, 3>{0, 0, 0}, statut);
  SC2_SUPPRIMER_ZONE(1, 2, statut);
  EXPECT_EQ(statut.code, 0);
  const std::int32_t un[] = {1};
  SC2_CREER_ZONE(1, 2, 1004, 1, un, statut);  // a new zone under the old number
  std::array<double, 3> relu{};
  // Had the entry for the deleted zone stayed in state 1, it was saved active and would switch on
  // the new zone 2.
  SC2_RAPPELLER_ETAT(1, 1, relu, statut);
  EXPECT_FALSE(Active(2));
}

}  // namespace
}  // namespace kvo
