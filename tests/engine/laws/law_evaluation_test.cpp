#include "engine/laws/law_evaluation.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/support/law_test_support.h"

namespace kvo {
namespace {

using testing::Loi;
using testing::Pile;
using testing::Records;
using testing::Table;

class LawEvaluation : public testing::LawFixture {
 protected:
  static GBD_LOI Creer(const std::vector<double>& debuts, const GBD_LOI_COEFFS& coeffs) {
    GBD_LOI loi;
    SC2_STATUT statut;
    GBD_LOI_CREER(1, 1, debuts, coeffs, loi, statut);
    EXPECT_EQ(statut.code, 0);
    return loi;
  }
};

TEST_F(LawEvaluation, EachStrainIsEvaluatedWithItsIntervalsPolynomial) {
  // Interval 1: 1 + e; interval 2 (from 0): 2 + 3e + 4e^2; interval 3 (from 1): 5e^3.
  const GBD_LOI loi = Creer({7.0, 0.0, 1.0}, Table({{1, 1, 0, 0}, {2, 3, 4, 0}, {0, 0, 0, 5}}));
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(loi, -1000.0), -999.0);
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(loi, -1e-300), 1.0);
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(loi, 0.0), 2.0);  // a start belongs to its interval
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(loi, 0.5), 2.0 + 1.5 + 1.0);
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(loi, 1.0), 5.0);
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(loi, 2.0), 40.0);
  EXPECT_TRUE(std::isnan(RDM_CONTRAINTE_MATERIAU(loi, std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(RDM_YOUNG_MATERIAU(loi, -5.0), 1.0);
  EXPECT_EQ(RDM_YOUNG_MATERIAU(loi, 0.9), 3.0);  // the coefficient, not the slope at 0.9
  EXPECT_EQ(RDM_YOUNG_MATERIAU(loi, 1.0), 0.0);
}

TEST_F(LawEvaluation, OneIntervalZeroIntervalsAndDegreeZero) {
  const GBD_LOI seule = Creer({3.0}, Table({{0.5, -2.0}}));
  for (double e : {-10.0, 0.0, 3.0, 100.0}) EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(seule, e), 0.5 - 2.0 * e);
  // An interval of zeros gives exactly 0 at any strain, even an infinite one.
  const GBD_LOI nulle = Creer({0.0, 1.0}, Table({{0, 0, 0, 0}, {0, 1, 0, 0}}));
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(nulle, -std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(nulle, 4.0), 4.0);
  const GBD_LOI constante = Creer({0.0, 1.0}, Table({{2}, {3}}));
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(constante, 0.5), 2.0);
  EXPECT_EQ(RDM_YOUNG_MATERIAU(constante, 0.5), 0.0);
  GBD_LOI vide;
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(vide, 1.0), 0.0);
  EXPECT_EQ(RDM_YOUNG_MATERIAU(vide, 1.0), 0.0);
}

TEST_F(LawEvaluation, BoundsAreNotTestedByTheEvaluation) {
  SC2_STATUT statut;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, statut);
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(*Loi(1, 1), 0.01), 20.0);
  EXPECT_EQ(RDM_CONTRAINTE_MATERIAU(*Loi(1, 1), -5.0), 0.0);
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 0);
}

double Inverse(const GBD_LOI& loi, double sigma, SC2_STATUT& statut) {
  double e = 99.0;
  RDM_DEFORMATION_MATERIAU(loi, sigma, e, statut);
  return e;
}

TEST_F(LawEvaluation, InversionChoosesTheStrainNearestToZero) {
  SC2_STATUT statut;
  const GBD_LOI lineaire = Creer({0.0}, Table({{0, 30000}}));
  EXPECT_DOUBLE_EQ(Inverse(lineaire, 15.0, statut), 0.0005);
  EXPECT_EQ(statut.code, 0);

  // 0 below zero strain, 1000 e above: stress 0 at the plateau's end 0.
  const GBD_LOI montante = Creer({-1.0, 0.0}, Table({{0, 0}, {0, 1000}}));
  EXPECT_EQ(Inverse(montante, 0.0, statut), 0.0);
  EXPECT_EQ(statut.code, 0);

  // The zero law asked for 0: the single interval is a plateau, strain 0.
  const GBD_LOI nulle = Creer({5.0}, Table({{0, 0}}));
  EXPECT_EQ(Inverse(nulle, 0.0, statut), 0.0);
  EXPECT_EQ(statut.code, 0);

  // |e| law: two solutions of equal magnitude, the negative one wins; in one
  // interval too (e^2).
  const GBD_LOI v = Creer({-1.0, 0.0}, Table({{0, -1000}, {0, 1000}}));
  EXPECT_DOUBLE_EQ(Inverse(v, 2.0, statut), -0.002);
  const GBD_LOI carre = Creer({0.0}, Table({{0, 0, 1}}));
  EXPECT_DOUBLE_EQ(Inverse(carre, 4e-6, statut), -0.002);

  // A plateau whose nearest end is the finite one, never 2^78.
  const GBD_LOI palier = Creer({0.0, 0.001}, Table({{0, 10000}, {10, 0}}));
  EXPECT_DOUBLE_EQ(Inverse(palier, 10.0, statut), 0.001);
  const GBD_LOI palier_bas = Creer({0.0, -0.001}, Table({{-10, 0}, {0, 10000}}));
  EXPECT_DOUBLE_EQ(Inverse(palier_bas, -10.0, statut), -0.001);
}

TEST_F(LawEvaluation, InversionOfTheParabolaRectangle) {
  SC2_STATUT statut;
  SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, statut);
  const GBD_LOI& loi = *Loi(1, 1);
  // e = ec2 (1 - sqrt(1 - sigma/f)); the second root of the parabola, beyond
  // its interval, is not taken.
  EXPECT_NEAR(Inverse(loi, 15.0, statut), 0.001, 1e-15);
  EXPECT_EQ(statut.code, 0);
  EXPECT_NEAR(Inverse(loi, 2.0, statut), 0.002 * (1.0 - std::sqrt(0.9)), 1e-15);
  EXPECT_EQ(statut.code, 0);
  EXPECT_NEAR(Inverse(loi, 19.999, statut), 0.002 * (1.0 - std::sqrt(0.001 / 20.0)), 1e-12);
  // At the plateau stress: where the parabola meets the plateau.
  EXPECT_NEAR(Inverse(loi, 20.0, statut), 0.002, 1e-15);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(Inverse(loi, 20.5, statut), 0.0);
  EXPECT_EQ(statut.code, 48000);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(Pile(), (Records{{routine_name::RDM_Deformation_Materiau, 48000}}));
  GBD_LOI vide;
  EXPECT_EQ(Inverse(vide, 1.0, statut), 0.0);
  EXPECT_EQ(statut.code, 48000);
}

TEST_F(LawEvaluation, InversionOfCubicPiecesWithRootsOfTheOrderOfAStrain) {
  // 10 + 1e9 (e - 1e-3)(e - 2e-3)(e - 4e-3): at stress 10 the three roots are
  // strains well apart; the one nearest to zero is 1e-3.
  const double k = 1e9;
  const GBD_LOI loi = Creer({0.0}, Table({{10.0 - k * 8e-9, k * 14e-6, -k * 7e-3, k}}));
  SC2_STATUT statut;
  EXPECT_NEAR(Inverse(loi, 10.0, statut), 1e-3, 1e-15);
  EXPECT_EQ(statut.code, 0);
  // Restricted to the interval from 1.5e-3 on, the root 2e-3 is taken.
  const GBD_LOI coupee = Creer({0.0, 1.5e-3}, Table({{-1, 0, 0, 0}, {10.0 - k * 8e-9, k * 14e-6, -k * 7e-3, k}}));
  EXPECT_NEAR(Inverse(coupee, 10.0, statut), 2e-3, 1e-15);
}

struct LoiNommee {
  std::string nom;
  std::function<void(SC2_STATUT&)> creer;
  double e_min;
  double e_max;
};

// For every law kind: the strain found for a stress gives that stress back,
// and no strain of smaller magnitude gives it.
TEST_F(LawEvaluation, InversionGivesBackTheStressForEveryLawKind) {
  const double nd = ENGINE_NON_DONNE;
  const std::vector<LoiNommee> lois = {
      {"linear", [](SC2_STATUT& s) { SC2_LOI_LIN_BILIN(1, 1, 10010, 30000.0, std::nullopt, std::nullopt, std::nullopt, s); }, -0.01, 0.01},
      {"linear positive", [](SC2_STATUT& s) { SC2_LOI_LIN_BILIN(1, 1, 10020, 30000.0, std::nullopt, std::nullopt, std::nullopt, s); }, -0.01, 0.01},
      {"linear negative", [](SC2_STATUT& s) { SC2_LOI_LIN_BILIN(1, 1, 10030, 200000.0, std::nullopt, std::nullopt, std::nullopt, s); }, -0.01, 0.01},
      {"null", [](SC2_STATUT& s) { SC2_LOI_LIN_BILIN(1, 1, 10000, std::nullopt, std::nullopt, std::nullopt, std::nullopt, s); }, -0.01, 0.01},
      {"concrete bilinear", [](SC2_STATUT& s) { SC2_LOI_BETON_BILIN(1, 1, 20.0, 0.00175, 0.0035, s); }, -0.001, 0.0035},
      {"elastoplastic", [nd](SC2_STATUT& s) { SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(1, 1, 0.002175, 435.0, 0.01, 466.0, false, nd, nd, true, 2002, s); }, -0.01, 0.01},
      {"reinforcing plateau", [](SC2_STATUT& s) { SC2_LOI_PASSIF_PALIER(1, 1, 200000.0, 435.0, std::nullopt, std::nullopt, false, s); }, -0.01, 0.01},
      {"prestressing", [](SC2_STATUT& s) { SC2_LOI_ACTIF_EC2_ELU(1, 1, 195000.0, 1860.0, 0.02, s); }, -0.02, 0.005},
      {"parabola-rectangle", [](SC2_STATUT& s) { SC2_LOI_PARABOLE_RECTANGLE(1, 1, 20.0, 0.002, 0.0035, s); }, -0.001, 0.0035},
      {"uncracked parabola", [nd](SC2_STATUT& s) { SC2_LOI_PARABOLE_RECTANGLE_NF_AVEC_BORNES(1, 1, 30.0, 0.002, 0.0035, false, nd, 2.9, 33000.0, s); }, -0.0002, 0.0035},
      {"degree n", [](SC2_STATUT& s) { SC2_LOI_PARABOLE_DEGRE_N(1, 1, 1.75, 45.0, 0.0022, 0.0031, s); }, -0.001, 0.0031},
      {"degree n Eurocode 2", [](SC2_STATUT& s) { SC2_LOI_BETON_DEGRE_N_EC2(1, 1, 60.0, 1.44, 0.0024, 0.0027, s); }, -0.001, 0.0027},
      {"Sargin", [](SC2_STATUT& s) { SC2_LOI_SARGIN(1, 1, 30.0, 0.0022, 0.0035, 2.2, 0.3, s); }, -0.001, 0.0035},
      {"Sargin Eurocode 2", [](SC2_STATUT& s) { SC2_LOI_SARGIN_EC2_ELU(1, 1, 38.0, 0.0021, 0.0035, 2.1, s); }, -0.001, 0.0035},
      {"strands", [](SC2_STATUT& s) { SC2_LOI_TORONS_BPEL_ELU(1, 1, 190000.0, 1770.0, s); }, -0.02, 0.002},
  };
  for (const LoiNommee& l : lois) {
    engine_reset();
    SC2_STATUT statut;
    l.creer(statut);
    ASSERT_EQ(statut.code, 0) << l.nom;
    const GBD_LOI& loi = *Loi(1, 1);
    // Stresses taken at strains spread over the law's range.
    const int pas = 400;
    for (int i = 0; i <= pas; ++i) {
      const double e = l.e_min + (l.e_max - l.e_min) * i / pas;
      const double sigma = testing::Sigma(loi, e);
      double trouvee = 99.0;
      RDM_DEFORMATION_MATERIAU(loi, sigma, trouvee, statut);
      ASSERT_EQ(statut.code, 0) << l.nom << " sigma " << sigma;
      EXPECT_NEAR(testing::Sigma(loi, trouvee), sigma, 1e-9 * (1.0 + std::fabs(sigma))) << l.nom << " at " << e;
      EXPECT_LE(std::fabs(trouvee), std::fabs(e) + 1e-12) << l.nom << " at " << e;
      // Brute force: no strain of clearly smaller magnitude gives the stress.
      const double limite = std::fabs(trouvee) * (1.0 - 1e-4) - 1e-9;
      for (int j = -200; j <= 200 && limite > 0.0; ++j) {
        const double x = limite * j / 200.0;
        if (std::fabs(testing::Sigma(loi, x) - sigma) < 1e-10 * (1.0 + std::fabs(sigma))) {
          ADD_FAILURE() << l.nom << ": stress " << sigma << " also at " << x << ", returned " << trouvee;
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kvo
