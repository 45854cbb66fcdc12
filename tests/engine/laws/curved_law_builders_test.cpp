/*
 * Builds concrete and prestressing strand laws through the SC2_LOI builders and compares the
 * stored polynomials with closed-form curves. A builder files its law under a pair of numbers; Loi
 * fetches it, Sigma evaluates it at a strain, and the tests also read its interval starts
 * (EPSILONS), coefficients (COEFFS) and strain limits (BORNES) directly. ParaboleN, Sargin and
 * SarginEc2 are the references, computed independently of the builders. Refusals are checked by
 * status code, by the records Pile returns and by the absence of a law. A pair can hold one law
 * only, so a test must take a new pair or delete the old law before it builds again.
 */
#include "engine/laws/curved_law_builders.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/laws/law_interface.h"
#include "engine/support/law_test_support.h"
#include "support/capture.h"

namespace kvo {
namespace {

using namespace testing;

// The tests reuse pair (1, 1) and one of them expects a count of zero laws, so each test must
// start with an empty law store.
class CurvedLaws : public testing::LawFixture {};

// EN 1992-1-1 3.1.7 (3.17): sigma = f [1 - (1 - e/ec2)^n] up to ec2, then f.
double ParaboleN(double f, double ec2, double n, double e) {
  // Both guards matter: below zero the formula would give a negative stress, and beyond ec2 the
  // base of the power turns negative, which yields NaN for an exponent such as 1.7.
  if (e < 0.0) return 0.0;
  if (e >= ec2) return f;
  return f * (1.0 - std::pow(1.0 - e / ec2, n));
}

TEST_F(CurvedLaws, ParabolaRectangleFollowsEurocode2) {
  SC2_STATUT statut;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 17.0, 0.002, 0.0035, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(1, 1);
  // Each entry is the strain where an interval starts, and column j of COEFFS holds the polynomial
  // of interval j, with row i the factor of e^i. Here the columns are zero stress in tension, the
  // parabola, then the plateau.
  EXPECT_EQ(loi.EPSILONS, (std::vector<double>{-1.0, 0.0, 0.002}));
  EXPECT_EQ(loi.COEFFS(0, 0), 0.0);
  EXPECT_EQ(loi.COEFFS(1, 0), 0.0);
  EXPECT_EQ(loi.COEFFS(2, 0), 0.0);
  EXPECT_EQ(loi.COEFFS(0, 1), 0.0);
  // Expanding 17 [1 - (1 - e/0.002)^2] gives 2 x 17 / 0.002 = 17000 for e and -17 / 0.002^2 =
  // -4250000 for e^2.
  EXPECT_DOUBLE_EQ(loi.COEFFS(1, 1), 17000.0);
  EXPECT_DOUBLE_EQ(loi.COEFFS(2, 1), -4250000.0);
  EXPECT_EQ(loi.COEFFS(0, 2), 17.0);
  EXPECT_EQ(loi.COEFFS(1, 2), 0.0);
  EXPECT_EQ(loi.BORNES[0], ND);
  EXPECT_EQ(loi.BORNES[1], 0.0035);
  // The last strain, 0.01, lies past the limit of 0.0035 and still gives 17: Sigma evaluates the
  // polynomial and leaves the strain limits to its caller.
  for (double e : {-0.01, 0.0, 0.0005, 0.001, 0.0015, 0.002, 0.003, 0.01})
    EXPECT_NEAR(Sigma(loi, e), ParaboleN(17.0, 0.002, 2.0, e), 1e-12) << e;

  // A peak strain equal to the ultimate strain is accepted, with no plateau inside the limit; only
  // a larger one gives 43020.
  SC2_LOI_PARABOLE_RECTANGLE(1, 2, 17.0, 0.002, 0.002, statut);
  EXPECT_EQ(statut.code, 0);
  SC2_LOI_PARABOLE_RECTANGLE(1, 3, 17.0, 0.004, 0.0035, statut);
  EXPECT_EQ(statut.code, 43020);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Parabole_Rectangle, 43020}}));
  SC2_LOI_PARABOLE_RECTANGLE(1, 3, 0.0, 0.002, 0.0035, statut);
  EXPECT_EQ(statut.code, 55030);
  EXPECT_EQ(Loi(1, 3), nullptr);
  // A second law for the pair is refused; the first stays.
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 30.0, 0.002, 0.0035, statut);
  EXPECT_EQ(statut.code, 43050);
  // The records run from the innermost routine to the builder. The 55030 of the earlier refusal is
  // not among them, so the list covers the last call alone.
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Ajouter, 43050}, {routine_name::SC2_Creer_Loi, 43050},
                             {routine_name::SC2_LOI_Parabole_Rectangle, 43050}}));
  EXPECT_EQ(Loi(1, 1)->COEFFS(0, 2), 17.0);
}

TEST_F(CurvedLaws, ParabolaRectangleWithAStressLimit) {
  SC2_STATUT statut;
  SC2_LOI_PARABOLE_RECTANGLE_AVEC_BORNES(1, 1, 20.0, 0.002, 0.0035, true, 15.0, statut);
  ASSERT_EQ(statut.code, 0);
  // The limit becomes the strain where the parabola reaches 15: 20 [1 - (1 - r)^2] = 15 gives (1 -
  // r)^2 = 0.25, so r = 0.5 and the strain is 0.001.
  EXPECT_NEAR(Loi(1, 1)->BORNES[1], 0.002 * (1.0 - std::sqrt(0.25)), 1e-15);
  SC2_LOI_PARABOLE_RECTANGLE_AVEC_BORNES(1, 2, 20.0, 0.002, 0.0035, true, 20.0, statut);
  // A stress limit equal to the strength does not cut the law at the peak strain 0.002; the
  // ultimate strain stays the bound.
  EXPECT_EQ(Loi(1, 2)->BORNES[1], 0.0035);
  SC2_LOI_PARABOLE_RECTANGLE_AVEC_BORNES(1, 3, 20.0, 0.002, ND, false, ND, statut);
  EXPECT_EQ(Loi(1, 3)->BORNES[1], ND);
  // The negative stress limit is refused although the flag before it is false, whereas ND with the
  // same flag is accepted above.
  SC2_LOI_PARABOLE_RECTANGLE_AVEC_BORNES(1, 4, 20.0, 0.002, 0.0035, false, -1.0, statut);
  EXPECT_EQ(statut.code, 55030);
  // The recorded name is 31 characters long, shorter than the routine's own name, and the NF
  // variant below records the same text.
  EXPECT_EQ(Pile(), (Records{{"SC2_LOI_Parabole_Rectangle_avec", 55030}}));
  EXPECT_EQ(Loi(1, 4), nullptr);

  // Uncracked: a tension branch 29000 e from -0.0001 to 0, zero below.
  SC2_LOI_PARABOLE_RECTANGLE_NF_AVEC_BORNES(2, 1, 20.0, 0.002, 0.0035, false, ND, 2.9, 29000.0, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& nf = *Loi(2, 1);
  EXPECT_EQ(nf.EPSILONS.size(), 4u);
  EXPECT_DOUBLE_EQ(nf.EPSILONS[1], -0.0001);
  EXPECT_EQ(Sigma(nf, -0.00015), 0.0);
  // The strain is written as a quotient because a value rounded just below the interval start
  // would fall in the zero branch and give 0 instead of -2.9.
  EXPECT_DOUBLE_EQ(Sigma(nf, -2.9 / 29000.0), -2.9);
  EXPECT_DOUBLE_EQ(Sigma(nf, -0.00005), -1.45);
  EXPECT_NEAR(Sigma(nf, 0.001), 15.0, 1e-12);
  EXPECT_EQ(Sigma(nf, 0.0025), 20.0);
  EXPECT_DOUBLE_EQ(nf.BORNES[0], -0.0001);
  EXPECT_EQ(nf.BORNES[1], 0.0035);
  SC2_LOI_PARABOLE_RECTANGLE_NF_AVEC_BORNES(2, 2, 20.0, 0.002, 0.0035, false, ND, 0.0, 29000.0, statut);
  EXPECT_EQ(statut.code, 55030);
  EXPECT_EQ(Pile(), (Records{{"SC2_LOI_Parabole_Rectangle_avec", 55030}}));
  // A tension modulus that is not positive is refused: the branch would start
  // at an infinite or reversed strain.
  for (const double e_t : {0.0, -29000.0}) {
    SC2_LOI_PARABOLE_RECTANGLE_NF_AVEC_BORNES(2, 3, 20.0, 0.002, 0.0035, false, ND, 2.9, e_t, statut);
    EXPECT_EQ(statut.code, 55000);
    EXPECT_EQ(Pile(), (Records{{"SC2_LOI_Parabole_Rectangle_avec", 55000}}));
    EXPECT_EQ(Loi(2, 3), nullptr);
  }
}

TEST_F(CurvedLaws, DegreeNLawFitsTheCurveThroughItsNodes) {
  const double f = 30.0, ec2 = 0.0022, n = 1.7;
  SC2_STATUT statut;
  SC2_LOI_PARABOLE_DEGRE_N(1, 1, n, f, ec2, 0.0035, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(1, 1);
  ASSERT_EQ(loi.EPSILONS.size(), 5u);
  EXPECT_EQ(loi.EPSILONS[0], -1.0);
  EXPECT_EQ(loi.EPSILONS[1], 0.0);
  // The rising curve is cut at 0.2 and 0.9 of ec2, giving three cubics in columns 1 to 3, with the
  // plateau in column 4.
  EXPECT_DOUBLE_EQ(loi.EPSILONS[2], 0.2 * ec2);
  EXPECT_DOUBLE_EQ(loi.EPSILONS[3], 0.9 * ec2);
  EXPECT_DOUBLE_EQ(loi.EPSILONS[4], ec2);
  EXPECT_EQ(loi.COEFFS.degre(), 3);
  EXPECT_EQ(loi.BORNES[1], 0.0035);
  // Through the nodes exactly, close to the curve between them, flat at ec2.
  for (double r : {0.0, 0.2, 0.9, 1.0}) EXPECT_NEAR(Sigma(loi, r * ec2), ParaboleN(f, ec2, n, r * ec2), 1e-10);
  // Between nodes the cubics only approximate the power curve, so 3 % of the strength is allowed
  // here against 1e-10 at the nodes. The strains run past ec2 to cover the plateau too.
  for (double r = 0.0; r <= 1.6; r += 0.02) EXPECT_NEAR(Sigma(loi, r * ec2), ParaboleN(f, ec2, n, r * ec2), 0.03 * f);
  EXPECT_EQ(Sigma(loi, -0.001), 0.0);
  // This is the derivative a1 + 2 a2 e + 3 a3 e^2 of the last rising cubic, taken at ec2. It must
  // vanish for the curve to join the plateau without a kink.
  const double pente = loi.COEFFS(1, 3) + 2.0 * loi.COEFFS(2, 3) * ec2 + 3.0 * loi.COEFFS(3, 3) * ec2 * ec2;
  EXPECT_NEAR(pente, 0.0, 1e-6 * f / ec2);

  // n = 2 is close to the parabola, not equal (zero curvature at 0).
  SC2_LOI_PARABOLE_DEGRE_N(1, 2, 2.0, 20.0, 0.002, ND, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_EQ(Loi(1, 2)->BORNES[1], ND);
  EXPECT_NEAR(Sigma(*Loi(1, 2), 0.001), 15.0, 0.5);
  // The lower bound on the difference keeps this builder distinct from the Eurocode 2 one, which
  // does reproduce the parabola for n = 2.
  EXPECT_GT(std::fabs(Sigma(*Loi(1, 2), 0.001) - 15.0), 1e-6);
}

TEST_F(CurvedLaws, Eurocode2DegreeNWithExponent2IsTheParabola) {
  // With the exact initial tangent 2f/ec2 and the zero slope at ec2, the cubic
  // spline through points of the parabola is the parabola.
  SC2_STATUT statut;
  // The strength comes before the exponent here, the reverse of SC2_LOI_PARABOLE_DEGRE_N. Both are
  // doubles, so swapped arguments would compile.
  SC2_LOI_BETON_DEGRE_N_EC2(1, 1, 25.0, 2.0, 0.002, 0.0035, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(1, 1);
  EXPECT_DOUBLE_EQ(loi.EPSILONS[2], 0.001);
  for (double e = -0.001; e <= 0.004; e += 0.0001) EXPECT_NEAR(Sigma(loi, e), ParaboleN(25.0, 0.002, 2.0, e), 1e-9) << e;
  // Another exponent: through the four nodes, initial tangent n.f/ec2.
  SC2_LOI_BETON_DEGRE_N_EC2(1, 2, 25.0, 1.5, 0.002, 0.0035, statut);
  ASSERT_EQ(statut.code, 0);
  for (double r : {0.0, 0.5, 0.9, 1.0}) EXPECT_NEAR(Sigma(*Loi(1, 2), r * 0.002), ParaboleN(25.0, 0.002, 1.5, r * 0.002), 1e-10);
  // The first rising cubic starts at strain 0, so its e coefficient is the initial tangent itself:
  // 1.5 x 25 / 0.002 = 18750.
  EXPECT_NEAR(Loi(1, 2)->COEFFS(1, 1), 1.5 * 25.0 / 0.002, 1e-6);
}

TEST_F(CurvedLaws, DegreeNChecksAndMessage) {
  SC2_STATUT statut;
  // The capture lives for the whole test, so the console text accumulates and later checks compare
  // everything printed so far.
  kvo::testing::CapturedRun run;
  // The exponent must lie between 1.4 and 2: 1.39 and 2.01 give 43010, while the loop at the end
  // of the test accepts both ends of the range.
  SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(1, 1, 1.39, 20.0, 0.002, 0.0035, false, ND, statut);
  EXPECT_EQ(statut.code, 43010);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(Pile(), (Records{{"SC2_LOI_Parabole_Degre_n_avec_b", 43010}}));
  SC2_LOI_BETON_DEGRE_N_EC2(1, 1, 20.0, 2.01, 0.002, 0.0035, statut);
  EXPECT_EQ(statut.code, 43010);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Beton_Degre_n_EC2, 43010}}));
  SC2_LOI_PARABOLE_DEGRE_N(1, 1, 1.7, 0.0, 0.002, 0.0035, statut);
  EXPECT_EQ(statut.code, 55030);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Parabole_Degre_n, 55030}}));
  EXPECT_EQ(run.console(), "");
  SC2_LOI_PARABOLE_DEGRE_N(1, 1, 1.7, 20.0, 0.004, 0.0035, statut);
  EXPECT_EQ(statut.code, 43020);
  EXPECT_EQ(run.console(), " erreur def loi \n");
  SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(1, 1, 1.7, 20.0, 0.0, 0.0035, false, ND, statut);
  EXPECT_EQ(statut.code, 43020);
  EXPECT_EQ(run.console(), " erreur def loi \n erreur def loi \n");
  SC2_LOI_BETON_DEGRE_N_EC2(1, 1, 20.0, 1.7, 0.004, 0.0035, statut);
  EXPECT_EQ(statut.code, 43020);
  // The text has not grown: this builder returns the same 43020 as the two calls before it but
  // prints nothing.
  EXPECT_EQ(run.console(), " erreur def loi \n erreur def loi \n");
  // Counted before the loop below stores its two laws, this shows that none of the refused calls
  // left one behind.
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 0);
  for (double n : {1.4, 2.0}) {
    SC2_LOI_PARABOLE_DEGRE_N(2, n == 2.0 ? 2 : 1, n, 20.0, 0.002, 0.0035, statut);
    EXPECT_EQ(statut.code, 0);
  }
}

TEST_F(CurvedLaws, DegreeNBoundAtTheStressLimit) {
  SC2_STATUT statut;
  SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(1, 1, 1.6, 20.0, 0.002, 0.0035, true, 15.0, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(1, 1);
  const double borne = loi.BORNES[1];
  // The bound is found on the fitted cubic, not on the exact curve: its stress matches 15 to 1e-9,
  // while its strain is only near the closed-form value of about 0.00116.
  EXPECT_NEAR(Sigma(loi, borne), 15.0, 1e-9);
  // Close to where the exact curve reaches 15: ec2 (1 - 0.25^(1/1.6)).
  EXPECT_NEAR(borne, 0.002 * (1.0 - std::pow(0.25, 1.0 / 1.6)), 5e-5);
  SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(1, 2, 1.6, 20.0, 0.002, 0.0035, true, 20.0, statut);
  EXPECT_EQ(Loi(1, 2)->BORNES[1], 0.0035);
  // A limit of 0 admits no shortening; a negative limit is refused.
  SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(1, 3, 1.6, 20.0, 0.002, 0.0035, true, 0.0, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_EQ(Loi(1, 3)->BORNES[1], 0.0);
  SC2_LOI_PARABOLE_DEGRE_N_AVEC_BORNES(1, 4, 1.6, 20.0, 0.002, 0.0035, true, -1.0, statut);
  EXPECT_EQ(statut.code, 55030);
  EXPECT_EQ(Loi(1, 4), nullptr);
}

// Sargin: f_c eta (k + (k' - 1) eta) / (1 + (k - 2) eta + k' eta^2).
double Sargin(double fc, double ec1, double k, double kp, double e) {
  // At h = 1 the numerator and the denominator are both k + kp - 1, so the curve passes through fc
  // at ec1 whatever the two shape factors are.
  const double h = e / ec1;
  return fc * h * (k + (kp - 1.0) * h) / (1.0 + (k - 2.0) * h + kp * h * h);
}

TEST_F(CurvedLaws, SarginLaw) {
  SC2_STATUT statut;
  // k = 2, k' = 0: every node lies on f_c (2 eta - eta^2), so the law is that
  // parabola, also beyond 2 ec1 where it turns negative.
  SC2_LOI_SARGIN(1, 1, 30.0, 0.002, 0.0035, 2.0, 0.0, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& parabole = *Loi(1, 1);
  EXPECT_EQ(parabole.EPSILONS, (std::vector<double>{-1.0, 0.0, 0.6 * 0.002, 1.2 * 0.002, 2.1 * 0.002}));
  // The tolerance looks loose but is tiny for a cubic coefficient, whose natural scale here is 30
  // / 0.002^3, about 3.75e9.
  for (std::int32_t j = 1; j <= 4; ++j) EXPECT_NEAR(parabole.COEFFS(3, j), 0.0, 1e-3);
  // The strains go past the last node at 2.1 ec1, where the last cubic simply continues: at h = 3
  // the stress is 30 (6 - 9) = -90.
  for (double h = -0.5; h <= 4.0; h += 0.1) {
    const double attendu = h < 0.0 ? 0.0 : 30.0 * (2.0 * h - h * h);
    EXPECT_NEAR(Sigma(parabole, h * 0.002), attendu, 1e-9) << h;
  }
  EXPECT_EQ(parabole.BORNES[1], 0.0035);

  SC2_LOI_SARGIN_BAEL(1, 2, 35.0, 0.0022, 0.0035, 2.3, 0.4, statut);
  ASSERT_EQ(statut.code, 0);
  // Four cubics start at 0, 0.6, 1.2 and 2.1, and each meets the curve at four evenly spaced
  // strains, such as 0, 0.2, 0.4 and 0.6. Elsewhere only closeness is required.
  for (double h : {0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.5, 1.8, 2.1, 2.6, 3.1, 3.6})
    EXPECT_NEAR(Sigma(*Loi(1, 2), h * 0.0022), Sargin(35.0, 0.0022, 2.3, 0.4, h * 0.0022), 1e-9) << h;
  for (double h = 0.0; h <= 1.6; h += 0.05)
    EXPECT_NEAR(Sigma(*Loi(1, 2), h * 0.0022), Sargin(35.0, 0.0022, 2.3, 0.4, h * 0.0022), 0.05);

  SC2_LOI_SARGIN(1, 3, 30.0, 0.002, 0.002, 2.0, 0.0, statut);
  EXPECT_EQ(statut.code, 0);
  SC2_LOI_SARGIN(1, 4, 30.0, -1.0, 0.002, 0.0, 0.0, statut);
  EXPECT_EQ(statut.code, 55000);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Sargin, 55000}}));
  SC2_LOI_SARGIN(1, 4, 0.0, 0.002, 0.0035, 2.0, 0.0, statut);
  EXPECT_EQ(statut.code, 55030);
  SC2_LOI_SARGIN(1, 4, 30.0, 0.004, 0.0035, 2.0, 0.0, statut);
  EXPECT_EQ(statut.code, 43020);
  SC2_LOI_SARGIN_BAEL(1, 4, 30.0, 0.004, 0.0035, 2.0, 0.0, statut);
  // The BAEL builder's refusal is recorded under the name of SC2_LOI_Sargin.
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Sargin, 43020}}));
  EXPECT_EQ(Loi(1, 4), nullptr);
}

// Eurocode 2 (3.14): f_cm eta (k - eta) / (1 + (k - 2) eta).
double SarginEc2(double fcm, double ec1, double k, double e) {
  // At h = 1 this gives fcm (k - 1) / (k - 1) = fcm, so k must differ from 1.
  const double h = e / ec1;
  return fcm * h * (k - h) / (1.0 + (k - 2.0) * h);
}

TEST_F(CurvedLaws, SarginEurocode2Law) {
  const double fcm = 38.0, ec1 = 0.002, k = 2.1;
  SC2_STATUT statut;
  SC2_LOI_SARGIN_EC2_ELU(1, 1, fcm, ec1, 0.0035, k, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(1, 1);
  ASSERT_EQ(loi.EPSILONS.size(), 5u);
  EXPECT_DOUBLE_EQ(loi.EPSILONS[2], 0.001);
  EXPECT_DOUBLE_EQ(loi.EPSILONS[3], 0.002);
  // The last node is midway between the peak and the ultimate strain: (0.002 + 0.0035) / 2 =
  // 0.00275.
  EXPECT_DOUBLE_EQ(loi.EPSILONS[4], 0.00275);
  EXPECT_EQ(loi.BORNES[1], 0.0035);
  for (double e : {0.0, 0.001, 0.002, 0.00275, 0.0035}) EXPECT_NEAR(Sigma(loi, e), SarginEc2(fcm, ec1, k, e), 1e-10);
  for (double e = 0.0; e <= 0.0035; e += 0.0001) EXPECT_NEAR(Sigma(loi, e), SarginEc2(fcm, ec1, k, e), 0.02 * fcm);
  EXPECT_EQ(Sigma(loi, -0.001), 0.0);
  // Slopes: the curve's initial tangent, flat at the peak, the curve's own
  // slope at the ultimate strain (central differences of the closed form).
  auto pente_loi = [&](std::int32_t j, double e) {
    // The caller must name the interval that holds e. At the peak strain 0.002 both neighbours, 2
    // and 3, are checked, so the curve is flat from either side.
    return loi.COEFFS(1, j) + 2.0 * loi.COEFFS(2, j) * e + 3.0 * loi.COEFFS(3, j) * e * e;
  };
  const double h = 1e-7;
  EXPECT_NEAR(pente_loi(1, 0.0), k * fcm / ec1, 1e-6);
  EXPECT_NEAR(pente_loi(2, 0.002), 0.0, 1e-6);
  EXPECT_NEAR(pente_loi(3, 0.002), 0.0, 1e-6);
  EXPECT_NEAR(pente_loi(4, 0.0035), (SarginEc2(fcm, ec1, k, 0.0035 + h) - SarginEc2(fcm, ec1, k, 0.0035 - h)) / (2 * h),
              1.0);

  // The nodes follow the ratio ecu1/ec1.
  struct Cas {
    double ecu1;
    // Expected nodes as fractions of ec1. The first four are interval starts; the fifth is the end
    // of the last cubic and is checked by stress only.
    std::vector<double> eta;
  };
  // With the ratio at 1 or barely above it (1.0009) there is no separate interval past the peak,
  // which would be almost empty. At 1.04 there is one, and the node at 0.8 is dropped for it.
  for (const Cas& c : std::vector<Cas>{{0.002, {0.0, 0.5, 0.8, 0.9, 1.0}},
                                       {0.002 * 1.0009, {0.0, 0.5, 0.8, 0.9, 1.0}},
                                       {0.002 * 1.04, {0.0, 0.5, 0.9, 1.0, 1.04}}}) {
    SC2_LOI_SARGIN_EC2_ELU(2, 1, fcm, ec1, c.ecu1, k, statut);
    ASSERT_EQ(statut.code, 0);
    const GBD_LOI& l = *Loi(2, 1);
    // Index 0 is skipped because it starts the tension interval.
    for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(l.EPSILONS[j + 1], c.eta[j] * ec1, 1e-18) << c.ecu1;
    for (double eta : c.eta) EXPECT_NEAR(Sigma(l, eta * ec1), SarginEc2(fcm, ec1, k, eta * ec1), 1e-9);
    SC2_STATUT s;
    // Without this deletion the next case would be refused, since pair (2, 1) would still hold a
    // law.
    SC2_SUPPRIMER_LOI(2, 1, s);
  }
  SC2_LOI_SARGIN_EC2_ELU(3, 1, fcm, 0.004, 0.0035, k, statut);
  EXPECT_EQ(statut.code, 43020);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Sargin_EC2, 43020}}));
  SC2_LOI_SARGIN_EC2_ELU(3, 1, fcm, 0.002, 0.0035, 0.0, statut);
  EXPECT_EQ(statut.code, 55000);
  SC2_LOI_SARGIN_EC2_ELU(3, 1, -1.0, 0.002, 0.0035, 2.0, statut);
  EXPECT_EQ(statut.code, 55030);
}

TEST_F(CurvedLaws, StrandLaw) {
  const double e_mod = 190000.0, f = 1770.0;
  SC2_STATUT statut;
  SC2_LOI_TORONS_BPEL_ELU(1, 1, e_mod, f, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(1, 1);
  // The formula gives strain from the stress ratio rho and has no simple inverse, so the test
  // picks ratios, computes their strains and expects -f rho back. Tension is negative.
  auto epsilon = [&](double rho) { return -(f * rho / e_mod + 100.0 * std::pow(rho - 0.9, 5)); };
  ASSERT_EQ(loi.EPSILONS.size(), 4u);
  // At rho = 1.06 the elastic part is 0.00987 and the fifth-power part 0.01049, so the first node
  // is near -0.02036.
  EXPECT_NEAR(loi.EPSILONS[0], -(1.06 * 1770.0 / 190000.0 + 100.0 * std::pow(0.16, 5)), 1e-15);
  EXPECT_NEAR(loi.EPSILONS[3], -0.9 * f / e_mod, 1e-15);
  for (double rho : {1.06, 1.05, 1.03, 1.01, 1.0, 0.98, 0.96, 0.94, 0.92, 0.9})
    EXPECT_NEAR(Sigma(loi, epsilon(rho)), -f * rho, 1e-6) << rho;
  // Above the last node, about -0.00838, the law is the straight line E e, which continues
  // unchanged into compression.
  EXPECT_DOUBLE_EQ(Sigma(loi, -0.001), -190.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, 0.001), 190.0);
  // The tension limit of -0.01 falls inside the curved range, well before the first node;
  // compression has no limit.
  EXPECT_EQ(loi.BORNES[0], -0.01);
  EXPECT_EQ(loi.BORNES[1], ND);
  SC2_LOI_TORONS_BPEL_ELU(1, 2, e_mod, 0.0, statut);
  EXPECT_EQ(statut.code, 55030);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Torons_BPEL_ELU, 55030}}));
  SC2_LOI_TORONS_BPEL_ELU(1, 2, 0.0, f, statut);
  EXPECT_EQ(statut.code, 55000);
}

}  // namespace
}  // namespace kvo
