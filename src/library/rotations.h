// Rotations of space, Euler angles and the angle functions they rest on.
//
// Three angles (ψ, θ, φ) stand for R = Rz(ψ)·Ry(θ)·Rx(φ). Rotation matrices
// are 3×3, stored by columns. Angles are in radians unless a unit flag of 1
// asks for degrees.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

namespace kvo {

namespace numeric_detail {

// R (layout 1) or Rᵀ (layout -1) of the three angles; any other layout
// writes nothing. The single-precision variant uses π rounded to single
// precision and single-precision sines and cosines.
template <class T>
void rotation_spatiale(std::span<T, 9> R, std::span<const T, 3> ANG, std::int32_t unite, std::int32_t disposition) {
  const T pi = static_cast<T>(3.141592653589793);
  const T k = unite == 1 ? pi / static_cast<T>(180) : static_cast<T>(1);
  const T c1 = std::cos(ANG[0] * k), s1 = std::sin(ANG[0] * k);
  const T c2 = std::cos(-(ANG[1] * k)), s2 = std::sin(-(ANG[1] * k));
  const T c3 = std::cos(ANG[2] * k), s3 = std::sin(ANG[2] * k);
  // By rows: element (i, j) of Rz·Ry·Rx.
  const T r[3][3] = {
      {c1 * c2, -(s1 * c3) - c1 * s2 * s3, s1 * s3 - c1 * s2 * c3},
      {s1 * c2, c1 * c3 - s1 * s2 * s3, -(c1 * s3) - s1 * s2 * c3},
      {s2, c2 * s3, c2 * c3},
  };
  if (disposition != 1 && disposition != -1) return;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      const std::size_t place = disposition == 1 ? i + 3 * j : j + 3 * i;
      R[place] = r[i][j];
    }
}

}  // namespace numeric_detail

// Arc sine and arc cosine of x limited to [−1, 1] (a NaN counts as 1 with its sign).
double UTI_ARC_SINUS_D(double x);
double UTI_ARC_COSINUS_D(double x);
// The angle in (−π, π] whose sine is s and cosine c; NaN when either is not a number.
double UTI_ARC_SINUS_COSINUS_D(double s, double c);
// The polar angle of (x, y) in (−π, π]; 0 for the zero vector.
double UTI_ARC_COMPOSANTES_X_Y_D(double x, double y);

inline void UTI_OP_ROTATION_SPATIALE_S(std::span<float, 9> R, std::span<const float, 3> ANG, std::int32_t unite, std::int32_t disposition) { numeric_detail::rotation_spatiale<float>(R, ANG, unite, disposition); }
inline void UTI_OP_ROTATION_SPATIALE_D(std::span<double, 9> R, std::span<const double, 3> ANG, std::int32_t unite, std::int32_t disposition) { numeric_detail::rotation_spatiale<double>(R, ANG, unite, disposition); }

// The angles (ψ, θ, φ), in radians, of the rotation whose transpose is M;
// within eps of θ = ±π/2, ψ is 0 and φ takes the combined turn.
void UTI_ANGLES_EULER_D(std::span<const double, 9> M, double eps, std::span<double, 3> ANGLES);

// The rotation by α (degrees) about the local z axis of the frame of the
// three angles ANG (degrees).
void UTI_OP_ROTATION_SPATIALE_Z_D(std::span<double, 9> RESULTAT, std::span<const float, 3> ANG, float alpha);

}  // namespace kvo
