// The end of a zone: the checks of each kind with their texts, and what the
// hand-over leaves in the section engine, read back from it.
#include <cmath>
#include <string>
#include <vector>

#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// Runs zones through their closing checks and compares the error flag, the console text and the
// engine's zones with what is expected. A zone is either read from block text or built by hand and
// closed with KVO_DECODER_FIN_ZONE; one case calls KVO_FINALISER_ZONE directly. Constructing a
// ZonesRun resets the shared state, reads the materials and opens engine section 1, so the engine
// numbers quoted below depend only on the order in which a test creates its zones. Hand-over
// spends further numbers when a zone holds several cables or profiles, which the next zone created
// makes visible.
TEST(ZoneEnd, ChecksOfEachKind) {
  struct Cas {
    std::string donnees;  // the top-level zone's block after its name
    int points;           // square corners given before the block is read
    std::string message;
  };
  const std::vector<Cas> cas = {
      {"TITR 't' MATE B30 FIN_CONT", 0, "     -  Aucun point n est défini"},
      {"TITR 't' FIN_CONT", 4, "     -  Contour : un materiau doit etre defini"},
      {"TITR 't' MATE B30 FIN_CONT", 2, "     -   Un contour non partiel doit comporter au moins trois points"},
      {"TITR 't' AIRE 150 FIN_PREC", 1, "     -  Cable : un materiau doit etre defini"},
      {"TITR 't' MATE T15 FIN_PREC", 1, "     -  Precontrainte :  l 'aire de la section doit être defini"},
      {"TITR 't' MATE S355 FIN_CHAR", 1, "     - Charpente : au moins deux points doivent être definis"},
      {"TITR 't' MATE S355 FIN_CHAR", 2, "     - Charpente : au moins un profil doit être defini"},
  };
  const std::vector<std::pair<double, double>> carre = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Cas& c : cas) {
    // The closing word ends with the kind, so the last four letters supply the opening word: a
    // block ending in FIN_PREC is read as "PREC Z1 TITR 't' ...". A row must therefore end exactly
    // with its FIN_ word, without a trailing blank.
    const std::string type = c.donnees.substr(c.donnees.size() - 4);
    ZonesRun run(type + " Z1 " + c.donnees);
    bool erreur = false;
    // The callback runs once the zone is attached and initialised but before its block is decoded,
    // so the closing word already finds the points. A row may ask for at most four, the size of
    // carre.
    KVO_ZONE* z = run.zone(erreur, [&](KVO_ZONE& zone) {
      for (int i = 0; i < c.points; ++i) ajouter_point(zone, i + 1, carre[i].first, carre[i].second);
    });
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(erreur) << c.donnees;
    // The whole console line is compared, less one leading blank and the trailing ones, so the
    // blanks inside the expected texts count.
    EXPECT_TRUE(ecrit(run, c.message)) << c.donnees << "\n" << run.console();
    // Refused zones never reach the engine.
    EXPECT_EQ(nombre_zones_moteur(), 0) << c.donnees;
  }
}

// A contour of the material holding a sub-zone of the kind, ended by hand.
struct Contenu {
  std::string materiau;
  std::string sous_zone;
  std::string message;  // empty: accepted
};

TEST(ZoneEnd, ContourMaterialAgainstItsReinforcementAndCables) {
  const std::string ferr = "     -  Présence de ferraillage alors que le materiau n'est pas du type béton armé";
  const std::string cable = "     -  Présence  de câbles alors que le materiau n'est pas du type béton precontraint";
  // B30 is declared with PREC NON and B40 with PREC OUI, so bars pass in B30 and cables in B40,
  // but cables in B30 are refused. The user-defined G5 accepts both, and the steel S355 refuses
  // bars.
  const std::vector<Contenu> cas = {
      {"S355", "FERR", ferr}, {"B30", "PREC", cable}, {"G5", "FERR", ""}, {"G5", "PREC", ""},
      {"B30", "FERR", ""},    {"B40", "PREC", ""},
  };
  for (const Contenu& c : cas) {
    ZonesRun run("MATE " + c.materiau + " FIN_CONT");
    KVO_ZONE& contour = zone_racine(run.section, "CONT", "C1");
    // Listed anticlockwise, the unit square has area +1, so the outline itself gives no reason for
    // refusal and an error can be put down to the material.
    ajouter_points(contour, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    bool erreur = false;
    contour.KVO_CREER_SOUS_ZONE(c.sous_zone, "S", erreur);
    contour.SET_TITRE_ZONE("t");
    // The sub-zone is only looked at by kind; the block gives the material.
    AND_DONNEES_TEXTE("TITR 't' MATE " + c.materiau + " FIN_CONT");
    contour.KVO_DECODER_ZONE(erreur);
    EXPECT_EQ(erreur, !c.message.empty()) << c.materiau << " " << c.sous_zone << run.console();
    if (!c.message.empty()) {
      EXPECT_TRUE(ecrit(run, c.message)) << run.console();
    }
  }
}

// A prestressing zone of 150 mm2 cables of T15 at the points.
void cables(KVO_ZONE& p, std::int32_t premier, std::initializer_list<std::pair<double, double>> yz) {
  p.m_le_numero_materiau_SC2 = KVO_GET_MATERIAU_NUMERO_SC2("T15");
  // The area is held both by the prestressing class and by the base zone, and both are filled
  // because no block is decoded here. The cast requires p to have been created as PREC.
  static_cast<KVO_PRECONTRAINTE&>(p).m_l_aire = 1.5e-4;
  p.m_l_aire_matiere = 1.5e-4;
  ajouter_points(p, premier, yz);
}

TEST(ZoneEnd, CableInADuctTakesTheDuctsMotherAndNoBulk) {
  ZonesRun run("");
  KVO_ZONE& contour = zone_racine(run.section, "CONT", "C1");  // 1
  bool erreur = false;
  KVO_ZONE* gaine = contour.KVO_CREER_SOUS_ZONE("GAIN", "G1", erreur);   // 2
  KVO_ZONE* dans_gaine = gaine->KVO_CREER_SOUS_ZONE("PREC", "P1", erreur);  // 3
  KVO_ZONE* direct = contour.KVO_CREER_SOUS_ZONE("PREC", "P2", erreur);  // 4
  cables(*dans_gaine, 1, {{0.5, 0.5}});
  cables(*direct, 2, {{0.2, 0.2}});
  // Only the two cable zones are closed; the contour and the duct stay open. Engine zones 3 and 4
  // can still be read because their numbers were taken at creation.
  dans_gaine->KVO_DECODER_FIN_ZONE(erreur);
  direct->KVO_DECODER_FIN_ZONE(erreur);
  ASSERT_FALSE(erreur) << run.console();
  const ZoneLue a = zone_moteur(3);
  // The mother is the contour (1), not the duct (2) that directly holds the cable.
  EXPECT_EQ(a.mere, 1);
  EXPECT_EQ(a.matiere, 1.5e-4);
  EXPECT_EQ(a.encombrement, 0.0);
  const ZoneLue b = zone_moteur(4);
  EXPECT_EQ(b.mere, 1);
  // A cable lying directly in the contour takes up its own area, whereas the one in the duct above
  // counts for 0.
  EXPECT_EQ(b.encombrement, 1.5e-4);
  EXPECT_TRUE(run.section.IS_SECTION_PRECONTRAINTE());
}

TEST(ZoneHandOver, BarsOfAGroupOfThree) {
  ZonesRun run("");
  KVO_ZONE& contour = zone_racine(run.section, "CONT", "C1");
  bool erreur = false;
  auto& f = static_cast<KVO_FERRAILLAGE&>(*contour.KVO_CREER_SOUS_ZONE("FERR", "F1", erreur));
  f.m_le_nombre_barres_groupe = 3;
  f.m_le_diametre = 0.02;
  f.m_le_numero_materiau_SC2 = KVO_GET_MATERIAU_NUMERO_SC2("HA500");
  ajouter_points(f, 1, {{0.1, 0.1}, {0.9, 0.1}});
  f.KVO_DECODER_FIN_ZONE(erreur);
  ASSERT_FALSE(erreur) << run.console();
  // The contour took number 1, so the bars are zone 2. Its matter is that of one group, 3 x pi x
  // 0.02^2 / 4 = 9.42e-4 m2, and is not doubled for the two points. The leading 2 in the formula
  // below belongs to pi = 2 acos(0).
  const ZoneLue z = zone_moteur(2);
  EXPECT_EQ(z.type, 1004);
  EXPECT_EQ(z.materiau, 3);
  EXPECT_EQ(z.mere, 1);
  EXPECT_EQ(z.points, 2);
  // float(2 x 3 x acos(0)) = 9.42477798461914, times 0.02^2 / 4.
  EXPECT_DOUBLE_EQ(z.matiere, 9.424777984619141e-4);
  EXPECT_EQ(z.encombrement, 0.0);
  EXPECT_EQ(z.remplissage, 1.0);
}

TEST(ZoneHandOver, OneEngineZonePerCable) {
  ZonesRun run("");
  // Six numbers are used up first so that the zone starts at 7, which keeps engine numbers
  // distinct from cable positions and point numbers.
  for (int i = 0; i < 6; ++i) run.section.INC_NUMERO_COURANT_SC2_ZONE_GENERALISEE();
  KVO_ZONE& p = zone_racine(run.section, "PREC", "P1");
  ASSERT_EQ(p.GET_NUMERO_ZONE_SC2(), 7);
  cables(p, 1, {{0, 0}, {0.1, 0}, {0.2, 0}});
  bool erreur = false;
  p.KVO_DECODER_FIN_ZONE(erreur);
  ASSERT_FALSE(erreur) << run.console();
  for (std::int32_t n : {7, 8, 9}) {
    const ZoneLue z = zone_moteur(n);
    EXPECT_EQ(z.points, 1) << n;
    EXPECT_EQ(z.matiere, 1.5e-4) << n;
    EXPECT_EQ(z.remplissage, 1.0) << n;
    EXPECT_EQ(z.mere, -33554430) << n;
  }
  EXPECT_EQ(nombre_zones_moteur(), 3);
  // Once handed over, the zone has no engine number of its own; the numbers are found in its list
  // of cables.
  EXPECT_FALSE(EST_RENSEIGNE_INTEGER(p.GET_NUMERO_ZONE_SC2(true)));
  const auto& liste = static_cast<KVO_PRECONTRAINTE&>(p).m_les_cables;
  ASSERT_EQ(VECTOR_NOMBRE(liste), 3);
  // Positions count from 1: the second cable sits at point 2 and has engine zone 7 + 1 = 8.
  const KVO_CABLE c = KVO_CP_CABLE(*liste.element(2));
  EXPECT_EQ(c.m_la_position, 2);
  EXPECT_EQ(c.m_le_numero_point, 2);
  EXPECT_EQ(c.m_le_numero_zone_sc2, 8);
  // The cables use 7, 8 and 9, yet the next zone gets 11: number 10 is passed over.
  EXPECT_EQ(zone_racine(run.section, "CONT", "C").GET_NUMERO_ZONE_SC2(), 11);
}

TEST(ZoneHandOver, OneEngineZonePerProfile) {
  ZonesRun run("");
  for (int i = 0; i < 3; ++i) run.section.INC_NUMERO_COURANT_SC2_ZONE_GENERALISEE();
  auto& c = static_cast<KVO_CHARPENTE&>(zone_racine(run.section, "CHAR", "S1"));
  ASSERT_EQ(c.GET_NUMERO_ZONE_SC2(), 4);
  ajouter_points(c, 1, {{0, 0}, {0, 0.3}, {0.2, 0.3}});
  const std::int32_t acier = KVO_GET_MATERIAU_NUMERO_SC2("S355");
  for (const auto& [o, e, ep] : std::vector<std::tuple<int, int, double>>{{1, 2, 0.01}, {2, 3, 0.015}}) {
    KVO_PROFIL pr;
    // Origin and end are positions in the zone's point list, from 1. They equal the user's point
    // numbers here only because the points are numbered from 1.
    pr.m_la_position_origine = o;
    pr.m_la_position_extremite = e;
    pr.m_l_epaisseur = ep;
    pr.m_le_numero_materiau_sc2 = acier;
    VECTOR_AJOUTER(c.m_les_profils, pr);
  }
  bool erreur = false;
  c.KVO_DECODER_FIN_ZONE(erreur);
  ASSERT_FALSE(erreur) << run.console();
  const ZoneLue a = zone_moteur(4);
  const ZoneLue b = zone_moteur(5);
  EXPECT_EQ(a.type, 1003);
  // Matter is the thickness of the profile, not its area, which would be 0.3 x 0.01 = 0.003 for
  // this one.
  EXPECT_EQ(a.matiere, 0.01);
  EXPECT_EQ(a.encombrement, 0.01);
  EXPECT_EQ(b.matiere, 0.015);
  EXPECT_EQ(b.encombrement, 0.015);
  EXPECT_EQ(b.materiau, acier);
  EXPECT_EQ(b.points, 2);
  // As with cables, one number is skipped: the profiles take 4 and 5, and the next zone gets 7.
  EXPECT_EQ(zone_racine(run.section, "CONT", "C").GET_NUMERO_ZONE_SC2(), 7);
}

TEST(ZoneHandOver, SelfCrossingOutlineNamedBeforeItsArea) {
  // A bow tie (area 0) and a figure whose loops turn both ways (area of
  // either sign): the crossing is reported, never the sign of the area.
  const std::vector<std::vector<std::pair<double, double>>> formes = {
      {{0, 0}, {1, 1}, {1, 0}, {0, 1}},
      {{0, 0}, {2, 2}, {2, 0}, {0, 1}},
  };
  for (const char* type : {"CONT", "EVID"}) {
    // By the shoelace sum the second figure has area (-4 + 2) / 2 = -1, so it would also fail a
    // test on the sign. That makes it the case that shows which message comes first.
    for (const auto& forme : formes) {
      ZonesRun run("");
      KVO_ZONE& c = zone_racine(run.section, type, "B1");
      c.m_le_numero_materiau_SC2 = 1;
      c.m_le_nom_materiau = text::fixed("B30", 32);
      std::int32_t n = 1;
      for (const auto& [y, z] : forme) ajouter_point(c, n++, y, z);
      bool erreur = false;
      c.KVO_DECODER_FIN_ZONE(erreur);
      EXPECT_TRUE(erreur) << type;
      EXPECT_TRUE(ecrit(run, "     - Contour qui se recoupe : B1")) << run.console();
      // Searching for the tail of "négative" keeps the accented letter out of the comparison.
      EXPECT_EQ(run.console().find("gative"), std::string::npos) << run.console();
    }
  }
}

TEST(ZoneHandOver, ClockwiseContourAndTooLargeAPointNumber) {
  {
    ZonesRun run("");
    KVO_ZONE& c = zone_racine(run.section, "CONT", "C1");
    c.m_le_numero_materiau_SC2 = 1;
    c.m_le_nom_materiau = text::fixed("B30", 32);
    ajouter_points(c, 1, {{0, 0}, {0, 0.5}, {0.3, 0.5}, {0.3, 0}});
    bool erreur = false;
    c.KVO_DECODER_FIN_ZONE(erreur);
    EXPECT_TRUE(erreur);
    // Area of the 0.3 x 0.5 rectangle turned clockwise: -0.15.
    EXPECT_TRUE(ecrit(run, "     -  l aire de la zone C1 est  négative :-0.15000")) << run.console();
    // Unlike the refusals above, the negative area leaves the contour in the engine: the error
    // flag is set, yet zone 1 can be read.
    EXPECT_EQ(zone_moteur(1).type, 1001);
  }
  {
    ZonesRun run("");
    KVO_ZONE& c = zone_racine(run.section, "CONT", "C1");
    c.m_le_numero_materiau_SC2 = 1;
    // The points are numbered 99999, 100000 and 100001; the message names the first, so 99999 is
    // already refused.
    ajouter_points(c, 99999, {{0, 0}, {1, 0}, {1, 1}});
    bool erreur = false;
    c.KVO_FINALISER_ZONE(erreur);
    EXPECT_TRUE(erreur);
    EXPECT_TRUE(ecrit(run, "     -  Numero de point incorrect >99999")) << run.console();
    EXPECT_EQ(nombre_zones_moteur(), 0);
  }
}

TEST(ReinforcementProcessing, ChecksOfAReinforcementZone) {
  struct Cas {
    std::int32_t disposition;
    std::int32_t barres;  // bars of an explicit layer, 0 for none
    double diametre;      // metres, 0 for none
    bool materiau;
    bool dimensionnable;
    std::string message;  // empty: accepted
  };
  // Each refused row departs from an acceptable zone in one respect, so its message can be tied to
  // that respect. The diameter 0.013 is rejected with disposition 2, while 0.0124 passes with
  // disposition 4.
  const std::vector<Cas> cas = {
      {1, 0, 0.02, false, true, "     -  Acier : un materiau doit etre defini"},
      {1, 0, 0.0, true, true, "     -  Acier :  le diametre des aciers doit être defini"},
      {3, 0, 0.02, true, false, "     -  Acier automatique:  dimensionnement obligatoire"},
      {2, 4, 0.0, true, true, "     -  Acier :  le diametre des aciers doit être defini"},
      {2, 4, 0.013, true, true, "     - Diametre des aciers non homologué"},
      {4, 4, 0.0124, true, true, ""},
      {2, 4, 0.032, true, true, ""},
  };
  for (const Cas& c : cas) {
    ZonesRun run("");
    KVO_ZONE& contour = zone_racine(run.section, "CONT", "C1");
    bool erreur = false;
    auto& f = static_cast<KVO_FERRAILLAGE&>(*contour.KVO_CREER_SOUS_ZONE("FERR", "F1", erreur));
    f.m_la_disposition = c.disposition;
    // A zero in the table leaves the field as initialisation set it, rather than writing 0 into
    // it.
    if (c.barres > 0) f.m_le_nombre_barres = c.barres;
    if (c.diametre > 0) f.m_le_diametre = c.diametre;
    if (c.materiau) f.m_le_numero_materiau_SC2 = 3;
    f.m_dimensionnable = c.dimensionnable;
    // Only disposition 1 is given a point of its own; the other rows reach the closing checks
    // without any.
    if (c.disposition == 1) ajouter_point(f, 1, 0.1, 0.1);
    f.KVO_DECODER_FIN_ZONE(erreur);
    EXPECT_EQ(erreur, !c.message.empty()) << c.diametre << run.console();
    if (!c.message.empty()) {
      EXPECT_TRUE(ecrit(run, c.message)) << c.diametre << run.console();
    } else {
      // The engine type is already set on the zone although nothing has been handed over, so a
      // type of 1004 does not prove that the engine holds the zone.
      EXPECT_EQ(f.m_le_type_zone_SC2, 1004);
      // Laid out with the contour: not in the engine yet.
      EXPECT_EQ(nombre_zones_moteur(), 0);
    }
  }
}

}  // namespace
}  // namespace kvo::testing
