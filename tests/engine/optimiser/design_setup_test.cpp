#include "engine/optimiser/design_setup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mechanics/section_model.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_fixture.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "engine/store/zone.h"
#include "engine/store/zone_interface.h"

namespace kvo::design_setup_test {
namespace {

using testing::Acier;
using testing::Paire;
using testing::Points;

// The set-up run by hand on the section: the design data of the driver's
// first steps, then the reference areas.
class DesignSetup : public testing::DesignFixture {
 protected:
  void Preparer(std::int32_t nb_solls = 1) {
    DIM_CONTEXTE& d = dim_contexte();
    SC2_STATUT s;
    d.GLOB_SECTION = GBD_SECT_LST_CHERCHER(testing::SECT, s);
    d.GLOB_NB_ZONES = GBD_SECT_NBRE_ZONES(*d.GLOB_SECTION);
    d.GLOB_NB_SOLLS = nb_solls;
    d.GLOB_PT_ZONES.clear();
    for (GBD_ZONE* z = GBD_SECT_PREMIERE_ZONE(*d.GLOB_SECTION); z != nullptr;
         z = GBD_SECT_ZONE_SUIVANTE(*d.GLOB_SECTION))
      d.GLOB_PT_ZONES.push_back(z);
    d.GLOB_SURFACES.assign(d.GLOB_PT_ZONES.size(), 0.0);
    d.GLOB_SAUVE_C_REMPL.assign(d.GLOB_PT_ZONES.size(), 0.0);
    const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
    LOC_SURFACE_ZONES(lim, etat, s);
    ASSERT_EQ(s.code, 0);
  }
  struct Variables {
    std::vector<std::int32_t> genres;
    std::vector<std::int32_t> rangs;  // two per variable
  };
  static Variables Vars() {
    const auto nz = static_cast<std::size_t>(dim_contexte().GLOB_NB_ZONES);
    std::vector<std::int32_t> sym(nz * (nz + 1) / 2, 9), rangs(nz * (nz + 1), 9);
    std::int32_t nv = -1;
    SC2_STATUT s;
    LOC_INIT_VARS(testing::ELS, nv, sym, rangs, s);
    EXPECT_EQ(s.code, 0);
    sym.resize(static_cast<std::size_t>(nv));
    rangs.resize(2 * static_cast<std::size_t>(nv));
    return {sym, rangs};
  }
};

TEST_F(DesignSetup, CloudsWithoutMatterGetOneSquareCentimetrePerBar) {
  Section(Acier{}, {Paire(0.1, -0.2), {{0.0, 0.2}, {0.05, 0.2}, {0.1, 0.2}}});
  Sauver();
  Preparer();
  const DIM_CONTEXTE& d = dim_contexte();
  EXPECT_EQ(d.GLOB_SURFACES[0], 0.0);  // the concrete is not designable
  EXPECT_NEAR(d.GLOB_SURFACES[1], 2e-4, 1e-18);
  EXPECT_NEAR(d.GLOB_SURFACES[2], 3e-4, 1e-18);
  EXPECT_EQ(GBD_ZONE_P_MATIERE(*d.GLOB_PT_ZONES[1]), 1e-4);
}

// The bottom pair active in both saved states, the top pair in the second
// only; limit state 2 has no law. Each state and limit state of the
// loadings is measured, and refused, wherever it first comes after others.
TEST_F(DesignSetup, EveryStateAndLimitStateOfTheLoadingsIsMeasured) {
  Section(Acier{}, {Paire(0.1, -0.2), Paire(0.1, 0.2)});
  SC2_STATUT s;
  SC2_ACTIVER_ZONE(testing::SECT, 3, false, false, s);
  ASSERT_EQ(s.code, 0);
  Sauver(1);
  SC2_ACTIVER_ZONE(testing::SECT, 3, true, false, s);
  ASSERT_EQ(s.code, 0);
  Sauver(2);
  struct Cas {
    std::string nom;
    std::vector<std::int32_t> lim, etats;
    std::int32_t code;
    double haut;  // the top pair's area (m²), two bars of 1 cm2 once active
  };
  const std::vector<Cas> cas = {
      {"the top pair active in the last loading's state", {1, 1, 1}, {1, 1, 2}, 0, 2e-4},
      {"never active", {1, 1, 1}, {1, 1, 1}, 0, 0.0},
      {"a state never saved", {1, 1, 1}, {1, 2, 7}, ERR_NON_ETAT, 0.0},
      {"a limit state without law", {1, 1, 2}, {2, 2, 2}, ERR_NON_LOI, 0.0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Preparer(static_cast<std::int32_t>(c.etats.size()));
    LOC_SURFACE_ZONES(c.lim, c.etats, s);
    EXPECT_EQ(s.code, c.code);
    if (c.code == 0) {
      EXPECT_NEAR(dim_contexte().GLOB_SURFACES[1], 2e-4, 1e-18);
      EXPECT_NEAR(dim_contexte().GLOB_SURFACES[2], c.haut, 1e-18);
    }
  }
}

TEST_F(DesignSetup, MirroredCloudsMakeAPairOfTheZMirror) {
  // Bottom and top pairs: their terms match when z becomes -z (kind 2) but
  // not when y becomes -y (their K12 = Σ E·a·z differ in sign).
  Section(Acier{}, {Paire(0.1, -0.2), Paire(0.1, 0.2)});
  Sauver();
  Preparer();
  for (std::int32_t z = 2; z <= 3; ++z) FixerCoefficient(z, 1.0);
  const Variables v = Vars();
  EXPECT_EQ(v.genres, (std::vector<std::int32_t>{1, 1, 2}));
  EXPECT_EQ(v.rangs, (std::vector<std::int32_t>{2, 0, 3, 0, 3, 2}));
}

TEST_F(DesignSetup, APairOfTheZMirrorWeighsPAR_COEF_DIM_2) {
  // The weights of the first programme: 1 for each cloud, PAR_COEF_DIM_2
  // for their z-mirror pair (PAR_COEF_DIM_1 weighs the y mirror), 0 for the
  // plane unknowns.
  Section(Acier{}, {Paire(0.1, -0.2), Paire(0.1, 0.2)});
  Sauver();
  engine().PAR_COEF_DIM_1 = 0.7;
  engine().PAR_COEF_DIM_2 = 0.8;
  dim_compteurs().garder_premier = true;
  EXPECT_EQ(Dimensionner({{0.0, 0.25, 0.0}}).code, 0);
  EXPECT_EQ(dim_compteurs().C, (std::vector<double>{1.0, 1.0, 0.8, 0.0, 0.0, 0.0}));
}

TEST_F(DesignSetup, FourSingleBarsGiveTheEightVariablesInTheirOrder) {
  // Bars 1 (y, z), 2 (-y, z), 3 (y, -z), 4 (-y, -z), each at rank b + 1.
  // Signs of (K12 ∝ z, K13 ∝ -y, K23 ∝ -y·z) per bar: 1 (+, -, -),
  // 2 (+, +, +), 3 (-, -, +), 4 (-, +, -). A pair matches the z mirror
  // (kind 2) when K12 and K23 change sign and K13 does not, the y mirror
  // (kind 3) when K13 and K23 change and K12 does not: (2, 1) kind 3,
  // (3, 1) kind 2, (3, 2) none (opposite through the origin), (4, 1) none,
  // (4, 2) kind 2, (4, 3) kind 3.
  const double y = 0.1, z = 0.2;
  Section(Acier{}, {{{y, z}}, {{-y, z}}, {{y, -z}}, {{-y, -z}}});
  Sauver();
  Preparer();
  // At coefficient 0 every first stiffness term is zero: no pair at all.
  Variables v = Vars();
  EXPECT_EQ(v.genres, (std::vector<std::int32_t>{1, 1, 1, 1}));
  for (std::int32_t b = 2; b <= 5; ++b) FixerCoefficient(b, 0.5);
  v = Vars();
  EXPECT_EQ(v.genres, (std::vector<std::int32_t>{1, 1, 3, 1, 2, 1, 2, 3}));
  EXPECT_EQ(v.rangs, (std::vector<std::int32_t>{2, 0, 3, 0, 3, 2, 4, 0, 4, 2, 5, 0, 5, 3, 5, 4}));
}

TEST_F(DesignSetup, TheInitialSearchNeverGoesBackToASmallerArea) {
  // Loading 1 needs entry 19 (bending), loading 2 (nothing) is balanced at
  // the same area; every zone's coefficient is saved.
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  Preparer(2);
  const std::vector<std::int32_t> lim(2, testing::ELS), etat(2, testing::ETAT);
  const std::vector<std::array<double, 3>> efforts = {{0.0, 0.25, 0.0}, {0.0, 0.0, 0.0}};
  SC2_STATUT s;
  LOC_INIT_C_REMPLISSAGE(lim, etat, efforts, s);
  EXPECT_EQ(s.code, 0);
  const DIM_CONTEXTE& d = dim_contexte();
  EXPECT_EQ(d.GLOB_SURFACE_ESSAI, TAB_SECT_ACIER_MAX(19));
  EXPECT_NEAR(Coefficient(2), TAB_SECT_ACIER_MAX(19) / 2e-4, 1e-12);
  EXPECT_EQ(d.GLOB_SAUVE_C_REMPL[1], Coefficient(2));
  EXPECT_EQ(d.GLOB_SAUVE_C_REMPL[0], 1.0);
}

// Loadings of two saved states, the bars active in the first only: a
// loading is balanced on its own state's section, whichever state the one
// before it had. Bending (0.25 MN·m) needs entry 19 on the bars and is never
// balanced without them; a compression of 1 MN is, by the concrete alone.
TEST_F(DesignSetup, EachLoadingIsBalancedOnItsOwnStatesSection) {
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver(1);
  SC2_STATUT s;
  SC2_ACTIVER_ZONE(testing::SECT, 2, false, false, s);
  ASSERT_EQ(s.code, 0);
  Sauver(2);
  SC2_ACTIVER_ZONE(testing::SECT, 2, true, false, s);
  ASSERT_EQ(s.code, 0);
  const std::array<double, 3> flexion = {0.0, 0.25, 0.0}, compression = {1.0, 0.0, 0.0};
  struct Cas {
    std::string nom;
    std::vector<std::int32_t> etats;
    std::vector<std::array<double, 3>> efforts;
    std::int32_t code;
  };
  const std::vector<Cas> cas = {
      // The third loading finds the bars again after the second's state.
      {"bending, compression without bars, bending", {1, 2, 1}, {flexion, compression, flexion}, 0},
      // The second loading has no bars, though the first's section had.
      {"bending, then bending without bars", {1, 2}, {flexion, flexion}, ERR_DIM_ACIERS},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Preparer(static_cast<std::int32_t>(c.etats.size()));
    const std::vector<std::int32_t> lim(c.etats.size(), testing::ELS);
    LOC_INIT_C_REMPLISSAGE(lim, c.etats, c.efforts, s);
    EXPECT_EQ(s.code, c.code);
    if (c.code == 0) {
      EXPECT_EQ(dim_contexte().GLOB_SURFACE_ESSAI, TAB_SECT_ACIER_MAX(19));
    }
  }
}

// Loadings of one state balanced at the first trial area are all solicited
// on one model, built once.
TEST_F(DesignSetup, LoadingsOfOneStateAtOneTrialAreaShareTheirModel) {
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  Preparer(3);
  const std::vector<std::int32_t> lim(3, testing::ELS), etat(3, testing::ETAT);
  const std::vector<std::array<double, 3>> efforts = {{1.0, 0.0, 0.0}, {0.5, 0.01, 0.0}, {2.0, 0.0, 0.0}};
  const std::uint64_t avant = section_model().generation;
  SC2_STATUT s;
  LOC_INIT_C_REMPLISSAGE(lim, etat, efforts, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(dim_contexte().GLOB_SURFACE_ESSAI, TAB_SECT_ACIER_MAX(1));
  // One release of the model before, one build.
  EXPECT_EQ(section_model().generation, avant + 1);
}

TEST_F(DesignSetup, ALoadingBalancedWithoutSteelStopsAtTheFirstEntry) {
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  Preparer();
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
  const std::vector<std::array<double, 3>> efforts = {{1.0, 0.0, 0.0}};
  SC2_STATUT s;
  LOC_INIT_C_REMPLISSAGE(lim, etat, efforts, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(Coefficient(2), 1e-20 / 2e-4);
}

TEST_F(DesignSetup, ADesignableContourWithoutAreaIsRefused) {
  auto b = Section(Acier{}, {});
  b.zone(5, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, testing::MAT_ACIER, {{0.0, 0.0}, {0.1, 0.0}, {0.2, 0.0}});
  SC2_STATUT s;
  SC2_FIXER_DIMENSIONNABLE(testing::SECT, 5, true, s);
  Sauver();
  DIM_CONTEXTE& d = dim_contexte();
  d.GLOB_SECTION = GBD_SECT_LST_CHERCHER(testing::SECT, s);
  d.GLOB_NB_ZONES = 2;
  d.GLOB_PT_ZONES = {GBD_SECT_PREMIERE_ZONE(*d.GLOB_SECTION), GBD_SECT_ZONE_SUIVANTE(*d.GLOB_SECTION)};
  d.GLOB_SURFACES.assign(2, 0.0);
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
  LOC_SURFACE_ZONES(lim, etat, s);
  EXPECT_EQ(s.code, ERR_SURFACE_ZONE);
  EXPECT_EQ(s.detail, 5);
  EXPECT_EQ(testing::PileErreurs(), (std::vector<std::string>{"LOC_Surface_Zones"}));
}

TEST_F(DesignSetup, TheEarlierSearchStartsFromTheCoefficientsAsTheyStand) {
  // Bending needs 14.52 cm²: at coefficient 0 no balance, then the first
  // area of its own table, 1.5e-3 m² (15 cm²), balances.
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  Preparer();
  OuvrirTrace();
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
  const std::vector<std::array<double, 3>> efforts = {{0.0, 0.25, 0.0}};
  SC2_STATUT s;
  LOC_INIT_C_REMPLISSAGE_OLD(lim, etat, efforts, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_DOUBLE_EQ(Coefficient(2), 1.5e-3 / 2e-4);
  EXPECT_EQ(dim_contexte().GLOB_SAUVE_C_REMPL[1], Coefficient(2));
  const std::string trace = Trace();
  EXPECT_NE(trace.find("\n DEBUT_LOC_Init_C_Remplissage\n"), std::string::npos);
  EXPECT_NE(trace.find("\n    Section acier: "), std::string::npos);
  EXPECT_NE(trace.find(" Augmentation:            1\n"), std::string::npos);
  EXPECT_NE(trace.find("\n FIN LOC_Init_C_Remplissage\n"), std::string::npos);
}

TEST_F(DesignSetup, TheEarlierSearchGivesUpAfterItsTwentyFifthArea) {
  // Steel without compression: 10 MN is beyond the 3 MN of the concrete.
  Section(Acier{std::nullopt, std::nullopt, false}, {Paire(0.1, -0.2)});
  Sauver();
  Preparer();
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
  const std::vector<std::array<double, 3>> efforts = {{10.0, 0.0, 0.0}};
  SC2_STATUT s;
  LOC_INIT_C_REMPLISSAGE_OLD(lim, etat, efforts, s);
  EXPECT_EQ(s.code, ERR_DIM_ACIERS);
  EXPECT_EQ(testing::PileErreurs(), (std::vector<std::string>{"LOC_Init_C_Remplissage"}));
  // Its last area, 1.5e-3·1.5^24, stays in the zone.
  EXPECT_NEAR(Coefficient(2), 1.5e-3 * std::pow(1.5, 24) / 2e-4, 1e-6);
}


// The trial table is scaled for a set whose largest effort is below 1E-3
// (MN or MN.m, its largest component): by that effort over 1E-3, so that
// the box girder under efforts of 1E-12 starts near its least; a set of
// 1E-3 and more keeps the table as it stands.
TEST(DesignSetupScale, TheTrialAreasFollowTheLargestEffortBelowItsOwnSize) {
  struct Cas {
    std::vector<std::array<double, 3>> efforts;
    double echelle;
  };
  const std::vector<Cas> cas = {
      {{{0.5, 1.8, 0.0}, {0.5, -1.8, 0.3}}, 1.0},
      {{{1e-3, 0.0, 0.0}}, 1.0},
      {{{-0.8, 0.0, 0.0}}, 1.0},
      {{{5e-13, 1.8e-12, 0.0}, {5e-13, -1.7e-12, 2.8e-13}}, 1.8e-9},
      {{{-1e-9, 0.0, 0.0}}, 1e-6},
      {{{0.0, 0.0, -2e-4}}, 0.2},
      // No effort at all: the table as it stands.
      {{{0.0, 0.0, 0.0}}, 1.0},
  };
  for (const Cas& c : cas) EXPECT_NEAR(DIM_ECHELLE_ESSAIS(c.efforts), c.echelle, 1e-12 * c.echelle);
}

}  // namespace
}  // namespace kvo::design_setup_test
