#include "report/svg_text.h"

#include <gtest/gtest.h>

#include "svg_support.h"

namespace kvo {
namespace {

using testing::SvgFixture;

class SvgText : public SvgFixture {};

TEST_F(SvgText, TickLabelTurnedAboutItsAnchor) {
  // The x-axis tick label 1.0 of the initial frame: dx of the axis is 0.2,
  // offset (2 dx, -0.2 dx) with 0.2 in single precision.
  UTL_04_ECRIRE_TEXTE_SVG("1.0", {1.0, 0.2}, {0.4, -double(0.2f) * 0.2}, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt, 90);
  EXPECT_EQ(out(),
            "  <text x='165.000' y='147.000' dx='6.000' dy='-0.600' transform='rotate(90 165.000 147.000)'   "
            "stroke=\"rgb(  0,  0,  0)\"> 1.0</text>\n");
}

TEST_F(SvgText, RotationAbsentIsZeroAndTheTextIsTrimmed) {
  UTL_04_ECRIRE_TEXTE_SVG("   Axe neutre   ", {0.0, 0.0}, {0.0, 1.0});
  // A positive world offset along y moves the glyphs down the page.
  EXPECT_EQ(out(),
            "  <text x='150.000' y='150.000' dx='0.000' dy='15.000' transform='rotate(0 150.000 150.000)'   "
            "stroke=\"rgb(  0,  0,  0)\"> Axe neutre</text>\n");
}

TEST_F(SvgText, BlankTextGivesTheSingleBlankOfTheContent) {
  UTL_04_ECRIRE_TEXTE_SVG("    ", {0.0, 0.0}, {0.0, 0.0});
  UTL_04_ECRIRE_TEXTE_SVG("", {0.0, 0.0}, {0.0, 0.0});
  const auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  for (const std::string& line : l) EXPECT_TRUE(line.ends_with("\"> </text>")) << line;
}

TEST_F(SvgText, TextIsEscaped) {
  UTL_04_ECRIRE_TEXTE_SVG("a < b & c", {0.0, 0.0}, {0.0, 0.0});
  UTL_04_ECRIRE_TEXTE_SVG("Béton armé \"C30\"", {0.0, 0.0}, {0.0, 0.0});
  const auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_TRUE(l[0].ends_with("> a &#60; b &#38; c</text>")) << l[0];
  EXPECT_TRUE(l[1].ends_with("> B&#233;ton arm&#233; &#34;C30&#34;</text>")) << l[1];
  EXPECT_TRUE(text::is_ascii(out()));
}

TEST_F(SvgText, LongTextIsCutToFiveHundredCharacters) {
  UTL_04_ECRIRE_TEXTE_SVG(std::string(500, 'x') + std::string(100, 'y'), {0.0, 0.0}, {0.0, 0.0});
  EXPECT_TRUE(out().ends_with("> " + std::string(500, 'x') + "</text>\n"));
}

TEST_F(SvgText, FontPieces) {
  struct Case {
    std::optional<std::string_view> size, weight;
    const char* piece;
  } cases[] = {
      {"50%", std::nullopt, ")'    font-size=\"50%\" stroke=\"rgb("},
      {"50% ", std::nullopt, ")'    font-size=\"50% \" stroke=\"rgb("},
      {std::nullopt, "bold", ")'    font-weight=\"bold\" stroke=\"rgb("},
      {"12", "bold", ")'    font-weight=\"bold\" font-size=\"12\" stroke=\"rgb("},
      {std::nullopt, std::nullopt, ")'   stroke=\"rgb("},
  };
  for (const Case& c : cases) {
    clear();
    UTL_04_ECRIRE_TEXTE_SVG("t", {0.0, 0.0}, {0.0, 0.0}, std::nullopt, std::nullopt, c.size, c.weight);
    EXPECT_NE(out().find(c.piece), std::string::npos) << out();
  }
}

TEST_F(SvgText, PageFlagAndColour) {
  UTL_04_INITIALISE_SVG({800, 400}, {-1.0, 11.0}, {-2.0, 22.0});
  UTL_04_ECRIRE_TEXTE_SVG("Courbe", {80.0, 420.0}, {1.0, -2.0}, true, Colour{0, 0, 255});
  // The page point is written as it is; the text, below the 410-pixel
  // drawing (base line 418, glyphs 4.8 px below it and their outline 0.5
  // px beyond), is lifted by 13.8 px.
  EXPECT_EQ(out(),
            "  <text x='80.000' y='420.000' dx='1.000' dy='-15.800' transform='rotate(0 80.000 420.000)'   "
            "stroke=\"rgb(  0,  0,255)\"> Courbe</text>\n");
}

// A text is kept whole inside the drawing: moved by the least that brings
// its box inside, in the text's own frame when it is turned; a text inside
// is written where it was asked.
TEST_F(SvgText, TextsAreKeptInsideTheDrawing) {
  struct Case {
    SvgPoint point, decalage;
    std::int32_t rotation;
    const char* texte;
    const char* attendu;
  } cases[] = {
      // Inside: unchanged.
      {{100.0, 100.0}, {2.0, -3.0}, 0, "12.5", "x='100.000' y='100.000' dx='2.000' dy='-3.000'"},
      // Above the top: the base line goes down to 17 (1 em, the outline's
      // 0.5 px and 0.5 px to spare).
      {{100.0, 5.0}, {0.0, 0.0}, 0, "N", "x='100.000' y='5.000' dx='0.000' dy='12.000'"},
      // Past the left edge: the glyphs start at 1 (outline from 0.5).
      {{-10.0, 100.0}, {0.0, 0.0}, 0, "N", "x='-10.000' y='100.000' dx='11.000' dy='0.000'"},
      // Turned down the page from 290 in the 310-pixel drawing: "-3.5" is
      // 0.36 + 0.64 + 0.32 + 0.64 = 1.96 em = 31.36 px long, 16 + 31.36 past
      // 290 and the outline's 0.5 ends 28.36 px beyond 309.5: the offset
      // along the text shrinks by that much.
      {{150.0, 290.0}, {16.0, 0.0}, 90, "-3.5", "x='150.000' y='290.000' dx='-12.360' dy='0.000'"},
  };
  for (const Case& c : cases) {
    clear();
    UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
    UTL_04_ECRIRE_TEXTE_SVG(c.texte, c.point, c.decalage, true, std::nullopt, std::nullopt, std::nullopt, c.rotation);
    EXPECT_NE(out().find(c.attendu), std::string::npos) << c.texte << ": " << out();
  }
  // The advances used: 0.64 em a digit, 0.32 em a point, 0.88 em an N,
  // 1.03 em an M, 0.9 em a character outside ASCII; blanks at the ends not
  // counted; bold 1.22 times as wide; font sizes.
  EXPECT_DOUBLE_EQ(svg_text_width(" 12 ", 10.0), 12.8);
  EXPECT_DOUBLE_EQ(svg_text_width("NM", 10.0), 19.1);
  EXPECT_DOUBLE_EQ(svg_text_width("0.500E-01", 10.0), 52.5);
  EXPECT_DOUBLE_EQ(svg_text_width("\xc3\xa9", 10.0), 9.0);
  EXPECT_DOUBLE_EQ(svg_text_width("1.0", 16.0, true), 1.6 * 16.0 * 1.22);
  // The least width keeps its eighth for bold: every browser draws at
  // least that.
  EXPECT_DOUBLE_EQ(svg_text_least_width("1.0", 16.0, true), 1.25 * 16.0 * 1.125);
  EXPECT_DOUBLE_EQ(svg_font_size_px("50%"), 8.0);
  EXPECT_DOUBLE_EQ(svg_font_size_px("12px"), 12.0);
  EXPECT_DOUBLE_EQ(svg_font_size_px(std::nullopt), 16.0);
}

// The one placer: a text goes to the first of its places that crosses no
// text, mark or recorded line and lies inside the image; a text that need
// not be written is left out when none is free.
TEST_F(SvgText, PlacerKeepsTextsApart) {
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
  const auto place = [](double x, double y) { return SvgPlace{{x, y}, {0.0, 0.0}, true, 0}; };
  // "10" at (100, 100): x 100 to 120.48, y 84 to 104.8, and its outline
  // half a pixel beyond: x 99.5 to 120.98, y 83.5 to 105.3.
  ASSERT_EQ(svg_place_text("10", {place(100.0, 100.0)}), std::optional<std::size_t>(0));
  ASSERT_EQ(UTL_04_ETAT_DESSIN().textes_places.size(), 1u);
  // The same text at the same first place stands there once.
  clear();
  EXPECT_EQ(svg_place_text("10", {place(100.0, 100.0), place(200.0, 200.0)}), std::optional<std::size_t>(0));
  EXPECT_EQ(out(), "");
  // 10 px to the right it crosses the first; 25 px to the right it is free.
  EXPECT_EQ(svg_place_text("20", {place(110.0, 100.0), place(125.0, 100.0)}), std::optional<std::size_t>(1));
  // Less than a pixel in common along y is no crossing: at y = 121 its box
  // from 104.5 shares 0.8 px: free; at 120, 1.8 px: not free.
  EXPECT_EQ(svg_place_text("30", {place(100.0, 120.0), place(100.0, 121.0)}), std::optional<std::size_t>(1));
  // A mark, then a line: the places over them are not free.
  svg_record_mark({200.0, 210.0, 190.0, 200.0});
  svg_record_line({150.0, 250.0}, {150.0, 290.0});
  clear();
  EXPECT_EQ(svg_place_text("40", {place(195.0, 200.0), place(140.0, 270.0), place(20.0, 270.0)}, std::nullopt,
                           std::nullopt, std::nullopt, false),
            std::optional<std::size_t>(2));
  // None free: a graduation is left out, a name is written where it covers
  // the least (here the second place, over part of "20", rather than the
  // first, over the whole of "10").
  clear();
  EXPECT_EQ(svg_place_text("50", {place(100.0, 100.0)}, std::nullopt, std::nullopt, std::nullopt, false),
            std::nullopt);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(svg_place_text("60", {place(100.0, 100.0), place(130.0, 110.0)}), std::nullopt);
  EXPECT_NE(out().find("x='130.000' y='110.000'"), std::string::npos) << out();
  // A place kept for a text to come is taken only when no other is free.
  UTL_04_ETAT_DESSIN().places_reservees = {{20.0, 60.0, 20.0, 60.0}};
  EXPECT_EQ(svg_place_text("7", {place(30.0, 50.0), place(30.0, 90.0)}), std::optional<std::size_t>(1));
  EXPECT_EQ(svg_place_text("8", {place(30.0, 50.0)}), std::optional<std::size_t>(0));
  // A new frame forgets them all.
  UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
  EXPECT_TRUE(UTL_04_ETAT_DESSIN().textes_places.empty());
  EXPECT_TRUE(UTL_04_ETAT_DESSIN().marques_placees.empty());
  EXPECT_TRUE(UTL_04_ETAT_DESSIN().traits_places.empty());
  EXPECT_TRUE(UTL_04_ETAT_DESSIN().places_reservees.empty());
}

// A segment crosses a box when it runs through it shrunk by a pixel.
TEST_F(SvgText, SegmentsThroughBoxes) {
  const SvgTextBox b{10.0, 30.0, 10.0, 20.0};
  EXPECT_TRUE(svg_segment_crosses_box({0.0, 15.0}, {40.0, 15.0}, b));
  EXPECT_TRUE(svg_segment_crosses_box({0.0, 0.0}, {40.0, 30.0}, b));
  EXPECT_FALSE(svg_segment_crosses_box({0.0, 10.5}, {40.0, 10.5}, b));  // grazes the top
  EXPECT_FALSE(svg_segment_crosses_box({0.0, 0.0}, {9.0, 15.0}, b));    // stops short
  EXPECT_FALSE(svg_segment_crosses_box({31.0, 0.0}, {31.0, 40.0}, b));
  EXPECT_TRUE(svg_boxes_cross(b, {29.0 - 0.5, 50.0, 0.0, 40.0}));
  EXPECT_FALSE(svg_boxes_cross(b, {29.0, 50.0, 0.0, 40.0}));
}

TEST_F(SvgText, BadColourStopsAndShowsTheText) {
  EXPECT_RUN_STOP(UTL_04_ECRIRE_TEXTE_SVG("Etiquette", {0.0, 0.0}, {0.0, 0.0}, std::nullopt, Colour{300, 0, 0}),
                  EXIT_ABNORMAL);
  EXPECT_EQ(run_.console(), "UTL_04_Ecrire_Texte_SVG : couleur incorrecteEtiquette\n");
  EXPECT_EQ(run_.error_file(), "");
  EXPECT_EQ(out(), "");
}

TEST_F(SvgText, RotationOutsideItsFieldIsAsterisks) {
  UTL_04_ECRIRE_TEXTE_SVG("t", {0.0, 0.0}, {0.0, 0.0}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 10000);
  EXPECT_NE(out().find("transform='rotate(**** 150.000 150.000)'"), std::string::npos) << out();
}

}  // namespace
}  // namespace kvo
