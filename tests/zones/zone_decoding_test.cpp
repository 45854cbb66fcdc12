// The zone block read from data text: numbering, the kinds a zone may hold,
// PART, the attributes and their refusals, names, titles and end words.
#include <cmath>
#include <string>
#include <vector>

#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// Creates zones and reads their data blocks, then checks the resulting tree, the messages and how
// far the text was read. There are two ways in: run.zone reads a whole block with its keyword and
// name, while creating a zone first and calling KVO_DECODER_ZONE on it reads only what follows the
// name, so that a test can choose mother and kind. Helpers attach points where a block has to end
// well, because one without points ends in error. The flag is carried from call to call, and once
// set it stops further creation.
constexpr std::int32_t kSansMere = -33554430;

TEST(ZoneModel, EngineNumbersFollowTheOrderOfInitialisation) {
  ZonesRun run("");
  KVO_ZONE& c1 = zone_racine(run.section, "CONT", "C1");
  bool erreur = false;
  KVO_ZONE* f1 = c1.KVO_CREER_SOUS_ZONE("FERR", "F1", erreur);
  // Created after F1 so that the numbers tell creation order from depth: the sub-zone takes 2 and
  // the second top-level zone 3.
  KVO_ZONE& c2 = zone_racine(run.section, "CONT", "C2");
  ASSERT_NE(f1, nullptr);
  EXPECT_EQ(c1.GET_NUMERO_ZONE_SC2(), 1);
  EXPECT_EQ(f1->GET_NUMERO_ZONE_SC2(), 2);
  EXPECT_EQ(c2.GET_NUMERO_ZONE_SC2(), 3);
  // A top-level zone carries this fixed value in place of a mother's number, whereas F1 carries
  // the engine number of C1.
  EXPECT_EQ(c1.m_le_numero_zone_mere_SC2, kSansMere);
  EXPECT_EQ(f1->m_le_numero_zone_mere_SC2, 1);
  EXPECT_TRUE(c1.m_zone_premier_niveau);
  EXPECT_FALSE(f1->m_zone_premier_niveau);
  EXPECT_EQ(f1->m_la_zone_mere, &c1);
  EXPECT_EQ(f1->m_la_section, &run.section);
  // The list's name starts with the zone's name filled up to 32 characters, here 2 letters and 30
  // blanks.
  EXPECT_EQ(c1.m_les_points.name(), "C1" + std::string(30, ' ') + "m_les_points");
  EXPECT_FALSE(erreur);
}

TEST(ZoneModel, InitialisingTwiceOrANonZoneStops) {
  ZonesRun run("");
  KVO_ZONE& c1 = zone_racine(run.section, "CONT", "C1");
  // zone_racine has already initialised C1, so a second call stops the run instead of setting an
  // error flag or handing out another number.
  EXPECT_RUN_STOP(KVO_INITIALISER_ZONE_GENE(c1, "C1", run.section, run.section), 1);
  EXPECT_TRUE(ecrit(run, "Zone deja initialisee"));
  SectionEssai autre;
  // A section is not a zone, though the function accepts it as an argument; the kind is found out
  // inside and the run stops.
  EXPECT_RUN_STOP(KVO_INITIALISER_ZONE_GENE(autre, "X", run.section, run.section), 1);
  EXPECT_TRUE(ecrit(run, "KVO_Initialiser_zone_gene : Cas impossible"));
}

TEST(ZoneModel, CreationRefusedOrWhileTheFlagIsSetAttachesNothing) {
  ZonesRun run("");
  KVO_ZONE& c1 = zone_racine(run.section, "CONT", "C1");
  bool erreur = false;
  EXPECT_EQ(c1.KVO_CREER_SOUS_ZONE("LITS", "X", erreur), nullptr);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     -  Mot clef  LITS incorrect dans ce contexte"));
  // EVID is allowed in a contour, but the flag is still set from the refusal above, and that alone
  // makes the creation return null. Resetting it here would defeat the test.
  EXPECT_EQ(c1.KVO_CREER_SOUS_ZONE("EVID", "V1", erreur), nullptr);
  EXPECT_EQ(VECTOR_NOMBRE(c1.m_les_sous_zones), 0);
  // The counter did not move: the next zone takes number 2.
  EXPECT_EQ(zone_racine(run.section, "CONT", "C2").GET_NUMERO_ZONE_SC2(), 2);
}

TEST(ZoneModel, InnerVoidNameCutTo32Letters) {
  ZonesRun run("");
  KVO_ZONE& c1 = zone_racine(run.section, "CONT", "C1");
  bool erreur = false;
  // A name of 40 letters does not prevent the creation: the zone exists with the first 32.
  KVO_ZONE* v = c1.KVO_CREER_SOUS_ZONE("EVID", std::string(40, 'V'), erreur);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GET_NOM_ZONE(), std::string(32, 'V'));
  EXPECT_TRUE(v->est(ZoneKind::Evidement));
}

TEST(ZoneModel, CloneCopiesTheTreeAndMovesTheMotherReferences) {
  ZonesRun run("");
  KVO_ZONE& c1 = zone_racine(run.section, "CONT", "C1");
  bool erreur = false;
  c1.KVO_CREER_SOUS_ZONE("GAIN", "G1", erreur);
  ajouter_points(c1, 1, {{0, 0}, {1, 0}, {1, 1}});
  std::unique_ptr<KVO_ZONE_GENERALISEE> copie = c1.clone();
  auto* c = zone_de(copie.get());
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->est(ZoneKind::Contour));
  EXPECT_EQ(VECTOR_NOMBRE(c->m_les_points), 3);
  KVO_ZONE* g = sous_zone(*c, 1);
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g, sous_zone(c1, 1));
  // The mother reference in the copied tree must lead to the copied contour. Left as it was, it
  // would point into the original tree and dangle once that is gone.
  EXPECT_EQ(g->m_la_zone_mere, c);
  EXPECT_TRUE(g->est(ZoneKind::Gaines));
}

// Reads "CONT C1 TITR 't' MATE B30 <texte>" with a square of points.
struct LectureZoneDecoding {
  bool erreur = false;
  KVO_ZONE* zone = nullptr;
};

// The callback attaches a square to the zone, as the text itself gives no points and the block
// would otherwise end in error. The flag comes back with the zone, so each reading starts from a
// false one.
LectureZoneDecoding lire_contour(ZonesRun& run) {
  LectureZoneDecoding l;
  l.zone = run.zone(l.erreur, [](KVO_ZONE& z) { ajouter_points(z, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}); });
  return l;
}

TEST(ZoneDecoding, KindsThatAZoneMayHold) {
  struct Cas {
    std::string mere;      // the holding zone's keyword
    std::string fille;     // the sub-zone's keyword
    bool acceptee;
  };
  const std::vector<Cas> cas = {
      {"CONT", "CONT", true},  {"CONT", "EVID", true},  {"CONT", "GAIN", true},  {"CONT", "PREC", true},
      {"CONT", "CHAR", true},  {"CONT", "FERR", true},  {"EVID", "PREC", true},  {"EVID", "CONT", true},
      {"EVID", "CHAR", true},  {"EVID", "EVID", false}, {"EVID", "GAIN", false}, {"EVID", "FERR", false},
      {"GAIN", "PREC", true},  {"GAIN", "CONT", false}, {"GAIN", "FERR", false}, {"PREC", "FERR", false},
      {"CHAR", "EVID", false}, {"FERR", "CONT", false},
  };
  for (const Cas& c : cas) {
    ZonesRun run("");
    KVO_ZONE& racine = zone_racine(run.section, "CONT", "R");
    bool erreur = false;
    KVO_ZONE* mere = racine.KVO_CREER_SOUS_ZONE(c.mere, "M", erreur);
    ASSERT_NE(mere, nullptr);
    // The text starts inside M, right after where its name would stand: the sub-zone's block
    // first, then M's own end word. S1 has a title but no points, which is what the last message
    // below relies on.
    AND_DONNEES_TEXTE(c.fille + " S1 TITR 't' FIN_" + c.fille + " FIN_" + c.mere);
    mere->KVO_DECODER_ZONE(erreur);
    const std::string refus = "     -  Mot clef  " + c.fille + " incorrect dans ce contexte";
    EXPECT_EQ(ecrit(run, refus), !c.acceptee) << c.mere << " " << c.fille << run.console();
    // An accepted sub-zone stays attached although its block ends in error; a refused keyword
    // attaches nothing.
    EXPECT_EQ(VECTOR_NOMBRE(mere->m_les_sous_zones), c.acceptee ? 1 : 0) << c.mere << " " << c.fille;
    // An accepted sub-zone ends without points, so the block ends in error.
    EXPECT_TRUE(erreur);
    if (c.acceptee) {
      EXPECT_TRUE(ecrit(run, "     -  Aucun point n est défini")) << c.mere << " " << c.fille;
    }
  }
}

TEST(ZoneDecoding, PartialMarkWithItsTwoMessages) {
  struct Cas {
    std::string donnees;
    std::int32_t symetrie;
    std::string message;  // empty: none
  };
  const std::vector<Cas> cas = {
      {"CONT C1 PART", HUGE_NON_RENSEIGNE<std::int32_t>,
       "     -  l option PARTIELLE ne doit etre définie que si l option SYMETRIE est activee"},
      {"CONT C1 PART TITR 't'", 1, ""},
  };
  for (const Cas& c : cas) {
    ZonesRun run(c.donnees + " MATE B30 FIN_CONT");
    run.section.SET_SYMETRIE(c.symetrie);
    bool erreur = false;
    KVO_ZONE* z = run.zone(erreur);
    ASSERT_NE(z, nullptr);
    // The flag is checked only where a message is expected. Neither case gives points, so a set
    // flag would say nothing about PART in the other one.
    if (!c.message.empty()) {
      EXPECT_TRUE(ecrit(run, c.message)) << c.donnees << run.console();
      EXPECT_TRUE(erreur);
    }
    // The mark is set even when the missing symmetry is reported: the error does not undo it.
    EXPECT_TRUE(z->m_partielle) << c.donnees;
  }
}

TEST(ZoneDecoding, DiameterOfBarsAndDucts) {
  ZonesRun run("");
  KVO_ZONE& c1 = zone_racine(run.section, "CONT", "C1");
  bool erreur = false;
  KVO_ZONE* f = c1.KVO_CREER_SOUS_ZONE("FERR", "F1", erreur);
  KVO_ZONE* g = c1.KVO_CREER_SOUS_ZONE("GAIN", "G1", erreur);
  // One text serves both calls, so their order matters: the bars take 20 and the duct takes 0.5.
  AND_DONNEES_TEXTE("20 0.5");
  f->KVO_DECODER_DIAMETRE(erreur);
  EXPECT_FALSE(erreur);
  // Data is in millimetres and the zone stores metres: 20 becomes 0.02. The tolerance on the area
  // below is tight enough to tell the single-precision pi from the exact one, which would shift
  // the result by about 9e-12.
  EXPECT_EQ(f->m_le_diametre, 0.02);
  // pi_f * 0.02^2 / 4 = 3.1415927410125732 * 4e-4 / 4.
  EXPECT_NEAR(f->m_l_aire_matiere, 3.1415927410125737e-4, 1e-19);
  EXPECT_EQ(f->m_l_aire_encombrement, 0.0);
  g->KVO_DECODER_DIAMETRE(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     - Diametre < 1mm"));
  // The diameter under 1 mm is reported but still stored and used for the area.
  EXPECT_EQ(g->m_le_diametre, 0.0005);
  // Ducts are the reverse of bars: their circle counts as space taken up, and the area of material
  // stays zero.
  EXPECT_EQ(g->m_l_aire_matiere, 0.0);
  EXPECT_NEAR(g->m_l_aire_encombrement, kPiSimple * 0.0005 * 0.0005 / 4.0, 1e-21);
}

TEST(ZoneDecoding, RefusedAttributes) {
  struct Cas {
    std::string type;     // of the zone read
    std::string donnees;  // after its name
    std::string message;  // the command error's item line
    // Refused before its value is read: the value is the next term.
    std::string valeur_non_lue = "";
  };
  // The limits themselves are refused: a diameter of 0 and an area of exactly 1 mm2 both fail.
  const std::vector<Cas> cas = {
      {"FERR", "DIAM 0", "     -  Attribut diametre incorrect : <=0"},
      {"FERR", "DIAM -3", "     -  Attribut diametre incorrect : <=0"},
      // A void refuses a diameter like every other kind.
      {"EVID", "DIAM 20", "     -  Mot clef  Diametre incorrect dans ce contexte"},
      {"CONT", "DIAM 20", "     -  Mot clef  Diametre incorrect dans ce contexte"},
      {"PREC", "AIRE 1", "     -  Attribut aire incorrect : <=1 mm2"},
      {"CONT", "MATE HA500", "     -  Le materiau n est pas d un type autorise"},
      {"FERR", "MATE B30", "     -  Le materiau n est pas du type acier"},
      {"PREC", "MATE B30", "     -  Le materiau n est pas du type precontrainte"},
      {"CHAR", "MATE B30", "     -  Le materiau doit être du type Charpente ou specifique"},
      {"CONT", "MATE B99", "     -  Materiau non défini :B99"},
      {"FERR", "DIME PEUT", "     -  Mot clef  PEUT incorrect dans ce contexte"},
      {"CONT", "DIME NON", "     -  Mot clef  Dimensionnable incorrect dans ce contexte"},
      {"FERR", "DIAM 20 DIAM 20", "       - Repetition interdite du mot clef:DIAM"},
      {"FERR", "MATE HA500 MATE HA500", "       - Repetition interdite du mot clef:MATE"},
      {"CONT", "LITS", "     -  Mot clef  LITS incorrect dans ce contexte"},
      {"EVID", "MATE B30", "     -  Mot clef  Materiau incorrect dans ce contexte", "B30"},
      {"GAIN", "MATE B30", "     -  Mot clef  Materiau incorrect dans ce contexte", "B30"},
      {"CONT", "AIRE 150", "     -  Mot clef  Aire incorrect dans ce contexte", "150"},
  };
  for (const Cas& c : cas) {
    // The text begins after the zone's name, because the zone is created by a call below and only
    // its attributes are read.
    ZonesRun run(c.donnees + " FIN_" + c.type);
    KVO_ZONE& racine = zone_racine(run.section, "CONT", "R");
    bool erreur = false;
    KVO_ZONE* z = racine.KVO_CREER_SOUS_ZONE(c.type, "Z", erreur);
    ASSERT_NE(z, nullptr);
    z->KVO_DECODER_ZONE(erreur);
    EXPECT_TRUE(erreur) << c.type << " " << c.donnees;
    EXPECT_TRUE(ecrit(run, c.message)) << c.type << " " << c.donnees << "\n" << run.console();
    // The block stops at the refusal: its end word is never reached.
    EXPECT_FALSE(ecrit(run, "     - TITRE non renseigne - la zone:Z")) << c.donnees;
    // For these kinds the keyword itself is refused, so its value must still be waiting as the
    // next term.
    if (!c.valeur_non_lue.empty()) {
      EXPECT_EQ(text::trim_right(run.lire().texte), c.valeur_non_lue) << c.donnees;
    }
  }
}

TEST(ZoneDecoding, CableAreaAndItsDiameter) {
  ZonesRun run("PREC P1 TITR 't' MATE T15 AIRE 150 FIN_PREC");
  bool erreur = false;
  KVO_ZONE* p = run.zone(erreur, [](KVO_ZONE& z) { ajouter_point(z, 1, 0.1, 0.1); });
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(erreur) << run.console();
  const auto& cables = static_cast<const KVO_PRECONTRAINTE&>(*p);
  // 150 mm2 is stored as 1.5e-4 m2, both in the cable's own field and as the zone's area of
  // material.
  EXPECT_EQ(cables.m_l_aire, 1.5e-4);
  EXPECT_EQ(p->m_l_aire_matiere, 1.5e-4);
  // 2 sqrt(A / pi): the circle of 150 mm2 has a diameter of 13.8198 mm.
  EXPECT_NEAR(p->m_le_diametre, 0.0138198, 5e-8);
  EXPECT_TRUE(run.section.IS_SECTION_PRECONTRAINTE());
}

TEST(ZoneDecoding, SecondSiblingOfTheSameNameIsRefusedUnread) {
  ZonesRun run("EVID C1 TITR 'premier' FIN_EVID EVID C1 TITR 'second' FIN_EVID FIN_CONT");
  KVO_ZONE& racine = zone_racine(run.section, "CONT", "R");
  bool erreur = false;
  // The first sibling is built by calls, with a title and three points, so that anything the
  // refused block changed in it would show in the checks below.
  KVO_ZONE* premier = racine.KVO_CREER_SOUS_ZONE("EVID", "C1", erreur);
  premier->SET_TITRE_ZONE("premier");
  ajouter_points(*premier, 1, {{0.1, 0.1}, {0.2, 0.1}, {0.2, 0.2}});
  AND_DONNEES_TEXTE("EVID C1 TITR 'second' FIN_EVID FIN_CONT");
  racine.KVO_DECODER_ZONE(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     -  Cette zone existe deja")) << run.console();
  EXPECT_EQ(VECTOR_NOMBRE(racine.m_les_sous_zones), 1);
  EXPECT_EQ(text::trim_right(premier->GET_TITRE_ZONE()), "premier");
  EXPECT_EQ(VECTOR_NOMBRE(premier->m_les_points), 3);
  std::string suivant;
  bool e2 = false;
  // The next word is the second block's TITR: reading stopped just after the repeated name. A
  // separate flag is used because erreur is already set.
  AND_LIRE_DEB_NOM(suivant, 4, e2);
  EXPECT_EQ(suivant, "TITR");
}

TEST(ZoneDecoding, MissingTitleNamesTheZone) {
  ZonesRun run("CONT Z1 MATE B30 FIN_CONT");
  bool erreur = false;
  // The helper supplies the points, so the title is what this block lacks, and the message must
  // name the zone concerned.
  lire_contour(run);
  EXPECT_TRUE(ecrit(run, "     - TITRE non renseigne - la zone:Z1")) << run.console();
  (void)erreur;
}

TEST(ZoneDecoding, WrongEndWordStopsTheRunAndAVoidEndsAtAnyFin) {
  {
    ZonesRun run("FERR F1 TITR 't' FIN_CONT");
    KVO_ZONE& racine = zone_racine(run.section, "CONT", "R");
    bool erreur = false;
    // A bar zone closed by another kind's end word stops the run instead of setting the flag; the
    // message gives both the word found and the one expected.
    EXPECT_RUN_STOP(racine.KVO_DECODER_ZONE(erreur), 1);
    EXPECT_TRUE(ecrit(run, "     - FIN_CONTIncorrect dans ce contexte - Attendu : FIN_FERR"))
        << run.console();
    EXPECT_TRUE(ecrit(run, "ARRET PREMATURE DE KVO"));
  }
  {
    // The text starts inside the void. With a title and points in place, the unknown end word is
    // the only irregularity, and the false flag shows that a void accepts it.
    ZonesRun run("TITR 'v' FIN_XXXX");
    KVO_ZONE& racine = zone_racine(run.section, "CONT", "R");
    bool erreur = false;
    KVO_ZONE* v = racine.KVO_CREER_SOUS_ZONE("EVID", "V", erreur);
    ajouter_points(*v, 1, {{0.1, 0.1}, {0.2, 0.1}, {0.2, 0.2}});
    v->KVO_DECODER_ZONE(erreur);
    EXPECT_FALSE(erreur) << run.console();
    EXPECT_EQ(v->m_le_type_zone_SC2, 1001);
  }
}

}  // namespace
}  // namespace kvo::testing
