// Queries over a zone tree, and the activation and imposed planes of its
// engine zones, read back from the section engine.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

void materiau(KVO_ZONE& zone, const std::string& nom) {
  zone.m_le_nom_materiau = text::fixed(nom, 32);
  zone.m_le_numero_materiau_SC2 = KVO_GET_MATERIAU_NUMERO_SC2(nom);
}

// Contour C (engine zone 1) of B40 holding a bar zone F (2) and a duct G
// (3) of three cables P (4, 5, 6), every zone ended and in the engine.
struct Arbre {
  Arbre() : run("") {
    bool erreur = false;
    contour = &zone_racine(run.section, "CONT", "C");
    materiau(*contour, "B40");
    ajouter_points(*contour, 1, {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}});
    ferraillage = contour->KVO_CREER_SOUS_ZONE("FERR", "F", erreur);
    materiau(*ferraillage, "HA500");
    ferraillage->m_le_diametre = 0.02;
    ajouter_point(*ferraillage, 5, 0.1, 0.1);
    gaine = contour->KVO_CREER_SOUS_ZONE("GAIN", "G", erreur);
    gaine->m_le_diametre = 0.08;
    gaine->m_l_aire_encombrement = 0.005;
    ajouter_points(*gaine, 6, {{0.3, 0.2}, {0.5, 0.2}, {0.7, 0.2}});
    cables = gaine->KVO_CREER_SOUS_ZONE("PREC", "P", erreur);
    materiau(*cables, "T15");
    static_cast<KVO_PRECONTRAINTE*>(cables)->m_l_aire = 1.5e-4;
    cables->m_l_aire_matiere = 1.5e-4;
    ajouter_points(*cables, 9, {{0.3, 0.2}, {0.5, 0.2}, {0.7, 0.2}});
    for (KVO_ZONE* z : {ferraillage, cables, gaine, contour}) z->KVO_DECODER_FIN_ZONE(erreur);
    EXPECT_FALSE(erreur) << run.console();
    EXPECT_EQ(nombre_zones_moteur(), 6);
  }
  ZonesRun run;
  KVO_ZONE* contour = nullptr;
  KVO_ZONE* ferraillage = nullptr;
  KVO_ZONE* gaine = nullptr;
  KVO_ZONE* cables = nullptr;
};

bool active(std::int32_t zone) {
  bool a = false;
  SC2_STATUT s;
  SC2_ACTIVITE_ZONE(1, zone, a, s);
  EXPECT_EQ(s.code, 0);
  return a;
}

void activer(std::int32_t zone, bool a) {
  SC2_STATUT s;
  SC2_ACTIVER_ZONE(1, zone, a, false, s);
  EXPECT_EQ(s.code, 0);
}

std::array<double, 3> plan(std::int32_t zone) {
  std::array<double, 3> d{};
  std::int32_t type = 0;
  SC2_STATUT s;
  SC2_LIRE_DEFORM_ZONE(1, zone, type, d, s);
  EXPECT_EQ(type, -1328);
  return d;
}

void imposer(std::int32_t zone, const std::array<double, 3>& d) {
  SC2_STATUT s;
  SC2_FIXER_DEFORM_ZONE(1, zone, false, -1328, d, s);
}

const std::array<double, 3> kAncien = {1e-4, 2e-4, 3e-4};
const std::array<double, 3> kNouveau = {-2e-3, 5e-3, 1e-3};

// Every engine zone off with the old plane.
void eteindre(const Arbre&) {
  for (std::int32_t z = 1; z <= 6; ++z) {
    activer(z, false);
    imposer(z, kAncien);
  }
}

TEST(ZoneActivation, SwitchesOnTheTreeWithThePlane) {
  struct Cas {
    std::optional<bool> sans_cables;
    bool cables_touches;
  };
  for (const Cas& c : std::vector<Cas>{{std::nullopt, true}, {false, true}, {true, false}}) {
    Arbre a;
    eteindre(a);
    a.contour->KVO_ACTIVER_ZONE_RECURSIVE(1, kNouveau, c.sans_cables);
    for (std::int32_t z = 1; z <= 6; ++z) {
      const bool touchee = z <= 3 || c.cables_touches;
      EXPECT_EQ(active(z), touchee) << z;
      EXPECT_EQ(plan(z), touchee ? kNouveau : kAncien) << z;
    }
    EXPECT_EQ(a.cables->KVO_IS_ZONE_ACTIVEE(1), c.cables_touches);
  }
}

TEST(ZoneActivation, PlanesWithoutActivation) {
  {
    Arbre a;
    eteindre(a);
    a.contour->KVO_FIXER_DEFORMEE_ZONE_RECURSIVE(1, kNouveau);
    for (std::int32_t z = 1; z <= 6; ++z) {
      EXPECT_FALSE(active(z)) << z;
      EXPECT_EQ(plan(z), kNouveau) << z;
    }
  }
  {
    Arbre a;
    eteindre(a);
    a.ferraillage->KVO_FIXER_DEFORMEE_ZONE_NON_RECURSIVE(1, kNouveau);
    for (std::int32_t z = 1; z <= 6; ++z) EXPECT_EQ(plan(z), z == 2 ? kNouveau : kAncien) << z;
  }
}

TEST(ZoneActivation, ActiveIsAskedOfTheZonesOwnEngineZones) {
  struct Cas {
    std::vector<std::int32_t> allumees;
    bool contour, cables;
  };
  const std::vector<Cas> cas = {
      {{1}, true, false},           // sub-zones are never asked
      {{4}, false, false},          // the first cable on, the second off
      {{4, 5, 6}, false, true},     // every cable on
      {{2, 3, 5, 6}, false, false}, // the first cable off
  };
  for (const Cas& c : cas) {
    Arbre a;
    eteindre(a);
    for (std::int32_t z : c.allumees) activer(z, true);
    EXPECT_EQ(a.contour->KVO_IS_ZONE_ACTIVEE(1), c.contour);
    EXPECT_EQ(a.cables->KVO_IS_ZONE_ACTIVEE(1), c.cables);
  }
}

TEST(ZoneActivation, FrameOfProfilesAndFrameWithoutProfiles) {
  ZonesRun run("");
  auto& charpente = static_cast<KVO_CHARPENTE&>(zone_racine(run.section, "CHAR", "S"));
  materiau(charpente, "S355");
  ajouter_points(charpente, 1, {{0, 0}, {0, 0.3}, {0.2, 0.3}});
  for (const auto& [o, e] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}) {
    KVO_PROFIL p;
    p.m_la_position_origine = o;
    p.m_la_position_extremite = e;
    p.m_l_epaisseur = 0.01;
    p.m_le_numero_materiau_sc2 = charpente.m_le_numero_materiau_SC2;
    VECTOR_AJOUTER(charpente.m_les_profils, p);
  }
  bool erreur = false;
  charpente.KVO_DECODER_FIN_ZONE(erreur);
  ASSERT_FALSE(erreur) << run.console();
  for (std::int32_t z : {1, 2}) activer(z, false);
  EXPECT_FALSE(charpente.KVO_IS_ZONE_ACTIVEE(1));
  // The frame's own engine number is not given: only its profiles are reached.
  charpente.KVO_ACTIVER_ZONE_RECURSIVE(1, kNouveau);
  EXPECT_TRUE(active(1));
  EXPECT_TRUE(active(2));
  EXPECT_EQ(plan(2), kNouveau);
  EXPECT_TRUE(charpente.KVO_IS_ZONE_ACTIVEE(1));
  activer(2, false);
  EXPECT_FALSE(charpente.KVO_IS_ZONE_ACTIVEE(1));

  // No engine zone to ask, none to switch on: taken as on.
  KVO_ZONE& vide = zone_racine(run.section, "CHAR", "S2");
  vide.SET_NUMERO_ZONE_SC2(HUGE_NON_RENSEIGNE<std::int32_t>);
  EXPECT_TRUE(vide.KVO_IS_ZONE_ACTIVEE(1));
  KVO_ZONE& sans_cables = zone_racine(run.section, "PREC", "P2");
  sans_cables.SET_NUMERO_ZONE_SC2(HUGE_NON_RENSEIGNE<std::int32_t>);
  EXPECT_TRUE(sans_cables.KVO_IS_ZONE_ACTIVEE(1));
}

TEST(ZoneQueries, CountsOfTheEngineTree) {
  Arbre a;
  // F, G and P below the contour; the contour itself is not counted.
  EXPECT_EQ(a.contour->KVO_NB_TYPE_ZONE(1004, 0), 3);
  EXPECT_EQ(a.contour->KVO_NB_TYPE_ZONE(1001, 0), 0);
  bool erreur = false;
  a.contour->KVO_CREER_SOUS_ZONE("FERR", "F2", erreur)->m_le_type_zone_SC2 = 1004;
  EXPECT_EQ(a.contour->KVO_NB_TYPE_ZONE(1004, 0), 4);
  // A zone without sub-zones: every question about its tree is false.
  const KVO_ZONE& p = *a.cables;
  EXPECT_FALSE(p.KVO_CONTIENT_CABLE());
  EXPECT_FALSE(p.KVO_CONTIENT_FERRAILLAGE());
  EXPECT_FALSE(p.KVO_EXISTE_PRECONTRAINTE("P"));
  EXPECT_FALSE(p.KVO_EXISTE_ZONE("P", 1004));
  EXPECT_EQ(p.KVO_NB_TYPE_ZONE(1004, 6), 6);
  // Its own cables are found by its own name and point numbers (9 to 11).
  EXPECT_TRUE(p.KVO_EXISTE_CABLE("P", 10));
  EXPECT_EQ(p.KVO_NUMERO_CABLE_SC2("P", 10), 5);
  EXPECT_EQ(a.contour->KVO_NUMERO_CABLE_SC2("P", 11), 6);
}

TEST(ZoneQueries, CablesSwitchedOffAndReinforcementDeclaredDesignable) {
  Arbre a;
  bool erreur = false;
  // A second bar zone, not designable, handed over after the tree.
  KVO_ZONE* fixe = a.contour->KVO_CREER_SOUS_ZONE("FERR", "F2", erreur);
  materiau(*fixe, "HA500");
  fixe->m_le_diametre = 0.02;
  static_cast<KVO_FERRAILLAGE*>(fixe)->m_dimensionnable = false;
  ajouter_point(*fixe, 12, 0.9, 0.1);
  fixe->KVO_DECODER_FIN_ZONE(erreur);
  ASSERT_FALSE(erreur) << a.run.console();
  const std::int32_t numero_fixe = fixe->GET_NUMERO_ZONE_SC2();
  for (std::int32_t z = 1; z <= 6; ++z) activer(z, true);

  a.contour->KVO_DESACTIVER_PRECONTRAINTE();
  for (std::int32_t z = 1; z <= 6; ++z) EXPECT_EQ(active(z), z <= 3) << z;
  // Asked of the prestressing zone itself, nothing changes.
  activer(4, true);
  a.cables->KVO_DESACTIVER_PRECONTRAINTE();
  EXPECT_TRUE(active(4));

  a.contour->KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES();
  auto dimensionnable = [](std::int32_t z) {
    bool d = false;
    SC2_STATUT s;
    SC2_LIRE_DIMENSIONNABLE(1, z, d, s);
    return d;
  };
  EXPECT_TRUE(dimensionnable(2));
  EXPECT_FALSE(dimensionnable(numero_fixe));
  EXPECT_FALSE(dimensionnable(4));
}

// Removes an engine zone of section 1 behind the zone tree's back.
void retirer_zone_moteur(std::int32_t zone) {
  SC2_STATUT s;
  SC2_SUPPRIMER_ZONE(1, zone, s);
  ASSERT_EQ(s.code, 0) << zone;
}

// An engine call of the zone tree that fails stops the run as a broken
// invariant, naming the call and the engine's code on the console and in
// the error file, instead of going on with what the call left. The engine
// is not in print-and-stop mode here, so the status reaches the zones.
TEST(ZoneEngineStatus, AFailedCallStopsTheRun) {
  struct Cas {
    const char* appel;
    const char* code;
    std::function<void(Arbre&)> demande;
  };
  const std::vector<Cas> cas = {
      // Engine section 7 does not exist.
      {"SC2_ACTIVER_ZONE", "ERR_NON_SECTION", [](Arbre& a) { a.contour->KVO_ACTIVER_ZONE_RECURSIVE(7, kNouveau); }},
      {"SC2_FIXER_DEFORM_ZONE", "ERR_NON_SECTION",
       [](Arbre& a) { a.ferraillage->KVO_FIXER_DEFORMEE_ZONE_NON_RECURSIVE(7, kNouveau); }},
      {"SC2_FIXER_DEFORM_ZONE", "ERR_NON_SECTION",
       [](Arbre& a) { a.contour->KVO_FIXER_DEFORMEE_ZONE_RECURSIVE(7, kNouveau); }},
      {"SC2_ACTIVITE_ZONE", "ERR_NON_SECTION", [](Arbre& a) { (void)a.contour->KVO_IS_ZONE_ACTIVEE(7); }},
      // The engine lost the bar zone F (2), then the second cable (5).
      {"SC2_FIXER_DIMENSIONNABLE", "ERR_NON_ZONE",
       [](Arbre& a) {
         retirer_zone_moteur(2);
         a.contour->KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES();
       }},
      {"SC2_ACTIVER_ZONE", "ERR_NON_ZONE",
       [](Arbre& a) {
         retirer_zone_moteur(5);
         a.contour->KVO_DESACTIVER_PRECONTRAINTE();
       }},
  };
  for (const Cas& c : cas) {
    Arbre a;
    EXPECT_RUN_STOP(c.demande(a), EXIT_ABNORMAL);
    const std::string lignes = std::string(" Erreur dans Procedure :") + c.appel + "\n Erreur : " + c.code +
                               "\n ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
    EXPECT_TRUE(a.run.console().ends_with(lignes)) << c.appel << "\n" << a.run.console();
    EXPECT_TRUE(a.run.error_file().ends_with(lignes)) << c.appel << "\n" << a.run.error_file();
  }
}

// A tree read by kind and name only: contour C holding F1, F2, a void V
// holding P1, and a duct G holding P2; engine types as processing gives.
struct ArbreNomme {
  ArbreNomme() : run("") {
    bool erreur = false;
    contour = &zone_racine(run.section, "CONT", "C");
    contour->m_le_type_zone_SC2 = 1001;
    for (const char* nom : {"F1", "F2"}) contour->KVO_CREER_SOUS_ZONE("FERR", nom, erreur)->m_le_type_zone_SC2 = 1004;
    vide = contour->KVO_CREER_SOUS_ZONE("EVID", "V", erreur);
    vide->m_le_type_zone_SC2 = 1001;
    p1 = vide->KVO_CREER_SOUS_ZONE("PREC", "P1", erreur);
    p1->m_le_type_zone_SC2 = 1004;
    KVO_ZONE* gaine = contour->KVO_CREER_SOUS_ZONE("GAIN", "G", erreur);
    gaine->m_le_type_zone_SC2 = 1004;
    gaine->KVO_CREER_SOUS_ZONE("PREC", "P2", erreur)->m_le_type_zone_SC2 = 1004;
    // Cables of P1 at the points 7 and 8, engine zones 11 and 12.
    for (const auto& [point, zone] : std::vector<std::pair<int, int>>{{7, 11}, {8, 12}}) {
      KVO_CABLE c;
      c.m_le_numero_point = point;
      c.m_le_numero = point;
      c.m_le_numero_zone_sc2 = zone;
      VECTOR_AJOUTER(static_cast<KVO_PRECONTRAINTE*>(p1)->m_les_cables, c);
    }
    EXPECT_FALSE(erreur);
  }
  ZonesRun run;
  KVO_ZONE* contour = nullptr;
  KVO_ZONE* vide = nullptr;
  KVO_ZONE* p1 = nullptr;
};

TEST(ZoneQueries, CountsByEngineType) {
  ArbreNomme a;
  struct Cas {
    const KVO_ZONE* zone;
    std::int32_t type, depart, attendu;
  };
  const std::vector<Cas> cas = {
      {a.contour, 1004, 0, 5},  // F1, F2, P1, G, P2
      {a.contour, 1001, 0, 1},  // the void, not the contour itself
      {a.contour, 1003, 2, 2},
      {a.vide, 1004, 3, 4},
      {a.p1, 1004, 7, 7},  // no sub-zone: the count unchanged
  };
  for (const Cas& c : cas)
    EXPECT_EQ(c.zone->KVO_NB_TYPE_ZONE(c.type, c.depart), c.attendu) << c.type << " from " << c.depart;
}

TEST(ZoneQueries, PrestressingZonesCablesAndNamedZones) {
  ArbreNomme a;
  EXPECT_TRUE(a.contour->KVO_EXISTE_PRECONTRAINTE("P1"));
  EXPECT_TRUE(a.contour->KVO_EXISTE_PRECONTRAINTE("P2"));
  EXPECT_TRUE(a.vide->KVO_EXISTE_PRECONTRAINTE("P1"));
  EXPECT_FALSE(a.p1->KVO_EXISTE_PRECONTRAINTE("P1"));
  EXPECT_FALSE(a.contour->KVO_EXISTE_PRECONTRAINTE("P"));
  // Only prestressing zones are found by that name.
  EXPECT_FALSE(a.contour->KVO_EXISTE_PRECONTRAINTE("F1"));

  struct Zone {
    const char* nom;
    std::int32_t type;
    bool existe;
  };
  for (const Zone& z : std::vector<Zone>{{"V", 1001, true}, {"V", 1003, false}, {"V", 1004, false},
                                         {"P2", 1004, true}, {"C", 1001, false}, {"X", 1001, false}})
    EXPECT_EQ(a.contour->KVO_EXISTE_ZONE(z.nom, z.type), z.existe) << z.nom << " " << z.type;

  struct Cable {
    const KVO_ZONE* zone;
    const char* nom;
    std::int32_t point;
    bool existe;
    std::int32_t numero;
  };
  const std::int32_t nr = HUGE_NON_RENSEIGNE<std::int32_t>;
  const std::vector<Cable> cables = {
      {a.contour, "P1", 8, true, 12}, {a.contour, "P1", 7, true, 11}, {a.contour, "P1", 9, false, nr},
      {a.contour, "P2", 7, false, nr}, {a.p1, "P1", 7, true, 11},     {a.vide, "P1", 8, true, 12},
  };
  for (const Cable& c : cables) {
    EXPECT_EQ(c.zone->KVO_EXISTE_CABLE(c.nom, c.point), c.existe) << c.nom << " " << c.point;
    EXPECT_EQ(c.zone->KVO_NUMERO_CABLE_SC2(c.nom, c.point), c.numero) << c.nom << " " << c.point;
  }
  EXPECT_FALSE(a.p1->KVO_EXISTE_CABLE("P1", 9));
  EXPECT_FALSE(a.p1->KVO_EXISTE_CABLE("P2", 7));
}

TEST(ZoneQueries, CableNumberOfAPointWithoutCableStops) {
  struct Cas {
    const char* nom;
    std::int32_t point;
    std::string message;
  };
  for (const Cas& c : std::vector<Cas>{{"P1", 9, " KVO_Numero_cable_SC2 : Cas impossible 1"},
                                       {"P2", 7, " KVO_Numero_cable_SC2 : Cas 2"}}) {
    ArbreNomme a;
    EXPECT_RUN_STOP(a.p1->KVO_NUMERO_CABLE_SC2(c.nom, c.point), 1);
    EXPECT_TRUE(ecrit(a.run, c.message)) << a.run.console();
  }
}

TEST(ZoneQueries, ExtentOfTheTree) {
  struct Cas {
    double y_barre;
    std::array<double, 2> y, z;
  };
  // A bar stands for a square of 0.05 m (single precision), half-width
  // 0.025000000372529; a duct for its diameter; contour vertices for points.
  const double demi_barre = static_cast<double>(0.05f) / 2.0;
  const std::vector<Cas> cas = {
      {0.05, {0.0, 1.0}, {0.0, 0.5}},
      {0.01, {0.01 - demi_barre, 1.0}, {0.0, 0.5}},
      // 0.01 as the data reader gives it, in single precision.
      {static_cast<double>(0.01f), {static_cast<double>(0.01f) - demi_barre, 1.0}, {0.0, 0.5}},
  };
  for (const Cas& c : cas) {
    ZonesRun run("");
    KVO_ZONE& contour = zone_racine(run.section, "CONT", "C");
    ajouter_points(contour, 1, {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}});
    bool erreur = false;
    KVO_ZONE* barre = contour.KVO_CREER_SOUS_ZONE("FERR", "F", erreur);
    ajouter_point(*barre, 5, c.y_barre, 0.05);
    std::array<double, 2> y = {1000.0, -1000.0};
    std::array<double, 2> z = {1000.0, -1000.0};
    contour.KVO_EMPRISE_RECURSIVE(y, z);
    EXPECT_EQ(y, c.y) << c.y_barre;
    EXPECT_EQ(z, c.z) << c.y_barre;
  }
  EXPECT_NEAR(0.01 - demi_barre, -0.015000000372529, 1e-15);
  EXPECT_NEAR(static_cast<double>(0.01f) - demi_barre, -0.0150000005960, 1e-13);

  // A duct of 0.2 m at (0.95, 0.45) and a cable (0.1 m, single precision) at
  // (0.5, 0.48): the duct reaches past the contour, the cable stays inside.
  ZonesRun run("");
  KVO_ZONE& contour = zone_racine(run.section, "CONT", "C");
  ajouter_points(contour, 1, {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}});
  bool erreur = false;
  KVO_ZONE* gaine = contour.KVO_CREER_SOUS_ZONE("GAIN", "G", erreur);
  gaine->m_le_diametre = 0.2;
  ajouter_point(*gaine, 5, 0.95, 0.45);
  KVO_ZONE* cable = gaine->KVO_CREER_SOUS_ZONE("PREC", "P", erreur);
  ajouter_point(*cable, 6, 0.5, 0.48);
  std::array<double, 2> y = {1000.0, -1000.0};
  std::array<double, 2> z = {1000.0, -1000.0};
  contour.KVO_EMPRISE_RECURSIVE(y, z);
  EXPECT_DOUBLE_EQ(y[0], 0.0);
  EXPECT_DOUBLE_EQ(y[1], 1.05);
  EXPECT_DOUBLE_EQ(z[0], 0.0);
  EXPECT_DOUBLE_EQ(z[1], 0.55);
  // A zone without sub-zones widens the box by its own points only.
  std::array<double, 2> y2 = {1000.0, -1000.0};
  std::array<double, 2> z2 = {1000.0, -1000.0};
  cable->KVO_EMPRISE_RECURSIVE(y2, z2);
  EXPECT_DOUBLE_EQ(y2[0], 0.5 - static_cast<double>(0.1f) / 2.0);
  EXPECT_DOUBLE_EQ(z2[1], 0.48 + static_cast<double>(0.1f) / 2.0);
}

}  // namespace
}  // namespace kvo::testing
