// Discrete Fourier transforms of complex single-precision samples, and the
// value of a Fourier series.
//
// The transform of x(0) ... x(N-1) is X(k) = sum of x(n) exp(s 2 pi i n k / N),
// stored in place at position k, with s = +1 or -1 and a factor 1/N by the
// direction SENS: -1 gives s = -1 and 1/N, 1 or more gives s = +1 unscaled.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace kvo {

// Radix-2 fast transform with its roots of unity from a table filled by
// repeated squaring. s is the sign of SENS (0 counted positive), and 1/N is
// applied when SENS <= 0. N is 0 or a power of two up to 65536; a larger N,
// or another N, is written on the console and stops the run before X is
// touched.
void UTI_FAST_FOURIER_TRANSFORMATION(std::span<std::complex<float>> X, std::int32_t N, std::int32_t SENS);

// Radix-2 fast transform computing each root of unity with the cosine and
// sine: s = -1 with 1/N when SENS is -1, otherwise s = +1 unscaled. N is 0 or
// a power of two; another N is written on the console and stops the run.
void UTI_FAST_FOURIER_TRANSFORMATION_BIS(std::span<std::complex<float>> X, std::int32_t N, std::int32_t SENS);

// The defining sum evaluated into the work array XT, then copied into X; the
// direction as for the second fast transform.
void UTI_FOURIER_TRANSFORMATION(std::span<std::complex<float>> XT, std::span<std::complex<float>> X,
                                std::int32_t N, std::int32_t SENS);

// a0 + sum of a(i) cos(2 pi i x / L) + b(i) sin(2 pi i x / L), i = 1 .. N-1,
// from TAB (2 x N by columns): L, a0, then a(i), b(i) for each harmonic.
float UTI_VALEUR_FOURIER_S(std::span<const float> TAB, std::int32_t N, float ABSCISSE);
double UTI_VALEUR_FOURIER_D(std::span<const double> TAB, std::int32_t N, double ABSCISSE);

}  // namespace kvo
