// Matrix inversion by Gauss-Jordan elimination, and a convergence test.
//
// The determinant 0 is the only report of a singular matrix (a pivot of
// magnitude 1.0E-13 or less) and of arrays too small for the order given.
// Symmetric matrices come as their packed upper triangle: element (i, j),
// i <= j, at position i + j·(j - 1)/2.
#pragma once

#include <cstdint>
#include <span>

namespace kvo {

// Inverts the leading N×N block of VP (M rows, M >= N) in place; K is work
// storage for the row exchanges; determinant receives the product of the
// pivots with the signs of the exchanges, 0 when the matrix is singular.
void UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D(std::span<double> VP, std::int32_t N, std::int32_t M,
                                            std::span<std::int32_t> K, double& determinant);

// Inverts the symmetric matrix packed in VPI into VPS (packed too); S (N×N)
// is work storage and keeps the full result of the general inversion.
void UTI_INVERSION_MATRICE_SYMETRIQUE_D(std::span<const double> VPI, std::int32_t N, std::span<std::int32_t> K,
                                        double& determinant, std::span<double> S, std::span<double> VPS);

// 0 when ε·(‖V‖ + ‖DV‖) >= ‖DV0‖, 1 otherwise (also when a value is not a number).
std::int32_t UTI_CONVERGENCE_VECTEUR_D(std::span<const double> V, std::span<const double> DV,
                                       std::span<const double> DV0, std::int32_t N, double eps);

}  // namespace kvo
