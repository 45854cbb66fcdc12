#include "dimensioning/designable_zones.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dimensioning/design_step.h"
#include "dimensioning/dimensioning_test_support.h"
#include "engine/store/context.h"

namespace kvo::testing {
namespace {

const std::string kDonneesDesignableZones = poutre() + flexion("FLEX", "POUTRE", "MY 0.20") + "FIN_\n";

// The reads of the design on the beam's designable zone.
TEST(DesignableZones, TheReadsGiveTheZoneAsTheEngineHoldsIt) {
  DimeRun run(kDonneesDesignableZones);
  const std::int32_t section = DimeRun::preparer("POUTRE");
  const std::vector<ZoneDimensionnable> zones = KVO_ZONES_DIMENSIONNABLES("POUTRE", section);
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(KVO_NOMBRE_POINTS_ZONE(section, zones[0].numero_zone_sc2), 3);
  EXPECT_GT(KVO_PARAM_MATIERE_ZONE(section, zones[0].numero_zone_sc2), 0.0);
  EXPECT_GE(KVO_C_REMPLISSAGE_ZONE(section, zones[0].numero_zone_sc2), 0.0);
}

// A zone or section that the engine does not know is a broken invariant of
// the design: even with the engine's own stop off, the run stops without
// stop code and names the call, never goes on with a zero read.
TEST(DesignableZones, AReadTheEngineRefusesStopsTheRun) {
  struct Cas {
    std::string appel;
    std::string code;
    std::function<void(std::int32_t)> lire;
  };
  const std::vector<Cas> cas = {
      {"SC2_LIRE_DIMENSIONNABLE", "ERR_NON_SECTION",
       [](std::int32_t s) { KVO_ZONES_DIMENSIONNABLES("POUTRE", s + 99); }},
      {"SC2_LIRE_PARAM_ZONE", "ERR_NON_ZONE", [](std::int32_t s) { KVO_PARAM_MATIERE_ZONE(s, 9999); }},
      {"SC2_LIRE_NBRE_PTS_ZONE", "ERR_NON_ZONE", [](std::int32_t s) { KVO_NOMBRE_POINTS_ZONE(s, 9999); }},
      {"SC2_LIRE_C_REMPLISSAGE", "ERR_NON_ZONE", [](std::int32_t s) { KVO_C_REMPLISSAGE_ZONE(s, 9999); }},
      {"SC2_LIRE_NBRE_ZONES", "ERR_NON_SECTION",
       [](std::int32_t s) { KVO_TAILLE_PROGRAMME_DIMENSIONNEMENT("POUTRE", s + 99, 3); }},
  };
  for (const Cas& c : cas) {
    DimeRun run(kDonneesDesignableZones);
    const std::int32_t section = DimeRun::preparer("POUTRE");
    engine().GLOB_AFFICHER_ET_ARRETER = false;
    EXPECT_RUN_STOP(c.lire(section), EXIT_ABNORMAL);
    EXPECT_EQ(run.console_apres(), " Erreur dans Procedure :" + c.appel + "\n Erreur : " + c.code +
                                       "\n ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n")
        << c.appel;
  }
}

}  // namespace
}  // namespace kvo::testing
