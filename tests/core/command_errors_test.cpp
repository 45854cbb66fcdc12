/*
 * Checks how errors in the commands are reported, and how a run stops and keeps the reason of its
 * failure. A report goes in the same words to the console and to the error file, which CapturedRun
 * lets the tests read back. The caller's flag links the reports of one command: the first error
 * writes a header and sets it, and later errors add only their item. Apart from that flag, the
 * first error text is kept as the failure reason of the run until reset_all clears it. Warnings
 * touch neither the flag nor the reason.
 */
#include "core/command_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/not_given.h"
#include "core/run_context.h"
#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

// The first call finds the flag false, so it writes the header and sets the flag; the second finds
// it true and writes its item alone. The blanks that end the first message are dropped.
TEST(CommandErrors, FirstErrorHasTheHeaderLaterOnesOnlyTheirItem) {
  CapturedRun run;
  bool erreur = false;
  KVO_ERREUR_COMMANDE("Section inconnue   ", erreur);
  EXPECT_TRUE(erreur);
  KVO_ATTRIBUT_INCORRECT("XXXX", erreur);
  const char* expected =
      " Erreur de commande : \n"
      "      - Section inconnue\n"
      "      -  Mot clef  XXXX incorrect dans ce contexte\n";
  EXPECT_EQ(run.console(), expected);
  EXPECT_EQ(run.error_file(), expected);
}

TEST(CommandErrors, FlagAlreadySetWritesNoHeader) {
  CapturedRun run;
  bool erreur = true;
  // Unlike KVO_ERREUR_COMMANDE, this check keeps the two blanks that end the message.
  KVO_ASSERT_COMMANDE(false, "Valeur negative  ", erreur);  // untrimmed
  EXPECT_EQ(run.console(), "      - Valeur negative  \n");
  EXPECT_EQ(run.error_file(), "      - Valeur negative  \n");
}

TEST(CommandErrors, ConditionsThatHoldWriteNothing) {
  CapturedRun run;
  bool erreur = false;
  KVO_ASSERT_COMMANDE(true, "x", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(std::nan(""), "FCK", erreur);  // a NaN is given
  KVO_ASSERT_RENSEIGNE_INTEGER(3, "NUME", erreur);
  KVO_ASSERT_RENSEIGNE_CHAINE("S1", "NOM", erreur);
  // A repetition check receives the value held so far: while it is still the not-given value, the
  // keyword is being read for the first time and nothing is reported.
  KVO_NON_REPETITION_INTEGER("NUME", HUGE_NON_RENSEIGNE<std::int32_t>, erreur);
  KVO_NON_REPETITION_DOUBLE("FCK", HUGE_NON_RENSEIGNE<double>, erreur);
  // The blanks after N_R do not count, so a padded field still reads as not given.
  KVO_NON_REPETITION_CHAINE("NOM", "N_R    ", erreur);
  KVO_NON_REPETITION_MOT_CLEF(false, "SYME", erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(run.console(), "");
  EXPECT_EQ(run.error_file(), "");
}

// Pins the exact text of each item, its indent included: repetition items start with six blanks
// for integers and doubles but with eight for texts and keywords.
TEST(CommandErrors, ItemTexts) {
  struct Case {
    void (*report)(bool&);
    const char* item;
  } cases[] = {
      {[](bool& e) { KVO_ASSERT_RENSEIGNE_INTEGER(2147483647, "NUME", e); }, "      - NUME: non renseigne(e)\n"},
      {[](bool& e) { KVO_ASSERT_RENSEIGNE_DOUBLE(HUGE_NON_RENSEIGNE<double>, "FCK ", e); },
       "      - FCK : non renseigne(e)\n"},
      {[](bool& e) { KVO_ASSERT_RENSEIGNE_CHAINE("N_R", "NOM", e); }, "      - NOM: non renseigne(e)\n"},
      {[](bool& e) { KVO_NON_REPETITION_INTEGER("NUME", 0, e); },
       "      - Repetition interdite du mot clef:NUME\n"},
      {[](bool& e) { KVO_NON_REPETITION_DOUBLE("FCK", 25.0, e); },
       "      - Repetition interdite du mot clef:FCK\n"},
      {[](bool& e) { KVO_NON_REPETITION_CHAINE("NOM", "", e); },  // an empty text is given
       "        - Repetition interdite du mot clef:NOM\n"},
      {[](bool& e) { KVO_NON_REPETITION_MOT_CLEF(true, "SYME", e); },
       "        - Repetition interdite du mot clef:SYME\n"},
  };
  for (const auto& c : cases) {
    CapturedRun run;
    // Starting with the flag set keeps the header out of the output, which is then the item alone.
    bool erreur = true;
    c.report(erreur);
    EXPECT_EQ(run.console(), c.item);
    EXPECT_EQ(run.error_file(), c.item);
  }
}

TEST(CommandErrors, WarningSetsNoFlagAndHasNoHeader) {
  CapturedRun run;
  KVO_MESSAGE_AVERTISSEMENT("Enrobage faible   ");
  EXPECT_EQ(run.console(), "      - ATTENTION :Enrobage faible\n");
  EXPECT_EQ(run.error_file(), "      - ATTENTION :Enrobage faible\n");
}

TEST(CommandErrors, StopsWithCodeOne) {
  {
    CapturedRun run;
    EXPECT_RUN_STOP(KVO_ARRET(), EXIT_STOP_CODE_1);
    EXPECT_EQ(run.console(), " ARRET PREMATURE DE KVO\n");
    EXPECT_EQ(run.error_file(), " ARRET PREMATURE DE KVO\n");
  }
  {
    CapturedRun run;
    // A condition that holds writes nothing and lets the run go on, so the next call starts from
    // empty outputs.
    KVO_ASSERT(true, "jamais");
    EXPECT_EQ(run.console(), "");
    EXPECT_RUN_STOP(KVO_ASSERT(false, "Kvo_Pt_Point : Cas impossible"), EXIT_STOP_CODE_1);
    const char* expected =
        " Kvo_Pt_Point : Cas impossible\n"
        "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
    EXPECT_EQ(run.console(), expected);
    EXPECT_EQ(run.error_file(), expected);
  }
}

// The reason is stored without header, leading blanks or dash: "      -  Mot clef  XXXX ..." would
// be kept from "Mot clef" on, with its inner double blank. Later errors, whether reported or noted
// directly, do not replace it.
TEST(RunFailure, TheFirstErrorIsKeptWithoutItsItemMarks) {
  CapturedRun run;
  EXPECT_EQ(run_failure_reason(), "");
  bool erreur = false;
  KVO_ATTRIBUT_INCORRECT("XYZW", erreur);
  KVO_ERREUR_COMMANDE("Section inconnue", erreur);
  EXPECT_EQ(run_failure_reason(), "Mot clef  XYZW incorrect dans ce contexte");
  note_run_failure("  - plus tard  ");
  EXPECT_EQ(run_failure_reason(), "Mot clef  XYZW incorrect dans ce contexte");
}

TEST(RunFailure, EachKindOfReportGivesItsText) {
  struct Cas {
    void (*report)();
    const char* raison;
  } cases[] = {
      {[] {
         bool e = false;
         KVO_ASSERT_RENSEIGNE_DOUBLE(HUGE_NON_RENSEIGNE<double>, "FCK", e);
       },
       "FCK: non renseigne(e)"},
      {[] {
         bool e = false;
         KVO_NON_REPETITION_INTEGER("NUME", 3, e);
       },
       "Repetition interdite du mot clef:NUME"},
      {[] { note_run_failure("     - TERME LU INCORRECT : NON ENTIER "); },
       "TERME LU INCORRECT : NON ENTIER"},
      {[] { KVO_ASSERT(false, " Cas impossible"); }, "Cas impossible"},
  };
  for (const Cas& c : cases) {
    // The first reason wins, so without this reset each case would read back the text of the case
    // before it.
    reset_all();
    CapturedRun run;
    // The KVO_ASSERT case ends by throwing RunStop; the reason has to be readable after that stop
    // as well.
    try {
      c.report();
    } catch (const RunStop&) {
    }
    EXPECT_EQ(run_failure_reason(), c.raison);
  }
  // A warning is no failure.
  reset_all();
  CapturedRun run;
  KVO_MESSAGE_AVERTISSEMENT("Les tensions ne sont pas definies");
  EXPECT_EQ(run_failure_reason(), "");
}

TEST(Reports, OneLineOnTheConsoleAndInTheErrorFile) {
  CapturedRun run;
  report_line(" ATTENTION - ligne 3");
  // The list form puts one blank in front and joins its pieces with nothing between them: " " + "
  // - " + "a" + "b" gives "   - ab". The line form adds no blank.
  report_list({"  - ", "a", "b"});
  const char* expected = " ATTENTION - ligne 3\n   - ab\n";
  EXPECT_EQ(run.console(), expected);
  EXPECT_EQ(run.error_file(), expected);
}

TEST(Reports, WarningsForTheNoteAreTakenOnceInTheirOrder) {
  queue_note_warning("premier");
  queue_note_warning("second");
  // Taking the warnings also empties the queue, hence the empty answer of the second call.
  EXPECT_EQ(take_note_warnings(), (std::vector<std::string>{"premier", "second"}));
  EXPECT_TRUE(take_note_warnings().empty());
  queue_note_warning("reste");
  reset_all();
  EXPECT_TRUE(take_note_warnings().empty()) << "a new run starts without them";
}

}  // namespace
}  // namespace kvo
