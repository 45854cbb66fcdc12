#include "engine/optimiser/design.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/stop.h"
#include "engine/optimiser/design_fixture.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/optimiser/design_setup.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "support/capture.h"

namespace kvo::design_test {
namespace {

using testing::Acier;
using testing::DesignFixture;
using testing::DeuxRangees;
using testing::Paire;
using testing::Points;

constexpr double CM2 = 1e-4;

// Four bars at (±0.1, ±0.2): a symmetric tie, the bars' centroid on the
// origin.
const Points QUATRE_BARRES = {{-0.1, -0.2}, {0.1, -0.2}, {-0.1, 0.2}, {0.1, 0.2}};

class Design : public DesignFixture {};

TEST_F(Design, SymmetricTieWithTheInclinedBranchIsDesignedAtTheUltimateStrain) {
  // EC2 inclined branch to 1.08·fyd at 0.05, cut at εud = 0.045:
  // fu = fyd + (1.08·fyd - fyd)·(0.045 - fyd/E)/(0.05 - fyd/E) = 465.928863.
  // N = -1 MN is carried by the steel alone at its bound: As = 1/fu.
  Section(Acier{465.928863, 0.045}, {QUATRE_BARRES});
  Sauver();
  OuvrirTrace();
  const SC2_STATUT s = Dimensionner({{-1.0, 0.0, 0.0}});
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 1);
  const double as = Aire(2, 4);
  EXPECT_NEAR(as / CM2, 21.462504, 0.001);
  // The initial search: 1/465.93 = 2.146e-3 lies between entries 19
  // (1.5e-6·1.5^17 = 1.4778919e-3) and 20 (2.2168378e-3).
  EXPECT_NEAR(dim_contexte().GLOB_SURFACE_ESSAI, 2.2168378e-3, 1e-9);
  EXPECT_NEAR(TAB_SECT_ACIER_MAX(19), 1.4778919e-3, 1e-10);
  const std::string trace = Trace();
  EXPECT_NE(trace.find(" Augmentation:           20"), std::string::npos) << trace.substr(0, 2000);
  EXPECT_EQ(trace.find(" Augmentation:           21"), std::string::npos);
  for (const char* texte : {"\n DEBUT_LOC_Init_C_Remplissage\n", "\n   Num_Sollicitation :            1\n",
                            "\n  (init) GBD_ZONE_Fixer_C_Remplissage ", "\n  Equilibre atteint avec Aire :",
                            "\n\n  FIN LOC_Init_C_Remplissage\n\n"})
    EXPECT_NE(trace.find(texte), std::string::npos) << texte;

  // At the designed area the strict search finds the uniform strain -εud.
  std::array<double, 3> plan;
  EXPECT_EQ(Solliciter({-1.0, 0.0, 0.0}, plan).code, 0);
  EXPECT_NEAR(plan[0], -0.045, 1e-6);
  EXPECT_NEAR(plan[1], 0.0, 1e-6);
  EXPECT_NEAR(plan[2], 0.0, 1e-6);
  FixerCoefficient(2, 0.99 * Coefficient(2));
  EXPECT_NE(Solliciter({-1.0, 0.0, 0.0}, plan).code, 0);
}

TEST_F(Design, SymmetricTieWithThePlateauLawIsDesignedAtTheYieldStress) {
  // The plateau is flat: the stiffness is singular at the optimum. The area
  // is N/fyd = 1/434.7826177 = 23.000000 cm² at least (the strict control
  // pass forbids less) and hardly more.
  Section(Acier{}, {QUATRE_BARRES});
  Sauver();
  const SC2_STATUT s = Dimensionner({{-1.0, 0.0, 0.0}});
  EXPECT_EQ(s.code, 0);
  EXPECT_TRUE(s.detail == 1 || s.detail == 2) << s.detail;
  const double as = Aire(2, 4) / CM2;
  EXPECT_GE(as, 23.0 - 1e-6);
  EXPECT_LE(as, 23.1);
}

TEST_F(Design, PureBendingGivesTheParabolaRectangleBlockArea) {
  // Bars at (±0.1, -0.2), d = 0.45. Block of the parabola-rectangle law with
  // εc2 = 2 ‰, εcu2 = 3.5 ‰: α = 17/21, β = 99/238. Concrete crushing:
  // (17/21)·20·0.3·x·(0.45 - (99/238)·x) = 0.25 gives x = 0.1300012, lever
  // arm 0.45 - β·x = 0.3959239, steel force 0.25/0.3959239 = 0.6314345 MN,
  // As = 0.6314345/434.7826177 = 14.522994 cm². Steel strain
  // -3.5e-3·(0.45 - x)/x = -8.615e-3: yielded, inside -0.01.
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  const SC2_STATUT s = Dimensionner({{0.0, 0.25, 0.0}});
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 1);
  EXPECT_NEAR(Aire(2, 2) / CM2, 14.522994, 0.001);
  // 14.52 cm² lies between entries 18 (9.852613) and 19 (14.778919 cm²).
  EXPECT_NEAR(dim_contexte().GLOB_SURFACE_ESSAI / CM2, 14.778919, 1e-5);

  std::array<double, 3> plan;
  ASSERT_EQ(Solliciter({0.0, 0.25, 0.0}, plan).code, 0);
  const double haut = plan[0] + plan[1] * 0.25;
  EXPECT_GE(haut, 3.49e-3);
  EXPECT_LE(haut, 3.5e-3);
  EXPECT_NEAR(plan[0], -3.230706e-3, 2e-5);
  EXPECT_NEAR(plan[1], 2.692282e-2, 2e-4);
  EXPECT_NEAR(plan[2], 0.0, 1e-9);
  const double acier = plan[0] + plan[1] * -0.2;
  EXPECT_NEAR(acier, -8.615e-3, 1e-4);
  FixerCoefficient(2, 0.99 * Coefficient(2));
  EXPECT_NE(Solliciter({0.0, 0.25, 0.0}, plan).code, 0);
}

TEST_F(Design, NoTrialAreaBalancesACompressionBeyondTheConcrete) {
  // Steel that carries no compression: the concrete gives 20·0.15 = 3 MN at
  // most, so N = +10 MN is balanced at no trial area.
  Section(Acier{std::nullopt, std::nullopt, false}, {QUATRE_BARRES});
  Sauver();
  OuvrirTrace();
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();  // 53010 comes back all the same
  const SC2_STATUT s = Dimensionner({{10.0, 0.0, 0.0}});
  EXPECT_EQ(s.code, ERR_DIM_ACIERS);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(testing::PileErreurs(),
            (std::vector<std::string>{"LOC_Init_C_Remplissage", "DIM_Dimensionner", "SC2_Dimensionner"}));
  // Entry 47 = 1.5e-6·1.5^45 = 125.9499260.
  EXPECT_NEAR(TAB_SECT_ACIER_MAX(47), 125.9499260, 1e-7);
  EXPECT_EQ(TAB_SECT_ACIER_MAX(1), 1e-20);
  const std::string trace = Trace();
  const auto p = trace.find(" Equilibre non atteint avec Aire :");
  ASSERT_NE(p, std::string::npos);
  const double aire = std::stod(trace.substr(p + 35, 30));
  EXPECT_NEAR(aire, 125.9499260, 1e-7);
}

TEST_F(Design, TidyingZeroesTinyCoefficientsOfEveryZone) {
  // Fixed clouds of one bar of 1 cm² at coefficients 5e-10 and 2e-9: the
  // first is tidied to 0, the second stays.
  auto b = Section(Acier{}, {Paire(0.1, -0.2)});
  b.zone(10, ZONE_TYPE_NUAGE, testing::MAT_ACIER, {{0.0, -0.2}}).parametres(10, 1e-4, 0.0).remplissage(10, 5e-10);
  b.zone(11, ZONE_TYPE_NUAGE, testing::MAT_ACIER, {{0.0, -0.21}}).parametres(11, 1e-4, 0.0).remplissage(11, 2e-9);
  Sauver();
  const SC2_STATUT s = Dimensionner({{0.0, 0.25, 0.0}});
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(Coefficient(10), 0.0);
  EXPECT_EQ(Coefficient(11), 2e-9);
}

TEST_F(Design, TheEntryStateComesBackAndTheDesignedCoefficientsStay) {
  auto b = Section(Acier{}, {Paire(0.1, -0.2)});
  b.zone(10, ZONE_TYPE_NUAGE, testing::MAT_ACIER, {{0.0, -0.2}}).parametres(10, 1e-4, 0.0);
  Sauver();
  // At entry zone 10 is inactive with an imposed plane of its own; the
  // loading's state has it active without.
  b.activer(10, false).deformation(10, TYPE_DEFORM_AJOUTEE, {1e-4, 0.0, 0.0});
  for (int fois = 1; fois <= 2; ++fois) {
    const SC2_STATUT s = Dimensionner({{0.0, 0.25, 0.0}});
    EXPECT_EQ(s.code, 0) << "design " << fois;
    bool active = true;
    SC2_STATUT l;
    SC2_ACTIVITE_ZONE(testing::SECT, 10, active, l);
    EXPECT_FALSE(active);
    std::int32_t type = 0;
    std::array<double, 3> plan{};
    SC2_LIRE_DEFORM_ZONE(testing::SECT, 10, type, plan, l);
    EXPECT_EQ(plan[0], 1e-4);
    EXPECT_GT(Coefficient(2), 0.0);
  }
  // The working state is saved once, replaced by the second design.
  SC2_STATUT l;
  EXPECT_EQ(GBD_SECT_NBRE_ETATS(*GBD_SECT_LST_CHERCHER(testing::SECT, l)), 2);
}

TEST_F(Design, ArgumentsAreCheckedBeforeAnyDesign) {
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  FixerCoefficient(2, 0.3);
  SC2_STATUT s;
  const std::vector<std::int32_t> deux = {testing::ELS, testing::ELS}, un = {testing::ETAT};
  SC2_DIMENSIONNER(testing::SECT, deux, un, DiagramTable(3, 2), 1, s);
  EXPECT_EQ(s.code, ERR_DIM_TAB);
  EXPECT_EQ(s.detail, 0);
  SC2_DIMENSIONNER(testing::SECT, un, un, DiagramTable(3, 2), 1, s);
  EXPECT_EQ(s.code, ERR_DIM_TAB);
  SC2_DIMENSIONNER(testing::SECT, un, un, DiagramTable(2, 1), 1, s);
  EXPECT_EQ(s.code, ERR_DIM_EFFORT);
  EXPECT_EQ(s.detail, 2);
  SC2_DIMENSIONNER(7, un, un, DiagramTable(3, 1), 1, s);
  EXPECT_EQ(s.code, ERR_NON_SECTION);
  EXPECT_EQ(Coefficient(2), 0.3);
}

TEST_F(Design, AnEmptyRequestChangesNothing) {
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  FixerCoefficient(2, 0.3);
  OuvrirTrace();
  const SC2_STATUT s = Dimensionner({});
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(Coefficient(2), 0.3);
  SC2_STATUT l;
  EXPECT_EQ(GBD_SECT_NBRE_ETATS(*GBD_SECT_LST_CHERCHER(testing::SECT, l)), 1);
  EXPECT_EQ(Trace(), "");
}

TEST_F(Design, WithoutAnyBoundOnlyTheDesignableZonesGetOnePercent) {
  // Linear laws without bounds give no inequality row in any loading.
  SC2_STATUT s;
  testing::SectionBuilder b(testing::SECT);
  SC2_LOI_LIN_BILIN(5, testing::ELS, LOI_LINEAIRE, 30000.0, std::nullopt, std::nullopt, std::nullopt, s);
  SC2_LOI_LIN_BILIN(6, testing::ELS, LOI_LINEAIRE, 200000.0, std::nullopt, std::nullopt, std::nullopt, s);
  b.zone(1, ZONE_TYPE_CONTOUR, 5, testing::RectangleCentre(0.3, 0.5))
      .zone(2, ZONE_TYPE_NUAGE, 6, Paire(0.1, -0.2))
      .zone(3, ZONE_TYPE_NUAGE, 6, {{0.0, 0.2}})
      .parametres(3, 2e-4, 0.0)
      .remplissage(3, 0.5)
      .zone(4, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, ENGINE_MATERIAU_ABSENT, testing::RectangleCentre(0.05, 0.05))
      .remplissage(4, 0.7);
  SC2_FIXER_DIMENSIONNABLE(testing::SECT, 2, true, s);
  Sauver();
  OuvrirTrace();
  const SC2_STATUT r = Dimensionner({{0.1, 0.01, 0.0}});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.detail, 0);
  EXPECT_EQ(Coefficient(2), 0.01);
  EXPECT_EQ(Coefficient(3), 0.5);
  EXPECT_EQ(Coefficient(4), 0.7);
  EXPECT_EQ(Coefficient(1), 1.0);
  // The title records: 30 and 31 blanks before the words, one after, each
  // between empty records; a record in list form starts with a blank.
  const std::string trace = Trace();
  const std::string debut = "\n " + std::string(30, ' ') + "DEBUT OPTIMISATION \n\n";
  const std::string fin = "\n " + std::string(31, ' ') + "FIN OPTIMISATION \n\n";
  EXPECT_EQ(trace.substr(0, debut.size()), debut);
  ASSERT_GE(trace.size(), fin.size());
  EXPECT_EQ(trace.substr(trace.size() - fin.size()), fin);
}

TEST_F(Design, WithoutATraceUnitNoTitleLine) {
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  EXPECT_EQ(engine().SC2_TRACE_UNITE, 0);
  testing::CapturedRun capture;
  EXPECT_EQ(Dimensionner({{0.0, 0.25, 0.0}}).code, 0);
  EXPECT_EQ(capture.console().find("OPTIMISATION"), std::string::npos);
  EXPECT_EQ(capture.error_file().find("OPTIMISATION"), std::string::npos);
}

TEST_F(Design, ARunStopInsideTheDesignReleasesItsData) {
  // A designable contour without area: 53000 is not among the statuses
  // that come back, so the run stops in stop mode; the design data go.
  auto b = Section(Acier{}, {});
  b.zone(5, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, testing::MAT_ACIER, {{0.0, 0.0}, {0.1, 0.0}, {0.2, 0.0}});
  SC2_STATUT s;
  SC2_FIXER_DIMENSIONNABLE(testing::SECT, 5, true, s);
  Sauver();
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  testing::CapturedRun capture;
  EXPECT_RUN_STOP(Dimensionner({{0.0, 0.25, 0.0}}), EXIT_ABNORMAL);
  EXPECT_TRUE(dim_contexte().GLOB_PT_ZONES.empty());
  EXPECT_TRUE(dim_contexte().GLOB_SURFACES.empty());
  EXPECT_EQ(dim_contexte().GLOB_SECTION, nullptr);
}

// The two beam rows under their skew set: a design that ends on the
// certifying search.
class DesignFaults : public DeuxRangees {};

// A section model that the search cannot build ends the design with the
// model's status, recorded under the design's name: the areas are never
// certified under another model. In the stop mode of a run the status is
// no status a caller expects: its two lines on the console and a stop
// without code.
TEST_F(DesignFaults, AModelTheSearchCannotBuildEndsTheDesignWithItsStatus) {
  Construire();
  dim_compteurs().panne_modele_recherche = 1;
  const SC2_STATUT s = Dimensionner(Efforts());
  EXPECT_EQ(s.code, ERR_INTERNE);
  EXPECT_EQ(testing::PileErreurs(), (std::vector<std::string>{"DIM_Dimensionner", "SC2_Dimensionner"}));
  std::string nom, nom_code;
  std::int32_t code = 0;
  SC2_ERR_CONSULTER(1, nom, nom_code, &code);
  EXPECT_EQ(code, ERR_INTERNE);

  reset_all();
  Construire();
  dim_compteurs().panne_modele_recherche = 3;
  testing::CapturedRun run;
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  EXPECT_RUN_STOP(Dimensionner(Efforts()), EXIT_ABNORMAL);
  EXPECT_NE(run.console().find(" Erreur dans Procedure :DIM_Dimensionner"), std::string::npos) << run.console();
  EXPECT_NE(run.console().find(" Erreur : ERR_INTERNE"), std::string::npos) << run.console();
}

// The solver refusing a method's programme (values that are not numbers)
// makes the data beyond what the design computes (53040), known from the
// method's status even when the error stack is full: 50 messages recorded
// before the design leave no room for the solver's.
TEST_F(DesignFaults, ASolverRefusalAfterFiftyMessagesIsStillDataBeyondComputation) {
  for (const bool pile_pleine : {false, true}) {
    reset_all();
    Construire();
    SC2_ERR_EFFACER();
    if (pile_pleine) {
      for (int i = 0; i < ERR_NBRE_MAX_MESSAGES; ++i) {
        SC2_STATUT ancien{ERR_EQUILIBRE, 0};
        ERR_TRAITER("SC2_Solliciter_Section", ancien);
      }
    }
    dim_compteurs().panne_simplexe = 1;
    SC2_STATUT statut_section;
    GBD_SECT* section = GBD_SECT_LST_CHERCHER(testing::SECT, statut_section);
    ASSERT_NE(section, nullptr);
    const std::vector<std::int32_t> lim(4, testing::ELS), etats(4, testing::ETAT);
    const std::vector<std::array<double, 3>> efforts = Efforts();
    SC2_STATUT s;
    DIM_DIMENSIONNER(*section, lim, etats, efforts, 1, s);
    EXPECT_EQ(s.code, ERR_DIM_NON_CALCULABLE) << pile_pleine;
    EXPECT_EQ(SC2_ERR_NBRE_MESSAGES(), pile_pleine ? ERR_NBRE_MAX_MESSAGES : 2) << pile_pleine;
    if (!pile_pleine) {
      // The stack keeps the solver's own code under the method's name.
      std::string nom, nom_code;
      std::int32_t code = 0;
      SC2_ERR_CONSULTER(1, nom, nom_code, &code);
      EXPECT_EQ(nom, "LOC_Optimiser_1");
      EXPECT_EQ(code, ERR_DIM_SIMPLEXE);
      SC2_ERR_CONSULTER(2, nom, nom_code, &code);
      EXPECT_EQ(nom, "DIM_Dimensionner");
      EXPECT_EQ(code, ERR_DIM_NON_CALCULABLE);
    }
  }
}

// A stale solver refusal on the stack does not make another failure data
// beyond computation: the design reads its own status only.
TEST_F(DesignFaults, AnOldSolverMessageOnTheStackDoesNotMisclassifyTheDesign) {
  Construire();
  SC2_ERR_EFFACER();
  SC2_STATUT ancien{ERR_DIM_SIMPLEXE, 0};
  ERR_TRAITER("LOC_Optimiser_1", ancien);
  dim_compteurs().panne_modele_recherche = 1;
  SC2_STATUT statut_section;
  GBD_SECT* section = GBD_SECT_LST_CHERCHER(testing::SECT, statut_section);
  ASSERT_NE(section, nullptr);
  const std::vector<std::int32_t> lim(4, testing::ELS), etats(4, testing::ETAT);
  const std::vector<std::array<double, 3>> efforts = Efforts();
  SC2_STATUT s;
  DIM_DIMENSIONNER(*section, lim, etats, efforts, 1, s);
  EXPECT_EQ(s.code, ERR_INTERNE);
}


// An effort below 1E-100 of the set's largest component is designed as
// zero; the largest itself, and any effort above the floor, as given,
// whatever the set's own scale (the same set at 1E-12 MN keeps them all).
TEST(DesignEfforts, AnEffortVanishingBesideTheLargestIsTakenAsZero) {
  struct Cas {
    std::vector<std::array<double, 3>> donnes;
    std::vector<std::array<double, 3>> pris;
  };
  const double denormal = 4.9e-324;
  const std::vector<Cas> cas = {
      {{{0.01, 0.10, 0.0}, {0.0, 1e-180, 0.0}}, {{0.01, 0.10, 0.0}, {0.0, 0.0, 0.0}}},
      {{{0.01, 0.10, 0.0}, {0.0, 0.0, denormal}}, {{0.01, 0.10, 0.0}, {0.0, 0.0, 0.0}}},
      {{{-0.5, 0.0, 0.0}, {0.0, 2e-101, -4e-102}}, {{-0.5, 0.0, 0.0}, {0.0, 0.0, 0.0}}},
      // At the floor and above: kept.
      {{{0.01, 0.10, 0.0}, {0.0, 1e-101, 0.0}}, {{0.01, 0.10, 0.0}, {0.0, 1e-101, 0.0}}},
      {{{0.01, 0.10, 0.0}, {1e-99, 0.0, 0.0}}, {{0.01, 0.10, 0.0}, {1e-99, 0.0, 0.0}}},
      // A set of small efforts alike keeps every one.
      {{{5e-13, 1.8e-12, 0.0}, {0.0, 1e-15, 1e-16}}, {{5e-13, 1.8e-12, 0.0}, {0.0, 1e-15, 1e-16}}},
      {{{0.0, 1e-200, 0.0}}, {{0.0, 1e-200, 0.0}}},
      {{{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}}, {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}}},
  };
  for (const Cas& c : cas) EXPECT_EQ(DIM_EFFORTS_SANS_EVANESCENTS(c.donnes), c.pris);
}

}  // namespace
}  // namespace kvo::design_test
