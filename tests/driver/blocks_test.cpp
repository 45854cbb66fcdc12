// The TITR, OPTI and EDIT blocks, the end-of-block word and the block loop,
// run in the test process on data texts.
#include "driver/blocks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.h"
#include "core/text.h"
#include "driver/driver_context.h"
#include "driver/run_driver.h"
#include "input/reader_fixture.h"
#include "input/typed_reads.h"
#include "report/note_writer.h"

namespace kvo::testing {
namespace {

// True when the text ends with the lines given (the echo of the data lines
// comes before them).
bool finit_par(const std::string& texte, const std::string& fin) {
  return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// A fresh driver and reader fed the data text.
class DriverRun : public ReaderRun {
 public:
  explicit DriverRun(const std::string& donnees) : ReaderRun(donnees) {
    reset_driver();
    reset_note_writer();
  }
  ~DriverRun() { reset_driver(); }

  // The first 4 letters of the next name.
  std::string mot_suivant() {
    std::string mot;
    bool erreur = false;
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    return erreur ? "!" : mot;
  }
};

// ---- OPTI

struct CasOption {
  std::string donnees;
  bool ponderation;
  bool retour;
  double coef;
  int mode;
  std::string suivant;  // what the block loop reads next
};

TEST(Options, WordsAndQualifiers) {
  const std::vector<CasOption> cas = {
      {"POND\nNEXT", true, false, 0.25, 2, "NEXT"},
      {"PONDEREE\nNEXT", true, false, 0.25, 2, "NEXT"},
      {"RETO\nNEXT", false, true, 0.0, 2, "NEXT"},
      {"RETO INST\nNEXT", false, true, 0.0, 1, "NEXT"},
      {"RETOUR INSTANTANE\nNEXT", false, true, 0.0, 1, "NEXT"},
      {"RETO IDENTIQUE\nNEXT", false, true, 0.0, 2, "NEXT"},
      {"RETO\nMATE", false, true, 0.0, 2, "MATE"},
      {"RETO MATERIAU", false, true, 0.0, 2, "MATE"},
  };
  for (const CasOption& c : cas) {
    DriverRun run(c.donnees);
    bool erreur = true;
    KVO_DECODER_OPTIONS(erreur);
    EXPECT_FALSE(erreur) << c.donnees;
    const DriverContext& d = driver();
    EXPECT_EQ(d.GLO_OPTION_PONDERATION, c.ponderation) << c.donnees;
    EXPECT_EQ(d.GLO_OPTION_RETOUR_ETAT_0, c.retour) << c.donnees;
    EXPECT_EQ(d.GLO_COEF_PONDERATION_DEFAUT, c.coef) << c.donnees;
    EXPECT_EQ(d.GLO_MODE_RETOUR_ETAT_0, c.mode) << c.donnees;
    EXPECT_EQ(run.mot_suivant(), c.suivant) << c.donnees;
    EXPECT_EQ(run.console().find("Erreur"), std::string::npos) << c.donnees;
  }
}

TEST(Options, DefaultsAreWeightedLaws) {
  reset_driver();
  const DriverContext& d = driver();
  EXPECT_TRUE(d.GLO_OPTION_PONDERATION);
  EXPECT_FALSE(d.GLO_OPTION_RETOUR_ETAT_0);
  EXPECT_EQ(d.GLO_COEF_PONDERATION_DEFAUT, 0.25);
  EXPECT_EQ(d.GLO_MODE_RETOUR_ETAT_0, 2);
}

TEST(Options, NumberAfterRetoIsLeftForTheBlockLoop) {
  DriverRun run("RETO 12\nNEXT");
  bool erreur = false;
  KVO_DECODER_OPTIONS(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(driver().GLO_MODE_RETOUR_ETAT_0, 2);
  const TermeLu t = run.lire();
  EXPECT_EQ(t.type, TYPE_ENTIER);
  EXPECT_EQ(t.entier, 12);
}

TEST(Options, PondAfterRetoKeepsTheMode) {
  DriverRun run("RETO INST\nPOND\n");
  bool erreur = false;
  KVO_DECODER_OPTIONS(erreur);
  KVO_DECODER_OPTIONS(erreur);
  EXPECT_FALSE(erreur);
  const DriverContext& d = driver();
  EXPECT_TRUE(d.GLO_OPTION_PONDERATION);
  EXPECT_FALSE(d.GLO_OPTION_RETOUR_ETAT_0);
  EXPECT_EQ(d.GLO_COEF_PONDERATION_DEFAUT, 0.25);
  EXPECT_EQ(d.GLO_MODE_RETOUR_ETAT_0, 1);
}

TEST(Options, AnotherWordIsACommandError) {
  DriverRun run("XYZ\n");
  bool erreur = false;
  KVO_DECODER_OPTIONS(erreur);
  EXPECT_TRUE(erreur);
  const std::string attendu = " Erreur de commande : \n      -  Mot clef  XYZ  incorrect dans ce contexte\n";
  EXPECT_TRUE(finit_par(run.console(), attendu)) << run.console();
  EXPECT_TRUE(finit_par(run.error_file(), attendu)) << run.error_file();
  EXPECT_TRUE(driver().GLO_OPTION_PONDERATION);
}

TEST(Options, ANumberIsADataErrorAndChangesNothing) {
  DriverRun run("12\n");
  bool erreur = false;
  KVO_DECODER_OPTIONS(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_NE(run.console().find("TERME LU INCORRECT : AUTRE QUE NOM"), std::string::npos);
  EXPECT_TRUE(driver().GLO_OPTION_PONDERATION);
  EXPECT_FALSE(driver().GLO_OPTION_RETOUR_ETAT_0);
}

// ---- TITR

TEST(Title, EightyCharactersAcceptedEightyOneRefused) {
  {
    DriverRun run("'" + std::string(80, 'T') + "'\n");
    std::string titre;
    bool erreur = true;
    KVO_DECODER_TITRE(titre, erreur);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(titre, std::string(80, 'T'));
  }
  {
    DriverRun run("'Poutre P1'\n");
    std::string titre;
    bool erreur = true;
    KVO_DECODER_TITRE(titre, erreur);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(titre, "Poutre P1" + std::string(71, ' '));
  }
  for (const std::string& donnees : std::vector<std::string>{"'" + std::string(81, 'T') + "'\n", "TITRE\n", "12\n"}) {
    DriverRun run(donnees);
    std::string titre(80, 'a');
    bool erreur = false;
    KVO_DECODER_TITRE(titre, erreur);
    EXPECT_TRUE(erreur) << donnees;
    EXPECT_EQ(titre, std::string(80, 'a')) << donnees;
    EXPECT_NE(run.console().find("     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME"), std::string::npos);
  }
}

// ---- EDIT

TEST(Edit, WordsAndNames) {
  struct Cas {
    std::string donnees;
    std::string message;  // empty: no error
  };
  const std::vector<Cas> cas = {
      {"SOLL\nNEXT", ""},
      {"SOLLICITATIONS\nNEXT", ""},
      {"SECT TOUT\nNEXT", ""},
      {"SECTIONS TOUT\nNEXT", ""},
      {"MATE TOUS\nNEXT", ""},
      {"SECT POUTRE\nNEXT", "      - la section POUTRE n existe pas"},
      {"MATE B25\nNEXT", "      -  Materiau non defini : B25"},
      {"MATE TOUT\nNEXT", "      -  Materiau non defini : TOUT"},
      {"XYZ\nNEXT", "      -  Mot clef  XYZ  incorrect dans ce contexte"},
  };
  for (const Cas& c : cas) {
    DriverRun run(c.donnees);
    bool erreur = false;
    KVO_EDITER(erreur);
    EXPECT_EQ(erreur, !c.message.empty()) << c.donnees;
    if (c.message.empty()) {
      EXPECT_EQ(run.console().find("Erreur"), std::string::npos) << c.donnees;
    } else {
      const std::string attendu = " Erreur de commande : \n" + c.message + "\n";
      EXPECT_TRUE(finit_par(run.console(), attendu)) << run.console();
      EXPECT_TRUE(finit_par(run.error_file(), attendu)) << run.error_file();
    }
    EXPECT_EQ(run.mot_suivant(), "NEXT") << c.donnees;
  }
}

// ---- End-of-block word

TEST(EndWord, ComparedOnEightLetters) {
  struct Cas {
    std::string donnees;
    std::string attendu;
    bool accepte;
  };
  const std::vector<Cas> cas = {
      {"FIN_MATE", "FIN_MATE", true},     {"FIN_MATERIAU", "FIN_MATE", true}, {"fin_mate", "FIN_MATE", true},
      {"FIN_ARC", "FIN_ARC", true},       {"FIN_MAT", "FIN_MATE", false},     {"FIN_", "FIN_MATE", false},
      {"FIN_SECT", "FIN_MATE", false},    {"FIN_ARCS", "FIN_ARC", false},
  };
  for (const Cas& c : cas) {
    DriverRun run(c.donnees + "\nNEXT\n");
    bool erreur = false;
    AND_LIRE_TERME(erreur);  // the decoder has just read the word
    if (c.accepte) {
      KVO_CONTROLE_MOT_FIN(c.attendu);
      EXPECT_EQ(run.console().find("Erreur"), std::string::npos) << c.donnees;
      EXPECT_EQ(run.mot_suivant(), "NEXT");
    } else {
      EXPECT_RUN_STOP(KVO_CONTROLE_MOT_FIN(c.attendu), EXIT_STOP_CODE_1);
      const std::string lu = text::fixed(c.donnees, 8);
      const std::string attendu = " Erreur de commande : \n      - " + lu +
                                  "Incorrect dans ce contexte - Attendu : " + c.attendu +
                                  "\n ARRET PREMATURE DE KVO\n";
      EXPECT_TRUE(finit_par(run.console(), attendu)) << run.console();
      EXPECT_TRUE(finit_par(run.error_file(), attendu)) << run.error_file();
    }
  }
}

// A term that is not a name is never taken for the end word, even when the
// previous check read the expected one.
TEST(EndWord, ATermThatIsNotANameStopsTheRun) {
  DriverRun run("FIN_MATE\n12\nNEXT\n");
  bool erreur = false;
  AND_LIRE_TERME(erreur);
  KVO_CONTROLE_MOT_FIN("FIN_MATE");
  AND_LIRE_TERME(erreur);
  EXPECT_RUN_STOP(KVO_CONTROLE_MOT_FIN("FIN_MATE"), EXIT_STOP_CODE_1);
  EXPECT_NE(run.console().find("     - TERME LU INCORRECT : AUTRE QUE NOM"), std::string::npos);
  EXPECT_NE(run.console().find("      -         Incorrect dans ce contexte - Attendu : FIN_MATE\n"),
            std::string::npos)
      << run.console();
  // The error file has no header for it: the read's report came first.
  EXPECT_TRUE(finit_par(run.error_file(),
                        "\n      -         Incorrect dans ce contexte - Attendu : FIN_MATE\n"
                        " ARRET PREMATURE DE KVO\n"))
      << run.error_file();
}

// ---- Block loop

// A material block that reads its name and its end word.
void materiau_essai(bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, 32, erreur);
  if (erreur) return;
  std::string mot;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  KVO_CONTROLE_MOT_FIN("FIN_MATE");
}

TEST(BlockLoop, OptionsBeforeTheFirstMaterialOnly) {
  {
    DriverRun run("KVO\nOPTI RETO\nOPTI RETO INST\nMATE B25\nFIN_MATE\nFIN_\n");
    driver().ROUTINES_BLOCS.materiau = &materiau_essai;
    bool erreur = true;
    KVO_LIRE_DONNEES(erreur);
    EXPECT_FALSE(erreur) << run.console();
    EXPECT_EQ(driver().GLO_MODE_RETOUR_ETAT_0, 1);
  }
  {
    DriverRun run("KVO\nMATE B25\nFIN_MATERIAU\nOPTI RETO\nFIN_\n");
    driver().ROUTINES_BLOCS.materiau = &materiau_essai;
    bool erreur = false;
    KVO_LIRE_DONNEES(erreur);
    EXPECT_TRUE(erreur);
    EXPECT_TRUE(finit_par(run.console(), " Erreur de commande : \n      -  Mot clef  OPTI incorrect dans ce contexte\n"))
        << run.console();
    EXPECT_FALSE(driver().GLO_OPTION_RETOUR_ETAT_0) << "the refused OPTI is not decoded";
  }
}

TEST(BlockLoop, WrongEndWordOfABlockStopsTheRun) {
  DriverRun run("KVO\nMATE B25\nFIN_MAT\nFIN_\n");
  driver().ROUTINES_BLOCS.materiau = &materiau_essai;
  bool erreur = false;
  EXPECT_RUN_STOP(KVO_LIRE_DONNEES(erreur), EXIT_STOP_CODE_1);
  EXPECT_NE(run.console().find("      - FIN_MAT Incorrect dans ce contexte - Attendu : FIN_MATE\n"
                               " ARRET PREMATURE DE KVO\n"),
            std::string::npos)
      << run.console();
}

TEST(BlockLoop, TitlesGoToTheNote) {
  DriverRun run("KVO\nTITRE 'Premier'\nTITR 'Second'\nFIN_\n");
  StringChannel& html = units().open_string(UNIT_HTML_NOTE);
  NoteWriterOptions options;
  options.unite_html = UNIT_HTML_NOTE;
  options.sortie_txt = false;
  options.numerotation_titres = true;
  options.niveau_max_sommaire = 10;
  UTL_02_INITIALISER(options);
  bool erreur = true;
  KVO_LIRE_DONNEES(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_NE(html.text().find("1. Premier</h2>"), std::string::npos) << html.text();
  EXPECT_NE(html.text().find("2. Second</h2>"), std::string::npos) << html.text();
  EXPECT_EQ(driver().TITRE, "Second" + std::string(74, ' '));
}

}  // namespace
}  // namespace kvo::testing
