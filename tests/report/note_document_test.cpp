// A whole calculation note written through the public operations, as a run
// writes it: both notes must be complete and the HTML note well-formed ASCII.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "note_fixture.h"
#include "report/note_bullets.h"
#include "report/note_head.h"
#include "report/note_tables.h"
#include "report/note_text.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;

// The search starts again one character after each match, so overlapping matches would each count:
// "aa" occurs twice in "aaa". The tags counted below cannot overlap themselves.
std::size_t count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// Binary mode keeps the bytes as the note wrote them. A file that cannot be opened gives an empty
// string rather than an error, so a missing note shows up in the checks that follow.
std::string read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

UTL_01_TYPE_TABLEAU efforts_table() {
  Grid<std::string> g(4, 4);
  const char* rows[4][4] = {{"Effort", "N (MN)", "My (MN.m)", "Mz (MN.m)"},
                            {"ELU fondamental", "2.500", "0.350", "0.000"},
                            {"ELS caractéristique", "1.800", "0.240", "0.000"},
                            {"ELS quasi-permanent", "1.200", "0.150", "0.000"}};
  // The C array counts from 0 and the grid from 1: rows[0][0], a heading, goes to g(1, 1) and
  // rows[3][3] to g(4, 4).
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) g(r + 1, c + 1) = rows[r][c];
  UTL_01_TYPE_TABLEAU t;
  UTL_01_SET_TABLEAU(t, &g, "Efforts appliqués à la section");
  return t;
}

UTL_01_TYPE_TABLEAU stresses_table() {
  // Six columns of 60 characters: wider than the line, split in two parts.
  Grid<std::string> g(3, 6);
  g(1, 1) = "Zone";
  // The 30 trailing blanks widen the headings, as the 48 leading blanks do the cells below. The
  // column number is shifted by one because column 1 holds the zone: column 2 is headed "point 1"
  // and column 6 "point 5".
  for (int c = 2; c <= 6; ++c) g(1, c) = "Contrainte au point " + std::to_string(c - 1) + " (MPa)" + std::string(30, ' ');
  for (int r = 2; r <= 3; ++r) {
    g(r, 1) = r == 2 ? "Béton" : "Acier inférieur";
    // The figure varies with the cell, which helps to see where a column lands after the split: r
    // = 2, c = 2 gives 8.25 and r = 3, c = 6 gives 15.25.
    for (int c = 2; c <= 6; ++c)
      g(r, c) = std::string(48, ' ') + std::to_string(r * 3 + c) + ".25 sur une largeur de calcul";
  }
  UTL_01_TYPE_TABLEAU t;
  UTL_01_SET_TABLEAU(t, &g, "Contraintes par zone", 5);
  return t;
}

class DocumentTest : public testing::NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    // Written beside the test program, with the resources the run copies,
    // so that the note can be opened in a browser.
    dir_ = fs::absolute("note_exemple");
    // Emptied first, so that a note left by an earlier run cannot satisfy the checks. Nothing
    // removes the folder after the test.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "util_zentak");
    const fs::path res = fs::path(KVO_SOURCE_DIR) / "resources" / "files";
    for (const char* f : {"default.css", "print.css", "ajout_dyn.css"})
      fs::copy_file(res / f, dir_ / "util_zentak" / f, fs::copy_options::overwrite_existing);
    // These three come from the util_zentak folder of the resources and the style sheets above
    // from its parent, but all land in the one folder the note refers to. A missing source makes
    // copy_file throw, and the test fails here.
    for (const char* f : {"NDC.js", "KVO.png", "logo_zentak_RUXEL.jpg"})
      fs::copy_file(res / "util_zentak" / f, dir_ / "util_zentak" / f, fs::copy_options::overwrite_existing);
  }
  fs::path dir_;
};

TEST_F(DocumentTest, WholeNote) {
  // Files take the place of the memory channels on the same two units, which init_run hands to the
  // writer. The test therefore reads the files back and does not use txt() or html().
  ASSERT_TRUE(units().open_file(UNIT_TEXT_NOTE, dir_ / "essai.txt"));
  ASSERT_TRUE(units().open_file(UNIT_HTML_NOTE, dir_ / "essai.html"));
  // The head looks for its script and style sheets from this folder, so the path has to be known
  // before UTL_02_ECRIRE_ENTETE.
  UTL_02_DEFINIR_CHEMIN_FICHIER(dir_.string() + "/");
  init_run();
  UTL_02_ECRIRE_ENTETE(1, nullptr, nullptr, {"Calcul KVO version 7.07", "Note de calcul"});
  UTL_02_ECRIRE_TITRE("KVO - Note de calcul", 1);

  UTL_02_ECRIRE_TITRE("Matériaux", 1);
  // Third title of the note, and first one under the second level 1 title. The checks below rely
  // on both ranks: id 3 and number 2.1. A title added above would shift them.
  UTL_02_ECRIRE_TITRE("Béton C30/37", 2);
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("Résistance caractéristique fck = 30 MPa");
  UTL_02_ECRIRE_PUCE("Coefficient partiel : 1.5 (durable), 1.2 (accidentelle)");
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("Loi parabole-rectangle, εc2 = 2 ‰ et εcu2 = 3.5 ‰");
  // Third level of list: its text mark is ">" after eight blanks, which the check on "Module
  // sécant" expects. Each of the three openings needs its own closing, or the finalisation stops
  // the run.
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("Module sécant Ecm = 32 837 MPa");
  UTL_02_FIN_PUCE();
  UTL_02_FIN_PUCE();
  UTL_02_FIN_PUCE();
  UTL_02_ECRIRE_TITRE("Acier B500B", 2);
  UTL_02_ECRIRE_TEXTE(
      "L'acier de béton armé suit une loi élasto-plastique à palier incliné ; sa limite d'élasticité fyk vaut "
      "500 MPa et sa déformation ultime de calcul est limitée à 0.9 εuk. Les sections sont justifiées à l'état "
      "limite ultime et aux états limites de service selon l'Eurocode 2, les contraintes étant comptées "
      "positives en compression.");
  UTL_02_ECRIRE_NOTE("Les armatures passives sont supposées parfaitement adhérentes.");
  UTL_02_ECRIRE_TITRE("Coefficients de fluage", 3);
  UTL_02_ECRIRE_TEXTE("φ(∞, t0) = 2.1 pour t0 = 28 jours.");

  UTL_02_ECRIRE_TITRE("Section rectangulaire R1", 1);
  UTL_02_ECRIRE_TITRE("Efforts", 2);
  UTL_02_ECRIRE_TABLEAU(efforts_table());
  UTL_02_ECRIRE_AVERTISSEMENT("L'effort normal de l'ELU accidentel n'est pas renseigné.");
  UTL_02_ECRIRE_TEXTE("Section non justifiée à l'ELU fondamental", nullptr, nullptr,
                      {.prefixe = "<b style='color:red;'>", .suffixe = "</b>"});
  UTL_02_ECRIRE_TITRE("Contraintes", 2);
  UTL_02_ECRIRE_TABLEAU(stresses_table(), nullptr, nullptr, 1);
  UTL_02_DEBUT_DETAILS("Coordonnées des points du diagramme d'interaction", {.classe = "details_interact"});
  UTL_02_ECRIRE_TABLEAU(efforts_table());
  // The HTML form is enough to close the block, as closing a details block adds nothing to the
  // text note.
  UTL_02_FIN_DETAILS_HTML();
  UTL_02_ECRIRE_LIEN_HYPERTEXTE("Svg_essai/section.svg",
                                "==================================> DESSIN EN GRANDE LARGEUR");
  UTL_02_ECRIRE_SAUT_PAGE();

  UTL_02_ECRIRE_TITRE("Récapitulatif", 1);
  // With genre 2 the label becomes a link to #7, and ouvert shows the block unfolded.
  UTL_02_DEBUT_DETAILS("Justifications", {.ouvert = true, .genre = 2, .valeur = "7"});
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("R1 sous S1 : ¥ justifiée");
  UTL_02_ECRIRE_PUCE("R1 sous S2 : ¿ non justifiée");
  UTL_02_FIN_PUCE();
  UTL_02_FIN_DETAILS();
  UTL_02_FINALISER("");
  // Both files are closed before they are read back, so that what is still buffered reaches them.
  units().close(UNIT_TEXT_NOTE);
  units().close(UNIT_HTML_NOTE);

  const std::string h = read(dir_ / "essai.html");
  const std::string t = read(dir_ / "essai.txt");
  // Pure ASCII, and nothing after the end of the body but the document's.
  EXPECT_TRUE(text::is_ascii(h));
  // Comparing everything from the first "</body>" proves that nothing else follows it. If the tag
  // is missing, substr throws and the test fails.
  EXPECT_EQ(h.substr(h.find("</body>")), "</body>\n</html>\n");
  EXPECT_EQ(count(h, "</body>"), 1u);
  // Every block opened is closed.
  EXPECT_EQ(count(h, "<div"), count(h, "</div>"));
  // "<ul>" is counted without attributes, whereas "<ol" and "<details" also match tags that carry
  // some. A list opened as "<ul class=...>" would upset this balance.
  EXPECT_EQ(count(h, "<ul>"), count(h, "</ul>"));
  EXPECT_EQ(count(h, "<ol"), count(h, "</ol>"));
  EXPECT_EQ(count(h, "<details"), count(h, "</details>"));
  // The efforts table is written twice and the stresses table comes out in two parts: 2 + 2 = 4.
  EXPECT_EQ(count(h, "<TABLE class='table_donnees'"), 4u);
  EXPECT_EQ(count(h, "Contraintes par zone, Partie : "), 2u);
  // The script was taken in and the style sheets linked from the output
  // folder.
  EXPECT_NE(h.find("function expandcontent"), std::string::npos);
  EXPECT_NE(h.find("href=\"util_zentak/ajout_dyn.css\""), std::string::npos);
  // Titles, summary and verdict marks.
  EXPECT_NE(h.find("<h3 id='3'>2.1. B&#233;ton C30/37</h3>"), std::string::npos);
  EXPECT_NE(h.find("expandcontent(this, 'sc2')"), std::string::npos);
  // The "¥" of the item becomes this mark in the HTML note only. The text note keeps the
  // character, as checked below.
  EXPECT_NE(h.find("<span class=\"marque_justifiee\">&#9989;</span> justifi&#233;e"), std::string::npos);
  // The text note keeps its characters and ends with its banner.
  EXPECT_NE(t.find("  2.1. Béton C30/37   "), std::string::npos);
  EXPECT_NE(t.find("        > Module sécant Ecm = 32 837 MPa"), std::string::npos);
  EXPECT_NE(t.find("R1 sous S1 : ¥ justifiée"), std::string::npos);
  // Start of the first row of the French end banner, the language init_run asks for.
  EXPECT_NE(t.find("  XXXXXX XX XX   XX    XXXX"), std::string::npos);
}

}  // namespace
}  // namespace kvo
