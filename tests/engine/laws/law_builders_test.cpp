/*
 * Checks the builders that turn strains, stresses, moduli and stress limits into piecewise affine
 * laws kept under a pair of material and limit state. A test calls a builder, finds the stored law
 * with Loi and then compares its stresses from Sigma, its strain bounds and its hole type.
 * Refusals are checked through the status, the error stack and what is left in the law list. That
 * list is shared by the calls of a test, so a pair can take a second law only if the first attempt
 * was refused, and the tests count on starting with no laws stored.
 */
#include "engine/laws/law_builders.h"
#include "engine/laws/detail.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/laws/law_interface.h"
#include "engine/support/law_test_support.h"

namespace kvo {
namespace {

using namespace testing;

// ND in either argument of ExpectBornes means that the law has no bound on that side. It is
// compared like an ordinary number, because an absent bound is stored as that value.
class LawBuilders : public testing::LawFixture {
 protected:
  static void ExpectBornes(const GBD_LOI& loi, double basse, double haute) {
    EXPECT_DOUBLE_EQ(loi.BORNES[0], basse);
    EXPECT_DOUBLE_EQ(loi.BORNES[1], haute);
  }
};


// N points give N - 1 intervals: the last point only fixes the slope of the last piece and starts
// none, so two points leave the single start 0.0.
TEST_F(LawBuilders, MultiLinearLawThroughItsPoints) {
  SC2_STATUT statut;
  SC2_LOI_MULTI_LIN(1, 1, std::vector<double>{0.0, 1.0}, std::vector<double>{0.0, 200000.0}, std::nullopt,
                    std::nullopt, std::nullopt, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI* loi = Loi(1, 1);
  ASSERT_NE(loi, nullptr);
  EXPECT_EQ(loi->EPSILONS, (std::vector<double>{0.0}));
  // The strains -0.01 and 3.0 lie outside the two points given: the outer pieces run on with their
  // own slope instead of stopping at the end points.
  for (double e : {-0.01, 0.0, 0.002, 3.0}) EXPECT_DOUBLE_EQ(Sigma(*loi, e), 200000.0 * e);
  ExpectBornes(*loi, ND, ND);
  EXPECT_EQ(loi->TYPE_TROU, 2000);

  // The start -1.0 limits nothing, as the stress at -5.0 still comes from the first piece. Only
  // the bound passed as 0.0035 is recorded, and Sigma does not apply it: 0.01 still gives 20.
  SC2_LOI_MULTI_LIN(2, 1, std::vector<double>{-1.0, 0.0, 0.002, 0.0035}, std::vector<double>{0.0, 0.0, 20.0, 20.0},
                    std::nullopt, 0.0035, 2001, statut);
  ASSERT_EQ(statut.code, 0);
  loi = Loi(2, 1);
  ASSERT_NE(loi, nullptr);
  EXPECT_EQ(loi->EPSILONS, (std::vector<double>{-1.0, 0.0, 0.002}));
  EXPECT_EQ(Sigma(*loi, -5.0), 0.0);
  EXPECT_EQ(Sigma(*loi, -0.0001), 0.0);
  EXPECT_DOUBLE_EQ(Sigma(*loi, 0.001), 10.0);
  EXPECT_DOUBLE_EQ(Sigma(*loi, 0.002), 20.0);
  EXPECT_DOUBLE_EQ(Sigma(*loi, 0.01), 20.0);
  ExpectBornes(*loi, ND, 0.0035);
  EXPECT_EQ(loi->TYPE_TROU, 2001);
}

// For strains that do not strictly increase, the detail is the rank, counted from 1, of the first
// point not followed by a larger one: 0.0, 0.002, 0.001 gives 2. For tables of unequal length it
// is the number of stresses, here 4. Fewer than two points make no interval and give 43000.
TEST_F(LawBuilders, MultiLinearRefusals) {
  struct Cas {
    std::vector<double> e;
    std::vector<double> s;
    SC2_STATUT attendu;
  };
  const std::vector<Cas> cas = {
      {{0.0, 0.001, 0.001, 0.002}, {0, 1, 2, 3}, {43020, 2}},
      {{0.0, 0.002, 0.001}, {0, 1, 2}, {43020, 2}},
      {{0.0, -0.001, 0.001}, {0, 1, 2}, {43020, 1}},
      {{0.0, 0.001, 0.002}, {0, 1, 2, 3}, {42000, 4}},
      {{0.0}, {0}, {43000, 0}},
      {{}, {}, {43000, 0}},
  };
  for (const Cas& c : cas) {
    SC2_STATUT statut;
    SC2_LOI_MULTI_LIN(1, 1, c.e, c.s, std::nullopt, std::nullopt, std::nullopt, statut);
    EXPECT_EQ(statut.code, c.attendu.code);
    EXPECT_EQ(statut.detail, c.attendu.detail);
    EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Multi_Lin, c.attendu.code}}));
    EXPECT_EQ(GBD_LOI_LST_NBRE(), 0);
  }
}

// The hole type and the bounds can be refused when the points themselves are good, so the pair
// must be left free again. The third call proves it by storing a law under the same pair (1, 1).
TEST_F(LawBuilders, AMultiLinearLawWhoseHoleTypeOrBoundsAreRefusedIsDeleted) {
  const std::vector<double> e = {0.0, 1.0};
  const std::vector<double> s = {0.0, 1.0};
  SC2_STATUT statut;
  SC2_LOI_MULTI_LIN(1, 1, e, s, std::nullopt, std::nullopt, 1999, statut);
  EXPECT_EQ(statut.code, 43030);
  EXPECT_EQ(statut.detail, 1999);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Multi_Lin, 43030}}));
  EXPECT_EQ(Loi(1, 1), nullptr);
  // The lower bound 0.01 lies above the upper bound -0.01.
  SC2_LOI_MULTI_LIN(1, 1, e, s, 0.01, -0.01, std::nullopt, statut);
  EXPECT_EQ(statut.code, 43040);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Multi_Lin, 43040}}));
  EXPECT_EQ(Loi(1, 1), nullptr);
  SC2_LOI_MULTI_LIN(1, 1, e, s, std::nullopt, std::nullopt, 2003, statut);
  EXPECT_EQ(statut.code, 0);
  // A second law for the pair: refused, the first kept.
  SC2_LOI_MULTI_LIN(1, 1, e, std::vector<double>{0.0, 5.0}, std::nullopt, std::nullopt, std::nullopt, statut);
  EXPECT_EQ(statut.code, 43050);
  EXPECT_EQ(statut.detail, 1);
  // The stack lists the innermost routine first, and each caller adds its own record with the same
  // code as the refusal passes up.
  EXPECT_EQ(Pile(), (Records{{routine_name::GBD_LOI_LST_Ajouter, 43050}, {routine_name::SC2_Creer_Loi, 43050}, {routine_name::SC2_LOI_Multi_Lin, 43050}}));
  // The refused law would give 5.0 at this strain, so 1.0 tells the two apart.
  EXPECT_EQ(Sigma(*Loi(1, 1), 1.0), 1.0);
  EXPECT_EQ(Loi(1, 1)->TYPE_TROU, 2003);
}

// Type 10010 carries stress on both sides of zero, 10020 for positive strains only, 10030 for
// negative strains only and 10000 nowhere. Stress limits become strain bounds by division by the
// modulus: -3 / 30000 = -0.0001 and 15 / 30000 = 0.0005.
TEST_F(LawBuilders, LinearLaws) {
  SC2_STATUT statut;
  SC2_LOI_LIN_BILIN(1, 1, 10010, 30000.0, -3.0, 15.0, std::nullopt, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_EQ(Loi(1, 1)->EPSILONS.size(), 1u);
  // This strain is far below the bound -0.0001, yet the stress is the full 30000 x -0.002 = -60:
  // bounds are stored beside the law and do not cut it.
  EXPECT_DOUBLE_EQ(Sigma(*Loi(1, 1), -0.002), -60.0);
  ExpectBornes(*Loi(1, 1), -0.0001, 0.0005);

  SC2_LOI_LIN_BILIN(1, 2, 10020, 30000.0, std::nullopt, 18.0, std::nullopt, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_EQ(Sigma(*Loi(1, 2), -0.002), 0.0);
  EXPECT_DOUBLE_EQ(Sigma(*Loi(1, 2), 0.0004), 12.0);
  ExpectBornes(*Loi(1, 2), ND, 0.0006);

  SC2_LOI_LIN_BILIN(1, 3, 10030, 200000.0, -400.0, std::nullopt, 2002, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_DOUBLE_EQ(Sigma(*Loi(1, 3), -0.001), -200.0);
  EXPECT_EQ(Sigma(*Loi(1, 3), 0.001), 0.0);
  ExpectBornes(*Loi(1, 3), -0.002, ND);
  EXPECT_EQ(Loi(1, 3)->TYPE_TROU, 2002);

  SC2_LOI_LIN_BILIN(1, 4, 10000, std::nullopt, std::nullopt, std::nullopt, std::nullopt, statut);
  ASSERT_EQ(statut.code, 0);
  for (double e : {-1.0, 0.0, 0.5}) EXPECT_EQ(Sigma(*Loi(1, 4), e), 0.0);
  ExpectBornes(*Loi(1, 4), ND, ND);
  // The value 33554432.0 stands for a modulus or a limit not given.
  SC2_LOI_LIN_BILIN(1, 5, 10000, ND, ND, ND, std::nullopt, statut);
  EXPECT_EQ(statut.code, 0);
}

// Type 10000 refuses any modulus given here, while the others need a nonzero one. A limit on a
// side where the law carries no stress gives 55020. The last two cases fix the order of the
// checks: with the unknown type 10005, a zero modulus is reported before the type.
TEST_F(LawBuilders, LinearLawRefusals) {
  struct Cas {
    std::int32_t type;
    std::optional<double> e;
    std::optional<double> basse;
    std::optional<double> haute;
    SC2_STATUT attendu;
  };
  const std::vector<Cas> cas = {
      {10000, 1.0, std::nullopt, std::nullopt, {55000, 0}},
      {10000, std::nullopt, std::nullopt, 5.0, {55020, 0}},
      {10010, 0.0, std::nullopt, std::nullopt, {55000, 0}},
      {10010, std::nullopt, std::nullopt, std::nullopt, {55000, 0}},
      {10020, 30000.0, -1.0, std::nullopt, {55020, 0}},
      {10030, 30000.0, std::nullopt, 1.0, {55020, 0}},
      {10005, 1.0, std::nullopt, std::nullopt, {55010, 10005}},
      {10005, 0.0, std::nullopt, std::nullopt, {55000, 0}},
  };
  for (const Cas& c : cas) {
    SC2_STATUT statut;
    SC2_LOI_LIN_BILIN(1, 1, c.type, c.e, c.basse, c.haute, std::nullopt, statut);
    EXPECT_EQ(statut.code, c.attendu.code) << c.type;
    EXPECT_EQ(statut.detail, c.attendu.detail) << c.type;
    EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Lin_Bilin, c.attendu.code}}));
    EXPECT_EQ(GBD_LOI_LST_NBRE(), 0);
  }
  SC2_STATUT statut;
  // The linear builder does not check the hole type itself: the refusal comes from the
  // multi-linear builder it calls, so the stack holds two records.
  SC2_LOI_LIN_BILIN(1, 1, 10010, 1.0, std::nullopt, std::nullopt, 1999, statut);
  EXPECT_EQ(statut.code, 43030);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Multi_Lin, 43030}, {routine_name::SC2_LOI_Lin_Bilin, 43030}}));
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 0);
}

TEST_F(LawBuilders, ConcreteBilinearLaw) {
  SC2_STATUT statut;
  SC2_LOI_BETON_BILIN(1, 1, 20.0, 0.00175, 0.0035, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(1, 1);
  EXPECT_EQ(Sigma(loi, -0.001), 0.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, 0.001), 20.0 / 0.00175 * 0.001);
  EXPECT_DOUBLE_EQ(Sigma(loi, 0.00175), 20.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, 0.003), 20.0);
  ExpectBornes(loi, ND, 0.0035);
  // A zero strength is stopped by the concrete builder's own check, hence a single record. The
  // next call passes that check and fails further down, in the multi-linear builder.
  SC2_LOI_BETON_BILIN(1, 2, 0.0, 0.00175, 0.0035, statut);
  EXPECT_EQ(statut.code, 55030);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Beton_Bilin, 55030}}));
  SC2_LOI_BETON_BILIN(1, 2, 20.0, 0.004, 0.0035, statut);
  EXPECT_EQ(statut.code, 43020);
  // The peak strain 0.004 is third in the point list and is followed by the smaller 0.0035, so its
  // rank is the detail.
  EXPECT_EQ(statut.detail, 3);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Multi_Lin, 43020}, {routine_name::SC2_LOI_Beton_Bilin, 43020}}));
}

// A stress limit becomes the strain at which the law reaches it. With the slope 435 / 0.002175 =
// 200000, -300 gives -0.0015. A limit equal to the plateau stress gives the far end of the
// plateau, 0.00435, not its start, and one beyond the plateau stress gives no bound.
TEST_F(LawBuilders, ElastoplasticLawBoundsAtTheStressLimits) {
  struct Cas {
    double sigma_min;
    double sigma_max;
    double basse;
    double haute;
  };
  // f_y = f_u = 435 at 0.002175 and 0.00435.
  const std::vector<Cas> cas = {
      {-300.0, 500.0, -0.0015, ND},
      {-435.0, 435.0, -0.00435, 0.00435},
      {-500.0, 300.0, ND, 0.0015},
      {ND, ND, ND, ND},
  };
  std::int32_t etat = 0;
  for (const Cas& c : cas) {
    SC2_STATUT statut;
    // The flag before the two limits switches the bounds on, and the one after them makes the law
    // symmetric. Each case takes a new limit state, since a second law for the same pair would be
    // refused.
    SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(1, ++etat, 0.002175, 435.0, 0.00435, 435.0, true, c.sigma_min, c.sigma_max,
                                        true, 2002, statut);
    ASSERT_EQ(statut.code, 0);
    const GBD_LOI& loi = *Loi(1, etat);
    ExpectBornes(loi, c.basse, c.haute);
    EXPECT_EQ(loi.TYPE_TROU, 2002);
    EXPECT_DOUBLE_EQ(Sigma(loi, 0.001), 200.0);
    EXPECT_DOUBLE_EQ(Sigma(loi, 0.003), 435.0);
    EXPECT_DOUBLE_EQ(Sigma(loi, -0.003), -435.0);
  }
  // Hardening: halfway between f_y and f_u is halfway between the strains.
  SC2_STATUT statut;
  // 467.5 is 435 + 0.5 x 65, so the bounds fall at 0.0060875 on either side. The upper one is set
  // even though this law carries no stress for positive strains.
  SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(2, 1, 0.002175, 435.0, 0.01, 500.0, true, -467.5, 467.5, false, 2002, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(2, 1);
  ExpectBornes(loi, -(0.002175 + 0.5 * (0.01 - 0.002175)), 0.002175 + 0.5 * (0.01 - 0.002175));
  // Not symmetric: no stress for positive strains.
  EXPECT_EQ(Sigma(loi, 0.001), 0.0);
  EXPECT_EQ(Sigma(loi, 0.02), 0.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, -0.001), -200.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, -0.01), -500.0);
  // Switch off: no bounds whatever the limits.
  SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(2, 2, 0.002175, 435.0, 0.01, 500.0, false, -1.0, 1.0, true, 2002, statut);
  ExpectBornes(*Loi(2, 2), ND, ND);

  for (const auto& [fy, fu] : std::vector<std::pair<double, double>>{{0.0, 500.0}, {435.0, 400.0}}) {
    SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(3, 1, 0.002, fy, 0.01, fu, false, 0.0, 0.0, true, 2002, statut);
    EXPECT_EQ(statut.code, 55030);
    // Written out because the stack keeps only the first 31 characters of a routine name.
    EXPECT_EQ(Pile(), (Records{{"SC2_LOI_Elastoplastique_avec_bo", 55030}}));
  }
}

// The yield strain is 435 / 200000 = 0.002175. Left out, the ultimate stress equals the yield
// stress, the ultimate strain is 0.01 and the law is symmetric. Only the lower side gets a bound,
// at minus the ultimate strain.
TEST_F(LawBuilders, ReinforcingSteelPlateau) {
  SC2_STATUT statut;
  SC2_LOI_PASSIF_PALIER(1, 1, 200000.0, 435.0, std::nullopt, std::nullopt, std::nullopt, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(1, 1);
  EXPECT_EQ(loi.EPSILONS, (std::vector<double>{-0.01, -0.002175, 0.002175}));
  EXPECT_DOUBLE_EQ(Sigma(loi, 0.001), 200.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, 0.005), 435.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, -0.005), -435.0);
  ExpectBornes(loi, -0.01, ND);
  EXPECT_EQ(loi.TYPE_TROU, 2002);

  SC2_LOI_PASSIF_EC2_ELU(1, 2, 200000.0, 435.0, 500.0, 0.05, false, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& ecrouissage = *Loi(1, 2);
  // Linear hardening from 435 at 0.002175 to 500 at 0.05: at 0.02 the rise is about 0.3727 x 65 =
  // 24.2, so the stress is near -459.2.
  EXPECT_NEAR(Sigma(ecrouissage, -0.02), -(435.0 + (0.02 - 0.002175) / (0.05 - 0.002175) * 65.0), 1e-10);
  EXPECT_EQ(Sigma(ecrouissage, 0.001), 0.0);
  ExpectBornes(ecrouissage, -0.05, ND);

  // f_u and epsilon_u given as 33554432.0 are not given.
  SC2_LOI_PASSIF_PALIER(1, 3, 200000.0, 435.0, ND, ND, true, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectBornes(*Loi(1, 3), -0.01, ND);
  EXPECT_DOUBLE_EQ(Sigma(*Loi(1, 3), 0.009), 435.0);

  struct Cas {
    double e;
    double fy;
    std::optional<double> fu;
    std::int32_t code;
  };
  // The last case has both a zero modulus and a negative yield stress and expects 55030, so the
  // stresses are checked before the modulus. Both steel builders must give the same codes, each
  // under its own name.
  for (const Cas& c : std::vector<Cas>{{200000.0, 0.0, std::nullopt, 55030},
                                        {200000.0, 435.0, 400.0, 55030},
                                        {0.0, 435.0, std::nullopt, 55000},
                                        {0.0, -1.0, std::nullopt, 55030}}) {
    SC2_LOI_PASSIF_PALIER(2, 1, c.e, c.fy, c.fu, std::nullopt, std::nullopt, statut);
    EXPECT_EQ(statut.code, c.code);
    EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Passif_Palier, c.code}}));
    SC2_LOI_ACTIF_PALIER(2, 1, c.e, c.fy, c.fu, std::nullopt, statut);
    EXPECT_EQ(statut.code, c.code);
    EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Actif_Palier, c.code}}));
  }
  EXPECT_EQ(Loi(2, 1), nullptr);
}

// The slope changes at 0.9 x 1600 = 1440, reached at -1440 / 195000, about -0.00738. The last
// piece ends at the origin but runs on past it, which is why a strain of 0.001 gives 195.
TEST_F(LawBuilders, PrestressingSteelEurocode2) {
  SC2_STATUT statut;
  SC2_LOI_ACTIF_EC2_ELU(1, 1, 195000.0, 1600.0, 0.02, statut);
  ASSERT_EQ(statut.code, 0);
  const GBD_LOI& loi = *Loi(1, 1);
  // Points (-0.02, -1600), (-1440/195000, -1440), (0, 0).
  const double e_p = -1440.0 / 195000.0;
  ASSERT_EQ(loi.EPSILONS.size(), 2u);
  EXPECT_EQ(loi.EPSILONS[0], -0.02);
  EXPECT_DOUBLE_EQ(loi.EPSILONS[1], e_p);
  EXPECT_DOUBLE_EQ(loi.COEFFS(1, 0), 160.0 / (e_p + 0.02));
  EXPECT_DOUBLE_EQ(Sigma(loi, -0.02), -1600.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, e_p), -1440.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, -0.001), -195.0);
  EXPECT_DOUBLE_EQ(Sigma(loi, 0.001), 195.0);
  ExpectBornes(loi, -0.02, ND);
  EXPECT_EQ(loi.TYPE_TROU, 2000);
  // The plateau law itself, with its default ultimate strain 0.01.
  SC2_LOI_ACTIF_PALIER(1, 2, 195000.0, 1500.0, std::nullopt, std::nullopt, statut);
  ASSERT_EQ(statut.code, 0);
  // Yield is at 1500 / 195000, about 0.00769, so -0.009 is on the plateau and still within the
  // default strain of 0.01.
  EXPECT_DOUBLE_EQ(Sigma(*Loi(1, 2), -0.009), -1500.0);
  ExpectBornes(*Loi(1, 2), -0.01, ND);
}

// The order of the three limit states matters: the first law has slope 1, the second is zero for
// the steels, and the third takes the coefficient passed, so -0.5 x 15 = -7.5.
TEST_F(LawBuilders, MechanicalLawSets) {
  SC2_STATUT statut;
  const std::vector<std::int32_t> etats = {7, 8, 9};
  SC2_LOI_PASSIF_MECA(3, etats, 15.0, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_DOUBLE_EQ(Sigma(*Loi(3, 7), 0.5), 0.5);
  EXPECT_EQ(Loi(3, 7)->TYPE_TROU, 2003);
  EXPECT_EQ(Sigma(*Loi(3, 8), 0.5), 0.0);
  EXPECT_EQ(Loi(3, 8)->TYPE_TROU, 2002);
  EXPECT_DOUBLE_EQ(Sigma(*Loi(3, 9), -0.5), -7.5);
  EXPECT_EQ(Loi(3, 9)->TYPE_TROU, 2002);
  for (std::int32_t e : etats) ExpectBornes(*Loi(3, e), ND, ND);

  // The zero coefficient only spoils the third law, and the detail gives its rank. The set is not
  // undone as a whole: the two laws already stored stay in the list.
  SC2_LOI_PASSIF_MECA(4, etats, 0.0, statut);
  EXPECT_EQ(statut.code, 55000);
  EXPECT_EQ(statut.detail, 3);
  EXPECT_EQ(Pile(), (Records{{routine_name::SC2_LOI_Lin_Bilin, 55000}, {routine_name::LOC_3_Etats_Lim, 55000}}));
  EXPECT_NE(Loi(4, 7), nullptr);
  EXPECT_NE(Loi(4, 8), nullptr);
  EXPECT_EQ(Loi(4, 9), nullptr);

  SC2_LOI_BETON_MECA(5, etats, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_EQ(Loi(5, 7)->TYPE_TROU, 2003);
  EXPECT_EQ(Loi(5, 8)->TYPE_TROU, 2000);
  EXPECT_EQ(Loi(5, 9)->TYPE_TROU, 2000);
  EXPECT_DOUBLE_EQ(Sigma(*Loi(5, 9), 0.25), 0.25);
  SC2_LOI_BETON_MECA(5, etats, statut);
  EXPECT_EQ(statut.code, 43050);
  EXPECT_EQ(statut.detail, 1);

  SC2_LOI_CHARPENTE_MECA(6, etats, statut);
  ASSERT_EQ(statut.code, 0);
  for (std::int32_t e : etats) {
    EXPECT_EQ(Loi(6, e)->TYPE_TROU, 2001);
    EXPECT_DOUBLE_EQ(Sigma(*Loi(6, e), 2.0), 2.0);
  }

  SC2_LOI_ACTIF_MECA(7, etats, 15.0, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_EQ(Loi(7, 7)->TYPE_TROU, 2003);
  EXPECT_EQ(Loi(7, 8)->TYPE_TROU, 2000);
  EXPECT_EQ(Sigma(*Loi(7, 8), 1.0), 0.0);
  EXPECT_EQ(Loi(7, 9)->TYPE_TROU, 2000);
  EXPECT_DOUBLE_EQ(Sigma(*Loi(7, 9), 1.0), 15.0);

  // The number of states is checked before anything is built, so the list keeps its size.
  const std::int32_t n = GBD_LOI_LST_NBRE();
  SC2_LOI_BETON_MECA(8, std::vector<std::int32_t>{7, 8}, statut);
  EXPECT_EQ(statut.code, 42000);
  EXPECT_EQ(statut.detail, 0);
  EXPECT_EQ(Pile(), (Records{{routine_name::LOC_3_Etats_Lim, 42000}}));
  EXPECT_EQ(GBD_LOI_LST_NBRE(), n);
}

// Each limit is divided by the modulus of the same rank: -1 / 10 = -0.1, 4 / 20 = 0.2, -2 / 40 =
// -0.05. ND is passed on the sides where types 10020 and 10030 carry no stress, since a real limit
// there is refused.
TEST_F(LawBuilders, ThreeLawsWithStressLimits) {
  SC2_STATUT statut;
  const std::vector<std::int32_t> etats = {1, 2, 3};
  const std::vector<std::int32_t> types = {10010, 10020, 10030};
  const std::vector<double> modules = {10.0, 20.0, 40.0};
  const std::vector<double> basses = {-1.0, ND, -2.0};
  const std::vector<double> hautes = {2.0, 4.0, ND};
  LOC_3_ETATS_LIM(9, etats, types, modules, std::span<const double>(basses), std::span<const double>(hautes),
                  std::nullopt, statut);
  ASSERT_EQ(statut.code, 0);
  ExpectBornes(*Loi(9, 1), -0.1, 0.2);
  ExpectBornes(*Loi(9, 2), ND, 0.2);
  ExpectBornes(*Loi(9, 3), -0.05, ND);
  EXPECT_EQ(Loi(9, 3)->TYPE_TROU, 2000);
}

}  // namespace
}  // namespace kvo
