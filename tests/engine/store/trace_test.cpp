/*
 * Exercises the trace file of the design: opening it on a numbered unit, writing lines through
 * SC2_CANAL_TRACE and closing it. The settings live in the engine context and the open files in
 * the units, so both are reset after each test. Contents are read back from disk only after the
 * trace is closed. The last two tests cover a file that cannot be opened, first with a returned
 * status, then with a stopped run.
 */
#include "engine/store/trace.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/stop.h"
#include "core/text.h"
#include "engine/store/context.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

class DesignTrace : public ::testing::Test {
 protected:
  // The test name and a random number keep runs going on at the same time from sharing, and
  // deleting, one another's folder.
  void SetUp() override {
    engine_reset();
    dossier = std::filesystem::temp_directory_path() /
              ("kvo_trace_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
  }
  void TearDown() override {
    engine_reset();
    // The units go before the folder, since some platforms refuse to delete a file that is still
    // open.
    units().reset();
    std::filesystem::remove_all(dossier);
  }
  // A file that cannot be opened also gives an empty text, so comparing with an empty string does
  // not prove that the file exists.
  static std::string Lire(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::filesystem::path dossier;
};

TEST_F(DesignTrace, OpeningSetsTheUnitNameAndSwitch) {
  // Starts with a failure code, so the 0 below proves that a successful call writes the status.
  SC2_STATUT statut{9, 9};
  const std::string nom = (dossier / "etude.tra").string();
  // Blanks after the file name are dropped: the context holds the name without them, and that is
  // the file read back.
  SC2_FIXER_TRACE_DIMENSIONNEMENT(99, nom + "   ", true, true, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(engine().SC2_TRACE_UNITE, 99);
  EXPECT_TRUE(engine().SC2_TRACE_ACTIVE);
  EXPECT_EQ(engine().SC2_TRACE_NOM_FICHIER, nom);
  SC2_CANAL_TRACE().line(" iteration 1");
  SC2_CLORE_TRACE_DIMENSIONNEMENT();
  EXPECT_EQ(engine().SC2_TRACE_UNITE, 0);
  EXPECT_FALSE(units().is_open(99));
  EXPECT_EQ(Lire(nom), " iteration 1\n");
}

TEST_F(DesignTrace, RewindReplacesAndOtherwiseAppends) {
  SC2_STATUT statut;
  const std::string nom = (dossier / "etude.tra").string();
  SC2_FIXER_TRACE_DIMENSIONNEMENT(99, nom, true, true, statut);
  SC2_CANAL_TRACE().line("premiere");
  // Reopens the same file on the same unit without closing it first. With both flags false, the
  // earlier line is kept and new lines go after it.
  SC2_FIXER_TRACE_DIMENSIONNEMENT(99, nom, false, false, statut);
  SC2_CANAL_TRACE().line("suite");
  SC2_CLORE_TRACE_DIMENSIONNEMENT();
  EXPECT_EQ(Lire(nom), "premiere\nsuite\n");
  // Opening with both flags true empties the file at once, before any line is written.
  SC2_FIXER_TRACE_DIMENSIONNEMENT(99, nom, true, true, statut);
  SC2_CLORE_TRACE_DIMENSIONNEMENT();
  EXPECT_EQ(Lire(nom), "");
}

TEST_F(DesignTrace, OpeningASecondFileClosesTheFirst) {
  SC2_STATUT statut;
  const std::string premier = (dossier / "a.tra").string();
  const std::string second = (dossier / "b.tra").string();
  SC2_FIXER_TRACE_DIMENSIONNEMENT(98, premier, true, true, statut);
  SC2_CANAL_TRACE().line("a");
  // Only one trace is open at a time: moving to unit 99 closes unit 98 without an explicit call.
  SC2_FIXER_TRACE_DIMENSIONNEMENT(99, second, true, true, statut);
  EXPECT_FALSE(units().is_open(98));
  SC2_CANAL_TRACE().line("b");
  SC2_CLORE_TRACE_DIMENSIONNEMENT();
  EXPECT_EQ(Lire(premier), "a\n");
  EXPECT_EQ(Lire(second), "b\n");
}

TEST_F(DesignTrace, AFileInAMissingFolderCannotBeOpened) {
  SC2_STATUT statut;
  // The folder is never created, and opening a trace does not create it, so the open fails.
  const std::string nom = (dossier / "absent" / "etude.tra").string();
  SC2_FIXER_TRACE_DIMENSIONNEMENT(99, nom, true, true, statut);
  EXPECT_EQ(statut.code, 40030);
  std::string routine, nom_code;
  SC2_ERR_CONSULTER(1, routine, nom_code);
  EXPECT_EQ(routine, routine_name::SC2_Fixer_Trace_dimensionnement);
  EXPECT_EQ(nom_code, "ERR_FICHIER_TRACE");
  // The settings stay set all the same.
  EXPECT_EQ(engine().SC2_TRACE_UNITE, 99);
  EXPECT_EQ(engine().SC2_TRACE_NOM_FICHIER, nom);
}

TEST_F(DesignTrace, InPrintAndStopModeAFileThatCannotBeOpenedStopsTheRun) {
  CapturedRun run;
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  SC2_STATUT statut;
  // The same failure as in the test above, but it is not among the expected pairs, so it ends the
  // run instead of returning 40030.
  EXPECT_RUN_STOP(SC2_FIXER_TRACE_DIMENSIONNEMENT(99, (dossier / "absent" / "x.tra").string(), true, true, statut),
                  EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), " Erreur dans Procedure :SC2_Fixer_Trace_dimensionnement\n Erreur : " +
                               text::fixed("ERR_FICHIER_TRACE", 50) + "\n");
}

}  // namespace
}  // namespace kvo
