#include "engine/creep/creep_integration.h"

#include <gtest/gtest.h>

#include "creep_test_support.h"
#include "engine/creep/creep_efforts.h"
#include "engine/creep/creep_equilibrium.h"
#include "engine/laws/law_interface.h"

namespace kvo {
namespace {

using creep::Plan;
using testing::Fluante;
using testing::LoiLin;
using testing::ModeleFluage;
using testing::Rectangle;
using testing::SectionBuilder;

constexpr std::int32_t ETAT_INTEGRATION = 1;
constexpr double E = 30000.0;

class CreepIntegration : public testing::CreepFixture {
 protected:
  // The unit square (0,0)-(1,1) of material 1, creeping with phi = c·E.
  void Carre(std::int32_t type_loi, double phi, std::optional<double> sigma_max = std::nullopt) {
    LoiLin(1, ETAT_INTEGRATION, type_loi, E, std::nullopt, sigma_max);
    b_.zone(1, ZONE_TYPE_CONTOUR, 1, Rectangle(0, 0, 1, 1));
    Fluante(1, phi / E);
    ASSERT_EQ(ModeleFluage(b_, ETAT_INTEGRATION).code, 0);
  }

  std::array<double, 3> Efforts(std::int32_t nb_etapes, const Plan& plan, SC2_STATUT* statut = nullptr) {
    std::vector<Plan> etapes(static_cast<std::size_t>(nb_etapes), plan);
    std::array<double, 3> e;
    SC2_STATUT s;
    creep::EFF_G_EFFORTS_SECTION(plan, nb_etapes, etapes, e, nullptr, s);
    if (statut != nullptr) *statut = s;
    return e;
  }

  SectionBuilder b_;
};

// Every stage at the plane (0.001, 0, 0), phi = 0.5: the mechanical strain of
// the last stage is 0.001 less phi times the weighted mechanical strains of
// the earlier ones (weights 1; 1/2, 1/2; 1/4, 1/4, 1/2).
TEST_F(CreepIntegration, StageWeightsAddUpToOne) {
  Carre(LOI_LINEAIRE, 0.5);
  struct Cas {
    std::int32_t etapes;
    double meca;
  };
  const Cas cas[] = {{1, 0.001}, {2, 0.0005}, {3, 0.000625}, {4, 0.00065625}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.etapes);
    const std::array<double, 3> e = Efforts(c.etapes, {0.001, 0.0, 0.0});
    const double n = E * c.meca;  // 15, 18.75, 19.6875 beyond one stage
    EXPECT_NEAR(e[0], n, 1e-12);
    EXPECT_NEAR(e[1], n / 2, 1e-12);
    EXPECT_NEAR(e[2], -n / 2, 1e-12);
  }
}

TEST_F(CreepIntegration, NoCreepCoefficientGivesTheLastStagePlane) {
  Carre(LOI_LINEAIRE, 0.0);
  for (const std::int32_t etapes : {1, 2, 5, 11}) EXPECT_NEAR(Efforts(etapes, {0.001, 0.0, 0.0})[0], 30.0, 1e-12);
}

// A profile and a point cloud creep as a contour does: two stages at
// (0.001, 0, 0) with phi = 0.5 leave E·A·0.0005 of normal force. One stage
// takes the stage-1 plane, not the section's.
TEST_F(CreepIntegration, EveryZoneKindCreepsAlike) {
  LoiLin(1, ETAT_INTEGRATION, LOI_LINEAIRE, E);
  b_.zone(1, ZONE_TYPE_PROFIL, 1, {{0.0, 0.0}, {2.0, 0.0}})
      .parametres(1, 0.1, 0.1)
      .zone(2, ZONE_TYPE_NUAGE, 1, {{1.0, 0.0}, {0.0, 1.0}})
      .parametres(2, 0.01, 0.01);
  Fluante(1, 0.5 / E);
  Fluante(2, 0.5 / E);
  ASSERT_EQ(ModeleFluage(b_, ETAT_INTEGRATION).code, 0);
  const double aire = 0.1 * 2.0 + 0.01 * 2;
  EXPECT_NEAR(Efforts(2, {0.001, 0.0, 0.0})[0], E * aire * 0.0005, 1e-12);
  const std::array<Plan, 1> une = {Plan{0.001, 0.0, 0.0}};
  std::array<double, 3> e;
  SC2_STATUT s;
  creep::EFF_G_EFFORTS_SECTION({0.5, 0.0, 0.0}, 1, une, e, nullptr, s);
  EXPECT_NEAR(e[0], E * aire * 0.001, 1e-12);
  // Moments: profile at z = 0 from y = 0 to 2, bars at (1, 0) and (0, 1).
  EXPECT_NEAR(e[1], E * 0.001 * 0.01 * 1.0, 1e-12);
  EXPECT_NEAR(e[2], -E * 0.001 * (0.1 * 2.0 * 1.0 + 0.01 * 1.0), 1e-12);
}

// Stage 1 at ε = 0.001 (z - 0.5) under the law 0 below zero, E·ε above:
// below z = 0.5 nothing creeps nor stresses; above, the mechanical strain of
// stage 2 is (1 - phi) times the total.
TEST_F(CreepIntegration, PartitionAtTheZeroStrainLine) {
  Carre(LOI_LINEAIRE_POSITIVE, 0.5);
  const Plan plan = {-0.0005, 0.001, 0.0};
  creep::CreepContext& c = creep::creep();
  const std::array<Plan, 2> etapes = {plan, plan};
  creep::LOC_G_PREPARE_GLOBAL_MERE(c, 1, plan, 2, etapes);
  ASSERT_TRUE(c.mere.GLOB_FLUAGE);
  creep::EtageFluage etage;
  const ZONE_CALCUL& entree = c.calcul.entree(1);
  creep::LOC_PARTITION_CONTOUR_EXPRESSION_FLUAGE(c.mere.GLOB_LOI_AFF, entree.YZ_POINTS.data(), 4, plan, etage);
  ASSERT_EQ(etage.nb_parties, 2);
  for (std::int32_t q = 0; q < 2; ++q) {
    const creep::ZONE_PARTITION& p = etage.parties[static_cast<std::size_t>(q)];
    EXPECT_EQ(p.NUM_INTERVALLE, q + 1);
    EXPECT_EQ(p.NB_POINTS, 4);
    int croisements = 0;
    for (std::int32_t i = 0; i < p.NB_POINTS; ++i) {
      const double y = p.PT_YZ_POINTS[2 * i], z = p.PT_YZ_POINTS[2 * i + 1];
      if (z == 0.5 && (y == 0.0 || y == 1.0)) ++croisements;
    }
    EXPECT_EQ(croisements, 2);
  }
  // The two records' integrals (here of the law at the whole plane) add up to
  // the whole square's.
  std::array<double, 3> morceaux = {0.0, 0.0, 0.0};
  std::array<double, 3> entier = {0.0, 0.0, 0.0};
  IntegrationContext ctx = c.mere.GLOB_LOI;
  ctx.GLOB_DEFORMATION = {0.001, 0.002, -0.001};
  for (std::int32_t q = 0; q < 2; ++q)
    LOC_INTEGRATION_CONTOUR_HOMOGENE(ctx, etage.parties[static_cast<std::size_t>(q)].PT_YZ_POINTS.data(),
                                     etage.parties[static_cast<std::size_t>(q)].NB_POINTS, morceaux, nullptr);
  LOC_INTEGRATION_CONTOUR_HOMOGENE(ctx, entree.YZ_POINTS.data(), 4, entier, nullptr);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(morceaux[i], entier[i], 1e-12);

  // E (1 - phi) a (1/8, 5/48, -1/16) with a = 0.001; one stage: E a (...).
  const std::array<double, 3> deux = Efforts(2, plan);
  EXPECT_NEAR(deux[0], 1.875, 1e-12);
  EXPECT_NEAR(deux[1], 1.5625, 1e-12);
  EXPECT_NEAR(deux[2], -0.9375, 1e-12);
  const std::array<double, 3> une = Efforts(1, plan);
  EXPECT_NEAR(une[0], 3.75, 1e-12);
  EXPECT_NEAR(une[1], 3.125, 1e-12);
  EXPECT_NEAR(une[2], -1.875, 1e-12);
}

// The same cut on a profile along z (thickness 0.1) and on bars at z = 0.25,
// 0.5 and 0.75 (0.01 each): only what lies above z = 0.5 is stressed, at
// E (1 - phi) 0.001 (z - 0.5).
TEST_F(CreepIntegration, ProfilesAndCloudsAreCutToo) {
  LoiLin(1, ETAT_INTEGRATION, LOI_LINEAIRE_POSITIVE, E);
  b_.zone(1, ZONE_TYPE_PROFIL, 1, {{0.0, 0.0}, {0.0, 1.0}})
      .parametres(1, 0.1, 0.1)
      .zone(2, ZONE_TYPE_NUAGE, 1, {{0.0, 0.25}, {0.0, 0.5}, {0.0, 0.75}})
      .parametres(2, 0.01, 0.01);
  Fluante(1, 0.5 / E);
  Fluante(2, 0.5 / E);
  ASSERT_EQ(ModeleFluage(b_, ETAT_INTEGRATION).code, 0);
  const double k = E * 0.5 * 0.001;
  const double profil = k * 0.1 * 0.125;  // ∫ (z - 0.5) dz over [0.5, 1]
  const double barres = k * 0.01 * 0.25;
  EXPECT_NEAR(Efforts(2, {-0.0005, 0.001, 0.0})[0], profil + barres, 1e-12);
  EXPECT_NEAR(Efforts(3, {-0.0005, 0.001, 0.0})[0], (profil + barres) * 0.625 / 0.5, 1e-12);
}

// The partition's own cases on the two-piece law 0 / E·ε (start 0).
class Partition : public CreepIntegration {
 protected:
  void SetUp() override {
    CreepIntegration::SetUp();
    Carre(LOI_LINEAIRE_POSITIVE, 0.5);
    const std::array<Plan, 1> une = {Plan{}};
    creep::LOC_G_PREPARE_GLOBAL_MERE(creep::creep(), 1, Plan{}, 1, une);
    aff_ = creep::creep().mere.GLOB_LOI_AFF;
  }
  IntegrationContext aff_;
  creep::EtageFluage etage_;
};

// A profile whose strain falls through the start: the crossing point ends the
// record of the upper piece and opens the lower one, whatever rounding says;
// every record lies in its piece.
TEST_F(Partition, ProfileCrossingPointClosesAndOpensRecords) {
  // ε = z / 3 - 0.1: 0.1 at z = 0.6, -0.1 at z = 0, zero at z = 0.3 (in
  // doubles 0.3 sits on either side of the start by rounding).
  const Plan plan = {-0.1, 1.0 / 3.0, 0.0};
  const std::vector<double> descend = {0.0, 0.6, 0.0, 0.0};
  // Every record lies in its piece, and each ends where the next begins.
  const auto verifier = [&](std::int32_t attendus) {
    ASSERT_EQ(etage_.nb_parties, attendus);
    for (std::int32_t q = 0; q < etage_.nb_parties; ++q) {
      const creep::ZONE_PARTITION& p = etage_.parties[static_cast<std::size_t>(q)];
      for (std::int32_t i = 0; i < p.NB_POINTS; ++i) {
        const double e = plan[0] + plan[1] * p.PT_YZ_POINTS[2 * i + 1];
        if (p.NUM_INTERVALLE == 2) {
          EXPECT_GE(e, -1e-15);
        } else {
          EXPECT_LE(e, 1e-15);
        }
      }
      if (q > 0) {
        const creep::ZONE_PARTITION& avant = etage_.parties[static_cast<std::size_t>(q - 1)];
        EXPECT_NE(avant.NUM_INTERVALLE, p.NUM_INTERVALLE);
        if (avant.NB_POINTS > 0 && p.NB_POINTS > 0) {
          EXPECT_EQ(avant.PT_YZ_POINTS[2 * avant.NB_POINTS - 1], p.PT_YZ_POINTS[1]);
        }
      }
    }
  };
  creep::LOC_PARTITION_PROFIL_EXPRESSION_FLUAGE(aff_, descend.data(), 2, plan, etage_);
  verifier(2);
  EXPECT_EQ(etage_.parties[0].NUM_INTERVALLE, 2);
  EXPECT_EQ(etage_.parties[0].NB_POINTS, 2);
  EXPECT_EQ(etage_.parties[1].NB_POINTS, 2);

  // Rising, through a vertex on the start (up to rounding).
  const std::vector<double> monte = {0.0, 0.0, 0.0, 0.3, 0.0, 0.9, 0.0, 0.3, 0.0, 0.0};
  creep::LOC_PARTITION_PROFIL_EXPRESSION_FLUAGE(aff_, monte.data(), 5, plan, etage_);
  EXPECT_GE(etage_.nb_parties, 3);
  verifier(etage_.nb_parties);

  // A part passed on without point gives no record.
  creep::LOC_PARTITION_PROFIL_EXPRESSION_FLUAGE(aff_, nullptr, 0, plan, etage_);
  EXPECT_EQ(etage_.nb_parties, 0);
}

// A bar on the start goes in the piece that begins there, only.
TEST_F(Partition, CloudPointOnAStartCountsOnce) {
  const Plan plan = {0.0, 1.0, 0.0};
  const std::vector<double> barres = {0.0, -1.0, 0.0, 0.0, 0.0, 1.0};
  creep::LOC_PARTITION_SEMIS_EXPRESSION_FLUAGE(aff_, barres.data(), 3, plan, etage_);
  ASSERT_EQ(etage_.nb_parties, 2);
  EXPECT_EQ(etage_.parties[0].NB_POINTS, 1);
  EXPECT_EQ(etage_.parties[1].NB_POINTS, 2);
  EXPECT_EQ(etage_.parties[1].PT_YZ_POINTS[1], 0.0);
  creep::LOC_PARTITION_SEMIS_EXPRESSION_FLUAGE(aff_, nullptr, 0, plan, etage_);
  EXPECT_EQ(etage_.nb_parties, 0);
}

// Contour records take their points from the bounded list only: a vertex
// within the tolerance of the start belongs to both windows, and no record
// outgrows the list. A contour without point gives no record.
TEST_F(Partition, ContourRecordsNeverOutgrowTheBoundedList) {
  const Plan plan = {0.0, 1.0, 0.0};
  // A triangle whose apex lies 1e-12 below the start.
  const std::vector<double> triangle = {0.0, 1.0, -1.0, -1e-12, 1.0, 1.0};
  creep::LOC_PARTITION_CONTOUR_EXPRESSION_FLUAGE(aff_, triangle.data(), 3, plan, etage_);
  const std::size_t liste = etage_.liste.size() / 2;
  ASSERT_EQ(etage_.nb_parties, 2);
  for (std::int32_t q = 0; q < 2; ++q)
    EXPECT_LE(static_cast<std::size_t>(etage_.parties[static_cast<std::size_t>(q)].NB_POINTS), liste);
  creep::LOC_PARTITION_CONTOUR_EXPRESSION_FLUAGE(aff_, nullptr, 0, plan, etage_);
  EXPECT_EQ(etage_.nb_parties, 0);
}

// In the mechanical pseudo limit state a creeping zone has no approximated
// law: it is integrated with the unit law and the single plane.
TEST_F(CreepIntegration, CreepingZoneWithoutApproximatedLawIntegratesAsNotCreeping) {
  LoiLin(1, ETAT_INTEGRATION, LOI_LINEAIRE, E);
  b_.zone(1, ZONE_TYPE_CONTOUR, 1, Rectangle(0, 0, 1, 1));
  Fluante(1, 0.5 / E);
  ASSERT_EQ(ModeleFluage(b_, ETAT_LIM_MECA).code, 0);
  const std::array<double, 3> e = Efforts(3, {0.001, 0.0, 0.0});
  EXPECT_NEAR(e[0], 0.001, 1e-15);
}

// Yield: the final part of a creeping zone past its bound (σ ≤ 15, so
// ε ≤ 5e-4) gives (49010, zone). The first zone found keeps its number.
TEST_F(CreepIntegration, YieldOfTheFinalPartAndFirstZoneKeepsItsNumber) {
  LoiLin(1, ETAT_INTEGRATION, LOI_LINEAIRE, E, std::nullopt, 15.0);
  b_.zone(3, ZONE_TYPE_CONTOUR, 1, Rectangle(0, 0, 1, 1)).zone(7, ZONE_TYPE_CONTOUR, 1, Rectangle(2, 0, 3, 1));
  Fluante(3, 0.5 / E);
  Fluante(7, 0.5 / E);
  ASSERT_EQ(ModeleFluage(b_, ETAT_INTEGRATION).code, 0);
  SC2_STATUT s;
  Efforts(2, {0.0009, 0.0, 0.0}, &s);  // mechanical 4.5e-4
  EXPECT_EQ(s.code, 0);
  Efforts(3, {0.001, 0.0, 0.0}, &s);  // mechanical 6.25e-4
  EXPECT_EQ(s.code, ERR_EPSILON_LIM);
  EXPECT_EQ(s.detail, 3);
}

// A profile of zero thickness adds nothing and is not tested for yield.
TEST_F(CreepIntegration, ZeroThicknessProfileIsSkipped) {
  LoiLin(1, ETAT_INTEGRATION, LOI_LINEAIRE, E, std::nullopt, 15.0);
  b_.zone(1, ZONE_TYPE_PROFIL, 1, {{0.0, 0.0}, {1.0, 0.0}}).parametres(1, 0.0, 0.0);
  ASSERT_EQ(ModeleFluage(b_, ETAT_INTEGRATION).code, 0);
  creep::CreepContext& c = creep::creep();
  const std::array<Plan, 1> une = {Plan{1.0, 0.0, 0.0}};
  creep::LOC_G_PREPARE_GLOBAL_MERE(c, 1, Plan{1.0, 0.0, 0.0}, 1, une);
  std::array<double, 3> e = {9.0, 9.0, 9.0};
  SC2_STATUT s;
  creep::INT_G_EFFORTS(c, c.calcul.entree(1), e, nullptr, true, s);
  EXPECT_EQ(e, (std::array<double, 3>{0.0, 0.0, 0.0}));
  EXPECT_EQ(s.code, 0);
}

// Stiffness at the zero plane and steel efforts net of the concrete that the
// bars displace.
TEST_F(CreepIntegration, ZoneStiffnessAndSteelEfforts) {
  LoiLin(1, ETAT_INTEGRATION, LOI_LINEAIRE, E);
  LoiLin(2, ETAT_INTEGRATION, LOI_LINEAIRE, 200000.0, TYPE_TROU_ENCOMBREMENT);
  b_.zone(1, ZONE_TYPE_CONTOUR, 1, testing::RectangleCentre(0.3, 0.5))
      .zone(2, ZONE_TYPE_NUAGE, 2, {{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}})
      .mere(2, 1)
      .parametres(2, 5e-4, 5e-4)
      .remplissage(2, 0.5);
  ASSERT_EQ(ModeleFluage(b_, ETAT_INTEGRATION).code, 0);
  std::array<double, 6> k;
  creep::EFF_G_MAT_ZONE(k, 1);
  // Concrete E (A, 0, I_y, 0, 0, I_z) less its room under the bars, halved.
  const double trou = 0.5 * 4 * 5e-4 * E;
  EXPECT_NEAR(k[0], E * 0.15 - trou, 1e-9);
  EXPECT_NEAR(k[2], E * 0.3 * 0.125 / 12 - trou * 0.04, 1e-9);
  EXPECT_NEAR(k[5], E * 0.5 * 0.027 / 12 - trou * 0.01, 1e-9);
  std::array<double, 3> acier;
  creep::EFF_G_MAT_ACIER(acier, 2, {0.001, 0.0, 0.0});
  EXPECT_NEAR(acier[0], 4 * 5e-4 * (200.0 - 30.0), 1e-12);
  EXPECT_EQ(creep::creep().calcul.entree(2).C_REMPLISSAGE, 0.5);
}

}  // namespace
}  // namespace kvo
