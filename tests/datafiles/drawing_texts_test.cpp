// The checks that every data-file case applies to its output, tried on
// small texts: every text of a drawing lies whole inside it, crosses no
// other text, and no effort's mark or leader runs through it
// (tests/support/drawing_text_checks.h), and the style sheets (screen and
// print) give the two verdict marks a luminance contrast of at least 3:1 or
// distinct generated texts (tests/support/note_html_checks.h), so that a
// verdict reads in greyscale, on paper and without an emoji font.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/drawing_text_checks.h"
#include "support/note_html_checks.h"

namespace kvo::testing::drawing_texts_test {
namespace {

namespace fs = std::filesystem;

std::string lire_fichier(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---- The checks on small drawings.

std::string dessin(const std::string& entete, const std::string& corps) {
  return "<?xml version='1.0' standalone='no'?>\n<svg " + entete + " xmlns='http://www.w3.org/2000/svg'>\n" + corps +
         "</svg>\n";
}

std::string texte(const std::string& x, const std::string& y, const std::string& dx, const std::string& dy,
                  const std::string& angle, const std::string& contenu, const std::string& style = "") {
  return "  <text x='" + x + "' y='" + y + "' dx='" + dx + "' dy='" + dy + "' transform='rotate(" + angle + " " + x +
         " " + y + ")'   " + style + "stroke=\"rgb(  0,  0,  0)\"> " + contenu + "</text>\n";
}

TEST(DrawingTextChecks, FindTextsCutAtAnEdge) {
  const std::string taille = "height='410' width='810'";
  struct Cas {
    const char* quoi;
    std::string svg;
    std::size_t fautes;
  } cas[] = {
      // A tick label of an x axis 30 px above the bottom, turned down the
      // page: 16 + 5 digits run past the bottom edge.
      {"a turned tick label past the bottom", dessin(taille, texte("300.000", "380.000", "16.000", "-1.600", "90", "-3.500")), 1},
      // The same label turned up the page stays inside.
      {"a label turned up", dessin(taille, texte("300.000", "380.000", "16.000", "-1.600", "-90", "-3.500")), 0},
      // The caption of a y axis whose base line is 9 px from the top: the
      // glyphs rise 16 px.
      {"a caption above the top", dessin(taille, texte("30.000", "13.000", "0.000", "-4.000", "0", "Sig")), 1},
      {"a caption lowered", dessin(taille, texte("30.000", "21.000", "0.000", "-4.000", "0", "Sig")), 0},
      // A long text that runs past the right edge (and below the bottom: one
      // fault for the text), and a half-size one that fits.
      {"a name past the right edge", dessin(taille, texte("80.000", "430.000", "0.000", "0.000", "0",
                                                          "POUTRE- Diagramme:N/My-EXPLOITATION-SERVICE_ELU_DURABLE-MZ=0.000")),
       1},
      {"a name at half size", dessin("height='450' width='810'",
                                     texte("80.000", "430.000", "0.000", "0.000", "0",
                                           "POUTRE- Diagramme:N/My-EXPLOITATION-SERVICE_ELU_DURABLE-MZ=0.000",
                                           "font-size=\"50%\" ")),
       0},
      // A viewBox sets the extent instead of width and height.
      {"a viewBox", dessin("viewBox='-50 -50 100 100' width='810' height='410'", texte("-40.000", "-20.000", "0.000", "0.000", "0", "Y")), 0},
      {"left of a viewBox", dessin("viewBox='0 0 100 100' width='810' height='410'", texte("-2.000", "50.000", "0.000", "0.000", "0", "Y")), 1},
      // A coordinate written as asterisks cannot be placed.
      {"a place unread", dessin(taille, texte("*********", "50.000", "0.000", "0.000", "0", "Y")), 1},
  };
  for (const Cas& c : cas) {
    std::size_t lus = 0;
    const std::vector<std::string> f = fautes_textes_dessin(c.svg, &lus);
    EXPECT_EQ(f.size(), c.fautes) << c.quoi << "\n" << c.svg;
  }
  EXPECT_EQ(fautes_textes_dessin("<p>no drawing</p>").size(), 1u);
  // Character references count as one character; blanks at the ends none.
  EXPECT_EQ(contenu_svg(" D&#233;formations &amp; contraintes "), "D?formations & contraintes");
  EXPECT_DOUBLE_EQ(taille_police_svg("50%"), 8.0);
  EXPECT_DOUBLE_EQ(taille_police_svg("12px"), 12.0);
  EXPECT_DOUBLE_EQ(taille_police_svg(""), 16.0);
}

// Texts written over each other: boxes that share more than a pixel along
// both axes cross, the pair named once.
TEST(DrawingTextChecks, FindTextsWrittenOverEachOther) {
  const std::string taille = "height='410' width='810'";
  struct Cas {
    const char* quoi;
    std::string corps;
    std::size_t fautes;
  } cas[] = {
      // Nine tick labels turned along an axis that lies off the drawing,
      // all moved in to x = 5: one blot (36 pairs).
      {"nine labels piled", [] {
         std::string c;
         for (int k = 1; k <= 9; ++k)
           c += texte("5.000", std::to_string(100 + k) + ".000", "6.000", "-0.600", "90",
                      "0." + std::to_string(k) + "00E-02");
         return c;
       }(),
       36},
      // Turned labels 1.3 em = 20.8 px across and their outline's half
      // pixel on each side, 21.8 px: 15 px apart they share 6.8 px, 20 px
      // apart 1.8 px, 21 px apart 0.8 px, less than the pixel a crossing
      // needs.
      {"turned labels 15 px apart", texte("100.000", "50.000", "6.000", "-0.600", "90", "1.0") +
                                        texte("115.000", "50.000", "6.000", "-0.600", "90", "2.0"),
       1},
      {"turned labels 20 px apart", texte("100.000", "50.000", "6.000", "-0.600", "90", "1.0") +
                                        texte("120.000", "50.000", "6.000", "-0.600", "90", "2.0"),
       1},
      {"turned labels 21 px apart", texte("100.000", "50.000", "6.000", "-0.600", "90", "1.0") +
                                        texte("121.000", "50.000", "6.000", "-0.600", "90", "2.0"),
       0},
      // The 20-wall plate's wide drawing as written before the outline was
      // counted: "86" ends at 879.796 + 2 x 0.64 x 16 = 900.276, "98"
      // starts at 899.724, 0.55 px before it; with their outlines they
      // share 1.55 px across and 21.2 px up, as a browser draws them.
      {"two point numbers outline to outline",
       texte("854.082", "186.735", "25.714", "-12.857", "0", "86") +
           texte("945.918", "186.735", "-46.194", "-19.286", "0", "98"),
       1},
      // A vertical label through a horizontal one: "0.500E-01" turned down
      // from (300, 200) crosses "-0.300E-01" written from (290, 230), though
      // it covers less than a fifth of its box.
      {"a turned label through a flat one", texte("300.000", "200.000", "16.000", "-2.000", "90", "0.500E-01") +
                                                texte("290.000", "230.000", "0.000", "0.000", "0", "-0.300E-01"),
       1},
      // Three tags 6.4 px apart read "EE23".
      {"three tags", texte("200.000", "200.000", "0.000", "0.000", "0", "E1") +
                         texte("206.400", "200.000", "0.000", "0.000", "0", "E2") +
                         texte("212.800", "200.000", "0.000", "0.000", "0", "E3"),
       3},
      // A caption over the top label of its axis; the same caption above it.
      {"a caption on a label", texte("400.000", "30.000", "0.000", "-4.000", "0", "Mz") +
                                   texte("408.000", "30.000", "0.000", "-4.000", "0", "0.150E-01"),
       1},
      {"a caption above a label", texte("400.000", "10.000", "0.000", "0.000", "0", "Mz") +
                                      texte("408.000", "32.000", "0.000", "0.000", "0", "0.150E-01"),
       0},
      // The numbers of two points 2 px apart, at the edge or inside: one
      // blot either way.
      {"point numbers at the edge", texte("756.700", "50.000", "0.000", "0.000", "0", "40006") +
                                        texte("756.700", "52.000", "0.000", "0.000", "0", "40007"),
       1},
      {"point numbers inside", texte("400.000", "50.000", "0.000", "0.000", "0", "40006") +
                                   texte("400.000", "52.000", "0.000", "0.000", "0", "40007"),
       1},
      // One text written twice at one place reads as one.
      {"a text twice", texte("50.000", "50.000", "0.000", "0.000", "0", "Cg") +
                           texte("50.000", "50.000", "0.000", "0.000", "0", "Cg"),
       0},
  };
  for (const Cas& c : cas) {
    const std::vector<std::string> f = fautes_chevauchements_dessin(dessin(taille, c.corps));
    EXPECT_EQ(f.size(), c.fautes) << c.quoi << "\n" << c.corps;
  }
  // The share is that of the smaller box: a short text inside a long one.
  BoiteTexte a{"a", 0, 100, 0, 20}, b{"b", 10, 20, 5, 15};
  EXPECT_DOUBLE_EQ(part_commune(a, b), 1.0);
  b = {"b", 90, 110, 0, 20};
  EXPECT_DOUBLE_EQ(part_commune(a, b), 0.5);
  b = {"b", 100, 110, 0, 20};
  EXPECT_DOUBLE_EQ(part_commune(a, b), 0.0);
  // Texts measured by their glyphs' advances: "0.300" is 0.64 + 0.32 + 3 x
  // 0.64 = 2.88 em = 46.08 px at 16 px, not the 3.3 em of five widest
  // glyphs, and its outline's half pixel on each side: 47.08 px across,
  // 1.3 em + 1 = 21.8 px high; bold 46.08 x 1.22 + 1 = 57.2176 px.
  const std::vector<BoiteTexte> boites = boites_textes_dessin(
      dessin(taille, texte("10.000", "50.000", "0.000", "0.000", "0", "0.300") +
                         texte("10.000", "90.000", "0.000", "0.000", "0", "0.300", "font-weight=\"bold\" ")));
  ASSERT_EQ(boites.size(), 2u);
  EXPECT_NEAR(boites[0].x1 - boites[0].x0, 47.08, 1e-9);
  EXPECT_NEAR(boites[0].y1 - boites[0].y0, 21.8, 1e-9);
  EXPECT_NEAR(boites[0].y0, 50.0 - 16.0 - 0.5, 1e-9);
  EXPECT_NEAR(boites[1].x1 - boites[1].x0, 57.2176, 1e-9);
}

// The marks of the efforts and the leaders run through no text.
TEST(DrawingTextChecks, FindMarksAndLeadersOnTexts) {
  const std::string taille = "height='410' width='810'";
  const auto ligne = [](const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2,
                        const std::string& couleur, const std::string& largeur) {
    return "  <line x1='" + x1 + "' y1='" + y1 + "' x2='" + x2 + "' y2='" + y2 + "' style='stroke:rgb(" + couleur +
           ");stroke-width:" + largeur + "' />\n";
  };
  // "0.200" from (100, 100): x 100 to 146.08, y 84 to 104.8.
  const std::string etiquette = texte("100.000", "100.000", "0.000", "0.000", "0", "0.200");
  struct Cas {
    const char* quoi;
    std::string corps;
    std::size_t fautes;
  } cas[] = {
      {"a diamond's side on a label", etiquette + ligne("90.000", "95.000", "110.000", "85.000", "  0,110,  0", "   2.000"), 1},
      {"a cross's arm on a label", etiquette + ligne("120.000", "80.000", "130.000", "90.000", "210,  0,  0", "   3.000"), 1},
      {"a leader through a label", etiquette + ligne("90.000", "95.000", "160.000", "95.000", "210,  0,  0", "   0.500"), 1},
      // A leader that ends on its tag's corner, a grid line, an axis: none.
      {"a leader to a tag's corner", etiquette + ligne("80.000", "120.000", "100.000", "104.800", "  0,110,  0", "   0.500"), 0},
      {"a grid line", etiquette + ligne("0.000", "95.000", "800.000", "95.000", "180,180,180", "   0.500"), 0},
      {"a mark beside a label", etiquette + ligne("150.000", "80.000", "160.000", "90.000", "210,  0,  0", "   3.000"), 0},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(fautes_marques_dessin(dessin(taille, c.corps)).size(), c.fautes) << c.quoi << "\n" << c.corps;
}

// ---- Graduations at their ticks, tags in their efforts' verdicts,
// leaders that end on their tags. The faults are those of drawings written
// before the labels were placed at their ticks: each fixture keeps the
// lines of such a drawing that show its fault, beside the same texts where
// they belong.

// A tick of the axes' colour and the text written right after it.
std::string trait_axe(const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2) {
  return "  <line x1='" + x1 + "' y1='" + y1 + "' x2='" + x2 + "' y2='" + y2 +
         "' style='stroke:rgb( 50, 50, 50);stroke-width:   1.500' />\n";
}

TEST(DrawingTextChecks, FindGraduationsAwayFromTheirTicks) {
  const std::string taille = "height='450' width='810'";
  // The ticks of the guide's justification diagram: dy = 4 px (an x tick
  // 8 px high), dx = 8 px (a y tick 16 px wide).
  const std::string tick_x = trait_axe("462.826", "328.948", "462.826", "320.948");
  const std::string tick_y = trait_axe("392.001", "58.392", "408.001", "58.392");
  // Two N labels of the 4 HA6 beam's diagram as written when its My labels
  // stood among them: "0.300" left of the axis, "1.20" right of it.
  const std::string ha6_y = trait_axe("392.000", "328.842", "408.000", "328.842") +
                            texte("345.920", "324.842", "0.000", "0.000", "0", "0.300") +
                            trait_axe("392.000", "230.189", "408.000", "230.189") +
                            texte("408.000", "230.189", "0.000", "-4.000", "0", "1.20");
  struct Cas {
    const char* quoi;
    std::string corps;
    std::size_t fautes;
  } cas[] = {
      // The My label "0.500E-01" written flat across its tick, among the N
      // labels, where it reads as one of them.
      {"an x graduation written flat", tick_x + texte("462.826", "314.148", "-42.000", "0.000", "0", "0.500E-01"), 1},
      {"the same turned at its tick",
       tick_x + texte("462.826", "320.948", "16.000", "-1.600", "90", "0.500E-01") + tick_y, 0},
      {"turned up from below the axis",
       tick_x + texte("462.826", "332.948", "16.000", "-1.600", "-90", "0.500E-01") + tick_y, 0},
      // "3.20" left of the axis 20 px below its tick, at the height of the
      // label of the tick below: the rule sets its base line 4 px above it.
      {"a y graduation half a step off",
       tick_x + tick_y + texte("356.161", "78.392", "0.000", "0.000", "0", "3.20"), 1},
      {"the same left of the axis at its tick",
       tick_x + tick_y + texte("356.161", "54.392", "0.000", "0.000", "0", "3.20"), 0},
      {"at its tick as the rule writes it", tick_x + tick_y + texte("408.001", "58.392", "0.000", "-4.000", "0", "3.20"),
       0},
      {"a y graduation turned", tick_x + tick_y + texte("408.001", "58.392", "0.000", "-4.000", "90", "3.20"), 1},
      // The slender wall's My label: its offset across taken from the My
      // range scaled by the Mz axis, 49 px right of its tick.
      {"a turned label a step off its tick",
       trait_axe("503.287", "204.000", "503.287", "196.000") +
           texte("503.287", "196.000", "16.000", "-49.233", "90", "0.200") + tick_y,
       1},
      {"the same 1.6 px off, as the rule sets it",
       trait_axe("503.287", "204.000", "503.287", "196.000") +
           texte("503.287", "196.000", "16.000", "-1.600", "90", "0.200") + tick_y,
       0},
      // "-0.300" turned the other way and a step off: the axis reads -0.900,
      // -0.300, -0.600 (and the label is off its tick).
      {"labels of one axis out of value order",
       tick_y + trait_axe("100.000", "204.000", "100.000", "196.000") +
           texte("100.000", "196.000", "16.000", "-1.600", "90", "-0.900") +
           trait_axe("150.000", "204.000", "150.000", "196.000") +
           texte("150.000", "196.000", "16.000", "-1.600", "90", "-0.600") +
           trait_axe("200.000", "204.000", "200.000", "196.000") +
           texte("200.000", "204.000", "16.000", "-47.000", "-90", "-0.300"),
       2},
      // The 4 HA6 beam's N-My diagram: the My label "0.300E-01" turned up
      // at its tick beside the N axis, between "1.20" right of the axis
      // above it and "0.300" left of it lower down, where the x axis
      // crosses at mid-height: inside the box of the N labels, it reads as
      // one of them. "-0.300E-01" at its tick left of them stands clear.
      {"an x graduation in the y labels' band",
       trait_axe("458.468", "365.726", "458.468", "357.726") +
           texte("458.468", "357.726", "16.000", "-1.600", "-90", "0.300E-01") + ha6_y,
       1},
      {"its neighbour beside the band",
       trait_axe("341.532", "365.726", "341.532", "357.726") +
           texte("341.532", "357.726", "16.000", "-1.600", "-90", "-0.300E-01") + ha6_y,
       0},
      {"the y labels alone", ha6_y, 0},
      // A caption after the axis line, a number written after a grid line:
      // no graduations.
      {"a caption after a tick", tick_x + texte("700.000", "340.000", "0.000", "0.000", "0", "My"), 0},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(fautes_graduations_dessin(dessin(taille, c.corps)).size(), c.fautes)
        << c.quoi << "\n" << c.corps << ::testing::PrintToString(fautes_graduations_dessin(dessin(taille, c.corps)));
}

// An axis keeps its end graduations: the ticks of an x axis (vertical,
// at x = 100, 150, 200 on the axis y = 200) and of a y axis (horizontal,
// at y = 100, 150 on the axis x = 400), each labelled or not; only the
// first and last tick along each axis count, whatever their order in the
// file.
TEST(DrawingTextChecks, FindAxesWithoutTheirEndGraduations) {
  const std::string taille = "height='450' width='810'";
  const auto x = [](const std::string& t, const std::string& v) {
    return trait_axe(t, "204.000", t, "196.000") +
           (v.empty() ? "" : texte(t, "196.000", "16.000", "-1.600", "90", v));
  };
  const auto y = [](const std::string& t, const std::string& v) {
    return trait_axe("392.000", t, "408.000", t) + (v.empty() ? "" : texte("408.000", t, "0.000", "-4.000", "0", v));
  };
  struct Cas {
    const char* quoi;
    std::string corps;
    std::vector<std::string> fautes;
  } cas[] = {
      {"every tick labelled", x("100.000", "-0.100") + x("150.000", "0.000") + x("200.000", "0.100"), {}},
      {"an inner tick unlabelled", x("100.000", "-0.100") + x("150.000", "") + x("200.000", "0.100"), {}},
      {"the last tick unlabelled", x("100.000", "-0.100") + x("150.000", "0.000") + x("200.000", ""),
       {"x axis without its end graduation at 200"}},
      {"the first tick unlabelled, written last", x("150.000", "0.000") + x("200.000", "0.100") + x("100.000", ""),
       {"x axis without its end graduation at 100"}},
      // A caption written right after a tick is no graduation.
      {"a caption after the last tick",
       x("100.000", "-0.100") + trait_axe("200.000", "204.000", "200.000", "196.000") +
           texte("700.000", "220.000", "0.000", "0.000", "0", "My"),
       {"x axis without its end graduation at 200"}},
      {"both ends of a y axis unlabelled", y("100.000", "") + y("150.000", ""),
       {"y axis without its end graduation at 100", "y axis without its end graduation at 150"}},
      {"a single tick unlabelled", y("100.000", ""), {}},
      {"the x axis whole, the y axis without an end", x("100.000", "-0.100") + x("200.000", "0.100") +
       y("100.000", "0.200") + y("150.000", ""), {"y axis without its end graduation at 150"}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(fautes_bouts_axes_dessin(dessin(taille, c.corps)), c.fautes) << c.quoi << "\n" << c.corps;
}

std::string etiquette_effort(const std::string& x, const std::string& y, const std::string& contenu, bool rouge) {
  return "  <text x='" + x + "' y='" + y + "' dx='0.000' dy='0.000' transform='rotate(0 " + x + " " + y +
         ")'   stroke=\"rgb(" + (rouge ? "210,  0,  0" : "  0,110,  0") + ")\"> " + contenu + "</text>\n";
}

TEST(DrawingTextChecks, FindTagsInAnotherVerdictsColour) {
  const std::string taille = "height='450' width='810'";
  const std::map<std::string, bool> guide = {{"E1", false}, {"E2", true}};
  std::map<std::string, bool> trente;
  for (int k = 1; k <= 30; ++k) trente["E" + std::to_string(k)] = k >= 26;
  struct Cas {
    const char* quoi;
    std::string corps;
    const std::map<std::string, bool>& verdicts;
    std::size_t fautes;
  } cas[] = {
      // The guide's justification diagram: E1 passes, named in red.
      {"a passing effort in a failing tag", etiquette_effort("414.546", "56.221", "E2, E1", true), guide, 1},
      {"split by verdict", etiquette_effort("414.546", "56.221", "E2", true) +
                               etiquette_effort("414.546", "78.021", "E1", false), guide, 0},
      {"a failing effort in green", etiquette_effort("414.546", "56.221", "E2, E1", false), guide, 1},
      // The wrapped tag of thirty efforts: E1 and E2 end its red line.
      {"a wrapped line of both verdicts",
       etiquette_effort("620.867", "213.393", "E26, E27, E28, E29, E30, E1, E2,", true) +
           etiquette_effort("620.867", "235.193", "E3, E4, E5, E6, E7, E8, E9, E10,", false),
       trente, 2},
      // Names without a verdict are not judged; black texts are no tags.
      {"names not judged", etiquette_effort("100.000", "100.000", "E7, E8", true), guide, 0},
      {"a black text", texte("100.000", "100.000", "0.000", "0.000", "0", "E1, E2"), guide, 0},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(fautes_couleurs_etiquettes(dessin(taille, c.corps), c.verdicts).size(), c.fautes) << c.quoi << "\n"
                                                                                                 << c.corps;
  EXPECT_EQ(noms_etiquette(" E26, E27,"), (std::vector<std::string>{"E26", "E27"}));

  // The verdicts read from a note: the legend that follows the drawing
  // gives each tag's effort, the summary each effort's verdict under its
  // limit state and situation.
  const std::string resume =
      "<summary><a href='#4'>ELU_DURABLE - EXPLOITATION_SERVICE  <span class=\"marque_non_justifiee\">&#10060;</span>"
      "</a></summary>\n<TR ALIGN=LEFT>\n<TD><a href='#5'>N350</a></TD>\n<TD><span class=\"marque_justifiee\">&#9989;"
      "</span></TD>\n</TR>\n<TR ALIGN=LEFT>\n<TD><a href='#9'>N354</a></TD>\n<TD><span class=\"marque_non_justifiee\">"
      "&#10060;</span></TD>\n</TR>\n";
  const auto legende = [](const std::string& dessin_svg, const std::string& premier, const std::string& second) {
    return "<object data = '" + dessin_svg + "'\n<CAPTION> L&#233;gende diagramme </CAPTION>\n<TR ALIGN=LEFT>\n"
           "<TD>effort</TD>\n<TD>Label</TD>\n</TR>\n<TR ALIGN=LEFT>\n<TD>" + premier +
           " - ELU_DURABLE-EXPLOITATION_SERVICE</TD>\n<TD>E1</TD>\n</TR>\n<TR ALIGN=LEFT>\n<TD>" + second +
           " - ELU_DURABLE-EXPLOITATION_SERVICE</TD>\n<TD>E2</TD>\n</TR>\n</TABLE>\n";
  };
  const std::string note = resume + legende("Svg_a/P_1.svg", "N350", "N354") + legende("Svg_a/P_2.svg", "N354", "N350");
  EXPECT_EQ(verdicts_note_html(note, "Svg_a/P_1.svg"), guide);
  EXPECT_EQ(verdicts_note_html(note, "Svg_a/P_2.svg"), (std::map<std::string, bool>{{"E1", true}, {"E2", false}}));
  // Without a drawing: a tag of two verdicts in two legends gets none.
  EXPECT_EQ(verdicts_note_html(note), (std::map<std::string, bool>{}));
  // Two loadings whose efforts share a title and differ in verdict: none.
  const std::string deux = resume + resume.substr(0, resume.find("marque_justifiee")) + "marque_non_justifiee" +
                           resume.substr(resume.find("marque_justifiee") + 16) + legende("Svg_a/P_1.svg", "N350", "N354");
  EXPECT_EQ(verdicts_note_html(deux, "Svg_a/P_1.svg"), (std::map<std::string, bool>{{"E2", true}}));
}

TEST(DrawingTextChecks, FindLeadersEndingAwayFromTheirTags) {
  const std::string taille = "height='450' width='810'";
  const auto renvoi = [](const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2) {
    return "  <line x1='" + x1 + "' y1='" + y1 + "' x2='" + x2 + "' y2='" + y2 +
           "' style='stroke:rgb(210,  0,  0);stroke-width:   0.500' />\n";
  };
  // The last line of the thirty efforts' tag: "E25" from x = 620.867, at
  // least 25.8 px wide in every browser font, at most 32.2 px.
  const std::string e25 = etiquette_effort("620.867", "300.593", "E25", false);
  struct Cas {
    const char* quoi;
    std::string corps;
    std::size_t fautes;
  } cas[] = {
      // The leader of the tag block, 14 px left of its last line.
      {"a leader beside its tag", e25 + renvoi("606.556", "329.196", "606.556", "305.393"), 1},
      {"a leader to the tag's start", e25 + renvoi("606.556", "329.196", "620.867", "305.393"), 0},
      // To the end of the widest glyphs' box: 6.4 px past the text a
      // narrow font draws.
      {"a leader to the widest box's end", e25 + renvoi("700.000", "329.196", "653.027", "305.393"), 1},
      {"within 2 px of the drawn text", e25 + renvoi("700.000", "329.196", "648.000", "305.393"), 0},
      {"a leader and no tag", renvoi("606.556", "329.196", "606.556", "305.393"), 1},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(fautes_renvois_dessin(dessin(taille, c.corps)).size(), c.fautes) << c.quoi << "\n" << c.corps;
}

// ---- The checks on small style sheets.

TEST(NoteMarkChecks, FindMarksThatDifferOnlyByHue) {
  struct Cas {
    const char* quoi;
    const char* css;
    std::size_t fautes;
  } cas[] = {
      // The former marks: a green and a red background of about the same
      // luminance (contrast 1.05), no text of their own.
      {"green and red of one luminance",
       ".marque_justifiee { background: #c8e6c9; border: 2px solid #2e7d32; }\n"
       ".marque_non_justifiee { background: #ffcdd2; border: 2px solid #c62828; }\n",
       1},
      {"a light and a dark background",
       ".marque_justifiee { background: #e8f5e9; border: 1px solid #2e7d32; }\n"
       ".marque_non_justifiee { background: #b71c1c; border: 2px solid #000; }\n",
       0},
      {"one background alike, words apart",
       ".marque_justifiee, .marque_non_justifiee { background: #ffffff; }\n"
       ".marque_justifiee::after { content: \" OK\"; }\n.marque_non_justifiee::after { content: \" NON\"; }\n",
       0},
      {"the same word in both",
       ".marque_justifiee, .marque_non_justifiee { background: white; }\n"
       ".marque_justifiee::after, .marque_non_justifiee::after { content: \"!\"; }\n",
       1},
      {"a word in one mark only",
       ".marque_justifiee { background: rgb(200, 230, 201); }\n.marque_non_justifiee { background: #ffcdd2; }\n"
       ".marque_non_justifiee::after { content: \" NON\"; }\n",
       1},
      {"a colour named", ".marque_justifiee { background: white; }\n.marque_non_justifiee { background: black; }\n", 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(fautes_contraste_marques(c.css, "css").size(), c.fautes) << c.quoi;
  EXPECT_NEAR(contraste({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
  EXPECT_NEAR(contraste({200, 230, 201}, {255, 205, 210}), 1.05, 0.01);
}

TEST(NoteMarkChecks, TheNoteStyleSheetsTellTheVerdictsApart) {
  for (const char* nom : {"default.css", "print.css"}) {
    const std::string css = lire_fichier(fs::path(KVO_SOURCE_DIR) / "resources/files" / nom);
    ASSERT_FALSE(css.empty()) << nom;
    EXPECT_EQ(fautes_contraste_marques(css, nom), std::vector<std::string>{});
    // Both: the luminance and the words, each enough on its own.
    std::array<double, 3> oui{}, non{};
    ASSERT_TRUE(couleur_css(valeur_propriete(declarations_classe(css, "marque_justifiee"), "background"), oui)) << nom;
    ASSERT_TRUE(couleur_css(valeur_propriete(declarations_classe(css, "marque_non_justifiee"), "background"), non))
        << nom;
    EXPECT_GE(contraste(oui, non), 3.0) << nom;
    EXPECT_NE(contenu_genere(css, "marque_justifiee"), "") << nom;
    EXPECT_NE(contenu_genere(css, "marque_justifiee"), contenu_genere(css, "marque_non_justifiee")) << nom;
  }
}

}  // namespace
}  // namespace kvo::testing::drawing_texts_test
