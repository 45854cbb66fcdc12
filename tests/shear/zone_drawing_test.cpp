// The zones of the shear drawings: shapes, colours and labels of each zone
// code, the crosses' half-extents. Drawn on a page of 1000 x 1000 pixels for
// 10 x 10 m, so that a world length reads as a hundred pixels.
#include "shear/zone_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "report/svg_support.h"
#include "sections/morphology.h"
#include "svg_elements.h"

namespace kvo {
namespace {

using testing::ElementSvg;
using testing::elements_svg;

class ShearZoneDrawing : public testing::SvgFixture {
 protected:
  void SetUp() override {
    SvgFixture::SetUp();
    UTL_04_INITIALISE_SVG({1000, 1000}, {0.0, 10.0}, {0.0, 10.0});
  }
  static UEF_VECTOR contour(const std::vector<std::array<double, 3>>& points) {
    UEF_VECTOR v;
    for (const auto& p : points) {
      CIS_POINT_CONTOUR c;
      c.NUMERO = static_cast<std::int32_t>(p[0]);
      c.Y = p[1];
      c.Z = p[2];
      VECTOR_AJOUTER(v, c);
    }
    return v;
  }
  static CIS_POINT_JONCTION_PAROIS jonction(double y, double z) {
    CIS_POINT_JONCTION_PAROIS p;
    p.COORDONNEE_Y = y;
    p.COORDONNEE_Z = z;
    return p;
  }
  static constexpr std::array<double, 2> DIX{0.0, 10.0};
};

TEST(ShearZoneCross, HalfExtentsFollowTheRanges) {
  struct Cas {
    const char* nom;
    std::array<double, 2> y, z;
    double hy, hz;
  };
  // Cross units dy, dz are a hundredth of the ranges, L = sqrt(dy^2 + dz^2).
  const double l_10_2 = std::sqrt(0.1 * 0.1 + 0.02 * 0.02);
  const double l_10_1 = std::sqrt(0.1 * 0.1 + 0.01 * 0.01);
  const double l_1_4 = std::sqrt(0.01 * 0.01 + 0.04 * 0.04);
  const double l_1_1 = std::sqrt(2.0) * 0.01;
  const std::vector<Cas> cas = {
      // dz/dy = 0.2 is not above dy/dz = 5: sy = max(0.2, 0.2), sz = 1, and
      // hy = L x 0.2 x 5 = L.
      {"10 x 2", {-5, 5}, {0, 2}, l_10_2, l_10_2},
      // dz/dy = 0.1: sy is held to 0.2, hy = L x 0.2 x 10 = 2 L.
      {"10 x 1", {0, 10}, {0, 1}, 2.0 * l_10_1, l_10_1},
      // Taller than wide: sy = 1, sz = max(0.2, 0.25); hy = L x 0.25.
      {"1 x 4", {0, 1}, {-2, 2}, 0.25 * l_1_4, 0.25 * l_1_4},
      // A square takes the second branch: sy = sz = 1.
      {"1 x 1", {0, 1}, {0, 1}, l_1_1, l_1_1},
  };
  for (const Cas& c : cas) {
    const std::array<double, 2> h = demi_branches_croix(c.y, c.z);
    EXPECT_NEAR(h[0], c.hy, 1e-15) << c.nom;
    EXPECT_NEAR(h[1], c.hz, 1e-15) << c.nom;
  }
}

TEST_F(ShearZoneDrawing, OuterContourIsAClosedGreyPolygonThenBlackNumbers) {
  const UEF_VECTOR points = contour({{1, 1, 1}, {2, 5, 1}, {7, 5, 4}});
  CIS_DESSIN_ZONE("CONTOUR EXTERIEUR", ZONE_CONTOUR_EXTERIEUR, points, DIX, DIX);
  const std::vector<ElementSvg> e = elements_svg(out());
  ASSERT_EQ(e.size(), 4u) << out();
  EXPECT_EQ(e[0].balise, "path");
  // Four points, the first repeated, closed and filled.
  const std::string d = e[0].attribut("d");
  EXPECT_NE(d.find("M100.000 900.000\n  L500.000 900.000\n  L500.000 600.000\n  L100.000 900.000\n  Z"),
            std::string::npos)
      << d;
  EXPECT_EQ(e[0].remplissage(), "153,153,153");
  EXPECT_EQ(e[0].trait(), "0,0,0");
  // Labels: ly = lz = 10 / 50 = 0.2 m, written as (20, -20) pixels.
  const std::vector<std::string> numeros = {"1", "2", "7"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(e[i + 1].balise, "text");
    EXPECT_EQ(e[i + 1].contenu, numeros[i]);
    EXPECT_EQ(e[i + 1].trait(), "0,0,0");
    EXPECT_EQ(e[i + 1].attribut("dx"), "20.000");
    EXPECT_EQ(e[i + 1].attribut("dy"), "-20.000");
  }
  EXPECT_EQ(e[3].attribut("x"), "500.000");
  EXPECT_EQ(e[3].attribut("y"), "600.000");
}

// A contour number reads as its own point's by the page's rule, the points'
// marks recorded first as the morphology drawing records them: A (1, 1) m
// at (100, 900) px and B (1.3, 1.2) m at (130, 880) px. A's number at its
// offset (20, -20) px, its box 119.5 to 130.74 across (16 x 0.64 = 10.24
// px and the outline) and 863.5 to 885.3 high, would lie over B's point
// (the pixel around it, 129 to 131 by 879 to 881): it goes to the other
// side across, its base line 0.2 + 0.16 m (the glyphs' height) below A,
// dy 36 px, 27.58 px from A and 39.5 px from B. B's number stands at its
// offset.
TEST_F(ShearZoneDrawing, AContourNumberReadsAsItsOwnPoint) {
  const UEF_VECTOR points = contour({{1, 1.0, 1.0}, {2, 1.3, 1.2}, {3, 5.0, 1.0}});
  enregistrer_marques_points(points);
  CIS_DESSIN_ZONE("CONTOUR EXTERIEUR", ZONE_CONTOUR_EXTERIEUR, points, DIX, DIX);
  const std::vector<ElementSvg> t = elements_svg(out(), "text");
  ASSERT_EQ(t.size(), 3u) << out();
  EXPECT_EQ(t[0].contenu, "1");
  EXPECT_EQ(t[0].attribut("dx"), "20.000");
  EXPECT_EQ(t[0].attribut("dy"), "36.000");
  EXPECT_EQ(t[1].contenu, "2");
  EXPECT_EQ(t[1].attribut("dx"), "20.000");
  EXPECT_EQ(t[1].attribut("dy"), "-20.000");
}

// Two zones naming one point (a contour and a node of the morphology)
// write its number once, where the first wrote it, at its first place or
// not: the points A and B as above.
TEST_F(ShearZoneDrawing, APointOfTwoZonesIsNumberedOnce) {
  const UEF_VECTOR points = contour({{1, 1.0, 1.0}, {2, 1.3, 1.2}, {3, 5.0, 1.0}});
  enregistrer_marques_points(points);
  CIS_DESSIN_ZONE("CONTOUR EXTERIEUR", ZONE_CONTOUR_EXTERIEUR, points, DIX, DIX);
  CIS_DESSIN_ZONE("NOEUD MORPHOLOGIE", ZONE_NOEUD_MORPHOLOGIE, points, DIX, DIX);
  const std::vector<ElementSvg> t = elements_svg(out(), "text");
  ASSERT_EQ(t.size(), 3u) << out();
  EXPECT_EQ(t[0].attribut("dy"), "36.000");
}

TEST_F(ShearZoneDrawing, PolygonFillsByZoneCode) {
  struct Cas {
    std::int32_t code;
    std::string remplissage;
  };
  const std::vector<Cas> cas = {{ZONE_CONTOUR_EXTERIEUR, "153,153,153"},
                                {ZONE_CONTOUR_INTERIEUR, "255,255,255"},
                                {ZONE_NOEUD_MORPHOLOGIE, "153,204,255"}};
  const UEF_VECTOR points = contour({{1, 1, 1}, {2, 5, 1}, {3, 5, 4}});
  for (const Cas& c : cas) {
    clear();
    CIS_DESSIN_ZONE("ZONE", c.code, points, DIX, DIX);
    const std::vector<ElementSvg> chemins = elements_svg(out(), "path");
    ASSERT_EQ(chemins.size(), 1u) << c.code;
    EXPECT_EQ(chemins[0].remplissage(), c.remplissage) << c.code;
  }
}

TEST_F(ShearZoneDrawing, EmptyPointListsDrawNothing) {
  const UEF_VECTOR vide;
  for (std::int32_t code : {ZONE_CONTOUR_EXTERIEUR, ZONE_POINTS_BRANCHES, ZONE_CENTRE_TORSION, ZONE_CENTRE_GRAVITE}) {
    clear();
    CIS_DESSIN_ZONE("VIDE", code, vide, DIX, DIX);
    EXPECT_EQ(out(), "") << code;
  }
}

TEST_F(ShearZoneDrawing, HangingBranchPointsAreGreenCrossesWithGreenNumbers) {
  const UEF_VECTOR points = contour({{4, 5, 5}});
  CIS_DESSIN_ZONE("POINTS BRANCHES", ZONE_POINTS_BRANCHES, points, DIX, DIX);
  const std::vector<ElementSvg> e = elements_svg(out());
  ASSERT_EQ(e.size(), 3u) << out();
  // Square range: both half-extents sqrt(2) x 0.1 m, 14.142 pixels.
  EXPECT_EQ(e[0].bouts(), (std::vector<std::string>{"485.858", "514.142", "514.142", "485.858"}));
  EXPECT_EQ(e[1].bouts(), (std::vector<std::string>{"514.142", "514.142", "485.858", "485.858"}));
  for (const ElementSvg& x : e) EXPECT_EQ(x.trait(), "0,255,0") << x.texte;
  EXPECT_EQ(e[2].contenu, "4");
}

TEST_F(ShearZoneDrawing, MeanLineDrawsEveryWallAndADotOnEachJunctionPoint) {
  UEF_VECTOR points;
  VECTOR_AJOUTER(points, jonction(1, 1));
  VECTOR_AJOUTER(points, jonction(5, 1));
  VECTOR_AJOUTER(points, jonction(5, 4));
  UEF_VECTOR parois;
  for (const auto& [debut, fin] : std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {2, 3}}) {
    CIS_PAROI w;
    w.NUMERO_POINT_DEBUT_PAROI = debut;
    w.NUMERO_POINT_FIN_PAROI = fin;
    reaim(w, points);
    VECTOR_AJOUTER(parois, w);
  }
  // Without points: the walls alone.
  CIS_DESSIN_ZONE("LIGNE MOYENNE", ZONE_LIGNE_MOYENNE, UEF_VECTOR{}, DIX, DIX, &parois);
  std::vector<ElementSvg> e = elements_svg(out());
  ASSERT_EQ(e.size(), 2u) << out();
  EXPECT_EQ(e[1].bouts(), (std::vector<std::string>{"500.000", "900.000", "500.000", "600.000"}));
  // With them: a blue dot of 0.02 m (2 pixels) on each, no number.
  clear();
  CIS_DESSIN_ZONE("LIGNE MOYENNE", ZONE_LIGNE_MOYENNE, points, DIX, DIX, &parois);
  e = elements_svg(out());
  ASSERT_EQ(e.size(), 5u) << out();
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(e[i].balise, "line");
    EXPECT_EQ(e[i].trait(), "0,0,255");
    EXPECT_NE(e[i].texte.find("stroke-width:   2.000"), std::string::npos) << e[i].texte;
  }
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(e[i].balise, "circle");
    EXPECT_EQ(e[i].attribut("r"), "2.000");
    EXPECT_EQ(e[i].trait(), "0,0,255");
    EXPECT_EQ(e[i].remplissage(), "0,0,255");
  }
  EXPECT_EQ(elements_svg(out(), "text").size(), 0u);
}

TEST_F(ShearZoneDrawing, CentresAndTheirLabels) {
  UEF_VECTOR centre;
  VECTOR_AJOUTER(centre, jonction(5, 5));
  // Centre of gravity: a red circle of 0.08 / 2 m in single precision
  // (3.99999991 pixels), filled white, stroke 1; "Cg" right of and below
  // its point: offset (0.2, 2 x 0.2) m.
  CIS_DESSIN_ZONE("CENTRE GRAVITE", ZONE_CENTRE_GRAVITE, centre, DIX, DIX);
  std::vector<ElementSvg> e = elements_svg(out());
  ASSERT_EQ(e.size(), 2u) << out();
  EXPECT_EQ(e[0].balise, "circle");
  EXPECT_EQ(e[0].attribut("r"), "4.000");
  EXPECT_EQ(e[0].trait(), "255,0,0");
  EXPECT_EQ(e[0].remplissage(), "255,255,255");
  EXPECT_EQ(e[0].attribut("stroke-width"), " 1.00");
  EXPECT_EQ(e[1].contenu, "Cg");
  EXPECT_EQ(e[1].trait(), "255,0,0");
  EXPECT_EQ(e[1].attribut("dx"), "20.000");
  EXPECT_EQ(e[1].attribut("dy"), "40.000");

  // A contour drawn next labels its points in black again.
  clear();
  CIS_DESSIN_ZONE("CONTOUR EXTERIEUR", ZONE_CONTOUR_EXTERIEUR, contour({{3, 1, 1}, {4, 2, 1}, {5, 2, 2}}), DIX,
                  DIX);
  for (const ElementSvg& t : elements_svg(out(), "text")) EXPECT_EQ(t.trait(), "0,0,0");

  // Shear centre: a blue cross and "Cct" right of and above it.
  clear();
  CIS_DESSIN_ZONE("CENTRE TORSION", ZONE_CENTRE_TORSION, centre, DIX, DIX);
  e = elements_svg(out());
  ASSERT_EQ(e.size(), 3u) << out();
  EXPECT_EQ(e[0].balise, "line");
  EXPECT_EQ(e[1].balise, "line");
  EXPECT_EQ(e[0].trait(), "0,0,255");
  EXPECT_EQ(e[2].contenu, "Cct");
  EXPECT_EQ(e[2].trait(), "0,0,255");
  EXPECT_EQ(e[2].attribut("dy"), "-20.000");
}

}  // namespace
}  // namespace kvo
