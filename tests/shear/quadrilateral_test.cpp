#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "report/svg_support.h"
#include "shear/thin_wall_geometry.h"

namespace kvo {
namespace {

using testing::split_lines;

TEST(QuadrilateralDistance, PythagoreanTripleAndSlopeMeasure) {
  EXPECT_DOUBLE_EQ(CIS_DISTANCE_POINTS(1.0, 2.0, 4.0, 6.0), 5.0);
  EXPECT_DOUBLE_EQ(CIS_PENTE_SEGMENT(1.0, 2.0, 4.0, 6.0), 0.6);   // |dy| / length
  EXPECT_DOUBLE_EQ(CIS_PENTE_SEGMENT(0.0, 0.0, 0.0, 1.0), 0.0);   // parallel to z
  EXPECT_DOUBLE_EQ(CIS_PENTE_SEGMENT(0.0, 0.0, -2.0, 0.0), 1.0);  // parallel to y
}

// Rectangle 1 x 0.2: area 0.2; a mean line along its middle gives the width.
TEST(QuadrilateralThickness, RectangleGivesItsWidth) {
  testing::CapturedRun run;
  const PointPlan A{0, 0}, B{1, 0}, C{0, 0.2}, D{1, 0.2};
  std::int32_t erreur = 0;
  double aire = -1.0, e1 = -1.0, e2 = -1.0;
  KVO_CONTROLE_ANGLES_INTERIEURS(A, B, C, D, aire, erreur);
  CIS_CALCUL_EPAISSEUR_EQUIVALENTE_QUADRILATERE(A, B, C, D, {0, 0.1}, {1, 0.1}, aire, e1, e2, erreur);
  EXPECT_EQ(erreur, 0);
  EXPECT_NEAR(aire, 0.2, 1e-12);
  EXPECT_NEAR(e1, 0.2, 1e-12);
  EXPECT_NEAR(e2, 0.2, 1e-12);
  EXPECT_EQ(run.console(), "");
}

// Sides y = 0 and z = 0.4 - 0.2 y meet at the apex (2, 0) under the angle
// atan(0.2). The mean line follows the bisector, of slope -h with
// h = tan(atan(0.2) / 2) = 0.2 / (1 + sqrt(1.04)); across it at distance r
// from the apex the width is 2 r h; the two widths are scaled so that the
// trapezoid has the area 0.3 of the quadrilateral.
TEST(QuadrilateralThickness, ConvergingSidesFollowTheBisector) {
  const double h = 0.2 / (1.0 + std::sqrt(1.04));
  const PointPlan M1{0, 2 * h}, M2{1, h};
  const double r1 = 2 * std::sqrt(1 + h * h), r2 = std::sqrt(1 + h * h);
  const double t1 = 2 * r1 * h, t2 = 2 * r2 * h;
  const double k = 2 * 0.3 / (r1 - r2) / (t1 + t2);

  const PointPlan A{0, 0}, B{1, 0}, C{0, 0.4}, D{1, 0.2};
  std::int32_t erreur = 0;
  double aire = 0, e1 = 0, e2 = 0;
  KVO_CONTROLE_ANGLES_INTERIEURS(A, B, C, D, aire, erreur);
  CIS_CALCUL_EPAISSEUR_EQUIVALENTE_QUADRILATERE(A, B, C, D, M1, M2, aire, e1, e2, erreur);
  EXPECT_EQ(erreur, 0);
  EXPECT_NEAR(aire, 0.3, 1e-12);
  EXPECT_NEAR(t1, 0.39802, 1e-5);
  EXPECT_NEAR(t2, 0.19901, 1e-5);
  EXPECT_NEAR(e1, k * t1, 1e-9);
  EXPECT_NEAR(e2, k * t2, 1e-9);
  EXPECT_NEAR(e1, 0.39805, 1e-5);
  EXPECT_NEAR(e2, 0.19903, 1e-5);
  EXPECT_NEAR((r1 - r2) * (e1 + e2) / 2, 0.3, 1e-12);
}

// A side AB parallel to z is cut along the line y = yA.
TEST(QuadrilateralThickness, SideParallelToZUsesItsVerticalLine) {
  const PointPlan A{0, 0}, B{0, 1}, C{0.2, 0}, D{0.2, 1};
  std::int32_t erreur = 0;
  double aire = 0, e1 = 0, e2 = 0;
  KVO_CONTROLE_ANGLES_INTERIEURS(A, B, C, D, aire, erreur);
  CIS_CALCUL_EPAISSEUR_EQUIVALENTE_QUADRILATERE(A, B, C, D, {0.1, 0}, {0.1, 1}, aire, e1, e2, erreur);
  EXPECT_EQ(erreur, 0);
  EXPECT_NEAR(e1, 0.2, 1e-12);
  EXPECT_NEAR(e2, 0.2, 1e-12);
}

TEST(QuadrilateralAngles, ThreeCollinearCornersAreRefused) {
  testing::CapturedRun run;
  // A, C and D on the line z = 0.2 y: the angle at C is 180 degrees.
  const PointPlan A{0, 0}, B{1, 0}, C{0.5, 0.1}, D{1, 0.2};
  std::int32_t erreur = 3;
  double aire = 7.0;
  KVO_CONTROLE_ANGLES_INTERIEURS(A, B, C, D, aire, erreur);
  EXPECT_EQ(erreur, 4);
  EXPECT_EQ(aire, 7.0);
  const auto lines = split_lines(run.console());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "  Angle Interne De Quadrilatere");
  EXPECT_EQ(lines[1], " de Branche Voisin De 0 Ou 180 Degres");
  EXPECT_EQ(lines[2], "     0.000000     0.000000     1.000000     0.000000     0.500000     0.100000");
  EXPECT_EQ(lines[3], "     1.000000     0.200000");
}

TEST(QuadrilateralThickness, MeanSegmentShorterThanTwoCentimetresIsRefused) {
  const PointPlan A{0, 0}, B{1, 0}, C{0, 0.2}, D{1, 0.2};
  struct Cas {
    double longueur;
    bool refuse;
  };
  for (const Cas& c : {Cas{0.019, true}, Cas{0.02, false}}) {
    testing::CapturedRun run;
    std::int32_t erreur = 0;
    double e1 = -1, e2 = -1;
    CIS_CALCUL_EPAISSEUR_EQUIVALENTE_QUADRILATERE(A, B, C, D, {0, 0.1}, {c.longueur, 0.1}, 0.2, e1, e2, erreur);
    EXPECT_EQ(erreur, c.refuse ? 1 : 0) << c.longueur;
    if (!c.refuse) continue;
    EXPECT_EQ(e1, -1.0);
    const auto lines = split_lines(run.console());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "  - 2 Points De Ligne Moyenne Trop Rapproches");
    EXPECT_EQ(lines[1], "Coin A du quadrangle          0.000000     0.000000");
    EXPECT_EQ(lines[4], "Coin D du quadrangle          1.000000     0.200000");
    EXPECT_EQ(lines[5], "Point début ligne moyenne     0.000000     0.100000");
    EXPECT_EQ(lines[6], "Point fin   ligne moyenne     0.019000     0.100000");
  }
}

}  // namespace
}  // namespace kvo
