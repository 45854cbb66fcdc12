#include "dimensioning/rc_pass.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_test_support.h"

namespace kvo::testing {
namespace {

// Designs the beam under its set FLEX in a bullet level, as the block does;
// the pass status, the engine's section number and its designable zone.
struct Poutre {
  std::int32_t statut = 0;
  std::int32_t section = 0;
  ZoneDimensionnable zone;
};
Poutre dimensionner_poutre() {
  Poutre p;
  p.section = DimeRun::preparer("POUTRE");
  dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
  UTL_02_DEBUT_PUCE();
  KVO_DIMENSIONNER_BA(jeu_dime("POUTRE", "FLEX"), true, p.statut);
  UTL_02_FIN_PUCE();
  p.zone = KVO_ZONES_DIMENSIONNABLES("POUTRE", p.section).at(0);
  return p;
}

// The beam under M = 0.2 MN.m (d = 0.45, fcd = 20, fyd = 500/1.15):
// parabola-rectangle block alpha = 17/21, beta = 99/238 at eps_cu2;
// 2.020408 x^2 - 2.185714 x + 0.2 = 0 gives x = 0.100917 m, C = 0.490170 MN,
// As = C / fyd = 11.2739 cm2 (eps_s = 12.1 per mil, on the plateau), that is
// c = 11.2739 / (3 pi 1.25^2) = 0.765567 of the three HA25.
TEST(RcPass, DesignsTheBeamInBendingAsTheHandCalculation) {
  DimeRun run(poutre() + flexion("FLEX", "POUTRE", "MY 0.20") + "FIN_\n");
  const Poutre p = dimensionner_poutre();
  EXPECT_EQ(p.statut, PASSE_DIMENSIONNEE);
  const double c = KVO_C_REMPLISSAGE_ZONE(p.section, p.zone.numero_zone_sc2);
  EXPECT_NEAR(c, 0.765567, 0.005 * 0.765567);
  EXPECT_NEAR(KVO_AIRE_DIMENSIONNEE(p.section, p.zone.numero_zone_sc2, c), 11.2739e-4, 0.005 * 11.2739e-4);
  EXPECT_EQ(run.puces_txt(), (std::vector<std::string>{
                                 "Type de dimensionnement : Béton armé",
                                 "Etape : Dimensionnement - Rappel des efforts appliques :",
                                 "Efforts     : M - ELU_DURABLE-EXPLOITATION_SERVICE",
                                 "Situation   : EXPLOITATION_SERVICE",
                                 "Etat_limite : ELU_DURABLE",
                                 "Nx: 0.0000 My: 0.20000 Mz: 0.0000",
                                 "Resultat dimensionnement sous :FLEX",
                                 "Ferraillage : INF - Section d'acier totale necessaire: 12cm2",
                             }));
}

// Beyond what the concrete can carry the engine finds no design: the zone
// keeps the coefficient it had (1 at creation), nothing is listed.
TEST(RcPass, AMomentBeyondTheConcreteFailsAndKeepsTheCoefficients) {
  DimeRun run(poutre() + flexion("FLEX", "POUTRE", "MY 1.0") + "FIN_\n");
  const Poutre p = dimensionner_poutre();
  EXPECT_EQ(p.statut, PASSE_ECHEC);
  EXPECT_EQ(KVO_C_REMPLISSAGE_ZONE(p.section, p.zone.numero_zone_sc2), 1.0);
  EXPECT_EQ(run.puces_txt().back(),
            "Echec de l optimisation : beton insuffisant ou aciers mal places ou non confines");
  EXPECT_EQ(VECTOR_NOMBRE(dimensioning().Rem_zone_dim_sollicitation_ite_courante), 0);
}

// Two entries with 2 and 1 combinations: one design of 3 efforts, each with
// its entry's labels.
TEST(RcPass, EveryCombinationOfEveryEntryGoesIntoOneDesign) {
  DimeRun run(poutre() +
              "SOLL DEUX SECT POUTRE TITR 'Deux' REPE GEOM\n"
              " ETAT ELU DURA SITU SERV POND EFFO G TITR 'G' MY 0.10 FIN_EFFO EFFO Q TITR 'Q' MY 0.05 FIN_EFFO"
              " EFFO Q TITR 'R' MY 0.02 FIN_EFFO FIN_ETAT\n"
              " ETAT ELS CARA SITU SERV POND EFFO G TITR 'S' MY 0.08 FIN_EFFO FIN_ETAT FIN_SOLL\n"
              "FIN_\n");
  DimeRun::preparer("POUTRE");
  std::int32_t statut = 0;
  dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
  KVO_DIMENSIONNER_BA(jeu_dime("POUTRE", "DEUX"), true, statut);
  std::vector<std::string> etats;
  for (const std::string& p : run.puces_txt())
    if (p.rfind("Etat_limite : ", 0) == 0) etats.push_back(p);
  EXPECT_EQ(etats, (std::vector<std::string>{"Etat_limite : ELU_DURABLE", "Etat_limite : ELU_DURABLE",
                                             "Etat_limite : ELS_CAR"}));
}

}  // namespace
}  // namespace kvo::testing
