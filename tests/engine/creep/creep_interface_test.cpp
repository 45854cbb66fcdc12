/*
 * Drives the permanent and final solicitations and the shutdown through the engine's entry points,
 * on one creeping rectangle stored as section 1. A permanent solicitation fills the stage table
 * and the pass count that a final one reads, so it has to run first. Both work on parameters and a
 * creep model shared through engine() and creep::creep(), which is where the tests look for what a
 * call leaves behind.
 */
#include "engine/creep/creep_interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/stop.h"
#include "creep_test_support.h"
#include "engine/store/context.h"
#include "engine/store/section_interface.h"
#include "support/capture.h"

namespace kvo {
namespace {

using creep::Plan;
using testing::Fluante;
using testing::LoiLin;
using testing::RectangleCentre;
using testing::SectionBuilder;

constexpr std::int32_t ETAT_INTERFACE = 1;

class CreepInterface : public testing::CreepFixture {
 protected:
  // The rectangle 0.3 x 0.5 creeping with phi = 2, its stress limited to 15
  // (strain 5e-4).
  CreepInterface() {
    LoiLin(1, ETAT_INTERFACE, LOI_LINEAIRE, 30000.0, std::nullopt, 15.0);
    b_.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.3, 0.5));
    // The coefficient is a strain per unit of stress: phi = 2 divided by E = 30000.
    Fluante(1, 2.0 / 30000.0);
  }
  SectionBuilder b_;
};

// In stop mode every failure of the two solicitations stops the run with the
// engine's lines, those the plain solicitation lets through included.
TEST_F(CreepInterface, InStopModeEveryFailureStopsTheRun) {
  creep::TableauPermanent tab{};
  std::int32_t passes = 0;
  Plan plan = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  // The inner parentheses keep the macro from splitting the call at its commas; the comma operator
  // then yields s.code once the call has filled it. The force 0.5 gives 0.5/4500 = 1.1e-4 of
  // mechanical strain, well within the bound.
  ASSERT_EQ((SC2_SOLLICITER_PERMANENT_SECTION(false, 1, ETAT_INTERFACE, Plan{0.5, 0.0, 0.0}, plan, tab, passes, s), s.code), 0);
  // Kept aside because the permanent cases below write to passes, while the final cases need the
  // count of a successful run.
  const std::int32_t passes_permanentes = passes;
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();

  struct Cas {
    // The routine named in the stop is the one that raised the error: for the unknown section 9 it
    // is the lookup, not the solicitation that called it.
    std::string routine;
    std::string code;
    std::function<void(SC2_STATUT&)> appel;
  };
  const std::vector<Cas> cas = {
      {"SC2_Solliciter_Permanent_Section", "ERR_EPSILON_LIM",
       [&](SC2_STATUT& st) {
         Plan p{};
         SC2_SOLLICITER_PERMANENT_SECTION(true, 1, ETAT_INTERFACE, Plan{3.0, 0.0, 0.0}, p, tab, passes, st);
       }},
      {"GBD_SECT_LST_Chercher", "ERR_NON_SECTION",
       [&](SC2_STATUT& st) {
         Plan p{};
         SC2_SOLLICITER_PERMANENT_SECTION(false, 9, ETAT_INTERFACE, Plan{3.0, 0.0, 0.0}, p, tab, passes, st);
       }},
      {"SC2_Solliciter_Final_Section", "ERR_EQUILIBRE",
       [&](SC2_STATUT& st) {
         Plan p{};
         engine().PAR_NB_ITERATIONS_MAX = 0;  // the stop leaves it so: the next case restores it
         SC2_SOLLICITER_FINAL_SECTION(false, 1, ETAT_INTERFACE, tab, passes_permanentes, Plan{3.0, 0.0, 0.0}, p, st);
       }},
      {"SC2_Solliciter_Final_Section", "ERR_EPSILON_LIM",
       [&](SC2_STATUT& st) {
         Plan p{};
         // With iterations allowed again the search converges, and the strict test refuses the
         // result: 3/4500 = 6.7e-4 is past 5e-4.
         engine().PAR_NB_ITERATIONS_MAX = 200;
         SC2_SOLLICITER_FINAL_SECTION(true, 1, ETAT_INTERFACE, tab, passes_permanentes, Plan{3.0, 0.0, 0.0}, p, st);
       }},
      {"SC2_Solliciter_Final_Section", "ERR_DIM_TAB",
       [&](SC2_STATUT& st) {
         Plan p{};
         SC2_SOLLICITER_FINAL_SECTION(false, 1, ETAT_INTERFACE, tab, 11, Plan{3.0, 0.0, 0.0}, p, st);
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.routine + " " + c.code);
    testing::CapturedRun run;
    SC2_STATUT st;
    EXPECT_RUN_STOP(c.appel(st), EXIT_ABNORMAL);
    // The code name is padded with blanks to a fixed width, so no name in the table may be longer
    // than ERR_LONGUEUR_NOM_CODE.
    EXPECT_EQ(run.console(), " Erreur dans Procedure :" + c.routine + "\n Erreur : " + c.code +
                                 std::string(ERR_LONGUEUR_NOM_CODE - c.code.size(), ' ') + "\n");
  }
}

// The shutdown empties the store, releases the creep model (the calculation
// model is not its business) and gives the parameters their initial values.
TEST_F(CreepInterface, ShutdownEmptiesTheStoreAndReleasesTheCreepModel) {
  creep::TableauPermanent tab{};
  std::int32_t passes = 0;
  Plan plan = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  SC2_SOLLICITER_PERMANENT_SECTION(false, 1, ETAT_INTERFACE, Plan{0.5, 0.0, 0.0}, plan, tab, passes, s);
  ASSERT_EQ(s.code, 0);
  ASSERT_TRUE(creep::creep().calcul.existe);
  // A value other than the initial 1e-5, so that the reset can be seen.
  engine().PAR_PRECISION = 1e-3;
  SC2_G_QUITTER();
  EXPECT_FALSE(creep::creep().calcul.existe);
  EXPECT_EQ(engine().PAR_PRECISION, 1e-5);
  EXPECT_EQ(GBD_SECT_LST_CHERCHER(1, s), nullptr);
  EXPECT_EQ(s.code, ERR_NON_SECTION);
}

// Arrays of another size than 3 are refused.
TEST_F(CreepInterface, RefusesPlanesAndEffortsOfAnotherSize) {
  creep::TableauPermanent tab{};
  std::int32_t passes = 0;
  std::array<double, 2> deux = {0.0, 0.0};
  Plan plan{};
  SC2_STATUT s;
  SC2_SOLLICITER_PERMANENT_SECTION(false, 1, ETAT_INTERFACE, Plan{0.5, 0.0, 0.0}, deux, tab, passes, s);
  EXPECT_EQ(s.code, ERR_DIM_DEFORM);
  EXPECT_EQ(s.detail, 2);
  // The same short array now stands for the efforts, with a plane of the right size, so only the
  // efforts can be refused.
  SC2_SOLLICITER_PERMANENT_SECTION(false, 1, ETAT_INTERFACE, deux, plan, tab, passes, s);
  EXPECT_EQ(s.code, ERR_DIM_EFFORT);
}

}  // namespace
}  // namespace kvo
