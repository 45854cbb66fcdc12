#include "engine/optimiser/design_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/run_context.h"
#include "core/stop.h"
#include "engine/optimiser/design_data.h"
#include "engine/laws/law_builders.h"
#include "engine/store/section.h"
#include "engine/store/section_interface.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/trace.h"
#include "engine/store/zone.h"
#include "engine/store/zone_interface.h"
#include "support/capture.h"

namespace kvo::design_support_test {
namespace {

using Efforts = std::array<double, 3>;

struct Barre {
  double y, z;
};

class DesignSupport : public ::testing::Test {
 protected:
  void SetUp() override { reset_all(); }
  void TearDown() override { reset_all(); }

  // Section 1 whose zones are clouds of bars of material 1, whose law under
  // limit state 1 is the constant stress 5: a bar of area a at (y, z) gives
  // N = 5a, My = 5a·z, Mz = -5a·y at any plane.
  void Section(const std::vector<std::vector<Barre>>& zones, const std::vector<double>& aires) {
    SC2_STATUT s;
    const std::vector<double> eps = {-1.0, 1.0}, sig = {5.0, 5.0};
    SC2_LOI_MULTI_LIN(1, 1, eps, sig, std::nullopt, std::nullopt, std::nullopt, s);
    ASSERT_EQ(s.code, 0);
    SC2_CREER_SECTION(1, s);
    std::int32_t point = 0;
    for (std::size_t k = 0; k < zones.size(); ++k) {
      std::vector<std::int32_t> numeros;
      for (const Barre& b : zones[k]) {
        SC2_CREER_POINT(1, ++point, b.y, b.z, s);
        ASSERT_EQ(s.code, 0);
        numeros.push_back(point);
      }
      const auto z = static_cast<std::int32_t>(k + 1);
      SC2_CREER_ZONE(1, z, ZONE_TYPE_NUAGE, 1, numeros, s);
      ASSERT_EQ(s.code, 0);
      SC2_FIXER_PARAM_ZONE(1, z, aires[k], std::nullopt, s);
      ASSERT_EQ(s.code, 0);
      SC2_ACTIVER_ZONE(1, z, true, false, s);
      ASSERT_EQ(s.code, 0);
    }
  }
  static void Desactiver(std::int32_t zone) {
    SC2_STATUT s;
    SC2_ACTIVER_ZONE(1, zone, false, false, s);
    ASSERT_EQ(s.code, 0);
  }
  static void Modele() {
    SC2_STATUT s;
    EFF_SECTION_CALCUL(*GBD_SECT_LST_CHERCHER(1, s), 1, s);
    ASSERT_EQ(s.code, 0);
  }
  // One design variable on the zone ranks, with the zones' net areas.
  static void Variable(std::int32_t r1, std::int32_t r2, const std::vector<double>& surfaces) {
    DIM_CONTEXTE& d = dim_contexte();
    d.GLOB_NB_VARS = 1;
    d.GLOB_RANGS_ZONES_VARS = {r1, r2};
    d.GLOB_SURFACES = surfaces;
  }
  static Efforts MatAcier() {
    Efforts m = {9, 9, 9};
    LOC_MAT_ACIER(1, {0.001, 0.0002, -0.0003}, m);
    return m;
  }
};

TEST_F(DesignSupport, TheEffortsOfOneUnitOfSteelAreaOfAVariable) {
  // One bar of area 0.8 at (0.5, 0.25): (4, 1, -2) per unit fill; net area 2.
  Section({{{0.5, 0.25}}}, {0.8});
  Modele();
  Variable(1, 0, {2.0});
  const Efforts m = MatAcier();
  EXPECT_DOUBLE_EQ(m[0], 2.0);
  EXPECT_DOUBLE_EQ(m[1], 0.5);
  EXPECT_DOUBLE_EQ(m[2], -1.0);
}

TEST_F(DesignSupport, AVariableOfTwoZonesTakesTheirMeanAndCountsAnInactiveZone) {
  // Zones of bars symmetric about the origin (no moment): 2·5·0.2 = 2 and
  // 2·5·0.4 = 4 per unit fill, each of net area 1.
  const std::vector<std::vector<Barre>> zones = {{{0.1, 0.0}, {-0.1, 0.0}},
                                                 {{0.0, 0.1}, {0.0, -0.1}}};
  Section(zones, {0.2, 0.4});
  Modele();
  Variable(1, 2, {1.0, 1.0});
  Efforts m = MatAcier();
  EXPECT_NEAR(m[0], 3.0, 1e-15);
  EXPECT_NEAR(m[1], 0.0, 1e-15);
  EXPECT_NEAR(m[2], 0.0, 1e-15);
  // The second zone inactive adds nothing but still counts: (2 + 0)/2.
  Desactiver(2);
  Modele();
  m = MatAcier();
  EXPECT_NEAR(m[0], 1.0, 1e-15);
}

TEST_F(DesignSupport, AVariableOrAZoneRankOutsideTheTablesStopsTheRun) {
  Section({{{0.5, 0.25}}}, {0.8});
  Modele();
  Variable(1, 0, {2.0});
  Efforts m;
  EXPECT_RUN_STOP(LOC_MAT_ACIER(2, {0.0, 0.0, 0.0}, m), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(LOC_MODIF_C_REMPLISSAGE(0, 1.0), EXIT_ABNORMAL);
  // A rank beyond the zone table, and a rank without zone record.
  Variable(3, 0, {2.0});
  EXPECT_RUN_STOP(LOC_MAT_ACIER(1, {0.0, 0.0, 0.0}, m), EXIT_ABNORMAL);
  Variable(1, 0, {2.0});
  EXPECT_RUN_STOP(LOC_MODIF_C_REMPLISSAGE(1, 1.0), EXIT_ABNORMAL);
}

class DesignFill : public DesignSupport {
 protected:
  void SetUp() override {
    DesignSupport::SetUp();
    chemin_ = std::filesystem::temp_directory_path() /
              ("kvo_design_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(std::random_device{}()) + ".tra");
    // The switch off: the fill changes are written all the same.
    SC2_STATUT s;
    SC2_FIXER_TRACE_DIMENSIONNEMENT(99, chemin_.string(), true, false, s);
    ASSERT_EQ(s.code, 0);
    for (GBD_ZONE& z : zones_) GBD_ZONE_VIDE(z);
  }
  void TearDown() override {
    SC2_CLORE_TRACE_DIMENSIONNEMENT();
    std::filesystem::remove(chemin_);
    DesignSupport::TearDown();
  }
  // Variable 1 on zone records of the given net areas and coefficients.
  void Zones(const std::vector<double>& surfaces, const std::vector<double>& c) {
    DIM_CONTEXTE& d = dim_contexte();
    d.GLOB_PT_ZONES.clear();
    for (std::size_t i = 0; i < c.size(); ++i) {
      GBD_ZONE_FIXER_C_REMPLISSAGE(zones_[i], c[i]);
      d.GLOB_PT_ZONES.push_back(&zones_[i]);
    }
    Variable(1, c.size() > 1 ? 2 : 0, surfaces);
  }
  std::string Trace() {
    SC2_CLORE_TRACE_DIMENSIONNEMENT();
    std::ifstream f(chemin_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::string Ligne(double c) {
    return "  (modif) GBD_ZONE_Fixer_C_Remplissage " + fmt::list_double(c) + "\n";
  }

  std::filesystem::path chemin_;
  GBD_ZONE zones_[2];
};

TEST_F(DesignFill, AnIncrementIsSharedEquallyOverTheZones) {
  // 2 over zones of areas 1 and 4 at 0.5: each gains an area of 1, so
  // 0.5 + 1/1 and 0.5 + 1/4.
  Zones({1.0, 4.0}, {0.5, 0.5});
  LOC_MODIF_C_REMPLISSAGE(1, 2.0);
  EXPECT_EQ(GBD_ZONE_C_REMPLISSAGE(zones_[0]), 1.5);
  EXPECT_EQ(GBD_ZONE_C_REMPLISSAGE(zones_[1]), 0.75);
  EXPECT_EQ(Trace(), Ligne(1.5) + Ligne(0.75));
}

TEST_F(DesignFill, ACoefficientThatWouldBecomeNegativeIsStoredAsZero) {
  // -3 on an area of 2 at 0.5 (steel 1): 0.5 - 1.5 = -1, floored at 0.
  Zones({2.0}, {0.5});
  LOC_MODIF_C_REMPLISSAGE(1, -3.0);
  EXPECT_EQ(GBD_ZONE_C_REMPLISSAGE(zones_[0]), 0.0);
  EXPECT_EQ(Trace(), Ligne(0.0));
}

TEST_F(DesignFill, ANilIncrementStillWritesEachZone) {
  Zones({1.0, 4.0}, {0.5, 0.25});
  LOC_MODIF_C_REMPLISSAGE(1, 0.0);
  EXPECT_EQ(GBD_ZONE_C_REMPLISSAGE(zones_[0]), 0.5);
  EXPECT_EQ(GBD_ZONE_C_REMPLISSAGE(zones_[1]), 0.25);
  EXPECT_EQ(Trace(), Ligne(0.5) + Ligne(0.25));
}

// The rows marked 1 (from 1) by a choice, for NV variables and the loadings'
// inequality counts, from an array of zeros.
std::vector<std::int32_t> Marques(std::int32_t choix, std::int32_t nv,
                                  const std::vector<std::int32_t>& n) {
  dim_reset();
  dim_contexte().GLOB_NB_VARS = nv;
  dim_contexte().GLOB_NB_SOLLS = static_cast<std::int32_t>(n.size());
  SC2_STATUT s;
  DIM_DISPOSER_PROGRAMME(n, s);
  EXPECT_EQ(s.code, 0);
  std::vector<std::int32_t> I_LIGNE(static_cast<std::size_t>(dim_contexte().GLOB_NB_LIGNES), 0);
  LOC_CHOISIR_UNE_BASE_PREFERENCIELLE(choix, I_LIGNE);
  std::vector<std::int32_t> lignes;
  for (std::size_t i = 0; i < I_LIGNE.size(); ++i) {
    if (I_LIGNE[i] == 1) {
      lignes.push_back(static_cast<std::int32_t>(i + 1));
    } else {
      EXPECT_EQ(I_LIGNE[i], 0);
    }
  }
  return lignes;
}

TEST(DesignPreferredBasis, RowsCountedBackFromTheLastRow) {
  struct Cas {
    std::int32_t choix, nv;
    std::vector<std::int32_t> n;
    std::vector<std::int32_t> lignes;
  };
  const std::vector<Cas> cas = {
      // NV = 2, one loading of 4 inequality rows: NL = 12; its positive
      // equilibrium rows are 7 to 9.
      {1, 2, {4}, {1, 2, 7, 8, 9}},
      {2, 2, {4}, {1, 2, 7, 8, 9, 10, 11, 12}},
      // NV = 1, loadings of 2 and 4 rows: NL = 19. Rows 8 to 13 are loading
      // 1's negative equilibrium rows and loading 2's first inequality rows.
      {1, 1, {2, 4}, {1, 8, 9, 10, 11, 12, 13}},
      {2, 1, {2, 4}, {1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {0, 2, {4}, {}},
      {3, 2, {4}, {}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Marques(c.choix, c.nv, c.n), c.lignes) << "choix " << c.choix;
  dim_reset();
}

TEST(DesignPreferredBasis, MarksAreOnlyAdded) {
  dim_contexte().GLOB_NB_VARS = 2;
  dim_contexte().GLOB_NB_SOLLS = 1;
  SC2_STATUT s;
  DIM_DISPOSER_PROGRAMME(std::vector<std::int32_t>{4}, s);
  std::vector<std::int32_t> I_LIGNE = {0, 0, 1, 2, -1, 0, 0, 0, 0, 0, 0, 0};
  std::vector<std::int32_t> avant = I_LIGNE;
  for (const std::int32_t choix : {0, 3, -1}) {
    LOC_CHOISIR_UNE_BASE_PREFERENCIELLE(choix, I_LIGNE);
    EXPECT_EQ(I_LIGNE, avant) << choix;
  }
  LOC_CHOISIR_UNE_BASE_PREFERENCIELLE(1, I_LIGNE);
  EXPECT_EQ(I_LIGNE, (std::vector<std::int32_t>{1, 1, 1, 2, -1, 0, 1, 1, 1, 0, 0, 0}));
  dim_reset();
}

}  // namespace
}  // namespace kvo::design_support_test
