// Typed shapes read in zone blocks from data text: the generated points
// numbered into the zone through the section's counters, the inner void
// created and handed to the engine during its mother's block, and the
// zone-level refusals. Every expected value is worked out by hand from the
// dimensions.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/text.h"
#include "zones/faces.h"
#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// Reads whole zone blocks from text and checks the result in two places: the KVO_ZONE returned by
// run.zone, with its points, shape code and sub-zones, and the engine, read back by zone number.
// In these runs the zone read first is engine zone 1 and its void is zone 2. Each case builds its
// own ZonesRun, whose section hands out point numbers from 40001, so expected numbers hold only
// for a new run. The later tests cover refusals, and outlines with coincident points that are
// passed on to the sorting into faces.
constexpr double kPiShapeZone = std::numbers::pi;

// Shoelace area of the engine's outline, positive when counterclockwise.
double aire(const std::vector<PointLu>& p) {
  double s = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const PointLu& a = p[i];
    // The modulo closes the outline from the last point back to the first. For the 0.3 x 0.5
    // rectangle each of the four terms is 0.075, so the sum is 0.3 and the area 0.15. An empty
    // outline skips the loop and gives 0.
    const PointLu& b = p[(i + 1) % p.size()];
    s += a.y * b.z - a.z * b.y;
  }
  return s / 2.0;
}

// Compares the points of an engine zone with those expected, within a
// tolerance that covers the single-precision reading of the dimensions.
void attendre_contour(std::int32_t numero, const KVO_ZONE& zone, const std::vector<PointLu>& attendus,
                      const std::string& cas) {
  const std::vector<PointLu> lus = points_moteur(numero, zone);
  // Stops this helper before a shorter list is indexed past its end. The calling test still goes
  // on, since a fatal check leaves only the function it stands in.
  ASSERT_EQ(lus.size(), attendus.size()) << cas;
  for (std::size_t i = 0; i < lus.size(); ++i) {
    EXPECT_EQ(lus[i].numero, attendus[i].numero) << cas << " rank " << i + 1;
    EXPECT_NEAR(lus[i].y, attendus[i].y, 1e-7) << cas << " rank " << i + 1;
    EXPECT_NEAR(lus[i].z, attendus[i].z, 1e-7) << cas << " rank " << i + 1;
  }
}

// The number the section would generate next.
std::int32_t prochain_numero(KVO_ZONE_GENERALISEE& section) {
  std::int32_t n = 0;
  // This takes the number as well as returning it, so it should be called once per run, after the
  // zone has been read.
  section.INC_NUMERO_COURANT_POINT_ZONE_TYPE(n);
  return n;
}

bool zone_moteur_existe(std::int32_t numero) {
  std::int32_t type = 0;
  SC2_STATUT s;
  SC2_LIRE_TYPE_ZONE(1, numero, type, s);
  // Only the status matters: a code of 0 means the engine knows the zone, and the type read with
  // it is dropped.
  return s.code == 0;
}

// A contour_shape_zone of B30 made by the shape.
std::string contour_shape_zone(const std::string& forme) { return "CONT S TITR 's' MATE B30\n" + forme + "\nFIN_CONT"; }

// Reads the run's zone, which must go through without error.
KVO_ZONE* zone_sans_erreur(ZonesRun& run, const std::string& cas) {
  bool erreur = false;
  KVO_ZONE* z = run.zone(erreur);
  // Not fatal, so the zone is still returned; callers check the pointer themselves before using
  // it.
  EXPECT_FALSE(erreur) << cas << run.console();
  return z;
}

// How many console records are the line.
int occurrences_shape_zone(const CapturedRun& run, const std::string& ligne) {
  int n = 0;
  // Trailing blanks are trimmed and one leading blank is expected before the text, so the tube
  // message that ends in a blank is given without it in the table. Counting the lines, rather than
  // searching for one, also shows a message written twice.
  for (const std::string& l : lignes(run.console()))
    if (sans_blancs_finaux(l) == " " + ligne) ++n;
  return n;
}

TEST(ShapeZone, RectangleNumberedFromTheSectionCounter) {
  ZonesRun run("CONT R TITR 'r' MATE B30\nRECT HAUT 0.5 LARG 0.3 FIN_\nFIN_CONT");
  KVO_ZONE* z = zone_sans_erreur(run, "");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->GET_FORME_ZONE(), 1);
  attendre_points_moteur(1, *z, {{40001, 0.15, 0.25}, {40002, -0.15, 0.25}, {40003, -0.15, -0.25}, {40004, 0.15, -0.25}},
                         "RECT");
  // The shape took exactly four numbers, one for each corner and none for the zone itself.
  EXPECT_EQ(prochain_numero(run.section), 40005);
}

TEST(ShapeZone, ShapeCodesStoredAfterEachShape) {
  struct Cas {
    std::string forme;
    std::int32_t code;
    std::int32_t points;
    std::int32_t vides;
  };
  // The point count is that of the outer contour alone: the TUBE has 16 here although its void has
  // 16 more, and the void shows up only in the last column. The box girder's odd count of 9 comes
  // from the extra point on the axis at the top, between the two sloped halves.
  const std::vector<Cas> cas = {
      {"RECT HAUT 0.5 LARG 0.3 FIN_", 1, 4, 0},
      {"REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 FIN_", 2, 4, 1},
      {"CIRC DIAM 1 NOMB 12 FIN_", 3, 12, 0},
      {"TUBE DIAM 1 EPAI 0.1 NOMB 16 FIN_", 4, 16, 1},
      {"TE H_TO 0.8 L_TO 1.2 H_AM 0.6 L_AM 0.3 FIN_", 5, 8, 0},
      {"TE_E H_TO 1 L_TO 2 H_EX 0.15 H_OR 0.25 L_EN 0.6 FIN_", 6, 8, 0},
      {"I_SY H_TO 1 L_TO 0.6 H_TA 0.15 L_AM 0.2 FIN_", 7, 12, 0},
      {"I_NO H_TO 1.2 LT_S 0.8 LT_I 0.5 HT_S 0.2 HT_I 0.15\nL_AM 0.2 FIN_", 8, 12, 0},
      {"CAIS H_TO 2 L_TO 12 H_EX 0.2 H_OR 0.4 L_EN 3\nE_IN 0.2 E_EX 0.25 E_AM 0.4 DEVE 2.5 FIN_", 9, 9, 1},
  };
  for (const Cas& c : cas) {
    ZonesRun run(contour_shape_zone(c.forme));
    KVO_ZONE* z = zone_sans_erreur(run, c.forme);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->GET_FORME_ZONE(), c.code) << c.forme;
    EXPECT_EQ(VECTOR_NOMBRE(z->m_les_points), c.points) << c.forme;
    EXPECT_EQ(VECTOR_NOMBRE(z->m_les_sous_zones), c.vides) << c.forme;
    // Every outline reaches the engine counterclockwise.
    EXPECT_GT(aire(points_moteur(1, *z)), 0.0) << c.forme;
  }
}

TEST(ShapeZone, HollowRectangleVoidHandedOverWithItsPoints) {
  // The outer corners take 40001 to 40004, so both versions of the void below start at 40005.
  const std::vector<PointLu> exterieur = {{40001, 0.3, 0}, {40002, -0.3, 0}, {40003, -0.3, -1}, {40004, 0.3, -1}};
  // Inner half width 0.3 - 0.1; top face -0.2, bottom face -1 + 0.15.
  const std::vector<PointLu> vide = {
      {40005, 0.2, -0.2}, {40006, -0.2, -0.2}, {40007, -0.2, -0.85}, {40008, 0.2, -0.85}};
  // Fillets of 0.05 both ways cut each inner corner.
  const std::vector<PointLu> goussets = {{40005, 0.2, -0.25},   {40006, 0.15, -0.2},  {40007, -0.15, -0.2},
                                         {40008, -0.2, -0.25},  {40009, -0.2, -0.8},  {40010, -0.15, -0.85},
                                         {40011, 0.15, -0.85},  {40012, 0.2, -0.8}};
  struct Cas {
    std::string forme;
    std::vector<PointLu> vide;
  };
  // The first two shapes differ only in EP_S and E_SU, two spellings of the top thickness, and
  // must give the same void. The third cuts the corners, which doubles the void's points to eight
  // and leaves the outer contour as it was.
  const std::vector<Cas> cas = {
      {"REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 FIN_", vide},
      {"REC_ HAUT 1 LARG 0.6 E_SU 0.2 EP_I 0.15 EP_L 0.1 FIN_", vide},
      {"REC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1\nL_GO 0.05 H_GO 0.05 FIN_", goussets},
  };
  for (const Cas& c : cas) {
    ZonesRun run("CONT Z TITR 'z' MATE B30\n" + c.forme + "\nFIN_CONT");
    KVO_ZONE* z = zone_sans_erreur(run, c.forme);
    ASSERT_NE(z, nullptr);
    attendre_contour(1, *z, exterieur, c.forme + " outer");
    ASSERT_EQ(VECTOR_NOMBRE(z->m_les_sous_zones), 1) << c.forme;
    KVO_ZONE* e = sous_zone(*z, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->est(ZoneKind::Evidement));
    EXPECT_EQ(text::trim_right(e->GET_NOM_ZONE()), "Z_E");
    // The void is engine zone 2 because its mother already holds number 1, even though the void is
    // handed over first.
    const ZoneLue lue = zone_moteur(2);
    // The engine stores the void as an ordinary contour; what makes it a void is its kind in the
    // KVO_ZONE and the mother number recorded with it.
    EXPECT_EQ(lue.type, TYPE_SC2_CONTOUR) << c.forme;
    EXPECT_EQ(lue.mere, 1) << c.forme;
    attendre_contour(2, *e, c.vide, c.forme + " void");
    // No number is skipped after the void: 40009 follows the plain one, 40013 the one with
    // fillets.
    EXPECT_EQ(prochain_numero(run.section), c.vide.back().numero + 1) << c.forme;
  }
}

TEST(ShapeZone, VoidReachesTheEngineBeforeItsMother) {
  // The mother fails at its end word (no material): it never reaches the
  // engine, while its void is already there.
  ZonesRun run("CONT Z TITR 'z'\nREC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 FIN_\nFIN_CONT");
  bool erreur = false;
  KVO_ZONE* z = run.zone(erreur);
  // The zone is returned even though its block failed, so a non-null pointer does not mean
  // success; the flag has to be checked too.
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     -  Contour : un materiau doit etre defini")) << run.console();
  EXPECT_FALSE(zone_moteur_existe(1));
  // Fatal, because the two checks after it read zone 2 back from the engine.
  ASSERT_TRUE(zone_moteur_existe(2));
  EXPECT_EQ(zone_moteur(2).points, 4);
  // The void names zone 1 as its mother although the engine has no zone 1 at this point.
  EXPECT_EQ(zone_moteur(2).mere, 1);
}

TEST(ShapeZone, CircleEveryThirtyDegrees) {
  ZonesRun run("CONT C TITR 'c' MATE B30\nCIRC DIAM 1 NOMB 12 FIN_\nFIN_CONT");
  KVO_ZONE* z = zone_sans_erreur(run, "");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->m_le_diametre, 1.0);
  // Point i lies at i * 30 degrees on a radius of 0.5; point 1, for example, is at (0.4330, 0.25)
  // and gets number 40002.
  std::vector<PointLu> attendus;
  for (int i = 0; i < 12; ++i)
    attendus.push_back({40001 + i, 0.5 * std::cos(i * kPiShapeZone / 6.0), 0.5 * std::sin(i * kPiShapeZone / 6.0)});
  attendre_contour(1, *z, attendus, "CIRC");
  const std::vector<PointLu> lus = points_moteur(1, *z);
  ASSERT_FALSE(lus.empty());
  // The first point can be compared exactly, since a diameter of 1 is read without rounding and
  // angle 0 gives a cosine of 1 and a sine of 0.
  EXPECT_EQ(lus[0].y, 0.5);
  EXPECT_EQ(lus[0].z, 0.0);
  EXPECT_EQ(prochain_numero(run.section), 40013);
}

TEST(ShapeZone, CirclePointCounts) {
  struct Cas {
    std::string forme;
    std::int32_t points;
  };
  // Without NOMB a circle gets 25 points. The other case uses 11, the smallest count that is
  // accepted, since 10 is refused.
  const std::vector<Cas> cas = {
      {"CIRC DIAM 1 FIN_", 25},
      {"CIRC DIAM 1 NOMB 11 FIN_", 11},
  };
  for (const Cas& c : cas) {
    ZonesRun run(contour_shape_zone(c.forme));
    KVO_ZONE* z = zone_sans_erreur(run, c.forme);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(VECTOR_NOMBRE(z->m_les_points), c.points) << c.forme;
    EXPECT_EQ(prochain_numero(run.section), 40001 + c.points) << c.forme;
  }
}

TEST(ShapeZone, CircleInAVoidGivesTheVoidItsOutline) {
  ZonesRun run("CONT C TITR 'c' MATE B30\nRECT HAUT 2 LARG 2 FIN_\n"
               "EVID V TITR 'v' CIRC DIAM 1 NOMB 12 FIN_ FIN_EVID\nFIN_CONT");
  KVO_ZONE* z = zone_sans_erreur(run, "");
  ASSERT_NE(z, nullptr);
  KVO_ZONE* v = sous_zone(*z, 1);
  ASSERT_NE(v, nullptr);
  // The shape's code and diameter belong to the void in which the circle was read, not to the
  // contour around it.
  EXPECT_EQ(v->GET_FORME_ZONE(), 3);
  EXPECT_EQ(v->m_le_diametre, 1.0);
  // The rectangle took 40001 to 40004.
  const std::vector<PointLu> lus = points_moteur(2, *v);
  ASSERT_EQ(lus.size(), 12u);
  // Both zones draw from the same section counter, so the void's numbers follow those of its
  // mother.
  EXPECT_EQ(lus.front().numero, 40005);
  EXPECT_EQ(lus.back().numero, 40016);
  // A regular 12-gon of radius 0.5: 12/2 r^2 sin(30 deg) = 0.75.
  EXPECT_NEAR(aire(lus), 0.75, 1e-12);
}

TEST(ShapeZone, TubeVoidSharesTheOuterAngles) {
  ZonesRun run("CONT T1 TITR 't' MATE B30\nTUBE DIAM 1 EPAI 0.1 NOMB 16 FIN_\nFIN_CONT");
  KVO_ZONE* z = zone_sans_erreur(run, "");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->GET_FORME_ZONE(), 4);
  EXPECT_EQ(z->m_le_diametre, 1.0);
  ASSERT_EQ(VECTOR_NOMBRE(z->m_les_sous_zones), 1);
  KVO_ZONE* e = sous_zone(*z, 1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(text::trim_right(e->GET_NOM_ZONE()), "T1_E");
  // The inner diameter is 1 - 2 * 0.1. It is compared within a tolerance because 0.1 has no exact
  // binary value.
  EXPECT_NEAR(e->m_le_diametre, 0.8, 1e-7);
  const std::vector<PointLu> exterieur = points_moteur(1, *z);
  const std::vector<PointLu> vide = points_moteur(2, *e);
  ASSERT_EQ(exterieur.size(), 16u);
  ASSERT_EQ(vide.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(exterieur[i].numero, 40001 + static_cast<std::int32_t>(i));
    // The sixteen outer points come first and end at 40016.
    EXPECT_EQ(vide[i].numero, 40017 + static_cast<std::int32_t>(i));
    const double angle = static_cast<double>(i) * kPiShapeZone / 8.0;
    // atan2 gives angles between -pi and pi, so the expected angle is folded into the same range:
    // point 12, at 270 degrees, is compared as -90.
    EXPECT_NEAR(std::atan2(exterieur[i].z, exterieur[i].y), std::remainder(angle, 2.0 * kPiShapeZone), 1e-9) << i;
    EXPECT_NEAR(std::atan2(vide[i].z, vide[i].y), std::remainder(angle, 2.0 * kPiShapeZone), 1e-9) << i;
    EXPECT_NEAR(std::hypot(vide[i].y, vide[i].z), 0.4, 1e-7) << i;
  }
  // Regular 16-gons: 16/2 r^2 sin(22.5 deg), r = 0.5 and 0.4.
  EXPECT_NEAR(aire(exterieur), 0.7653669, 1e-7);
  EXPECT_NEAR(aire(vide), 0.4898348, 1e-7);
  EXPECT_EQ(zone_moteur(2).mere, 1);
}

TEST(ShapeZone, VoidOfAFullLengthNameKeepsTheName) {
  // Exactly 32 characters, the full length of a name, so none of the suffix _E fits.
  const std::string nom = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  ZonesRun run("CONT " + nom + " TITR 'z' MATE B30\nREC_ HAUT 1 LARG 0.6 EP_S 0.2 EP_I 0.15 EP_L 0.1 FIN_\nFIN_CONT");
  KVO_ZONE* z = zone_sans_erreur(run, "");
  ASSERT_NE(z, nullptr);
  KVO_ZONE* e = sous_zone(*z, 1);
  ASSERT_NE(e, nullptr);
  // The void then has the same name as its mother, so a name alone does not tell the two apart. No
  // trimming is needed, as there is no padding.
  EXPECT_EQ(e->GET_NOM_ZONE(), nom);
}

// A refused shape or a refusal at the zone level: the messages, and what the
// zone holds afterwards.
TEST(ShapeZone, RefusalsLeaveNothingGenerated) {
  // Besides the message, each case fixes what is left in the zone: a refused first shape leaves no
  // points, no sub-zone and no code, while a refusal that comes after a good shape leaves that
  // shape in place.
  struct Cas {
    std::string nom;
    std::string zone;
    std::string message;
    // The exact number of times the message is written; the partial shape of a symmetric section
    // gives it twice.
    int fois;
    std::int32_t points;
    std::int32_t sous_zones;
    std::int32_t forme;  // 0: not given
    // Left at the "not given" value, the section's symmetry is not touched.
    std::int32_t symetrie = HUGE_NON_RENSEIGNE<std::int32_t>;
  };
  const std::string rect = "RECT HAUT 0.5 LARG 0.3 FIN_";
  const std::string refus = "     -  Mot clef  ";
  const std::string contexte = " incorrect dans ce contexte";
  // The second shape is refused, but the 4 points and code 1 of the rectangle stay; points after a
  // circle leave its 12. The tube of 30000 points fails because of its void: 40000 + 2 * 30000 =
  // 100000, whereas a single circle of that size would end at 70000. The walls of 0.5 + 0.5 fill
  // the whole height of 1, and no void zone is created for them.
  const std::vector<Cas> cas = {
      {"RECT in a duct", "GAIN G TITR 'g' DIAM 80 " + rect + " FIN_GAIN", refus + "RECTANGLE" + contexte, 1, 0, 0, 0},
      {"REC_ in a duct", "GAIN G TITR 'g' REC_ HAUT 1 FIN_ FIN_GAIN", refus + "RECTANGLE" + contexte, 1, 0, 0, 0},
      {"TE in a void", "EVID E TITR 'e' TE H_TO 1 FIN_ FIN_EVID", refus + "TE" + contexte, 1, 0, 0, 0},
      {"I_SY in a void", "EVID E TITR 'e' I_SY H_TO 1 FIN_ FIN_EVID", refus + "IG" + contexte, 1, 0, 0, 0},
      {"I_NO in a void", "EVID E TITR 'e' I_NO H_TO 1 FIN_ FIN_EVID", refus + "IG" + contexte, 1, 0, 0, 0},
      {"TE_E in a void", "EVID E TITR 'e' TE_E H_TO 1 FIN_ FIN_EVID", refus + "TE_ENCORBELLEMENT" + contexte, 1, 0,
       0, 0},
      {"CAIS in a void", "EVID E TITR 'e' CAIS H_TO 1 FIN_ FIN_EVID", refus + "TE_ENCORBELLEMENT" + contexte, 1, 0,
       0, 0},
      {"TUBE in a void", "EVID E TITR 'e' TUBE DIAM 1 FIN_ FIN_EVID", refus + "TUBE" + contexte, 1, 0, 0, 0},
      {"CIRC in a reinforcement zone", "FERR F TITR 'f' MATE HA500 CIRC DIAM 1 FIN_ FIN_FERR",
       refus + "CIRCULAIRE" + contexte, 1, 0, 0, 0},
      {"second shape", "CONT C TITR 'c' MATE B30 " + rect + "\nCIRC DIAM 1 FIN_ FIN_CONT",
       "     - Il est interdit de redefinir une forme typee", 1, 4, 0, 1},
      {"points after a circle", "CONT C TITR 'c' MATE B30 CIRC DIAM 1 NOMB 12 FIN_\nPOIN NUME 1 Y 0 Z 0 FIN_POIN",
       "     - Il est interdit de definir des points avec une forme typee", 1, 12, 0, 3},
      {"partial shape of a symmetric section", "CONT C TITR 'c' MATE B30 PART " + rect + " FIN_CONT",
       "     - Il est interdit de symetriser une section typee", 2, 4, 0, 1, 2},
      {"shape of a symmetric section", "CONT C TITR 'c' MATE B30 " + rect + " FIN_CONT",
       "     - Il est interdit de symetriser une section typee", 1, 4, 0, 1, 1},
      {"hollow rectangle walls too thick",
       "CONT C TITR 'c' MATE B30\nREC_ HAUT 1 LARG 0.6 EP_S 0.5 EP_I 0.5 EP_L 0.1 FIN_ FIN_CONT",
       "     - Epaisseurs superieures à  la hauteur", 1, 0, 0, 0},
      {"tube wall past the radius", "CONT C TITR 'c' MATE B30 TUBE DIAM 1 EPAI 0.5 FIN_ FIN_CONT",
       "     - Attribut epaisseur incorrecte : > rayon", 1, 0, 0, 0},
      {"circle numbers past 99999", "CONT C TITR 'c' MATE B30 CIRC DIAM 1 NOMB 2000000000 FIN_ FIN_CONT",
       "     -  Numero de point incorrect >99999", 1, 0, 0, 0},
      {"tube numbers past 99999", "CONT C TITR 'c' MATE B30 TUBE DIAM 1 EPAI 0.1 NOMB 30000 FIN_ FIN_CONT",
       "     -  Numero de point incorrect >99999", 1, 0, 0, 0},
      {"box girder webs too thick",
       "CONT C TITR 'c' MATE B30\nCAIS H_TO 2 L_TO 12 H_EX 0.2 H_OR 0.4 L_EN 3 E_IN 0.2\n"
       "E_EX 0.25 E_AM 0.6 L_IN 1.3 FIN_ FIN_CONT",
       "     - Caisson : epaisseur des ames trop grande pour la largeur intrados", 1, 0, 0, 0},
  };
  for (const Cas& c : cas) {
    ZonesRun run(c.zone);
    // Must be set before run.zone, which reads the block and makes the check.
    if (EST_RENSEIGNE_INTEGER(c.symetrie)) run.section.SET_SYMETRIE(c.symetrie);
    bool erreur = false;
    KVO_ZONE* z = run.zone(erreur);
    ASSERT_NE(z, nullptr) << c.nom;
    EXPECT_TRUE(erreur) << c.nom;
    EXPECT_EQ(occurrences_shape_zone(run, c.message), c.fois) << c.nom << run.console();
    EXPECT_EQ(VECTOR_NOMBRE(z->m_les_points), c.points) << c.nom;
    EXPECT_EQ(VECTOR_NOMBRE(z->m_les_sous_zones), c.sous_zones) << c.nom;
    // A zone without a shape holds the "not given" value rather than 0; the 0 is only this table's
    // shorthand for it.
    EXPECT_EQ(z->GET_FORME_ZONE(), c.forme == 0 ? HUGE_NON_RENSEIGNE<std::int32_t> : c.forme) << c.nom;
  }
}

// Outlines whose dimensions make two consecutive points coincide (values
// exact in binary): the contour_shape_zone is handed over, and the sorting into faces
// leaves out the zero-length side and keeps every corner finite.
TEST(ShapeZone, CoincidentPointsGiveFiniteCorners) {
  struct Cas {
    std::string forme;
    std::int32_t points;
  };
  const std::vector<Cas> cas = {
      // Web half width 0.125 plus haunch width 0.125 reach the table edge.
      {"I_SY H_TO 1 L_TO 0.5 H_TA 0.15 L_AM 0.25\nL_JO 0.125 H_JO 0.05 FIN_", 16},
      // Overhang 0.75 plus haunch 0.25 fill the half width 1: the web's foot
      // shrinks to the axis.
      {"TE_E H_TO 1 L_TO 2 H_EX 0.15 H_OR 0.25 L_EN 0.75\nL_JO 0.25 H_JO 0.1 FIN_", 10},
  };
  for (const Cas& c : cas) {
    ZonesRun run(contour_shape_zone(c.forme));
    KVO_ZONE* z = zone_sans_erreur(run, c.forme);
    ASSERT_NE(z, nullptr);
    const std::vector<PointLu> lus = points_moteur(1, *z);
    ASSERT_EQ(static_cast<std::int32_t>(lus.size()), c.points) << c.forme;
    // Proves that the dimensions really give two equal neighbours. Without it the checks on the
    // faces could pass on an ordinary outline and show nothing.
    bool confondus = false;
    for (std::size_t i = 0; i < lus.size(); ++i) {
      // The modulo includes the closing side, from the last point to the first.
      const PointLu& b = lus[(i + 1) % lus.size()];
      if (lus[i].y == b.y && lus[i].z == b.z) confondus = true;
    }
    EXPECT_TRUE(confondus) << c.forme;

    UEF_VECTOR sup, inf, droite, gauche, tous;
    // Every list is created as a vector of segments before the sorting is asked to fill it.
    for (UEF_VECTOR* v : {&sup, &inf, &droite, &gauche, &tous}) VECTOR_CREER(*v, "faces", KVO_SEGMENT{});
    bool faces_erreur = false;
    KVO_SELECTIONNER_SEGMENTS_CONTOUR(z->m_les_points, 1, 0.1, false, sup, inf, droite, gauche, tous, faces_erreur);
    EXPECT_FALSE(faces_erreur) << c.forme;
    // The zero-length side is left out.
    EXPECT_LT(VECTOR_NOMBRE(tous), c.points) << c.forme;
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(tous); ++i) {
      const KVO_SEGMENT s = KVO_CP_SEGMENT(*tous.element(i));
      // Both ends of each kept side are checked, so the corners next to a dropped side are covered
      // from either neighbour.
      for (const KVO_POINT& p : {s.point_origine, s.point_extremite}) {
        const CoinSegment coin = coin_du_point(p);
        // A side of zero length has no direction, and dividing by its length would give NaN. That
        // would spread into the bisector and the half angle, which is why both are tested before
        // the bisector's length is compared with 1.
        EXPECT_TRUE(std::isfinite(coin.bissecteur[0]) && std::isfinite(coin.bissecteur[1])) << c.forme << " " << i;
        EXPECT_TRUE(std::isfinite(coin.demi_angle)) << c.forme << " " << i;
        EXPECT_NEAR(std::hypot(coin.bissecteur[0], coin.bissecteur[1]), 1.0, 1e-9) << c.forme << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace kvo::testing
