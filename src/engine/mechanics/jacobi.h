// The eigenvalues of a symmetric matrix by Jacobi rotations, and the smallest
// eigenvalue of a section's tangent stiffness, which the equilibrium searches
// watch to know how positive the stiffness is.
//
// Matrices are n × n, stored row by row: a[i * n + j] is the element of row
// i and column j, both counted from 0. Nothing here allocates for n <= 3.
#pragma once

#include <cstdint>
#include <span>

namespace kvo {

// The smallest eigenvalue of the symmetric matrix `rigidite` (left unchanged),
// or minus the largest double when the analysis does not converge within the
// rotation limit.
double EFF_VP_MINIMALE_RIGIDITE(std::span<const double> rigidite, double tolerance, std::int32_t limite,
                                std::int32_t n);

// Diagonalises the symmetric matrix a in place by annulling at each step its
// largest off-diagonal element, until that element is small against the scale
// of the matrix or limite + 1 rotations are spent. Converged (flag 0): the
// diagonal of a holds the eigenvalues and the columns of v the unit
// eigenvectors; flag 1 otherwise.
void UTI_ANALYSE_SPECTRALE_MATRICE_SYMETRIQUE_JACOBIE(std::span<double> a, std::span<double> v, std::int32_t n,
                                                      double tolerance, std::int32_t limite, std::int32_t& drapeau);

// v = identity.
void INITIALV(std::span<double> v, std::int32_t n);

// The largest off-diagonal element of the upper triangle in absolute value and
// its position p < q; ties keep the first found, (0, n - 1) first of all.
void MAXPQ(std::span<const double> a, std::int32_t n, std::int32_t& p, std::int32_t& q, double& amax);

// The scale of the matrix: the square root of the magnitude of the sum of its
// elements, divided by n.
double RMS(std::span<const double> a, std::int32_t n);

// One plane rotation that annuls a(p, q), applied to a (kept symmetric) and
// to the columns p and q of v; gives its cosine and sine.
void ZEROPQ(std::span<double> a, std::span<double> v, double& c, double& s, std::int32_t n, std::int32_t p,
            std::int32_t q);

}  // namespace kvo
