/*
 * Builds creep models from small sections and checks what the build leaves in its zone table: hole
 * and fill values, mother and daughter ranks, creep coefficients and approximated laws. Laws,
 * zones and creep coefficients are set first, then ModeleFluage turns them into the model that the
 * area and effort routines read. That model lives in a shared context, apart from the calculation
 * model of section_model(), and several tests check that neither stands in for the other.
 */
#include "engine/creep/creep_model.h"

#include <gtest/gtest.h>

#include "creep_test_support.h"
#include "engine/creep/creep_equilibrium.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/zone_areas.h"

namespace kvo {
namespace {

using testing::Fluante;
using testing::LoiLin;
using testing::ModeleFluage;
using testing::Points;
using testing::Rectangle;
using testing::RectangleCentre;
using testing::SectionBuilder;

constexpr std::int32_t ETAT_MODELE = 1;
constexpr std::int32_t BETON_FLUAGE = 1;
constexpr std::int32_t ACIER_FLUAGE = 2;

class CreepModel : public testing::CreepFixture {};

// Four points, hence the factor 4 in the areas expected of the bars.
const Points QuatreBarres = {{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}};

// Returns a reference and not a copy, so each call sees the model as the last build or release
// left it.
creep::CreepContext& C() { return creep::creep(); }

// A section without zones is a valid build: existe is true with NB_ZONES at 0, so the flag, not
// the zone count, tells whether a model stands.
TEST_F(CreepModel, EmptySectionBuildsAnEmptyTableAndReleasingTwiceDoesNothing) {
  SectionBuilder b;
  EXPECT_EQ(ModeleFluage(b, ETAT_MODELE).code, 0);
  EXPECT_EQ(C().NB_ZONES, 0);
  EXPECT_TRUE(C().calcul.existe);
  creep::EFF_G_VIDER();
  creep::EFF_G_VIDER();
  EXPECT_FALSE(C().calcul.existe);
}

// A profile whose law has hole type 2003 carries nothing and takes nothing
// off its mother in the creep model; the calculation model keeps its matter
// parameter and its coefficient. Bars behave alike in both.
TEST_F(CreepModel, HoleTypeBrutEmptiesProfilesAndCloudsBesideTheCalculationModel) {
  LoiLin(BETON_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 30000.0);
  LoiLin(ACIER_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 200000.0, TYPE_TROU_BRUT);
  SectionBuilder b;
  b.zone(1, ZONE_TYPE_CONTOUR, BETON_FLUAGE, RectangleCentre(0.3, 0.5))
      .zone(2, ZONE_TYPE_PROFIL, ACIER_FLUAGE, {{-0.1, 0.0}, {0.1, 0.0}})
      .mere(2, 1)
      .parametres(2, 0.01, 0.02)
      .zone(3, ZONE_TYPE_NUAGE, ACIER_FLUAGE, QuatreBarres)
      .mere(3, 1)
      .parametres(3, 5e-4, 5e-4);
  // Both models are built from the same section, so that any difference between their entries
  // comes from the builds themselves.
  ASSERT_EQ(b.modele(ETAT_MODELE).code, 0);
  ASSERT_EQ(ModeleFluage(b, ETAT_MODELE).code, 0);
  const ZONE_CALCUL& profil_fluage = C().calcul.entree(2);
  EXPECT_EQ(profil_fluage.P_TROU, 0.0);
  EXPECT_EQ(profil_fluage.C_REMPLISSAGE, 0.0);
  EXPECT_EQ(profil_fluage.P_MATIERE, 0.01);
  const ZONE_CALCUL& profil_calcul = section_model().entree(2);
  // The hole is the matter parameter 0.01, not the second parameter 0.02.
  EXPECT_EQ(profil_calcul.P_TROU, 0.01);
  EXPECT_EQ(profil_calcul.C_REMPLISSAGE, 1.0);
  EXPECT_EQ(C().calcul.entree(3).P_TROU, 0.0);
  EXPECT_EQ(C().calcul.entree(3).C_REMPLISSAGE, 0.0);
  // Both models stand side by side.
  creep::EFF_G_VIDER();
  EXPECT_TRUE(section_model().existe);
}

// The two parameters differ on purpose: a hole of 5e-4 shows that the first was taken, where the
// room of the bars would have given 9e-4.
TEST_F(CreepModel, HoleTypeMateriauTakesTheMatterParameter) {
  LoiLin(BETON_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 30000.0);
  LoiLin(ACIER_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 200000.0, TYPE_TROU_MATERIAU);
  SectionBuilder b;
  b.zone(1, ZONE_TYPE_CONTOUR, BETON_FLUAGE, RectangleCentre(0.3, 0.5))
      .zone(2, ZONE_TYPE_NUAGE, ACIER_FLUAGE, QuatreBarres)
      .mere(2, 1)
      .parametres(2, 5e-4, 9e-4);
  ASSERT_EQ(ModeleFluage(b, ETAT_MODELE).code, 0);
  EXPECT_EQ(C().calcul.entree(2).P_TROU, 5e-4);
  // The link is stored on both sides, as ranks counted from 1. Here ranks and zone numbers
  // coincide because the zones are added in the order 1, 2.
  EXPECT_EQ(C().calcul.entree(1).TAB_RANGS_FILLES, std::vector<std::int32_t>{2});
  EXPECT_EQ(C().calcul.entree(2).RANG_MERE, 1);
}

// Both zones share one material but only zone 1 is given a coefficient: creep belongs to the zone,
// not to its material.
TEST_F(CreepModel, CreepingZonesGetTheirCoefficientAndApproximatedLaw) {
  LoiLin(BETON_FLUAGE, ETAT_MODELE, LOI_LINEAIRE_POSITIVE, 30000.0);
  SectionBuilder b;
  b.zone(1, ZONE_TYPE_CONTOUR, BETON_FLUAGE, Rectangle(0, 0, 1, 1)).zone(2, ZONE_TYPE_CONTOUR, BETON_FLUAGE, Rectangle(2, 0, 3, 1));
  Fluante(1, 0.5 / 30000.0);
  ASSERT_EQ(ModeleFluage(b, ETAT_MODELE).code, 0);
  EXPECT_TRUE(C().fluage_de(1).EST_FLUANTE);
  EXPECT_EQ(C().fluage_de(1).C_FLUAGE, 0.5 / 30000.0);
  // 0 below zero strain, E·ε above: two affine pieces.
  const GBD_LOI& aff = C().fluage_de(1).LOI_AFF_PAR_MOR;
  ASSERT_EQ(GBD_LOI_NBRE_INTERV(aff), 2);
  // Index 1 is the second piece: it starts at strain 0, and column 1 of its coefficients holds the
  // slope, 30000.
  EXPECT_EQ(GBD_LOI_PT_EPSILONS(aff)[1], 0.0);
  EXPECT_EQ(GBD_LOI_PT_COEFFS(aff).colonne(1)[1], 30000.0);
  EXPECT_FALSE(C().fluage_de(2).EST_FLUANTE);
  // A zone that does not creep keeps a law of no piece, so the number of pieces tells whether
  // there is an approximated law to use.
  EXPECT_EQ(GBD_LOI_NBRE_INTERV(C().fluage_de(2).LOI_AFF_PAR_MOR), 0);
  // No law to approximate in the mechanical pseudo limit state.
  ASSERT_EQ(ModeleFluage(b, ETAT_LIM_MECA).code, 0);
  // Read again through the context, since the rebuild may have replaced what aff refers to. The
  // zone still counts as creeping, but the two pieces of the former build are gone.
  EXPECT_TRUE(C().fluage_de(1).EST_FLUANTE);
  EXPECT_EQ(GBD_LOI_NBRE_INTERV(C().fluage_de(1).LOI_AFF_PAR_MOR), 0);
}

// The refusals of the build, each with its detail and its records.
TEST_F(CreepModel, RefusesForbiddenDaughtersAndActiveZonesUnderInactiveMothers) {
  struct Cas {
    const char* nom;
    std::int32_t code;
    // The zone at fault: the daughter when its kind is forbidden in its mother (2, then 3), but
    // the mother when she is inactive (4).
    std::int32_t detail;
    // The records run from the inner routine that refuses to the build that passes the refusal on.
    std::vector<std::pair<std::string, std::int32_t>> pile;
  };
  // The case numbers are positions in the table below, so the two must stay in the same order; any
  // number past 1 falls to the inactive mother.
  const auto construire = [](int cas, SectionBuilder& b) {
    switch (cas) {
      case 0:  // a cloud in a cloud
        b.zone(1, ZONE_TYPE_NUAGE, ACIER_FLUAGE, QuatreBarres).zone(2, ZONE_TYPE_NUAGE, ACIER_FLUAGE, {{0.0, 0.0}}).mere(2, 1);
        break;
      // Zone 2, a void in a contour, is allowed; the refusal comes from zone 3, placed in that
      // void.
      case 1:  // a void in a void
        b.zone(1, ZONE_TYPE_CONTOUR, BETON_FLUAGE, RectangleCentre(1, 1))
            .zone(2, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.5, 0.5), false)
            .mere(2, 1)
            .zone(3, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.2, 0.2), false)
            .mere(3, 2);
        break;
      default:  // an active zone under an inactive mother
        b.zone(4, ZONE_TYPE_CONTOUR, BETON_FLUAGE, RectangleCentre(1, 1), false)
            .zone(5, ZONE_TYPE_NUAGE, ACIER_FLUAGE, {{0.0, 0.0}})
            .mere(5, 4)
            .parametres(5, 1e-4, 1e-4);
        break;
    }
  };
  const std::vector<Cas> cas = {
      {"cloud in cloud", ERR_TYPE_MERE, 2, {{"LOC_Liste_Filles", ERR_TYPE_MERE}, {"EFF_G_Section_Calcul", ERR_TYPE_MERE}}},
      {"void in void", ERR_TYPE_MERE, 3, {{"LOC_Liste_Filles", ERR_TYPE_MERE}, {"EFF_G_Section_Calcul", ERR_TYPE_MERE}}},
      {"inactive mother", ERR_MERE_INACTIVE, 4,
       {{"LOC_G_Zone_Calcul", ERR_MERE_INACTIVE}, {"EFF_G_Section_Calcul", ERR_MERE_INACTIVE}}},
  };
  for (std::size_t i = 0; i < cas.size(); ++i) {
    SCOPED_TRACE(cas[i].nom);
    // Each case starts from an empty store, which is why the two laws are defined again in every
    // turn.
    reset_all();
    LoiLin(BETON_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 30000.0);
    LoiLin(ACIER_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 200000.0);
    SectionBuilder b;
    construire(static_cast<int>(i), b);
    // Cleared after the section is set up and just before the build, so that the pile compared
    // below holds the records of the build alone.
    SC2_ERR_EFFACER();
    const SC2_STATUT s = ModeleFluage(b, ETAT_MODELE);
    EXPECT_EQ(s.code, cas[i].code);
    EXPECT_EQ(s.detail, cas[i].detail);
    EXPECT_EQ(testing::Pile(), cas[i].pile);
  }
}

// An inactive mother is refused only for an active daughter; here both are inactive and the build
// goes through.
TEST_F(CreepModel, InactiveZoneUnderInactiveMotherBuilds) {
  LoiLin(BETON_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 30000.0);
  SectionBuilder b;
  b.zone(1, ZONE_TYPE_CONTOUR, BETON_FLUAGE, RectangleCentre(1, 1), false)
      .zone(2, ZONE_TYPE_CONTOUR, BETON_FLUAGE, RectangleCentre(0.2, 0.2), false)
      .mere(2, 1);
  EXPECT_EQ(ModeleFluage(b, ETAT_MODELE).code, 0);
}

// Net areas: the contour's own area, less a void removed whole and the bars
// by their room per point.
TEST_F(CreepModel, NetAreasTakeOffVoidsAndBars) {
  LoiLin(BETON_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 30000.0);
  LoiLin(ACIER_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 200000.0, TYPE_TROU_ENCOMBREMENT);
  SectionBuilder b;
  b.zone(1, ZONE_TYPE_CONTOUR, BETON_FLUAGE, RectangleCentre(0.3, 0.5))
      .zone(2, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.1, 0.1), false)
      .mere(2, 1)
      .zone(3, ZONE_TYPE_NUAGE, ACIER_FLUAGE, QuatreBarres)
      .mere(3, 1)
      .parametres(3, 5e-4, 6e-4);
  ASSERT_EQ(ModeleFluage(b, ETAT_MODELE).code, 0);
  const double a_vide = 0.01;
  // The room per bar is the second parameter, 6e-4, so the four bars take off 0.0024.
  const double n_p = 4 * 6e-4;
  // 0.15 - 0.01 - 0.0024 = 0.1376. The void is removed although it is itself inactive.
  EXPECT_NEAR(creep::EFF_SURFACE_ZONE(1), 0.15 - a_vide - n_p, 1e-15);
  EXPECT_NEAR(creep::EFF_SURFACE_RANG_ZONE(3), 4 * 5e-4, 1e-15);  // its own matter
  EXPECT_EQ(creep::EFF_SURFACE_ZONE(2), 0.0);                      // inactive
  // An unknown zone gives 0 just as an inactive one does, so a caller cannot tell them apart by
  // the area.
  EXPECT_EQ(creep::EFF_SURFACE_ZONE(99), 0.0);
  // The calculation model is not built: its areas are another table's.
  EXPECT_FALSE(section_model().existe);
}

// A zone whose own plane replaces the section's (+1328) ignores the
// section's planes, creeping or not.
TEST_F(CreepModel, OwnPlaneZoneIgnoresTheSectionPlanes) {
  LoiLin(BETON_FLUAGE, ETAT_MODELE, LOI_LINEAIRE, 30000.0);
  SectionBuilder b;
  b.zone(1, ZONE_TYPE_CONTOUR, BETON_FLUAGE, Rectangle(0, 0, 1, 1)).deformation(1, TYPE_DEFORM_PROPRE, {0.001, 0.0, 0.0});
  Fluante(1, 0.5 / 30000.0);
  ASSERT_EQ(ModeleFluage(b, ETAT_MODELE).code, 0);
  // These planes and the section's plane below all differ from the zone's own 0.001, so using any
  // of them would change the efforts.
  const std::array<creep::Plan, 2> etapes = {creep::Plan{0.01, 0.2, 0.3}, creep::Plan{-0.02, 0.1, 0.0}};
  std::array<double, 3> e;
  SC2_STATUT s;
  creep::EFF_G_EFFORTS_SECTION({0.5, 0.5, 0.5}, 2, etapes, e, nullptr, s);
  // Both stages at 0.001: mechanical strain 0.001 - 0.5 * 0.001.
  EXPECT_NEAR(e[0], 15.0, 1e-12);
  // The force 15 acts at the centre (0.5, 0.5) of the square, hence 15 x 0.5 for each moment, the
  // second with a minus sign.
  EXPECT_NEAR(e[1], 7.5, 1e-12);
  EXPECT_NEAR(e[2], -7.5, 1e-12);
}

}  // namespace
}  // namespace kvo
