#include "dimensioning/automatic_adjustment.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/simple_records.h"
#include "core/steel_selection.h"
#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_test_support.h"
#include "engine/store/zone_interface.h"

namespace kvo::testing {
namespace {

// F20: five explicit points, whose bars the adjustment may change.
const std::string kCinqPoints =
    poutre("  FERR F20 TITR 'Cinq points' MATE B500 DIAM 20 DIME OUI\n"
           "   POIN NUME 11 Y -0.1 Z 0.2 NUME 12 Y -0.05 Z 0.2 NUME 13 Y 0.0 Z 0.2 NUME 14 Y 0.05 Z 0.2\n"
           "        NUME 15 Y 0.1 Z 0.2 FIN_POIN FIN_FERR\n") +
    "FIN_\n";

// An automatic layout on the lower face: 2 HA25 at a cover of 50 mm, over a
// bar line of 0.175 m.
std::string automatique(const std::string& selection, const std::string& options = "") {
  return "SECT AUTO TITR 'Auto'\n"
         " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
         "  FERR INF TITR 'Auto' MATE B500 DIME OUI OPTI DISP INFE STRI ENRO 50 " + options +
         "SELE " + selection + " FIN_SELE FIN_OPTI\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\nFIN_\n";
}

const double kPi = 2.0 * std::acos(0.0);
double barre(double d_mm) { return kPi * d_mm * d_mm / 4.0e6; }

// 12.566 cm2 on 5 points is 2.51 cm2 each: P_16 (2.01) is too small, P_20
// (3.14) carries it: 15.7 cm2 placed.
TEST(AutomaticAdjustment, TheFirstBarSizeThatCarriesEveryPositionIsChosen) {
  DimeRun run(kCinqPoints);
  const std::int32_t section = DimeRun::preparer("POUTRE");
  const ZoneDimensionnable z = KVO_ZONES_DIMENSIONNABLES("POUTRE", section).at(1);
  for (const char* libelle : {"P_12", "P_16", "P_20", "P_25"}) KVO_AJOUTER_SELECTION(z.zone->m_la_selection_aciers, libelle);
  SC2_STATUT s;
  SC2_FIXER_C_REMPLISSAGE(section, z.numero_zone_sc2, 0.4, s);
  bool ok = false;
  double placee = 0.0;
  UTL_02_DEBUT_PUCE();
  KVO_AJUSTER_FERRAILLAGE_AUTOMATIQUE(*z.zone, section, z.numero_zone_sc2, 12.566e-4, ok, placee);
  UTL_02_FIN_PUCE();
  EXPECT_TRUE(ok);
  EXPECT_NEAR(placee, 5 * barre(20), 1e-12);
  const std::vector<std::string> puces = run.puces_txt();
  ASSERT_GE(puces.size(), 3u);
  EXPECT_EQ(puces[0], "Label acier optimal          : P_20");
  EXPECT_EQ(puces[1], "Nombre aciers places         : 5");
  EXPECT_EQ(puces[2], "section acier placee         : 16 cm2");
  EXPECT_DOUBLE_EQ(z.zone->m_le_diametre, 0.02);
  EXPECT_EQ(KVO_C_REMPLISSAGE_ZONE(section, z.numero_zone_sc2), 1.0);
  EXPECT_DOUBLE_EQ(KVO_PARAM_MATIERE_ZONE(section, z.numero_zone_sc2), barre(20));
}

TEST(AutomaticAdjustment, AnAreaEqualToABarFitsAndNoAreaTakesTheFirstSize) {
  for (const bool egale : {true, false}) {
    DimeRun run(kCinqPoints);
    const std::int32_t section = DimeRun::preparer("POUTRE");
    const ZoneDimensionnable z = KVO_ZONES_DIMENSIONNABLES("POUTRE", section).at(1);
    for (const char* libelle : {"P_16", "P_12", "P_20"}) KVO_AJOUTER_SELECTION(z.zone->m_la_selection_aciers, libelle);
    const double p16 = KVO_CP_SELECTION_ACIER(*VECTOR_COPIER(z.zone->m_la_selection_aciers, 1)).m_l_aire;
    const double aire = egale ? 5 * p16 : 0.0;
    bool ok = false;
    double placee = 0.0;
    UTL_02_DEBUT_PUCE();
    KVO_AJUSTER_FERRAILLAGE_AUTOMATIQUE(*z.zone, section, z.numero_zone_sc2, aire, ok, placee);
    UTL_02_FIN_PUCE();
    EXPECT_EQ(run.puces_txt().at(0), "Label acier optimal          : P_16") << aire;
    EXPECT_EQ(placee, 5 * p16);
  }
}

// Two bars a point: 12.566 cm2 on 5 points is 1.26 cm2 a bar; P_12 (1.13)
// is too small, 10 P_16 are placed, 20.1 cm2, every bar of the group in the
// engine's steel.
TEST(AutomaticAdjustment, GroupsOfBarsCountEveryBarOfTheGroup) {
  DimeRun run(kCinqPoints);
  const std::int32_t section = DimeRun::preparer("POUTRE");
  const ZoneDimensionnable z = KVO_ZONES_DIMENSIONNABLES("POUTRE", section).at(1);
  z.zone->m_le_nombre_barres_groupe = 2;
  for (const char* libelle : {"P_12", "P_16", "P_20"}) KVO_AJOUTER_SELECTION(z.zone->m_la_selection_aciers, libelle);
  bool ok = false;
  double placee = 0.0;
  UTL_02_DEBUT_PUCE();
  KVO_AJUSTER_FERRAILLAGE_AUTOMATIQUE(*z.zone, section, z.numero_zone_sc2, 12.566e-4, ok, placee);
  UTL_02_FIN_PUCE();
  const std::vector<std::string> puces = run.puces_txt();
  ASSERT_GE(puces.size(), 3u);
  EXPECT_EQ(puces[0], "Label acier optimal          : P_16");
  EXPECT_EQ(puces[1], "Nombre aciers places         : 10");
  EXPECT_EQ(puces[2], "section acier placee         : 21 cm2");
  EXPECT_NEAR(placee, 10 * barre(16), 1e-12);
  EXPECT_DOUBLE_EQ(KVO_PARAM_MATIERE_ZONE(section, z.numero_zone_sc2), 2 * barre(16));
}

struct CasPose {
  std::string nom;
  std::string selection;
  double aire;  // required, m2
  std::vector<std::string> puces;
  bool verdict;
};

// No size carries the steel per bar: the zone is laid again with
// ceil(A / bar) bars of the selection's last size.
TEST(AutomaticAdjustment, WithoutALargeEnoughSizeTheZoneIsLaidAgainWithMoreBars) {
  const std::vector<CasPose> cas = {
      // 11.674 cm2: 3 HA25, spacing 175 / 2 = 87.5 mm.
      {"trois HA25", "P_12 P_16 P_20 P_25", 11.674e-4,
       {"Dimensionnement enveloppe", "Ferraillage: INF", "Section acier necessaire     : 12 cm2",
        "Ajustement des espacements :", "Label acier optimal          : P_25", "Nombre aciers places         : 3",
        "section acier placee         : 15 cm2", "Espacement max effectif      : 88 mm",
        "Espacement min effectif      : 88 mm", "Espacement moyen effectif    : 88 mm",
        "Ajustement Espacements       : reussi", "Ajustement du ferraillage : Effectue",
        "Resultat final dimensionnement automatique : Effectue"},
       true},
      // 12.566 cm2 with P_16 at most: ceil(6.25) = 7 bars of 16 mm on the
      // line of the 16 mm bars laid first (0.3 - 2 x 0.058 = 0.184 m),
      // 30.7 mm apart, below the 50 mm prescribed.
      {"sept HA16", "P_12 P_16", 12.566e-4,
       {"Dimensionnement enveloppe", "Ferraillage: INF", "Section acier necessaire     : 13 cm2",
        "Ajustement des espacements :", "Label acier optimal          : P_16", "Nombre aciers places         : 7",
        "section acier placee         : 15 cm2", "Espacement max effectif      : 31 mm",
        "Espacement min effectif      : 31 mm", "Espacement moyen effectif    : 31 mm",
        "Espacement max prescrit      : 200 mm", "Espacement min prescrit      : 50 mm",
        "Ajustement Espacements       : en echec",
        "Ajustement du ferraillage  :  effectue mais sans respecter les espacements specifies"
        " (modifiez vos parametres de ferraillage)",
        "Resultat final dimensionnement automatique : Effectue avec non respect des espacements specifies"},
       false},
  };
  for (const CasPose& c : cas) {
    DimeRun run(automatique(c.selection));
    const std::int32_t section = DimeRun::preparer("AUTO");
    const ZoneDimensionnable z = KVO_ZONES_DIMENSIONNABLES("AUTO", section).at(0);
    ASSERT_EQ(KVO_NOMBRE_POINTS_ZONE(section, z.numero_zone_sc2), 2) << c.nom;
    KVO_DOUBLE d;
    // The layout laid the selection's largest size: the coefficient that
    // asks for the area.
    d.m_la_valeur = c.aire / KVO_AIRE_DIMENSIONNEE(section, z.numero_zone_sc2, 1.0);
    VECTOR_AJOUTER(dimensioning().Rem_zone_dim_toutes_sollicitations, d);
    bool verdict = true, chapitre = false;
    KVO_AJUSTER_FERRAILLAGES_AUTOMATIQUES("AUTO", section, verdict, chapitre);
    EXPECT_TRUE(chapitre) << c.nom;
    EXPECT_EQ(verdict, c.verdict) << c.nom;
    std::vector<std::string> puces = run.puces_txt();
    ASSERT_FALSE(puces.empty()) << c.nom;
    // Steel placed over the gross area (0.15 m2 and its bars): about 1 %.
    EXPECT_EQ(puces.back(), "Pourcentage de Ferraillage total : 1%") << c.nom;
    puces.pop_back();
    EXPECT_EQ(puces, c.puces) << c.nom;
    EXPECT_NE(run.txt().find("Dimensionnement enveloppe du ferraillage automatique"), std::string::npos);
    EXPECT_EQ(KVO_C_REMPLISSAGE_ZONE(section, z.numero_zone_sc2), 1.0) << c.nom;
    EXPECT_TRUE(DimeRun::puces_fermees()) << c.nom;
  }
}

TEST(AutomaticAdjustment, ExplicitZonesOnlyWriteNothing) {
  DimeRun run(kCinqPoints);
  const std::int32_t section = DimeRun::preparer("POUTRE");
  const std::string avant = run.txt();
  bool verdict = false, chapitre = true;
  KVO_AJUSTER_FERRAILLAGES_AUTOMATIQUES("POUTRE", section, verdict, chapitre);
  EXPECT_TRUE(verdict);
  EXPECT_FALSE(chapitre);
  EXPECT_EQ(run.txt(), avant);
}

}  // namespace
}  // namespace kvo::testing
