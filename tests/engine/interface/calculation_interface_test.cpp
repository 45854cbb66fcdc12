/*
 * Checks the calculation side of the interface: section characteristics, strains and stresses at a
 * point, areas, efforts and equilibrium planes, resistant efforts, interaction diagrams and
 * shutdown. Tests build numbered sections and laws in the engine's global store, call a routine
 * and compare with values worked by hand. They also hold the routines to their failure rules:
 * outputs zeroed, status and detail set, the error stack filled, the efforts frame given back. In
 * stop mode most failures end the run instead of returning. The last group repeats the
 * calculations on a section far from the origin and expects the results of the near one.
 */
#include "engine/interface/calculation_interface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "interface_test_support.h"
#include "core/stop.h"
#include "engine/store/context.h"
#include "engine/interface/cable_interface.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/optimiser/design.h"
#include "engine/store/zone_interface.h"
#include "engine/support/law_test_support.h"
#include "engine/store/section_interface.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/section_state.h"
#include "engine/store/state_interface.h"
#include "engine/store/trace.h"
#include "support/capture.h"

namespace kvo {
namespace {

using testing::LoiLineaire;
using testing::Pile;
using testing::Points;
using testing::Proche;
using testing::Records;
using testing::Rectangle;
using testing::RectangleCentre;
using testing::SectionBuilder;

using VecteurCalculationInterface = std::array<double, 3>;

// The limit state the tests define laws for. Limit state 9 is left without a law to provoke
// ERR_NON_LOI, and ETAT_LIM_MECA works on plain geometry without one.
constexpr std::int32_t ETAT_CALCUL = 6;
constexpr std::int32_t MAT = 1;

class CalculationInterface : public testing::MechanicsFixture {};

// Characteristics.

struct Caracteristiques {
  // The fields start at 9 so that a zero read after a failure proves that the routine wrote it.
  double y_g = 9.0, z_g = 9.0, angle = 9.0, a = 9.0, i1 = 9.0, i2 = 9.0;
};

// The status is handed back unchecked together with whatever the routine wrote, so that failure
// tests can look at both.
Caracteristiques LireCaracteristiques(std::int32_t section, std::int32_t etat, SC2_STATUT& s,
                                   std::optional<std::span<const double>> plan = std::nullopt) {
  Caracteristiques c;
  SC2_CARACTERISTIQUES_MECANIQUES(section, etat, c.y_g, c.z_g, c.angle, c.a, c.i1, c.i2, plan, s);
  return c;
}

// A centred 0.3 x 0.5 rectangle turned by the angle (its 0.5 side along z
// before turning).
Points RectangleTourne(double theta) {
  Points p;
  // The corners stay in counter-clockwise order after the turn. At 30 degrees (0.15, 0.25) goes to
  // (0.1299 - 0.125, 0.075 + 0.2165), about (0.0049, 0.2915).
  for (const auto& [u, v] : Points{{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}})
    p.push_back({u * std::cos(theta) - v * std::sin(theta), u * std::sin(theta) + v * std::cos(theta)});
  return p;
}

// The section's efforts frame is the one the tests give it: (0.1, 0.2, 0.5).
void ExpectRepere(std::int32_t section) {
  double y0 = 0.0, z0 = 0.0, angle = 0.0;
  SC2_STATUT s;
  SC2_LIRE_REPERE_SOLLICITATION(section, y0, z0, angle, s);
  EXPECT_EQ(y0, 0.1);
  EXPECT_EQ(z0, 0.2);
  EXPECT_EQ(angle, 0.5);
}

// The turned rectangles fix which principal moment is called I1. At 30 degrees ∫z² = 0.002625 is
// the larger centroidal moment, so I1 is the larger principal one; at 60 degrees ∫z² = 0.001625 is
// the smaller, so I1 = 0.001125 and the angle becomes -30 degrees. The triangle has equal moments
// of 2.25 and takes 2.25 ± 1.125.
TEST_F(CalculationInterface, MechanicalCharacteristicsInSectionAxesWhateverTheFrame) {
  struct Cas {
    std::string nom;
    Points contour;
    Caracteristiques attendu;
  };
  // A rectangle turned by θ: ∫z² = cos²θ·0.003125 + sin²θ·0.001125, ∫y² the
  // other way round, ∫yz = sinθ·cosθ·(0.001125 - 0.003125); its principal
  // moments are those of the rectangle, in the order of the centroidal ones.
  const std::vector<Cas> cas = {
      {"rectangle", Rectangle(0.0, 0.0, 0.3, 0.5), {0.15, 0.25, 0.0, 0.15, 0.3 * 0.125 / 12, 0.5 * 0.027 / 12}},
      {"right triangle, I1 = I2 and Iyz = -1.125",
       {{0.0, 0.0}, {3.0, 0.0}, {0.0, 3.0}},
       {1.0, 1.0, std::numbers::pi / 4, 4.5, 3.375, 1.125}},
      {"rectangle turned by 30 degrees, I1 > I2",
       RectangleTourne(std::numbers::pi / 6),
       {0.0, 0.0, std::numbers::pi / 6, 0.15, 0.003125, 0.001125}},
      {"rectangle turned by 60 degrees, I1 < I2",
       RectangleTourne(std::numbers::pi / 3),
       {0.0, 0.0, -std::numbers::pi / 6, 0.15, 0.001125, 0.003125}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case builds section 1 anew, so the store is emptied first. No law is needed afterwards,
    // since the mechanical limit state gives the area 0.15 and not E·A.
    engine_reset();
    SectionBuilder(1).zone(1, ZONE_TYPE_CONTOUR, MAT, c.contour);
    SC2_STATUT s;
    // The frame is moved and turned on purpose. The results must still be in section axes, and the
    // frame must be found unchanged after the call.
    SC2_FIXER_REPERE_SOLLICITATION(1, 0.1, 0.2, 0.5, s);
    const Caracteristiques vu = LireCaracteristiques(1, ETAT_LIM_MECA, s);
    ASSERT_EQ(s.code, 0);
    EXPECT_NEAR(vu.y_g, c.attendu.y_g, 1e-12);
    EXPECT_NEAR(vu.z_g, c.attendu.z_g, 1e-12);
    EXPECT_NEAR(vu.angle, c.attendu.angle, 1e-12);
    EXPECT_NEAR(vu.a, c.attendu.a, 1e-12);
    EXPECT_NEAR(vu.i1, c.attendu.i1, 1e-12);
    EXPECT_NEAR(vu.i2, c.attendu.i2, 1e-12);
    ExpectRepere(1);
  }
}

TEST_F(CalculationInterface, CharacteristicsTakeTheTangentModuliAtThePlaneGiven) {
  // Slope 30000 between -1e-3 and 1e-3, plateaus beyond: E·A at the zero
  // plane, nothing under 1.5e-3.
  SC2_STATUT s;
  const std::array<double, 4> eps = {-2e-3, -1e-3, 1e-3, 2e-3};
  const std::array<double, 4> sig = {-30.0, -30.0, 30.0, 30.0};
  SC2_LOI_MULTI_LIN(MAT, ETAT_CALCUL, eps, sig, std::nullopt, std::nullopt, std::nullopt, s);
  ASSERT_EQ(s.code, 0);
  SectionBuilder(1).zone(1, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5));
  // Without a plane the moduli are taken at zero strain, on the sloped part of the law: 30000·0.15
  // = 4500.
  EXPECT_NEAR(LireCaracteristiques(1, ETAT_CALCUL, s).a, 4500.0, 1e-9);
  EXPECT_EQ(s.code, 0);
  const VecteurCalculationInterface plateau = {1.5e-3, 0.0, 0.0};
  // At 1.5e-3 the whole section lies on the plateau, where the slope is 0. E·A vanishes and no
  // centre can be found, so the routine refuses and zeroes its six results.
  const Caracteristiques c = LireCaracteristiques(1, ETAT_CALCUL, s, plateau);
  EXPECT_EQ(s.code, ERR_E_SX_NUL);
  EXPECT_EQ(s.detail, 1);
  for (double v : {c.y_g, c.z_g, c.angle, c.a, c.i1, c.i2}) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(Pile(), (Records{{"SC2_Caracteristiques_Mecaniques", ERR_E_SX_NUL}}));
}

TEST_F(CalculationInterface, CharacteristicsFailures) {
  SC2_STATUT s;
  // Zone 1 inactive: zero area. Section 2: no law for the limit state.
  SectionBuilder(1).zone(1, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5), false);
  SectionBuilder(2).zone(1, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5));
  SC2_FIXER_REPERE_SOLLICITATION(2, 0.1, 0.2, 0.5, s);

  // The section's one zone is inactive, so there is no area to divide by. The detail is the
  // section number.
  Caracteristiques c = LireCaracteristiques(1, ETAT_LIM_MECA, s);
  EXPECT_EQ(s.code, ERR_E_SX_NUL);
  EXPECT_EQ(s.detail, 1);
  EXPECT_EQ(c.a, 0.0);

  const std::array<double, 2> plan_2 = {0.0, 0.0};
  // Section 2 would succeed under this limit state, so the failure comes from the plane alone; the
  // detail is the number of values given.
  c = LireCaracteristiques(2, ETAT_LIM_MECA, s, plan_2);
  EXPECT_EQ(s.code, ERR_DIM_DEFORM);
  EXPECT_EQ(s.detail, 2);
  EXPECT_EQ(c.i1, 0.0);

  // The model build fails: the frame still comes back.
  c = LireCaracteristiques(2, ETAT_CALCUL, s);
  EXPECT_EQ(s.code, ERR_NON_LOI);
  EXPECT_EQ(c.y_g, 0.0);
  // The routine called by the test is the last record, after those of the inner routines that met
  // the error first.
  EXPECT_EQ(Pile().back(), (std::pair<std::string, std::int32_t>{"SC2_Caracteristiques_Mecaniques", ERR_NON_LOI}));
  ExpectRepere(2);

  // Also when the failed build stops the run.
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  testing::CapturedRun run;
  // The failed build now ends the run from inside the routine instead of returning a status. The
  // efforts frame has to be put back on that path too.
  EXPECT_RUN_STOP(LireCaracteristiques(2, ETAT_CALCUL, s), EXIT_ABNORMAL);
  ExpectRepere(2);
}

// Point queries.

TEST_F(CalculationInterface, StrainsAtAPointOfAZoneInTheEffortsFrame) {
  struct Cas {
    std::string nom;
    double m1;
    std::int32_t type_deform;
    // Starting from the section's plane, the zone's strain is m1·plane + own plane + m2, and the
    // reference strain is that less ez2.
    VecteurCalculationInterface attendu;  // plane, zone, reference
  };
  // Frame at (0.1, 0.2) turned by 90 degrees: the point (0.3, 0.5) is
  // (Y, Z) = (0.3, -0.2); the plane (1e-3, 2e-3, 3e-3) gives there
  // 1e-3 - 4e-4 - 9e-4 = -3e-4. The zone's own plane adds 2e-4, m2 = 1e-4,
  // ez2 = 5e-5.
  const std::vector<Cas> cas = {
      {"own plane added", 1.0, TYPE_DEFORM_AJOUTEE, {-3e-4, 0.0, -5e-5}},
      {"m1 = 0 hides the section plane", 0.0, TYPE_DEFORM_AJOUTEE, {0.0, 3e-4, 2.5e-4}},
      {"own plane alone", 1.0, TYPE_DEFORM_PROPRE, {-3e-4, 3e-4, 2.5e-4}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    engine_reset();
    // First case: -3e-4 + 2e-4 + 1e-4 = 0 for the zone and 0 - 5e-5 for the reference. With m1 =
    // 0, or with the own plane alone, the zone is left with 2e-4 + 1e-4 = 3e-4 and the reference
    // is 2.5e-4.
    SectionBuilder(1)
        .zone(1, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5))
        .deformation(1, c.type_deform, {2e-4, 0.0, 0.0});
    SC2_STATUT s;
    // From the frame's origin the point is at (0.2, 0.3). The quarter turn makes that (0.3, -0.2),
    // which tells apart a rotation made the wrong way and one left out.
    SC2_FIXER_REPERE_SOLLICITATION(1, 0.1, 0.2, std::numbers::pi / 2, s);
    SC2_FIXER_MODIF_LOIS_ZONE(1, 1, c.m1, 1e-4, 0.0, 0.0, 0.0, 5e-5, s);
    VecteurCalculationInterface vu = {9.0, 9.0, 9.0};
    const VecteurCalculationInterface plan = {1e-3, 2e-3, 3e-3};
    SC2_DEFORMATION_POINT_ZONE(1, 1, 0.3, 0.5, plan, vu[0], vu[1], vu[2], s);
    ASSERT_EQ(s.code, 0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(vu[i], c.attendu[i], 1e-15) << i;
  }
}

TEST_F(CalculationInterface, PointQueryFailuresGiveZerosAndTheirRecords) {
  SectionBuilder(1).zone(1, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5));
  SC2_STATUT s;
  VecteurCalculationInterface vu = {9.0, 9.0, 9.0};
  const std::array<double, 2> plan_2 = {0.0, 0.0};
  // The wrong plane size is found by the interface routine itself, so the stack holds a single
  // record.
  SC2_DEFORMATION_POINT_ZONE(1, 1, 0.0, 0.0, plan_2, vu[0], vu[1], vu[2], s);
  EXPECT_EQ(s.code, ERR_DIM_DEFORM);
  EXPECT_EQ(s.detail, 2);
  EXPECT_EQ(vu, (VecteurCalculationInterface{0.0, 0.0, 0.0}));
  EXPECT_EQ(Pile(), (Records{{"SC2_Deformation_Point_Zone", ERR_DIM_DEFORM}}));

  // Refilled with 9 because the previous failure left zeros, which would hide a routine that
  // writes nothing.
  vu = {9.0, 9.0, 9.0};
  SC2_DEFORMATION_POINT_ZONE(1, 4, 0.0, 0.0, VecteurCalculationInterface{}, vu[0], vu[1], vu[2], s);
  EXPECT_EQ(s.code, ERR_NON_ZONE);
  EXPECT_EQ(s.detail, 4);
  EXPECT_EQ(vu, (VecteurCalculationInterface{0.0, 0.0, 0.0}));
  EXPECT_EQ(Pile(), (Records{{"GBD_ZONE_Chercher", ERR_NON_ZONE},
                             {"GBD_SECT_Chercher_Zone", ERR_NON_ZONE},
                             {"LOC_Chercher_Zone", ERR_NON_ZONE},
                             {"SC2_Deformation_Point_Zone", ERR_NON_ZONE}}));
}

TEST_F(CalculationInterface, StressAtAPointAndItsBoundCheck) {
  LoiLineaire(MAT, ETAT_CALCUL, 30000.0);
  SC2_STATUT s;
  SC2_FIXER_BORNES_LOI(MAT, ETAT_CALCUL, -1e-3, 2e-3, s);
  SectionBuilder(1).zone(1, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5));
  // m2 = 1e-4 and ez2 = 5e-4 enter the relative stress only; the stress itself is the law read at
  // the strain given.
  SC2_FIXER_MODIF_LOIS_ZONE(1, 1, 1.0, 1e-4, 0.0, 0.0, 0.0, 5e-4, s);
  double sigma = 0.0, relative = 0.0;
  // 30000·1e-3; 30000·(1e-3 + 5e-4) - 30000·1e-4.
  SC2_CONTRAINTE_POINT_ZONE(1, 1, ETAT_CALCUL, 1e-3, sigma, relative, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(sigma, 30.0, 1e-12);
  EXPECT_NEAR(relative, 42.0, 1e-12);

  // 1.6e-3 + 5e-4 passes the upper bound 2e-3: recorded only when checked;
  // the stresses are given all the same.
  SC2_CONTRAINTE_POINT_ZONE(1, 1, ETAT_CALCUL, 1.6e-3, sigma, relative, s);
  EXPECT_EQ(s.code, ERR_EPSILON_MAX);
  EXPECT_EQ(s.detail, 1);
  EXPECT_EQ(Pile(), (Records{{"RDM_Contrainte_Point_Zone", ERR_EPSILON_MAX},
                             {"SC2_Contrainte_Point_Zone", ERR_EPSILON_MAX}}));
  // -1.6e-3 + 5e-4 = -1.1e-3 is under the lower bound -1e-3. With the check off the status still
  // tells of it, but nothing goes on the stack.
  SC2_CONTRAINTE_POINT_ZONE(1, 1, ETAT_CALCUL, -1.6e-3, sigma, relative, s, false);
  EXPECT_EQ(s.code, ERR_EPSILON_MIN);
  EXPECT_EQ(s.detail, 1);
  EXPECT_NEAR(sigma, -48.0, 1e-12);
  EXPECT_TRUE(Pile().empty());

  // No law for the limit state: recorded even without the check.
  SC2_CONTRAINTE_POINT_ZONE(1, 1, 9, 0.0, sigma, relative, s, false);
  EXPECT_EQ(s.code, ERR_NON_LOI);
  EXPECT_EQ(s.detail, MAT);
  EXPECT_EQ(Pile(), (Records{{"GBD_LOI_LST_Chercher", ERR_NON_LOI}, {"SC2_Contrainte_Point_Zone", ERR_NON_LOI}}));
}

TEST_F(CalculationInterface, CreepStateAtAPoint) {
  LoiLineaire(MAT, ETAT_CALCUL, 30000.0);
  SectionBuilder(1)
      .zone(1, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5))
      .zone(2, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5, 0.0, 1.0));
  SC2_STATUT s;
  // Zone 2 is not marked, which lets the end of the test query a zone that does not creep.
  SC2_FIXER_FLUANTE(1, 1, true, s);
  // σ = 30000·(ε1 - (2/30000)·σ), so σ = 20/3; creep strain 2σ/30000;
  // final stress 30000·(2e-3 - 4.444444e-4).
  const VecteurCalculationInterface chargement = {20.0 / 30000.0, 0.0, 0.0};
  const VecteurCalculationInterface finale = {2e-3, 0.0, 0.0};
  std::array<double, 5> vu{};
  // The five results are the loading strain, the final strain, the creep strain, the loading
  // stress and the final stress. Both planes are uniform, so the point chosen has no influence on
  // them.
  SC2_ETAT_POINT_ZONE_FLUAGE(1, 1, ETAT_CALCUL, 2.0 / 30000.0, 0.1, 0.2, chargement, finale, vu[0], vu[1], vu[2], vu[3],
                             vu[4], s);
  ASSERT_EQ(s.code, 0);
  const std::array<double, 5> attendu = {6.666667e-4, 2.0e-3, 4.444444e-4, 6.666667, 46.666667};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(Proche(vu[i], attendu[i], 1e-5)) << i;

  // Plane sizes, each in turn.
  const std::array<double, 2> plan_2 = {0.0, 0.0};
  const std::array<double, 4> plan_4 = {0.0, 0.0, 0.0, 0.0};
  // Both planes have a wrong size. The loading plane is looked at first, so the detail is 4 here
  // and 2 once that plane is right.
  SC2_ETAT_POINT_ZONE_FLUAGE(1, 1, ETAT_CALCUL, 1.0, 0.0, 0.0, plan_4, plan_2, vu[0], vu[1], vu[2], vu[3], vu[4], s);
  EXPECT_EQ(s.code, ERR_DIM_DEFORM);
  EXPECT_EQ(s.detail, 4);
  SC2_ETAT_POINT_ZONE_FLUAGE(1, 1, ETAT_CALCUL, 1.0, 0.0, 0.0, chargement, plan_2, vu[0], vu[1], vu[2], vu[3], vu[4], s);
  EXPECT_EQ(s.code, ERR_DIM_DEFORM);
  EXPECT_EQ(s.detail, 2);
  EXPECT_EQ(Pile(), (Records{{"SC2_Etat_Point_Zone_Fluage", ERR_DIM_DEFORM}}));

  // A zone that does not creep: five zeros, its planes not looked at.
  vu = {9.0, 9.0, 9.0, 9.0, 9.0};
  // The same kind of wrong sizes raises no error here: a zone that does not creep is answered
  // before its planes are checked.
  SC2_ETAT_POINT_ZONE_FLUAGE(1, 2, ETAT_CALCUL, 1.0, 0.0, 0.0, plan_2, plan_4, vu[0], vu[1], vu[2], vu[3], vu[4], s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(vu, (std::array<double, 5>{}));
}

// Areas.

TEST_F(CalculationInterface, GrossAndNetAreaOfAZone) {
  LoiLineaire(MAT, ETAT_CALCUL, 30000.0);
  // A duct of bulk 0.01 in the concrete: it takes its bulk off the concrete
  // under a material limit state, nothing under the mechanical one.
  SectionBuilder(1)
      .zone(1, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5))
      .zone(2, ZONE_TYPE_NUAGE, ENGINE_MATERIAU_ABSENT, {{0.0, -0.15}}, false)
      .mere(2, 1)
      .parametres(2, 0.0, 0.01)
      .zone(3, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.1, 0.1, 0.0, 1.0), false);
  SC2_STATUT s;
  double a = 9.0;
  // The gross area ignores the duct; the net area below is 0.15 - 0.01 = 0.14 although the duct's
  // own zone is inactive. Zone 3, inactive itself, has a gross area of 0.
  SC2_SECTION_BRUTE_ZONE(1, 1, a, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(a, 0.15, 1e-15);
  SC2_SECTION_NETTE_ZONE(1, 1, ETAT_CALCUL, a, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(a, 0.14, 1e-15);
  SC2_SECTION_BRUTE_ZONE(1, 3, a, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(a, 0.0);

  a = 9.0;
  // A net area depends on the limit state's law, and 9 has none. The result is zeroed, not left at
  // 9.
  SC2_SECTION_NETTE_ZONE(1, 1, 9, a, s);
  EXPECT_EQ(s.code, ERR_NON_LOI);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(Pile().back(), (std::pair<std::string, std::int32_t>{"SC2_Section_Nette_Zone", ERR_NON_LOI}));
  a = 9.0;
  SC2_SECTION_BRUTE_ZONE(1, 7, a, s);
  EXPECT_EQ(s.code, ERR_NON_ZONE);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(Pile().back(), (std::pair<std::string, std::int32_t>{"SC2_Section_Brute_Zone", ERR_NON_ZONE}));
}

// Efforts of a plane and solicitation.

class Sollicitation : public CalculationInterface {
 protected:
  // A linear law on a centred rectangle gives the stiffnesses E·A = 4500 and E·I = 30000·0.003125
  // = 93.75, with no coupling between N and My.
  void SetUp() override {
    CalculationInterface::SetUp();
    LoiLineaire(MAT, ETAT_CALCUL, 30000.0);
    SectionBuilder(1).zone(1, ZONE_TYPE_CONTOUR, MAT, RectangleCentre(0.3, 0.5));
  }
};

TEST_F(Sollicitation, EffortsOfAPlaneAndThePlaneOfEfforts) {
  // N = E·A·d1 = 4.5, My = E·I·d2 = 30000·0.003125·2e-3 = 0.1875.
  SC2_STATUT s;
  VecteurCalculationInterface e = {9.0, 9.0, 9.0};
  SC2_DEFORMER_SECTION(1, ETAT_CALCUL, VecteurCalculationInterface{1e-3, 2e-3, 0.0}, e, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(e[0], 4.5, 1e-12);
  EXPECT_NEAR(e[1], 0.1875, 1e-12);
  EXPECT_NEAR(e[2], 0.0, 1e-15);

  VecteurCalculationInterface plan = {0.0, 0.0, 0.0};
  // The inverse of the call above, started from a zero plane: 4.5/4500 = 1e-3 and 0.1875/93.75 =
  // 2e-3.
  SC2_SOLLICITER_SECTION(true, 1, ETAT_CALCUL, VecteurCalculationInterface{4.5, 0.1875, 0.0}, plan, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(plan[0], 1e-3, 1e-12);
  EXPECT_NEAR(plan[1], 2e-3, 1e-12);
  EXPECT_NEAR(plan[2], 0.0, 1e-15);
}

TEST_F(Sollicitation, ThePlaneIsCheckedBeforeTheEfforts) {
  struct Cas {
    std::string nom;
    // Numbers of values to pass, not values. The detail expected is the size of the first vector
    // found wrong, the plane's before the efforts'.
    std::size_t plan, efforts;
    SC2_STATUT attendu;
  };
  const std::vector<Cas> cas = {
      {"both wrong", 2, 4, {ERR_DIM_DEFORM, 2}},
      {"efforts wrong", 3, 2, {ERR_DIM_EFFORT, 2}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<double> plan(c.plan, 0.0);
    std::vector<double> efforts(c.efforts, 9.0);
    SC2_STATUT s;
    SC2_DEFORMER_SECTION(1, ETAT_CALCUL, plan, efforts, s);
    EXPECT_EQ(s.code, c.attendu.code);
    EXPECT_EQ(s.detail, c.attendu.detail);
    // The efforts come back zeroed over the length the caller gave, even when that length is
    // itself the error.
    EXPECT_EQ(efforts, std::vector<double>(c.efforts, 0.0));
    EXPECT_EQ(Pile(), (Records{{"SC2_Deformer_Section", c.attendu.code}}));
    SC2_SOLLICITER_SECTION(false, 1, ETAT_CALCUL, efforts, plan, s);
    EXPECT_EQ(s.code, c.attendu.code);
    EXPECT_EQ(s.detail, c.attendu.detail);
    EXPECT_EQ(Pile(), (Records{{"SC2_Solliciter_Section", c.attendu.code}}));
  }
  // Both vectors have the right size here, so the call gets as far as the search for section 3,
  // which was not created.
  SC2_STATUT s;
  VecteurCalculationInterface plan{};
  SC2_SOLLICITER_SECTION(false, 3, ETAT_CALCUL, VecteurCalculationInterface{}, plan, s);
  EXPECT_EQ(s.code, ERR_NON_SECTION);
  EXPECT_EQ(s.detail, 3);
  EXPECT_EQ(Pile(), (Records{{"GBD_SECT_LST_Chercher", ERR_NON_SECTION}, {"SC2_Solliciter_Section", ERR_NON_SECTION}}));
}

TEST_F(Sollicitation, TheTraceGetsItsTwoLinesWhateverTheSwitch) {
  const std::filesystem::path fichier = std::filesystem::path(::testing::TempDir()) / "kvo_solliciter.tra";
  SC2_STATUT s;
  SC2_FIXER_TRACE_DIMENSIONNEMENT(99, fichier.string(), true, false, s);
  ASSERT_EQ(s.code, 0);
  VecteurCalculationInterface plan{};
  SC2_SOLLICITER_SECTION(true, 1, ETAT_CALCUL, VecteurCalculationInterface{4.5, 0.0, 0.0}, plan, s);
  EXPECT_EQ(s.code, 0);
  // The trace is closed before the file is opened for reading, so that what was written is on
  // disk.
  SC2_CLORE_TRACE_DIMENSIONNEMENT();
  std::ifstream in(fichier);
  std::stringstream texte;
  texte << in.rdbuf();
  // The search's own end line may follow.
  EXPECT_EQ(texte.str().substr(0, 24), "    Solliciter section\n\n");
  std::filesystem::remove(fichier);
}

// Four bars of 5e-4 m² at (±0.1, ±0.2), E = 200000 with stress limits
// ±500/1.15 (strain bounds ±2.1739e-3): N balanced up to 4·5e-4·434.7826.
class Barres : public CalculationInterface {
 protected:
  void SetUp() override {
    CalculationInterface::SetUp();
    // The divisor is 1.15 in single precision widened to double, which gives 434.7826177 and not
    // 434.7826087. N_MAX uses the same figure, so that both describe one resistance.
    const double f = 500.0 / double(1.15f);
    LoiLineaire(MAT, ETAT_CALCUL, 200000.0, std::nullopt, -f, f);
    SectionBuilder(1)
        .zone(1, ZONE_TYPE_NUAGE, MAT, {{0.1, 0.2}, {-0.1, 0.2}, {-0.1, -0.2}, {0.1, -0.2}})
        .parametres(1, 5e-4, 5e-4);
  }
  static constexpr double N_MAX = 4 * 5e-4 * 434.7826177;
};

TEST_F(Barres, BeyondTheBoundsTheStrictSearchFindsNoEquilibrium) {
  SC2_STATUT s;
  VecteurCalculationInterface plan{};
  // The bars' stiffness is 200000·2e-3 = 400, so N = 1 needs a strain of 2.5e-3, past the bound of
  // 2.1739e-3. Without strictness the balancing plane is still returned, along with
  // ERR_EPSILON_LIM.
  SC2_SOLLICITER_SECTION(false, 1, ETAT_CALCUL, VecteurCalculationInterface{1.0, 0.0, 0.0}, plan, s);
  EXPECT_EQ(s.code, ERR_EPSILON_LIM);
  EXPECT_TRUE(Proche(plan[0], 1.0 / (200000.0 * 2e-3), 1e-9));
  // The plane is also the start of the search, so it is cleared to make the strict search begin
  // afresh.
  plan = {};
  SC2_SOLLICITER_SECTION(true, 1, ETAT_CALCUL, VecteurCalculationInterface{1.0, 0.0, 0.0}, plan, s);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(Pile(), (Records{{"SC2_Solliciter_Section", ERR_EQUILIBRE}}));
}

TEST_F(Barres, ResistantEffortAlongADirection) {
  struct Cas {
    std::string nom;
    VecteurCalculationInterface base, delta;
    double k_min, k_max;
    SC2_STATUT attendu;
    // An expected k of 0 marks a refused case: the loop then wants k zeroed and the single
    // ERR_K_MIN record.
    double k;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // N_MAX is about 0.8696. A base of -0.5 therefore leaves room for k = 1.3696, while a kmin of 1
  // is already out of balance and refused. The search needs an equilibrium at kmin and finite
  // bounds.
  const std::vector<Cas> cas = {
      {"k in [0, 2]", {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 0.0, 2.0, {0, 0}, N_MAX},
      {"from a base effort", {-0.5, 0.0, 0.0}, {1.0, 0.0, 0.0}, 0.0, 2.0, {0, 0}, N_MAX + 0.5},
      {"kmin = kmax, balanced", {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 0.5, 0.5, {0, 0}, 0.5},
      {"no equilibrium at kmin", {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 1.0, 2.0, {ERR_K_MIN, 0}, 0.0},
      {"kmin not a number", {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, nan, 2.0, {ERR_K_MIN, 0}, 0.0},
      {"kmax infinite", {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 0.0, inf, {ERR_K_MIN, 0}, 0.0},
      // k near 0.87 in a bracket of 2e60: 2e60 / 2^200 is still far above
      // the tolerance.
      {"a bracket too wide for 200 halvings", {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 0.0, 2e60, {ERR_K_MIN, 0}, 0.0},
      // Near 8.7e11 neighbouring doubles are 1.2e-4 apart: the bracket stops
      // narrowing above the tolerance.
      {"k beyond the resolution of the tolerance", {0.0, 0.0, 0.0}, {1e-12, 0.0, 0.0}, 0.0, 2e12, {0, 0},
       N_MAX * 1e12},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    SC2_STATUT s;
    double k = 9.0;
    SC2_EFFORT_RESISTANT_LIMITE(true, 1, ETAT_CALCUL, c.base, c.delta, c.k_min, c.k_max, k, s);
    EXPECT_EQ(s.code, c.attendu.code);
    EXPECT_EQ(s.detail, c.attendu.detail);
    if (c.k == 0.0) {
      EXPECT_EQ(k, 0.0);
      EXPECT_EQ(Pile(), (Records{{"SC2_Effort_Resistant_Limite", ERR_K_MIN}}));
    } else {
      EXPECT_TRUE(Proche(k, c.k, 1e-5));
    }
  }
  SC2_STATUT s;
  double k = 9.0;
  const std::array<double, 2> delta_2 = {1.0, 0.0};
  // The increment is checked for size like the base effort, and k is zeroed on this refusal as
  // well.
  SC2_EFFORT_RESISTANT_LIMITE(true, 1, ETAT_CALCUL, VecteurCalculationInterface{}, delta_2, 0.0, 1.0, k, s);
  EXPECT_EQ(s.code, ERR_DIM_EFFORT);
  EXPECT_EQ(s.detail, 2);
  EXPECT_EQ(k, 0.0);
}

TEST_F(Barres, InteractionDiagramThroughTheInterface) {
  // Plane (N, My) at Mz = 0; on the axes: N = ±N_MAX and, the bars at the
  // bound on either side, My = ±N_MAX·0.2.
  DiagramTable mat_plan(3, 3);
  // Rows are the diagram's two axes followed by the effort held fixed, and columns are N, My, Mz.
  // The identity therefore draws N against My with Mz held at the value passed next.
  mat_plan(0, 0) = 1.0;
  mat_plan(1, 1) = 1.0;
  mat_plan(2, 2) = 1.0;
  DiagramTable xy(2, 4);
  SC2_STATUT s;
  SC2_DIAGRAMME_INTERACTION(true, 1, ETAT_CALCUL, mat_plan, 0.0, xy, s);
  ASSERT_EQ(s.code, 0);
  // The four bars sit at z = ±0.2 and all reach the stress bound in pure bending, so the moment is
  // N_MAX·0.2, about 0.1739.
  const double m = N_MAX * 0.2;
  const std::array<std::array<double, 2>, 4> attendus = {{{N_MAX, 0.0}, {0.0, m}, {-N_MAX, 0.0}, {0.0, -m}}};
  for (std::int32_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(xy(0, j), attendus[static_cast<std::size_t>(j)][0], 2e-3 * N_MAX) << j;
    EXPECT_NEAR(xy(1, j), attendus[static_cast<std::size_t>(j)][1], 2e-3 * m) << j;
  }

  // Four points pass above and three are refused. The limit is enforced in the diagram routine,
  // which records the error before the interface does.
  DiagramTable trois(2, 3);
  SC2_DIAGRAMME_INTERACTION(true, 1, ETAT_CALCUL, mat_plan, 0.0, trois, s);
  EXPECT_EQ(s.code, ERR_NBRE_PTS_DGI);
  EXPECT_EQ(Pile(), (Records{{"DGI_Interaction", ERR_NBRE_PTS_DGI}, {"SC2_Diagramme_Interaction", ERR_NBRE_PTS_DGI}}));
}

// Stop mode: only the solicitation's own failures come back.

TEST_F(Barres, InStopModeOnlyTheSolicitationFailuresComeBack) {
  // From here on a failure ends the run unless the routine is one that hands it back. The calls
  // before the table return normally; those in the table must stop.
  SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
  SC2_STATUT s;
  VecteurCalculationInterface plan{};
  SC2_SOLLICITER_SECTION(false, 1, ETAT_CALCUL, VecteurCalculationInterface{1.0, 0.0, 0.0}, plan, s);
  EXPECT_EQ(s.code, ERR_EPSILON_LIM);
  plan = {};
  SC2_SOLLICITER_SECTION(true, 1, ETAT_CALCUL, VecteurCalculationInterface{1.0, 0.0, 0.0}, plan, s);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
  // A stress query without check hands its bound failure to no one.
  double sigma = 0.0, relative = 0.0;
  SC2_CONTRAINTE_POINT_ZONE(1, 1, ETAT_CALCUL, 0.01, sigma, relative, s, false);
  // 0.01 is far past the strain bound of 2.1739e-3. The status reports it, but with the check off
  // nothing is recorded, so the run is not stopped.
  EXPECT_EQ(s.code, ERR_EPSILON_MAX);

  struct Cas {
    std::string routine;
    std::string code;
    std::function<void(SC2_STATUT&)> appel;
  };
  const std::array<double, 2> deux = {0.0, 0.0};
  const std::vector<Cas> cas = {
      {"SC2_Deformer_Section", "ERR_DIM_DEFORM",
       [&](SC2_STATUT& st) {
         VecteurCalculationInterface e{};
         SC2_DEFORMER_SECTION(1, ETAT_CALCUL, deux, e, st);
       }},
      {"SC2_Effort_Resistant_Limite", "ERR_K_MIN",
       [](SC2_STATUT& st) {
         double k = 0.0;
         // kmin = 1 exceeds N_MAX. The strict searches inside only hand their failure back, and it
         // is ERR_K_MIN that ends the run.
         SC2_EFFORT_RESISTANT_LIMITE(true, 1, ETAT_CALCUL, VecteurCalculationInterface{}, VecteurCalculationInterface{1.0, 0.0, 0.0}, 1.0, 2.0, k, st);
       }},
      {"SC2_Caracteristiques_Mecaniques", "ERR_DIM_DEFORM",
       [&](SC2_STATUT& st) { LireCaracteristiques(1, ETAT_CALCUL, st, deux); }},
      {"SC2_Tendre_Cable", "ERR_DIM_TAB",
       [](SC2_STATUT& st) {
         const std::array<std::int32_t, 1> zones = {1};
         // One zone against no stress at all: the sizes are compared before the zone is looked at,
         // otherwise its four points would give another error.
         SC2_TENDRE_CABLE(1, ETAT_CALCUL, false, zones, {}, st);
       }},
      {"SC2_Injecter_Cable", "ERR_PTS_CABLE",
       [](SC2_STATUT& st) { SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(1, 1, VecteurCalculationInterface{}, st); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.routine);
    // The capture is made anew for each case, so that the console text compared holds the message
    // of that stop alone.
    testing::CapturedRun run;
    SC2_STATUT st;
    EXPECT_RUN_STOP(c.appel(st), EXIT_ABNORMAL);
    // The code's name is padded with spaces to a fixed width, so the width must be no less than
    // the longest name tested.
    EXPECT_EQ(run.console(), " Erreur dans Procedure :" + c.routine + "\n Erreur : " + c.code +
                                 std::string(ERR_LONGUEUR_NOM_CODE - c.code.size(), ' ') + "\n");
  }
}

// Shutdown.

TEST_F(CalculationInterface, ShutdownLeavesAnEmptyStoreAndTheStartingParameters) {
  testing::SectionPrecontrainte();
  SC2_STATUT s;
  // Everything the shutdown has to clear is filled first: laws, points, zones, a section state
  // and, through the area query below, the built section model.
  SC2_CREER_ETAT(testing::SECTION, 5, VecteurCalculationInterface{}, s);
  ASSERT_EQ(s.code, 0);
  double a = 0.0;
  SC2_SECTION_BRUTE_ZONE(testing::SECTION, testing::ZONE_BETON, a, s);
  ASSERT_TRUE(section_model().existe);
  const std::filesystem::path fichier = std::filesystem::path(::testing::TempDir()) / "kvo_quitter.tra";
  SC2_FIXER_TRACE_DIMENSIONNEMENT(99, fichier.string(), true, true, s);
  // Both parameters are moved off their starting values, 1e-5 and 200, so that finding those
  // values again proves a reset.
  engine().PAR_PRECISION = 1e-3;
  engine().PAR_NB_ITERATIONS_MAX = 7;

  SC2_QUITTER();
  EXPECT_EQ(GBD_SECT_LST_NBRE(), 0);
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 0);
  EXPECT_TRUE(engine().point_pool.noeuds.empty());
  EXPECT_TRUE(engine().zone_pool.noeuds.empty());
  EXPECT_TRUE(engine().zone_state_pool.noeuds.empty());
  EXPECT_TRUE(engine().section_state_pool.noeuds.empty());
  EXPECT_TRUE(engine().section_pool.noeuds.empty());
  EXPECT_TRUE(engine().law_pool.noeuds.empty());
  EXPECT_FALSE(section_model().existe);
  EXPECT_EQ(engine().PAR_PRECISION, 1e-5);
  EXPECT_EQ(engine().PAR_NB_ITERATIONS_MAX, 200);
  // Shutting down does not close the trace. The test has to do it before it can remove the file.
  EXPECT_TRUE(SC2_CANAL_TRACE().is_open());
  SC2_CLORE_TRACE_DIMENSIONNEMENT();
  std::filesystem::remove(fichier);

  // The engine works again from the creation of sections.
  SectionBuilder(1).zone(1, ZONE_TYPE_CONTOUR, MAT, Rectangle(0.0, 0.0, 0.3, 0.5));
  // The mechanical limit state needs no law, so a single new zone is enough to show that the
  // emptied store can be used again.
  const Caracteristiques c = LireCaracteristiques(1, ETAT_LIM_MECA, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(c.a, 0.15, 1e-15);
}

TEST_F(CalculationInterface, ReinitialisingTheLawsKeepsTheSections) {
  testing::SectionPrecontrainte();
  SC2_REINIT_LOI();
  EXPECT_EQ(GBD_LOI_LST_NBRE(), 0);
  EXPECT_EQ(GBD_SECT_LST_NBRE(), 1);
  SC2_STATUT s;
  double a = 0.0;
  // The section is still there, so the failure comes from the missing law and not from
  // ERR_NON_SECTION.
  SC2_SECTION_NETTE_ZONE(testing::SECTION, testing::ZONE_BETON, testing::ETAT_A, a, s);
  EXPECT_EQ(s.code, ERR_NON_LOI);
}

// Far from the data origin: every calculation on the whole section works
// about a point of the section, its efforts and planes carried to and from
// the data frame. A section of dyadic coordinates (exact in double) built at
// the origin (section 1) and moved by (1024, 2048) m (section 2), both with
// the data frame: each entry gives at the far section the origin's result
// carried by the lever arm, computed identically about the section's point
// (areas, inertias, resistant factor and designed coefficients equal to the
// bit; efforts, planes and points within the rounding of the carry).
class RepereLoin : public CalculationInterface {
 protected:
  static constexpr std::int32_t ORIGINE = 1;
  static constexpr std::int32_t LOIN = 2;
  static constexpr std::int32_t BETON = 1;
  static constexpr std::int32_t ACIER = 2;
  static constexpr std::int32_t ELU = 1;
  static constexpr std::int32_t ETAT_SAUVE = 1;
  // Powers of two, so that adding them to the section's dyadic coordinates is exact and both
  // sections have identical shapes.
  static constexpr std::array<double, 2> D = {1024.0, 2048.0};

  void SetUp() override {
    CalculationInterface::SetUp();
    SC2_STATUT s;
    SC2_LOI_PARABOLE_RECTANGLE(BETON, ELU, 20.0, 0.002, 0.0035, s);
    ASSERT_EQ(s.code, 0);
    SC2_LOI_PASSIF_PALIER(ACIER, ELU, 200000.0, 500.0 / double(1.15f), std::nullopt, std::nullopt, true, s);
    ASSERT_EQ(s.code, 0);
    // Both sections share the same laws, so a difference between their results can come from their
    // position alone.
    Construire(ORIGINE, {0.0, 0.0});
    Construire(LOIN, D);
  }

  // Concrete 0.25 x 0.5 centred on c, two bars of 5 cm2 at the bottom and
  // two at the top (designable zones 2 and 3), a saved state.
  static void Construire(std::int32_t numero, const std::array<double, 2>& c) {
    // Moves corners and bars by the same offset. Section 1 goes through it too, with a zero
    // offset, so one description serves for both sections.
    const auto deplace = [&](const Points& p) {
      Points q;
      for (const auto& [y, z] : p) q.push_back({y + c[0], z + c[1]});
      return q;
    };
    SectionBuilder(numero)
        .zone(1, ZONE_TYPE_CONTOUR, BETON, deplace(RectangleCentre(0.25, 0.5)))
        .zone(2, ZONE_TYPE_NUAGE, ACIER, deplace({{-0.0625, -0.1875}, {0.0625, -0.1875}}))
        .parametres(2, 5e-4, 5e-4)
        .zone(3, ZONE_TYPE_NUAGE, ACIER, deplace({{-0.0625, 0.1875}, {0.0625, 0.1875}}))
        .parametres(3, 5e-4, 5e-4);
    SC2_STATUT s;
    for (const std::int32_t z : {2, 3}) {
      // Marks the bars whose quantity the design may choose; the concrete zone stays as it is.
      SC2_FIXER_DIMENSIONNABLE(numero, z, true, s);
      ASSERT_EQ(s.code, 0);
    }
    SC2_CREER_ETAT(numero, ETAT_SAUVE, VecteurCalculationInterface{0.0, 0.0, 0.0}, s);
    ASSERT_EQ(s.code, 0);
  }

  // Efforts about the section's middle given about the data origin.
  static VecteurCalculationInterface AuLoin(const VecteurCalculationInterface& e) { return {e[0], e[1] + e[0] * D[1], e[2] - e[0] * D[0]}; }
  // A plane of the section's middle in the data frame, and back.
  static VecteurCalculationInterface PlanAuLoin(const VecteurCalculationInterface& p) { return {p[0] - p[1] * D[1] + p[2] * D[0], p[1], p[2]}; }
  // Undoes PlanAuLoin by adding the terms back. With d2 = 1e-3 the constant term moves by 2.048,
  // far more than the strains compared, hence a tolerance that grows with the lever arm.
  static VecteurCalculationInterface PlanLocal(const VecteurCalculationInterface& p) { return {p[0] + p[1] * D[1] - p[2] * D[0], p[1], p[2]}; }
  // The rounding of a carry by the lever arm of a value of the size.
  static double Arrondi(double taille) { return 8.0 * std::numeric_limits<double>::epsilon() * taille * D[1]; }
};

TEST_F(RepereLoin, CharacteristicsAreTheOriginsMovedByTheDistance) {
  SC2_STATUT s;
  const Caracteristiques o = LireCaracteristiques(ORIGINE, ELU, s);
  ASSERT_EQ(s.code, 0);
  const Caracteristiques l = LireCaracteristiques(LOIN, ELU, s);
  ASSERT_EQ(s.code, 0);
  // The inertias and the angle are those about the section's own centre, so the move must not
  // change a single bit. The centre itself is compared after the distance is taken off.
  EXPECT_EQ(l.a, o.a);
  EXPECT_EQ(l.i1, o.i1);
  EXPECT_EQ(l.i2, o.i2);
  EXPECT_EQ(l.angle, o.angle);
  EXPECT_NEAR(l.y_g - D[0], o.y_g, Arrondi(1.0));
  EXPECT_NEAR(l.z_g - D[1], o.z_g, Arrondi(1.0));
}

TEST_F(RepereLoin, EffortsOfAPlaneAndThePlaneOfEffortsAreCarried) {
  // A dyadic plane (carried exactly) within the laws' bounds: -2^-12,
  // 3 x 2^-11, 5 x 2^-14.
  const VecteurCalculationInterface plan = {-0.000244140625, 0.00146484375, 0.00030517578125};
  SC2_STATUT s;
  VecteurCalculationInterface eo{}, el{};
  SC2_DEFORMER_SECTION(ORIGINE, ELU, plan, eo, s);
  ASSERT_EQ(s.code, 0);
  // The carried constant term is -2^-12 - 3 + 0.3125 = -2.687744140625, which a double holds
  // exactly, so both sections see the same strains.
  SC2_DEFORMER_SECTION(LOIN, ELU, PlanAuLoin(plan), el, s);
  ASSERT_EQ(s.code, 0);
  EXPECT_EQ(el[0], eo[0]);
  // N·2048 is taken off My and N·1024 added back to Mz to return to the section's middle. Those
  // products are rounded, so the moments get a tolerance where N must match exactly.
  EXPECT_NEAR(el[1] - el[0] * D[1], eo[1], Arrondi(std::abs(eo[0])));
  EXPECT_NEAR(el[2] + el[0] * D[0], eo[2], Arrondi(std::abs(eo[0])));

  // Dyadic efforts: carried exactly, the same search from the same start.
  const VecteurCalculationInterface efforts = {0.5, 0.0625, -0.03125};
  VecteurCalculationInterface po{}, pl{};
  SC2_SOLLICITER_SECTION(true, ORIGINE, ELU, efforts, po, s);
  ASSERT_EQ(s.code, 0);
  // The efforts become (0.5, 1024.0625, -512.03125). Both searches start from the zero plane,
  // which is zero in either frame, so they can follow the same steps.
  SC2_SOLLICITER_SECTION(true, LOIN, ELU, AuLoin(efforts), pl, s);
  ASSERT_EQ(s.code, 0);
  const VecteurCalculationInterface local = PlanLocal(pl);
  EXPECT_EQ(pl[1], po[1]);
  EXPECT_EQ(pl[2], po[2]);
  // The constant term contains both curvatures times the lever arms, so its tolerance is scaled by
  // the two together.
  EXPECT_NEAR(local[0], po[0], Arrondi(std::abs(po[1]) + std::abs(po[2])));
}

TEST_F(RepereLoin, ResistantEffortIsTheOrigins) {
  const VecteurCalculationInterface base = {0.25, 0.0, 0.0};
  const VecteurCalculationInterface delta = {0.0, 0.125, 0.015625};
  SC2_STATUT s;
  double ko = 0.0, kl = 0.0;
  SC2_EFFORT_RESISTANT_LIMITE(true, ORIGINE, ELU, base, delta, 0.0, 8.0, ko, s);
  ASSERT_EQ(s.code, 0);
  // The increment is carried as an effort of its own: no N, moments alone.
  SC2_EFFORT_RESISTANT_LIMITE(true, LOIN, ELU, AuLoin(base), AuLoin(delta), 0.0, 8.0, kl, s);
  ASSERT_EQ(s.code, 0);
  // Both factors start at 0, so their equality would also hold if neither had been computed; this
  // rules that out.
  EXPECT_GT(ko, 0.0);
  EXPECT_EQ(kl, ko);
}

TEST_F(RepereLoin, InteractionCutAtAFixedNormalEffortIsTheOriginsMoved) {
  // The My - Mz cut at N = 0.5: about the data origin every moment of the
  // far section's cut takes N times the lever arm.
  DiagramTable mat_plan(3, 3);
  // The first axis is My, the second Mz, and the last row holds N fixed at the value given.
  mat_plan(0, 1) = 1.0;
  mat_plan(1, 2) = 1.0;
  mat_plan(2, 0) = 1.0;
  const double n = 0.5;
  DiagramTable xo(2, 8), xl(2, 8);
  SC2_STATUT s;
  SC2_DIAGRAMME_INTERACTION(true, ORIGINE, ELU, mat_plan, n, xo, s);
  ASSERT_EQ(s.code, 0);
  SC2_DIAGRAMME_INTERACTION(true, LOIN, ELU, mat_plan, n, xl, s);
  ASSERT_EQ(s.code, 0);
  for (std::int32_t j = 0; j < xo.colonnes(); ++j) {
    // With N = 0.5 the far diagram is shifted by 1024 along My and by -512 along Mz. Both shifts
    // are undone before the points are compared one by one.
    EXPECT_NEAR(xl(0, j) - n * D[1], xo(0, j), Arrondi(n)) << j;
    EXPECT_NEAR(xl(1, j) + n * D[0], xo(1, j), Arrondi(n)) << j;
  }
}

TEST_F(RepereLoin, DesignGivesTheOriginsAreas) {
  const std::vector<std::int32_t> lim = {ELU, ELU}, etats = {ETAT_SAUVE, ETAT_SAUVE};
  const std::vector<VecteurCalculationInterface> efforts = {{0.25, 0.25, 0.0}, {-0.125, -0.0625, 0.015625}};
  DiagramTable to(3, 2), tl(3, 2);
  for (std::int32_t j = 0; j < 2; ++j) {
    // One column is one load case. The first becomes (0.25, 512.25, -256) and the second (-0.125,
    // -256.0625, 128.015625) for the far section.
    const VecteurCalculationInterface loin = AuLoin(efforts[static_cast<std::size_t>(j)]);
    for (std::int32_t c = 0; c < 3; ++c) {
      to(c, j) = efforts[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)];
      tl(c, j) = loin[static_cast<std::size_t>(c)];
    }
  }
  SC2_STATUT so, sl;
  SC2_DIMENSIONNER(ORIGINE, lim, etats, to, 1, so);
  SC2_DIMENSIONNER(LOIN, lim, etats, tl, 1, sl);
  EXPECT_EQ(so.code, 0);
  EXPECT_EQ(sl.code, so.code);
  for (const std::int32_t z : {2, 3}) {
    // The two starting values differ, so coefficients that were not written could not pass for
    // equal.
    double co = -1.0, cl = -2.0;
    SC2_LIRE_C_REMPLISSAGE(ORIGINE, z, co, so);
    SC2_LIRE_C_REMPLISSAGE(LOIN, z, cl, sl);
    EXPECT_EQ(cl, co) << "zone " << z;
  }
  // The frames come back as they were: efforts about the data origin.
  double y0 = 9.0, z0 = 9.0, angle = 9.0;
  SC2_LIRE_REPERE_SOLLICITATION(LOIN, y0, z0, angle, sl);
  EXPECT_EQ((std::array<double, 3>{y0, z0, angle}), (std::array<double, 3>{0.0, 0.0, 0.0}));
}

}  // namespace
}  // namespace kvo
