/*
 * Derives directions, angles, elevations and crossings from vector algebra. The elevation of a
 * point builds two edge vectors and an upright plane, then asks for the direction common to both
 * planes, a search that makes up to two 3×3 Gauss solves. A refused solve travels back as erreur
 * and ends as a NaN elevation. The intersection routines stand apart: they divide plane cross
 * products and return a fixed marker point when they find no answer.
 */
#include "library/geometry.h"

#include <algorithm>

#include "library/gauss.h"

namespace kvo {

namespace {

constexpr double PI = 3.141592653589793;
constexpr std::array<double, 2> POINT_INTROUVABLE = {HUGE_INTROUVABLE, HUGE_INTROUVABLE};

// u × v of two vectors of the plane.
double LOC_PRODUIT_PLAN(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

// Solves [c1 c2 c3]·x = rhs for the direction common to the plane (c1, c2)
// and the plane (c3, rhs); on success V = rhs - x3·c3, normalised.
bool LOC_DIRECTION_COMMUNE(std::span<float, 3> V, std::span<const float, 3> c1, std::span<const float, 3> c2,
                           std::span<const float, 3> c3, std::span<const float, 3> rhs, float eps) {
  // With x1·c1 + x2·c2 + x3·c3 = rhs, the vector rhs - x3·c3 equals x1·c1 + x2·c2 and so lies in
  // both planes. V carries the right-hand side in and the solution out, and must not share storage
  // with c3 or rhs, which are read again afterwards.
  std::array<float, 9> P{};
  std::copy(c1.begin(), c1.end(), P.begin());
  std::copy(c2.begin(), c2.end(), P.begin() + 3);
  std::copy(c3.begin(), c3.end(), P.begin() + 6);
  std::copy(rhs.begin(), rhs.end(), V.begin());
  std::array<std::int32_t, 3> pivots{};
  bool refus = false;
  UTI_RESOLVE_GAUSS_S(P, V, pivots, 3, eps, refus);
  if (refus) return false;
  const float c = V[2];
  for (std::size_t i = 0; i < 3; ++i) V[i] = -c * c3[i] + rhs[i];
  const float norme = UTI_NORME_EUCLIDIENNE_S(V, 3);
  for (std::size_t i = 0; i < 3; ++i) V[i] = V[i] / norme;
  return true;
}

}  // namespace

// Column j is k times V × (unit vector j): V = (1, 2, 3) with k = 2 gives (0, 6, -4) first. The
// matrix is antisymmetric, so k = -1 yields the operator of w × V.
void UTI_OP_PRODUIT_VECTORIEL_S(std::span<float, 9> M, std::span<const float, 3> V, std::int32_t k) {
  const float f = static_cast<float>(k);
  // By columns: column 1 is (0, k·V3, −k·V2), and so on.
  M[0] = 0.0f;
  M[1] = V[2] * f;
  M[2] = -(V[1] * f);
  M[3] = -(V[2] * f);
  M[4] = 0.0f;
  M[5] = V[0] * f;
  M[6] = V[1] * f;
  M[7] = -(V[0] * f);
  M[8] = 0.0f;
}

double UTI_ANGLE_2_PLANS_D(std::span<const double, 3> V1, std::span<const double, 3> V2, std::span<const double, 3> A) {
  // A may have any non-zero length, since the projections divide by A·A. Neither vector may be
  // parallel to A, because the length of its projection is a divisor further on.
  const double a = UTI_PRODUIT_SCALAIRE_D(A, A, 3);
  const double c1 = -(UTI_PRODUIT_SCALAIRE_D(A, V1, 3) / a);
  const double c2 = -(UTI_PRODUIT_SCALAIRE_D(A, V2, 3) / a);
  std::array<double, 3> V1P{}, V2P{}, W{};
  for (std::size_t i = 0; i < 3; ++i) {
    V1P[i] = c1 * A[i] + V1[i];
    V2P[i] = c2 * A[i] + V2[i];
  }
  UTI_PRODUIT_V_SPATIAL_D(V1P, V2P, W);
  const double r1 = UTI_NORME_EUCLIDIENNE_D(V1P, 3);
  const double r2 = UTI_NORME_EUCLIDIENNE_D(V2P, 3);
  const double r3 = UTI_NORME_EUCLIDIENNE_D(W, 3);
  // Both projections are perpendicular to A, so W runs along A and the sign of W·A gives the sense
  // of rotation.
  const double signe = UTI_PRODUIT_SCALAIRE_D(W, A, 3) < 0.0 ? -1.0 : 1.0;
  // Rounding can push the sine just above 1 for perpendicular half-planes.
  const double sinus = std::clamp((r3 / r2) / r1, -1.0, 1.0);
  double theta = signe * std::asin(sinus);
  // The arcsine covers only the half turn with a positive cosine. At 135° it gives π/4, reflected
  // to 3π/4; at -135° it gives -π/4, reflected to 5π/4.
  if (UTI_PRODUIT_SCALAIRE_D(V1P, V2P, 3) < 0.0) theta = PI - theta;
  return theta;
}

void UTI_VECTEUR_2_PLANS(std::span<float, 3> V, std::span<const float, 3> V1P1, std::span<const float, 3> V2P1,
                         std::span<const float, 3> V1P2, std::span<const float, 3> V2P2, float eps, std::int32_t& erreur) {
  erreur = 0;
  // This system is singular when V1P2 lies in the first plane. V1P2 is then itself the common
  // direction, and the swapped system finds it with x3 = 0. Both are singular when the planes
  // coincide. The sense of V is not fixed, and V holds no usable result when erreur is 1.
  if (LOC_DIRECTION_COMMUNE(V, V1P1, V2P1, V1P2, V2P2, eps)) return;
  if (LOC_DIRECTION_COMMUNE(V, V1P1, V2P1, V2P2, V1P2, eps)) return;
  erreur = 1;
}

float UTI_COTE_POINT(std::span<const float, 6> COORPL, std::span<const float, 3> Z, std::span<const float, 2> COORPO,
                     float eps, std::int32_t& erreur) {
  const std::array<float, 3> U1 = {COORPL[2] - COORPL[0], COORPL[3] - COORPL[1], Z[1] - Z[0]};
  const std::array<float, 3> U2 = {COORPL[4] - COORPL[0], COORPL[5] - COORPL[1], Z[2] - Z[0]};
  // D and the vertical span the upright plane through point 1 and COORPO; its line in the
  // three-point plane passes through the wanted elevation.
  const std::array<float, 3> D = {COORPO[0] - COORPL[0], COORPO[1] - COORPL[1], 0.0f};
  static constexpr std::array<float, 3> VERTICALE = {0.0f, 0.0f, 1.0f};
  erreur = 0;
  const float d = UTI_NORME_EUCLIDIENNE_S(D, 3);
  if (!(d > eps)) return Z[0];
  std::array<float, 3> V{};
  UTI_VECTEUR_2_PLANS(V, U1, U2, D, VERTICALE, eps, erreur);
  if (erreur != 0) return std::numeric_limits<float>::quiet_NaN();  // the plane gives no elevation there
  const float h = UTI_NORME_EUCLIDIENNE_S(V, 2);
  const float s = UTI_PRODUIT_SCALAIRE_S(V, D, 2);
  // V may point away from COORPO, so s orients its slope V[2] / h. On the plane z = x with point 1
  // at the origin, COORPO (-2, 0) gives V along (1, 0, 1), a negative s and the elevation -2.
  const float signe = s > 0.0f ? 1.0f : -1.0f;
  return Z[0] + ((signe * V[2]) * d) / h;
}

std::array<double, 2> UEF_POINT_INTERSECTION_SEGMENTS(std::span<const double, 2> P1, std::span<const double, 2> P2,
                                                      std::span<const double, 2> P3, std::span<const double, 2> P4) {
  const double ax = P2[0] - P1[0], ay = P2[1] - P1[1];
  const double bx = P4[0] - P3[0], by = P4[1] - P3[1];
  const double det = LOC_PRODUIT_PLAN(ax, ay, bx, by);
  // The negated comparison also catches a NaN determinant. Segments on one line end here even when
  // they overlap.
  if (!(std::abs(det) > std::numeric_limits<double>::min())) return POINT_INTROUVABLE;  // parallel
  const double ex = P3[0] - P1[0], ey = P3[1] - P1[1];
  // m places the crossing along P1P2 and t along P3P4. Segments (0, 0)-(4, 0) and (1, -1)-(1, 3)
  // give det = 16, m = t = 0.25 and the point (1, 0).
  const double t = LOC_PRODUIT_PLAN(ex, ey, ax, ay) / det;
  const double m = LOC_PRODUIT_PLAN(ex, ey, bx, by) / det;
  if (t >= 0.0 && t <= 1.0 && m >= 0.0 && m <= 1.0) return {P1[0] + m * ax, P1[1] + m * ay};
  return POINT_INTROUVABLE;
}

std::array<double, 2> UEF_POINT_INTERSECTION_LIGNES(std::span<const double, 2> P1, std::span<const double, 2> P2,
                                                    std::span<const double, 2> P3, std::span<const double, 2> P4) {
  const double ax = P2[0] - P1[0], ay = P2[1] - P1[1];
  const double bx = P4[0] - P3[0], by = P4[1] - P3[1];
  const double det = LOC_PRODUIT_PLAN(ax, ay, bx, by);
  // Only an exact zero counts as parallel, so nearly parallel lines can meet at a very distant
  // point. t is not bounded, as the lines run past the given points.
  if (det == 0.0) return POINT_INTROUVABLE;
  const double t = LOC_PRODUIT_PLAN(P3[0] - P1[0], P3[1] - P1[1], ax, ay) / det;
  return {P3[0] + t * bx, P3[1] + t * by};
}

}  // namespace kvo
