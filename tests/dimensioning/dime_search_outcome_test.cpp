// A DIME block whose design ends on the certifying search, with the search's
// outcome forced: what the note, the console, the error file and the summary
// say of a design that found no areas balancing every effort, and of one
// whose areas are not certified the least.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_test_support.h"
#include "engine/optimiser/design_optimisers.h"

namespace kvo::testing {
namespace {

// The beam with a second designable row, two HA12 at z = 0.2: two variables,
// so the design ends on the search over every effort.
const std::string kDonneesDimeSearchOutcome = poutre("  FERR SUP TITR 'Aciers haut' MATE B500 DIAM 12 DIME OUI\n"
                                    "   POIN NUME 4 Y -0.1 Z 0.2 NUME 5 Y 0.1 Z 0.2 FIN_POIN\n"
                                    "  FIN_FERR\n") +
                             flexion("FLEX", "POUTRE", "MY 0.20") + "DIME POUTRE SOLL FLEX FIN_DIME\nFIN_\n";

const std::string kSansAires = "Echec de l optimisation : aucune section d acier trouvee equilibrant tous les efforts";
const std::string kNonOptimale = "Echec de l optimisation : solution obtenue non optimale";

// The coefficients of the designable zones, in their order.
std::vector<double> coefficients() {
  const std::int32_t section = KVO_GET_NUMERO_SC2_SECTION("POUTRE");
  std::vector<double> out;
  for (const ZoneDimensionnable& z : KVO_ZONES_DIMENSIONNABLES("POUTRE", section))
    out.push_back(KVO_C_REMPLISSAGE_ZONE(section, z.numero_zone_sc2));
  return out;
}

// No areas that balance every effort: the set fails as a set the concrete
// cannot carry does, with its own reason: the reason in the note, on the
// console and in the error file, the set's command error, the set and the
// envelope marked not justified in the summary, no area listed as designed
// nor written back, and the run ends in error once the block is over.
TEST(DimeSearchOutcome, NoAreasBalancingEveryEffortFailTheSetAndListNothing) {
  DimeRun run(kDonneesDimeSearchOutcome);
  const std::size_t avant = run.error_file().size();
  dim_compteurs().panne_recherche = DIM_PANNE_RECHERCHE::SANS_AIRES;
  EXPECT_TRUE(run.dime());
  EXPECT_EQ(run.erreurs(), (std::vector<std::string>{
                               " Erreur de commande :",
                               "      - Echec du dimensionnement de la section : POUTRE sous FLEX"}));
  const std::vector<std::string> erreurs = lignes(run.error_file().substr(avant));
  EXPECT_NE(std::find(erreurs.begin(), erreurs.end(), " ==> " + kSansAires), erreurs.end()) << run.error_file();
  EXPECT_TRUE(contient_ligne(run.console_apres(), " ==> " + kSansAires)) << run.console_apres();
  const std::vector<std::string> puces = run.puces_txt();
  EXPECT_NE(std::find(puces.begin(), puces.end(), kSansAires), puces.end());
  EXPECT_EQ(run.txt().find("Resultat dimensionnement"), std::string::npos);
  EXPECT_EQ(run.txt().find("Section d'acier totale necessaire"), std::string::npos);
  EXPECT_EQ(run.txt().find("enveloppe du ferraillage"), std::string::npos);
  EXPECT_EQ(run.txt().find("non optimale"), std::string::npos);
  EXPECT_EQ(run.demandes(), (std::vector<std::string>{"Dimensionnement|FLEX|1", "Dimensionnement|toutes|1"}));
  // The zones keep the coefficients they had before the design.
  EXPECT_EQ(coefficients(), (std::vector<double>{1.0, 1.0}));
}

// Areas not certified the least, where the methods found areas, are listed
// without the warning: nothing shows them above their least. The set and
// the block are designed, with or without the forced outcome.
TEST(DimeSearchOutcome, AreasNotCertifiedTheLeastAreListedWithoutTheWarning) {
  for (const bool panne : {true, false}) {
    DimeRun run(kDonneesDimeSearchOutcome);
    if (panne) dim_compteurs().panne_recherche = DIM_PANNE_RECHERCHE::NON_CERTIFIEE;
    EXPECT_FALSE(run.dime()) << panne;
    const std::vector<std::string> puces = run.puces_txt();
    const auto avertissement = std::find(puces.begin(), puces.end(), kNonOptimale);
    const auto liste = std::find(puces.begin(), puces.end(), "Resultat dimensionnement sous :FLEX");
    ASSERT_NE(liste, puces.end()) << panne;
    EXPECT_EQ(avertissement, puces.end()) << panne;
    EXPECT_FALSE(contient_ligne(run.console_apres(), " ==> " + kNonOptimale)) << run.console_apres();
    EXPECT_EQ(run.demandes(), (std::vector<std::string>{"Dimensionnement|FLEX|0", "Dimensionnement|toutes|0"}))
        << panne;
  }
}

}  // namespace
}  // namespace kvo::testing
