// The rules by which the one chooser places the tags of the efforts and the
// graduations of the axes: a tag nearer its own marks than any other, a
// leader over no other mark and across no other leader, a graduation at its
// tick on either side of its axis, the labels of an axis off the frame at
// the frame's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/svg_axes.h"
#include "report/svg_text.h"
#include "svg_support.h"

namespace kvo {
namespace {

using testing::count_lines_with;
using testing::SvgFixture;

class SvgPlacementRules : public SvgFixture {};

// A tag reads as naming the mark whose centre lies nearest to it, both as
// wide as its box and as narrow as its least glyphs; within a pixel, by
// the centre nearest to its own centre. Own
// mark centred at (100, 100) (box 95 to 105), another at (140, 100) (box
// 135 to 145); the tag's box runs from y 90 to 110 and along x as given.
TEST_F(SvgPlacementRules, TagNearerItsOwnMarkThanAnyOther) {
  const SvgTextBox propre{95.0, 105.0, 95.0, 105.0};
  const SvgTextBox autre{135.0, 145.0, 95.0, 105.0};
  struct Cas {
    const char* quoi;
    double x0, x1;
    bool attendu;
  } cas[] = {
      // 106 - 100 = 6 px from its own centre, 140 - 126 = 14 from the other.
      {"right beside its own mark", 106.0, 126.0, true},
      // 112 - 100 = 12 from its own, 140 - 132 = 8 from the other.
      {"nearer the other mark", 112.0, 132.0, false},
      // 10 and 10: a tie reads as either.
      {"halfway", 110.0, 130.0, false},
      // 9.7 and 10.3: nearer its own by 0.6 px, within the tie, and its
      // centre (119.7, 100) nearer its own too.
      {"nearer its own within the tie", 109.7, 129.7, true},
      // 9 and 11: by 2 px.
      {"nearer its own by more than the tie", 109.0, 129.0, true},
      // Left of its own: 100 - 90 = 10 from it, 140 - 90 = 50 from the other.
      {"left of its own mark", 70.0, 90.0, true},
  };
  for (const Cas& c : cas) {
    const std::vector<SvgTextBox> boites{{c.x0, c.x1, 90.0, 110.0}};
    EXPECT_EQ(svg_nearer_own_marks(boites, {}, {propre}, {propre, autre}), c.attendu) << c.quoi;
  }
  // Left of its own mark, 10 px from it, and 14 px above a third mark
  // centred at (80, 124): as wide as its box (70 to 90) it reads as its
  // own. Its glyphs at their least width, 70.5 to 83 across and 90.5 to
  // 109.5 high: 1 em = 19 / 1.3 = 14.615 px, the base line 0.3 em above the
  // foot at 105.115, the least glyphs from 0.875 em above it (92.33) to
  // 0.18 em below it (107.75): 17 px from its own centre, 16.25 from the
  // third's: it would read as the third's.
  const SvgTextBox dessous{75.0, 85.0, 119.0, 129.0};
  const std::vector<SvgTextBox> boite{{70.0, 90.0, 90.0, 110.0}};
  EXPECT_TRUE(svg_nearer_own_marks(boite, {{70.5, 89.5, 90.5, 109.5}}, {propre}, {propre, dessous}));
  EXPECT_FALSE(svg_nearer_own_marks(boite, {{70.5, 83.0, 90.5, 109.5}}, {propre}, {propre, dessous}));
  // Each line of a block is read alone: a second line from y 112 to 132
  // under the first, x 112 to 132, lies hypot(12, 12) = 16.97 px from its
  // own centre and hypot(8, 12) = 14.42 px from the other.
  EXPECT_FALSE(svg_nearer_own_marks({{106.0, 126.0, 90.0, 110.0}, {112.0, 132.0, 112.0, 132.0}}, {}, {propre},
                                    {propre, autre}));
  // Several own marks (nearby efforts sharing one tag): the nearest counts.
  const SvgTextBox propre_2{125.0, 135.0, 95.0, 105.0};
  EXPECT_TRUE(svg_nearer_own_marks({{112.0, 132.0, 90.0, 110.0}}, {}, {propre, propre_2}, {propre, propre_2, autre}));
}

// The tag E1 of the mark A at (100, 100), a mark B at (130, 100). "E1" at
// 16 px: 16 x (0.73 + 0.64) = 21.92 px wide, its box half a pixel more on
// each side. At (137, 104) its box runs x 136.5 to 159.42: 6.5 px from B's
// centre, 36.5 from A's; at (60, 104), x 59.5 to 82.42: 17.58 px from A's,
// 47.58 from B's.
TEST_F(SvgPlacementRules, ATagTakesNoPlaceNearerAnotherMark) {
  const SvgTextBox a{96.0, 104.0, 96.0, 104.0};
  const SvgTextBox b{126.0, 134.0, 96.0, 104.0};
  const std::vector<SvgPlace> places{{{137.0, 104.0}, {0.0, 0.0}, true, 0}, {{60.0, 104.0}, {0.0, 0.0}, true, 0}};
  struct Cas {
    const char* quoi;
    bool avec_ses_marques;
    std::size_t rang;
  } cas[] = {{"read by proximity", true, 1}, {"any free place", false, 0}};
  for (const Cas& c : cas) {
    UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
    svg_record_mark(a);
    svg_record_mark(b);
    SvgPlaceRule regle;
    if (c.avec_ses_marques) regle.marques_propres = {a};
    EXPECT_EQ(svg_place_block({{"E1", std::nullopt}}, 0.0, places, regle), std::optional<std::size_t>(c.rang))
        << c.quoi;
  }
}

// Leaders kept clear: from the mark at (120, 100), a tag at (112, 60)
// (drawn at least from x 112 to 129.76, y 44 to 64.8) takes a leader up to
// (120, 64.8), across the leader recorded from (50, 80) to (200, 80); a tag
// at (112, 130) (y from 114) one down to (120, 114), across none.
TEST_F(SvgPlacementRules, ALeaderCrossesNoOtherLeader) {
  const std::vector<SvgPlace> places{{{112.0, 60.0}, {0.0, 0.0}, true, 0}, {{112.0, 130.0}, {0.0, 0.0}, true, 0}};
  struct Cas {
    const char* quoi;
    bool degage;
    std::size_t rang;
    const char* trait;
  } cas[] = {{"kept clear", true, 1, "<line x1='120.000' y1='100.000' x2='120.000' y2='114.000'"},
             {"not asked", false, 0, "<line x1='120.000' y1='100.000' x2='120.000' y2='64.800'"}};
  for (const Cas& c : cas) {
    UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
    svg_record_line({50.0, 80.0}, {200.0, 80.0});
    SvgPlaceRule regle;
    regle.trait_degage = c.degage;
    clear();
    EXPECT_EQ(svg_place_block({{"E1", std::nullopt}}, 0.0, places, regle, std::nullopt, std::nullopt,
                              SvgPoint{120.0, 100.0}, {true, true}),
              std::optional<std::size_t>(c.rang))
        << c.quoi;
    // The leader drawn ends on the tag taken.
    EXPECT_NE(out().find(c.trait), std::string::npos) << c.quoi << out();
  }
}

// A failing effort's cross centred at (100, 100) (box 97 to 103) drawn on a
// passing effort's diamond centred at (104, 100) (box 94 to 114 by 90 to
// 110). A tag at (70, 60) (box x 69.5 to 91.42, y 43.5 to 65.3; drawn at
// least to x 87.76, y 64.8) lies hypot(8.58, 34.7) = 35.75 px from the
// cross's centre, hypot(12.58, 34.7) = 36.9 from the diamond's, but its
// leader to (87.76, 64.8) starts on the diamond; the tag at (70, 104), box
// x 69.5 to 91.42 beside the cross (8.58 px from its centre, 12.58 from
// the diamond's), needs none.
TEST_F(SvgPlacementRules, ALeaderStartingOnAnotherMarkIsNotTaken) {
  const SvgTextBox croix{97.0, 103.0, 97.0, 103.0};
  const SvgTextBox losange{94.0, 114.0, 90.0, 110.0};
  const std::vector<SvgPlace> places{{{70.0, 60.0}, {0.0, 0.0}, true, 0}, {{70.0, 104.0}, {0.0, 0.0}, true, 0}};
  struct Cas {
    const char* quoi;
    bool avec_ses_marques;
    std::size_t rang;
  } cas[] = {{"its own marks known", true, 1}, {"the marks holding its start spared", false, 0}};
  for (const Cas& c : cas) {
    UTL_04_INITIALISE_SVG({300, 300}, {0.0, 300.0}, {0.0, 300.0});
    svg_record_mark(losange);
    svg_record_mark(croix);
    SvgPlaceRule regle;
    regle.trait_degage = true;
    if (c.avec_ses_marques) regle.marques_propres = {croix};
    EXPECT_EQ(svg_place_block({{"E3", std::nullopt}}, 0.0, places, regle, std::nullopt, std::nullopt,
                              SvgPoint{100.0, 100.0}, {true, false}),
              std::optional<std::size_t>(c.rang))
        << c.quoi;
  }
}

// The x axis of an 800 x 400 frame from -10 to 10 both ways, step 5: the
// tick at x = 5 stands at page x 600 on the axis at page y 200 (40 px a
// unit); dx = 8 px, dy = 4 px, the label's offset 2 dx = 16 px along it
// and 0.2 dx = 1.6 px across. "5.00", 16 x (3 x 0.64 + 0.32) = 35.84 px
// long, turned down from 212 px (right of the tick, x 596.8 to 617.6) or up
// from 180 px (left of it, x 582.4 to 603.2). With texts over both ("A"
// below the axis right of the tick, "B" above it left of the tick), it
// stays turned as the rest of its axis (read down, the image having room
// below the axis for every label), at its tick: right of it (x 596.8 to
// 617.6, clear of "B" ending at 590), on the stretch of its tick's line
// above "A" (which starts at y = 205) within reach of the axis.
TEST_F(SvgPlacementRules, AnXGraduationKeepsItsAxisWayWhereItsPlacesAreTaken) {
  UTL_04_INITIALISE_SVG({800, 400}, {-10.0, 10.0}, {-10.0, 10.0}, 5.0, 5.0, {}, {}, {}, {}, {}, "(F8.2)", "(F8.2)");
  svg_record_text({606.0, 620.0, 205.0, 260.0}, "A");
  svg_record_text({575.0, 590.0, 140.0, 185.0}, "B");
  clear();
  UTL_04_AFFICHER_AXEX_SVG();
  const std::string svg = out();
  EXPECT_EQ(count_lines_with(svg, "> 5.00</text>"), 1) << svg;
  for (const std::string& l : testing::split_lines(svg))
    if (l.find("> 5.00</text>") != std::string::npos) {
      EXPECT_NE(l.find("transform='rotate(90 600.000 "), std::string::npos) << l;
    }
  EXPECT_EQ(count_lines_with(svg, "rotate(-90 "), 0) << svg;
  // The other ticks keep their first place, turned down from below the axis.
  EXPECT_NE(svg.find("transform='rotate(90 200.000 196.000)'   stroke=\"rgb(  0,  0,  0)\"> -5.00</text>"),
            std::string::npos)
      << svg;
}

// A y axis whose top tick stands 3.4 px below the image's top: y from -480
// to 44.5 over 400 px, step 40, the tick 40 at 400 x 4.5 / 524.5 = 3.432 px.
// Its label, above it as a positive value's, would start above the image: no
// tick is drawn there, so that the axis ends at a labelled tick (-40 ...
// -400 below the origin keep theirs).
TEST_F(SvgPlacementRules, NoYTickWhereItsLabelCannotReadInsideTheImage) {
  UTL_04_INITIALISE_SVG({800, 400}, {-10.0, 10.0}, {-480.0, 44.5}, 5.0, 40.0, {}, {}, {}, {}, {}, "(F8.2)", "(F8.2)");
  clear();
  UTL_04_AFFICHER_AXEY_SVG();
  const std::string svg = out();
  EXPECT_EQ(svg.find("y1='3.432'"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("> 40.00</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("> -40.00</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("> -400.00</text>"), std::string::npos) << svg;
}

// A frame lying left of its y axis: x from -0.075 to -0.045 (the axis at
// x = 0 is 1694 px to the right), y from -0.0066 to 0.0066, step 0.001:
// ticks at +-0.001 to +-0.005 (below 0.9 x 0.0066 = 0.00594), 30.3 px
// apart. They stand on the frame's right edge, from 800 - 8 to 800 + 8 px,
// and each keeps its label there, moved left into the drawing.
TEST_F(SvgPlacementRules, AnAxisOffTheFrameIsLabelledAtTheFramesEdge) {
  UTL_04_INITIALISE_SVG({800, 400}, {-0.075, -0.045}, {-0.0066, 0.0066}, 0.003, 0.001, {}, {}, {}, {}, {}, "(G10.3)",
                        "(G10.3)");
  UTL_04_AFFICHER_AXEY_SVG();
  const std::vector<std::string> l = lines();
  std::vector<std::string> labels;
  int ticks = 0;
  for (std::size_t k = 0; k < l.size(); ++k) {
    if (l[k].find("<line x1='792.000'") == std::string::npos || l[k].find("x2='808.000'") == std::string::npos)
      continue;
    ++ticks;
    if (k + 1 < l.size() && l[k + 1].find("<text") != std::string::npos)
      labels.push_back(l[k + 1].substr(l[k + 1].find("\"> ") + 3, l[k + 1].find("</text>") - l[k + 1].find("\"> ") - 3));
  }
  EXPECT_EQ(ticks, 10);
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"-0.100E-02", "-0.200E-02", "-0.300E-02", "-0.400E-02", "-0.500E-02",
                                              "0.100E-02", "0.200E-02", "0.300E-02", "0.400E-02", "0.500E-02"}));
}

// The column of the y labels about a box's height: the labels beside that
// height and the nearest one wholly above and wholly below it. Labels at
// x 100 to 140 (y 10 to 30), 100 to 145 (y 50 to 70), 100 to 200 (y 90 to
// 110) and 100 to 130 (y 130 to 150).
TEST_F(SvgPlacementRules, TheYLabelsColumnAboutABoxsHeight) {
  const std::vector<SvgTextBox> y = {{100.0, 140.0, 10.0, 30.0},
                                     {100.0, 145.0, 50.0, 70.0},
                                     {100.0, 200.0, 90.0, 110.0},
                                     {100.0, 130.0, 130.0, 150.0}};
  struct Cas {
    const char* quoi;
    SvgTextBox boite;
    std::optional<SvgTextBox> colonne;
  };
  const Cas cas[] = {
      // Between the first two: they alone, 145 wide.
      {"between two short labels",
       {150.0, 160.0, 32.0, 48.0},
       SvgTextBox{100.0, 145.0, 10.0, 70.0}},
      // Beside the second: it and its neighbours above and below, the long
      // third among them.
      {"beside a label", {150.0, 160.0, 55.0, 65.0}, SvgTextBox{100.0, 200.0, 10.0, 110.0}},
      // Above every label: the first alone, beside nothing of it.
      {"above the column", {150.0, 160.0, 0.0, 5.0}, SvgTextBox{100.0, 140.0, 10.0, 30.0}},
      // Below every label: the last alone.
      {"below the column", {150.0, 160.0, 160.0, 170.0}, SvgTextBox{100.0, 130.0, 130.0, 150.0}},
      // Over its whole height: every label.
      {"along the whole column", {150.0, 160.0, 0.0, 200.0}, SvgTextBox{100.0, 200.0, 10.0, 150.0}},
  };
  for (const Cas& c : cas) {
    const std::optional<SvgTextBox> col = svg_y_labels_column(y, c.boite);
    ASSERT_TRUE(col.has_value()) << c.quoi;
    EXPECT_EQ(col->x0, c.colonne->x0) << c.quoi;
    EXPECT_EQ(col->x1, c.colonne->x1) << c.quoi;
    EXPECT_EQ(col->y0, c.colonne->y0) << c.quoi;
    EXPECT_EQ(col->y1, c.colonne->y1) << c.quoi;
  }
  EXPECT_FALSE(svg_y_labels_column({}, {150.0, 160.0, 32.0, 48.0}).has_value());
  // Two labels at one height above the box, right of the axis (a kept place)
  // and left of it (where the label was written): both are the nearest one,
  // whichever comes first, so the column reaches left over the box.
  const std::vector<SvgTextBox> meme_hauteur = {{100.0, 140.0, 10.0, 30.0}, {40.0, 80.0, 10.0, 30.0}};
  const SvgTextBox dessous{50.0, 60.0, 40.0, 60.0};
  for (const bool inverse : {false, true}) {
    std::vector<SvgTextBox> y2 = meme_hauteur;
    if (inverse) std::swap(y2[0], y2[1]);
    const std::optional<SvgTextBox> col = svg_y_labels_column(y2, dessous);
    ASSERT_TRUE(col.has_value());
    EXPECT_EQ(col->x0, 40.0) << inverse;
    EXPECT_EQ(col->x1, 140.0) << inverse;
  }
}

// Long y labels far down the axis leave room beside the short ones near the
// x axis. A frame 800 x 400 px, x from -10 to 2 (66.667 px a unit, the y
// axis at 666.667 px), y from -2000 to 400 (1/6 px a unit, the x axis at
// 66.667 px), steps 1 and 200, dx 8 px, dy 4 px. The x tick 1.00 stands at
// 733.333 px; turned down from below the axis, anchored at (733.333,
// 62.667), its box runs over x 734.933 - 4.8 - 0.5 = 729.633 to 734.933 +
// 16 + 0.5 = 751.433 and y 78.167 to 115.007. Beside it the label "-200."
// (tick at 100 px, box y 87.5 to 109.3) between "200." above and "-400."
// below: a column from 674.167 to 674.667 + 16 x 2.60 + 0.5 = 716.767 px.
// The long "-0.100E+04" (16 x 6.09 = 97.44 px, to 772.6 px) stands 167 px
// lower: 1.00 keeps its first place.
TEST_F(SvgPlacementRules, AnXGraduationBesideShortYLabelsWhereLongOnesStandFarAlongTheAxis) {
  UTL_04_INITIALISE_SVG({800, 400}, {-10.0, 2.0}, {-2000.0, 400.0}, 1.0, 200.0, {}, {}, {}, {}, {},
                        "(F8.2)", "(G10.3)");
  svg_reserve_y_axis_labels();
  UTL_04_AFFICHER_AXEX_SVG();
  UTL_04_AFFICHER_AXEY_SVG();
  const std::string svg = out();
  EXPECT_NE(svg.find("<text x='733.333' y='62.667' dx='16.000' dy='-1.600' transform='rotate(90 "
                     "733.333 62.667)'   "
                     "stroke=\"rgb(  0,  0,  0)\"> 1.00</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("> -0.100E+04</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("> -200.</text>"), std::string::npos) << svg;
}

// A y tick 6.667 px below the drawing's top: a frame 800 x 400 px, y from
// -550 to 50 (2/3 px a unit), step 40, the tick 40 at (50 - 40) x 2/3 =
// 6.667 px, dy 4 px. Above it the label's base line would lie at 2.667 px:
// its box (16 px above the base line, and the outline) would cross the top
// edge. Pushed in below the edge its base line would stand 11 px under its
// tick, where a positive value's label reads as the tick's below: it is
// left out. The tick -40 at 60 px keeps its place below its tick.
TEST_F(SvgPlacementRules, AYLabelWithNoRoomAboveItsTickIsLeftOut) {
  UTL_04_INITIALISE_SVG({800, 400}, {-2.75, 1.25}, {-550.0, 50.0}, 0.3, 40.0);
  UTL_04_AFFICHER_AXEY_SVG();
  const std::string svg = out();
  EXPECT_EQ(svg.find("> 40.0</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<text x='558.000' y='60.000' dx='0.000' dy='4.000' transform='rotate(0 "
                     "558.000 60.000)'   "
                     "stroke=\"rgb(  0,  0,  0)\"> -40.0</text>"),
            std::string::npos)
      << svg;
}

}  // namespace
}  // namespace kvo
