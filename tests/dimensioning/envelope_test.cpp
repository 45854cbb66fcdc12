/*
 * Checks how the designed steel is carried from one set of loadings to the next and written back
 * to the section. The tests read a beam with two designable zones, then call preparer, which must
 * come first because it declares the zones and creates the work vectors. Coefficients enter either
 * through the engine's zones or straight into the vectors of the dimensioning context. Results are
 * read back from those vectors, the text note and the zones themselves.
 */
#include "dimensioning/envelope.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/simple_records.h"
#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_test_support.h"
#include "engine/store/zone_interface.h"

namespace kvo::testing {
namespace {

// Two designable zones: INF (3 HA25) and F20 (5 HA20).
const std::string kDeuxZones =
    poutre("  FERR F20 TITR 'Cinq HA20' MATE B500 DIAM 20 DIME OUI\n"
           "   POIN NUME 11 Y -0.1 Z 0.2 NUME 12 Y -0.05 Z 0.2 NUME 13 Y 0.0 Z 0.2 NUME 14 Y 0.05 Z 0.2\n"
           "        NUME 15 Y 0.1 Z 0.2 FIN_POIN FIN_FERR\n") +
    "FIN_\n";

// Positions count from 1, in the order of the designable zones. The tests fill positions 1 then 2
// of a vector just created empty, so the replacement must also accept the position just past the
// end.
void mettre(UEF_VECTOR& v, std::int32_t k, double c) {
  KVO_DOUBLE d;
  d.m_la_valeur = c;
  VECTOR_REMPLACER(v, k, d);
}
std::vector<double> valeurs(const UEF_VECTOR& v) {
  std::vector<double> out;
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(v); ++k) out.push_back(KVO_CP_DOUBLE(*VECTOR_COPIER(v, k)).m_la_valeur);
  return out;
}
// Sets the coefficient in the engine, where the envelope reads it, and not in a work vector.
void fixer(std::int32_t section, const ZoneDimensionnable& z, double c) {
  SC2_STATUT s;
  SC2_FIXER_C_REMPLISSAGE(section, z.numero_zone_sc2, c, s);
}

// The rows are successive sets on one envelope, so their order matters: in the last, 0.9 replaces
// 0.5 while 0.1 leaves the 0.7 of the second row.
TEST(Envelope, KeepsTheLargestCoefficientOfEachZoneOverTheSets) {
  DimeRun run(kDeuxZones);
  const std::int32_t section = DimeRun::preparer("POUTRE");
  const auto zones = KVO_ZONES_DIMENSIONNABLES("POUTRE", section);
  const UEF_VECTOR& enveloppe = dimensioning().Rem_zone_dim_toutes_sollicitations;
  const std::vector<std::pair<std::array<double, 2>, std::vector<double>>> ensembles = {
      {{0.5, 0.0}, {0.5, 0.0}},  // the first set is stored as it is, 0 included
      {{0.4, 0.7}, {0.5, 0.7}},
      {{0.5, 0.7}, {0.5, 0.7}},
      {{0.9, 0.1}, {0.9, 0.7}},
  };
  for (const auto& [coefficients, attendu] : ensembles) {
    fixer(section, zones[0], coefficients[0]);
    fixer(section, zones[1], coefficients[1]);
    KVO_ENVELOPPER_ACIERS_DIMENSIONNES_TOUTES_SOLLICITATIONS("POUTRE");
    EXPECT_EQ(valeurs(enveloppe), attendu);
  }
}

// Changes of 3 and 4 cm2 make 5 cm2; unchanged coefficients make 0.
TEST(Envelope, VariationIsTheNormOfTheChangesOfDesignedArea) {
  DimeRun run(kDeuxZones);
  const std::int32_t section = DimeRun::preparer("POUTRE");
  const auto zones = KVO_ZONES_DIMENSIONNABLES("POUTRE", section);
  // The area at coefficient 1 is the full area of the zone, so dividing a wanted area by it gives
  // the coefficient: for INF, 3 / 14.73 = 0.204.
  const double a1 = KVO_AIRE_DIMENSIONNEE(section, zones[0].numero_zone_sc2, 1.0);
  const double a2 = KVO_AIRE_DIMENSIONNEE(section, zones[1].numero_zone_sc2, 1.0);
  UEF_VECTOR& courante = dimensioning().Rem_zone_dim_sollicitation_ite_courante;
  mettre(courante, 1, 3.0e-4 / a1);
  mettre(courante, 2, 4.0e-4 / a2);
  // The previous vector is still empty and counts as zero steel: sqrt(3² + 4²) = 5 cm2.
  EXPECT_NEAR(KVO_VARIATION_QUANTITE_ACIER("POUTRE"), 5.0e-4, 1e-15);
  // The call also copies the current coefficients over the previous ones, which is why the same
  // call repeated gives 0.
  EXPECT_EQ(valeurs(dimensioning().Rem_zone_dim_sollicitation_ite_precedente), valeurs(courante));
  EXPECT_EQ(KVO_VARIATION_QUANTITE_ACIER("POUTRE"), 0.0);
  // Removing the steel gives 5 cm2 again: the norm ignores the sign of the changes.
  mettre(courante, 1, 0.0);
  mettre(courante, 2, 0.0);
  EXPECT_NEAR(KVO_VARIATION_QUANTITE_ACIER("POUTRE"), 5.0e-4, 1e-15);
}

// F20: P = pi 0.02^2 / 4 per point, 5 points, envelope 0.8: 12.57 cm2 and a
// bar of 0.02 sqrt(0.8) = 17.9 mm.
TEST(Envelope, WriteBackGivesExplicitZonesTheirCoefficientAndMinimalDiameter) {
  // Areas and diameters are printed rounded up, except when negligible: 0.0005 cm2 (bar 0.11 mm)
  // prints as 0, whereas 0.0012 cm2 (bar 0.17 mm) already prints as 1.
  const std::vector<std::tuple<double, std::string, double>> cas = {
      {0.8, "13cm2 - diametre minimal:18mm", 0.018},
      {5.0e-8 / (5.0 * 3.1415926e-4), "0cm2 - diametre minimal:0mm", 0.0},
      {1.2e-7 / (5.0 * 3.1415926e-4), "1cm2 - diametre minimal:1mm", 0.001},
  };
  for (const auto& [c, texte, diametre] : cas) {
    // A new run for each case, so that the note holds the bullets of one write-back only.
    DimeRun run(kDeuxZones);
    const std::int32_t section = DimeRun::preparer("POUTRE");
    const auto zones = KVO_ZONES_DIMENSIONNABLES("POUTRE", section);
    UEF_VECTOR& enveloppe = dimensioning().Rem_zone_dim_toutes_sollicitations;
    mettre(enveloppe, 1, 0.5);
    mettre(enveloppe, 2, c);
    KVO_AFFECTER_ACIERS_DIMENSIONNES("POUTRE", section);
    // INF: 0.5 x 14.73 = 7.4 cm2, bar 0.025 sqrt(0.5) = 17.7 mm.
    EXPECT_EQ(run.puces_txt(),
              (std::vector<std::string>{"Ferraillage : INF - Section d'acier totale necessaire: 8cm2 - diametre minimal:18mm",
                                        "Ferraillage : F20 - Section d'acier totale necessaire: " + texte}))
        << c;
    EXPECT_NE(run.txt().find("Dimensionnement enveloppe du ferraillage explicite"), std::string::npos);
    // The zone keeps the rounded diameter, in metres, while its coefficient below stays exactly as
    // given.
    EXPECT_DOUBLE_EQ(zones[1].zone->m_le_diametre, diametre);
    EXPECT_EQ(KVO_C_REMPLISSAGE_ZONE(section, zones[1].numero_zone_sc2), c);
    EXPECT_TRUE(DimeRun::puces_fermees());
  }
}

// With DIME NON the vectors stay empty, and each step must accept that: no envelope entry, a
// variation of 0 and no heading in the note.
TEST(Envelope, WriteBackWithoutDesignableZoneWritesNothing) {
  DimeRun run(poutre("", "DIME NON") + "FIN_\n");
  const std::int32_t section = DimeRun::preparer("POUTRE");
  KVO_ENVELOPPER_ACIERS_DIMENSIONNES_TOUTES_SOLLICITATIONS("POUTRE");
  EXPECT_EQ(VECTOR_NOMBRE(dimensioning().Rem_zone_dim_toutes_sollicitations), 0);
  EXPECT_EQ(KVO_VARIATION_QUANTITE_ACIER("POUTRE"), 0.0);
  KVO_AFFECTER_ACIERS_DIMENSIONNES("POUTRE", section);
  EXPECT_EQ(run.txt().find("Dimensionnement enveloppe"), std::string::npos);
}

}  // namespace
}  // namespace kvo::testing
