#include "engine/optimiser/simplex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace kvo::simplex_test {
namespace {

using Lignes = std::vector<std::vector<double>>;
using Drapeaux = std::vector<std::int32_t>;

// 1.1f times 1e-10: the solver's feasibility and pivot tolerance.
constexpr double EPS_F = 1.1000000238418579e-10;
constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

std::vector<double> Aplatir(const Lignes& lignes) {
  std::vector<double> a;
  for (const auto& l : lignes) a.insert(a.end(), l.begin(), l.end());
  return a;
}

struct Resultat {
  std::vector<double> X;
  double F_OPT = -99.0;
  std::int32_t IER = -99;
  Drapeaux I_LIGNE;
};

// Solves min C·x subject to lignes·x <= BB; X starts at 7 so that a result
// written to 0 shows.
Resultat Resoudre(const Lignes& lignes, const std::vector<double>& BB, const std::vector<double>& C,
                  Drapeaux I_LIGNE = {}, std::int32_t limite = SPLX_NB_PASSES_MAX) {
  const std::vector<double> a = Aplatir(lignes);
  const auto n = static_cast<std::int32_t>(lignes.empty() ? 0 : lignes[0].size());
  Resultat r;
  r.X.assign(C.size(), 7.0);
  r.I_LIGNE = I_LIGNE.empty() ? Drapeaux(BB.size(), 0) : I_LIGNE;
  SPLX_SOLVE_LIMITE({a, static_cast<std::int32_t>(lignes.size()), n}, BB, C, r.X, r.F_OPT, r.IER,
                    r.I_LIGNE, limite);
  return r;
}

// min x1 + 2 x2 subject to x1 >= 0, x2 >= 0, x1 + x2 >= 1: the optimum is
// x1 = 1 (cost 1; x2 = 1 would cost 2), where x2 >= 0 and x1 + x2 >= 1 hold
// with equality. The first basis (rows 1, 2) is dual-feasible (W = (1, 2)) at
// the vertex (0, 0), which violates row 3: one exchange reaches the optimum.
const Lignes EXEMPLE = {{-1, 0}, {0, -1}, {-1, -1}};
const std::vector<double> B_EXEMPLE = {0, 0, -1};
const std::vector<double> C_EXEMPLE = {1, 2};

TEST(Simplex, TheWorkedExampleReachesItsOptimumInOneExchange) {
  const Resultat r = Resoudre(EXEMPLE, B_EXEMPLE, C_EXEMPLE);
  EXPECT_EQ(r.IER, 0);
  EXPECT_NEAR(r.X[0], 1.0, 1e-15);
  EXPECT_NEAR(r.X[1], 0.0, 1e-15);
  EXPECT_NEAR(r.F_OPT, 1.0, 1e-15);
  EXPECT_EQ(r.I_LIGNE, (Drapeaux{0, 1, 1}));

  // The pass limit is tested before the pass's feasibility test: the pass
  // after the one exchange needs a limit of 2.
  const Resultat limite1 = Resoudre(EXEMPLE, B_EXEMPLE, C_EXEMPLE, {}, 1);
  EXPECT_EQ(limite1.IER, SPLX_ERR_BOUCLE);
  EXPECT_EQ(limite1.X, (std::vector<double>{0, 0}));
  EXPECT_EQ(limite1.F_OPT, 0.0);
  const Resultat limite2 = Resoudre(EXEMPLE, B_EXEMPLE, C_EXEMPLE, {}, 2);
  EXPECT_EQ(limite2.IER, 0);
  EXPECT_NEAR(limite2.X[0], 1.0, 1e-15);
}

struct Cas {
  std::string nom;
  Lignes lignes;
  std::vector<double> BB, C;
  std::int32_t IER;
  std::vector<double> X;
  double F_OPT;
  Drapeaux I_LIGNE;  // checked when not empty
};

TEST(Simplex, SmallProgrammesAndTheirFailures) {
  const std::vector<Cas> cas = {
      // 2 <= x <= 3, min x: x = 2 on the row -x <= -2.
      {"borne basse", {{1}, {-1}}, {3, -2}, {1}, 0, {2}, 2, {0, 1}},
      // 2 <= x <= 1: empty.
      {"ensemble vide", {{1}, {-1}}, {1, -2}, {1}, SPLX_ERR_VIDE, {0}, 0, {}},
      // One row, M = N: its vertex, without a feasibility pass.
      {"une ligne", {{-1}}, {0}, {1}, 0, {0}, 0, {1}},
      // min -x over x >= 0 has no lower bound.
      {"non borne", {{-1}}, {0}, {-1}, SPLX_ERR_INFINI, {0}, 0, {}},
      // Three parallel rows: rank 1 < N = 2.
      {"rang 1", {{1, 2}, {2, 4}, {-1, -2}}, {1, 1, 1}, {1, 1}, SPLX_ERR_RANG, {0, 0}, 0, {}},
      // A row of zeros with BB >= 0 always holds: the worked example's answer.
      {"ligne nulle tenue",
       {{-1, 0}, {0, -1}, {-1, -1}, {0, 0}},
       {0, 0, -1, 5},
       {1, 2},
       0,
       {1, 0},
       1,
       {0, 1, 1, 0}},
      // 0 <= -1 never holds: the set is empty.
      {"ligne nulle violee",
       {{-1, 0}, {0, -1}, {-1, -1}, {0, 0}},
       {0, 0, -1, -1},
       {1, 2},
       SPLX_ERR_VIDE,
       {0, 0},
       0,
       {}},
      // x >= 0 and x >= EPS_F: at x = 0 the second row is violated by exactly
      // EPS_F, which counts as met.
      {"violation egale a la tolerance", {{-1}, {-1}}, {0, -EPS_F}, {1}, 0, {0}, 0, {1, 0}},
      // x >= 2e-10: a violation above EPS_F brings the row in.
      {"violation au-dessus de la tolerance",
       {{-1}, {-1}},
       {0, -2e-10},
       {1},
       0,
       {2e-10},
       2e-10,
       {0, 1}},
  };
  for (const Cas& c : cas) {
    const Resultat r = Resoudre(c.lignes, c.BB, c.C);
    EXPECT_EQ(r.IER, c.IER) << c.nom;
    ASSERT_EQ(r.X.size(), c.X.size()) << c.nom;
    for (std::size_t j = 0; j < c.X.size(); ++j)
      EXPECT_NEAR(r.X[j], c.X[j], 1e-15) << c.nom << " X" << j + 1;
    EXPECT_NEAR(r.F_OPT, c.F_OPT, 1e-15) << c.nom;
    if (!c.I_LIGNE.empty()) {
      EXPECT_EQ(r.I_LIGNE, c.I_LIGNE) << c.nom;
    }
  }
}

TEST(Simplex, TheLowerOfTwoEquallyViolatedRowsEnters) {
  // x >= 0 is the first basis at x = 0; rows 2 and 3 (both x >= 1) are
  // violated by 1: row 2 enters, after which row 3 holds with equality but
  // stays out of the basis.
  const Resultat r = Resoudre({{-1}, {-1}, {-1}}, {0, -1, -1}, {1});
  EXPECT_EQ(r.IER, 0);
  EXPECT_NEAR(r.X[0], 1.0, 1e-15);
  EXPECT_EQ(r.I_LIGNE, (Drapeaux{0, 1, 0}));
}

TEST(Simplex, AnEnteringComponentBelow1e10CountsAsZero) {
  // Basis x1 >= 0, x2 >= 0 (U = -I, W = C = (1, 1e-12)) at (0, 0); row 3,
  // x1 + d·x2 >= 1, enters with V = (1, d) (its length is 1 in double). With
  // d below 1e-10 only position 1 may leave: x1 = 1. With d = 1e-10, position
  // 2 has the smaller ratio 1e-12/d = 0.01 and leaves: x2 = 1/d, cost 0.01.
  struct Cas {
    double d;
    std::vector<double> X;
    double F_OPT;
    Drapeaux I_LIGNE;
  };
  const std::vector<Cas> cas = {
      {9.9e-11, {1, 0}, 1, {0, 1, 1}},
      {1e-10, {0, 1e10}, 0.01, {1, 0, 1}},
  };
  for (const Cas& c : cas) {
    const Resultat r = Resoudre({{-1, 0}, {0, -1}, {-1, -c.d}}, {0, 0, -1}, {1, 1e-12});
    EXPECT_EQ(r.IER, 0) << c.d;
    EXPECT_DOUBLE_EQ(r.X[0], c.X[0]) << c.d;
    EXPECT_DOUBLE_EQ(r.X[1], c.X[1]) << c.d;
    EXPECT_DOUBLE_EQ(r.F_OPT, c.F_OPT) << c.d;
    EXPECT_EQ(r.I_LIGNE, c.I_LIGNE) << c.d;
  }
}

TEST(Simplex, ARowAndItsBoundScaledTogetherGiveTheSameSolution) {
  const Resultat r = Resoudre(EXEMPLE, B_EXEMPLE, C_EXEMPLE);
  const Resultat r7 = Resoudre({{-1, 0}, {0, -1}, {-7, -7}}, {0, 0, -7}, C_EXEMPLE);
  EXPECT_EQ(r7.IER, 0);
  EXPECT_DOUBLE_EQ(r7.X[0], r.X[0]);
  EXPECT_DOUBLE_EQ(r7.X[1], r.X[1]);
  EXPECT_DOUBLE_EQ(r7.F_OPT, r.F_OPT);
  EXPECT_EQ(r7.I_LIGNE, r.I_LIGNE);
}

TEST(Simplex, RowsOfTheMatrixAfterRowMAreIgnored) {
  // x1 >= 5 as a fourth row of AA, beyond the three bounds of BB.
  const Resultat r = Resoudre({{-1, 0}, {0, -1}, {-1, -1}, {-1, 0}}, B_EXEMPLE, C_EXEMPLE);
  EXPECT_EQ(r.IER, 0);
  EXPECT_NEAR(r.X[0], 1.0, 1e-15);
  EXPECT_EQ(r.I_LIGNE, (Drapeaux{0, 1, 1}));
}

TEST(Simplex, ADualFeasibleBasisIsSoughtWhenAMultiplierIsNegative) {
  // min x + y with 0.6 x + 0.8 y >= 1, x <= 10, y <= 10: y is the cheaper way
  // to meet the first row (1/0.8 < 1/0.6), so y = 10 and x = (1 - 8)/0.6.
  // Multipliers 5/3 and 1/3 on rows 3 and 2: C·x = 5/3 - 10/3 = -5/3.
  const Resultat r = Resoudre({{1, 0}, {0, 1}, {-0.6, -0.8}}, {10, 10, -1}, {1, 1});
  EXPECT_EQ(r.IER, 0);
  EXPECT_NEAR(r.X[0], -35.0 / 3.0, 1e-13);
  EXPECT_NEAR(r.X[1], 10.0, 1e-13);
  EXPECT_NEAR(r.F_OPT, -5.0 / 3.0, 1e-13);
  EXPECT_EQ(r.I_LIGNE, (Drapeaux{0, 1, 1}));
}

TEST(Simplex, PreferredRowsSeedTheFirstBasis) {
  // The example with x1 + x2 >= 1 preferred: the first basis is rows 3 and 1,
  // where the multiplier of row 1 is negative (W = (2√2, -1)); the
  // dual-feasible search moves to rows 2 and 1 (W = (2, 1)), and one dual
  // pass brings row 3 back in place of row 1: the same optimum as without
  // preference, through all three stages.
  const Resultat r = Resoudre(EXEMPLE, B_EXEMPLE, C_EXEMPLE, {0, 0, 1});
  EXPECT_EQ(r.IER, 0);
  EXPECT_NEAR(r.X[0], 1.0, 1e-15);
  EXPECT_NEAR(r.X[1], 0.0, 1e-15);
  EXPECT_EQ(r.I_LIGNE, (Drapeaux{0, 1, 1}));
}

TEST(Simplex, CallsThatCannotBeSolvedAreRefusedBeforeAnyWork) {
  struct Appel {
    std::string nom;
    std::vector<double> AA;
    std::int32_t lignes, colonnes;
    std::vector<double> BB, C;
    std::size_t taille_X, taille_I;
  };
  const std::vector<double> a = Aplatir(EXEMPLE);
  const std::vector<Appel> appels = {
      {"M < N", {1, 2}, 1, 2, {1}, {1, 1}, 2, 1},
      {"X trop court", a, 3, 2, B_EXEMPLE, C_EXEMPLE, 1, 3},
      {"X trop long", a, 3, 2, B_EXEMPLE, C_EXEMPLE, 3, 3},
      {"I_LIGNE trop court", a, 3, 2, B_EXEMPLE, C_EXEMPLE, 2, 2},
      {"AA de moins de M lignes", {-1, 0, 0, -1}, 2, 2, B_EXEMPLE, C_EXEMPLE, 2, 3},
      {"AA d'une autre largeur", {-1, 0, 0, 0, -1, 0, -1, -1, 0}, 3, 3, B_EXEMPLE, C_EXEMPLE, 2, 3},
      {"vue plus courte que AA", {-1, 0, 0, -1}, 3, 2, B_EXEMPLE, C_EXEMPLE, 2, 3},
      {"aucune inconnue", {}, 3, 0, B_EXEMPLE, {}, 0, 3},
      {"NaN dans AA", {-1, 0, 0, NaN, -1, -1}, 3, 2, B_EXEMPLE, C_EXEMPLE, 2, 3},
      {"infini dans BB", a, 3, 2, {0, -INF, -1}, C_EXEMPLE, 2, 3},
      {"NaN dans C", a, 3, 2, B_EXEMPLE, {1, NaN}, 2, 3},
      // Finite entries whose squares overflow: the row has no length.
      {"longueur de ligne infinie",
       {-1, 0, 0, -1, -1e200, -1e200},
       3,
       2,
       B_EXEMPLE,
       C_EXEMPLE,
       2,
       3},
  };
  for (const Appel& c : appels) {
    std::vector<double> X(c.taille_X, 7.0);
    Drapeaux I_LIGNE(c.taille_I, 5);
    I_LIGNE[0] = 1;
    const Drapeaux entree = I_LIGNE;
    double F_OPT = 7.0;
    std::int32_t IER = -1;
    SPLX_SOLVE({c.AA, c.lignes, c.colonnes}, c.BB, c.C, X, F_OPT, IER, I_LIGNE);
    EXPECT_EQ(IER, SPLX_ERR_DIMENSIONS) << c.nom;
    EXPECT_EQ(X, std::vector<double>(c.taille_X, 0.0)) << c.nom;
    EXPECT_EQ(F_OPT, 0.0) << c.nom;
    EXPECT_EQ(I_LIGNE, entree) << c.nom;
  }
}

// The rows (0.6, 0.8), (1, 0), (0, 1) of the first-basis search.
const std::vector<double> TROIS_LIGNES = {0.6, 0.8, 1, 0, 0, 1};

TEST(SimplexFirstBasis, TheLargestPivotWithoutPreference) {
  // Step 1 takes row 2 (|0.6| < 1); step 2 measures rows 1 and 3 against
  // direction 2: 0.8 and 1, so row 3. The basis is the identity.
  Drapeaux I_LIGNE = {0, 0, 0};
  std::vector<double> U(4, 9.0);
  std::vector<std::int32_t> LGN_BASE(2, 9);
  std::int32_t IER = -1;
  TROUVER_BASE({TROIS_LIGNES, 3, 2}, 3, I_LIGNE, U, LGN_BASE, IER);
  EXPECT_EQ(IER, 0);
  EXPECT_EQ(LGN_BASE, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(U, (std::vector<double>{1, 0, 0, 1}));
  EXPECT_EQ(I_LIGNE, (Drapeaux{0, 1, 1}));
}

TEST(SimplexFirstBasis, APreferredRowIsTakenFirst) {
  // Row 1 (0.6, 0.8) first; then rows 2 and 3 measure -4/3 and 1 against
  // direction 2, so row 2. The inverse of the transposed basis [[0.6, 0.8],
  // [1, 0]]: U·(0.6, 0.8) = (1, 0) and U·(1, 0) = (0, 1) give the rows
  // (0, 1.25) and (1, -0.75).
  Drapeaux I_LIGNE = {1, 0, 0};
  std::vector<double> U(4, 9.0);
  std::vector<std::int32_t> LGN_BASE(2, 9);
  std::int32_t IER = -1;
  TROUVER_BASE({TROIS_LIGNES, 3, 2}, 3, I_LIGNE, U, LGN_BASE, IER);
  EXPECT_EQ(IER, 0);
  EXPECT_EQ(LGN_BASE, (std::vector<std::int32_t>{1, 2}));
  const std::vector<double> attendu = {0, 1.25, 1, -0.75};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(U[i], attendu[i], 1e-15) << i;
  EXPECT_EQ(I_LIGNE, (Drapeaux{1, 1, 0}));
}

TEST(SimplexFirstBasis, AFirstColumnOfZerosLeavesTheBasisUntouched) {
  // Entry values other than 1 (2, -1) count as not preferred.
  Drapeaux I_LIGNE = {1, 2, -1};
  std::vector<double> U(4, 9.0);
  std::vector<std::int32_t> LGN_BASE(2, 9);
  std::int32_t IER = -1;
  TROUVER_BASE({std::vector<double>{0, 1, 0, 2, 0, 3}, 3, 2}, 3, I_LIGNE, U, LGN_BASE, IER);
  EXPECT_EQ(IER, SPLX_ERR_RANG);
  EXPECT_EQ(LGN_BASE, (std::vector<std::int32_t>{9, 9}));
  EXPECT_EQ(U, std::vector<double>(4, 9.0));
  EXPECT_EQ(I_LIGNE, (Drapeaux{2, 0, 0}));
}

// Rows whose first non-zero column comes late: (0, 0, 1), (0, 1, 0),
// (0.6, 0.8, 0), (0, 0.6, 0.8) and (0, 0, 1) again. Direction 1 meets row 3
// alone (0.6). Column 2 of the partial inverse is (-4/3, 1): row 2 measures
// 1, row 4 0.6. Column 3 is then (0, -0, 1), the -0 being -(0 / 1): rows 1
// and 5 measure 1 and row 4 0.8, so that of the two rows tying the lower
// enters, or the preferred one; the inverse of the transposed basis of the
// rows (0.6, 0.8, 0), (0, 1, 0), (0, 0, 1) is [[5/3, 0, 0], [-4/3, 1, 0],
// [0, 0, 1]]. Row 4 preferred enters at direction 2 instead (1 is not 1000
// times 0.6); column 3 is then (16/9, -4/3, 1), which row 2 measures 4/3,
// above rows 1 and 5; the inverse for the rows (0.6, 0.8, 0), (0, 0.6, 0.8),
// (0, 1, 0) is [[5/3, 0, 0], [0, 0, 5/4], [-4/3, 1, -3/4]].
TEST(SimplexFirstBasis, RowsStartingLateAreMeasuredOnceTheirColumnIsReached) {
  const std::vector<double> A = {0, 0, 1, 0, 1, 0, 0.6, 0.8, 0, 0, 0.6, 0.8, 0, 0, 1};
  const std::vector<double> IDENTITE_SAUF_1 = {5.0 / 3.0, 0, 0, -4.0 / 3.0, 1, 0, 0, 0, 1};
  struct Cas {
    std::string nom;
    Drapeaux entree;
    std::vector<std::int32_t> base;
    Drapeaux sortie;
    std::vector<double> U;
  };
  const std::vector<Cas> cas = {
      {"sans preference, la plus basse des deux", {0, 0, 0, 0, 0}, {3, 2, 1}, {1, 1, 1, 0, 0}, IDENTITE_SAUF_1},
      {"la ligne 5 preferee", {0, 0, 0, 0, 1}, {3, 2, 5}, {0, 1, 1, 0, 1}, IDENTITE_SAUF_1},
      {"la ligne 4 preferee", {0, 0, 0, 1, 0}, {3, 4, 2}, {0, 1, 1, 1, 0},
       {5.0 / 3.0, 0, 0, 0, 0, 1.25, -4.0 / 3.0, 1, -0.75}},
  };
  for (const Cas& c : cas) {
    Drapeaux I_LIGNE = c.entree;
    std::vector<double> U(9, 9.0);
    std::vector<std::int32_t> LGN_BASE(3, 9);
    std::int32_t IER = -1;
    TROUVER_BASE({A, 5, 3}, 5, I_LIGNE, U, LGN_BASE, IER);
    EXPECT_EQ(IER, 0) << c.nom;
    EXPECT_EQ(LGN_BASE, c.base) << c.nom;
    EXPECT_EQ(I_LIGNE, c.sortie) << c.nom;
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(U[i], c.U[i], 1e-15) << c.nom << " " << i;
  }
}

TEST(SimplexFirstBasis, APreferredRowGivesWayOnlyToAPivotMoreThan1000TimesLarger) {
  struct Choix {
    std::string nom;
    std::vector<double> DASUM;
    Drapeaux I_LIGNE;
    std::int32_t ligne;
  };
  const std::vector<Choix> choix = {
      {"1000 fois exactement", {0.25, 250}, {2, 0}, 1},
      {"un peu plus de 1000 fois", {0.25, 250.000001}, {2, 0}, 2},
      {"preferee a la tolerance exacte", {EPS_F, 1e-3}, {2, 0}, 2},
      {"rien au-dessus de la tolerance", {EPS_F, EPS_F}, {2, 0}, 0},
      {"egalite : la premiere ligne", {0.5, 0.5, 0.5}, {0, 0, 0}, 1},
      {"egalite entre preferees", {0.5, 0.5, 0.5}, {0, 2, 2}, 2},
      {"lignes deja dans la base ignorees", {9, 0.5}, {1, 0}, 2},
  };
  for (const Choix& c : choix)
    EXPECT_EQ(INT_MEILLEUR_IP(c.DASUM, c.I_LIGNE, static_cast<std::int32_t>(c.DASUM.size())),
              c.ligne)
        << c.nom;
}

// Rows (1, 0), (0, 1), (-0.6, -0.8) and C = (1, 1) from the basis of rows 1
// and 2 (U the identity): W = -(U·C) = (-1, -1).
struct Sommet {
  Drapeaux I_LIGNE = {1, 1, 0};
  std::vector<double> U = {1, 0, 0, 1};
  std::vector<std::int32_t> LGN_BASE = {1, 2};
  std::vector<double> W = {-1, -1};
  std::int32_t IER = -1;
};

TEST(SimplexDualFeasibleBasis, TheArtificialRowLeavesAfterOneExchange) {
  // The artificial row goes to position 1 (the tie on |W| to the lower
  // position); row 3 enters and takes its place. -C = (5/3)·(-0.6, -0.8)
  // + (1/3)·(0, 1) = (-1, -1).
  const std::vector<double> a = {1, 0, 0, 1, -0.6, -0.8};
  Sommet s;
  TROUVER_SOMMET({a, 3, 2}, 3, s.I_LIGNE, s.U, s.LGN_BASE, s.W, s.IER);
  EXPECT_EQ(s.IER, 0);
  EXPECT_EQ(s.LGN_BASE, (std::vector<std::int32_t>{3, 2}));
  EXPECT_NEAR(s.W[0], 5.0 / 3.0, 1e-15);
  EXPECT_NEAR(s.W[1], 1.0 / 3.0, 1e-15);
  EXPECT_EQ(s.I_LIGNE, (Drapeaux{0, 1, 1}));
  // U is the inverse of the transposed basis [(-0.6, -0.8), (0, 1)].
  const double base[2][2] = {{-0.6, -0.8}, {0, 1}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      EXPECT_NEAR(s.U[2 * i] * base[j][0] + s.U[2 * i + 1] * base[j][1], i == j ? 1.0 : 0.0, 1e-15);
}

TEST(SimplexDualFeasibleBasis, TheArtificialRowWinsATieOnTheRatio) {
  // Rows (1, 0), (0, 1), (1, -2), C = (-1, 2): from the basis of rows 1 and 2,
  // W = (1, -2) and the artificial row goes to position 2. U becomes
  // [[1, 0], [0, -1/2]] and W = (1, 1). Row 3 enters with g = 1 and
  // V = (1, 1): position 1 has the ratio 1 of the artificial position, which
  // leaves. W = (0, 1): -C = (1, -2) is row 3 alone.
  const std::vector<double> a = {1, 0, 0, 1, 1, -2};
  Sommet s;
  s.W = {1, -2};
  TROUVER_SOMMET({a, 3, 2}, 3, s.I_LIGNE, s.U, s.LGN_BASE, s.W, s.IER);
  EXPECT_EQ(s.IER, 0);
  EXPECT_EQ(s.LGN_BASE, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(s.W, (std::vector<double>{0, 1}));
  EXPECT_EQ(s.I_LIGNE, (Drapeaux{1, 0, 1}));
}

TEST(SimplexDualFeasibleBasis, AnObjectiveWithoutLowerBoundIsReported) {
  // Rows (0.6, 0.8), (1, 0), (0, 1), C = (1, 1), basis rows 2 and 3: no
  // non-basic row grows along the artificial direction.
  const std::vector<double> a = {0.6, 0.8, 1, 0, 0, 1};
  Sommet s;
  s.I_LIGNE = {0, 1, 1};
  s.LGN_BASE = {2, 3};
  TROUVER_SOMMET({a, 3, 2}, 3, s.I_LIGNE, s.U, s.LGN_BASE, s.W, s.IER);
  EXPECT_EQ(s.IER, SPLX_ERR_INFINI);
  EXPECT_EQ(s.LGN_BASE[0], 4);  // the artificial row is still in
}

TEST(SimplexDualFeasibleBasis, TheExchangesAreBounded) {
  const std::vector<double> a = {1, 0, 0, 1, -0.6, -0.8};
  Sommet arrete;
  TROUVER_SOMMET({a, 3, 2}, 3, arrete.I_LIGNE, arrete.U, arrete.LGN_BASE, arrete.W, arrete.IER, 0);
  EXPECT_EQ(arrete.IER, SPLX_ERR_BOUCLE);
  Sommet suffit;
  TROUVER_SOMMET({a, 3, 2}, 3, suffit.I_LIGNE, suffit.U, suffit.LGN_BASE, suffit.W, suffit.IER, 1);
  EXPECT_EQ(suffit.IER, 0);
}

// The least of C·x over the vertices of {A x <= B}, every N rows of the M
// solved by elimination (the test's own optimum of a small programme).
double MinimumParSommets(const Lignes& lignes, const std::vector<double>& BB, const std::vector<double>& C) {
  const std::size_t M = lignes.size(), N = C.size();
  double meilleur = INF;
  std::vector<std::size_t> choix(N);
  for (std::size_t k = 0; k < N; ++k) choix[k] = k;
  for (;;) {
    Lignes a(N);
    std::vector<double> b(N);
    for (std::size_t k = 0; k < N; ++k) {
      a[k] = lignes[choix[k]];
      b[k] = BB[choix[k]];
    }
    bool reguliere = true;
    for (std::size_t c = 0; c < N && reguliere; ++c) {
      std::size_t p = c;
      for (std::size_t r = c + 1; r < N; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
      if (std::fabs(a[p][c]) < 1e-12) {
        reguliere = false;
        break;
      }
      std::swap(a[p], a[c]);
      std::swap(b[p], b[c]);
      for (std::size_t r = 0; r < N; ++r) {
        if (r == c) continue;
        const double f = a[r][c] / a[c][c];
        for (std::size_t j = 0; j < N; ++j) a[r][j] -= f * a[c][j];
        b[r] -= f * b[c];
      }
    }
    if (reguliere) {
      std::vector<double> x(N);
      for (std::size_t j = 0; j < N; ++j) x[j] = b[j] / a[j][j];
      bool faisable = true;
      for (std::size_t i = 0; i < M; ++i) {
        double s = 0.0;
        for (std::size_t j = 0; j < N; ++j) s += lignes[i][j] * x[j];
        faisable = faisable && s <= BB[i] + 1e-9;
      }
      double f = 0.0;
      for (std::size_t j = 0; j < N; ++j) f += C[j] * x[j];
      if (faisable) meilleur = std::min(meilleur, f);
    }
    // The next N-subset of the M rows, in lexicographic order.
    std::size_t k = N;
    while (k > 0 && choix[k - 1] == M - N + k - 1) --k;
    if (k == 0) return meilleur;
    ++choix[k - 1];
    for (std::size_t j = k; j < N; ++j) choix[j] = choix[j - 1] + 1;
  }
}

TEST(SimplexDegenerate, AProgrammeThatCyclesUnderThePassRuleEndsAtItsOptimumUnderBlandsRule) {
  // min -x2 over x <= 0 (the preferred first basis, rows 1 to 4, whose
  // multipliers (0, 1, 0, 0) vanish but one) and six rows through or near
  // the origin. Every pass leaves the objective at 0: under the pass rule
  // alone (the most violated row enters, the lowest position leaves on a
  // tie) the exchanges come back to a basis already met and turn round
  // without end, whatever the limit. With the fallback, the passes after the
  // limit of 100 follow Bland's rule and end at a vertex of the optimum.
  const Lignes lignes = {{1, 0, 0, 0},          {0, 1, 0, 0},   {0, 0, 1, 0},     {0, 0, 0, 1},
                         {150, -60, -4, -0.02}, {-3, 1, 10, 6}, {-0.04, -4, 0, 0.5}, {0, -3, 1, 3},
                         {-2, -4, -10, -2},     {0.1, 0.5, 1, 6}};
  const std::vector<double> BB = {0, 0, 0, 0, -1, 2, 0, 0, 2, -1};
  const std::vector<double> C = {0, -1, 0, 0};
  const Drapeaux base = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  const double optimum = MinimumParSommets(lignes, BB, C);
  ASSERT_TRUE(std::isfinite(optimum));

  for (const std::int32_t limite : {100, 10000}) {
    const std::vector<double> a = Aplatir(lignes);
    std::vector<double> X(4, 7.0);
    double F = -99.0;
    std::int32_t IER = -99;
    Drapeaux I_LIGNE = base;
    SPLX_SOLVE_LIMITE({a, 10, 4}, BB, C, X, F, IER, I_LIGNE, limite, false);
    EXPECT_EQ(IER, SPLX_ERR_BOUCLE) << limite;
  }

  const Resultat r = Resoudre(lignes, BB, C, base);
  ASSERT_EQ(r.IER, 0);
  EXPECT_NEAR(r.F_OPT, optimum, 1e-12);
  double f = 0.0;
  for (std::size_t j = 0; j < 4; ++j) f += C[j] * r.X[j];
  EXPECT_NEAR(f, optimum, 1e-12);
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    double s = 0.0;
    for (std::size_t j = 0; j < 4; ++j) s += lignes[i][j] * r.X[j];
    EXPECT_LE(s, BB[i] + 1e-9) << "row " << i + 1;
  }
  EXPECT_EQ(std::count(r.I_LIGNE.begin(), r.I_LIGNE.end(), 1), 4);
}

// A programme that ends within its limit is solved by the pass rule alone:
// the fallback changes neither its vertex nor its basis.
TEST(SimplexDegenerate, AProgrammeSolvedWithinTheLimitIsSolvedAsByThePassRuleAlone) {
  const std::vector<double> a = Aplatir(EXEMPLE);
  for (const bool anti_cyclage : {false, true}) {
    std::vector<double> X(2, 7.0);
    double F = -99.0;
    std::int32_t IER = -99;
    Drapeaux I_LIGNE(3, 0);
    SPLX_SOLVE_LIMITE({a, 3, 2}, B_EXEMPLE, C_EXEMPLE, X, F, IER, I_LIGNE, SPLX_NB_PASSES_MAX, anti_cyclage);
    EXPECT_EQ(IER, 0);
    EXPECT_NEAR(X[0], 1.0, 1e-15);
    EXPECT_EQ(I_LIGNE, (Drapeaux{0, 1, 1}));
  }
}

// Row i of the solution X: its value a·X.
double ValeurLigne(const std::vector<double>& ligne, const std::vector<double>& X) {
  double s = 0.0;
  for (std::size_t j = 0; j < X.size(); ++j) s += ligne[j] * X[j];
  return s;
}

// A programme laid out as the design lays out its own: NV areas that may
// lose at most their value (-x <= v) and cost 1 each, then per loading D
// plane unknowns, P point rows on them, and D equilibrium equations on the
// areas and the plane, each written as two opposite rows. Small integer
// terms and bounds, many of them 0: ties at the vertices are the rule.
struct Programme {
  Lignes lignes;
  std::vector<double> BB, C;
  std::vector<std::pair<std::size_t, std::size_t>> paires;  // rows (from 0) of each equation
};

Programme ProgrammeCommeLeDimensionnement(unsigned long long& graine) {
  const auto tirer = [&graine](int n) {
    graine = graine * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((graine >> 33) % static_cast<unsigned long long>(n));
  };
  const int NV = 1 + tirer(2), NE = 1 + tirer(3), D = 1 + tirer(2), P = 1 + tirer(3);
  const auto N = static_cast<std::size_t>(NV + NE * D);
  Programme p;
  p.C.assign(N, 0.0);
  for (int v = 0; v < NV; ++v) {
    std::vector<double> l(N, 0.0);
    l[static_cast<std::size_t>(v)] = -1.0;
    p.lignes.push_back(l);
    p.BB.push_back(tirer(3));
    p.C[static_cast<std::size_t>(v)] = 1.0;
  }
  for (int e = 0; e < NE; ++e) {
    const auto plan = static_cast<std::size_t>(NV + e * D);
    for (int k = 0; k < P; ++k) {
      std::vector<double> l(N, 0.0);
      for (int d = 0; d < D; ++d) l[plan + static_cast<std::size_t>(d)] = tirer(5) - 2;
      p.lignes.push_back(l);
      p.BB.push_back(tirer(2));
    }
    for (int d = 0; d < D; ++d) {
      std::vector<double> l(N, 0.0);
      for (int v = 0; v < NV; ++v) l[static_cast<std::size_t>(v)] = tirer(5) - 2;
      for (int dd = 0; dd < D; ++dd) l[plan + static_cast<std::size_t>(dd)] = dd == d ? 1 + tirer(3) : tirer(5) - 2;
      const double r = tirer(5) - 2;
      std::vector<double> oppose(N);
      for (std::size_t j = 0; j < N; ++j) oppose[j] = -l[j];
      p.paires.emplace_back(p.lignes.size(), p.lignes.size() + 1);
      p.lignes.push_back(l);
      p.BB.push_back(r);
      p.lignes.push_back(oppose);
      p.BB.push_back(-r);
    }
  }
  return p;
}

// Equilibrium equations written as two opposite rows each: the solver holds
// each pair as one equality, whose row stays in the basis with a multiplier
// of either sign. Every programme that has a vertex is solved at the least
// cost of its vertices, feasible, each pair holding with equality.
TEST(SimplexEqualities, ProgrammesLaidOutAsTheDesignsReachTheLeastCostOfTheirVertices) {
  unsigned long long graine = 86;
  int resolus = 0;
  for (int essai = 0; essai < 400; ++essai) {
    const Programme p = ProgrammeCommeLeDimensionnement(graine);
    if (p.lignes.size() < p.C.size() || p.lignes.size() > 14) continue;
    const double optimum = MinimumParSommets(p.lignes, p.BB, p.C);
    if (!std::isfinite(optimum)) continue;
    ++resolus;
    const Resultat r = Resoudre(p.lignes, p.BB, p.C);
    ASSERT_EQ(r.IER, 0) << "programme " << essai;
    EXPECT_NEAR(r.F_OPT, optimum, 1e-9) << "programme " << essai;
    EXPECT_NEAR(ValeurLigne(p.C, r.X), optimum, 1e-9) << "programme " << essai;
    for (std::size_t i = 0; i < p.lignes.size(); ++i)
      EXPECT_LE(ValeurLigne(p.lignes[i], r.X), p.BB[i] + 1e-9) << "programme " << essai << " row " << i + 1;
    // Both rows of a pair in the basis would make it singular.
    for (const auto& [i, j] : p.paires) {
      EXPECT_NEAR(ValeurLigne(p.lignes[i], r.X), p.BB[i], 1e-9) << "programme " << essai << " row " << i + 1;
      EXPECT_LE(r.I_LIGNE[i] + r.I_LIGNE[j], 1) << "programme " << essai << " row " << i + 1;
    }
    EXPECT_EQ(std::count(r.I_LIGNE.begin(), r.I_LIGNE.end(), 1), static_cast<long>(p.C.size()))
        << "programme " << essai;
  }
  EXPECT_GT(resolus, 100);
}

// Programmes with equalities whose first basis is dual-feasible but for the
// rounding of a multiplier (-2e-16 at a row of zero multiplier), or whose
// search of a dual-feasible basis meets a ratio tie to the rounding: an
// artificial row left in the basis with a multiplier of rounding, or a pivot
// of rounding, would end in 3110050 or in a vertex out of the set.
TEST(SimplexEqualities, MultipliersAndRatiosOfRoundingAreThoseOfZeroAndOfATie) {
  struct Cas {
    std::string nom;
    Lignes lignes;
    std::vector<double> BB;
    double F_OPT;
  };
  const std::vector<Cas> cas = {
      {"multiplicateur d'arrondi",
       {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 2, -2}, {1, -2, 2, 1}, {-1, 2, -2, -1}, {2, -1, 2, 1}, {-2, 1, -2, -1}},
       {1, 2, 1, 1, -1, 2, -2},
       1.0},
      {"rapports egaux a l'arrondi pres",
       {{-1, 0, 0, 0, 0, 0},
        {0, -1, 0, 0, 0, 0},
        {0, 0, 1, 2, 0, 0},
        {-2, 2, 2, -2, 0, 0},
        {2, -2, -2, 2, 0, 0},
        {-1, 2, -2, 2, 0, 0},
        {1, -2, 2, -2, 0, 0},
        {0, 0, 0, 0, 0, 2},
        {-1, -1, 0, 0, 1, -1},
        {1, 1, 0, 0, -1, 1},
        {0, -2, 0, 0, -2, 3},
        {0, 2, 0, 0, 2, -3}},
       {1, 1, 1, 0, 0, 1, -1, 0, -2, 2, 1, -1},
       -1.5},
  };
  for (const Cas& c : cas) {
    std::vector<double> C(c.lignes[0].size(), 0.0);
    C[0] = C[1] = 1.0;
    ASSERT_NEAR(MinimumParSommets(c.lignes, c.BB, C), c.F_OPT, 1e-12) << c.nom;
    const Resultat r = Resoudre(c.lignes, c.BB, C);
    ASSERT_EQ(r.IER, 0) << c.nom;
    EXPECT_NEAR(r.F_OPT, c.F_OPT, 1e-12) << c.nom;
    for (std::size_t i = 0; i < c.lignes.size(); ++i)
      EXPECT_LE(ValeurLigne(c.lignes[i], r.X), c.BB[i] + 1e-12) << c.nom << " row " << i + 1;
  }
}

// Rows that do not span every direction: a direction no row bounds is held
// at 0 when the cost does not change along it, so the programme is solved
// at its optimum (its vertices are lines); equalities repeated are kept
// once. A cost that changes along such a direction has no lower bound: the
// rank failure stays ("rang 1" above). A set that is empty stays so.
TEST(SimplexDependentRows, ProgrammesWithFewerIndependentRowsThanUnknownsAreSolvedWhereTheCostAllows) {
  struct Cas {
    std::string nom;
    Lignes lignes;
    std::vector<double> BB, C;
    std::int32_t IER;
    double F_OPT;
    std::vector<double> X;  // checked when not empty
  };
  const std::vector<Cas> cas = {
      // 1 <= x1 + 2 x2 <= 3, min x1 + 2 x2: 1, along the line x1 + 2 x2 = 1.
      {"rang 1 borne", {{-1, -2}, {1, 2}}, {-1, 3}, {1, 2}, 0, 1.0, {}},
      // x1 + x2 = 2 written twice, x1, x2 >= 0, min x1 + 3 x2: x = (2, 0).
      {"egalite repetee",
       {{1, 1}, {-1, -1}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1}},
       {2, -2, 0, 0, 2, -2},
       {1, 3},
       0,
       2.0,
       {2, 0}},
      // x1 = x2 with x3 free of every row and of the cost: x1 = x2 = 1.
      {"direction hors du cout",
       {{1, -1, 0}, {-1, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {-1, -1, 0}},
       {0, 0, 0, 0, -2},
       {1, 1, 0},
       0,
       2.0,
       {1, 1, 0}},
      // The same with a cost on x3: no lower bound.
      {"direction dans le cout",
       {{1, -1, 0}, {-1, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {-1, -1, 0}},
       {0, 0, 0, 0, -2},
       {1, 1, 1},
       SPLX_ERR_RANG,
       0.0,
       {0, 0, 0}},
      // x1 + x2 = 1 with x1 >= 1 and x2 >= 1: empty.
      {"egalite hors de l'ensemble", {{1, 1}, {-1, -1}, {-1, 0}, {0, -1}}, {1, -1, -1, -1}, {1, 1},
       SPLX_ERR_VIDE, 0.0, {0, 0}},
  };
  for (const Cas& c : cas) {
    const Resultat r = Resoudre(c.lignes, c.BB, c.C);
    ASSERT_EQ(r.IER, c.IER) << c.nom;
    EXPECT_NEAR(r.F_OPT, c.F_OPT, 1e-12) << c.nom;
    if (r.IER == 0) {
      for (std::size_t i = 0; i < c.lignes.size(); ++i)
        EXPECT_LE(ValeurLigne(c.lignes[i], r.X), c.BB[i] + 1e-12) << c.nom << " row " << i + 1;
    }
    for (std::size_t j = 0; j < c.X.size(); ++j) EXPECT_NEAR(r.X[j], c.X[j], 1e-12) << c.nom << " X" << j + 1;
  }
}

TEST(Simplex, EachCodeHasItsText) {
  EXPECT_EQ(SPLX_ERR_MESSAGE(3110010), "Dimensions des tableaux d'appel incorrectes (SPLX_)");
  EXPECT_EQ(SPLX_ERR_MESSAGE(3110020), "Echec d'allocation dynamique (SPLX_)");
  EXPECT_EQ(SPLX_ERR_MESSAGE(3110030), "Rang de la matrice A plus petit que n (SPLX_)");
  EXPECT_EQ(SPLX_ERR_MESSAGE(3110040), "Pas de solution, ensemble (AX <= B) vide (SPLX_)");
  EXPECT_EQ(SPLX_ERR_MESSAGE(3110050), "Solution infinie ou ensemble (AX <= B) vide (SPLX_)");
  EXPECT_EQ(SPLX_ERR_MESSAGE(3110060), "Boucle infinie (SPLX_)");
  EXPECT_EQ(SPLX_ERR_MESSAGE(0), "");
}

}  // namespace
}  // namespace kvo::simplex_test
