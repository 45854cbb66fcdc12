/*
 * Checks the calculation model of a section: its zones ranked from 1, each with its geometry, hole
 * parameters, fill coefficient and a working copy of its law. A test stores laws, describes zones
 * through a builder, calls modele to build the model and get a status, then reads the entries by
 * rank. That order matters, since laws, zones and model are shared engine state rather than
 * objects of the test. Refused sections are judged by status and by the stack of error records,
 * and a rank outside the model by the run stopping.
 */
#include "engine/mechanics/section_model.h"
#include "engine/store/routine_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/stop.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "support/capture.h"

namespace kvo::section_model_test {
namespace {

// The laws: concrete C20 (material 1, hole type 2000) and elastic steel
// (material 2), steel's hole type as given.
using testing::LoisBetonAcierElastique;
using testing::NouveauMoteur;
using testing::Pile;
using testing::Records;
using testing::RectangleCentre;
using testing::SectionBuilder;

// Adds access by rank to the shared fixture. Several tests loop over cases and reset the engine
// themselves with NouveauMoteur, so that one case's laws and zones don't leak into the next.
class SectionModel : public testing::MechanicsFixture {
 protected:
  // Hands back a reference into the shared model, not a copy, so each check reads what the latest
  // build left there. The rank is the position in zone number order, from 1, not the zone number.
  static ZONE_CALCUL& Entree(std::int32_t rang) { return section_model().entree(rang); }
};

// The zones are declared as 30, 10, 20, 40 on purpose: ranks must follow the zone numbers, giving
// 10, 20, 30, 40, whatever the order of creation.
TEST_F(SectionModel, EntriesInZoneOrderWithTheirGeometryInTheEffortsFrame) {
  LoisBetonAcierElastique(TYPE_TROU_ENCOMBREMENT);
  SectionBuilder sb;
  sb.zone(30, ZONE_TYPE_NUAGE, 2, {{0.1, 0.2}, {-0.1, 0.2}})
      .parametres(30, 3e-4, 5e-4)
      .mere(30, 10)
      .zone(10, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.3, 0.5))
      .zone(20, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.1, 0.1), false)
      .mere(20, 10)
      .zone(40, ZONE_TYPE_NUAGE, ENGINE_MATERIAU_ABSENT, {{0.0, -0.2}})
      .parametres(40, 1e-4, 2e-3)
      .mere(40, 10)
      .activer(40, false);
  SC2_STATUT s;
  // Frame at (0.1, 0.2) turned by 90 degrees: y' = z - 0.2, z' = -(y - 0.1).
  SC2_FIXER_REPERE_SOLLICITATION(1, 0.1, 0.2, std::acos(-1.0) / 2, s);
  ASSERT_EQ(s.code, 0);
  // Set after the frame is fixed and before the build, which has to combine the two when it fills
  // DEFORM_ZONE.
  sb.deformation(10, TYPE_DEFORM_AJOUTEE, {1e-4, 0.0, 0.0});
  ASSERT_EQ(sb.modele(1).code, 0);
  const kvo::SectionModel& m = section_model();
  ASSERT_EQ(m.GLOB_NBRE_ZONES(), 4);
  EXPECT_EQ(Entree(1).NUM_ZONE, 10);
  EXPECT_EQ(Entree(2).NUM_ZONE, 20);
  EXPECT_EQ(Entree(3).NUM_ZONE, 30);
  EXPECT_EQ(Entree(4).NUM_ZONE, 40);
  // The bars of zone 30 at (0.1, 0.2) and (-0.1, 0.2).
  ASSERT_EQ(Entree(3).YZ_POINTS.size(), 4u);
  // Points are stored flat as y', z' pairs, hence 4 values for 2 bars. The second bar gives y' =
  // 0.2 - 0.2 = 0 and z' = -(-0.1 - 0.1) = 0.2. A tolerance is needed because the cosine of a
  // rounded quarter turn is not exactly 0.
  EXPECT_NEAR(Entree(3).YZ_POINTS[0], 0.0, 1e-15);
  EXPECT_NEAR(Entree(3).YZ_POINTS[1], 0.0, 1e-15);
  EXPECT_NEAR(Entree(3).YZ_POINTS[2], 0.0, 1e-15);
  EXPECT_NEAR(Entree(3).YZ_POINTS[3], 0.2, 1e-15);
  // Daughters in rank order, inactive ones included; mothers by rank.
  EXPECT_EQ(Entree(1).TAB_RANGS_FILLES, (std::vector<std::int32_t>{2, 3, 4}));
  // Rank 0 stands for no mother; it can't clash with an entry, as ranks start at 1.
  EXPECT_EQ(Entree(1).RANG_MERE, 0);
  for (std::int32_t r : {2, 3, 4}) EXPECT_EQ(Entree(r).RANG_MERE, 1);
  // Activity and parameters.
  EXPECT_TRUE(Entree(1).EST_ACTIVE);
  // Two routes to inactivity are covered: zone 20 is created inactive, zone 40 is switched off
  // afterwards.
  EXPECT_FALSE(Entree(2).EST_ACTIVE);
  EXPECT_TRUE(Entree(3).EST_ACTIVE);
  EXPECT_FALSE(Entree(4).EST_ACTIVE);
  // Exact equality holds here because the parameters are carried over without arithmetic.
  EXPECT_EQ(Entree(3).P_MATIERE, 3e-4);
  EXPECT_EQ(Entree(3).P_TROU, 5e-4);   // hole type 2000: the bulk
  EXPECT_EQ(Entree(4).P_TROU, 2e-3);   // a duct: its bulk
  EXPECT_EQ(Entree(2).P_TROU, 0.0);
  // The zone's own plane (1e-4, 0, 0) stays uniform in the efforts frame,
  // shifted by nothing since its gradient is zero.
  EXPECT_EQ(Entree(1).DEFORM_ZONE, (std::array<double, 3>{1e-4, 0.0, 0.0}));
  EXPECT_EQ(Entree(1).LOI.NUM_MATERIAU, 1);
  EXPECT_EQ(Entree(1).LOI.EPSILONS, testing::LoiStockee(1, 1).EPSILONS);
  // A zone without material gets an empty law instead of a refusal.
  EXPECT_EQ(Entree(2).LOI.EPSILONS.size(), 0u);
}

// The matter and hole parameters by the hole type of the zone's law.
TEST_F(SectionModel, HoleParametersByHoleType) {
  // Expected P_TROU for a hole type: p_trou_nuage for the bars, whose parameters are 3e-4 then
  // 5e-4, and p_trou_profil for the profile, with 0.01 then 0.02.
  struct Cas {
    std::int32_t trou;
    double p_trou_nuage;
    double p_trou_profil;
  };
  // The hole takes the second parameter, the first, or nothing. The last type splits the two kinds
  // of zone: bars leave no hole, while a profile still takes its first parameter, 0.01.
  for (const Cas& c : std::vector<Cas>{{TYPE_TROU_ENCOMBREMENT, 5e-4, 0.02},
                                       {TYPE_TROU_MATERIAU, 3e-4, 0.01},
                                       {TYPE_TROU_SANS_TROU, 0.0, 0.0},
                                       {TYPE_TROU_BRUT, 0.0, 0.01}}) {
    // Must come before the laws and the builder, since every pass defines material 2 and zones 1
    // to 3 again.
    NouveauMoteur();
    LoisBetonAcierElastique(c.trou);
    SectionBuilder sb;
    sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1, 1))
        .zone(2, ZONE_TYPE_NUAGE, 2, {{0.0, 0.0}})
        .parametres(2, 3e-4, 5e-4)
        .mere(2, 1)
        .zone(3, ZONE_TYPE_PROFIL, 2, {{0.0, 0.0}, {0.1, 0.0}})
        .parametres(3, 0.01, 0.02)
        .mere(3, 1)
        .remplissage(2, 0.7);
    ASSERT_EQ(sb.modele(1).code, 0) << c.trou;
    EXPECT_EQ(Entree(2).P_TROU, c.p_trou_nuage) << c.trou;
    EXPECT_EQ(Entree(3).P_TROU, c.p_trou_profil) << c.trou;
    // With the gross hole type the bars' own fill of 0.7 is overridden by 0; the other types keep
    // it.
    EXPECT_EQ(Entree(2).C_REMPLISSAGE, c.trou == TYPE_TROU_BRUT ? 0.0 : 0.7) << c.trou;
  }
}

TEST_F(SectionModel, MechanicalCharacteristicsTakeTheUnitLaw) {
  SectionBuilder sb;
  // Material 7 has no law at all: none is looked up.
  sb.zone(1, ZONE_TYPE_CONTOUR, 7, RectangleCentre(1, 1))
      .zone(2, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 7, RectangleCentre(0.2, 0.2))
      .mere(2, 1)
      .zone(3, ZONE_TYPE_NUAGE, 7, {{0.3, 0.3}})
      .parametres(3, 3e-4, 5e-4)
      .mere(3, 1)
      .zone(4, ZONE_TYPE_PROFIL, 7, {{0.0, 0.0}, {0.1, 0.0}})
      .parametres(4, 0.01, 0.02)
      .zone(5, ZONE_TYPE_NUAGE, ENGINE_MATERIAU_ABSENT, {{-0.3, -0.3}})
      .parametres(5, 1e-3, 1e-3)
      .mere(5, 1);
  // This state replaces the numbered one of the other tests, and the build succeeds although
  // material 7 would otherwise be refused for want of a law.
  ASSERT_EQ(sb.modele(ETAT_LIM_MECA).code, 0);
  GBD_LOI unite;
  GBD_LOI_MECA(unite);
  // Stops at 4 because zone 5 has no material, so the unit law isn't expected of it.
  for (std::int32_t r = 1; r <= 4; ++r) {
    EXPECT_TRUE(Entree(r).EST_ACTIVE) << r;
    EXPECT_EQ(Entree(r).LOI.EPSILONS, unite.EPSILONS);
    EXPECT_EQ(Entree(r).LOI.COEFFS, unite.COEFFS);
  }
  EXPECT_EQ(Entree(2).C_REMPLISSAGE, 0.0);  // its mother has a material
  EXPECT_EQ(Entree(3).C_REMPLISSAGE, 0.0);
  // Holes follow the same pattern as the gross type: 0 for bars, the first parameter for a
  // profile. The duct of zone 5 takes off nothing either, whereas in an ordinary state its bulk
  // counts.
  EXPECT_EQ(Entree(3).P_TROU, 0.0);
  EXPECT_EQ(Entree(4).P_TROU, 0.01);
  EXPECT_EQ(Entree(5).P_TROU, 0.0);
}

TEST_F(SectionModel, AModifiedLawIsTransformedInTheModelOnly) {
  LoisBetonAcierElastique(TYPE_TROU_SANS_TROU);
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1, 1));
  SC2_STATUT s;
  SC2_FIXER_MODIF_LOIS_ZONE(1, 1, 1.0, 0.001, 0.0, 0.0, 0.0005, 0.0007, s);
  ASSERT_EQ(s.code, 0);
  ASSERT_EQ(sb.modele(1).code, 0);
  const GBD_LOI& stockee = testing::LoiStockee(1, 1);
  // Interval starts moved by -m2 in the copy, not in the store.
  EXPECT_DOUBLE_EQ(Entree(1).LOI.EPSILONS[2], stockee.EPSILONS[2] - 0.001);
  EXPECT_EQ(stockee.EPSILONS[2], 0.002);
  EXPECT_EQ(Entree(1).MODIF_LOI_2, 0.001);
  EXPECT_EQ(Entree(1).EPSILON_M_Z_1, 0.0005);
  EXPECT_EQ(Entree(1).EPSILON_M_Z_2, 0.0007);
  // Neutral values, a factor of 1 and zero shifts, must bring the stored law back exactly, which
  // shows that modifications don't pile up from one build to the next.
  SC2_FIXER_MODIF_LOIS_ZONE(1, 1, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, s);
  ASSERT_EQ(sb.modele(1).code, 0);
  EXPECT_EQ(Entree(1).LOI.EPSILONS, stockee.EPSILONS);
  EXPECT_EQ(Entree(1).MODIF_LOI_2, 0.0);
}

TEST_F(SectionModel, EmptySectionsAndReleases) {
  SectionBuilder sb;
  // No zone and no law exist yet: an empty section is a valid model of 0 zones, not an error.
  ASSERT_EQ(sb.modele(1).code, 0);
  EXPECT_EQ(section_model().GLOB_NBRE_ZONES(), 0);
  LoisBetonAcierElastique(TYPE_TROU_SANS_TROU);
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1, 1));
  ASSERT_EQ(sb.modele(1).code, 0);
  // Building twice must leave 1 zone, not 2: a build replaces the previous model.
  ASSERT_EQ(sb.modele(1).code, 0);
  EXPECT_EQ(section_model().GLOB_NBRE_ZONES(), 1);
  EFF_VIDER();
  // Releasing a model that is already empty must be harmless.
  EFF_VIDER();
  EXPECT_EQ(section_model().GLOB_NBRE_ZONES(), 0);
}

// One refused section: how to build it, the status expected and the error stack, listed from the
// routine that found the fault out to the one that was called.
struct CasErreur {
  const char* nom;
  std::function<void(SectionBuilder&)> construire;
  SC2_STATUT attendu;
  Records pile;
};

// The status detail depends on the error: the mother's number when she is inactive or missing, the
// daughter's when the types don't fit, the material's when the law is lacking.
TEST_F(SectionModel, TheModelsRefusals) {
  const std::vector<CasErreur> cas = {
      {"active zone, inactive mother",
       [](SectionBuilder& sb) {
         sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1, 1), false)
             .zone(2, ZONE_TYPE_NUAGE, 2, {{0, 0}})
             .parametres(2, 1e-4, 1e-4)
             .mere(2, 1);
       },
       {ERR_MERE_INACTIVE, 1},
       {{routine_name::LOC_Zone_Calcul, ERR_MERE_INACTIVE}, {routine_name::EFF_Section_Calcul, ERR_MERE_INACTIVE}}},
      {"designable contour in a designable contour",
       [](SectionBuilder& sb) {
         sb.zone(1, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(1, 1))
             .zone(2, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(0.5, 0.5))
             .mere(2, 1);
       },
       {ERR_TYPE_MERE, 2},
       {{routine_name::LOC_Liste_Filles, ERR_TYPE_MERE}, {routine_name::EFF_Section_Calcul, ERR_TYPE_MERE}}},
      {"partly filled bars in a filled designable contour",
       [](SectionBuilder& sb) {
         // Zone 1 sets no fill and so counts as filled, at 1; bars at 0.5 inside it are refused.
         sb.zone(1, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(1, 1))
             .zone(2, ZONE_TYPE_NUAGE, 2, {{0, 0}})
             .parametres(2, 1e-4, 1e-4)
             .remplissage(2, 0.5)
             .mere(2, 1);
       },
       {ERR_TYPE_MERE, 2},
       {{routine_name::LOC_Liste_Filles, ERR_TYPE_MERE}, {routine_name::EFF_Section_Calcul, ERR_TYPE_MERE}}},
      {"a daughter in a point cloud",
       [](SectionBuilder& sb) {
         // Daughters 3 and 2 are both wrong and 3 is declared first, yet 2 is reported: the check
         // goes in zone number order. Being inactive and without material doesn't excuse them.
         sb.zone(1, ZONE_TYPE_NUAGE, 2, {{0, 0}})
             .parametres(1, 1e-4, 1e-4)
             .zone(3, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, RectangleCentre(1, 1), false)
             .mere(3, 1)
             .zone(2, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, RectangleCentre(1, 1), false)
             .mere(2, 1);
       },
       {ERR_TYPE_MERE, 2},
       {{routine_name::LOC_Liste_Filles, ERR_TYPE_MERE}, {routine_name::EFF_Section_Calcul, ERR_TYPE_MERE}}},
      {"an inactive zone without law",
       [](SectionBuilder& sb) { sb.zone(1, ZONE_TYPE_CONTOUR, 9, RectangleCentre(1, 1), false); },
       {ERR_NON_LOI, 9},
       {{routine_name::GBD_LOI_LST_Chercher, ERR_NON_LOI}, {routine_name::LOC_Zone_Calcul, ERR_NON_LOI}, {routine_name::EFF_Section_Calcul, ERR_NON_LOI}}},
      {"a mother that is no zone",
       [](SectionBuilder& sb) { sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1, 1)).mere(1, 5); },
       {ERR_NON_MERE, 5},
       {{routine_name::GBD_ZONE_Chercher, ERR_NON_ZONE},
        {routine_name::GBD_SECT_Chercher_Zone, ERR_NON_ZONE},
        {routine_name::GBD_SECT_Pt_Zone_Mere, ERR_NON_MERE},
        {routine_name::LOC_Zone_Calcul, ERR_NON_MERE}, {routine_name::EFF_Section_Calcul, ERR_NON_MERE}}},
  };
  for (const CasErreur& c : cas) {
    NouveauMoteur();
    LoisBetonAcierElastique(TYPE_TROU_SANS_TROU);
    SectionBuilder sb;
    c.construire(sb);
    // Clears records left while the section was being described, so that the stack compared below
    // comes from the build alone.
    SC2_ERR_EFFACER();
    const SC2_STATUT s = sb.modele(1);
    EXPECT_EQ(s.code, c.attendu.code) << c.nom;
    EXPECT_EQ(s.detail, c.attendu.detail) << c.nom;
    EXPECT_EQ(Pile(), c.pile) << c.nom;
  }
}

// Counterpart of the refusals: zone 4, filled at 0.3, passes only because its mother's fill is 0,
// and zone 7 shows that a plain contour may sit in a designable one.
TEST_F(SectionModel, AcceptedMotherAndDaughterTypes) {
  LoisBetonAcierElastique(TYPE_TROU_SANS_TROU);
  SectionBuilder sb;
  // An inactive zone under an inactive mother passes; a designable contour
  // of fill 0 accepts any bars; one of fill 1 accepts bars of fill 1.
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1, 1), false)
      .zone(2, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.5, 0.5), false)
      .mere(2, 1)
      .zone(3, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(1, 1))
      .remplissage(3, 0.0)
      .zone(4, ZONE_TYPE_NUAGE, 2, {{0, 0}})
      .parametres(4, 1e-4, 1e-4)
      .remplissage(4, 0.3)
      .mere(4, 3)
      .zone(5, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(1, 1))
      .zone(6, ZONE_TYPE_NUAGE, 2, {{0, 0}})
      .parametres(6, 1e-4, 1e-4)
      .mere(6, 5)
      .zone(7, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.1, 0.1), false)
      .mere(7, 5);
  const SC2_STATUT s = sb.modele(1);
  EXPECT_EQ(s.code, 0);
}

// The model holds one zone, so 2 and 0 are the nearest ranks outside it on either side. Such a
// rank ends the run instead of returning a status.
TEST_F(SectionModel, ARankOutsideTheModelStopsTheRun) {
  LoisBetonAcierElastique(TYPE_TROU_SANS_TROU);
  ASSERT_EQ(testing::ModeleRectangle(1, 1).code, 0);
  EXPECT_EQ(EFF_ENTREE(1).NUM_ZONE, 1);
  EXPECT_RUN_STOP(EFF_ENTREE(2), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(EFF_ENTREE(0), EXIT_ABNORMAL);
}

}  // namespace
}  // namespace kvo::section_model_test
