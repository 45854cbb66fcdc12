#include "engine/optimiser/design_data.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/run_context.h"

namespace kvo::design_data_test {
namespace {

using Vue = std::array<std::int32_t, 4>;  // first row, rows, first column, columns

Vue Lire(const DIM_VUE& v) {
  return {v.premiere_ligne, v.nb_lignes, v.premiere_colonne, v.nb_colonnes};
}

class DesignData : public ::testing::Test {
 protected:
  void SetUp() override { dim_reset(); }
  void TearDown() override { dim_reset(); }

  // Lays out NV variables and the loadings' inequality counts.
  static SC2_STATUT Disposer(std::int32_t nv, const std::vector<std::int32_t>& n) {
    dim_contexte().GLOB_NB_VARS = nv;
    dim_contexte().GLOB_NB_SOLLS = static_cast<std::int32_t>(n.size());
    SC2_STATUT s{-1, -1};
    DIM_DISPOSER_PROGRAMME(n, s);
    return s;
  }
};

TEST_F(DesignData, TheProgrammeOfTwoLoadingsOneWithoutInequalities) {
  // NV = 2, n = (4, 0): NL = 2 + 4 + 6·2 = 18, NC = 2 + 3·2 = 8.
  ASSERT_EQ(Disposer(2, {4, 0}).code, 0);
  DIM_CONTEXTE& d = dim_contexte();
  EXPECT_EQ(d.GLOB_NB_LIGNES, 18);
  EXPECT_EQ(d.GLOB_NB_COLONNES, 8);
  EXPECT_EQ(d.GLOB_A.size(), 18u * 8u);
  EXPECT_EQ(d.GLOB_B, std::vector<double>(18, 0.0));
  EXPECT_EQ(d.GLOB_B_EPS_LIM, std::vector<double>(18, 0.0));
  EXPECT_EQ(d.GLOB_X, std::vector<double>(8, 0.0));
  EXPECT_EQ(d.GLOB_C, std::vector<double>(2, 0.0));
  ASSERT_EQ(d.GLOB_POINTEURS.size(), 2u);

  // Bound rows: -1 on the first NV diagonal places, 0 everywhere else.
  for (std::int32_t i = 1; i <= 18; ++i)
    for (std::int32_t j = 1; j <= 8; ++j)
      EXPECT_EQ(d.A(i, j), (i == j && i <= 2) ? -1.0 : 0.0) << i << "," << j;

  // Loading 1: plane columns 3 to 5, point rows 3 to 6, equilibrium rows 7
  // to 9 and 10 to 12.
  const POINTEURS_SOLLICITATION& p1 = d.GLOB_POINTEURS[0];
  EXPECT_EQ(Lire(p1.X_DEFORMS), (Vue{3, 3, 1, 1}));
  EXPECT_EQ(Lire(p1.A_PTS), (Vue{3, 4, 3, 3}));
  EXPECT_EQ(Lire(p1.B_D_EPS), (Vue{3, 4, 1, 1}));
  EXPECT_EQ(Lire(p1.B_EPS_LIM), (Vue{3, 4, 1, 1}));
  EXPECT_EQ(Lire(p1.A_VAR_POS), (Vue{7, 3, 1, 2}));
  EXPECT_EQ(Lire(p1.A_MAT_POS), (Vue{7, 3, 3, 3}));
  EXPECT_EQ(Lire(p1.B_MAT_POS), (Vue{7, 3, 1, 1}));
  EXPECT_EQ(Lire(p1.A_VAR_NEG), (Vue{10, 3, 1, 2}));
  EXPECT_EQ(Lire(p1.A_MAT_NEG), (Vue{10, 3, 3, 3}));
  EXPECT_EQ(Lire(p1.B_MAT_NEG), (Vue{10, 3, 1, 1}));
  // Loading 2: plane columns 6 to 8, no point block, its equilibrium rows
  // right after those of loading 1.
  const POINTEURS_SOLLICITATION& p2 = d.GLOB_POINTEURS[1];
  EXPECT_EQ(Lire(p2.X_DEFORMS), (Vue{6, 3, 1, 1}));
  EXPECT_FALSE(p2.A_PTS.a_une_cible());
  EXPECT_FALSE(p2.B_D_EPS.a_une_cible());
  EXPECT_FALSE(p2.B_EPS_LIM.a_une_cible());
  EXPECT_EQ(Lire(p2.A_VAR_POS), (Vue{13, 3, 1, 2}));
  EXPECT_EQ(Lire(p2.A_MAT_POS), (Vue{13, 3, 6, 3}));
  EXPECT_EQ(Lire(p2.B_MAT_POS), (Vue{13, 3, 1, 1}));
  EXPECT_EQ(Lire(p2.A_VAR_NEG), (Vue{16, 3, 1, 2}));
  EXPECT_EQ(Lire(p2.A_MAT_NEG), (Vue{16, 3, 6, 3}));
  EXPECT_EQ(Lire(p2.B_MAT_NEG), (Vue{16, 3, 1, 1}));
}

TEST_F(DesignData, WritingABlockWritesTheProgrammeInPlace) {
  ASSERT_EQ(Disposer(2, {4, 0}).code, 0);
  DIM_CONTEXTE& d = dim_contexte();
  const POINTEURS_SOLLICITATION& p1 = d.GLOB_POINTEURS[0];
  const POINTEURS_SOLLICITATION& p2 = d.GLOB_POINTEURS[1];
  // A_MAT_NEG(3, 3) of loading 2 is the last row and column of the
  // programme; A_PTS(1, 2) of loading 1 is row 3, column 4; its
  // A_VAR_NEG(1, 2) is row 10, column 2.
  d.A(p2.A_MAT_NEG, 3, 3) = 4.0;
  d.A(p1.A_PTS, 1, 2) = 5.0;
  d.A(p1.A_VAR_NEG, 1, 2) = 6.0;
  EXPECT_EQ(d.GLOB_A[17 * 8 + 7], 4.0);
  EXPECT_EQ(d.GLOB_A[2 * 8 + 3], 5.0);
  EXPECT_EQ(d.GLOB_A[9 * 8 + 1], 6.0);
  DIM_CONTEXTE::entrees(d.GLOB_X, p2.X_DEFORMS)[0] = 7.0;
  DIM_CONTEXTE::entrees(d.GLOB_B, p1.B_D_EPS)[3] = 8.0;
  DIM_CONTEXTE::entrees(d.GLOB_B, p2.B_MAT_NEG)[2] = 9.0;
  EXPECT_EQ(d.GLOB_X[5], 7.0);
  EXPECT_EQ(d.GLOB_B[5], 8.0);
  EXPECT_EQ(d.GLOB_B[17], 9.0);
  EXPECT_TRUE(DIM_CONTEXTE::entrees(d.GLOB_B_EPS_LIM, p2.B_EPS_LIM).empty());
  // The solver reads the same storage.
  const SPLX_MATRICE m = d.matrice();
  EXPECT_EQ(m.nb_lignes, 18);
  EXPECT_EQ(m.nb_colonnes, 8);
  EXPECT_EQ(m(18, 8), 4.0);
}

TEST_F(DesignData, ASecondLayoutReplacesTheFirst) {
  ASSERT_EQ(Disposer(2, {4, 0}).code, 0);
  dim_contexte().GLOB_A[5] = 3.0;
  // NV = 1, n = (2): NL = 1 + 2 + 6, NC = 4.
  ASSERT_EQ(Disposer(1, {2}).code, 0);
  const DIM_CONTEXTE& d = dim_contexte();
  EXPECT_EQ(d.GLOB_NB_LIGNES, 9);
  EXPECT_EQ(d.GLOB_NB_COLONNES, 4);
  EXPECT_EQ(d.GLOB_A.size(), 36u);
  EXPECT_EQ(d.GLOB_A[5], 0.0);
  EXPECT_EQ(d.GLOB_POINTEURS.size(), 1u);
}

TEST_F(DesignData, CountsThatDoNotMatchTheLoadingsAreRefused) {
  dim_contexte().GLOB_NB_VARS = 2;
  dim_contexte().GLOB_NB_SOLLS = 2;
  SC2_STATUT s;
  const std::vector<std::int32_t> une = {4};
  DIM_DISPOSER_PROGRAMME(une, s);
  EXPECT_EQ(s.code, ERR_DIM_TAB);
  EXPECT_EQ(s.detail, 0);
  const std::vector<std::int32_t> negative = {4, -1};
  DIM_DISPOSER_PROGRAMME(negative, s);
  EXPECT_EQ(s.code, ERR_DIM_TAB);
  EXPECT_TRUE(dim_contexte().GLOB_A.empty());
  EXPECT_EQ(dim_contexte().GLOB_NB_LIGNES, 0);
}

TEST_F(DesignData, EveryTestStartsWithoutDesignData) {
  ASSERT_EQ(Disposer(2, {4, 0}).code, 0);
  dim_contexte().GLOB_SURFACES = {1.0};
  reset_all();
  const DIM_CONTEXTE& d = dim_contexte();
  EXPECT_EQ(d.GLOB_NB_VARS, 0);
  EXPECT_EQ(d.GLOB_NB_LIGNES, 0);
  EXPECT_TRUE(d.GLOB_A.empty());
  EXPECT_TRUE(d.GLOB_SURFACES.empty());
  EXPECT_TRUE(d.GLOB_POINTEURS.empty());
}

// The programme is at most 2^28 bytes: NV = 1 and 4 000 loadings of 14 rows
// give 1 + 4 000 x 20 = 80 001 rows by 1 + 12 000 columns, 7.7e9 bytes,
// refused as memory without anything left; 100 such loadings (2 001 rows by
// 301 columns, 4.8 MB) are laid out.
TEST_F(DesignData, AProgrammeBeyondTheMemoryBoundIsRefused) {
  const SC2_STATUT s = Disposer(1, std::vector<std::int32_t>(4000, 14));
  EXPECT_EQ(s.code, ERR_ALLOC);
  EXPECT_EQ(dim_contexte().GLOB_NB_LIGNES, 0);
  EXPECT_TRUE(dim_contexte().GLOB_A.empty());
  EXPECT_TRUE(dim_contexte().GLOB_POINTEURS.empty());
  ASSERT_EQ(Disposer(1, std::vector<std::int32_t>(100, 14)).code, 0);
  EXPECT_EQ(dim_contexte().GLOB_NB_LIGNES, 2001);
  EXPECT_EQ(dim_contexte().GLOB_NB_COLONNES, 301);
}

}  // namespace
}  // namespace kvo::design_data_test
