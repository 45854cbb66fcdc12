// Lookups by section name: answers for registered sections, neutral answers
// and internal stops for names that are no section's, the material checks
// and the stress limit of a cable zone.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "sections/section_lookups.h"
#include "sections/sections_test_support.h"

namespace kvo::testing {
namespace {

const double kSansLimite = std::numeric_limits<double>::max();

TEST(SectionLookups, ReferenceBeams) {
  SectionsRun run("");
  poutre(run);
  poutre_p(run);
  EXPECT_TRUE(KVO_EXISTE_SECTION("POUTRE"));
  EXPECT_FALSE(KVO_EXISTE_SECTION("C1"));  // a zone's name
  EXPECT_FALSE(KVO_EST_SECTION_PRECONTRAINTE("POUTRE"));
  EXPECT_TRUE(KVO_EST_SECTION_PRECONTRAINTE("POUTRE_P"));
  EXPECT_EQ(KVO_GET_NUMERO_SC2_SECTION("POUTRE_P"), 2);
  EXPECT_EQ(KVO_GET_NUMERO_SC2_SECTION("AUTRE"), 2147483647);
  EXPECT_EQ(KVO_GET_NOMBRE_ZONES_SECTION("POUTRE"), 3);
  EXPECT_EQ(KVO_GET_PT_ZONE_SECTION("POUTRE", 1).GET_NOM_ZONE(), text::fixed("INF", 32));
  EXPECT_EQ(KVO_GET_PT_ZONE_SECTION("POUTRE", 3).GET_NOM_ZONE(), text::fixed("C1", 32));
  // A nested zone found by its name, the zone itself.
  EXPECT_EQ(KVO_GET_PT_NOM_ZONE_SECTION("POUTRE", "SUP"), &KVO_GET_PT_ZONE_SECTION("POUTRE", 2));
  EXPECT_EQ(KVO_GET_PT_NOM_ZONE_SECTION("POUTRE", "XX"), nullptr);
  EXPECT_EQ(KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION("POUTRE"), text::fixed("B30", 32));
  EXPECT_EQ(KVO_GET_NOMBRE_MATERIAU_SECTION("POUTRE"), 2);
  EXPECT_EQ(KVO_GET_NOM_MATERIAU_SECTION("POUTRE", 1), text::fixed("HA500", 32));
  EXPECT_EQ(KVO_GET_NOM_MATERIAU_ZONE_SECTION("POUTRE", 3), text::fixed("B30", 32));
}

TEST(SectionLookups, ThousandsOfSectionsFoundByName) {
  // Sections registered through the block and directly in the registry:
  // each found by its name, a repeated name refused by the block.
  std::string donnees;
  for (int i = 1; i <= 2000; ++i)
    donnees += "SECT S" + std::to_string(i) + " TITR 't' CONT C1 TITR 'c' MATE B30 RECT HAUT 0.5 LARG 0.3 " +
               "FIN_RECT FIN_CONT FIN_SECT\n";
  SectionsRun run(donnees + "SECT S1500 TITR 't' FIN_SECT\nFIN_\n");
  EXPECT_TRUE(run.blocks());
  EXPECT_NE(run.console().find(" La section S1500 existe deja"), std::string::npos) << run.console().substr(0, 2000);
  KVO_SECTION& ajoutee = run.section("S2001");
  for (const int i : {1, 1500, 2000}) {
    const std::string nom = "S" + std::to_string(i);
    EXPECT_EQ(KVO_GET_NUMERO_SC2_SECTION(nom), i) << nom;
    EXPECT_EQ(KVO_GET_PT_SECTION(text::fixed(nom, 32)), KVO_GET_PT_SECTION(nom)) << nom;
  }
  EXPECT_EQ(KVO_GET_PT_SECTION("S2001"), &ajoutee);
  EXPECT_EQ(KVO_GET_PT_SECTION("S2002"), nullptr);
  EXPECT_EQ(KVO_GET_PT_SECTION("s1"), nullptr);
}

// k2 fp0,1k = 0.8999999761581421 x 1640 = 1475.999960899353 is below
// k1 fpk = 0.800000011920929 x 1860 = 1488.0000221729279.
TEST(SectionLookups, StressLimitOfACableZone) {
  SectionsRun run("");
  poutre_p(run);
  EXPECT_DOUBLE_EQ(KVO_CONTRAINTE_LIMITE_PRECONTRAINTE_SECTION("POUTRE_P", "P1"), 1475.999960899353);
  // No zone of the name, a duct without material, a concrete contour.
  for (const char* nom : {"P9", "G1", "C1"})
    EXPECT_EQ(KVO_CONTRAINTE_LIMITE_PRECONTRAINTE_SECTION("POUTRE_P", nom), kSansLimite) << nom;
}

// With fpk 1770 and fp0,1k 1600: k1 fpk = 0.800000011920929 x 1770 =
// 1416.0000211000443 is below k2 fp0,1k = 1439.9999618530273.
TEST(SectionLookups, StressLimitTakesTheFpkProductWhenSmaller) {
  SectionsRun run("MATE PREC T17 TITR 'T17' FP01 1600 FPK 1770 FIN_MATE FIN_");
  run.lire();
  KVO_SECTION& s = run.section("S");
  KVO_ZONE& c = zone_dans(s, "CONT", "C", "B40", 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KVO_ZONE& p = zone_dans(c, "PREC", "P", "T17", 5, {{0.5, 0.5}});
  static_cast<KVO_PRECONTRAINTE&>(p).m_l_aire = 1e-4;
  p.m_l_aire_matiere = 1e-4;
  finir({&p, &c});
  bool erreur = false;
  s.lister_zones_et_materiaux(erreur);
  EXPECT_DOUBLE_EQ(KVO_CONTRAINTE_LIMITE_PRECONTRAINTE_SECTION("S", "P"), 1416.0000211000443);
}

TEST(SectionLookups, MaterialSituationsAndLimitStates) {
  // A contour of B30 (every default situation and limit state) holding
  // bars of G5, whose only situation is EXPLOITATION_SERVICE with an
  // ultimate law: the section has what both have.
  SectionsRun run("");
  KVO_SECTION& s = run.section("S");
  KVO_ZONE& c = zone_dans(s, "CONT", "C", "B30", 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KVO_ZONE& f = zone_dans(c, "FERR", "F", "G5", 5, {{0.5, 0.5}});
  f.m_le_diametre = 0.02;
  finir({&f, &c});
  bool erreur = false;
  s.lister_zones_et_materiaux(erreur);
  struct Cas {
    const char* situation;
    const char* etat_limite;
    bool attendu;
  };
  for (const Cas& cas : {Cas{"EXPLOITATION_SERVICE", "ELU_DURABLE", true}, Cas{"EXPLOITATION_SERVICE", "ELS_QP", false},
                         Cas{"CONSTRUCTION", "ELU_DURABLE", false}})
    EXPECT_EQ(KVO_EXISTE_ETAT_LIMITE_SITUATION_SECTION("S", cas.situation, cas.etat_limite), cas.attendu)
        << cas.situation << " " << cas.etat_limite;
  EXPECT_TRUE(KVO_EXISTE_SITUATION_SECTION("S", "EXPLOITATION_SERVICE"));
  EXPECT_FALSE(KVO_EXISTE_SITUATION_SECTION("S", "CONSTRUCTION"));
}

// Each lookup given a name that is no section's stops with its text.
struct CasArret {
  const char* texte;
  std::function<void()> appel;
};

TEST(SectionLookups, MissingSectionStops) {
  const std::vector<CasArret> cas = {
      {"KVO_Est_section_precontrainte : Cas impossible", [] { KVO_EST_SECTION_PRECONTRAINTE("X"); }},
      {"KVO_Get_Nombre_zones_section :  Cas impossible 1", [] { KVO_GET_NOMBRE_ZONES_SECTION("X"); }},
      {"KVO_Get_nom_materiau_section :  Cas impossible 1", [] { KVO_GET_PT_ZONE_SECTION("X", 1); }},
      {"KVO_Get_nom_materiau_section :  Cas impossible 1", [] { KVO_GET_PT_NOM_ZONE_SECTION("X", "C1"); }},
      {"KVO_Get_nom_materiau_principal_section :  Cas impossible 1",
       [] { KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION("X"); }},
      {"KVO_Get_Nombre_matreriau_section :  Cas impossible 1", [] { KVO_GET_NOMBRE_MATERIAU_SECTION("X"); }},
      {"KVO_Get_nom_materiau_section :  Cas impossible 1", [] { KVO_GET_NOM_MATERIAU_SECTION("X", 1); }},
      {"KVO_Get_nom_materiau_zone_section :  Cas impossible 1", [] { KVO_GET_NOM_MATERIAU_ZONE_SECTION("X", 1); }},
      {"KVO_Existe_situation_section : cas impossible 2: prevenir le gestionnaire",
       [] { KVO_EXISTE_SITUATION_SECTION("X", "ACCIDENT"); }},
      {"KVO_Existe_situation : cas impossible 2: prevenir le gestionnaire",
       [] { KVO_EXISTE_ETAT_LIMITE_SITUATION_SECTION("X", "ACCIDENT", "ELU_ACCIDENT"); }},
      {"KVO_Get_nom_materiau_section :  Cas impossible 1",
       [] { KVO_CONTRAINTE_LIMITE_PRECONTRAINTE_SECTION("X", "P1"); }},
      // A section without principal material, a zone without material.
      {"KVO_Get_nom_materiau_principal_section :  Cas impossible 2",
       [] { KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION("VIDE"); }},
      {"KVO_Get_nom_materiau_zone_section : cas impossible 2", [] { KVO_GET_NOM_MATERIAU_ZONE_SECTION("POUTRE_P", 1); }},
  };
  for (const CasArret& c : cas) {
    SectionsRun run("");
    poutre_p(run);
    run.section("VIDE");
    EXPECT_RUN_STOP(c.appel(), 1);
    EXPECT_TRUE(ecrit(run, c.texte)) << c.texte << "\n" << run.console();
  }
}

TEST(SectionLookups, PositionOutsideTheListStopsInTheContainer) {
  SectionsRun run("");
  poutre(run);
  EXPECT_RUN_STOP(KVO_GET_PT_ZONE_SECTION("POUTRE", 4), 2);
  EXPECT_RUN_STOP(KVO_GET_NOM_MATERIAU_SECTION("POUTRE", 0), 2);
}

}  // namespace
}  // namespace kvo::testing
