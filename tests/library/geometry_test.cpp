/*
 * Tests vector and plane geometry: distances, cross products, angles between half-planes, the
 * direction shared by two planes, elevations and intersections. Fixed cases pin values and sign
 * conventions, while random ones with fixed seeds check identities such as orthogonality. Failure
 * shows in different ways: an error number of 1, a NaN result, or a sentinel in both coordinates
 * of a point.
 */
#include "library/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace kvo {
namespace {

using A3 = std::array<double, 3>;
using F3 = std::array<float, 3>;
using P2 = std::array<double, 2>;
constexpr double PI = 3.141592653589793;
// Expected in both coordinates when there is no intersection point.
constexpr double H = HUGE_INTROUVABLE;

double dot(const A3& a, const A3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The points differ by (3, 4, 0), hence 5. The UTI functions read only as many coordinates as the
// count says, so 0 gives 0. UEF_DISTANCE_POINTS takes no count and stops at the shorter array,
// which is why the 100 is ignored and an empty point gives 0.
TEST(Geometry, Distances) {
  EXPECT_EQ(UTI_DISTANCE_D(std::vector<double>{1, 2, 3}, std::vector<double>{4, 6, 3}, 3), 5.0);
  EXPECT_EQ(UTI_DISTANCE_D(std::vector<double>{1}, std::vector<double>{4}, 0), 0.0);
  EXPECT_EQ(UTI_DISTANCE_S(std::vector<float>{1, 2, 3}, std::vector<float>{4, 6, 3}, 3), 5.0f);
  EXPECT_EQ(UEF_DISTANCE_POINTS(std::vector<double>{1, 2}, std::vector<double>{4, 6, 100}), 5.0);
  EXPECT_EQ(UEF_DISTANCE_POINTS(std::vector<double>{}, std::vector<double>{4}), 0.0);
}

// The two families of routines place the result differently: last for V_SPATIAL, first for
// VECTORIEL_3D. Calling the second with exchanged operands must give the exact opposite, so
// equality is tested without a tolerance.
TEST(Geometry, CrossProductsAreAntisymmetricAndOrthogonal) {
  std::mt19937 gen(112);
  std::uniform_real_distribution<double> d(-10.0, 10.0);
  for (int essai = 0; essai < 200; ++essai) {
    const A3 u = {d(gen), d(gen), d(gen)}, v = {d(gen), d(gen), d(gen)};
    A3 uv{}, vu{};
    UTI_PRODUIT_V_SPATIAL_D(u, v, uv);
    UTI_PRODUIT_VECTORIEL_3D_D(vu, v, u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(uv[i], -vu[i]);
    // The slack suits the size of the terms: a component of uv can reach 200, and multiplied by 10
    // gives 2000.
    EXPECT_NEAR(dot(uv, u), 0.0, 1e-12 * 1000);
    EXPECT_NEAR(dot(uv, v), 0.0, 1e-12 * 1000);
    const F3 uf = {float(u[0]), float(u[1]), float(u[2])}, vf = {float(v[0]), float(v[1]), float(v[2])};
    F3 a{}, b{};
    UTI_PRODUIT_V_SPATIAL_S(uf, vf, a);
    UTI_PRODUIT_VECTORIEL_3D_S(b, vf, uf);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], -b[i]);
    // The operator matrix times w is k·(V × w).
    std::array<float, 9> M{};
    UTI_OP_PRODUIT_VECTORIEL_S(M, uf, -2);
    for (int i = 0; i < 3; ++i) {
      // M is stored by columns, so row i is at i, i + 3 and i + 6.
      const float mw = M[i] * vf[0] + M[i + 3] * vf[1] + M[i + 6] * vf[2];
      EXPECT_NEAR(mw, -2.0f * a[i], 1e-3f);
    }
  }
  // Fixes the orientation, which the identities above cannot: x times y is +z.
  A3 w{};
  UTI_PRODUIT_V_SPATIAL_D(A3{1, 0, 0}, A3{0, 1, 0}, w);
  EXPECT_EQ(w, (A3{0, 0, 1}));
}

// The angle is signed about the axis z, and the cases run from -PI/2 to 5*PI/4: (-1, -1, 0) gives
// 5*PI/4, not -3*PI/4. The last case shows that components along the axis, 5 and 7, have no
// effect.
TEST(Geometry, AngleBetweenHalfPlanes) {
  const A3 z = {0, 0, 1}, x = {1, 0, 0};
  struct Case {
    A3 v1, v2;
    double angle;
  } cases[] = {
      {x, {0, 1, 0}, PI / 2},       {x, {0, -1, 0}, -PI / 2},  {x, {-1, 0, 0}, PI},
      {x, {1, -1, 0}, -PI / 4},     {x, {-1, -1, 0}, 5 * PI / 4}, {{1, 0, 5}, {0, 1, 7}, PI / 2},
  };
  for (const auto& c : cases) EXPECT_NEAR(UTI_ANGLE_2_PLANS_D(c.v1, c.v2, z), c.angle, 1e-15);
}

// At a right angle the sine is 1, where a quotient rounded slightly above it would make an inverse
// sine return NaN. The scales check that vector lengths do not matter.
TEST(Geometry, PerpendicularHalfPlanesNeverGiveNaN) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  for (double echelle : {1e-3, 7.0, 1e5}) {
    for (int essai = 0; essai < 300; ++essai) {
      A3 a = {d(gen), d(gen), d(gen)}, u = {d(gen), d(gen), d(gen)};
      // v = a × u is perpendicular to both: the angle about a from u to v is π/2.
      A3 v{};
      UTI_PRODUIT_V_SPATIAL_D(a, u, v);
      A3 u_perp{};
      // v × a is the part of u perpendicular to a, times the squared length of a, so it lies in
      // the same half-plane as u.
      UTI_PRODUIT_V_SPATIAL_D(v, a, u_perp);
      for (auto& c : u_perp) c *= echelle;
      for (auto& c : v) c *= echelle;
      const double angle = UTI_ANGLE_2_PLANS_D(u_perp, v, a);
      EXPECT_FALSE(std::isnan(angle));
      EXPECT_NEAR(angle, PI / 2, 1e-7) << echelle;
    }
  }
}

// In the first case the planes z = 0 and y = 0 share the x axis. In the last, both vectors of the
// second plane lie in z = 0, so the planes coincide and no single direction exists.
TEST(Geometry, DirectionCommonToTwoPlanes) {
  struct Case {
    F3 v1p1, v2p1, v1p2, v2p2;
    std::int32_t erreur;
    F3 v;  // checked when erreur is 0
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {1, 0, 1}, {0, 0, 1}, 0, {-1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0, {1, 0, 0}},  // second attempt
      {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, 1, {}},
  };
  for (const auto& c : cases) {
    F3 v{};
    // Neither expected value is -1, so the routine has to write the error number itself.
    std::int32_t erreur = -1;
    UTI_VECTEUR_2_PLANS(v, c.v1p1, c.v2p1, c.v1p2, c.v2p2, 1.0e-6f, erreur);
    EXPECT_EQ(erreur, c.erreur);
    if (c.erreur == 0) {
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.v[i], 1e-6f);
    }
  }
  // Random planes: the direction is a unit vector lying in both.
  std::mt19937 gen(12);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (int essai = 0; essai < 300; ++essai) {
    const F3 a = {d(gen), d(gen), d(gen)}, b = {d(gen), d(gen), d(gen)}, c = {d(gen), d(gen), d(gen)}, e = {d(gen), d(gen), d(gen)};
    F3 n1{}, n2{}, v{};
    UTI_PRODUIT_V_SPATIAL_S(a, b, n1);
    UTI_PRODUIT_V_SPATIAL_S(c, e, n2);
    const auto norme = [](const F3& w) { return std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]); };
    F3 n1xn2{};
    UTI_PRODUIT_V_SPATIAL_S(n1, n2, n1xn2);
    // The length of n1 × n2 is the product of their lengths times the sine of their angle. Flat
    // pairs and planes with a sine under 0.1 are skipped, because rounding would dominate there.
    if (norme(n1) < 0.1f || norme(n2) < 0.1f || norme(n1xn2) < 0.1f * norme(n1) * norme(n2)) continue;  // well apart
    std::int32_t erreur = -1;
    UTI_VECTEUR_2_PLANS(v, a, b, c, e, 1.0e-6f, erreur);
    ASSERT_EQ(erreur, 0);
    EXPECT_NEAR(norme(v), 1.0f, 1e-6f);
    EXPECT_LT(std::abs(v[0] * n1[0] + v[1] * n1[1] + v[2] * n1[2]) / norme(n1), 1e-6f);
    EXPECT_LT(std::abs(v[0] * n2[0] + v[1] * n2[1] + v[2] * n2[2]) / norme(n2), 1e-6f);
  }
}

// The plane is given by the points (0, 0), (1, 0) and (0, 1) with their heights. Heights 0, 1, 2
// mean z = x + 2y, so (1, 1) gives 3; heights 5, 1, 2 mean z = 5 - 4x - 3y, so (-1, 0.5) gives
// 7.5.
TEST(Geometry, ElevationOfAPoint) {
  const std::array<float, 6> plan = {0, 0, 1, 0, 0, 1};
  std::int32_t erreur = -1;
  EXPECT_NEAR(UTI_COTE_POINT(plan, F3{0, 1, 2}, std::array<float, 2>{1, 1}, 1.0e-6f, erreur), 3.0f, 1e-5f);
  EXPECT_EQ(erreur, 0);
  EXPECT_NEAR(UTI_COTE_POINT(plan, F3{5, 1, 2}, std::array<float, 2>{-1, 0.5f}, 1.0e-6f, erreur), 7.5f, 1e-5f);
  // The plane itself would give 4.996 here; near a given point its own height is returned exactly.
  EXPECT_EQ(UTI_COTE_POINT(plan, F3{5, 1, 2}, std::array<float, 2>{0.001f, 0}, 0.01f, erreur), 5.0f);  // within ε of point 1
  // Three points on one line: no plane, no elevation.
  const std::array<float, 6> ligne = {0, 0, 1, 0, 2, 0};
  EXPECT_TRUE(std::isnan(UTI_COTE_POINT(ligne, F3{0, 1, 2}, std::array<float, 2>{1, 1}, 1.0e-6f, erreur)));
  EXPECT_EQ(erreur, 1);
}

// Each case is solved twice, for the segments and for the unbounded lines through them. In the
// second case the vertical segment ends at y = -0.5, so only the lines meet, at (1, 0).
TEST(Geometry, IntersectionsOfSegmentsAndLines) {
  struct Case {
    P2 p1, p2, p3, p4;
    P2 segments, lignes;
  } cases[] = {
      {{0, 0}, {2, 0}, {1, -1}, {1, 3}, {1, 0}, {1, 0}},
      {{0, 0}, {2, 0}, {1, -1}, {1, -0.5}, {H, H}, {1, 0}},
      {{0, 0}, {2, 0}, {2, -1}, {2, 1}, {2, 0}, {2, 0}},  // an end counts
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {H, H}, {H, H}},   // parallel
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UEF_POINT_INTERSECTION_SEGMENTS(c.p1, c.p2, c.p3, c.p4), c.segments);
    EXPECT_EQ(UEF_POINT_INTERSECTION_LIGNES(c.p1, c.p2, c.p3, c.p4), c.lignes);
  }
}

}  // namespace
}  // namespace kvo
