// The word that ends the data (FIN_, or any word of those 4 letters) and
// what follows it: blanks and comments say nothing, anything else is never
// read and the user is warned, with the lines, on the console, in the error
// file and in the note.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/command_errors.h"
#include "driver/driver_context.h"
#include "driver/run_driver.h"
#include "input/reader_fixture.h"
#include "protocol/protocol_context.h"
#include "report/note_writer.h"

namespace kvo::testing {
namespace {

class DonneesLues : public ReaderRun {
 public:
  explicit DonneesLues(const std::string& donnees) : ReaderRun(donnees) {
    reset_driver();
    reset_protocol();
    reset_note_writer();
    take_note_warnings();
  }
  ~DonneesLues() { reset_driver(); }
};

struct CasFin {
  const char* nom;
  std::string donnees;
  std::string avertissement;  // the warning without its leading blank; empty: none
};

std::string avertissement(int ligne_mot, const std::string& mot, int ligne_suite) {
  return "ATTENTION - ligne " + std::to_string(ligne_mot) + " : " + mot +
         " termine les données ; la suite du fichier, dès la ligne " + std::to_string(ligne_suite) +
         ", n'est pas lue";
}

const std::vector<CasFin>& cas_fin() {
  static const std::vector<CasFin> cas{
      {"FinSeule", "KVO\nFIN_\n", ""},
      {"FinSansFinDeLigne", "KVO\nFIN_", ""},
      {"BlancsEtCommentaires", "KVO\nFIN_   $ fin\n\n   \t\n# note\n  $ TITR 'x'\n", ""},
      {"FinDeBlocEnTrop", "KVO\nFIN_DIME\nTITR 'Suite'\nFIN_\n", avertissement(2, "FIN_DIME", 3)},
      {"FinMateApresSonBloc", "KVO\nFIN_MATE\n  $ rien\n\nMATE BETO B30 FCK 30 FIN_MATE\nFIN_\n",
       avertissement(2, "FIN_MATE", 5)},
      {"SurLaMemeLigne", "KVO\nFIN_ TITR 'x'\n", avertissement(2, "FIN_", 2)},
      {"ApresUnPointVirgule", "KVO\nFIN_ ; TITR 'x'\n", avertissement(2, "FIN_", 2)},
      {"UnNombre", "KVO\nFIN_\n\n12\n", avertissement(2, "FIN_", 4)},
      {"UneAffectation", "KVO\nFIN_\n<X = 1>\n", avertissement(2, "FIN_", 3)},
      // A character the data may not hold is something too, and no data
      // error is reported for a line that is not read.
      {"UnOctetHorsAscii", "KVO\nFIN_\n\xE9t\xE9\n", avertissement(2, "FIN_", 3)},
      {"MotLongEnMinuscules", "KVO\n\nfin_dimensionnement\nsect\n", avertissement(3, "FIN_DIMENSIONNEMENT", 4)},
  };
  return cas;
}

class FinDesDonnees : public ::testing::TestWithParam<CasFin> {};

TEST_P(FinDesDonnees, WhatFollowsTheEndWordIsWarnedWithItsLines) {
  const CasFin& c = GetParam();
  DonneesLues run(c.donnees);
  bool erreur = true;
  KVO_LIRE_DONNEES(erreur);
  EXPECT_FALSE(erreur) << "a warning, not an error\n" << run.console();
  const std::vector<std::string> note = take_note_warnings();
  if (c.avertissement.empty()) {
    EXPECT_EQ(run.console().find("ATTENTION"), std::string::npos) << run.console();
    EXPECT_EQ(run.error_file().find("ATTENTION"), std::string::npos) << run.error_file();
    EXPECT_TRUE(note.empty());
    return;
  }
  const std::string ligne = " " + c.avertissement + "\n";
  EXPECT_NE(run.console().find(ligne), std::string::npos) << run.console();
  EXPECT_NE(run.error_file().find(ligne), std::string::npos) << run.error_file();
  EXPECT_EQ(note, std::vector<std::string>{c.avertissement});
  EXPECT_EQ(run.console().find("ERREUR"), std::string::npos) << run.console();
  EXPECT_EQ(run.error_file().find("TERME"), std::string::npos) << run.error_file();
  // The lines after the end word's line are not echoed as if they were
  // read.
  EXPECT_EQ(run.console().find("'Suite'"), std::string::npos) << run.console();
  EXPECT_EQ(run.console().find("MATE BETO"), std::string::npos) << run.console();
}

INSTANTIATE_TEST_SUITE_P(Cas, FinDesDonnees, ::testing::ValuesIn(cas_fin()),
                         [](const ::testing::TestParamInfo<CasFin>& info) { return std::string(info.param.nom); });

// A block that fails ends the reading without the end word: nothing to warn
// about what follows.
TEST(FinDesDonnees, AnErrorEndsTheReadingWithoutWarning) {
  DonneesLues run("KVO\nXYZW\nTITR 'x'\nFIN_\n");
  bool erreur = false;
  KVO_LIRE_DONNEES(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(run.console().find("ATTENTION"), std::string::npos) << run.console();
  EXPECT_TRUE(take_note_warnings().empty());
}

}  // namespace
}  // namespace kvo::testing
