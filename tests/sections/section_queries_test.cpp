// Queries by section name over the zone tree, and the contours around a
// point.
#include <functional>
#include <string>
#include <vector>

#include "sections/section_queries.h"
#include "sections/sections_test_support.h"

namespace kvo::testing {
namespace {

constexpr std::int32_t kNonDonne = 2147483647;

TEST(SectionQueries, ReinforcementAndCables) {
  SectionsRun run("");
  KVO_SECTION& poutre_a = poutre(run);
  poutre_p(run);
  EXPECT_TRUE(KVO_EST_SECTION_FERRAILLEE("POUTRE"));
  EXPECT_TRUE(KVO_EST_SECTION_FERRAILLAGE_DIMENSIONNABLE("POUTRE"));
  EXPECT_FALSE(KVO_EST_SECTION_FERRAILLEE("POUTRE_P"));
  // Both bar zones not designable: reinforced, not designable.
  for (std::int32_t i = 1; i <= 2; ++i)
    static_cast<KVO_FERRAILLAGE*>(zone_de(poutre_a.TOUTES_LES_ZONES.element(i)))->m_dimensionnable = false;
  EXPECT_TRUE(KVO_EST_SECTION_FERRAILLEE("POUTRE"));
  EXPECT_FALSE(KVO_EST_SECTION_FERRAILLAGE_DIMENSIONNABLE("POUTRE"));

  // The cable zone P1 lies in the duct G1 of C1: found through C1's tree.
  EXPECT_TRUE(KVO_EXISTE_PRECONTRAINTE_SECTION("POUTRE_P", "P1"));
  EXPECT_TRUE(KVO_EXISTE_PRECONTRAINTE_SECTION("POUTRE_P", "C1"));  // a top-level name, whatever its kind
  EXPECT_FALSE(KVO_EXISTE_PRECONTRAINTE_SECTION("POUTRE_P", "G1"));
  EXPECT_TRUE(KVO_EXISTE_CABLE_SECTION("POUTRE_P", "P1", 2));
  EXPECT_FALSE(KVO_EXISTE_CABLE_SECTION("POUTRE_P", "P1", 1));
  EXPECT_EQ(KVO_GET_NUMERO_SC2_CABLE_SECTION("POUTRE_P", "P1", 2), 3);
}

TEST(SectionQueries, ZonesByEngineType) {
  // A contour C holding a void V and a frame K.
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  KVO_ZONE& c = zone_dans(s, "CONT", "C", "B30", 1, {});
  zone_dans(c, "EVID", "V", "", 10, {}).m_le_type_zone_SC2 = 1001;
  zone_dans(c, "CHAR", "K", "S355", 20, {}).m_le_type_zone_SC2 = 1003;
  c.m_le_type_zone_SC2 = 1001;
  struct Cas {
    const char* nom;
    std::int32_t type;
    bool attendu;
  };
  for (const Cas& cas : {Cas{"C", 1001, true}, Cas{"C", 1003, false}, Cas{"V", 1001, true}, Cas{"K", 1003, true},
                         Cas{"K", 1001, false}})
    EXPECT_EQ(KVO_EXISTE_ZONE_SECTION("S", cas.nom, cas.type), cas.attendu) << cas.nom << " " << cas.type;
  EXPECT_EQ(KVO_GET_NOMBRE_TYPE_ZONE_SECTION("S", 1003, true), 1);
  EXPECT_EQ(KVO_GET_NOMBRE_TYPE_ZONE_SECTION("S", 1003, false), 0);
  EXPECT_EQ(KVO_GET_NOMBRE_TYPE_ZONE_SECTION("S", 1001, false), 1);
  EXPECT_EQ(KVO_GET_NOMBRE_TYPE_ZONE_SECTION("S", 1001, true), 2);
}

TEST(SectionQueries, DesignableBarsDeclaredToTheEngine) {
  SectionsRun run("");
  poutre(run);
  KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION("POUTRE");
  for (std::int32_t zone : {2, 3}) {
    bool dimensionnable = false;
    SC2_STATUT s;
    SC2_LIRE_DIMENSIONNABLE(1, zone, dimensionnable, s);
    EXPECT_TRUE(dimensionnable) << zone;
  }
}

struct CasArretSectionQueries {
  const char* texte;
  std::function<void()> appel;
};

TEST(SectionQueries, MissingSectionOrCableStops) {
  const std::vector<CasArretSectionQueries> cas = {
      {"KVO_Est_section_ferraillee : Cas impossible", [] { KVO_EST_SECTION_FERRAILLEE("X"); }},
      {"KVO_Est_section_ferraillee : Cas impossible", [] { KVO_EST_SECTION_FERRAILLAGE_DIMENSIONNABLE("X"); }},
      {"KVO_Existe_precontrainte_section : Cas impossible", [] { KVO_EXISTE_PRECONTRAINTE_SECTION("X", "P1"); }},
      {"KVO_Existe_precontrainte_section : Cas impossible", [] { KVO_EXISTE_ZONE_SECTION("X", "C1", 1001); }},
      {"KVO_Existe_cable_section : Cas impossible 1", [] { KVO_EXISTE_CABLE_SECTION("X", "P1", 2); }},
      {"KVO_Get_Nombre_type_zone_section : Cas impossible", [] { KVO_GET_NOMBRE_TYPE_ZONE_SECTION("X", 1001, true); }},
      {"KVO_Existe_cable_section : Cas impossible 1", [] { KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION("X"); }},
      {"KVO_Get_numero_SC2_cable_section : Cas impossible 1", [] { KVO_GET_NUMERO_SC2_CABLE_SECTION("X", "P1", 2); }},
      {"KVO_Get_numero_SC2_cable_section : Cas impossible 2",
       [] { KVO_GET_NUMERO_SC2_CABLE_SECTION("POUTRE_P", "P1", 1); }},
  };
  for (const CasArretSectionQueries& c : cas) {
    SectionsRun run("");
    poutre_p(run);
    EXPECT_RUN_STOP(c.appel(), 1);
    EXPECT_TRUE(ecrit(run, c.texte)) << c.texte << "\n" << run.console();
  }
}

TEST(SectionPointQuery, ContoursAroundAPoint) {
  // Top-level contours A (0..1 x 0..1) holding a void V (0.2..0.4) and a
  // bar zone F, then B (0.5..2 x 0..1): positions F 1, V 2, A 3, B 4.
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  KVO_ZONE& a = zone_dans(s, "CONT", "A", "B30", 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  zone_dans(a, "FERR", "F", "HA500", 5, {{0.8, 0.8}});
  zone_dans(a, "EVID", "V", "", 10, {{0.2, 0.2}, {0.4, 0.2}, {0.4, 0.4}, {0.2, 0.4}});
  zone_dans(s, "CONT", "B", "B30", 20, {{0.5, 0}, {2, 0}, {2, 1}, {0.5, 1}});
  bool erreur = false;
  s.KVO_LISTER_ZONES_SECTION(erreur);
  ASSERT_EQ(noms_zones(s), (std::vector<std::string>{"F", "V", "A", "B"}));
  struct Cas {
    const char* section;
    double y;
    double z;
    std::vector<std::int32_t> attendu;
  };
  const std::vector<Cas> cas = {
      {"S", 0.75, 0.5, {4, 3, kNonDonne}},  // in both contours, the last found first
      {"S", 0.3, 0.3, {3, kNonDonne}},      // in the void: its contour only
      {"S", 0.0, 0.5, {3, kNonDonne}},      // edge of smallest y counts
      {"S", 2.0, 0.5, {kNonDonne}},         // edge of largest y does not
      {"S", 5.0, 5.0, {kNonDonne}},
      {"AUTRE", 0.3, 0.3, {kNonDonne}},
  };
  for (const Cas& c : cas) {
    std::vector<std::int32_t> liste = {7, 8, 9};
    KVO_LISTE_ZONES_CONTOURS_SECTION_AUTOUR_PT(liste, c.section, c.y, c.z);
    EXPECT_EQ(liste, c.attendu) << c.section << " " << c.y << " " << c.z;
  }
}

}  // namespace
}  // namespace kvo::testing
