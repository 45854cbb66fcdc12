/*
 * Checks the library's arc functions, rotation-matrix builders and Euler-angle extraction against
 * hand-written values, and against properties that must hold for random angles. Matrices are nine
 * numbers stored by columns, so expected ones are typed row by row and reordered by a helper
 * before comparison. After the angles, the first flag picks degrees (1) or radians (0) and the
 * second the direct matrix (1) or its transpose (-1). Random generators have fixed seeds, so a
 * failure can be repeated.
 */
#include "library/rotations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace kvo {
namespace {

using M9 = std::array<double, 9>;
using A3 = std::array<double, 3>;
constexpr double PI_ROTATIONS = 3.141592653589793;

// Element (i, j), from 1, of a 3×3 matrix by columns.
double e(const M9& m, int i, int j) { return m[static_cast<std::size_t>(i - 1 + 3 * (j - 1))]; }

// The matrix of the rows given, by columns.
M9 par_lignes(std::array<std::array<double, 3>, 3> l) {
  return {l[0][0], l[1][0], l[2][0], l[0][1], l[1][1], l[2][1], l[0][2], l[1][2], l[2][2]};
}

void attendu_proche(const M9& m, const M9& attendu, double tolerance) {
  for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(m[k], attendu[k], tolerance) << "element " << k;
}

TEST(Rotations, LimitedArcFunctions) {
  // Arguments outside [-1, 1] are brought to the nearest end: 1.5 counts as 1 and -2 as -1. The
  // NaN with its sign flipped is expected at the lower end.
  EXPECT_EQ(UTI_ARC_SINUS_D(1.5), PI_ROTATIONS / 2);
  EXPECT_EQ(UTI_ARC_COSINUS_D(-2.0), PI_ROTATIONS);
  EXPECT_EQ(UTI_ARC_SINUS_D(-std::nan("")), -PI_ROTATIONS / 2);
  struct Case {
    double s, c, angle;
  } cases[] = {
      {0, 1, 0},          {0, -1, PI_ROTATIONS},         {1, 0, PI_ROTATIONS / 2},  {-1, 0, -PI_ROTATIONS / 2},
      {0.6, -0.8, std::acos(-0.8)}, {-0.6, -0.8, -PI_ROTATIONS - std::asin(-0.6)}, {-0.6, 0.8, std::asin(-0.6)},
  };
  // The sign of the cosine chooses the quadrant: sine -0.6 gives about -0.6435 with cosine 0.8,
  // but -π + 0.6435 = -2.498 with cosine -0.8.
  for (const auto& c : cases) EXPECT_EQ(UTI_ARC_SINUS_COSINUS_D(c.s, c.c), c.angle) << c.s << " " << c.c;
  EXPECT_TRUE(std::isnan(UTI_ARC_SINUS_COSINUS_D(std::nan(""), 1.0)));
}

TEST(Rotations, PolarAngle) {
  struct Case {
    double x, y, angle;
  } cases[] = {{1, 0, 0}, {-1, 0, PI_ROTATIONS}, {0, 2, PI_ROTATIONS / 2}, {0, -2, -PI_ROTATIONS / 2}, {-1, -1, -3 * PI_ROTATIONS / 4}, {0, 0, 0}};
  for (const auto& c : cases) EXPECT_NEAR(UTI_ARC_COMPOSANTES_X_Y_D(c.x, c.y), c.angle, 1e-15) << c.x << " " << c.y;
}

TEST(Rotations, SpaceRotationLayoutsAndUnits) {
  const A3 angles = {90, 0, 0};
  M9 r{};
  UTI_OP_ROTATION_SPATIALE_D(r, angles, 1, 1);
  const M9 rz = par_lignes({{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}});
  attendu_proche(r, rz, 1e-15);
  UTI_OP_ROTATION_SPATIALE_D(r, angles, 1, -1);
  attendu_proche(r, par_lignes({{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}), 1e-15);
  // With 0 as the last argument the matrix must stay untouched; the fill of 7 reveals a written
  // element.
  M9 garde;
  garde.fill(7.0);
  UTI_OP_ROTATION_SPATIALE_D(garde, angles, 1, 0);
  for (double x : garde) EXPECT_EQ(x, 7.0);
  UTI_OP_ROTATION_SPATIALE_D(r, angles, 0, 1);  // 90 radians
  EXPECT_NEAR(e(r, 1, 1), std::cos(90.0), 1e-15);
  EXPECT_NEAR(e(r, 2, 1), std::sin(90.0), 1e-15);

  std::array<float, 9> rs{};
  UTI_OP_ROTATION_SPATIALE_S(rs, std::array<float, 3>{90, 0, 0}, 1, 1);
  for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(rs[k], rz[k], 1e-7) << k;
}

TEST(Rotations, MatricesAreOrthogonalWithDeterminantOne) {
  std::mt19937 gen(132);
  std::uniform_real_distribution<double> d(-PI_ROTATIONS, PI_ROTATIONS);
  for (int essai = 0; essai < 500; ++essai) {
    M9 r{};
    UTI_OP_ROTATION_SPATIALE_D(r, A3{d(gen), d(gen), d(gen)}, 0, 1);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        const double rrt = e(r, i, 1) * e(r, j, 1) + e(r, i, 2) * e(r, j, 2) + e(r, i, 3) * e(r, j, 3);
        EXPECT_NEAR(rrt, i == j ? 1.0 : 0.0, 1e-14);
      }
    // Orthogonality alone would also accept a reflection, whose determinant is -1; this expansion
    // along the first row rules it out.
    const double det = e(r, 1, 1) * (e(r, 2, 2) * e(r, 3, 3) - e(r, 2, 3) * e(r, 3, 2)) -
                       e(r, 1, 2) * (e(r, 2, 1) * e(r, 3, 3) - e(r, 2, 3) * e(r, 3, 1)) +
                       e(r, 1, 3) * (e(r, 2, 1) * e(r, 3, 2) - e(r, 2, 2) * e(r, 3, 1));
    EXPECT_NEAR(det, 1.0, 1e-14);
  }
}

TEST(Rotations, EulerAnglesRoundTrip) {
  std::mt19937 gen(1000);
  // The outer angles stay just above -π, since -π and π are the same rotation and could come back
  // with the other sign. The middle angle stays 0.01 short of ±π/2, where the outer two cannot be
  // told apart.
  std::uniform_real_distribution<double> autour(-PI_ROTATIONS + 1e-6, PI_ROTATIONS);
  std::uniform_real_distribution<double> incline(-(PI_ROTATIONS / 2 - 0.01), PI_ROTATIONS / 2 - 0.01);
  for (int essai = 0; essai < 1000; ++essai) {
    const A3 angles = {autour(gen), incline(gen), autour(gen)};
    M9 m{};
    UTI_OP_ROTATION_SPATIALE_D(m, angles, 0, -1);
    A3 retour{};
    UTI_ANGLES_EULER_D(m, 1.0e-9, retour);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(retour[k], angles[k], 1e-9) << essai;
  }
}

TEST(Rotations, EulerAnglesAtTheGimbalLock) {
  // At ±π/2 the first angle comes back as 0 and the third carries both: -0.7 - 0.3 = -1.0 at π/2,
  // and -0.7 + 0.3 = -0.4 at -π/2.
  struct Case {
    A3 angles, retour;
  } cases[] = {
      {{0.3, 0.5, -0.7}, {0.3, 0.5, -0.7}},
      {{0.3, PI_ROTATIONS / 2, -0.7}, {0, PI_ROTATIONS / 2, -1.0}},
      {{0.3, -PI_ROTATIONS / 2, -0.7}, {0, -PI_ROTATIONS / 2, -0.4}},
  };
  for (const auto& c : cases) {
    M9 m{};
    UTI_OP_ROTATION_SPATIALE_D(m, c.angles, 0, -1);
    A3 retour{};
    UTI_ANGLES_EULER_D(m, 1.0e-9, retour);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(retour[k], c.retour[k], 1e-7) << k;
  }
}

TEST(Rotations, RotationAboutTheLocalZAxis) {
  M9 r{};
  UTI_OP_ROTATION_SPATIALE_Z_D(r, std::array<float, 3>{0, 0, 0}, 90.0f);
  attendu_proche(r, par_lignes({{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}), 1e-15);
  // The second angle of 90 degrees carries the local z axis onto the fixed x axis, so the turn
  // appears as a rotation about x.
  UTI_OP_ROTATION_SPATIALE_Z_D(r, std::array<float, 3>{0, 90, 0}, 90.0f);
  attendu_proche(r, par_lignes({{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}), 1e-15);
}

}  // namespace
}  // namespace kvo
