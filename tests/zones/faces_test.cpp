// A contour's sides sorted into faces, with the corner data at their ends.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "zones/faces.h"
#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

constexpr double kPi = std::numbers::pi;

UEF_VECTOR contour(const std::vector<std::pair<double, double>>& yz) {
  UEF_VECTOR points;
  VECTOR_CREER(points, "points", KVO_POINT{});
  std::int32_t n = 0;
  for (const auto& [y, z] : yz) {
    KVO_POINT p;
    p.m_le_numero = ++n;
    p.m_le_y = y;
    p.m_le_z = z;
    VECTOR_AJOUTER(points, p);
  }
  return points;
}

// The five lists of one sorting.
struct Faces {
  UEF_VECTOR sup, inf, droite, gauche, tous;
  Faces() {
    for (UEF_VECTOR* v : {&sup, &inf, &droite, &gauche, &tous}) VECTOR_CREER(*v, "faces", KVO_SEGMENT{});
  }
  void trier(const UEF_VECTOR& points, double deviation, bool strict) {
    bool erreur = false;
    KVO_SELECTIONNER_SEGMENTS_CONTOUR(points, 7, deviation, strict, sup, inf, droite, gauche, tous, erreur);
    EXPECT_FALSE(erreur);
  }
};

// The segment numbers in a list.
std::vector<std::int32_t> numeros(const UEF_VECTOR& v) {
  std::vector<std::int32_t> n;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(v); ++i) n.push_back(KVO_CP_SEGMENT(*v.element(i)).m_le_numero_segment);
  return n;
}

using Liste = std::vector<std::int32_t>;

TEST(ContourFaces, RectangleSidesGoToTheirFaces) {
  const double dix_degres = 10.0 * kPi / 180.0;
  const std::vector<std::pair<double, double>> direct = {{-0.2, -0.3}, {0.2, -0.3}, {0.2, 0.3}, {-0.2, 0.3}};
  const std::vector<std::pair<double, double>> horaire = {{-0.2, -0.3}, {-0.2, 0.3}, {0.2, 0.3}, {0.2, -0.3}};
  struct Cas {
    std::string nom;
    std::vector<std::pair<double, double>> points;
    double deviation;
    bool strict;
    Liste sup, inf, droite, gauche;
  };
  const std::vector<Cas> cas = {
      {"counterclockwise", direct, dix_degres, false, {3}, {1}, {2}, {4}},
      {"counterclockwise strict", direct, dix_degres, true, {3}, {1}, {2}, {4}},
      // Left side downwards, top towards +y, right side downwards, bottom
      // towards -y.
      {"clockwise", horaire, dix_degres, false, {2}, {4}, {3}, {1}},
      {"clockwise strict", horaire, dix_degres, true, {}, {}, {}, {}},
      // Beyond pi/2 no side is lateral enough; top and bottom pass.
      {"deviation above pi/2", direct, 2.0, true, {3}, {1}, {}, {}},
  };
  for (const Cas& c : cas) {
    Faces f;
    f.trier(contour(c.points), c.deviation, c.strict);
    EXPECT_EQ(numeros(f.sup), c.sup) << c.nom;
    EXPECT_EQ(numeros(f.inf), c.inf) << c.nom;
    EXPECT_EQ(numeros(f.droite), c.droite) << c.nom;
    EXPECT_EQ(numeros(f.gauche), c.gauche) << c.nom;
    EXPECT_EQ(numeros(f.tous), (Liste{1, 2, 3, 4})) << c.nom;
    EXPECT_EQ(KVO_CP_SEGMENT(*f.tous.element(1)).m_le_numero_zone, 7);
  }
}

TEST(ContourFaces, BorderlineSides) {
  struct Cas {
    std::string nom;
    std::vector<std::pair<double, double>> points;
    double deviation;
    bool strict;
    Liste sup, inf, droite, gauche;
  };
  const std::vector<std::pair<double, double>> rectangle = {{-0.2, -0.3}, {0.2, -0.3}, {0.2, 0.3}, {-0.2, 0.3}};
  const std::vector<Cas> cas = {
      // Top and bottom lie at 0 rad from the Y axis.
      {"angle equal to the limit", rectangle, 0.0, true, {}, {}, {2}, {4}},
      {"angle below the limit", rectangle, 1e-9, true, {3}, {1}, {2}, {4}},
      // Middles: y from 0 to 1 and z from 0 to 1: box middle (0.5, 0.5).
      // Sides 2 and 3 end on z = 0.5: not lateral; their middles (z 0.25
      // and 0.75) make them lower and upper.
      {"end on the middle line", {{0, 0}, {1, 0}, {1, 0.5}, {0.5, 1}, {0, 1}}, 0.1, false, {3, 4}, {1, 2}, {}, {5}},
      // Step: box middle (1, 0.5); the side from (2, 0.5) to (1, 0.5) has
      // its middle on z = 0.5: upper.
      {"middle on the horizontal line", {{0, 0}, {2, 0}, {2, 0.5}, {1, 0.5}, {1, 1}, {0, 1}}, 0.1, false, {3, 4, 5},
       {1, 2}, {}, {6}},
  };
  for (const Cas& c : cas) {
    Faces f;
    f.trier(contour(c.points), c.deviation, c.strict);
    EXPECT_EQ(numeros(f.sup), c.sup) << c.nom;
    EXPECT_EQ(numeros(f.inf), c.inf) << c.nom;
    EXPECT_EQ(numeros(f.droite), c.droite) << c.nom;
    EXPECT_EQ(numeros(f.gauche), c.gauche) << c.nom;
  }
}

// The faces are those of the contour's own middle wherever it is drawn:
// the rectangle moved by a whole number of metres (exact in double) sorts
// its sides as at the origin, on either side of the origin, in Y, in Z or
// both, at 1,000 m as at 5,000 km (beyond any fixed starting extent).
TEST(ContourFaces, FarContourSortsItsSidesAsAtTheOrigin) {
  const std::vector<std::pair<double, double>> rectangle = {{-0.2, -0.3}, {0.2, -0.3}, {0.2, 0.3}, {-0.2, 0.3}};
  const std::vector<std::pair<double, double>> decalages = {
      {0.0, 0.0},       {1000.0, 1000.0}, {2000.0, 2000.0},  {-2000.0, -2000.0},
      {2000.0, 0.0},    {0.0, -2000.0},   {5.0e6, 5.0e6},    {-5.0e6, 3.0e6}};
  for (const bool strict : {false, true}) {
    for (const auto& [dy, dz] : decalages) {
      std::vector<std::pair<double, double>> points;
      for (const auto& [y, z] : rectangle) points.emplace_back(y + dy, z + dz);
      Faces f;
      f.trier(contour(points), 10.0 * kPi / 180.0, strict);
      const std::string cas = std::to_string(dy) + " " + std::to_string(dz) + (strict ? " strict" : "");
      EXPECT_EQ(numeros(f.inf), Liste{1}) << cas;
      EXPECT_EQ(numeros(f.droite), Liste{2}) << cas;
      EXPECT_EQ(numeros(f.sup), Liste{3}) << cas;
      EXPECT_EQ(numeros(f.gauche), Liste{4}) << cas;
    }
  }
}

TEST(ContourFaces, NumberingGoesOnAndNoPointGivesNoSegment) {
  Faces f;
  f.trier(contour({{0, 0}, {1, 0}, {0, 1}}), 0.1, false);
  f.trier(contour({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0.1, false);
  EXPECT_EQ(numeros(f.tous), (Liste{1, 2, 3, 4, 5, 6, 7}));
  f.trier(contour({}), 0.1, false);
  EXPECT_EQ(VECTOR_NOMBRE(f.tous), 7);
}

TEST(ContourFaces, CornersOfASquare) {
  Faces f;
  f.trier(contour({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0.1, false);
  // Bottom side: at (0, 0) the bisector (1, 1)/sqrt 2 into the square,
  // normal (0, 1), half the interior right angle, negative.
  const KVO_SEGMENT s = KVO_CP_SEGMENT(*f.tous.element(1));
  const double r = std::sqrt(0.5);
  for (const KVO_POINT* p : {&s.point_origine, &s.point_extremite}) {
    const CoinSegment c = coin_du_point(*p);
    EXPECT_NEAR(c.bissecteur[0], p == &s.point_origine ? r : -r, 1e-15);
    EXPECT_NEAR(c.bissecteur[1], r, 1e-15);
    EXPECT_NEAR(c.perpendiculaire[0], 0.0, 1e-15);
    EXPECT_NEAR(c.perpendiculaire[1], 1.0, 1e-15);
    EXPECT_NEAR(c.demi_angle, -kPi / 4, 1e-15);
    EXPECT_FALSE(c.angle_negatif);
  }
  EXPECT_EQ(s.point_centre.m_le_y, 0.5);
  EXPECT_EQ(s.point_centre.m_le_z, 0.0);
}

TEST(ContourFaces, ReentrantCorner) {
  // L shape: the corner at (1, 1) turns right (negative).
  Faces f;
  f.trier(contour({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 0.1, false);
  const KVO_SEGMENT s = KVO_CP_SEGMENT(*f.tous.element(4));  // (1, 1) to (1, 2)
  const CoinSegment c = coin_du_point(s.point_origine);
  EXPECT_TRUE(c.angle_negatif);
  // The material lies below and to the left: bisector (-1, -1)/sqrt 2;
  // half of 2 pi minus the interior 3 pi / 2, positive.
  EXPECT_NEAR(c.bissecteur[0], -std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(c.bissecteur[1], -std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(c.demi_angle, kPi / 4, 1e-15);
}

// Straight corners of collinear sides: contour A in double (1, 0.1) rounds
// the cosine above 1; contour B's cross product has a random sign.
TEST(ContourFaces, StraightCornersOfCollinearSides) {
  struct Cas {
    std::string nom;
    std::vector<std::pair<double, double>> points;
    double by, bz;
  };
  const std::vector<Cas> cas = {
      {"A", {{0, 0}, {1, 0.1}, {2, 0.2}, {2, 1}, {0, 1}}, -0.0995037, 0.9950372},
      {"B", {{0, 0}, {0.3, 0.1}, {0.9, 0.3}, {0.9, 1}, {0, 1}}, -0.3162278, 0.9486833},
  };
  for (const Cas& c : cas) {
    Faces f;
    f.trier(contour(c.points), 0.1, false);
    const KVO_SEGMENT avant = KVO_CP_SEGMENT(*f.tous.element(1));
    const KVO_SEGMENT apres = KVO_CP_SEGMENT(*f.tous.element(2));
    for (const KVO_POINT* p : {&avant.point_extremite, &apres.point_origine}) {
      const CoinSegment coin = coin_du_point(*p);
      EXPECT_TRUE(std::isfinite(coin.bissecteur[0]) && std::isfinite(coin.bissecteur[1])) << c.nom;
      EXPECT_TRUE(std::isfinite(coin.demi_angle)) << c.nom;
      EXPECT_FALSE(coin.angle_negatif) << c.nom;
      EXPECT_NEAR(coin.bissecteur[0], c.by, 1e-7) << c.nom;
      EXPECT_NEAR(coin.bissecteur[1], c.bz, 1e-7) << c.nom;
      EXPECT_NEAR(std::fabs(coin.demi_angle), kPi / 2, 1e-7) << c.nom;
    }
  }
}

TEST(ContourFaces, SideUnderAMillimetreMakesNoSegment) {
  // The square with its second corner repeated 0.5 mm away, and its last
  // point 0.5 mm from the first: four sides, corners as in the square.
  Faces f;
  f.trier(contour({{0, 0}, {1, 0}, {1.0005, 0}, {1, 1}, {0, 1}, {0, 0.0005}}), 0.1, false);
  ASSERT_EQ(VECTOR_NOMBRE(f.tous), 4);
  const KVO_SEGMENT s = KVO_CP_SEGMENT(*f.tous.element(2));
  EXPECT_EQ(s.point_origine.m_le_numero, 2);
  EXPECT_EQ(s.point_extremite.m_le_numero, 4);
  const CoinSegment c = coin_du_point(s.point_origine);
  EXPECT_NEAR(c.demi_angle, -kPi / 4, 1e-3);
  // Coincident points only: no side.
  Faces g;
  g.trier(contour({{0, 0}, {0, 0}, {0.0002, 0}}), 0.1, false);
  EXPECT_EQ(VECTOR_NOMBRE(g.tous), 0);
}

}  // namespace
}  // namespace kvo::testing
