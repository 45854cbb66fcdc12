#include "report/note_tables.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "core/stop.h"
#include "core/text.h"
#include "note_fixture.h"
#include "report/note_bullets.h"
#include "report/note_internal.h"

namespace kvo {
namespace {

using testing::NoteTest;

Grid<std::string> cells(std::initializer_list<std::initializer_list<std::string>> rows) {
  const int nr = static_cast<int>(rows.size());
  const int nc = nr == 0 ? 0 : static_cast<int>(rows.begin()->size());
  Grid<std::string> g(nr, nc);
  int r = 1;
  for (const auto& row : rows) {
    int c = 1;
    for (const auto& cell : row) g(r, c++) = cell;
    ++r;
  }
  return g;
}

UTL_01_TYPE_TABLEAU table(const Grid<std::string>& g, std::string_view caption, int style = 0) {
  UTL_01_TYPE_TABLEAU t;
  UTL_01_SET_TABLEAU(t, &g, caption, style);
  return t;
}

// A table of nr rows whose nc columns are all w characters wide.
Grid<std::string> wide(int nr, int nc, int w) {
  Grid<std::string> g(nr, nc);
  for (int r = 1; r <= nr; ++r)
    for (int c = 1; c <= nc; ++c) g(r, c) = std::string(static_cast<std::size_t>(w), static_cast<char>('A' + c - 1));
  return g;
}

using TablesTest = NoteTest;

TEST_F(TablesTest, TextTableExampleWithoutStyle) {
  init();
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"N", "My"}, {"1.0", "2.5"}}), "Efforts", 0));
  EXPECT_EQ(txt(),
            "    Efforts\n"
            "\n"
            "    N    My\n"
            "  1.0   2.5\n"
            "\n");
}

TEST_F(TablesTest, TextTableExampleWithBarsAndRules) {
  init();
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"N", "My"}, {"1.0", "2.5"}}), "Efforts", 1));
  EXPECT_EQ(txt(),
            "    Efforts\n"
            "\n"
            "    N |  My\n"
            "  -----------\n"
            "  1.0 | 2.5\n"
            "  -----------\n"
            "\n");
}

TEST_F(TablesTest, TextTableRulesAndMarksByStyle) {
  init();
  const Grid<std::string> g = cells({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"j", "k", "l"}, {"m", "n", "o"}});
  // Style 3: rules after the odd rows and the last row.
  UTL_02_ECRIRE_TABLEAU_TXT(table(g, "", 3));
  EXPECT_EQ(txt(),
            "  a | b | c\n  -----------\n"
            "  d | e | f\n"
            "  g | h | i\n  -----------\n"
            "  j | k | l\n"
            "  m | n | o\n  -----------\n\n");
  clear();
  // Style 2: a bar after the first column only, one rule after row 1.
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"a", "b", "c"}, {"d", "e", "f"}}), "", 2));
  EXPECT_EQ(txt(), "  a | b   c\n  -----------\n  d | e   f\n\n");
  clear();
  // Style 3 with four rows: rules after rows 1, 3 and 4.
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"a"}, {"b"}, {"c"}, {"d"}}), "", 3));
  EXPECT_EQ(txt(), "  a\n  ---\n  b\n  c\n  ---\n  d\n  ---\n\n");
}

TEST_F(TablesTest, TextTableSeparatorFollowsTheColumnSpacing) {
  init({.indentation = 4});
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"a", "b"}}), "", 1));
  EXPECT_EQ(txt(), "  a |  b\n  ---------\n\n");
  clear();
  init({.indentation = 5});
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"a", "b"}}), "", 1));
  EXPECT_EQ(txt(), "  a  |  b\n  -----------\n\n");
  clear();
  // Below 3 the separator is blank, except after column 1 in style 2.
  init({.indentation = 2});
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"a", "b", "c"}}), "", 1));
  EXPECT_EQ(txt(), "  a  b  c\n  --------\n\n");
  clear();
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"a", "b", "c"}}), "", 2));
  EXPECT_EQ(txt(), "  a| b  c\n  --------\n\n");
}

TEST_F(TablesTest, TextTableEdgeShapes) {
  init();
  // No columns: the caption only.
  UTL_02_ECRIRE_TABLEAU_TXT(table(Grid<std::string>(2, 0), "Vide"));
  EXPECT_EQ(txt(), "    Vide\n\n");
  clear();
  UTL_02_ECRIRE_TABLEAU_TXT(table(Grid<std::string>(2, 0), ""));
  EXPECT_EQ(txt(), "");
  // No rows: the empty line that closes the single partial table.
  UTL_02_ECRIRE_TABLEAU_TXT(table(Grid<std::string>(0, 3), ""));
  EXPECT_EQ(txt(), "\n");
  clear();
  // One column, cells right-aligned, leading blanks kept.
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"12345"}, {" 7"}}), ""));
  EXPECT_EQ(txt(), "  12345\n      7\n\n");
}

TEST(TableSplit, WorkedExamples) {
  reset_note_writer();
  // Five columns 80 wide: 3 then 2 own columns, whether or not column 1 is
  // repeated.
  EXPECT_EQ(LOC_CALCUL_NB_TABLEAUX_PARTIELS(wide(2, 5, 80), 1), (std::vector<std::int32_t>{3, 2}));
  EXPECT_EQ(LOC_CALCUL_NB_TABLEAUX_PARTIELS(wide(2, 5, 80), 0), (std::vector<std::int32_t>{3, 2}));
  EXPECT_TRUE(LOC_CALCUL_NB_TABLEAUX_PARTIELS(Grid<std::string>(3, 0), 0).empty());
  EXPECT_EQ(LOC_CALCUL_NB_TABLEAUX_PARTIELS(Grid<std::string>(0, 4), 0), (std::vector<std::int32_t>{4}));
  // Exactly the limit of 296 fits; one more character makes two tables.
  Grid<std::string> g = wide(1, 4, 71);  // 4 x (71 + 3) = 296
  EXPECT_EQ(LOC_CALCUL_NB_TABLEAUX_PARTIELS(g, 0), (std::vector<std::int32_t>{4}));
  g(1, 4) += "X";
  EXPECT_EQ(LOC_CALCUL_NB_TABLEAUX_PARTIELS(g, 0), (std::vector<std::int32_t>{3, 1}));
  // Twelve partial tables are all handed out, none is lost.
  reset_note_writer();
  note_writer().UTL_02_LARGEUR_LIGNE = 90;
  const auto many = LOC_CALCUL_NB_TABLEAUX_PARTIELS(wide(1, 12, 80), 0);
  EXPECT_EQ(many, std::vector<std::int32_t>(12, 1));
  // A first column wider than the line stands alone instead of leaving an
  // empty first table.
  note_writer().UTL_02_LARGEUR_LIGNE = 50;
  EXPECT_EQ(LOC_CALCUL_NB_TABLEAUX_PARTIELS(wide(1, 1, 80), 0), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(LOC_CALCUL_NB_TABLEAUX_PARTIELS(wide(1, 3, 80), 0), (std::vector<std::int32_t>{1, 1, 1}));
  reset_note_writer();
}

TEST(TableSplit, ExtractionRepeatsTheFixedColumnsAndTheirAnchorsStayPlain) {
  reset_note_writer();
  const Grid<std::string> g = wide(2, 5, 80);
  const auto nb = LOC_CALCUL_NB_TABLEAUX_PARTIELS(g, 1);
  std::int32_t traitees = 0;
  const Grid<std::string> p1 = LOC_RECUPERER_TABLEAU_PARTIEL(1, nb, g, 1, traitees);
  EXPECT_EQ(p1.cols(), 3);
  EXPECT_EQ(traitees, 3);
  const std::int32_t premiere = traitees + 1;
  const Grid<std::string> p2 = LOC_RECUPERER_TABLEAU_PARTIEL(2, nb, g, 1, traitees);
  ASSERT_EQ(p2.cols(), 3);
  EXPECT_EQ(p2(1, 1)[0], 'A');
  EXPECT_EQ(p2(1, 2)[0], 'D');
  EXPECT_EQ(p2(2, 3)[0], 'E');

  Grid<std::int32_t> types(2, 5, 1);
  Grid<std::string> labels(2, 5);
  for (int c = 1; c <= 5; ++c) labels(1, c) = labels(2, c) = "L" + std::to_string(c);
  Grid<std::int32_t> tp;
  Grid<std::string> lp;
  UTL_02_RECUPERER_TABLEAU_PARTIEL_ANCRE(2, premiere, {&types, &labels, nullptr}, 1, 3, tp, lp);
  EXPECT_EQ(tp(1, 1), 0);
  EXPECT_TRUE(text::trim_right(lp(2, 1)).empty());
  EXPECT_EQ(tp(1, 2), 1);
  EXPECT_EQ(text::trim_right(lp(1, 2)), "L4");
  EXPECT_EQ(text::trim_right(lp(2, 3)), "L5");
}

TEST_F(TablesTest, WideTextTableSplitUnderOneCaption) {
  init();
  UTL_02_ECRIRE_TABLEAU_TXT(table(wide(1, 5, 80), "Large"), nullptr, 1);
  const std::string a(80, 'A'), b(80, 'B'), c(80, 'C'), d(80, 'D'), e(80, 'E');
  EXPECT_EQ(txt(), "    Large\n\n  " + a + "   " + b + "   " + c + "\n\n  " + a + "   " + d + "   " + e + "\n\n");
}

TEST_F(TablesTest, HtmlTableStyleZero) {
  init();
  UTL_02_ECRIRE_TABLEAU_HTML(table(cells({{"N", "My"}, {"a < b", "é"}}), "Efforts & moments"));
  EXPECT_EQ(html(),
            "<br>\n"
            "<center><TABLE class='table_donnees' BORDER=0>\n"
            "  <CAPTION> Efforts &#38; moments </CAPTION>\n"
            "  <TR ALIGN=LEFT>\n"
            "    <TD>N</TD>\n"
            "    <TD>My</TD>\n"
            "  </TR>\n"
            "  <TR ALIGN=LEFT>\n"
            "    <TD>a &#60; b</TD>\n"
            "    <TD>&#233;</TD>\n"
            "  </TR>\n"
            "</TABLE></center>\n");
}

TEST_F(TablesTest, HtmlHeaderCellsByStyle) {
  init();
  const Grid<std::string> g = cells({{"a", "b"}, {"c", "d"}});
  struct Case {
    int style;
    const char* border;
    const char* tags;  // tags of cells (1,1) (1,2) (2,1) (2,2)
  } cases[] = {
      {0, "0>", "TD TD TD TD"}, {1, "1>", "TD TD TD TD"}, {2, "1>", "TH TH TD TD"}, {3, "1>", "TH TH TD TD"},
      {4, "1>", "TH TH TD TD"}, {5, "1>", "TH TH TH TD"}, {6, "1>", "TH TD TH TD"},
      // A style the system does not know is written as a plain table.
      {9, "0>", "TD TD TD TD"},
  };
  for (const auto& k : cases) {
    clear();
    UTL_02_ECRIRE_TABLEAU_HTML(table(g, "", k.style));
    const auto l = testing::lines_of(html());
    ASSERT_EQ(l.size(), 11u) << k.style;
    EXPECT_EQ(l[1], std::string("<center><TABLE class='table_donnees' BORDER=") + k.border) << k.style;
    std::string tags;
    for (int i : {3, 4, 7, 8}) tags += (tags.empty() ? "" : " ") + l[static_cast<std::size_t>(i)].substr(5, 2);
    EXPECT_EQ(tags, k.tags) << k.style;
  }
}

TEST_F(TablesTest, WideHtmlTableCaptionsNumberTheParts) {
  init();
  UTL_02_ECRIRE_TABLEAU_HTML(table(wide(1, 5, 80), "Large"), nullptr, 1);
  const auto l = testing::lines_of(html());
  std::vector<std::string> captions;
  int tables = 0;
  for (const auto& s : l) {
    if (s.find("<CAPTION>") != std::string::npos) captions.push_back(s);
    if (s.rfind("<center><TABLE", 0) == 0) ++tables;
  }
  EXPECT_EQ(tables, 2);
  EXPECT_EQ(captions, (std::vector<std::string>{"  <CAPTION> Large, Partie : 1 </CAPTION>",
                                                "  <CAPTION> Large, Partie : 2 </CAPTION>"}));
  // The second table repeats column 1, then columns 4 and 5.
  EXPECT_NE(html().find("<TD>" + std::string(80, 'A') + "</TD>\n    <TD>" + std::string(80, 'D')), std::string::npos);
}

TEST_F(TablesTest, HtmlSplitsOnEscapedWidths) {
  init();
  // Four columns of 70 characters fit the text note; escaped, "é" takes six
  // places and the HTML note needs two tables.
  Grid<std::string> g = wide(1, 4, 70);
  g(1, 1).clear();
  for (int k = 0; k < 70; ++k) g(1, 1) += "é";
  UTL_02_ECRIRE_TABLEAU(table(g, "T"));
  EXPECT_EQ(txt().find("Partie"), std::string::npos);
  EXPECT_EQ(testing::lines_of(txt()).size(), 4u);
  EXPECT_NE(html().find("T, Partie : 2 </CAPTION>"), std::string::npos);
  // The escaped cell keeps its first 80 characters without a broken
  // reference: 13 whole references, nothing of the 14th.
  std::string kept;
  for (int k = 0; k < 13; ++k) kept += "&#233;";
  EXPECT_NE(html().find("<TD>" + kept + "</TD>"), std::string::npos);
}

TEST_F(TablesTest, TextRowsRightAlignCellsByCharacters) {
  init();
  // Cells handed over with trailing blanks: the blanks count neither in the
  // widths nor in the rows.
  UTL_01_TYPE_TABLEAU t;
  t.TABLEAU = cells({{"N  ", "My"}, {"1.0 ", "2.5   "}});
  t.DIM_TABLEAU = {2, 2};
  UTL_02_ECRIRE_TABLEAU_TXT(t);
  EXPECT_EQ(txt(), "    N    My\n  1.0   2.5\n\n");
  clear();
  // Widths count characters: "é" takes one place, not two bytes; a cell of
  // exactly its column's width gets no blank before it.
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"é", "ab"}, {"xyz", "c"}}), ""));
  EXPECT_EQ(txt(), "    \u00e9   ab\n  xyz    c\n\n");
}

TEST_F(TablesTest, HtmlCellsEscapedCutAndMarked) {
  init();
  UTL_01_TYPE_TABLEAU t;
  t.TABLEAU = cells({{"a<b & 'c' \"d\" >"}, {std::string(76, 'x') + "é"}, {"ok   "}, {"\u00a5 / \u00bf"}, {""}});
  t.DIM_TABLEAU = {5, 1};
  UTL_02_ECRIRE_TABLEAU_HTML(t);
  const auto l = testing::lines_of(html());
  ASSERT_EQ(l.size(), 18u);
  // Every special character of the cell, in one line.
  EXPECT_EQ(l[3], "    <TD>a&#60;b &#38; &#39;c&#39; &#34;d&#34; &#62;</TD>");
  // 76 + 6 characters escaped: the cut at 80 would split "&#233;", which
  // goes whole.
  EXPECT_EQ(l[6], "    <TD>" + std::string(76, 'x') + "</TD>");
  EXPECT_EQ(l[9], "    <TD>ok</TD>");
  EXPECT_EQ(l[12],
            "    <TD><span class=\"marque_justifiee\">&#9989;</span> / "
            "<span class=\"marque_non_justifiee\">&#10060;</span></TD>");
  EXPECT_EQ(l[15], "    <TD></TD>");
}

// A number a browser breaks after its exponent's sign is one unbreakable
// word: the cell that holds it alone is of the class the style sheets keep
// on one line; among other words, the number alone is. Numbers a browser
// never breaks (a leading minus, a plus sign) and words that merely hold a
// hyphen are written as they were.
TEST_F(TablesTest, NumbersBreakableAtTheirExponentSignAreMarkedWhole) {
  init();
  const struct {
    std::string cellule, ecrite;
  } cas[] = {
      {"-0.36000E-01", "<TD class='nombre'>-0.36000E-01</TD>"},
      {"0.36000E-01   ", "<TD class='nombre'>0.36000E-01</TD>"},
      {"  -1.5D-03", "<TD class='nombre'>  -1.5D-03</TD>"},
      {"12.5E-02%", "<TD class='nombre'>12.5E-02%</TD>"},
      {"-0.36000", "<TD>-0.36000</TD>"},
      {"0.36000E+01", "<TD>0.36000E+01</TD>"},
      {"ELS_CAR-EXPLOITATION", "<TD>ELS_CAR-EXPLOITATION</TD>"},
      {"E-01", "<TD>E-01</TD>"},
      {"1.0-2", "<TD>1.0-2</TD>"},
      {"N = -0.36000E-01 MN", "<TD>N = <span class='nombre'>-0.36000E-01</span> MN</TD>"},
      {"G - Q 0.1E-02", "<TD>G - Q <span class='nombre'>0.1E-02</span></TD>"},
  };
  Grid<std::string> g(static_cast<int>(std::size(cas)), 1);
  for (std::size_t k = 0; k < std::size(cas); ++k) g(static_cast<int>(k) + 1, 1) = cas[k].cellule;
  write_table_cells(g, "Nombres", 1);
  const auto l = testing::lines_of(html());
  ASSERT_EQ(l.size(), 4 + 3 * std::size(cas));
  for (std::size_t k = 0; k < std::size(cas); ++k) EXPECT_EQ(l[4 + 3 * k], "    " + cas[k].ecrite) << cas[k].cellule;
  // The text note is the same as ever.
  EXPECT_NE(txt().find("-0.36000E-01"), std::string::npos);
  EXPECT_EQ(txt().find("nombre"), std::string::npos);
}

TEST_F(TablesTest, CellsWrittenInPlaceAsTheTableKeepsThem) {
  init();
  // Cells read in place are cut to 80 characters and lose their trailing
  // blanks, as the table would keep them; the caption is cut to 300.
  Grid<std::string> g = cells({{"N  ", "a & b"}, {std::string(85, 'x'), "2.5   "}});
  write_table_cells(g, "Efforts", 1);
  EXPECT_EQ(txt(),
            "    Efforts\n"
            "\n"
            "  " + std::string(79, ' ') + "N | a & b\n"
            "  " + std::string(90, '-') + "\n"
            "  " + std::string(80, 'x') + " |   2.5\n"
            "  " + std::string(90, '-') + "\n"
            "\n");
  const auto l = testing::lines_of(html());
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[1], "<center><TABLE class='table_donnees' BORDER=1>");
  EXPECT_EQ(l[2], "  <CAPTION> Efforts </CAPTION>");
  EXPECT_EQ(l[4], "    <TD>N</TD>");
  EXPECT_EQ(l[5], "    <TD>a &#38; b</TD>");
  EXPECT_EQ(l[8], "    <TD>" + std::string(80, 'x') + "</TD>");
  EXPECT_EQ(l[9], "    <TD>2.5</TD>");
  // The same as the table made of these cells, written through the table.
  const std::string txt_direct = txt();
  const std::string html_direct = html();
  clear();
  UTL_02_ECRIRE_TABLEAU(table(g, "Efforts", 1));
  EXPECT_EQ(txt(), txt_direct);
  EXPECT_EQ(html(), html_direct);
  // Only the notes whose output is on.
  clear();
  init({.sortie_txt = false});
  write_table_cells(g, std::string(310, 'T'), 0);
  EXPECT_EQ(txt(), "");
  EXPECT_NE(html().find("<CAPTION> " + std::string(300, 'T') + " </CAPTION>"), std::string::npos);
}

TEST_F(TablesTest, TextTablePageBreakCellKeepsAWriteOfItsOwn) {
  init();
  // The text note's channel keeps a page break alone on its record: a last
  // cell that is only a page break, in a column one character wide, still
  // reaches the channel alone; the rest of the table is gathered.
  testing::WriteLog log;
  UTL_02_ECRIRE_TABLEAU_TXT(table(cells({{"a", "\f"}}), "T"), &log);
  EXPECT_EQ(log.writes, (std::vector<std::string>{"    T\n\n  a   ", "\f\n", "\n"}));
  EXPECT_FALSE(log.record_open());
}

TEST_F(TablesTest, HtmlEdgeShapes) {
  init();
  UTL_02_ECRIRE_TABLEAU_HTML(table(Grid<std::string>(2, 0), "Rien"));
  EXPECT_EQ(html(), "");
  UTL_02_ECRIRE_TABLEAU_HTML(table(Grid<std::string>(0, 2), "Sans lignes"));
  EXPECT_EQ(html(),
            "<br>\n<center><TABLE class='table_donnees' BORDER=0>\n  <CAPTION> Sans lignes </CAPTION>\n"
            "</TABLE></center>\n");
}

TEST_F(TablesTest, HtmlAnchors) {
  init();
  const Grid<std::string> g = cells({{"x", "y", "z"}});
  Grid<std::int32_t> types(1, 3);
  types(1, 1) = 1;
  types(1, 2) = 2;
  types(1, 3) = 7;  // unknown kind: written as a plain cell
  Grid<std::string> labels(1, 3);
  labels(1, 1) = "cible";
  labels(1, 2) = "12";
  Grid<std::string> files(1, 3);
  files(1, 2) = "autre.html";
  UTL_02_ECRIRE_TABLEAU(table(g, ""), nullptr, nullptr, 0, {&types, &labels, &files});
  EXPECT_NE(html().find("    <TD id='cible'>x</TD>\n"), std::string::npos);
  EXPECT_NE(html().find("    <TD><a href='autre.html#12'>y</a></TD>\n"), std::string::npos);
  EXPECT_NE(html().find("    <TD>z</TD>\n"), std::string::npos);
  clear();
  // Labels without kinds are ignored by the dispatch.
  UTL_02_ECRIRE_TABLEAU(table(g, ""), nullptr, nullptr, 0, {nullptr, &labels, &files});
  EXPECT_NE(html().find("    <TD>x</TD>\n"), std::string::npos);
  clear();
  // Kinds without labels: every cell plain, shape still checked.
  UTL_02_ECRIRE_TABLEAU_HTML(table(g, ""), nullptr, 0, {&types, nullptr, nullptr});
  EXPECT_NE(html().find("    <TD>x</TD>\n"), std::string::npos);
}

TEST_F(TablesTest, MisShapedAnchorsWriteNothingInTheHtmlNote) {
  init();
  const Grid<std::string> g = cells({{"x", "y"}});
  Grid<std::int32_t> types(2, 2);
  UTL_02_ECRIRE_TABLEAU(table(g, "T"), nullptr, nullptr, 0, {&types, nullptr, nullptr});
  EXPECT_EQ(run_.console(), " Le tableau d'ancre est mal dimensionne\n");
  EXPECT_EQ(html(), "");
  EXPECT_EQ(txt(), "    T\n\n  x   y\n\n");
}

TEST_F(TablesTest, DispatchFollowsTheSwitches) {
  init({.sortie_txt = false});
  UTL_02_ECRIRE_TABLEAU(table(cells({{"x"}}), ""));
  EXPECT_EQ(txt(), "");
  EXPECT_NE(html(), "");
  clear();
  init({.sortie_html = false});
  UTL_02_ECRIRE_TABLEAU(table(cells({{"x"}}), ""));
  EXPECT_EQ(txt(), "  x\n\n");
  EXPECT_EQ(html(), "");
}

// A table read row by row (each cell read twice by each note: widths, then
// rows) whose memory runs out at one reading of one row: the text note
// reads first, then the HTML note.
class TableSansMemoire : public SourceTableau {
 public:
  TableSansMemoire(std::int32_t ligne_fatale, int lecture_fatale)
      : ligne_fatale_(ligne_fatale), lecture_fatale_(lecture_fatale) {}
  std::int32_t lignes() const override { return 3000; }
  std::int32_t colonnes() const override { return 3; }
  std::string_view cellule(std::int32_t r, std::int32_t j) const override {
    if (r == ligne_fatale_ && j == 2 && ++lectures_ == lecture_fatale_) throw std::bad_alloc();
    texte_ = "R" + std::to_string(r) + "C" + std::to_string(j) + " cellule de vingt car";
    return texte_;
  }

 private:
  std::int32_t ligne_fatale_;
  int lecture_fatale_;
  mutable int lectures_ = 0;
  mutable std::string texte_;
};

// An HTML table cut short by exhausted memory, after rows went to the note
// in blocks, is marked open: the stop's closing of the note's blocks ends
// it, so that the stop line stands outside it. The rows written are whole.
TEST_F(TablesTest, HtmlTableCutShortByAStopIsClosedByIt) {
  init({.sortie_txt = false});
  write_table_rows(TableSansMemoire(0, 0));
  EXPECT_TRUE(note_writer().blocs_html_ouverts.empty());
  const std::string complete = html();
  clear();
  EXPECT_THROW(write_table_rows(TableSansMemoire(2900, 2)), std::bad_alloc);
  EXPECT_EQ(note_writer().blocs_html_ouverts, "t");
  const std::string coupee = html();
  ASSERT_GT(coupee.size(), 65536u);
  EXPECT_LT(coupee.size(), complete.size());
  EXPECT_EQ(complete.compare(0, coupee.size(), coupee), 0);
  EXPECT_TRUE(coupee.size() >= 8 && coupee.compare(coupee.size() - 8, 8, "  </TR>\n") == 0);
  EXPECT_EQ(coupee.find("</TABLE>"), std::string::npos);
  close_open_note_blocks();
  EXPECT_EQ(html(), coupee + "</TABLE></center>\n");
  EXPECT_TRUE(note_writer().blocs_html_ouverts.empty());
}

// A text table cut short writes nothing while the stop is on its way: the
// text note holds the blocks of whole records written before, never the
// rows gathered after them.
TEST_F(TablesTest, TextTableCutShortByAStopWritesNoMore) {
  init({.sortie_html = false});
  write_table_rows(TableSansMemoire(0, 0));
  const std::string complete = txt();
  clear();
  EXPECT_THROW(write_table_rows(TableSansMemoire(2900, 2)), std::bad_alloc);
  const std::string coupee = txt();
  ASSERT_GT(coupee.size(), 65536u);
  EXPECT_LT(coupee.size(), complete.size());
  EXPECT_EQ(complete.compare(0, coupee.size(), coupee), 0);
  EXPECT_EQ(coupee.back(), '\n');
  EXPECT_EQ(coupee.find("R2899C1"), std::string::npos);
}

}  // namespace
}  // namespace kvo
