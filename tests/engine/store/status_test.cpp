/*
 * Exercises how a failure is recorded, named, printed and, in one mode, made to end the run.
 * ERR_TRAITER takes a routine name and a status, adds an entry to a stack of 50 in the engine
 * context and hands the status back unchanged; the SC2_ERR calls then count, read or clear the
 * entries. After SC2_ERR_AFFICHER_ERREUR_ET_ARRETER, the same call prints and stops unless the
 * pair of routine and code is an expected one. The stack and the mode are shared state, so the
 * fixture resets the engine around each test. The last test covers the engine parameters and what
 * their reset leaves alone.
 */
#include "engine/store/status.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <new>

#include <string>

#include "core/stop.h"
#include "core/text.h"
#include "engine/store/context.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

class EngineStatus : public ::testing::Test {
 protected:
  void SetUp() override { engine_reset(); }
  void TearDown() override { engine_reset(); }

  // Reads one entry, counted from 1, and returns its routine name. The code and its name are
  // wanted only by some tests, so both pointers may be null; the code pointer goes straight to
  // SC2_ERR_CONSULTER, which accepts null for it.
  static std::string NomEntree(int index, std::string* nom_code = nullptr, std::int32_t* code = nullptr) {
    std::string nom;
    std::string code_nom;
    SC2_ERR_CONSULTER(index, nom, code_nom, code);
    if (nom_code != nullptr) *nom_code = code_nom;
    return nom;
  }
};

// The status is recorded as it is and comes back as it is: a refused
// allocation and a refusal of the solver reach the caller with their own
// codes, never as the generic internal error, the detail untouched.
TEST_F(EngineStatus, EveryFailureReachesTheCallerWithTheCodeItRecords) {
  const struct {
    std::int32_t code;
    std::int32_t detail;
    const char* nom_code;
  } cas[] = {
      {ERR_ALLOC, 7, "ERR_ALLOC"},
      {ERR_DIM_SIMPLEXE, 0, "ERR_NON_CONNUE"},
      {ERR_INTERNE, 3, "ERR_INTERNE"},
      {ERR_ECHEC_OPTIM, 2, "ERR_ECHEC_OPTIM"},
  };
  for (const auto& c : cas) {
    // Without this the entries of earlier cases would remain, and neither the count of 1 nor the
    // reading of slot 1 would hold.
    SC2_ERR_EFFACER();
    SC2_STATUT statut{c.code, c.detail};
    ERR_TRAITER(routine_name::GBD_SECT_LST_Ajouter, statut);
    EXPECT_EQ(statut.code, c.code);
    EXPECT_EQ(statut.detail, c.detail) << c.code;
    ASSERT_EQ(SC2_ERR_NBRE_MESSAGES(), 1) << c.code;
    std::string nom_code;
    std::int32_t code = 0;
    EXPECT_EQ(NomEntree(1, &nom_code, &code), routine_name::GBD_SECT_LST_Ajouter);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(nom_code, c.nom_code);
  }
}

TEST_F(EngineStatus, OtherCodesReachTheCallerUnchanged) {
  SC2_STATUT statut{ERR_NON_SECTION, 12};
  ERR_TRAITER(routine_name::GBD_SECT_LST_Chercher, statut);
  EXPECT_EQ(statut.code, 47040);
  EXPECT_EQ(statut.detail, 12);
}

TEST_F(EngineStatus, TheFiftyFirstReportIsNotRecorded) {
  // One more report than the stack holds. The number in the name shows which reports were kept.
  for (int i = 1; i <= 51; ++i) {
    SC2_STATUT statut{ERR_NON_ZONE, i};
    ERR_TRAITER("R" + std::to_string(i), statut);
    EXPECT_EQ(statut.code, ERR_NON_ZONE);  // the status still travels back
  }
  // The stack drops the newest report and not the oldest: R1 is still in slot 1, R50 in slot 50,
  // and R51 is nowhere.
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 50);
  EXPECT_EQ(NomEntree(50), "R50");
  EXPECT_EQ(NomEntree(1), "R1");
}

TEST_F(EngineStatus, ClearingEmptiesTheStackButLeavesStaleSlots) {
  SC2_STATUT a{ERR_NON_POINT, 3};
  SC2_STATUT b{ERR_NON_ETAT, 4};
  ERR_TRAITER("Premier", a);
  ERR_TRAITER("Second", b);
  // Clearing brings the count to 0 but does not wipe the slots, so entry 2 can still be read
  // below. The count, not the content of a slot, tells whether an entry is current.
  SC2_ERR_EFFACER();
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 0);
  std::int32_t code = 0;
  std::string nom_code;
  EXPECT_EQ(NomEntree(2, &nom_code, &code), "Second");
  EXPECT_EQ(code, ERR_NON_ETAT);
  EXPECT_EQ(nom_code, "ERR_NON_ETAT");
  // A slot never written: blank name, code 0.
  EXPECT_EQ(NomEntree(3, &nom_code, &code), "");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(nom_code, "ERR_NON_CONNUE");
  // A new report after clearing takes slot 1 again.
  SC2_STATUT c{ERR_NON_LOI, 1};
  ERR_TRAITER("Troisieme", c);
  EXPECT_EQ(NomEntree(1), "Troisieme");
}

TEST_F(EngineStatus, IndexesOutsideTheStackGiveBlankTextsAndCodeZero) {
  SC2_STATUT a{ERR_NON_POINT, 3};
  ERR_TRAITER("Premier", a);
  // Valid indexes run from 1 to 50, so these are the two neighbours of the range and a negative
  // one. Unlike an unwritten slot inside the range, which gives ERR_NON_CONNUE, they give a blank
  // code name. The preset values prove that all three outputs are overwritten.
  for (int index : {0, 51, -1}) {
    std::string nom = "x";
    std::string nom_code = "y";
    std::int32_t code = 99;
    SC2_ERR_CONSULTER(index, nom, nom_code, &code);
    EXPECT_EQ(nom, "") << index;
    EXPECT_EQ(nom_code, "") << index;
    EXPECT_EQ(code, 0) << index;
  }
}

TEST_F(EngineStatus, LongRoutineNamesAreKeptOnThirtyOneCharacters) {
  SC2_STATUT statut{ERR_EQUILIBRE_FLUAGE, 0};
  // The name has 32 characters, one more than a slot keeps, so the final n is lost.
  ERR_TRAITER("SC2_Solliciter_Permanent_Section", statut);
  EXPECT_EQ(NomEntree(1), "SC2_Solliciter_Permanent_Sectio");
}

// Codes are matched exactly: 45000 has a name but 45001 does not, and the sign counts, so -40000
// is unknown although 40000 is ERR_INTERNE. Zero, the success code, has no name either.
TEST_F(EngineStatus, CodeNames) {
  const struct {
    std::int32_t code;
    const char* nom;
  } cases[] = {
      {0, "ERR_NON_CONNUE"},          {40000, "ERR_INTERNE"},       {40010, "ERR_ALLOC"},
      {40020, "ERR_NON_CONNUE"},      {40030, "ERR_FICHIER_TRACE"}, {42010, "ERR_DIM_DEFORM"},
      {43020, "ERR_DEF_LOI"},         {45000, "ERR_TYPE_ZONE"},     {47020, "ERR_HERITAGE"},
      {49010, "ERR_EPSILON_LIM"},     {49020, "ERR_EQUILIBRE"},     {50030, "ERR_NON_POINT_EXT"},
      {53010, "ERR_DIM_ACIERS"},      {53020, "ERR_ECHEC_OPTIM"},   {54060, "ERR_CABLE_INACTIF"},
      {56030, "ERR_INT_MAX_APPROX"},  {56040, "ERR_NON_CONNUE"},    {45001, "ERR_NON_CONNUE"},
      {-40000, "ERR_NON_CONNUE"},
  };
  for (const auto& c : cases) EXPECT_EQ(SC2_ERR_NOM_ERREUR(c.code), c.nom) << c.code;
}

// In print and stop mode these pairs are normal outcomes that the caller handles, so they are
// recorded and returned without printing. Routine and code are matched together, and blanks after
// the routine name do not count.
TEST_F(EngineStatus, ExpectedPairsReturnInPrintAndStopMode) {
  const struct {
    const char* routine;
    std::int32_t code;
  } attendus[] = {
      {routine_name::SC2_Solliciter_Section, 49010}, {routine_name::SC2_Solliciter_Section, 49020},
      {"SC2_Solliciter_Section   ", 49020}, {routine_name::LOC_Optimiser_1, 53020},
      {routine_name::LOC_Optimiser_2, 53020},        {routine_name::DIM_Dimensionner, 53020},
      {routine_name::SC2_Dimensionner, 53020},       {routine_name::LOC_Init_C_Remplissage, 53010},
      {routine_name::DIM_Dimensionner, 53010},       {routine_name::SC2_Dimensionner, 53010},
      {routine_name::DGI_Interaction, 50020},        {routine_name::SC2_Diagramme_Interaction, 50030},
      {routine_name::LOC_Chercher_Pt_Interieur, 50020}, {routine_name::LOC_Ameliorer_Pt_Et_Cadre, 50030},
      {routine_name::LOC_Chercher_4_Premiers_Points, 50020}, {routine_name::LOC_Chercher_Pts_Suivants, 50030},
      {routine_name::LOC_Chercher_Point, 50020},
  };
  CapturedRun run;
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  for (const auto& a : attendus) {
    // Keeps the stack at one entry per pair, so the count shows that an expected failure is still
    // recorded.
    SC2_ERR_EFFACER();
    SC2_STATUT statut{a.code, 5};
    ERR_TRAITER(a.routine, statut);
    EXPECT_EQ(statut.code, a.code) << a.routine;
    EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 1) << a.routine;
  }
  EXPECT_EQ(run.console(), "");
}

// Each of these differs from an expected pair in its routine, its code or the case of its letters.
// For example 49010 returns from SC2_Solliciter_Section but stops the run from DIM_Dimensionner.
TEST_F(EngineStatus, UnexpectedFailuresPrintTwoLinesAndStopWithoutCode) {
  const struct {
    const char* routine;
    std::int32_t code;
    const char* nom_code;
  } arrets[] = {
      {routine_name::SC2_Solliciter_Section, 53020, "ERR_ECHEC_OPTIM"},
      {routine_name::DIM_Dimensionner, 49010, "ERR_EPSILON_LIM"},
      {"sc2_solliciter_section", 49020, "ERR_EQUILIBRE"},  // names compare case-sensitively
      {routine_name::LOC_Optimiser_1, 53010, "ERR_DIM_ACIERS"},
      {routine_name::GBD_SECT_LST_Chercher, 47040, "ERR_NON_SECTION"},
      // A refused allocation prints the same lines, then ends the run as
      // memory exhausted (std::bad_alloc, status 3), not as a broken invariant.
      {routine_name::SC2_Creer_Section, 40010, "ERR_ALLOC"},
  };
  for (const auto& a : arrets) {
    // The printed code is that of the first entry on the stack, so each case needs an empty one.
    // The reset comes before the mode is switched on, which is done again for every case.
    engine_reset();
    CapturedRun run;
    SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
    SC2_STATUT statut{a.code, 0};
    // Running out of memory leaves as an exception of its own type, so it cannot be checked with
    // the run stop macro used for the other codes.
    if (a.code == ERR_ALLOC) {
      EXPECT_THROW(ERR_TRAITER(a.routine, statut), std::bad_alloc);
    } else {
      EXPECT_RUN_STOP(ERR_TRAITER(a.routine, statut), EXIT_ABNORMAL);
    }
    // The code name is padded with blanks to 50 characters, so ERR_ALLOC, with 9, is followed by
    // 41 blanks before the line ends.
    EXPECT_EQ(run.console(), std::string(" Erreur dans Procedure :") + a.routine + "\n Erreur : " +
                                 text::fixed(a.nom_code, 50) + "\n")
        << a.routine;
    EXPECT_EQ(run.error_file(), run.console()) << "the error file holds the same lines";
  }
}

TEST_F(EngineStatus, StopLineShowsTheWholeNameAndTheFirstEntryRecordedSinceClearing) {
  CapturedRun run;
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  SC2_STATUT attendu{ERR_EQUILIBRE, 0};
  // An expected pair, so the call returns, but it leaves ERR_EQUILIBRE in slot 1.
  ERR_TRAITER(routine_name::SC2_Solliciter_Section, attendu);
  SC2_STATUT statut{ERR_EQUILIBRE_FLUAGE, 0};
  EXPECT_RUN_STOP(ERR_TRAITER("SC2_Solliciter_Permanent_Section", statut), EXIT_ABNORMAL);
  // The two lines come from different reports. The routine is that of the call that stops, with
  // all 32 characters although a slot keeps 31; the code is that of slot 1, not
  // ERR_EQUILIBRE_FLUAGE.
  EXPECT_EQ(run.console(),
            " Erreur dans Procedure :SC2_Solliciter_Permanent_Section\n"
            " Erreur : ERR_EQUILIBRE                                     \n");
}

TEST_F(EngineStatus, ASuccessIsNeitherRecordedNorStopsTheRun) {
  CapturedRun run;
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  SC2_STATUT statut{0, 0};
  // With code 0 the call does nothing, even in stop mode, so a routine may call it without testing
  // its status first.
  ERR_TRAITER(routine_name::GBD_SECT_LST_Chercher, statut);
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 0);
  EXPECT_EQ(run.console(), "");
}

TEST_F(EngineStatus, ParametersStartAtTheirValuesAndAreReset) {
  EngineContext& e = engine();
  EXPECT_FALSE(e.PAR_REDEFINITION);
  EXPECT_EQ(e.PAR_PRECISION, 1.0e-5);
  EXPECT_EQ(e.PAR_NB_ITERATIONS_MAX, 200);
  EXPECT_EQ(e.PAR_FACTEUR_PERMANENT, 1.25);
  EXPECT_EQ(e.PAR_NB_PERMANENT, 6);
  // Each parameter gets a value other than its default, so one that the reset forgot would show.
  // The reference stays valid throughout, because the reset writes into the same context.
  e.PAR_REDEFINITION = true;
  e.PAR_PRECISION = 1.0;
  e.PAR_TOLERANCE_ZONE = 1.0;
  e.PAR_DEFORMATION_MAX = 2.0;
  e.PAR_NB_ITERATIONS_MAX = 3;
  e.PAR_TOLERANCE_DIM = 1.0;
  e.PAR_PAS_DIM = 1.0;
  e.PAR_COEF_DIM_1 = 1.0;
  e.PAR_COEF_DIM_2 = 1.0;
  e.PAR_OPTION_OPTIMISEUR = true;
  e.PAR_FACTEUR_PERMANENT = 2.0;
  e.PAR_NB_PERMANENT = 9;
  PAR_RENITIALISER();
  EXPECT_FALSE(e.PAR_REDEFINITION);
  EXPECT_EQ(e.PAR_PRECISION, 1.0e-5);
  EXPECT_EQ(e.PAR_TOLERANCE_ZONE, 1.0e-5);
  EXPECT_EQ(e.PAR_DEFORMATION_MAX, 1.0);
  EXPECT_EQ(e.PAR_NB_ITERATIONS_MAX, 200);
  EXPECT_EQ(e.PAR_TOLERANCE_DIM, 1.0e-5);
  EXPECT_EQ(e.PAR_PAS_DIM, 0.01);
  EXPECT_EQ(e.PAR_COEF_DIM_1, 0.9);
  EXPECT_EQ(e.PAR_COEF_DIM_2, 0.9);
  EXPECT_FALSE(e.PAR_OPTION_OPTIMISEUR);
  // The permanent-state parameters are not reset.
  EXPECT_EQ(e.PAR_FACTEUR_PERMANENT, 2.0);
  EXPECT_EQ(e.PAR_NB_PERMANENT, 9);
}

}  // namespace
}  // namespace kvo
