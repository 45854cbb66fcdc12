// The geometry checks of a zone tree and the flat list of its names.
#include <string>
#include <vector>

#include "zones/zone_checks.h"
#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

TEST(ZoneNames, FlatListDepthFirstAndRepeatedNames) {
  ZonesRun run("");
  bool erreur = false;
  // C{F, V{P}}, Q
  KVO_ZONE& c = zone_racine(run.section, "CONT", "C");
  c.KVO_CREER_SOUS_ZONE("FERR", "F", erreur);
  KVO_ZONE* v = c.KVO_CREER_SOUS_ZONE("EVID", "V", erreur);
  v->KVO_CREER_SOUS_ZONE("PREC", "P", erreur);
  KVO_ZONE& q = zone_racine(run.section, "CONT", "Q");
  UEF_VECTOR liste;
  for (KVO_ZONE* racine : {&c, &q}) {
    racine->KVO_AJOUT_ZONE_RECURSIF(liste, erreur);
    KVO_ZONE_GENERALISEE_POINTEUR r;
    r.m_la_zone = racine;
    VECTOR_AJOUTER(liste, r);
  }
  EXPECT_FALSE(erreur);
  std::vector<std::string> noms;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(liste); ++i)
    noms.emplace_back(text::trim_right(zone_de(liste.element(i))->GET_NOM_ZONE()));
  EXPECT_EQ(noms, (std::vector<std::string>{"F", "V", "P", "C", "Q"}));

  // A sub-zone named like an earlier top-level zone; a top-level zone named
  // like its own sub-zone is appended by the section without a check.
  KVO_ZONE& r = zone_racine(run.section, "CONT", "R");
  r.KVO_CREER_SOUS_ZONE("EVID", "R", erreur);
  r.KVO_CREER_SOUS_ZONE("EVID", "C", erreur);
  r.KVO_AJOUT_ZONE_RECURSIF(liste, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     - Nom de zone repete : C")) << run.console();
  EXPECT_FALSE(ecrit(run, "     - Nom de zone repete : R"));
  EXPECT_EQ(VECTOR_NOMBRE(liste), 7);
}

TEST(ZoneChecks, PointInsideASquareInBothOrientations) {
  struct Cas {
    double y, z;
    bool dedans;
  };
  const std::vector<Cas> cas = {{0.5, 0.0, true}, {0.0, 0.5, true}, {0.5, 1.0, false},
                                {1.0, 0.5, false}, {0.5, 0.5, true}, {1.5, 0.5, false}};
  for (bool horaire : {false, true}) {
    ZonesRun run("");
    KVO_ZONE& c = zone_racine(run.section, horaire ? "EVID" : "CONT", "C");
    if (horaire) {
      ajouter_points(c, 1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    } else {
      ajouter_points(c, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }
    for (const Cas& k : cas)
      EXPECT_EQ(c.KVO_POINT_INTERIEUR_ZONE(k.y, k.z), k.dedans) << k.y << " " << k.z << " " << horaire;
    // Signed area: +1 anticlockwise, -1 clockwise.
    EXPECT_EQ(c.KVO_AIRE_ZONE(), horaire ? -1.0 : 1.0);
  }
}

TEST(ZoneChecks, PointsOutsideTheirMotherAreWarnings) {
  ZonesRun run("");
  KVO_ZONE& c = zone_racine(run.section, "CONT", "C1");
  ajouter_points(c, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  bool erreur = false;
  KVO_ZONE* g = c.KVO_CREER_SOUS_ZONE("GAIN", "G", erreur);
  g->m_le_diametre = 0.1;
  ajouter_point(*g, 5, 0.5, 0.5);
  KVO_ZONE* p = g->KVO_CREER_SOUS_ZONE("PREC", "P", erreur);
  // At exactly half a duct diameter: outside; closer: inside.
  ajouter_point(*p, 7, 0.55, 0.5);
  ajouter_point(*p, 8, 0.52, 0.5);
  c.KVO_CONTROLE_POINTS_INTERIEURS_ZONE(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(ecrit(run, "     - ATTENTION : Point No: 7 hors de la zone mere")) << run.console();
  EXPECT_FALSE(ecrit(run, "     - ATTENTION : Point No: 8 hors de la zone mere"));
  // Other kinds hold every point.
  EXPECT_TRUE(p->KVO_POINT_INTERIEUR_ZONE(10.0, 10.0));
}

KVO_POINT point(std::int32_t no, double y, double z) {
  KVO_POINT p;
  p.m_le_numero = no;
  p.m_le_y = y;
  p.m_le_z = z;
  return p;
}

TEST(ZoneChecks, RepeatedPoints) {
  struct Cas {
    std::string zone;     // the zone that receives the new point
    KVO_POINT nouveau;
    std::string ligne;    // expected line, empty for none
    bool erreur;
  };
  const std::string geo = "le point 12 Existe deja geometriquement dans la zone : ";
  const std::vector<Cas> cas = {
      {"C2", point(7, 0.7, 0.7), "     - le point : 7 Existe deja dans la zone : C2", true},
      {"C1", point(7, 0.9, 0.9), "     - le point : 7 Existe deja dans la zone : C2", true},
      {"C1", point(12, 0.0005, 0.0), "     - " + geo + "C1 sous le numero : 3 (Distance:0.0005)", true},
      {"C2", point(12, 0.0005, 0.0), "     - ATTENTION :" + geo + "C1 sous le numero : 3 (Distance:0.0005)", false},
      {"C2", point(12, 2.0005, 0.0), "", false},
  };
  for (const Cas& k : cas) {
    ZonesRun run("");
    KVO_ZONE& c1 = zone_racine(run.section, "CONT", "C1");
    ajouter_point(c1, 3, 0.0, 0.0);
    KVO_ZONE& c2 = zone_racine(run.section, "CONT", "C2");
    ajouter_point(c2, 7, 0.5, 0.5);
    bool erreur = false;
    KVO_ZONE* g = c2.KVO_CREER_SOUS_ZONE("GAIN", "G", erreur);
    ajouter_point(*g, 20, 2.0, 0.0);
    KVO_ZONE& cible = k.zone == "C1" ? c1 : c2;
    cible.KVO_CONTROLE_DUPLICATION_POINT(k.nouveau, erreur);
    EXPECT_EQ(erreur, k.erreur) << k.ligne << run.console();
    if (k.ligne.empty()) {
      EXPECT_EQ(run.console().find("Existe deja"), std::string::npos) << run.console();
    } else {
      EXPECT_TRUE(ecrit(run, k.ligne)) << run.console();
    }
  }
}

TEST(ZoneChecks, ProfileNumbersUniquePerTopLevelTree) {
  ZonesRun run("");
  bool erreur = false;
  KVO_ZONE& c1 = zone_racine(run.section, "CONT", "C1");
  auto& s1 = static_cast<KVO_CHARPENTE&>(*c1.KVO_CREER_SOUS_ZONE("CHAR", "S1", erreur));
  KVO_PROFIL pr;
  pr.m_le_numero = 4;
  VECTOR_AJOUTER(s1.m_les_profils, pr);
  KVO_ZONE& c2 = zone_racine(run.section, "CONT", "C2");
  KVO_ZONE* s2 = c2.KVO_CREER_SOUS_ZONE("CHAR", "S2", erreur);
  s2->KVO_CONTROLE_DUPLICATION_PROFIL(pr, erreur);
  EXPECT_FALSE(erreur);
  KVO_ZONE* s3 = c1.KVO_CREER_SOUS_ZONE("CHAR", "S3", erreur);
  s3->KVO_CONTROLE_DUPLICATION_PROFIL(pr, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     - le profil : 4 Existe deja dans la zone : S1")) << run.console();
}

TEST(ZoneChecks, LargestPointNumberAndTheContourAssertion) {
  ZonesRun run("");
  bool erreur = false;
  KVO_ZONE& c1 = zone_racine(run.section, "CONT", "C1");
  KVO_ZONE* f = c1.KVO_CREER_SOUS_ZONE("FERR", "F", erreur);
  EXPECT_EQ(f->KVO_NUMERO_POINT_MAX_SECTION(), 0);
  EXPECT_EQ(c1.KVO_NUMERO_POINT_MAX_RECURSIF(17), 17);
  ajouter_point(c1, 5, 0, 0);
  ajouter_point(*f, 40001, 0.1, 0.1);
  EXPECT_EQ(f->KVO_NUMERO_POINT_MAX_SECTION(), 40001);
  c1.KVO_ASSERT_EST_CONTOUR_OU_EVIDEMENT("RECT", erreur);
  EXPECT_FALSE(erreur);
  f->KVO_ASSERT_EST_CONTOUR_OU_EVIDEMENT("RECT", erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     - Attribut incorrect dans ce contexte :RECT"));
}

TEST(ZoneChecks, ReinforcementAndCablesBelowAZone) {
  ZonesRun run("");
  bool erreur = false;
  KVO_ZONE& c = zone_racine(run.section, "CONT", "C");
  KVO_ZONE* v = c.KVO_CREER_SOUS_ZONE("EVID", "V", erreur);
  EXPECT_FALSE(c.KVO_CONTIENT_CABLE());
  KVO_ZONE* p = v->KVO_CREER_SOUS_ZONE("PREC", "P1", erreur);
  KVO_ZONE* f = c.KVO_CREER_SOUS_ZONE("FERR", "F", erreur);
  EXPECT_TRUE(c.KVO_CONTIENT_CABLE());
  EXPECT_TRUE(c.KVO_CONTIENT_FERRAILLAGE());
  EXPECT_FALSE(v->KVO_CONTIENT_FERRAILLAGE());
  EXPECT_FALSE(p->KVO_CONTIENT_CABLE());
  EXPECT_FALSE(f->KVO_CONTIENT_FERRAILLAGE());
}

}  // namespace
}  // namespace kvo::testing
