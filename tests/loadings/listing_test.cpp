// The listing of the sets of loadings (EDIT SOLL) in both notes.
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/text.h"
#include "loadings/listing.h"
#include "loadings/loadings_test_support.h"
#include "report/note_writer.h"

namespace kvo::testing {
namespace {

// The lines of the text note from the first set on, without their
// indentation, empty lines and the underlines of titles left out.
std::vector<std::string> lignes_liste(const std::string& note) {
  std::vector<std::string> out;
  bool dedans = false;
  std::size_t debut = 0;
  while (debut < note.size()) {
    // A last line without a newline ends at the size of the note; debut then goes past that size
    // and the loop ends.
    std::size_t fin = note.find('\n', debut);
    if (fin == std::string::npos) fin = note.size();
    const std::string ligne(text::trim(std::string_view(note).substr(debut, fin - debut)));
    debut = fin + 1;
    // Set before the filter below, so the first title line is itself kept. It is not set back, so
    // whatever follows the list in the note would be kept too.
    if (ligne.find("Sollicitation : ") != std::string::npos) dedans = true;
    // A line is taken for an underline when it holds nothing but its first character: "-----" is
    // dropped, while "- Pondere  : Non" has a blank in second place and stays.
    if (!dedans || ligne.empty() || ligne.find_first_not_of(ligne[0]) == std::string::npos)
      continue;
    out.push_back(ligne);
  }
  return out;
}

// Gives each test two notes held in memory. A test puts its sets in place, has the notes open
// before the listing runs, and then compares the text note line by line; the HTML note is checked
// for the balance of its list tags.
class Listing : public ::testing::Test {
 protected:
  // The note writer is shared by the whole program, so its state is cleared here rather than left
  // to the next test.
  void TearDown() override { reset_note_writer(); }

  // Both notes in memory, titles not numbered.
  void ouvrir_notes() {
    reset_note_writer();
    // The writer receives nothing but unit numbers, so the channels are opened under these numbers
    // before it is initialised.
    txt_ = &units().open_string(UNIT_TEXT_NOTE);
    html_ = &units().open_string(UNIT_HTML_NOTE);
    UTL_02_INITIALISER({.unite_txt = UNIT_TEXT_NOTE, .unite_html = UNIT_HTML_NOTE, .langue = "fr"});
  }
  std::string txt() const { return txt_->text(); }
  std::string html() const { return html_->text(); }

  // Every list level opened was closed.
  void niveaux_equilibres() const {
    // The writer's own level counter must be back at 0, besides the tags in the HTML agreeing.
    EXPECT_EQ(note_writer().GLB_Espace_Puce, 0);
    std::size_t ouvertes = 0, fermees = 0;
    // The tag is searched without its closing bracket, so that one with attributes counts too. A
    // closing tag has a slash after the bracket and does not match.
    for (std::size_t p = html().find("<ul"); p != std::string::npos; p = html().find("<ul", p + 1))
      ++ouvertes;
    for (std::size_t p = html().find("</ul>"); p != std::string::npos;
         p = html().find("</ul>", p + 1))
      ++fermees;
    // Without this, a note with no list at all would pass as balanced, 0 against 0.
    EXPECT_GT(ouvertes, 0u);
    EXPECT_EQ(ouvertes, fermees);
  }

  // Null until ouvrir_notes() has run, so txt() and html() may not be called before it.
  StringChannel* txt_ = nullptr;
  StringChannel* html_ = nullptr;
};

// A prestressed set in a given frame, with a cable not injected and one
// injected, and a set in the gross frame whose effort has no title.
TEST_F(Listing, ListsEverySetInOrder) {
  // Set S1 has two entries and S2 has one. The two tensions differ in their last word, NON_ or
  // INJE 0.5, which gives the two endings of the cable line.
  LoadingsRun run(
      "SOLL S1 SECT SECP TITR 'Precontrainte' REPE Y 0.1 Z -0.2 ANGL 30 PREC TOTA POST"
      " ETAT ELS CARA SITU SERV A_PO"
      "  EFFO G TITR 'Poids' N 1 FIN_EFFO"
      "  EFFO P N 2.5 TENS PREC C1 POIN 12 TENS 1100 NON_ FIN_TENS FIN_EFFO"
      " FIN_ETAT"
      " ETAT ELU DURA SITU SERV POND"
      "  EFFO GP TITR 'Combine' MZ 3 TENS PREC C1 POIN 12 TENS 1000 INJE 0.5 FIN_TENS FIN_EFFO"
      " FIN_ETAT FIN_SOLL"
      " SOLL S2 SECT SEC1 TITR 'Brut' REPE BRUT ETAT ELU DURA SITU SERV A_PO EFFO G MY 1 FIN_EFFO"
      " FIN_ETAT FIN_SOLL EDIT SOLL FIN_");
  // The constructor has already read the sections, but EDIT SOLL is carried out inside lire(), so
  // the notes must be open before that call.
  ouvrir_notes();
  ASSERT_FALSE(run.lire()) << run.console();
  // Values show five significant digits: 0.1 gives 0.10000, 30 gives 30.000 and 1100 gives 1100.0.
  // A component missing from the data is listed as 0.0000, as N of effort GP, and a missing title
  // as N_R.
  EXPECT_EQ(lignes_liste(txt()),
            (std::vector<std::string>{
                "Sollicitation : SECP_S1 - Precontrainte",
                "- Repere  : y : 0.10000 z : -0.20000 Angle : 30.000",
                "Situation : EXPLOITATION_SERVICE - Etat_limite : ELS_CAR",
                "- Pondere  : Non",
                "- Effort   : G - Poids",
                "* N  : 1.0000",
                "* My : 0.0000",
                "* Mz : 0.0000",
                "- Effort   : P - N_R",
                "* N  : 2.5000",
                "* My : 0.0000",
                "* Mz : 0.0000",
                "* Precontrainte : C1 - point : 12 - Tension  : 1100.0  (non injecté)",
                "Situation : EXPLOITATION_SERVICE - Etat_limite : ELU_DURABLE",
                "- Pondere  : Oui",
                "- Effort   : GP - Combine",
                "* N  : 0.0000",
                "* My : 0.0000",
                "* Mz : 3.0000",
                "* Precontrainte : C1 - point : 12 - Tension  : 1000.0 - rho injec: 0.50000",
                "Sollicitation : SEC1_S2 - Brut",
                "- Repere  : Brut",
                "Situation : EXPLOITATION_SERVICE - Etat_limite : ELU_DURABLE",
                "- Pondere  : Non",
                "- Effort   : G - N_R",
                "* N  : 0.0000",
                "* My : 1.0000",
                "* Mz : 0.0000",
            }));
  // The accented letter stays as it is in the text note but becomes a numeric entity here, which
  // keeps the HTML note in plain ASCII.
  EXPECT_NE(
      html().find(
          "<li>Precontrainte : C1 - point : 12 - Tension  : 1100.0  (non inject&#233;)</li>"),
      std::string::npos)
      << html();
  EXPECT_TRUE(text::is_ascii(html()));
  niveaux_equilibres();
}

// Entries and efforts of different lengths, each walked to its own count; a
// set without title; a component not given is left out.
TEST_F(Listing, EveryListWalkedToItsOwnCount) {
  CapturedRun run;
  // The marker value stands for a component not given, which is not the same as zero: the My line
  // disappears for effort B, while its Mz of 0.0 is still listed.
  KVO_EFFORT sans_my = effort_stocke("G", "B", 1.0, HUGE_NON_RENSEIGNE<double>);
  // The efforts of the first entry hold 2, 0 and 1 tensions, and the entries hold 3 and 1 efforts,
  // so a count taken from a neighbouring list would change the lines. A rho of 0.0 is a given
  // value and is listed as 0.0000, not as a cable without injection.
  jeu_direct(
      "S", {{"ELU_DURABLE",
             false,
             {effort_stocke("P", "A", 1.0, 0.0, 0.0, 1,
                            {tension("C1", 12, 900.0, 0.5), tension("C1", 13, 800.0, 1.0)}),
              sans_my, effort_stocke("P", "C", 2.0, 0.0, 0.0, 1, {tension("C2", 7, 700.0, 0.0)})}},
            {"ELS_QP", true, {effort_stocke("GQ", "D", 4.0, 0.0)}}});
  ouvrir_notes();
  KVO_EDITER_SOLLICITATIONS_SECTIONS();
  EXPECT_EQ(lignes_liste(txt()),
            (std::vector<std::string>{
                "Sollicitation : POUTRE_S - N_R",
                "- Repere  : Geometrique",
                "Situation : EXPLOITATION_SERVICE - Etat_limite : ELU_DURABLE",
                "- Pondere  : Non",
                "- Effort   : P - A",
                "* N  : 1.0000",
                "* My : 0.0000",
                "* Mz : 0.0000",
                "* Precontrainte : C1 - point : 12 - Tension  : 900.00 - rho injec: 0.50000",
                "* Precontrainte : C1 - point : 13 - Tension  : 800.00 - rho injec: 1.0000",
                "- Effort   : G - B",
                "* N  : 1.0000",
                "* Mz : 0.0000",
                "- Effort   : P - C",
                "* N  : 2.0000",
                "* My : 0.0000",
                "* Mz : 0.0000",
                "* Precontrainte : C2 - point : 7 - Tension  : 700.00 - rho injec: 0.0000",
                "Situation : EXPLOITATION_SERVICE - Etat_limite : ELS_QP",
                "- Pondere  : Oui",
                "- Effort   : GQ - D",
                "* N  : 4.0000",
                "* My : 0.0000",
                "* Mz : 0.0000",
            }));
  niveaux_equilibres();
  // Section POUTRE is not defined, yet listing its set raises no message.
  EXPECT_EQ(run.console(), "");
}

TEST_F(Listing, NothingWithoutSet) {
  CapturedRun run;
  ouvrir_notes();
  // Copies taken after the opening, so that anything the initialisation wrote is on both sides of
  // the comparison.
  const std::string txt_avant = txt(), html_avant = html();
  KVO_EDITER_SOLLICITATIONS_SECTIONS();
  EXPECT_EQ(txt(), txt_avant);
  EXPECT_EQ(html(), html_avant);
}

}  // namespace
}  // namespace kvo::testing
