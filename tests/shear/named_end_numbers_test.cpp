// The number of an end of a wall the note names, where the dots of the
// points around it leave no place beside it and no leader clear of them:
// it is written apart, its leader over those dots, never through a text or
// a centre's mark.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "report/svg_colours.h"
#include "report/svg_support.h"
#include "report/svg_text.h"
#include "shear/zone_drawing.h"
#include "svg_elements.h"

namespace kvo {
namespace {

using testing::ElementSvg;
using testing::elements_svg;

// A page of 1,000 x 1,000 px for 1 x 1 m: a dot of 0.02 m is 20 px in
// radius, its mark 21 px each way. Points every 0.03 m (30 px) over
// 0.30 x 0.30 m about P at (0.5, 0.5), page (500, 500): their marks
// overlap into one block from 329 to 671 px each way. Inside it, right of
// P, a centre's mark 16 px square about (545, 500), between two dots.
class NamedEndNumber : public testing::SvgFixture {
 protected:
  void SetUp() override {
    SvgFixture::SetUp();
    UTL_04_INITIALISE_SVG({1000, 1000}, {0.0, 1.0}, {0.0, 1.0});
    for (int i = -5; i <= 5; ++i)
      for (int j = -5; j <= 5; ++j) {
        const SvgPoint p{0.5 + 0.03 * i, 0.5 + 0.03 * j};
        if (i == 0 && j == 0) rang_p_ = points_.size();
        points_.push_back(p);
        dessiner_point_jonction(p, COULEUR_BLEU);
      }
    svg_record_mark(CENTRE);
    clear();
  }
  static constexpr SvgTextBox CENTRE{537.0, 553.0, 492.0, 508.0};
  std::vector<SvgPoint> points_;
  std::size_t rang_p_ = 0;
};

TEST_F(NamedEndNumber, GoesApartWithALeaderOverTheDotsAroundIt) {
  NumerotationJonctions numerotation(points_);
  // Every place beside P lies on the dots, and every leader out of the
  // block runs over one: written as any end, the number is left out.
  EXPECT_EQ(numerotation.ecrire(85, rang_p_, {0.02, -0.02}, COULEUR_BLEU, true), NumeroEcrit::omis);
  EXPECT_TRUE(elements_svg(out(), "text").empty());
  EXPECT_EQ(numerotation.ecrire_par_dessus_les_points(85, rang_p_, COULEUR_BLEU), NumeroEcrit::renvoi);
  const std::vector<ElementSvg> t = elements_svg(out(), "text");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].contenu, "85");
  const std::vector<ElementSvg> lignes = elements_svg(out(), "line");
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].trait(), "0,0,255");
  const SvgPoint a{std::atof(lignes[0].attribut("x1").c_str()), std::atof(lignes[0].attribut("y1").c_str())};
  const SvgPoint b{std::atof(lignes[0].attribut("x2").c_str()), std::atof(lignes[0].attribut("y2").c_str())};
  // From P, out of the block of dots (its end beyond 171 px from P along
  // x or y), over the dots but not through the centre's mark.
  EXPECT_NEAR(a.x, 500.0, 1e-3);
  EXPECT_NEAR(a.y, 500.0, 1e-3);
  EXPECT_GE(std::max(std::fabs(b.x - 500.0), std::fabs(b.y - 500.0)), 171.0 - 1.0);
  EXPECT_FALSE(svg_segment_crosses_box(a, b, CENTRE));
  // The number's box lies clear of the block and of every dot.
  const double x = std::atof(t[0].attribut("x").c_str()) + std::atof(t[0].attribut("dx").c_str());
  const double y = std::atof(t[0].attribut("y").c_str()) + std::atof(t[0].attribut("dy").c_str());
  const SvgTextBox boite{x - 0.5, x + svg_text_width("85", 16.0) + 0.5, y - 16.5, y + 5.3};
  EXPECT_FALSE(svg_boxes_cross(boite, {329.0, 671.0, 329.0, 671.0}));
}

// A point inside a text: even over the dots, every leader runs through the
// text; the number is left out rather than written over a text.
TEST_F(NamedEndNumber, IsLeftOutWhereEveryLeaderRunsThroughAText) {
  svg_record_text({250.0, 750.0, 250.0, 750.0}, "X");
  NumerotationJonctions numerotation(points_);
  EXPECT_EQ(numerotation.ecrire_par_dessus_les_points(85, rang_p_, COULEUR_BLEU), NumeroEcrit::omis);
  EXPECT_TRUE(elements_svg(out(), "text").empty());
  EXPECT_TRUE(elements_svg(out(), "line").empty());
}

}  // namespace
}  // namespace kvo
