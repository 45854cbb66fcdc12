// The OPTI and EDIT blocks and the block loop, run in the test process on
// data texts.
#include "driver/blocks.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.h"
#include "core/text.h"
#include "driver/driver_context.h"
#include "driver/run_driver.h"
#include "input/reader_fixture.h"
#include "input/typed_reads.h"
#include "protocol/block_table.h"
#include "protocol/block_words.h"
#include "protocol/protocol_context.h"
#include "protocol/results_summary.h"
#include "report/note_writer.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// A fresh driver and reader fed the data text.
class DriverRun : public ReaderRun {
 public:
  // These three resets act on state that outlives a test: KVO_DECODER_OPTIONS writes into
  // protocol(), for example. Without them an option set by one case, such as RETO, would still
  // hold in the next case of a loop.
  explicit DriverRun(const std::string& donnees) : ReaderRun(donnees) {
    reset_driver();
    reset_protocol();
    reset_note_writer();
  }
  // Reset once more at the end, so that a driver state such as the last title does not reach the
  // next test.
  ~DriverRun() { reset_driver(); }

  // The first 4 letters of the next name.
  std::string mot_suivant() {
    // A failed read gives "!", which no case expects, so a comparison with the result fails
    // instead of passing on a stale word. As 4 letters are kept, MATERIAU comes back as "MATE".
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
  // 0.25 after POND, 0.0 after RETO.
  double coef;
  // 1 after RETO INST, 2 in the other cases; RETO alone and RETO IDENTIQUE give the same value.
  int mode;
  std::string suivant;  // what the block loop reads next
};

TEST(Options, WordsAndQualifiers) {
  // The last two cases hold the limit of the look-ahead after RETO: MATE is no qualifier, so it
  // must stay unread for the block loop, whether it stands on the next line or on the same one.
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
    // Set to the opposite of the expected result, so that a decoder that never wrote the flag
    // would fail the test. Other tests here start it the same way.
    bool erreur = true;
    KVO_DECODER_OPTIONS(erreur);
    EXPECT_FALSE(erreur) << c.donnees;
    const ProtocolContext& d = protocol();
    EXPECT_EQ(d.GLO_OPTION_PONDERATION, c.ponderation) << c.donnees;
    EXPECT_EQ(d.GLO_OPTION_RETOUR_ETAT_0, c.retour) << c.donnees;
    EXPECT_EQ(d.GLO_COEF_PONDERATION_DEFAUT, c.coef) << c.donnees;
    EXPECT_EQ(d.GLO_MODE_RETOUR_ETAT_0, c.mode) << c.donnees;
    // Reading consumes the term, so this shows that the decoder took its own words and nothing
    // more: after "RETO INST" the next word must be NEXT, not INST.
    EXPECT_EQ(run.mot_suivant(), c.suivant) << c.donnees;
    EXPECT_EQ(run.console().find("Erreur"), std::string::npos) << c.donnees;
  }
}

// Needs no data text: the values checked are those that reset_protocol() leaves, before any OPTI
// is decoded. They equal the values that POND gives.
TEST(Options, DefaultsAreWeightedLaws) {
  reset_protocol();
  const ProtocolContext& d = protocol();
  EXPECT_TRUE(d.GLO_OPTION_PONDERATION);
  EXPECT_FALSE(d.GLO_OPTION_RETOUR_ETAT_0);
  EXPECT_EQ(d.GLO_COEF_PONDERATION_DEFAUT, 0.25);
  EXPECT_EQ(d.GLO_MODE_RETOUR_ETAT_0, 2);
}

// The look-ahead meets a number, which cannot be a qualifier: it is not an error, the mode stays
// 2, and the integer 12 must still be the next term that the reader delivers.
TEST(Options, NumberAfterRetoIsLeftForTheBlockLoop) {
  DriverRun run("RETO 12\nNEXT");
  bool erreur = false;
  KVO_DECODER_OPTIONS(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(protocol().GLO_MODE_RETOUR_ETAT_0, 2);
  const TermeLu t = run.lire();
  EXPECT_EQ(t.type, TYPE_ENTIER);
  EXPECT_EQ(t.entier, 12);
}

// One decoder call per option. The second one puts back the weighting, clears the return flag and
// brings the coefficient from 0.0 to 0.25, but leaves the mode at the 1 set by INST; only the flag
// tells whether the mode applies.
TEST(Options, PondAfterRetoKeepsTheMode) {
  DriverRun run("RETO INST\nPOND\n");
  bool erreur = false;
  KVO_DECODER_OPTIONS(erreur);
  KVO_DECODER_OPTIONS(erreur);
  EXPECT_FALSE(erreur);
  const ProtocolContext& d = protocol();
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
  // Compared exactly and at the very end of both outputs, so blanks count: two follow XYZ here,
  // while one follows the four-letter keywords in the block loop tests.
  const std::string attendu = " Erreur de commande : \n      -  Mot clef  XYZ  incorrect dans ce contexte\n";
  EXPECT_TRUE(finit_par(run.console(), attendu)) << run.console();
  EXPECT_TRUE(finit_par(run.error_file(), attendu)) << run.error_file();
  EXPECT_TRUE(protocol().GLO_OPTION_PONDERATION);
}

// Here the term itself is of the wrong type, so the message is the one for a data error and not
// the "Mot clef" command error that an unknown word gives.
TEST(Options, ANumberIsADataErrorAndChangesNothing) {
  DriverRun run("12\n");
  bool erreur = false;
  KVO_DECODER_OPTIONS(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_NE(run.console().find("TERME LU INCORRECT : AUTRE QUE NOM"), std::string::npos);
  EXPECT_TRUE(protocol().GLO_OPTION_PONDERATION);
  EXPECT_FALSE(protocol().GLO_OPTION_RETOUR_ETAT_0);
}

// ---- EDIT

TEST(Edit, WordsAndNames) {
  struct Cas {
    std::string donnees;
    std::string message;  // empty: no error
  };
  // No edit routine is registered here, and no section or material has been defined. The words for
  // all objects then succeed, but they differ by object: SECT takes TOUT, MATE takes TOUS, and
  // "MATE TOUT" is read as a material named TOUT.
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
      // The table holds the second line of the report only; the heading line is common to the
      // error cases.
      const std::string attendu = " Erreur de commande : \n" + c.message + "\n";
      EXPECT_TRUE(finit_par(run.console(), attendu)) << run.console();
      EXPECT_TRUE(finit_par(run.error_file(), attendu)) << run.error_file();
    }
    // Holds for the refused cases too: the wrong word or the unknown name has been consumed, so
    // reading goes on after it.
    EXPECT_EQ(run.mot_suivant(), "NEXT") << c.donnees;
  }
}

// ---- Block loop

// A material block that reads its name and its end word.
void materiau_essai(BlockRun& /*run*/, bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, 32, erreur);
  if (erreur) return;
  std::string mot;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  // The check is given only the expected word, so it relies on the end word being the last term
  // read: keep it right after that read. FIN_MATERIAU passes for FIN_MATE, the shorter FIN_MAT
  // does not.
  KVO_CONTROLE_MOT_FIN("FIN_MATE");
}

TEST(BlockLoop, OptionsBeforeTheFirstMaterialOnly) {
  {
    // Several OPTI are allowed before the first material and the last one wins: the first RETO
    // gives mode 2, RETO INST then gives 1.
    DriverRun run("KVO\nOPTI RETO\nOPTI RETO INST\nMATE B25\nFIN_MATE\nFIN_\n");
    register_block_routine("MATE", &materiau_essai);
    bool erreur = true;
    KVO_LIRE_DONNEES(erreur);
    EXPECT_FALSE(erreur) << run.console();
    EXPECT_EQ(protocol().GLO_MODE_RETOUR_ETAT_0, 1);
  }
  {
    DriverRun run("KVO\nMATE B25\nFIN_MATERIAU\nOPTI RETO\nFIN_\n");
    register_block_routine("MATE", &materiau_essai);
    bool erreur = false;
    KVO_LIRE_DONNEES(erreur);
    EXPECT_TRUE(erreur);
    EXPECT_TRUE(finit_par(run.console(), " Erreur de commande : \n      -  Mot clef  OPTI incorrect dans ce contexte\n"))
        << run.console();
    EXPECT_FALSE(protocol().GLO_OPTION_RETOUR_ETAT_0) << "the refused OPTI is not decoded";
  }
}

// Unlike a command error, which comes back through erreur, a wrong end word stops the whole run
// from inside the block routine, so the stop itself is what is expected here.
TEST(BlockLoop, WrongEndWordOfABlockStopsTheRun) {
  DriverRun run("KVO\nMATE B25\nFIN_MAT\nFIN_\n");
  register_block_routine("MATE", &materiau_essai);
  bool erreur = false;
  EXPECT_RUN_STOP(KVO_LIRE_DONNEES(erreur), EXIT_STOP_CODE_1);
  EXPECT_NE(run.console().find("      - FIN_MAT Incorrect dans ce contexte - Attendu : FIN_MATE\n"
                               " ARRET PREMATURE DE KVO\n"),
            std::string::npos)
      << run.console();
}

TEST(BlockLoop, TitlesGoToTheNote) {
  DriverRun run("KVO\nTITRE 'Premier'\nTITR 'Second'\nFIN_\n");
  // Opened as a string before the note writer is initialised on the same unit, so that the HTML
  // can be read back below.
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
  // The last title read replaces the earlier one and is held blank-padded to 80 characters: 6 for
  // "Second" and 74 blanks.
  EXPECT_EQ(driver().title, "Second" + std::string(74, ' '));
}


// ---- Block table

// What the test routines saw.
struct Vu {
  std::vector<std::string> appels;
  // Points at the summary the routine was given, not at a copy, so that a test can compare its
  // address with the driver's own.
  const KVO_RECAPITULATIF* recapitulatif = nullptr;
};
// Block routines are plain functions of a fixed signature, so they record what they see in this
// shared object. It lasts from one test to the next: a test that reads it must first assign Vu{}.
Vu& vu() {
  static Vu v;
  return v;
}

// A justification block that reads a name and FIN_JUST, and sees the summary.
void justification_essai(BlockRun& run, bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, 32, erreur);
  if (erreur) return;
  vu().appels.push_back("JUST " + std::string(text::trim_right(nom)));
  vu().recapitulatif = &run.summary;
  std::string mot;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  KVO_CONTROLE_MOT_FIN("FIN_JUST");
}

// A block that reads nothing and reports an error.
void bloc_en_erreur(BlockRun& /*run*/, bool& erreur) {
  vu().appels.push_back("erreur");
  erreur = true;
}

TEST(BlockTable, RegisteredRoutinesAreCalledByTheLoop) {
  vu() = Vu{};
  // Long and short forms of the keyword and of the end word reach the same routine, on one line or
  // several. The TITR between them is handled by the loop itself and leaves no entry in the list
  // of calls.
  DriverRun run("KVO\nJUSTIFICATION P1\nFIN_JUST\nTITR 'entre'\nJUST P2 FIN_JUSTIFICATION\nFIN_\n");
  register_block_routine("JUST", &justification_essai);
  bool erreur = true;
  KVO_LIRE_DONNEES(erreur);
  EXPECT_FALSE(erreur) << run.console();
  EXPECT_EQ(vu().appels, (std::vector<std::string>{"JUST P1", "JUST P2"}));
  EXPECT_EQ(vu().recapitulatif, &driver().GLO_RECAPITULATIF) << "the run's own summary";
}

TEST(BlockTable, ARoutineThatReportsAnErrorEndsTheLoop) {
  vu() = Vu{};
  // Two CISA, so that a loop that went on after the error would record a second call.
  DriverRun run("KVO\nCISA\nCISA\nFIN_\n");
  register_block_routine("CISA", &bloc_en_erreur);
  bool erreur = false;
  KVO_LIRE_DONNEES(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(vu().appels, (std::vector<std::string>{"erreur"}));
}

TEST(BlockTable, AKeywordWithoutRoutineIsIncorrectInThisContext) {
  for (const std::string mot : {"MATE", "SECT", "SOLL", "JUST", "DIME", "INTE", "CISA"}) {
    DriverRun run("KVO\n" + mot + "\nFIN_\n");
    // A routine for another keyword changes nothing.
    reset_block_table();
    // The routine registered must belong to a keyword other than the one tried: JUST in general,
    // DIME when JUST itself is tried.
    register_block_routine(mot == "JUST" ? "DIME" : "JUST", &justification_essai);
    bool erreur = false;
    KVO_LIRE_DONNEES(erreur);
    EXPECT_TRUE(erreur) << mot;
    EXPECT_TRUE(finit_par(run.console(),
                          " Erreur de commande : \n      -  Mot clef  " + mot + " incorrect dans ce contexte\n"))
        << run.console();
  }
}

// The driver's own words are never taken from the table.
TEST(BlockTable, TheDriversOwnWordsComeFirst) {
  vu() = Vu{};
  DriverRun run("KVO\nOPTI RETO\nFIN_\n");
  // If the loop looked in the table first, either registration would set erreur and record a call,
  // and the option would not be decoded.
  register_block_routine("OPTI", &bloc_en_erreur);
  register_block_routine("FIN_", &bloc_en_erreur);
  bool erreur = true;
  KVO_LIRE_DONNEES(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(vu().appels.empty());
  EXPECT_TRUE(protocol().GLO_OPTION_RETOUR_ETAT_0);
}

// An EDIT of sections that lists the name it reads.
void edition_essai(BlockRun& /*run*/, bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, 32, erreur);
  if (!erreur) vu().appels.push_back("EDIT " + std::string(text::trim_right(nom)));
}

TEST(BlockTable, EditObjectRoutinesInstalledByATest) {
  vu() = Vu{};
  // Each call of KVO_EDITER reads one object and its name. With a routine registered for SECT,
  // TOUT is passed to it unread, like a section name.
  DriverRun run("SECTIONS POUTRE\nSECT TOUT\nMATE B25\nNEXT\n");
  register_edit_routine("SECT", &edition_essai);
  bool erreur = false;
  KVO_EDITER(erreur);
  EXPECT_FALSE(erreur);
  KVO_EDITER(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(vu().appels, (std::vector<std::string>{"EDIT POUTRE", "EDIT TOUT"}));
  // Materials still have none: the name is not defined.
  KVO_EDITER(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(finit_par(run.console(), " Erreur de commande : \n      -  Materiau non defini : B25\n"))
      << run.console();
  EXPECT_EQ(run.mot_suivant(), "NEXT");
}

// A TITR title is written first and then added to the summary, whose link
// number is the entry of that title; a title read with an error is neither.
TEST(BlockTable, TitlesGoToTheRunsSummaryAfterTheirNoteTitle) {
  // The third title has 81 characters, one more than the 80 a title may hold: it ends the loop
  // with an error and must not be added, hence the 2 titles expected below.
  DriverRun run("KVO\nTITR 'Premier'\nTITR 'Second'\nTITR '" + std::string(81, 'x') + "'\nFIN_\n");
  StringChannel& html = units().open_string(UNIT_HTML_NOTE);
  UTL_02_INITIALISER({.unite_html = UNIT_HTML_NOTE,
                      .sortie_txt = false,
                      .numerotation_titres = true,
                      .sommaire_statique = false,
                      .sommaire_dynamique = true,
                      .niveau_max_sommaire = 10});
  bool erreur = false;
  // The summary is initialised before the loop, which adds the titles to it.
  KVO_RECAPITULATIF_INITIALISER(driver().GLO_RECAPITULATIF);
  KVO_LIRE_DONNEES(erreur);
  EXPECT_TRUE(erreur) << "the third title is too long";
  UEF_VECTOR& titres = driver().GLO_RECAPITULATIF.m_les_titres;
  ASSERT_EQ(VECTOR_NOMBRE(titres), 2);
  const std::vector<std::string> attendus = {"Premier", "Second"};
  // VECTOR_POINTER counts from 1 and the expected texts from 0, hence t - 1; t is also the number
  // printed before the title in the note.
  for (int t = 1; t <= 2; ++t) {
    const KVO_RECAPITULATIF_TITRE& titre = KVO_PT_RE_TITRE(VECTOR_POINTER(titres, t));
    const std::string& texte = attendus[static_cast<std::size_t>(t - 1)];
    EXPECT_EQ(titre.m_titre, text::fixed(texte, 80));
    // For t = 1 this is id='n'>1. Premier</ with n the link number kept in the summary, so the
    // match proves that the entry leads to its own heading and not to a neighbour's.
    const std::string heading =
        "id='" + std::to_string(titre.m_numero_sommaire) + "'>" + std::to_string(t) + ". " + texte + "</";
    EXPECT_NE(html.text().find(heading), std::string::npos) << heading << "\n" << html.text();
  }
}

}  // namespace
}  // namespace kvo::testing
