/*
 * Checks the routines that look up a stored law by material and limit state and evaluate it:
 * stress at a strain, modulus at a strain, and strain for a stress. The fixture stores one law
 * under (3, 5), so a query with another key fails in the search, while a stress out of reach fails
 * in the inversion.
 */
#include "engine/laws/law_queries.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/laws/curved_law_builders.h"
#include "engine/support/law_test_support.h"

namespace kvo {
namespace {

using testing::Pile;
using testing::Records;

class LawQueries : public testing::LawFixture {
 protected:
  // The base SetUp runs before the law is stored. A fatal failure here keeps the test body from
  // running.
  void SetUp() override {
    testing::LawFixture::SetUp();
    SC2_STATUT statut;
    SC2_LOI_PARABOLE_RECTANGLE(3, 5, 20.0, 0.002, 0.0035, statut);
    ASSERT_EQ(statut.code, 0);
  }
};

TEST_F(LawQueries, StressModulusAndStrainOfAMaterialsLaw) {
  SC2_STATUT statut{1, 1};
  double sigma = 0.0;
  // 20000 x 0.001 - 5e6 x 0.001^2 = 20 - 5 = 15.
  SC2_CONTRAINTE_MATERIAU(3, 5, 0.001, sigma, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_DOUBLE_EQ(sigma, 15.0);
  // Beyond the upper bound 0.0035: the plateau, without a status.
  SC2_CONTRAINTE_MATERIAU(3, 5, 0.01, sigma, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_EQ(sigma, 20.0);
  // On the parabola the modulus is its coefficient of degree 1, 2f/ec2, the
  // slope at zero strain, not the slope at 0.001 (10000).
  double module = 0.0;
  SC2_YOUNG_MATERIAU(3, 5, 0.001, module, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_DOUBLE_EQ(module, 20000.0);
  SC2_YOUNG_MATERIAU(3, 5, 0.003, module, statut);
  EXPECT_EQ(module, 0.0);
  double epsilon = 0.0;
  // The parabola also reaches 15 at 0.003, but that strain lies past its interval, which ends at
  // 0.002, so 0.001 is the answer.
  SC2_DEFORMATION_MATERIAU(3, 5, 15.0, epsilon, statut);
  EXPECT_EQ(statut.code, 0);
  EXPECT_NEAR(epsilon, 0.001, 1e-15);
  EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), 0);
}

TEST_F(LawQueries, FailuresGiveZeroAndTheirRecords) {
  SC2_STATUT statut;
  // The result starts at 7.0 before each query, so the zero must have been written by the failing
  // call.
  double valeur = 7.0;
  SC2_CONTRAINTE_MATERIAU(4, 5, 0.001, valeur, statut);
  EXPECT_EQ(valeur, 0.0);
  EXPECT_EQ(statut.code, 43060);
  EXPECT_EQ(statut.detail, 4);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Contrainte_Materiau, 43060}}));
  valeur = 7.0;
  SC2_YOUNG_MATERIAU(3, 6, 0.001, valeur, statut);
  EXPECT_EQ(valeur, 0.0);
  EXPECT_EQ(statut.code, 43060);
  EXPECT_EQ(statut.detail, 3);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Young_Materiau, 43060}}));
  valeur = 7.0;
  SC2_DEFORMATION_MATERIAU(4, 5, 10.0, valeur, statut);
  EXPECT_EQ(valeur, 0.0);
  EXPECT_EQ(statut.code, 43060);
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Chercher, 43060}, {routine_name::SC2_Deformation_Materiau, 43060}}));
  valeur = 7.0;
  // The law peaks at 20, so no strain gives 25. The search succeeds and the first record comes
  // from the inversion.
  SC2_DEFORMATION_MATERIAU(3, 5, 25.0, valeur, statut);
  EXPECT_EQ(valeur, 0.0);
  EXPECT_EQ(statut.code, 48000);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(Pile(), (Records{{routine_name::RDM_Deformation_Materiau, 48000}, {routine_name::SC2_Deformation_Materiau, 48000}}));
}

}  // namespace
}  // namespace kvo
