// The words every block decoder shares: keyword comparison, the TITR title
// and the end-of-block word, run in the test process on data texts.
#include "protocol/block_words.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.h"
#include "core/text.h"
#include "input/reader_fixture.h"
#include "input/typed_reads.h"
#include "protocol/protocol_context.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// A fresh reader fed the data text.
class ProtocolRun : public ReaderRun {
 public:
  explicit ProtocolRun(const std::string& donnees) : ReaderRun(donnees) { reset_protocol(); }

  // The first 4 letters of the next name.
  std::string mot_suivant() {
    std::string mot;
    bool erreur = false;
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    return erreur ? "!" : mot;
  }
};

// ---- Keywords and end words

TEST(Keywords, ComparedOnFourLettersAndEndWordsOnEight) {
  struct Cas {
    std::string lu;
    std::string attendu;
    bool mot_clef;  // same keyword
    bool mot_fin;   // same end word
  };
  const std::vector<Cas> cas = {
      {"MATE", "MATE", true, true},
      {"MATE", "MATERIAU", true, false},
      {"KVO ", "KVO", true, true},
      {"KVOS", "KVO", false, false},
      {"FIN_", "FIN_", true, true},
      {"FIN_MATE", "FIN_MATERIAU", true, true},
      {"FIN_MATE", "FIN_MAT", true, false},
      {"FIN_ARCS", "FIN_ARC", true, false},
      {"FIN_ARC ", "FIN_ARC", true, true},
      {"EDIT", "EDI", false, false},
      {"", "    ", true, true},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(same_keyword(c.lu, c.attendu), c.mot_clef) << c.lu << "/" << c.attendu;
    EXPECT_EQ(same_end_word(c.lu, c.attendu), c.mot_fin) << c.lu << "/" << c.attendu;
  }
}

// ---- TITR

TEST(Title, EightyCharactersAcceptedEightyOneRefused) {
  {
    ProtocolRun run("'" + std::string(80, 'T') + "'\n");
    std::string titre;
    bool erreur = true;
    KVO_DECODER_TITRE(titre, erreur);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(titre, std::string(80, 'T'));
  }
  {
    ProtocolRun run("'Poutre P1'\n");
    std::string titre;
    bool erreur = true;
    KVO_DECODER_TITRE(titre, erreur);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(titre, "Poutre P1" + std::string(71, ' '));
  }
  for (const std::string& donnees : std::vector<std::string>{"'" + std::string(81, 'T') + "'\n", "TITRE\n", "12\n"}) {
    ProtocolRun run(donnees);
    std::string titre(80, 'a');
    bool erreur = false;
    KVO_DECODER_TITRE(titre, erreur);
    EXPECT_TRUE(erreur) << donnees;
    EXPECT_EQ(titre, std::string(80, 'a')) << donnees;
    EXPECT_NE(run.console().find("     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME"), std::string::npos);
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
    ProtocolRun run(c.donnees + "\nNEXT\n");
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
  ProtocolRun run("FIN_MATE\n12\nNEXT\n");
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

TEST(EndWord, TheLastEndWordReadIsKept) {
  ProtocolRun run("FIN_MATERIAU\n");
  bool erreur = false;
  AND_LIRE_TERME(erreur);
  KVO_CONTROLE_MOT_FIN("FIN_MATE");
  EXPECT_EQ(protocol().end_word, "FIN_MATE");
}

}  // namespace
}  // namespace kvo::testing
