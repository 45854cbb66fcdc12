// Outlines of the typed shapes read from short data texts: every point, its
// count and the enclosed area, all worked out by hand from the dimensions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include "input/reader_fixture.h"
#include "input/typed_reads.h"
#include "zones/shape_geometry.h"
#include "zones/shape_reader.h"

namespace kvo {
namespace {

using testing::ReaderRun;

// Shoelace area of the polygon, positive when counterclockwise.
double shoelace(const ShapeOutline& p) {
  double s = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const ShapePoint& a = p[i];
    const ShapePoint& b = p[(i + 1) % p.size()];
    s += a.y * b.z - a.z * b.y;
  }
  return s / 2;
}

// A point expected at a position of an outline (1 = first point).
struct Expected {
  std::size_t rang;
  double y;
  double z;
};

struct OutlineCase {
  std::string donnees;         // the shape's keyword and its attributes
  std::size_t nombre_contour;  // points of the outer contour
  std::vector<Expected> contour;
  double aire_contour;
  std::size_t nombre_evidement;  // 0: no void
  std::vector<Expected> evidement;
  double aire_evidement;
};

void expect_points(const ShapeOutline& p, const std::vector<Expected>& attendus, const char* quoi) {
  for (const Expected& e : attendus) {
    ASSERT_LE(e.rang, p.size()) << quoi;
    EXPECT_NEAR(p[e.rang - 1].y, e.y, 1e-7) << quoi << " point " << e.rang;
    EXPECT_NEAR(p[e.rang - 1].z, e.z, 1e-7) << quoi << " point " << e.rang;
  }
}

// Reads the shape whose keyword opens the data, as a zone decoder would.
TypedShape read(const std::string& donnees, bool& erreur) {
  ReaderRun run(donnees);
  std::string mot;
  AND_LIRE_DEB_NOM(mot, 4, erreur);
  const ShapeKind* forme = find_shape_kind(mot);
  EXPECT_NE(forme, nullptr) << mot;
  if (forme == nullptr) return {};
  return read_typed_shape(forme->forme, 40000, erreur);
}

class ShapeOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ShapeOutlineTest, PointsCountsAndAreas) {
  const OutlineCase& c = GetParam();
  bool erreur = false;
  const TypedShape forme = read(c.donnees, erreur);
  ASSERT_FALSE(erreur);
  const ShapeOutlines& o = forme.contours;
  ASSERT_EQ(o.contour.size(), c.nombre_contour);
  expect_points(o.contour, c.contour, "contour");
  EXPECT_GT(shoelace(o.contour), 0.0);
  EXPECT_NEAR(shoelace(o.contour), c.aire_contour, 1e-7);
  ASSERT_EQ(o.evidement.size(), c.nombre_evidement);
  if (c.nombre_evidement == 0) return;
  expect_points(o.evidement, c.evidement, "evidement");
  EXPECT_GT(shoelace(o.evidement), 0.0);
  EXPECT_NEAR(shoelace(o.evidement), c.aire_evidement, 1e-7);
}

// Inner web face of the box girder with L_IN 5 at the bottom fibre: the
// outer face runs 0.5 across 1.6 up, so the face E_AM = 0.4 inside it lies
// 0.4 * sqrt(1 + (0.5 / 1.6)^2) further in.
const double kY0 = 2.5 - 0.4 * std::sqrt(1.0 + 0.3125 * 0.3125);
const double kYi = kY0 + 0.3125 * 0.2;
const double kYe = kY0 + 0.3125 * 1.75;

// Areas: rectangle H x B; T: table + web; I: two tables + web + haunch
// triangles; TE_E: two trapezoidal overhangs + the part between the roots
// (+ the haunch trapezoid) + the web; regular N-gon of radius R:
// N/2 R^2 sin(2 pi / N); fillets: right triangles lg x hg / 2.
const OutlineCase kOutlines[] = {
    {"RECT HAUT 0.5 LARG 0.3 FIN_", 4, {{1, 0.15, 0.25}, {2, -0.15, 0.25}, {3, -0.15, -0.25}, {4, 0.15, -0.25}},
     0.15, 0, {}, 0},
    {"TE H_TO 0.8 L_TO 1.2 H_AM 0.6 L_AM 0.3 FIN_", 8,
     {{1, -0.6, 0}, {2, -0.6, -0.2}, {3, -0.15, -0.2}, {4, -0.15, -0.8}, {5, 0.15, -0.8}, {6, 0.15, -0.2},
      {7, 0.6, -0.2}, {8, 0.6, 0}},
     1.2 * 0.2 + 0.3 * 0.6, 0, {}, 0},
    {"I_SY H_TO 1 L_TO 0.6 H_TA 0.15 L_AM 0.2 FIN_", 12,
     {{1, -0.3, 0}, {2, -0.3, -0.15}, {3, -0.1, -0.15}, {4, -0.1, -0.85}, {5, -0.3, -0.85}, {6, -0.3, -1},
      {7, 0.3, -1}, {8, 0.3, -0.85}, {9, 0.1, -0.85}, {10, 0.1, -0.15}, {11, 0.3, -0.15}, {12, 0.3, 0}},
     0.32, 0, {}, 0},
    {"I_SY H_TO 1 L_TO 0.6 H_TA 0.15 L_AM 0.2 H_JO 0.05 FIN_", 12,
     {{2, -0.3, -0.15}, {3, -0.1, -0.2}, {4, -0.1, -0.8}, {5, -0.3, -0.85}, {9, 0.1, -0.8}, {10, 0.1, -0.2}},
     0.32 + 4 * (0.2 * 0.05 / 2), 0, {}, 0},
    {"I_SY H_TO 1 L_TO 0.6 H_TA 0.15 L_AM 0.2 H_JO 0.05 L_JO 0.1 FIN_", 16,
     {{2, -0.3, -0.15}, {3, -0.2, -0.15}, {4, -0.1, -0.2}, {5, -0.1, -0.8}, {6, -0.2, -0.85}, {7, -0.3, -0.85},
      {14, 0.2, -0.15}, {16, 0.3, 0}},
     0.32 + 4 * (0.1 * 0.05 / 2), 0, {}, 0},
    {"I_NO H_TO 1.2 LT_S 0.8 LT_I 0.5 HT_S 0.2 HT_I 0.15 L_AM 0.2 HJ_S 0.1 HJ_I 0.05 LJ_S 0.15 LJ_I 0.1 FIN_", 16,
     {{1, -0.4, 0}, {2, -0.4, -0.2}, {3, -0.25, -0.2}, {4, -0.1, -0.3}, {5, -0.1, -1}, {6, -0.2, -1.05},
      {7, -0.25, -1.05}, {8, -0.25, -1.2}, {9, 0.25, -1.2}, {11, 0.2, -1.05}, {14, 0.25, -0.2}, {16, 0.4, 0}},
     0.8 * 0.2 + 0.5 * 0.15 + 0.2 * 0.85 + 2 * (0.15 * 0.1 / 2) + 2 * (0.1 * 0.05 / 2), 0, {}, 0},
    // HJ_I alone: its height is ignored, a plain I of 12 points.
    {"I_NO H_TO 1.2 LT_S 0.8 LT_I 0.5 HT_S 0.2 HT_I 0.15 L_AM 0.2 HJ_I 0.05 FIN_", 12,
     {{3, -0.1, -0.2}, {4, -0.1, -1.05}, {5, -0.25, -1.05}}, 0.8 * 0.2 + 0.5 * 0.15 + 0.2 * 0.85, 0, {}, 0},
    {"TE_E H_TO 1 L_TO 2 H_EX 0.15 H_OR 0.25 L_EN 0.6 FIN_", 8,
     {{1, -1, 0}, {2, -1, -0.15}, {3, -0.4, -0.25}, {4, -0.4, -1}, {5, 0.4, -1}, {6, 0.4, -0.25}, {8, 1, 0}},
     1.04, 0, {}, 0},
    {"TE_E H_TO 0.25 L_TO 2 H_EX 0.15 H_OR 0.25 L_EN 0.6 FIN_", 6,
     {{3, -0.4, -0.25}, {4, 0.4, -0.25}, {5, 1, -0.15}, {6, 1, 0}}, 0.24 + 0.8 * 0.25, 0, {}, 0},
    {"TE_E H_TO 1 L_TO 2 H_EX 0.15 H_OR 0.25 L_EN 0.6 L_JO 0.1 H_JO 0.1 FIN_", 10,
     {{3, -0.4, -0.25}, {4, -0.3, -0.35}, {5, -0.3, -1}, {6, 0.3, -1}, {7, 0.3, -0.35}, {8, 0.4, -0.25}},
     0.24 + 0.2 + 0.07 + 0.6 * 0.65, 0, {}, 0},
    {"TE_E H_TO 0.375 L_TO 2 H_EX 0.15 H_OR 0.25 L_EN 0.6 L_JO 0.1 H_JO 0.125 FIN_", 8,
     {{4, -0.3, -0.375}, {5, 0.3, -0.375}, {6, 0.4, -0.25}}, 0.5275, 0, {}, 0},
    {"REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 FIN_", 4,
     {{1, 0.3, 0}, {2, -0.3, 0}, {3, -0.3, -1}, {4, 0.3, -1}}, 0.6, 4,
     {{1, 0.2, -0.2}, {2, -0.2, -0.2}, {3, -0.2, -0.85}, {4, 0.2, -0.85}}, 0.4 * 0.65},
    {"REC_ HAUT 1 LARG 0.6 E_SU 0.2 E_IN 0.15 EP_L 0.1 FIN_", 4, {{1, 0.3, 0}}, 0.6, 4,
     {{1, 0.2, -0.2}, {3, -0.2, -0.85}}, 0.4 * 0.65},
    {"REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 L_GO 0.05 H_GO 0.05 FIN_", 4, {{1, 0.3, 0}}, 0.6, 8,
     {{1, 0.2, -0.25}, {2, 0.15, -0.2}, {3, -0.15, -0.2}, {4, -0.2, -0.25}, {5, -0.2, -0.8}, {6, -0.15, -0.85},
      {7, 0.15, -0.85}, {8, 0.2, -0.8}},
     0.4 * 0.65 - 4 * (0.05 * 0.05 / 2)},
    {"CIRC DIAM 1 NOMB 12 FIN_", 12,
     {{1, 0.5, 0}, {2, 0.5 * std::sqrt(3.0) / 2, 0.25}, {4, 0, 0.5}, {7, -0.5, 0}, {10, 0, -0.5}}, 6 * 0.25 * 0.5,
     0, {}, 0},
    {"CIRC DIAM 1 NOMB 11 FIN_", 11, {{1, 0.5, 0}}, 5.5 * 0.25 * std::sin(2 * std::numbers::pi / 11), 0, {}, 0},
    {"CIRC DIAM 2 FIN_", 25, {{1, 1, 0}}, 12.5 * std::sin(2 * std::numbers::pi / 25), 0, {}, 0},
    {"TUBE DIAM 1 EPAI 0.1 NOMB 16 FIN_", 16, {{1, 0.5, 0}, {5, 0, 0.5}}, 0.7653669, 16, {{1, 0.4, 0}, {5, 0, 0.4}},
     0.4898348},
    // Box girder: vertical webs, cross-fall 2.5 % raising the left edge.
    {"CAIS H_TO 2 L_TO 12 H_EX 0.2 H_OR 0.4 L_EN 3 E_IN 0.2 E_EX 0.25 E_AM 0.4 DEVE 2.5 FIN_", 9,
     {{1, 0, 0}, {2, -6, 0.15}, {3, -6, -0.05}, {4, -3, -0.325}, {5, -3, -2}, {6, 3, -2}, {7, 3, -0.475},
      {8, 6, -0.35}, {9, 6, -0.15}},
     // top strip between the sloped edges is symmetric in area: overhangs
     // (0.2 + 0.4) / 2 x 3 each, the box 6 x 2.
     2 * (0.3 * 3) + 6 * 2, 4, {{1, -2.6, -0.185}, {2, -2.6, -1.8}, {3, 2.6, -1.8}, {4, 2.6, -0.315}},
     5.2 * 1.55},
    {"CAIS H_TO 2 L_TO 12 H_EX 0.2 H_OR 0.4 L_EN 3 E_IN 0.2 E_EX 0.25 E_AM 0.4 L_IN 5 H_GI 0.1 L_GI 0.2 H_GE 0.15 "
     "L_GE 0.3 FIN_",
     9, {{5, -2.5, -2}, {6, 2.5, -2}}, 2 * 0.9 + (5 + 6) / 2.0 * 1.6 + 6 * 0.4, 8,
     {{1, -2.3277986, -0.25}, {2, -2.5809236, -0.4}, {3, -2.1746736, -1.7}, {4, -1.9434236, -1.8},
      {5, 1.9434236, -1.8}, {6, 2.1746736, -1.7}, {7, 2.5809236, -0.4}, {8, 2.3277986, -0.25}},
     // trapezoid between the inner web faces, less the four fillets.
     (kYi + kYe) * 1.55 - 2 * 0.2 * 0.1 / 2 - 2 * 0.3 * 0.15 / 2},
    {"CAIS H_TO 2 L_TO 12 H_EX 0.2 H_OR 0.4 L_EN 3 E_IN 0.2 E_EX 0.25 E_AM 0.4 L_JO 0.3 H_JO 0.2 CRET 0.05 FIN_", 11,
     {{1, 0, 0.05}, {2, -6, 0}, {4, -3, -0.4}, {5, -2.7, -0.6}, {6, -2.7, -2}, {7, 2.7, -2}, {8, 2.7, -0.6},
      {11, 6, 0}},
     // crest triangle 12 x 0.05 / 2, overhangs, slab between the roots,
     // haunch trapezoids, web block.
     0.3 + 1.8 + 6 * 0.4 + (6 + 5.4) / 2 * 0.2 + 5.4 * 1.4, 4,
     {{1, -2.3, -0.25}, {2, -2.3, -1.8}, {3, 2.3, -1.8}, {4, 2.3, -0.25}}, 4.6 * 1.55},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeOutlineTest, ::testing::ValuesIn(kOutlines), testing::NommerParDonnees{});

// Coincident points are kept as the dimensions give them (values exact in
// binary): the contour is handed over with its repeated corners.
TEST(ShapeOutline, CoincidentCornersAreKept) {
  bool erreur = false;
  const TypedShape i = read("I_SY H_TO 1 L_TO 0.5 H_TA 0.125 L_AM 0.25 H_JO 0.125 L_JO 0.125 FIN_", erreur);
  ASSERT_FALSE(erreur);
  const ShapeOutline& p = i.contours.contour;
  ASSERT_EQ(p.size(), 16u);
  for (const auto& [a, b] : {std::pair{2, 3}, {6, 7}, {10, 11}, {14, 15}}) {
    EXPECT_EQ(p[a - 1].y, p[b - 1].y) << a;
    EXPECT_EQ(p[a - 1].z, p[b - 1].z) << a;
  }
  const TypedShape t = read("TE_E H_TO 1 L_TO 2 H_EX 0.25 H_OR 0.5 L_EN 0.75 L_JO 0.25 H_JO 0.25 FIN_", erreur);
  ASSERT_FALSE(erreur);
  const ShapeOutline& q = t.contours.contour;
  ASSERT_EQ(q.size(), 10u);
  // The haunch feet meet on the axis.
  EXPECT_EQ(q[3].y, 0.0);
  EXPECT_EQ(q[4].y, 0.0);
  EXPECT_EQ(q[5].y, 0.0);
  EXPECT_EQ(q[6].y, 0.0);
  for (const ShapePoint& s : q) EXPECT_TRUE(std::isfinite(s.y) && std::isfinite(s.z));
}

TEST(ShapeOutline, CircularShapesGiveTheirDiameters) {
  bool erreur = false;
  const TypedShape c = read("CIRC DIAM 1 FIN_", erreur);
  EXPECT_EQ(c.diametre, 1.0);
  EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(c.diametre_evidement));
  const TypedShape t = read("TUBE DIAM 1 EPAI 0.1 FIN_", erreur);
  ASSERT_FALSE(erreur);
  EXPECT_EQ(t.diametre, 1.0);
  // Data reals are single precision: 0.1 and 1 read as floats.
  EXPECT_NEAR(t.diametre_evidement, 0.8, 1e-7);
  ASSERT_EQ(t.contours.evidement.size(), 25u);
  // Same angles on both circles.
  for (std::size_t i = 0; i < 25; ++i) {
    EXPECT_NEAR(t.contours.evidement[i].y, 0.8 * t.contours.contour[i].y, 1e-7);
    EXPECT_NEAR(t.contours.evidement[i].z, 0.8 * t.contours.contour[i].z, 1e-7);
  }
}

TEST(ShapeOutline, VoidNameIsZoneNameWithSuffixCutTo32) {
  const std::string trente_deux(32, 'A');
  const std::string trente_et_un(31, 'B');
  const struct {
    std::string nom;
    std::string attendu;
  } cas[] = {
      {"T1", "T1_E"},
      {"CAISSE", "CAISSE_E"},
      {trente_et_un, trente_et_un + "_"},
      {trente_deux, trente_deux},
  };
  for (const auto& c : cas) {
    const std::string nom = shape_void_name(c.nom + std::string(32 - std::min<std::size_t>(32, c.nom.size()), ' '));
    EXPECT_EQ(nom.size(), 32u);
    EXPECT_EQ(std::string(nom.substr(0, c.attendu.size())), c.attendu) << c.nom;
    EXPECT_EQ(nom.find_first_not_of(' ', c.attendu.size()), std::string::npos) << c.nom;
  }
}

}  // namespace
}  // namespace kvo
