/*
 * Converts between rotation matrices, Euler angles and sine/cosine pairs in double precision. The
 * inverse functions limit their argument first, so a rounding excess such as 1.0000000001 does not
 * produce a NaN. The Euler extraction rests on them, while the rotation about a local axis builds
 * on the matrix template of the header.
 */
#include "library/rotations.h"

#include <array>
#include <limits>

#include "library/matrix_ops.h"

namespace kvo {

namespace {

constexpr double PI_ROTATIONS = 3.141592653589793;
constexpr double DEMI_PI = 1.5707963267948966;
constexpr double DEUX_PI = 6.283185307179586;

// x itself inside (−1, 1), otherwise 1 with the sign of x.
double LOC_LIMITE(double x) {
  if (std::abs(x) < 1.0) return x;
  return std::copysign(1.0, x);
}

}  // namespace

double UTI_ARC_SINUS_D(double x) { return std::asin(LOC_LIMITE(x)); }

double UTI_ARC_COSINUS_D(double x) { return std::acos(LOC_LIMITE(x)); }

double UTI_ARC_SINUS_COSINUS_D(double s, double c) {
  if (std::isnan(s) || std::isnan(c)) return std::numeric_limits<double>::quiet_NaN();
  if (s < 0.0) {
    // For s = -0.5 with c negative, asin gives -0.5236 and the result is -2.618, in the third
    // quadrant.
    if (c < 0.0) return -PI_ROTATIONS - UTI_ARC_SINUS_D(s);
    if (c == 0.0) return -DEMI_PI;
    return UTI_ARC_SINUS_D(s);
  }
  if (s == 0.0) return c >= 0.0 ? 0.0 : PI_ROTATIONS;
  if (c == 0.0) return DEMI_PI;
  return UTI_ARC_COSINUS_D(c);
}

double UTI_ARC_COMPOSANTES_X_Y_D(double x, double y) {
  if (x == 0.0 && y == 0.0) return 0.0;  // no direction: the angle 0
  double t = 0.0;
  // Dividing by the larger component keeps the ratio within [-1, 1]. For (-1, -1), atan gives
  // 0.785, adding π gives 3.927, and the wrap below returns -2.356.
  if (std::abs(x) >= std::abs(y)) {
    t = std::atan(y / x);
    if (x < 0.0) t = t + PI_ROTATIONS;
  } else if (std::abs(y) > std::abs(x)) {
    t = y > 0.0 ? DEMI_PI - std::atan(x / y) : -DEMI_PI - std::atan(x / y);
  }
  if (t > PI_ROTATIONS) t = t - DEUX_PI;
  if (t < -PI_ROTATIONS) t = t + DEUX_PI;
  return t;
}

void UTI_ANGLES_EULER_D(std::span<const double, 9> M, double eps, std::span<double, 3> ANGLES) {
  const auto m = [&](std::size_t i, std::size_t j) { return M[(i - 1) + 3 * (j - 1)]; };
  const double theta = -UTI_ARC_SINUS_D(m(1, 3));
  const double c = std::cos(theta);
  ANGLES[1] = theta;
  // θ comes from an arc sine, so c is not negative beyond rounding and dividing by it keeps the
  // quadrants of ψ and φ.
  if (std::abs(c) > eps) {
    ANGLES[0] = UTI_ARC_SINUS_COSINUS_D(m(1, 2) / c, m(1, 1) / c);
    ANGLES[2] = UTI_ARC_SINUS_COSINUS_D(m(2, 3) / c, m(3, 3) / c);
  } else {
    ANGLES[0] = 0.0;
    ANGLES[2] = UTI_ARC_SINUS_COSINUS_D(-m(3, 2), m(2, 2));
  }
}

void UTI_OP_ROTATION_SPATIALE_Z_D(std::span<double, 9> RESULTAT, std::span<const float, 3> ANG, float alpha) {
  const std::array<double, 3> DANG = {ANG[0], ANG[1], ANG[2]};
  std::array<double, 9> ROT1{};
  UTI_OP_ROTATION_SPATIALE_D(ROT1, DANG, 1, 1);
  const double a = (static_cast<double>(alpha) * PI_ROTATIONS) / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  std::array<double, 9> ROT2{};
  // ROT2 is ROT1·Rz(α): only the first two columns mix. Multiplying by the transpose of ROT1 then
  // brings the turn back to the outer axes.
  for (std::size_t i = 0; i < 3; ++i) {
    ROT2[i] = c * ROT1[i] + s * ROT1[3 + i];
    ROT2[3 + i] = -(s * ROT1[i]) + c * ROT1[3 + i];
    ROT2[6 + i] = ROT1[6 + i];
  }
  UTI_PRODUIT_MATRICE_A_BT_D(RESULTAT, ROT2, ROT1, 3, 3, 3);
}

}  // namespace kvo
