#include "report/note_internal.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/text.h"
#include "note_fixture.h"
#include "report/note_head.h"
#include "report/note_tables.h"
#include "report/note_text.h"

namespace kvo {
namespace {

using SummaryTest = testing::NoteTest;

// The numbers that titles at the given levels receive, registered in order.
std::vector<std::string> numbers_for(std::initializer_list<int> levels) {
  UTL_01_INI_SOMMAIRE(note_writer().UTL_01_SOMMAIRE);
  std::vector<std::string> out;
  for (int level : levels) {
    LOC_MEMORISER_SOMMAIRE("T", level);
    out.push_back(std::string(text::trim_right(LOC_RECUPERER_NUMERO_TITRE())));
  }
  return out;
}

TEST_F(SummaryTest, HierarchicalNumbers) {
  using V = std::vector<std::string>;
  EXPECT_EQ(numbers_for({1, 2, 2, 3, 1, 2}), (V{"1.", "1.1.", "1.2.", "1.2.1.", "2.", "2.1."}));
  EXPECT_EQ(numbers_for({1, 2, 3, 3, 2, 1, 2, 3}), (V{"1.", "1.1.", "1.1.1.", "1.1.2.", "1.2.", "2.", "2.1.", "2.1.1."}));
  EXPECT_EQ(numbers_for({1, 1, 1}), (V{"1.", "2.", "3."}));
  // The first title is held at level 1.
  EXPECT_EQ(numbers_for({2, 2, 3}), (V{"1.", "1.1.", "1.1.1."}));
  // A title skipping a level below a shallower title finds its exact parent
  // level further up.
  EXPECT_EQ(numbers_for({1, 2, 1, 3}), (V{"1.", "1.1.", "2.", "1.1.1."}));
  EXPECT_EQ(numbers_for({1, 2, 3, 1, 3}), (V{"1.", "1.1.", "1.1.1.", "2.", "1.1.2."}));
}

TEST_F(SummaryTest, RegistrationGrowsTheStore) {
  StockSommaire& store = note_writer().UTL_01_SOMMAIRE;
  UTL_01_INI_SOMMAIRE(store);
  LOC_MEMORISER_SOMMAIRE("Un", 1);
  LOC_MEMORISER_SOMMAIRE("Deux", 2);
  std::int32_t nb = 0, niv = 0;
  UTL_01_GET_SOMMAIRE(store, &nb, nullptr, nullptr, &niv);
  EXPECT_EQ(nb, 2);
  EXPECT_EQ(niv, 2);
  Grid<std::int32_t> h(2, 2);
  std::vector<std::string> labels(2);
  UTL_01_GET_SOMMAIRE(store, nullptr, &h, &labels);
  Grid<std::int32_t> expected(2, 2, 0);
  expected(1, 1) = -1;
  expected(2, 2) = -1;
  EXPECT_EQ(h, expected);
  EXPECT_EQ(text::trim_right(labels[1]), "Deux");
  EXPECT_EQ(text::length(labels[1]), 300u);
  // The numbers table went with the first registration.
  EXPECT_FALSE(store.TAB_NUMERO_SOMMAIRE.has_value());
  // A level far too deep is held one below the deepest so far.
  LOC_MEMORISER_SOMMAIRE("Trop", 7);
  EXPECT_EQ(text::trim_right(LOC_RECUPERER_NUMERO_TITRE()), "1.1.1.");
}

TEST_F(SummaryTest, TitlesAboveTheMaximumLevelAreNeitherRegisteredNorNumbered) {
  init({.numerotation_titres = true, .niveau_max_sommaire = 2});
  UTL_02_ECRIRE_TITRE("A", 1);
  UTL_02_ECRIRE_TITRE("B", 3);
  UTL_02_ECRIRE_TITRE("C", 2);
  std::int32_t nb = 0;
  UTL_01_GET_SOMMAIRE(note_writer().UTL_01_SOMMAIRE, &nb);
  EXPECT_EQ(nb, 2);
  EXPECT_EQ(html(), "<h2 id='1'>1. A</h2>\n<h4>B</h4>\n<h3 id='2'>1.1. C</h3>\n");
}

// The six titles of the worked example, 1, 2, 2, 3, 1, 2.
void write_example_titles() {
  int k = 0;
  for (int level : {1, 2, 2, 3, 1, 2}) UTL_02_ECRIRE_TITRE("Titre " + std::to_string(++k), level);
}

TEST_F(SummaryTest, TitlesOfTheRunCarryNumberAndAnchor) {
  init_run();
  write_example_titles();
  EXPECT_EQ(html(),
            "<h2 id='1'>1. Titre 1</h2>\n"
            "<h3 id='2'>1.1. Titre 2</h3>\n"
            "<h3 id='3'>1.2. Titre 3</h3>\n"
            "<h4 id='4'>1.2.1. Titre 4</h4>\n"
            "<h2 id='5'>2. Titre 5</h2>\n"
            "<h3 id='6'>2.1. Titre 6</h3>\n");
  std::int32_t nb = 0;
  UTL_01_GET_SOMMAIRE(note_writer().UTL_01_SOMMAIRE, &nb);
  EXPECT_EQ(nb, 6);
}

TEST_F(SummaryTest, StaticSummary) {
  init({.numerotation_titres = true, .sommaire_statique = true, .niveau_max_sommaire = 10});
  write_example_titles();
  clear();
  LOC_ECRIRE_SOMMAIRE_HTML();
  const std::string v = std::string(17, ' ') + "145";  // 20 x 6 + 25 in 20 columns
  EXPECT_EQ(html(),
            "<style type=\"text/css\"  media=\"screen\">\n"
            " .content{ \n"
            " margin-left : 25px;\n"
            "  top :" + v + "px;\n"
            "  margin-bottom :" + v + "px;\n"
            "  z-index: 8;\n"
            "  position: relative;\n"
            "} \n"
            "</style> \n"
            "<div class = \"Tab_sommaire\" id= \"tab_sommaire\">\n"
            "<h2>Sommaire</h2>\n"
            "<ol style=\"list-style-type:upper-roman;\">\n"
            "<li><a href='#1'>Titre 1</a></li>\n"
            "<ol style=\"list-style-type:arabic-numbers;\">\n"
            "<li><a href='#2'>Titre 2</a></li>\n"
            "<li><a href='#3'>Titre 3</a></li>\n"
            "<ol style=\"list-style-type:arabic-numbers;\">\n"
            "<li><a href='#4'>Titre 4</a></li>\n"
            "</ol>\n"
            "</ol>\n"
            "<li><a href='#5'>Titre 5</a></li>\n"
            "<ol style=\"list-style-type:arabic-numbers;\">\n"
            "<li><a href='#6'>Titre 6</a></li>\n"
            "</ol>\n"
            "</ol>\n"
            "</div> <!-- fin du sommaire-->\n");
}

const std::string kMenuBar =
    "  <div class=\"conteneur\">\n"
    "  <div class=\"menu_bar\">\n"
    "<ul>\n"
    "<li id=\"retour_butt\"><div class=\"button\" ><a href=\"\"> Retour haut de page</a></div></li>\n"
    "<li id=\"reduire_butt\"><div class=\"button\" OnClick=\"location.reload() ; \"><a href=\"\" > "
    "R&#233;duire le sommaire</a></div></li>\n"
    "<li id=\"impr_butt\"><div class=\"button\"><a href=\"javascript:window.print()\">Imprimer</a></div></li>\n"
    "<li><div align=\"right\" class=\"button\"   OnClick=\"my_reduce_menu() ; \"><a href=\"\" >"
    "<font size=\"5\" id=\"font_button_collapse\">\t&#x21D0; </font> </a></div></li>\n"
    "</ul>\n"
    "</div> \n"
    "<br>\n"
    "<div class = \"Tab_sommaire_dynam\" id= \"Tab_sommaire_dynam\">\n"
    "<h2>Sommaire</h2>\n"
    "<br>\n";

std::string toggle(int n, const std::string& label) {
  const std::string k = std::to_string(n);
  return "<li><span onClick=\"expandcontent(this, 'sc" + k +
         "')\" style=\"cursor:hand; cursor:pointer\" class=\"showstate\"></span><a href='#" + k + "'>" + label +
         "</a></li>\n";
}

TEST_F(SummaryTest, DynamicSummary) {
  init_run();
  write_example_titles();
  clear();
  LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML();
  EXPECT_EQ(html(), kMenuBar +
                        "<ol style=\"list-style-type:none;\">\n" + toggle(1, "Titre 1") +
                        "<ol class=\"switchcontent\" id=\"sc1\" style=\"list-style-type:none;\">\n"
                        "<li><a href='#2'>Titre 2</a></li>\n" +
                        toggle(3, "Titre 3") +
                        "<ol class=\"switchcontent\" id=\"sc3\" style=\"list-style-type:none;\">\n"
                        "<li><a href='#4'>Titre 4</a></li>\n"
                        "</ol>\n"
                        "</ol>\n" +
                        toggle(5, "Titre 5") +
                        "<ol class=\"switchcontent\" id=\"sc5\" style=\"list-style-type:none;\">\n"
                        "<li><a href='#6'>Titre 6</a></li>\n"
                        "</ol>\n"
                        "</ol>\n"
                        "<br>\n"
                        "</div> <!-- fin du sommaire dynamique-->\n"
                        "</div> \n");
}

TEST_F(SummaryTest, DynamicSummaryWithHomeButtonAndSingleTitle) {
  init_run();
  UTL_02_ECRIRE_TITRE("Seul < unique", 1);
  clear();
  LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML(nullptr, "etude");
  const auto l = testing::lines_of(html());
  EXPECT_EQ(l[3], "<li><div class=\"button\"> <a href=\"../etude_NDC.html\">Retour Accueil</a></div></li>");
  EXPECT_EQ(l[4].rfind("<li id=\"retour_butt\">", 0), 0u);
  EXPECT_NE(html().find("<ol style=\"list-style-type:none;\">\n<li><a href='#1'>Seul &#60; unique</a></li>\n</ol>\n"
                        "<br>\n"),
            std::string::npos);
}

TEST_F(SummaryTest, EmptySummaries) {
  init_run();
  LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML();
  EXPECT_EQ(html(), kMenuBar + "<br>\n</div> <!-- fin du sommaire dynamique-->\n</div> \n");
  clear();
  LOC_ECRIRE_SOMMAIRE_HTML();
  const auto l = testing::lines_of(html());
  EXPECT_EQ(l[3], "  top :" + std::string(18, ' ') + "45px;");
  EXPECT_EQ(l.back(), "</div> <!-- fin du sommaire-->");
  EXPECT_EQ(l[l.size() - 2], "<h2>Sommaire</h2>");
}

TEST_F(SummaryTest, DynamicSummaryClosesEveryListWhenALevelIsSkipped) {
  init_run();
  for (int level : {1, 2, 3, 1, 3}) UTL_02_ECRIRE_TITRE("T", level);
  clear();
  LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML();
  const std::string& h = html();
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = h.find(what); p != std::string::npos; p = h.find(what, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<ol"), count("</ol>"));
  // The level-1 title before the skipped level drives the sub-list after it.
  EXPECT_NE(h.find("expandcontent(this, 'sc4')"), std::string::npos);
  EXPECT_NE(h.find("id=\"sc4\""), std::string::npos);
}

}  // namespace
}  // namespace kvo

namespace kvo {
namespace {

using SummaryLargeTest = testing::NoteTest;

// Eight thousand titles, written and summed up at the end of the note: the
// summary store holds every one and the numbering runs on without a gap. (Their
// cost, linear in their number, is timed by the note summary benchmark.)
TEST_F(SummaryLargeTest, EightThousandTitlesAllSummedUpAndNumbered) {
  init_run();
  for (int i = 1; i <= 8000; ++i) UTL_02_ECRIRE_TITRE("T" + std::to_string(i), 1 + i % 3);
  LOC_ECRIRE_SOMMAIRE_DYNAMIQUE_HTML();
  // Levels 1, 2, 3 in turn from the second title: the 8000th is the first
  // level-3 title under the 2667th chapter.
  std::int32_t nb = 0;
  UTL_01_GET_SOMMAIRE(note_writer().UTL_01_SOMMAIRE, &nb);
  EXPECT_EQ(nb, 8000);
  EXPECT_EQ(text::trim_right(LOC_RECUPERER_NUMERO_TITRE()), "2667.1.1.");
}

// A note of thousands of chapters, as a justification of a set of many
// combinations writes it: a chapter per combination with two sections, then
// the results table whose rows link to the chapters. The summary, read back
// from the temporary file at the end, and the table list every chapter in
// order, each under its own anchor.
TEST_F(SummaryTest, NoteOfThousandsOfChaptersKeepsItsSummaryAndTableInOrder) {
  constexpr int kChapitres = 4000;
  init_run();
  UTL_02_ECRIRE_TITRE("Justification de la section : POUTRE sous GRAND", 1);
  Grid<std::string> lignes(kChapitres + 1, 2);
  Grid<std::int32_t> types(kChapitres + 1, 2, 0);
  Grid<std::string> ancres(kChapitres + 1, 2);
  lignes(1, 1) = "effort";
  lignes(1, 2) = "justifiée ?";
  auto nom = [](int k) { return "G" + std::to_string(k) + " + Q" + std::to_string(k % 41); };
  for (int k = 1; k <= kChapitres; ++k) {
    UTL_02_ECRIRE_TITRE("Efforts : " + nom(k) + " - ELU_DURABLE-EXPLOITATION_SERVICE", 2);
    std::int32_t numero = 0;
    UTL_01_GET_SOMMAIRE(note_writer().UTL_01_SOMMAIRE, &numero);
    UTL_02_ECRIRE_TITRE("Déformations et contraintes dans :INF", 3);
    UTL_02_ECRIRE_TITRE("Déformations et contraintes dans :BETON", 3);
    lignes(k + 1, 1) = nom(k);
    lignes(k + 1, 2) = k % 10 == 0 ? "¿" : "¥";
    types(k + 1, 1) = 2;
    ancres(k + 1, 1) = std::to_string(numero);
  }
  UTL_01_TYPE_TABLEAU tableau;
  UTL_01_SET_TABLEAU(tableau, &lignes, "");
  UTL_02_ECRIRE_TABLEAU(tableau, nullptr, nullptr, 0, {&types, &ancres});
  UTL_02_FINALISER_HTML("");
  const std::string& note = html();

  // Chapter k is entry 3k - 1, numbered 1.k.; its sections follow it.
  const std::size_t sommaire = note.find("<h2>Sommaire</h2>");
  ASSERT_NE(sommaire, std::string::npos);
  std::size_t depuis = sommaire;
  for (const int k : {1, 2, kChapitres / 2, kChapitres - 1, kChapitres}) {
    const std::string n = std::to_string(3 * k - 1);
    const std::string libelle = "Efforts : " + nom(k) + " - ELU_DURABLE-EXPLOITATION_SERVICE";
    // The chapter, under its anchor and number.
    EXPECT_NE(note.find("<h3 id='" + n + "'>1." + std::to_string(k) + ". " + libelle + "</h3>"), std::string::npos)
        << k;
    // Its item of the summary, then its two sections, after the items before.
    const std::string item = "<a href='#" + n + "'>" + libelle + "</a></li>\n"
                             "<ol class=\"switchcontent\" id=\"sc" + n + "\" style=\"list-style-type:none;\">\n"
                             "<li><a href='#" + std::to_string(3 * k) + "'>D&#233;formations et contraintes dans :INF</a></li>\n"
                             "<li><a href='#" + std::to_string(3 * k + 1) + "'>D&#233;formations et contraintes dans :BETON</a></li>\n"
                             "</ol>\n";
    const std::size_t p = note.find(item, depuis);
    ASSERT_NE(p, std::string::npos) << k;
    depuis = p;
    // Its row of the table links to it.
    EXPECT_NE(note.find("<TD><a href='#" + n + "'>" + nom(k) + "</a></TD>"), std::string::npos) << k;
    EXPECT_NE(txt().find("  " + nom(k) + " "), std::string::npos) << k;
  }
  // The last item closes the lists.
  EXPECT_NE(note.find("</ol>\n</ol>\n</ol>\n<br>\n</div> <!-- fin du sommaire dynamique-->", depuis), std::string::npos);
  // The rows of the table follow the chapters: the first, a middle and the
  // last, in this order, each with its verdict.
  const std::size_t premiere = note.find("<TD><a href='#2'>" + nom(1) + "</a></TD>\n    <TD>");
  const std::size_t milieu =
      note.find("<TD><a href='#" + std::to_string(3 * (kChapitres / 2) - 1) + "'>" + nom(kChapitres / 2) + "</a></TD>");
  const std::size_t derniere = note.find("<TD><a href='#" + std::to_string(3 * kChapitres - 1) + "'>" + nom(kChapitres) +
                                         "</a></TD>\n    <TD><span class=\"marque_non_justifiee\">");
  ASSERT_NE(premiere, std::string::npos);
  ASSERT_NE(derniere, std::string::npos);
  EXPECT_LT(premiere, milieu);
  EXPECT_LT(milieu, derniere);
  EXPECT_LT(derniere, sommaire);
}

}  // namespace
}  // namespace kvo
