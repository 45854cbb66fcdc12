#include "engine/laws/law_approximation.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/capture.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"
#include "engine/support/law_test_support.h"

namespace kvo {
namespace {

using namespace testing;

// The largest area between the curve and a chord, as the approximation holds
// it (single precision), with room for the rounding of the integration.
const double AIRE_MAX = double(1e-5f) * (1.0 + 1e-6);

// The routine names as the error stack keeps them (31 characters).
const std::string NOM_CREATION = "Creation_Loi_Approximation_Aff_";
const std::string NOM_INTERVALLE = "Approximation_Aff_Par_Mor_Inter";
const Records CREATION_REFUSEE_56010 = {{NOM_INTERVALLE, 56030}, {NOM_CREATION, 56010}};

class LawApproximation : public testing::LawFixture {
 protected:
  // A law of material 4, limit state 6, from its interval starts and one
  // polynomial per interval, with the bounds given.
  static GBD_LOI Creer(const std::vector<double>& epsilons, const std::vector<std::vector<double>>& polynomes,
                       double basse = ND, double haute = ND) {
    GBD_LOI loi;
    SC2_STATUT s;
    GBD_LOI_CREER(4, 6, epsilons, Table(polynomes), loi, s);
    EXPECT_EQ(s.code, 0);
    GBD_LOI_FIXER_BORNES(loi, basse, haute, s);
    EXPECT_EQ(s.code, 0);
    return loi;
  }
  static SC2_STATUT Approximer(const GBD_LOI& loi, GBD_LOI& approximante) {
    SC2_STATUT s{1, 1};
    CREATION_LOI_APPROXIMATION_AFF_PAR_MOR(loi, approximante, s);
    return s;
  }
  static void ExpectVide(const GBD_LOI& loi) {
    EXPECT_EQ(loi.NUM_MATERIAU, ENGINE_INDEFINI);
    EXPECT_EQ(loi.NUM_ETAT_LIM, ENGINE_INDEFINI);
    EXPECT_EQ(GBD_LOI_NBRE_INTERV(loi), 0);
    EXPECT_EQ(GBD_LOI_DEGRE(loi), -1);
  }

  // The signed area between two laws over [a, b] by the midpoint rule on a
  // dense grid, the grid cut at the interval starts of the approximated law so
  // that no sample straddles a jump.
  static double Aire(const GBD_LOI& loi, const GBD_LOI& approximante, double a, double b) {
    std::vector<double> coupures = {a};
    for (std::size_t j = 1; j < loi.EPSILONS.size(); ++j)
      if (loi.EPSILONS[j] > a && loi.EPSILONS[j] < b) coupures.push_back(loi.EPSILONS[j]);
    coupures.push_back(b);
    double aire = 0.0;
    constexpr int echantillons = 4000;
    for (std::size_t c = 1; c < coupures.size(); ++c) {
      const double h = (coupures[c] - coupures[c - 1]) / echantillons;
      for (int i = 0; i < echantillons; ++i) {
        const double x = coupures[c - 1] + (i + 0.5) * h;
        aire += (Sigma(loi, x) - Sigma(approximante, x)) * h;
      }
    }
    return aire;
  }

  // The approximating law is made of affine pieces whose chords keep within
  // the area tolerance of the law over every piece, and the pieces reach
  // from the lowest strain `bas` to the highest `haut` the law is used at
  // (the first piece counted from the lower of bas and its own start, the
  // last up to haut).
  static void ExpectCouverture(const GBD_LOI& loi, const GBD_LOI& approximante, double bas, double haut) {
    ASSERT_EQ(approximante.COEFFS.lignes(), 2);
    const std::vector<double>& s = approximante.EPSILONS;
    ASSERT_GE(s.size(), 1u);
    for (std::size_t j = 0; j < s.size(); ++j) {
      const double debut = j == 0 ? std::min(bas, s[0]) : s[j];
      const double fin = j + 1 < s.size() ? s[j + 1] : haut;
      if (!(fin > debut)) continue;
      EXPECT_LE(std::abs(Aire(loi, approximante, debut, fin)), AIRE_MAX) << "piece " << j << " from " << debut;
    }
  }
};

TEST_F(LawApproximation, AnAffineLawIsCopied) {
  SC2_STATUT s;
  SC2_LOI_BETON_BILIN(1, 5, 20.0, 0.00175, 0.0035, s);
  ASSERT_EQ(s.code, 0);
  SC2_FIXER_TYPE_TROU(1, 5, 2001, s);
  SC2_FIXER_BORNES_LOI(1, 5, -0.001, 0.0035, s);
  SC2_LOI_PASSIF_PALIER(1, 6, 200000.0, 435.0, std::nullopt, std::nullopt, true, s);
  ASSERT_EQ(s.code, 0);
  const GBD_LOI& loi = *Loi(1, 5);
  GBD_LOI copie;
  GBD_LOI_COPIER(copie, *Loi(1, 6));  // a former content is replaced
  SC2_ERR_EFFACER();
  s = Approximer(loi, copie);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(copie.NUM_MATERIAU, 1);
  EXPECT_EQ(copie.NUM_ETAT_LIM, -1);
  EXPECT_EQ(copie.EPSILONS, loi.EPSILONS);
  EXPECT_EQ(copie.COEFFS, loi.COEFFS);
  EXPECT_EQ(copie.BORNES[0], ND);
  EXPECT_EQ(copie.BORNES[1], ND);
  EXPECT_EQ(copie.TYPE_TROU, 2000);
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 0);
}

TEST_F(LawApproximation, ParabolaRectangle) {
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(2, 1, 20.0, 0.002, 0.0035, s);
  ASSERT_EQ(s.code, 0);
  const GBD_LOI& loi = *Loi(2, 1);
  GBD_LOI approximante;
  s = Approximer(loi, approximante);
  ASSERT_EQ(s.code, 0);
  EXPECT_EQ(approximante.NUM_MATERIAU, 2);
  EXPECT_EQ(approximante.NUM_ETAT_LIM, -1);
  const std::vector<double>& e = approximante.EPSILONS;
  const std::size_t m = e.size();
  ASSERT_GE(m, 4u);
  // No lower bound: the constant tension interval is one piece from one unit
  // below the parabola's start.
  EXPECT_EQ(e[0], -1.0);
  EXPECT_EQ(approximante.COEFFS(0, 0), 0.0);
  EXPECT_EQ(approximante.COEFFS(1, 0), 0.0);
  EXPECT_EQ(e[1], 0.0);
  // The plateau: one piece of slope 0 from its own start.
  EXPECT_EQ(e[m - 1], 0.002);
  EXPECT_DOUBLE_EQ(approximante.COEFFS(0, static_cast<std::int32_t>(m - 1)), 20.0);
  EXPECT_EQ(approximante.COEFFS(1, static_cast<std::int32_t>(m - 1)), 0.0);
  // Parabola 20000.e - 5e6.e^2: the area between it and a chord over h is
  // 5e6.h^3/6. Each piece spans (0.002 - start)/2^k for the smallest k whose
  // area passes, and its chord meets the parabola at both ends.
  for (std::size_t j = 1; j + 1 < m; ++j) {
    SCOPED_TRACE(j);
    const double h = e[j + 1] - e[j];
    const double reste = 0.002 - e[j];
    EXPECT_LE(5e6 * h * h * h / 6.0, AIRE_MAX);
    const double k = std::log2(reste / h);
    EXPECT_NEAR(k, std::round(k), 1e-9);
    if (k > 0.5) {
      EXPECT_GT(5e6 * 8.0 * h * h * h / 6.0, double(1e-5f));
    }
    for (double x : {e[j], e[j + 1]}) {
      const double pente = approximante.COEFFS(1, static_cast<std::int32_t>(j));
      EXPECT_NEAR(approximante.COEFFS(0, static_cast<std::int32_t>(j)) + pente * x, 20000.0 * x - 5e6 * x * x, 1e-9);
    }
  }
  // The first chord: halving 0.002 gives 0.000125 (area 1.63e-6), 0.00025
  // failing with 1.30e-5.
  EXPECT_DOUBLE_EQ(e[2], 0.000125);
  ExpectCouverture(loi, approximante, -0.001, 0.0035);
}

TEST_F(LawApproximation, AShallowParabolaIsOneChord) {
  // a.h^3/6 = 0.006 x 0.1^3 / 6 = 1e-6: the first chord spans the range.
  const GBD_LOI loi = Creer({0.0}, {{1.0, 2.0, 0.006}}, 0.0, 0.1);
  GBD_LOI approximante;
  ASSERT_EQ(Approximer(loi, approximante).code, 0);
  ASSERT_EQ(approximante.EPSILONS, (std::vector<double>{0.0}));
  // Chord through (0, 1) and (0.1, 1.20006).
  EXPECT_DOUBLE_EQ(approximante.COEFFS(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(approximante.COEFFS(1, 0), 2.0006);
}

TEST_F(LawApproximation, BothBoundsGivenTheFirstPieceStartsAtTheFirstStart) {
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE_NF_AVEC_BORNES(3, 1, 25.0, 0.002, 0.0035, false, ND, 2.6, 30000.0, s);
  ASSERT_EQ(s.code, 0);
  const GBD_LOI& loi = *Loi(3, 1);
  ASSERT_NE(loi.BORNES[0], ND);
  ASSERT_LT(loi.EPSILONS[0], loi.BORNES[0]);
  GBD_LOI approximante;
  ASSERT_EQ(Approximer(loi, approximante).code, 0);
  EXPECT_EQ(approximante.EPSILONS[0], loi.EPSILONS[0]);
  EXPECT_EQ(approximante.EPSILONS[1], loi.EPSILONS[1]);
  EXPECT_EQ(approximante.EPSILONS[2], 0.0);
  // The tension branch 30000.e is one piece.
  EXPECT_DOUBLE_EQ(approximante.COEFFS(1, 1), 30000.0);
  ExpectCouverture(loi, approximante, loi.BORNES[0], 0.0035);
}

TEST_F(LawApproximation, ThePiecesCoverTheLawWhateverItsFirstStart) {
  // Curved tension branch below 0, parabola up to 0.002, plateau 20; bounds
  // -0.001 and 0.0035. The first start bounds nothing in the law itself.
  const std::vector<std::vector<double>> polynomes = {
      {0.0, 3000.0, 1.5e6}, {0.0, 20000.0, -5e6}, {20.0, 0.0, 0.0}};
  for (const double premier : {0.5, 0.0, -0.0005, -0.002}) {
    SCOPED_TRACE(premier);
    const GBD_LOI loi = Creer({premier, 0.0, 0.002}, polynomes, -0.001, 0.0035);
    GBD_LOI approximante;
    ASSERT_EQ(Approximer(loi, approximante).code, 0);
    // The tension branch starts at the lower bound, or lower at the law's
    // own first start.
    EXPECT_EQ(approximante.EPSILONS[0], std::min(premier, -0.001));
    EXPECT_LT(approximante.EPSILONS[1], 0.0);
    ExpectCouverture(loi, approximante, -0.001, 0.0035);
    // Dense check of the stresses themselves: a chord whose area from a
    // parabola a.e^2 is at most 1e-5 departs from it by at most
    // a^(1/3).(6e-5)^(2/3)/4, 0.066 MPa for a = 5e6.
    for (int i = 0; i <= 4500; ++i) {
      const double x = -0.001 + i * 1e-6;
      EXPECT_NEAR(Sigma(approximante, x), Sigma(loi, x), 0.066) << x;
    }
  }
}

TEST_F(LawApproximation, SarginLawUpToItsUpperBound) {
  SC2_STATUT s;
  SC2_LOI_SARGIN(5, 1, 30.0, 0.002, 0.0035, 2.2, 0.4, s);
  ASSERT_EQ(s.code, 0);
  const GBD_LOI& loi = *Loi(5, 1);
  GBD_LOI approximante;
  ASSERT_EQ(Approximer(loi, approximante).code, 0);
  EXPECT_EQ(approximante.EPSILONS[0], -1.0);
  ExpectCouverture(loi, approximante, -0.001, 0.0035);
}

TEST_F(LawApproximation, AnUnboundedSideAcceptsOnlyAnAffineOuterInterval) {
  GBD_LOI approximante;
  // Last interval parabolic, no upper bound.
  GBD_LOI loi = Creer({-1.0, 0.0}, {{0.0, 0.0, 0.0}, {0.0, 1e4, -1e6}});
  SC2_STATUT s = Approximer(loi, approximante);
  EXPECT_EQ(s.code, 56000);
  EXPECT_EQ(s.detail, 2);
  EXPECT_EQ(Pile(), (Records{{NOM_CREATION, 56000}}));
  ExpectVide(approximante);

  // First interval curved, no lower bound.
  SC2_ERR_EFFACER();
  loi = Creer({-1.0, 0.0}, {{0.0, 1e4, 1e6}, {0.0, 1e4, 0.0}}, ND, 0.002);
  s = Approximer(loi, approximante);
  EXPECT_EQ(s.code, 56000);
  EXPECT_EQ(s.detail, 1);
  ExpectVide(approximante);

  // The parabola-rectangle law without its upper bound: the plateau is
  // affine, so it is accepted, given one unit of range.
  SC2_ERR_EFFACER();
  SC2_LOI_PARABOLE_RECTANGLE(2, 1, 20.0, 0.002, 0.0035, s);
  GBD_LOI sans_borne;
  GBD_LOI_COPIER(sans_borne, *Loi(2, 1));
  GBD_LOI_FIXER_BORNES(sans_borne, std::nullopt, std::nullopt, s);
  s = Approximer(sans_borne, approximante);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(approximante.EPSILONS.back(), 0.002);

  // A constant first interval without lower bound starts one unit below
  // the second start.
  loi = Creer({-7.0, -0.0005, 0.0}, {{0.0, 0.0, 0.0}, {0.0, 0.0, 4e6}, {1.0, 0.0, 0.0}}, ND, 0.001);
  s = Approximer(loi, approximante);
  ASSERT_EQ(s.code, 0);
  EXPECT_DOUBLE_EQ(approximante.EPSILONS[0], -1.0005);
  EXPECT_EQ(approximante.EPSILONS.back(), 0.0);
}

TEST_F(LawApproximation, ExactlyAThousandPiecesPass) {
  std::vector<double> debuts;
  std::vector<std::vector<double>> polynomes;
  for (int k = 0; k < 1000; ++k) {
    debuts.push_back(0.001 * k);
    polynomes.push_back({static_cast<double>(k), 0.0, 0.0});
  }
  const GBD_LOI loi = Creer(debuts, polynomes);
  GBD_LOI approximante;
  kvo::testing::CapturedRun run;
  ASSERT_EQ(Approximer(loi, approximante).code, 0);
  EXPECT_EQ(GBD_LOI_NBRE_INTERV(approximante), 1000);
  EXPECT_EQ(approximante.COEFFS(0, 999), 999.0);
  EXPECT_EQ(run.console(), "");
}

TEST_F(LawApproximation, TheThousandAndFirstAffinePiece) {
  std::vector<double> debuts;
  std::vector<std::vector<double>> polynomes;
  for (int k = 0; k < 1001; ++k) {
    debuts.push_back(0.001 * k);
    polynomes.push_back({static_cast<double>(k), 0.0, 0.0});
  }
  const GBD_LOI loi = Creer(debuts, polynomes);
  GBD_LOI approximante;
  kvo::testing::CapturedRun run;
  const SC2_STATUT s = Approximer(loi, approximante);
  EXPECT_EQ(s.code, 56010);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(run.console(), " erreur approx 1\n");
  EXPECT_EQ(Pile(), CREATION_REFUSEE_56010);
  ExpectVide(approximante);
}

TEST_F(LawApproximation, TheThousandAndFirstCurvedPiece) {
  // 1e5.e^2 over [0, 1]: a chord passes only below 8.4e-4 of length, so more
  // than a thousand pieces are needed.
  const GBD_LOI loi = Creer({0.0}, {{0.0, 0.0, 1e5}}, 0.0, 1.0);
  GBD_LOI approximante;
  kvo::testing::CapturedRun run;
  const SC2_STATUT s = Approximer(loi, approximante);
  EXPECT_EQ(s.code, 56010);
  EXPECT_EQ(run.console(), " erreur approx 2\n");
  EXPECT_EQ(Pile(), CREATION_REFUSEE_56010);
  ExpectVide(approximante);
}

TEST_F(LawApproximation, ARefusedResult) {
  GBD_LOI approximante;
  // A law without intervals.
  SC2_STATUT s = Approximer(GBD_LOI{}, approximante);
  EXPECT_EQ(s.code, 56020);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_Creer, 43000}, {NOM_CREATION, 56020}}));
  ExpectVide(approximante);
  // A curved law whose whole range is not longer than 1e-5 gets no piece.
  SC2_ERR_EFFACER();
  s = Approximer(Creer({0.0}, {{0.0, 1.0, 1.0}}, 0.0, 5e-6), approximante);
  EXPECT_EQ(s.code, 56020);
  ExpectVide(approximante);
}

TEST_F(LawApproximation, AChordThatIsNotANumberIsRefused) {
  const GBD_LOI loi = Creer({-1.0, 0.0}, {{0.0, 0.0, 0.0}, {0.0, 1.0, std::nan("")}}, ND, 0.002);
  GBD_LOI approximante;
  const SC2_STATUT s = Approximer(loi, approximante);
  EXPECT_EQ(s.code, 56010);
  EXPECT_EQ(Pile(), (Records{{NOM_INTERVALLE, 56010},
                             {NOM_CREATION, 56010}}));
  ExpectVide(approximante);
}

TEST_F(LawApproximation, ALawApproximatedIntoItself) {
  GBD_LOI loi = Creer({-1.0, 0.0, 0.002}, {{0.0, 0.0, 0.0}, {0.0, 20000.0, -5e6}, {20.0, 0.0, 0.0}}, ND, 0.0035);
  const GBD_LOI original = loi;
  ASSERT_EQ(Approximer(loi, loi).code, 0);
  EXPECT_EQ(loi.NUM_ETAT_LIM, -1);
  EXPECT_GT(GBD_LOI_NBRE_INTERV(loi), 3);
  ExpectCouverture(original, loi, -0.001, 0.0035);
}

TEST_F(LawApproximation, IntervalPieces) {
  std::vector<double> debuts(3, 0.0);
  GBD_LOI_COEFFS morceaux(2, 3);
  std::int32_t nombre = 0;
  SC2_STATUT s;
  // Affine and constant polynomials: one piece from the start.
  APPROXIMATION_AFF_PAR_MOR_INTERVALLE(0.5, 0.7, std::vector<double>{2.0, 3.0, 0.0, 0.0}, nombre, debuts, morceaux, s);
  EXPECT_EQ(s.code, 0);
  APPROXIMATION_AFF_PAR_MOR_INTERVALLE(0.7, 0.6, std::vector<double>{4.0}, nombre, debuts, morceaux, s);
  EXPECT_EQ(s.code, 0);
  ASSERT_EQ(nombre, 2);
  EXPECT_EQ(debuts[0], 0.5);
  EXPECT_EQ(morceaux(0, 0), 2.0);
  EXPECT_EQ(morceaux(1, 0), 3.0);
  EXPECT_EQ(debuts[1], 0.7);
  EXPECT_EQ(morceaux(0, 1), 4.0);
  EXPECT_EQ(morceaux(1, 1), 0.0);
  // A curved range not longer than 1e-5: no piece.
  APPROXIMATION_AFF_PAR_MOR_INTERVALLE(1.0, 1.0 + 9e-6, std::vector<double>{0.0, 0.0, 1e6}, nombre, debuts, morceaux,
                                       s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(nombre, 2);
  // x^2 over [0, 0.02]: area 0.02^3/6 = 1.3e-6, one chord of slope 0.02.
  APPROXIMATION_AFF_PAR_MOR_INTERVALLE(0.0, 0.02, std::vector<double>{0.0, 0.0, 1.0}, nombre, debuts, morceaux, s);
  EXPECT_EQ(s.code, 0);
  ASSERT_EQ(nombre, 3);
  EXPECT_EQ(debuts[2], 0.0);
  EXPECT_NEAR(morceaux(0, 2), 0.0, 1e-18);
  EXPECT_DOUBLE_EQ(morceaux(1, 2), 0.02);
  // Tables full.
  kvo::testing::CapturedRun run;
  APPROXIMATION_AFF_PAR_MOR_INTERVALLE(0.0, 1.0, std::vector<double>{1.0, 1.0}, nombre, debuts, morceaux, s);
  EXPECT_EQ(s.code, 56030);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(run.console(), " erreur approx 1\n");
  EXPECT_EQ(Pile(), (Records{{NOM_INTERVALLE, 56030}}));
}

TEST(LawApproximationIntegral, AbsoluteValueOfThePolynomialsIntegral) {
  // 1 + 2x + 3x^2 from 0 to 2: 2 + 4 + 8.
  EXPECT_DOUBLE_EQ(CALCUL_INTEGRALE(std::vector<double>{1.0, 2.0, 3.0}, 0.0, 2.0), 14.0);
  EXPECT_DOUBLE_EQ(CALCUL_INTEGRALE(std::vector<double>{1.0, 2.0, 3.0}, 2.0, 0.0), 14.0);
  EXPECT_DOUBLE_EQ(CALCUL_INTEGRALE(std::vector<double>{-1.0, -2.0, -3.0}, 0.0, 2.0), 14.0);
  // x^3 - x from -1 to 1 is zero (odd), from 0 to 2: 4 - 2.
  EXPECT_NEAR(CALCUL_INTEGRALE(std::vector<double>{0.0, -1.0, 0.0, 1.0}, -1.0, 1.0), 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(CALCUL_INTEGRALE(std::vector<double>{0.0, -1.0, 0.0, 1.0}, 0.0, 2.0), 2.0);
}

}  // namespace
}  // namespace kvo
