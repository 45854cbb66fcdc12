/*
 * Checks the way from a table of values to a finished graph. The preparation works out the image
 * size, bounds, steps and label formats from the data; the editor writes the whole drawing on a
 * unit; the file writer opens a file when the unit is not already open, has the drawing written,
 * and announces it to the note. Column 0 of a table holds the abscissas and each further column a
 * curve. The same-scale switch and the receiver of inclusions outlive the call that sets them.
 */
#include "report/svg_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "report/note_writer.h"
#include "report/svg_internal.h"
#include "svg_support.h"

namespace kvo {
namespace {

using testing::count_lines_with;
using testing::SvgFixture;

class SvgGraph : public SvgFixture {};

// Abscissas 0, 5, 10 and one curve 0, 10, 20.
SvgTable example() {
  SvgTable t(3, 2);
  for (std::size_t i = 0; i < 3; ++i) {
    t(i, 0) = 5.0 * static_cast<double>(i);
    t(i, 1) = 10.0 * static_cast<double>(i);
  }
  return t;
}

// Gathers what the preparation hands back through its reference arguments, so that a test can read
// it from one value.
struct Frame {
  std::array<std::int32_t, 2> taille{};
  std::array<double, 2> bx{}, by{};
  double px = 0.0, py = 0.0;
  std::string fx, fy;
};

// An empty meme_echelle leaves the switch as an earlier call set it, which is not the same as
// passing false.
Frame prepare(const SvgTable& t, std::optional<bool> meme_echelle = std::nullopt, double* echelle = nullptr) {
  Frame f;
  UTL_04_PREPARATION_GRAPHE_SVG(t, f.taille, f.bx, f.by, f.px, f.py, f.fx, f.fy, meme_echelle, echelle);
  return f;
}

TEST_F(SvgGraph, FrameOfTheExample) {
  const Frame f = prepare(example());
  // Margins of a tenth of the largest magnitude: 1 along x, 2 along y.
  EXPECT_EQ(f.bx, (std::array<double, 2>{-1.0, 11.0}));
  EXPECT_EQ(f.by, (std::array<double, 2>{-2.0, 22.0}));
  EXPECT_EQ(f.px, 1.0);  // range 12: unit 1, ceiling(12 / 15) = 1
  EXPECT_EQ(f.py, 2.0);  // range 24: unit 1, ceiling(24 / 15) = 2
  EXPECT_EQ(f.taille, (std::array<std::int32_t, 2>{800, 400}));
  EXPECT_EQ(f.fx, "(G10.3)");
  EXPECT_EQ(f.fy, "(G10.3)");
}

TEST(SvgGraphStep, UnitChosenFromTheRangeAtMostFifteenSteps) {
  struct Case {
    double r, step;
  } cases[] = {
      {12.0, 1.0},     {4.2, 3 * 0.1},     {24.0, 2.0},  {1000.0, 70.0},     {1000.0001, 100.0},
      {150.0, 10.0},   {5000.0, 400.0},    {0.1, 7 * 0.001}, {0.1000001, 0.01}, {1e6, 66700.0},
      {2.0, 2 * 0.1},  {1.0, 7 * 0.01},    {100.0, 7.0},
  };
  // The comparison is exact, which is why the table writes 3 * 0.1: that product is not the same
  // double as 0.3.
  for (const Case& c : cases) EXPECT_EQ(svg_detail::graph_step(c.r), c.step) << c.r;
  // A range of a hundredth or less takes a unit a decade smaller for each
  // decade smaller, at most 15 steps as above: 0.01 / 1E-04 = 100, 7 units;
  // a thin plate's 2.1402E-03, 21.4 units of 1E-04, 2 units; 5E-06 / 1E-07
  // = 50, 4 units. Just above a hundredth the unit stays 0.001.
  const Case petites[] = {{0.01, 7e-4}, {2.1402e-3, 2e-4}, {5e-6, 4e-7}, {0.011, 0.001}};
  // These steps are written as plain decimals and not as products, so a few units in the last
  // place are allowed.
  for (const Case& c : petites) EXPECT_DOUBLE_EQ(svg_detail::graph_step(c.r), c.step) << c.r;
}

// One scale serves both axes, the smaller of 800 / rx and 400 / ry. For 10 by 8 that is 50 px a
// unit against 80, and the image is 500 by 400; for 10 by 2 the width rules, 80 against 200, and
// the height is 160.
TEST(SvgGraphStep, SameScaleImageFitsWithinEightHundredByFourHundred) {
  struct Case {
    double rx, ry;
    std::int32_t w, h;
  } cases[] = {{10.0, 2.0, 800, 160}, {10.0, 8.0, 500, 400}, {12.0, 24.0, 200, 400}, {10.0, 10.0, 400, 400}};
  for (const Case& c : cases) {
    double k = 0.0;
    EXPECT_EQ(svg_detail::same_scale_size(c.rx, c.ry, k), (std::array<std::int32_t, 2>{c.w, c.h}))
        << c.rx << " " << c.ry;
    EXPECT_DOUBLE_EQ(k, c.h / c.ry);
  }
}

TEST_F(SvgGraph, SameScaleSwitchIsKeptForLaterCalls) {
  double k = 0.0;
  const Frame f = prepare(example(), true, &k);
  EXPECT_EQ(f.taille, (std::array<std::int32_t, 2>{200, 400}));  // ranges 12 and 24
  EXPECT_DOUBLE_EQ(k, 400.0 / 24.0);
  // Nothing is passed here, so the true of the first call still holds; only the explicit false of
  // the next line brings the full image back.
  EXPECT_EQ(prepare(example()).taille, (std::array<std::int32_t, 2>{200, 400}));
  EXPECT_EQ(prepare(example(), false).taille, (std::array<std::int32_t, 2>{800, 400}));
}

TEST_F(SvgGraph, EditorWritesTheWholeGraph) {
  std::array<std::int32_t, 2> taille{};
  UTL_04_EDITER_GRAPHIQUE_SVG(example(), {"Courbe"}, UNIT_DRAWING, taille, std::nullopt, std::nullopt, "Eps", "Sig");
  // The size handed back is 800 + 20 across and 400 + 30 + 20 down, the 30 being the legend band.
  EXPECT_EQ(taille, (std::array<std::int32_t, 2>{820, 450}));
  const std::string& s = out();
  // The drawing declares the legend band below the image: the size the
  // note reserves for it.
  EXPECT_NE(s.find("<svg height='450' width='810' "), std::string::npos);
  // Grid: x = 1 to 11 and -1, y = 2 to 22 and -2.
  EXPECT_EQ(count_lines_with(s, "stroke:rgb(180,180,180)"), 24);
  // Ticks: x = 1 to 9 (below 0.9 x 11), y = 2 to 18 (below 0.9 x 22), none negative.
  EXPECT_EQ(count_lines_with(s, "stroke:rgb( 50, 50, 50)"), 2 + 9 + 9);
  // Labels in (G10.3): x 1.00 to 9.00, y 2.00 to 18.0.
  struct Label {
    const char* text;
    int count;
  } labels[] = {{"> 1.00</text>", 1}, {"> 2.00</text>", 2}, {"> 9.00</text>", 1}, {"> 10.0</text>", 1},
                {"> 18.0</text>", 1}, {"> 20.0</text>", 0}, {"> Eps</text>", 1}, {"> Sig</text>", 1}};
  // 2.00 is found on both axes. 10.0 is found on y only, since the x ticks stop at 9, and 20.0 is
  // missing because it lies above 0.9 x 22 = 19.8.
  for (const Label& label : labels) EXPECT_EQ(count_lines_with(s, label.text), label.count) << label.text;
  // The curve in palette colour 1.
  const std::string path =
      "  <path d=\"M66.667 366.667\n"
      "  L400.000 200.000\n"
      "  L733.333 33.333\n"
      "  \"\n"
      "  fill=\"none\"  stroke=\"rgb(  0,  0,255)\"  stroke-width=\" 2.000\" />\n";
  // The first point, 0 and 0, falls at (0 + 1) x 800 / 12 = 66.667 across and 400 - (0 + 2) x 400
  // / 24 = 366.667 down.
  EXPECT_NE(s.find(path), std::string::npos);
  // The legend band shows no entry; the document ends.
  EXPECT_EQ(count_lines_with(s, "Courbe"), 0);
  EXPECT_TRUE(s.ends_with(path + "</svg>\n"));
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  EXPECT_EQ(st.GLB_HAUTEUR_LEGENDE, 30);
  EXPECT_EQ(st.GLB_COULEUR_FOND, (Colour{255, 255, 255}));
  EXPECT_EQ(st.GLB_UNITE_DESSIN, UNIT_DRAWING);
}

// Two names need 2 x 30 px, and a legend line of 21 px each (the band over
// 2 + 2 entries holds a name's box of 20.8 px): 84 px.
TEST_F(SvgGraph, TwoNamesReserveALegendLineEach) {
  SvgTable t(3, 3);
  for (std::size_t i = 0; i < 3; ++i) {
    t(i, 0) = static_cast<double>(i);
    t(i, 1) = static_cast<double>(i);
    t(i, 2) = -static_cast<double>(i);
  }
  std::array<std::int32_t, 2> taille{};
  UTL_04_EDITER_GRAPHIQUE_SVG(t, {"a", "b"}, UNIT_DRAWING, taille, Colour{0, 0, 0});
  // 400 + 84 for the band + 20 = 504.
  EXPECT_EQ(taille, (std::array<std::int32_t, 2>{820, 504}));
  // Both names in the band, 21 px apart: 400 + 2 x 21 and 400 + 3 x 21.
  EXPECT_EQ(count_lines_with(out(), "<text x='80.000' y='442.000'"), 1);
  EXPECT_EQ(count_lines_with(out(), "<text x='80.000' y='463.000'"), 1);
  // Matching up to stroke-width counts the curves alone: a legend name has the same stroke
  // attribute but no width after it.
  EXPECT_EQ(count_lines_with(out(), "stroke=\"rgb(  0,  0,255)\"  stroke-width"), 1);
  EXPECT_EQ(count_lines_with(out(), "stroke=\"rgb(255,  0,  0)\"  stroke-width"), 1);
  EXPECT_EQ(UTL_04_ETAT_DESSIN().GLB_COULEUR_FOND, (Colour{0, 0, 0}));
}

TEST_F(SvgGraph, KeptOpenForTheCaller) {
  std::array<std::int32_t, 2> taille{};
  UTL_04_EDITER_GRAPHIQUE_SVG(example(), {"Courbe"}, UNIT_DRAWING, taille, {}, {}, {}, {}, true);
  // With the last argument true the editor stops after the curves, so the caller can add elements
  // and has to end the document itself.
  EXPECT_TRUE(out().ends_with("stroke-width=\" 2.000\" />\n"));
  EXPECT_EQ(out().find("</svg>"), std::string::npos);
}

TEST_F(SvgGraph, CaptionOfSixCharactersKeepsFive) {
  std::array<std::int32_t, 2> taille{};
  UTL_04_EDITER_GRAPHIQUE_SVG(example(), {"Courbe"}, UNIT_DRAWING, taille, {}, {}, "Sigma1");
  EXPECT_EQ(count_lines_with(out(), "> Sigma</text>"), 1);
  EXPECT_EQ(count_lines_with(out(), "Sigma1"), 0);
}

// All-zero data leave no extent: the frame takes [-1, 1] and stays drawable.
TEST_F(SvgGraph, AllZeroDataGiveASoundFrame) {
  SvgTable t(3, 3);
  const Frame f = prepare(t);
  EXPECT_EQ(f.bx, (std::array<double, 2>{-1.0, 1.0}));
  EXPECT_EQ(f.by, (std::array<double, 2>{-1.0, 1.0}));
  EXPECT_EQ(f.px, 2 * 0.1);  // range 2: unit 0.1, ceiling(20 / 15) = 2
  EXPECT_EQ(f.py, 2 * 0.1);

  std::array<std::int32_t, 2> taille{};
  UTL_04_EDITER_GRAPHIQUE_SVG(t, {"a", "b"}, UNIT_DRAWING, taille);
  EXPECT_EQ(count_lines_with(out(), "stroke:rgb(180,180,180)"), 20);  // 0.2 to 1.0 and back on both axes
  // An asterisk would mean a number that did not fit its field.
  EXPECT_EQ(count_lines_with(out(), "*"), 0);
  EXPECT_TRUE(out().ends_with("</svg>\n"));
}

TEST_F(SvgGraph, ConstantDataKeepTheirBand) {
  SvgTable t(3, 2);
  for (std::size_t i = 0; i < 3; ++i) {
    t(i, 0) = 0.0;  // every abscissa 0
    t(i, 1) = 5.0;  // a constant curve
  }
  // The margin is a tenth of the largest magnitude. It is 0.5 for the constant 5, which is enough
  // to open a band around it, but 0 for abscissas that are all 0, so those take [-1, 1].
  const Frame f = prepare(t);
  EXPECT_EQ(f.bx, (std::array<double, 2>{-1.0, 1.0}));
  EXPECT_EQ(f.by, (std::array<double, 2>{5.0 - 0.5, 5.0 + 0.5}));
  EXPECT_EQ(f.py, 7 * 0.01);  // range 1: unit 0.01, ceiling(100 / 15) = 7
  std::array<std::int32_t, 2> taille{};
  UTL_04_EDITER_GRAPHIQUE_SVG(t, {"a"}, UNIT_DRAWING, taille);
  EXPECT_TRUE(out().ends_with("</svg>\n"));
}

TEST_F(SvgGraph, TableWithoutRowsOrFiniteValuesGivesTheUnitFrame) {
  EXPECT_EQ(prepare(SvgTable(0, 2)).bx, (std::array<double, 2>{-1.0, 1.0}));
  SvgTable t(2, 2);
  t(0, 0) = 1.0;
  t(1, 0) = 2.0;
  // The difference of these two ordinates overflows a double. The y frame falls back to [-1, 1],
  // while x keeps its own bounds with a margin of 0.2, a tenth of 2.
  t(0, 1) = std::numeric_limits<double>::max();
  t(1, 1) = -std::numeric_limits<double>::max();
  const Frame f = prepare(t);
  EXPECT_EQ(f.bx, (std::array<double, 2>{1.0 - 0.2, 2.0 + 0.2}));
  EXPECT_EQ(f.by, (std::array<double, 2>{-1.0, 1.0}));
  std::array<std::int32_t, 2> taille{};
  UTL_04_EDITER_GRAPHIQUE_SVG(t, {"a"}, UNIT_DRAWING, taille);
  EXPECT_TRUE(out().ends_with("</svg>\n"));
}

// Records the inclusions of drawings in the note.
struct Inclusion {
  int calls = 0;
  std::string fichier;
  std::array<std::int32_t, 2> taille{};
  // Makes this record the receiver of the writer's inclusions.
  void watch() {
    // The receiver holds the address of this record, so the record must stay alive for as long as
    // the writer may announce a drawing. The name arrives as a view and is copied into a string to
    // be read after the call.
    set_svg_object_inclusion([this](std::string_view f, const std::array<std::int32_t, 2>& t) {
      ++calls;
      fichier = f;
      taille = t;
    });
  }
};

TEST_F(SvgGraph, FileWriterOpensWritesClosesAndShowsTheFile) {
  Inclusion seen;
  seen.watch();
  // An open unit would be written to as it stands, as the next test shows; closing it makes the
  // writer open the file itself.
  units().close(UNIT_DRAWING);
  const auto path = testing::drawing_path("loi");
  const std::string dossier = path.parent_path().string() + "/";
  SvgTable ordonnees(3, 1);
  for (std::size_t i = 0; i < 3; ++i) ordonnees(i, 0) = 10.0 * static_cast<double>(i);
  // The blanks around the name and before the folder must not reach the path. The fourth abscissa
  // has no row of ordinates: were 99 taken into account, the frame would be wider and the points
  // checked below would move.
  UTL_04_ECRIRE_GRAPHIQUE_SVG(" " + path.stem().string() + " ", "  " + dossier, UNIT_DRAWING, {0.0, 5.0, 10.0, 99.0},
                              ordonnees, {"Courbe"}, false, "Eps", "Sig");
  EXPECT_FALSE(units().is_open(UNIT_DRAWING));
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.fichier, path.string());
  EXPECT_EQ(seen.taille, (std::array<std::int32_t, 2>{820, 450}));
  const std::string content = testing::read_file(path);
  EXPECT_NE(content.find("  <path d=\"M66.667 366.667\n  L400.000 200.000\n  L733.333 33.333\n"), std::string::npos);
  EXPECT_TRUE(content.ends_with("</svg>\n"));
  EXPECT_EQ(run_.console(), "");
  testing::expect_ascii_well_formed(path);
}

TEST_F(SvgGraph, FileWriterUsesAUnitTheCallerOpened) {
  Inclusion seen;
  seen.watch();
  SvgTable ordonnees(3, 1);
  // There are two names for one curve: the height of 504 below follows the names, whose legend
  // lines need 84 px.
  UTL_04_ECRIRE_GRAPHIQUE_SVG("Svg_essai/loi_beton", "", UNIT_DRAWING, {0.0, 1.0, 2.0}, ordonnees, {"a", "b"});
  EXPECT_TRUE(units().is_open(UNIT_DRAWING));  // the caller closes it
  EXPECT_TRUE(out().ends_with("</svg>\n"));
  // The drawing went to the open unit, so no file was created, yet the note is still given the
  // name built from the arguments.
  EXPECT_FALSE(std::filesystem::exists("Svg_essai/loi_beton.svg"));
  EXPECT_EQ(seen.fichier, "Svg_essai/loi_beton.svg");
  EXPECT_EQ(seen.taille, (std::array<std::int32_t, 2>{820, 504}));
}

TEST_F(SvgGraph, GraphFilesAreShownInTheHtmlNoteByDefault) {
  // Puts the default receiver back, the one that writes an object element in the HTML note. That
  // note needs its unit open before the graph is written.
  reset_svg_object_inclusion();
  UTL_02_INITIALISER({.unite_txt = UNIT_TEXT_NOTE, .unite_html = UNIT_HTML_NOTE});
  StringChannel& html = units().open_string(UNIT_HTML_NOTE);
  SvgTable ordonnees(3, 1);
  UTL_04_ECRIRE_GRAPHIQUE_SVG("Svg_essai/loi_beton", "", UNIT_DRAWING, {0.0, 1.0, 2.0}, ordonnees, {"a"});
  EXPECT_NE(html.text().find("<object data = 'Svg_essai/loi_beton.svg'\n width  = ' 820'  \n height = ' 450' >"),
            std::string::npos)
      << html.text();
  units().close(UNIT_HTML_NOTE);
  // The writer's settings outlive the test, so they are reset for those that follow.
  reset_note_writer();
}

TEST_F(SvgGraph, FileThatCannotBeOpenedIsReported) {
  Inclusion seen;
  set_svg_object_inclusion([&seen](std::string_view, const std::array<std::int32_t, 2>&) { ++seen.calls; });
  units().close(UNIT_DRAWING);
  // The folder does not exist, so opening the file fails, and the message must give the full path
  // that was tried.
  const std::string dossier = "/nonexistent_kvo_folder/Svg_essai/";
  SvgTable ordonnees(3, 1);
  UTL_04_ECRIRE_GRAPHIQUE_SVG("loi", dossier, UNIT_DRAWING, {0.0, 1.0, 2.0}, ordonnees, {"a"});
  EXPECT_EQ(run_.console(),
            " Impossible d'ouvrir le fichier de dessin : /nonexistent_kvo_folder/Svg_essai/loi.svg\n");
  EXPECT_EQ(run_.error_file(), run_.console());
  // A drawing that was not written must not be announced to the note, which would otherwise show a
  // file that is not there.
  EXPECT_EQ(seen.calls, 0);
  EXPECT_FALSE(units().is_open(UNIT_DRAWING));
}

}  // namespace
}  // namespace kvo
