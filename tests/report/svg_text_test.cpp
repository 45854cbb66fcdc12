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
  // drawing (base line 418, glyphs 4.8 px below it), is lifted by 13.3 px.
  EXPECT_EQ(out(),
            "  <text x='80.000' y='420.000' dx='1.000' dy='-15.300' transform='rotate(0 80.000 420.000)'   "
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
      // Above the top: the base line goes down to 16.5 (1 em + 0.5).
      {{100.0, 5.0}, {0.0, 0.0}, 0, "N", "x='100.000' y='5.000' dx='0.000' dy='11.500'"},
      // Past the left edge: starts at 0.5.
      {{-10.0, 100.0}, {0.0, 0.0}, 0, "N", "x='-10.000' y='100.000' dx='10.500' dy='0.000'"},
      // Turned down the page from 290 in the 310-pixel drawing: "-3.5" is at
      // most 2.64 em = 42.24 px long, 16 + 42.24 past 290 by 38.74 px: the
      // offset along the text shrinks by that much.
      {{150.0, 290.0}, {16.0, 0.0}, 90, "-3.5", "x='150.000' y='290.000' dx='-22.740' dy='0.000'"},
  };
  for (const Case& c : cases) {
    clear();
    UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
    UTL_04_ECRIRE_TEXTE_SVG(c.texte, c.point, c.decalage, true, std::nullopt, std::nullopt, std::nullopt, c.rotation);
    EXPECT_NE(out().find(c.attendu), std::string::npos) << c.texte << ": " << out();
  }
  // The bounds used: 0.66 em a digit, 0.88 em a capital, 1.05 em an M or a
  // character outside ASCII; blanks at the ends not counted; font sizes.
  EXPECT_DOUBLE_EQ(svg_text_width_bound(" 12 ", 10.0), 13.2);
  EXPECT_DOUBLE_EQ(svg_text_width_bound("NM", 10.0), 19.3);
  EXPECT_DOUBLE_EQ(svg_text_width_bound("\xc3\xa9", 10.0), 10.5);
  EXPECT_DOUBLE_EQ(svg_font_size_px("50%"), 8.0);
  EXPECT_DOUBLE_EQ(svg_font_size_px("12px"), 12.0);
  EXPECT_DOUBLE_EQ(svg_font_size_px(std::nullopt), 16.0);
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
