/*
 * Checks matrix products, transposes, block copies and the unpacking of a triangle, in single and
 * double precision, on matrices stored by columns in flat vectors. The products are compared
 * exactly, not within a tolerance, with a reference loop that adds its terms in the same order and
 * element type. The other tests use small tables whose values show where each element came from,
 * and several outputs are filled beforehand so that untouched cells can be told from written ones.
 */
#include "library/matrix_ops.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kvo {
namespace {

using VD = std::vector<double>;
using VS = std::vector<float>;
using VE = std::vector<std::int32_t>;

// Element (i, j), from 1, of a matrix of r rows stored by columns.
template <class V>
auto& el(V& m, int i, int j, int r) {
  // For a matrix of 4 rows, element (2, 3) is at 1 + 2·4 = 9. A reference is returned, so the same
  // helper reads and writes.
  return m[static_cast<std::size_t>(i - 1 + (j - 1) * r)];
}

VD aleatoire(std::mt19937& gen, int n) {
  std::uniform_real_distribution<double> d(-5.0, 5.0);
  VD v(static_cast<std::size_t>(n));
  for (auto& x : v) x = d(gen);
  return v;
}

// The four products of B (L×M) and C (M×N), given directly or transposed,
// against a triple loop in the element type.
template <class T, class Produit>
void verifie_produits(const VD& b, const VD& c, int L, int M, int N, Produit ab, Produit abt, Produit atb, Produit tab) {
  // Converting first gives the float run the rounded inputs in both the reference loop and the
  // library calls.
  const std::vector<T> B(b.begin(), b.end()), C(c.begin(), c.end());
  std::vector<T> Bt(B.size()), Ct(C.size());
  for (int i = 1; i <= L; ++i)
    for (int k = 1; k <= M; ++k) el(Bt, k, i, M) = el(B, i, k, L);
  for (int k = 1; k <= M; ++k)
    for (int j = 1; j <= N; ++j) el(Ct, j, k, N) = el(C, k, j, M);
  std::vector<T> attendu(static_cast<std::size_t>(L * N));
  for (int i = 1; i <= L; ++i)
    for (int j = 1; j <= N; ++j) {
      T s = 0;
      // The terms are added from k = 1 to M in type T; another order or a wider sum could round
      // differently and break the exact comparisons below.
      for (int k = 1; k <= M; ++k) s = s + el(B, i, k, L) * el(C, k, j, M);
      el(attendu, i, j, L) = s;
    }
  std::vector<T> A(attendu.size(), T(-1));
  ab(A, B, C, L, M, N);
  EXPECT_EQ(A, attendu);
  abt(A, B, Ct, L, M, N);
  EXPECT_EQ(A, attendu);
  atb(A, Bt, C, L, M, N);
  EXPECT_EQ(A, attendu);
  tab(A, Bt, Ct, L, M, N);
  EXPECT_EQ(A, attendu);
}

TEST(MatrixOps, ProductsAgreeWithATripleLoop) {
  std::mt19937 gen(113);
  // Three different sizes, so that a mix-up of dimensions changes the result.
  const int L = 4, M = 3, N = 5;
  for (int essai = 0; essai < 20; ++essai) {
    const VD B = aleatoire(gen, L * M), C = aleatoire(gen, M * N);
    verifie_produits<double>(B, C, L, M, N, UTI_PRODUIT_MATRICE_A_B_D, UTI_PRODUIT_MATRICE_A_BT_D,
                             UTI_PRODUIT_MATRICE_AT_B_D, UTI_PRODUIT_MATRICE_T_AB_D);
    verifie_produits<float>(B, C, L, M, N, UTI_PRODUIT_MATRICE_A_B_S, UTI_PRODUIT_MATRICE_A_BT_S,
                            UTI_PRODUIT_MATRICE_AT_B_S, UTI_PRODUIT_MATRICE_T_AB_S);
  }
}

TEST(MatrixOps, ProductEdgeCases) {
  VD A(6, 7.0);
  UTI_PRODUIT_MATRICE_A_B_D(A, VD{}, VD{}, 2, 0, 3);
  EXPECT_EQ(A, VD(6, 0.0));  // no term: zeros
  VD B(6, 7.0);
  UTI_PRODUIT_MATRICE_A_B_D(B, VD{1}, VD{1}, 0, 1, 3);
  UTI_PRODUIT_MATRICE_A_B_D(B, VD{1}, VD{1}, 2, 1, 0);
  UTI_PRODUIT_MATRICE_A_B_D(B, VD{1, 1}, VD{1}, 2, 1, 3);  // C too small for M×N: nothing written
  EXPECT_EQ(B, VD(6, 7.0));

  VS s(1);
  // The order of the sum shows in the result: in float, 1e8 + 1 rounds back to 1e8 and the total
  // is 0, while the double call below keeps the 1.
  UTI_PRODUIT_MATRICE_A_BT_S(s, VS{1.0e8f, 1.0f, -1.0e8f}, VS{1, 1, 1}, 1, 3, 1);
  EXPECT_EQ(s[0], 0.0f);
  VD d(1);
  UTI_PRODUIT_MATRICE_A_BT_D(d, VD{1.0e8, 1.0, -1.0e8}, VD{1, 1, 1}, 1, 3, 1);
  EXPECT_EQ(d[0], 1.0);
}

TEST(MatrixOps, TransposeTwiceIsTheMatrix) {
  std::mt19937 gen(2);
  const VD B = aleatoire(gen, 12);  // 3×4
  VD T(12), TT(12);
  // The sizes given are those of the result, 4 rows by 3 columns, not those of B.
  UTI_TRANSPOSE_MATRICE_D(T, B, 4, 3);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(el(T, i, j, 4), el(B, j, i, 3));
  UTI_TRANSPOSE_MATRICE_D(TT, T, 3, 4);
  EXPECT_EQ(TT, B);
  VS ligne(3);
  UTI_TRANSPOSE_MATRICE_S(ligne, VS{1, 2, 3}, 1, 3);  // a column becomes a row
  EXPECT_EQ(ligne, (VS{1, 2, 3}));
}

TEST(MatrixOps, TransfersAndExtractions) {
  VS A(6, 9.0f);  // 3×2
  // The 2×2 source fills the first two rows of each column of the three-row table.
  UTI_TRANSFERT_MATRICE_S(A, VS{1, 2, 3, 4}, 3, 2, 2);
  EXPECT_EQ(A, (VS{1, 2, 9, 3, 4, 9}));  // the third row kept
  VS E(4);
  UTI_EXTRACTION_SS_MATRICE_S(VS{1, 2, 3, 4, 5, 6}, E, 3, 2, 2);
  EXPECT_EQ(E, (VS{1, 2, 4, 5}));

  VS S(16), ES(4);
  VE Si(16), Ei(4);
  for (int k = 0; k < 16; ++k) S[k] = static_cast<float>(Si[k] = 10 * (k % 4 + 1) + k / 4 + 1);  // 10·row + column
  // The last two arguments are the first column, then the first row: 3 and 2 pick rows 2 to 3 of
  // columns 3 to 4. With k = 9, the cell in row 2 and column 3 holds 23.
  UTI_EXTRACTION_SS_MATRICE_P_S(S, ES, 4, 2, 2, 3, 2);
  EXPECT_EQ(ES, (VS{23, 33, 24, 34}));
  UTI_EXTRACTION_SS_MATRICE_P_E(Si, Ei, 4, 2, 2, 3, 2);
  EXPECT_EQ(Ei, (VE{23, 33, 24, 34}));
  VE garde(4, -1);
  UTI_EXTRACTION_SS_MATRICE_P_E(Si, garde, 4, 2, 2, 4, 2);  // columns beyond the table: nothing copied
  EXPECT_EQ(garde, VE(4, -1));
}

TEST(MatrixOps, UnpackingOfTheUpperTriangle) {
  // The fill of -1 shows that the zeros below the diagonal are written by the routine.
  VD C(9, -1.0);
  UTI_EXTRACTION_TRIANGULAIRE_SUP_D(C, VD{1, 2, 3, 4, 5, 6}, 3);
  // Rows (1, 2, 4), (0, 3, 5), (0, 0, 6), stored by columns.
  EXPECT_EQ(C, (VD{1, 0, 0, 2, 3, 0, 4, 5, 6}));
  VS c1(1, -1.0f);
  UTI_EXTRACTION_TRIANGULAIRE_SUP_S(c1, VS{8}, 1);
  EXPECT_EQ(c1[0], 8.0f);
  // Order 0 writes nothing, so the 8 from the call before stays.
  UTI_EXTRACTION_TRIANGULAIRE_SUP_S(c1, VS{5}, 0);
  EXPECT_EQ(c1[0], 8.0f);
}

}  // namespace
}  // namespace kvo
