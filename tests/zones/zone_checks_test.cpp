// The geometry checks of a zone tree and the flat list of its names.
#include <functional>
#include <string>
#include <vector>

#include "zones/zone_checks.h"
#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// Builds small zone trees in memory and calls the checks on them directly: the flat name list,
// point-in-zone, signed area, repeated points and profiles, and the geometry control of a whole
// section. A tree starts with zone_racine, grows through KVO_CREER_SOUS_ZONE and receives its
// points before a check is called. The outcome is read from the error flag passed by reference and
// from the exact lines on the run's console. The tables mostly use a new run per case, so that
// zones and console text don't carry over; the test with 40000 points shares one run and compares
// only the new end of the console.
TEST(ZoneNames, FlatListDepthFirstAndRepeatedNames) {
  ZonesRun run("");
  bool erreur = false;
  // C{F, V{P}}, Q
  KVO_ZONE& c = zone_racine(run.section, "CONT", "C");
  // The same flag goes through all these creations. A flag already set makes creation return null,
  // so the later use of v relies on it still being false.
  c.KVO_CREER_SOUS_ZONE("FERR", "F", erreur);
  KVO_ZONE* v = c.KVO_CREER_SOUS_ZONE("EVID", "V", erreur);
  v->KVO_CREER_SOUS_ZONE("PREC", "P", erreur);
  KVO_ZONE& q = zone_racine(run.section, "CONT", "Q");
  UEF_VECTOR liste;
  // The recursion appends only what lies below the zone it is called on, so the loop adds the
  // top-level zone itself afterwards. C gives F, then V before its child P, then C; Q has nothing
  // below it and adds only itself.
  for (KVO_ZONE* racine : {&c, &q}) {
    racine->KVO_AJOUT_ZONE_RECURSIF(liste, erreur);
    KVO_ZONE_GENERALISEE_POINTEUR r;
    r.m_la_zone = racine;
    VECTOR_AJOUTER(liste, r);
  }
  EXPECT_FALSE(erreur);
  std::vector<std::string> noms;
  // The list counts from 1, and names are stored padded with blanks, hence the trim before
  // comparing.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(liste); ++i)
    noms.emplace_back(text::trim_right(zone_de(liste.element(i))->GET_NOM_ZONE()));
  EXPECT_EQ(noms, (std::vector<std::string>{"F", "V", "P", "C", "Q"}));

  // A sub-zone named like an earlier top-level zone; a top-level zone named
  // like its own sub-zone is appended by the section without a check.
  KVO_ZONE& r = zone_racine(run.section, "CONT", "R");
  // R is not in the list when its sub-zone R is appended, so that name passes; C has been there
  // since the first loop and is reported.
  r.KVO_CREER_SOUS_ZONE("EVID", "R", erreur);
  r.KVO_CREER_SOUS_ZONE("EVID", "C", erreur);
  r.KVO_AJOUT_ZONE_RECURSIF(liste, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     - Nom de zone repete : C")) << run.console();
  EXPECT_FALSE(ecrit(run, "     - Nom de zone repete : R"));
  // Five entries from the loop plus the sub-zones R and C: a repeated name raises the error but is
  // still appended.
  EXPECT_EQ(VECTOR_NOMBRE(liste), 7);
}

TEST(ZoneChecks, PointInsideASquareInBothOrientations) {
  struct Cas {
    double y, z;
    bool dedans;
  };
  // Points on the lower and left edges (z = 0, y = 0) count as inside, those on the upper and
  // right edges (z = 1, y = 1) as outside. Two squares side by side therefore never both claim a
  // point of their common edge.
  const std::vector<Cas> cas = {{0.5, 0.0, true}, {0.0, 0.5, true}, {0.5, 1.0, false},
                                {1.0, 0.5, false}, {0.5, 0.5, true}, {1.5, 0.5, false}};
  for (bool horaire : {false, true}) {
    ZonesRun run("");
    // The clockwise round also changes the kind to a void, so both kinds go through the same edge
    // rules.
    KVO_ZONE& c = zone_racine(run.section, horaire ? "EVID" : "CONT", "C");
    if (horaire) {
      ajouter_points(c, 1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    } else {
      ajouter_points(c, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }
    // The expected answers are the same for both rounds: the direction of the corners decides the
    // sign of the area, not which edges belong to the zone.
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
  // The duct is a circle around its point with a radius of 0.05, so point 7 lies 0.05 from the
  // centre and point 8 only 0.02.
  g->m_le_diametre = 0.1;
  ajouter_point(*g, 5, 0.5, 0.5);
  KVO_ZONE* p = g->KVO_CREER_SOUS_ZONE("PREC", "P", erreur);
  // At exactly half a duct diameter: outside; closer: inside.
  ajouter_point(*p, 7, 0.55, 0.5);
  ajouter_point(*p, 8, 0.52, 0.5);
  // Called on the contour, yet the point reported belongs to P two levels down: the check walks
  // the whole tree and compares each zone with its direct mother. Point 7 is well inside C1 and is
  // still reported.
  c.KVO_CONTROLE_POINTS_INTERIEURS_ZONE(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(ecrit(run, "     - ATTENTION : Point No: 7 hors de la zone mere")) << run.console();
  EXPECT_FALSE(ecrit(run, "     - ATTENTION : Point No: 8 hors de la zone mere"));
  // Other kinds hold every point.
  EXPECT_TRUE(p->KVO_POINT_INTERIEUR_ZONE(10.0, 10.0));
}

// Makes a point that belongs to no zone, which is what the duplication checks take: they compare a
// candidate with the points already stored.
KVO_POINT point(std::int32_t no, double y, double z) {
  KVO_POINT p;
  p.m_le_numero = no;
  p.m_le_y = y;
  p.m_le_z = z;
  return p;
}

// A number may occur once across the top-level zones: 7 is refused in C1 although C2 holds it. A
// position closer than the tolerance is an error within the same zone, but only a warning against
// another top-level zone.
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
    // Serves the last case: the candidate at 2.0005 is 0.5 mm from this point, which belongs to a
    // sub-zone, and no message is expected.
    ajouter_point(*g, 20, 2.0, 0.0);
    KVO_ZONE& cible = k.zone == "C1" ? c1 : c2;
    cible.KVO_CONTROLE_DUPLICATION_POINT(k.nouveau, erreur);
    EXPECT_EQ(erreur, k.erreur) << k.ligne << run.console();
    // An empty line means silence on both rules, so the search is for the words that the number
    // and distance messages share.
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
  // The profiles are reached through the derived type, so the cast holds only as long as CHAR
  // creates a KVO_CHARPENTE.
  auto& s1 = static_cast<KVO_CHARPENTE&>(*c1.KVO_CREER_SOUS_ZONE("CHAR", "S1", erreur));
  KVO_PROFIL pr;
  pr.m_le_numero = 4;
  VECTOR_AJOUTER(s1.m_les_profils, pr);
  KVO_ZONE& c2 = zone_racine(run.section, "CONT", "C2");
  KVO_ZONE* s2 = c2.KVO_CREER_SOUS_ZONE("CHAR", "S2", erreur);
  // Number 4 is held below C1 only. Asking from S2 searches the tree of C2 and finds nothing, so
  // the flag stays false, as the creation of S3 needs.
  s2->KVO_CONTROLE_DUPLICATION_PROFIL(pr, erreur);
  EXPECT_FALSE(erreur);
  KVO_ZONE* s3 = c1.KVO_CREER_SOUS_ZONE("CHAR", "S3", erreur);
  // S3 holds no profile itself; the match comes from its sibling S1, and the message names the
  // zone that has the number, not the one asking.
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
  // The argument is the largest number found so far: with no points below C1 it comes back
  // unchanged.
  EXPECT_EQ(c1.KVO_NUMERO_POINT_MAX_RECURSIF(17), 17);
  ajouter_point(c1, 5, 0, 0);
  // Above 32767, so the number would not survive a signed 16-bit integer on the way.
  ajouter_point(*f, 40001, 0.1, 0.1);
  EXPECT_EQ(f->KVO_NUMERO_POINT_MAX_SECTION(), 40001);
  // The accepted kind is tried first because an accepted call leaves the flag as it was; after the
  // refusal below, a false flag could no longer be expected.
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
  // The cable sits in the void, two levels below C, so the query on C has to descend through V to
  // find it.
  KVO_ZONE* p = v->KVO_CREER_SOUS_ZONE("PREC", "P1", erreur);
  KVO_ZONE* f = c.KVO_CREER_SOUS_ZONE("FERR", "F", erreur);
  EXPECT_TRUE(c.KVO_CONTIENT_CABLE());
  EXPECT_TRUE(c.KVO_CONTIENT_FERRAILLAGE());
  EXPECT_FALSE(v->KVO_CONTIENT_FERRAILLAGE());
  // A zone does not count itself: the cable zone contains no cable and the bar zone no
  // reinforcement, since only what lies below is searched.
  EXPECT_FALSE(p->KVO_CONTIENT_CABLE());
  EXPECT_FALSE(f->KVO_CONTIENT_FERRAILLAGE());
}

}  // namespace
}  // namespace kvo::testing

namespace kvo::testing {
namespace {

// A 1 x 1 m contour C1 (corners from (0, 0), anticlockwise) with the holes
// and the top-level zones that each case adds, checked as the end of the
// section checks them.
struct Geometrie {
  // C1 comes first in every case, so the overlap messages name it before any contour added later.
  // The pointer refers to a zone of run's section and is valid only as long as this object lives.
  Geometrie() : run("") {
    c1 = &zone_racine(run.section, "CONT", "C1");
    ajouter_points(*c1, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  }
  // The flag is local and starts false, so creations don't influence one another. The kind must be
  // one that the mother accepts: a refusal returns null, and the result is dereferenced at once.
  KVO_ZONE& sous_zone_de(KVO_ZONE& mere, const char* type, const char* nom) {
    bool e = false;
    return *mere.KVO_CREER_SOUS_ZONE(type, nom, e);
  }
  // The corners run anticlockwise if y0 < y1 and z0 < z1. The first zone added starts its points
  // at 1010, the next at 1020, clear of the numbers given to C1.
  KVO_ZONE& vide(KVO_ZONE& mere, const char* nom, double y0, double z0, double y1, double z1) {
    KVO_ZONE& v = sous_zone_de(mere, "EVID", nom);
    ajouter_points(v, ++numero * 10, {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}});
    return v;
  }
  // One zone holds several ducts: each pair is the centre of one circle, and all of them share the
  // diameter.
  KVO_ZONE& gaines(KVO_ZONE& mere, const char* nom, double diametre, std::initializer_list<std::pair<double, double>> yz) {
    KVO_ZONE& g = sous_zone_de(mere, "GAIN", nom);
    g.m_le_diametre = diametre;
    ajouter_points(g, ++numero * 10, yz);
    return g;
  }
  KVO_ZONE& contour(const char* nom, double y0, double z0, double y1, double z1) {
    KVO_ZONE& c = zone_racine(run.section, "CONT", nom);
    ajouter_points(c, ++numero * 10, {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}});
    return c;
  }
  ZonesRun run;
  KVO_ZONE* c1 = nullptr;
  std::int32_t numero = 100;
};

TEST(SectionGeometry, HolesContoursAndNetArea) {
  struct Cas {
    std::string nom;
    std::function<void(Geometrie&)> zones;
    std::vector<std::string> messages;  // none: accepted
  };
  const std::vector<Cas> cas = {
      {"void and duct apart",
       [](Geometrie& g) {
         g.vide(*g.c1, "V1", 0.1, 0.1, 0.4, 0.4);
         g.gaines(*g.c1, "G1", 0.1, {{0.7, 0.7}, {0.7, 0.3}});
       },
       {}},
      {"void larger than its contour", [](Geometrie& g) { g.vide(*g.c1, "V1", -1, -1, 2, 2); },
       {"Vide hors de son contour : V1"}},
      {"void across an edge", [](Geometrie& g) { g.vide(*g.c1, "V1", 0.5, 0.5, 1.5, 0.7); },
       {"Vide hors de son contour : V1"}},
      {"void along an edge", [](Geometrie& g) { g.vide(*g.c1, "V1", 0, 0, 0.5, 1); }, {}},
      {"void with the contour's corners", [](Geometrie& g) { g.vide(*g.c1, "V1", 0, 0, 1, 1); },
       {"Zone d aire nulle : C1"}},
      {"two voids filling the contour",
       [](Geometrie& g) {
         // Each void takes 0.5 of the 1 m2, so nothing is left of C1, although neither void leaves
         // the contour or overlaps the other.
         g.vide(*g.c1, "V1", 0, 0, 0.5, 1);
         g.vide(*g.c1, "V2", 0.5, 0, 1, 1);
       },
       {"Zone d aire nulle : C1"}},
      {"voids sharing an edge",
       [](Geometrie& g) {
         g.vide(*g.c1, "V1", 0.1, 0.1, 0.5, 0.9);
         g.vide(*g.c1, "V2", 0.5, 0.1, 0.9, 0.9);
       },
       {}},
      {"voids overlapping",
       [](Geometrie& g) {
         // V1 ends at y = 0.5 and V2 starts at 0.45: a strip 0.05 wide belongs to both.
         g.vide(*g.c1, "V1", 0.1, 0.1, 0.5, 0.9);
         g.vide(*g.c1, "V2", 0.45, 0.1, 0.9, 0.9);
       },
       {"Zones qui se chevauchent : V1 et V2"}},
      // 0.05 m from the edge with a radius of 0.06 m.
      {"duct through an edge", [](Geometrie& g) { g.gaines(*g.c1, "G1", 0.12, {{0.5, 0.5}, {0.95, 0.5}}); },
       {"Gaine hors de son contour : G1"}},
      {"duct touching an edge", [](Geometrie& g) { g.gaines(*g.c1, "G1", 0.1, {{0.95, 0.5}}); }, {}},
      {"duct in a void",
       [](Geometrie& g) {
         // The centre at y = 0.44 is outside the void, which ends at 0.4, but the radius of 0.05
         // brings the circle to 0.39. Testing the centre alone would miss it.
         g.vide(*g.c1, "V1", 0.1, 0.1, 0.4, 0.4);
         g.gaines(*g.c1, "G1", 0.1, {{0.44, 0.25}});
       },
       {"Zones qui se chevauchent : V1 et G1"}},
      {"ducts of one zone overlapping", [](Geometrie& g) { g.gaines(*g.c1, "G1", 0.1, {{0.5, 0.5}, {0.59, 0.5}}); },
       {"Gaines qui se chevauchent dans la zone : G1"}},
      {"ducts of one zone touching", [](Geometrie& g) { g.gaines(*g.c1, "G1", 0.1, {{0.5, 0.5}, {0.6, 0.5}}); }, {}},
      {"ducts of two zones overlapping",
       [](Geometrie& g) {
         // G2 is created before G1 on purpose: the message names the pair in order of creation,
         // not of name.
         g.gaines(*g.c1, "G2", 0.1, {{0.55, 0.5}});
         g.gaines(*g.c1, "G1", 0.1, {{0.5, 0.5}});
       },
       {"Zones qui se chevauchent : G2 et G1"}},
      {"top-level contours overlapping", [](Geometrie& g) { g.contour("C2", 0.5, 0.5, 1.5, 1.5); },
       {"Zones qui se chevauchent : C1 et C2"}},
      {"top-level contours sharing an edge", [](Geometrie& g) { g.contour("C2", 1, 0, 2, 1); }, {}},
      // A contour cast in the void of another is no overlap.
      {"contour in a void",
       [](Geometrie& g) {
         g.vide(*g.c1, "V1", 0.2, 0.2, 0.8, 0.8);
         g.contour("C2", 0.3, 0.3, 0.7, 0.7);
       },
       {}},
      {"contour out of a void",
       [](Geometrie& g) {
         // The void ends at y = 0.8 and C2 at 0.9, so the last 0.1 lies in the material of C1.
         g.vide(*g.c1, "V1", 0.2, 0.2, 0.8, 0.8);
         g.contour("C2", 0.3, 0.3, 0.9, 0.7);
       },
       {"Zones qui se chevauchent : C1 et C2"}},
      // Holes of a contour inside a void are checked against it.
      {"island with its own void outside it",
       [](Geometrie& g) {
         KVO_ZONE& v = g.vide(*g.c1, "V1", 0.2, 0.2, 0.8, 0.8);
         KVO_ZONE& ile = g.sous_zone_de(v, "CONT", "I1");
         ajouter_points(ile, 900, {{0.3, 0.3}, {0.7, 0.3}, {0.7, 0.7}, {0.3, 0.7}});
         // V2 starts at y = 0.25, left of the island's edge at 0.3 but still within V1. It is
         // refused only because it is compared with its own contour I1, two levels below C1.
         g.vide(ile, "V2", 0.25, 0.4, 0.5, 0.6);
       },
       {"Vide hors de son contour : V2"}},
  };
  for (const Cas& c : cas) {
    Geometrie g;
    c.zones(g);
    bool erreur = false;
    KVO_CONTROLE_GEOMETRIE_ZONES(g.run.section, erreur);
    EXPECT_EQ(erreur, !c.messages.empty()) << c.nom << "\n" << g.run.console();
    // Each expected line must be present; further messages would not fail the case.
    for (const std::string& m : c.messages) EXPECT_TRUE(ecrit(g.run, "     - " + m)) << c.nom << "\n" << g.run.console();
    if (c.messages.empty()) {
      EXPECT_EQ(g.run.console().find("Erreur"), std::string::npos) << c.nom;
    }
  }
}

TEST(ZoneChecks, RepeatedPointsFoundAmongManyInTheirOrder) {
  // 40000 points 2 mm apart on a line, then new points checked against
  // them: the one within 1 mm of point 30001 and the one carrying number 7
  // are found; after the list is made again the old points are gone.
  ZonesRun run("");
  KVO_ZONE& c = zone_racine(run.section, "CONT", "C1");
  for (std::int32_t i = 1; i <= 40000; ++i) ajouter_point(c, i, 0.002 * i, 0.0);
  struct Cas {
    KVO_POINT nouveau;
    std::vector<std::string> lignes;
  };
  const std::vector<Cas> cas = {
      {point(50001, 60.0021, 0.0), {"     - le point 50001 Existe deja geometriquement dans la zone : C1 sous le numero : 30001 (Distance:0.0001)"}},
      {point(7, 100.0, 0.0), {"     - le point : 7 Existe deja dans la zone : C1"}},
      // Number first, then distance, for each point in the order of the list.
      {point(30000, 0.0141, 0.0),
       {"     - le point 30000 Existe deja geometriquement dans la zone : C1 sous le numero : 7 (Distance:0.0001)",
        "     - le point : 30000 Existe deja dans la zone : C1"}},
      // 1.8 mm from the nearest points.
      {point(50002, 60.001, 0.0015), {}},
  };
  for (const Cas& k : cas) {
    // All cases write to the same console, so its length is kept and only the text added by this
    // call is searched.
    const std::size_t avant = run.console().size();
    bool erreur = false;
    c.KVO_CONTROLE_NON_RECURSIF_DUPLICATION_POINT(k.nouveau, erreur);
    EXPECT_EQ(erreur, !k.lignes.empty()) << k.nouveau.m_le_numero;
    const std::string nouveau = run.console().substr(avant);
    std::size_t position = 0;
    for (const std::string& l : k.lignes) {
      const std::size_t trouve = nouveau.find(l, position);
      EXPECT_NE(trouve, std::string::npos) << l << "\n" << nouveau;
      // The next search starts at the last hit, which makes the order of the lines part of the
      // check. A missing line leaves the position alone, so the ones after it are still looked
      // for.
      if (trouve != std::string::npos) position = trouve;
    }
  }
  VECTOR_DETRUIRE(c.m_les_points);
  ajouter_point(c, 1, 5.0, 5.0);
  bool erreur = false;
  // This candidate has the number and the position of a destroyed point. It passes only if nothing
  // remembered from the earlier checks outlives the list.
  c.KVO_CONTROLE_NON_RECURSIF_DUPLICATION_POINT(point(30001, 60.002, 0.0), erreur);
  EXPECT_FALSE(erreur) << run.console();
  // Far from the new point but with its number, so the error shows that the rebuilt list is really
  // searched.
  c.KVO_CONTROLE_NON_RECURSIF_DUPLICATION_POINT(point(1, 9.0, 9.0), erreur);
  EXPECT_TRUE(erreur);
}

}  // namespace
}  // namespace kvo::testing
