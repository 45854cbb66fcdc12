// The PROF sub-block of a steel frame read from data text.
#include <string>
#include <vector>

#include "core/format.h"
#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// A steel frame (or another kind) with points 1 (0, 0), 2 (1, 0) and
// 3 (1, 1), its own material when given, reading the PROF text after its
// word.
struct LectureProfils {
  // The body works on run.section, so run has to exist first: it is built from the text in the
  // initialiser list, and the defaults of zone and erreur are set before the body assigns them.
  LectureProfils(const std::string& type, const std::string& texte, bool materiau_zone = false) : run(texte) {
    zone = &zone_racine(run.section, type, "Z1");
    ajouter_points(*zone, 1, {{0, 0}, {1, 0}, {1, 1}});
    // Name and number are set together, and before the decoding, because a profile without MATE
    // falls back on the frame's material. Left false, the frame starts with no material of its
    // own.
    if (materiau_zone) {
      zone->m_le_nom_materiau = text::fixed("G5", LONGUEUR_NOM);
      zone->m_le_numero_materiau_SC2 = KVO_GET_MATERIAU_NUMERO_SC2("G5");
    }
    // The outcome is only kept in erreur, with no expectation here, so that accepted and refused
    // texts can share this fixture.
    zone->KVO_DECODER_PROFILS(erreur);
  }
  // The cast is unchecked: call this only when the zone is a KVO_CHARPENTE. The refusal test,
  // which also builds CONT, EVID and FERR zones, asks est(ZoneKind::Charpente) first.
  const UEF_VECTOR& profils() const { return static_cast<const KVO_CHARPENTE*>(zone)->m_les_profils; }
  ZonesRun run;
  KVO_ZONE* zone = nullptr;
  bool erreur = false;
};

TEST(Profiles, GoodProfilesAndTheFramesMaterial) {
  struct Cas {
    std::string texte;
    bool materiau_zone;
    std::string materiau_profil;  // also the frame's at the end
  };
  const std::vector<Cas> cas = {
      {"NUME 1 ORIG 1 EXTR 2 EPAI 10 MATE S355 FIN_PROF", false, "S355"},
      // The frame without material takes its first profile's.
      {"NUME 1 ORIG 1 EXTR 2 EPAI 10 MATE S355 NUME 2 ORIG 2 EXTR 3 EPAI 10 MATE G5 FIN_PROF", false, "S355"},
      {"NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF", true, "G5"},
  };
  for (const Cas& c : cas) {
    LectureProfils l("CHAR", c.texte, c.materiau_zone);
    EXPECT_FALSE(l.erreur) << c.texte << l.run.console();
    // Fatal on failure, since element(1) below needs at least one profile. Elements count from 1.
    ASSERT_GE(VECTOR_NOMBRE(l.profils()), 1);
    const KVO_PROFIL p = KVO_CP_PROFIL(*l.profils().element(1));
    EXPECT_EQ(p.m_le_numero, 1);
    // Positions are ranks in the zone's point list, numbers are the points' own. They agree here
    // because the fixture numbers its points from 1 in list order.
    EXPECT_EQ(p.m_la_position_origine, 1);
    EXPECT_EQ(p.m_la_position_extremite, 2);
    EXPECT_EQ(p.m_le_numero_origine, 1);
    EXPECT_EQ(p.m_le_numero_extremite, 2);
    // EPAI is given in millimetres and held in metres: 10 becomes 0.01. The comparison is exact,
    // so the conversion must give the same double as the literal.
    EXPECT_EQ(p.m_l_epaisseur, 0.01);
    // Decoding alone leaves the profile's engine number unset.
    EXPECT_FALSE(EST_RENSEIGNE_INTEGER(p.m_le_numero_sc2));
    const std::int32_t numero = KVO_GET_MATERIAU_NUMERO_SC2(c.materiau_profil);
    EXPECT_EQ(p.m_le_numero_materiau_sc2, numero) << c.texte;
    EXPECT_EQ(text::trim_right(p.m_le_nom_materiau), c.materiau_profil) << c.texte;
    // The material passes either way. In the second row the frame takes S355 from profile 1 and
    // the G5 of profile 2 does not replace it; in the third, profile 1 has no MATE and takes the
    // frame's G5.
    EXPECT_EQ(l.zone->m_le_numero_materiau_SC2, numero) << c.texte;
    EXPECT_EQ(text::trim_right(l.zone->m_le_nom_materiau), c.materiau_profil) << c.texte;
  }
}

TEST(Profiles, RefusedProfilesWithTheirMessages) {
  struct Cas {
    std::string type;
    std::string texte;
    std::string message;
  };
  // An extremity equal to the origin (ORIG 1 EXTR 1) is refused with the same message as an
  // undefined point, although point 1 exists.
  const std::vector<Cas> cas = {
      {"CONT", "NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF", "     -  Mot clef  PROFILS incorrect dans ce contexte"},
      {"EVID", "NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF", "     -  Mot clef  PROFILS incorrect dans ce contexte"},
      {"FERR", "NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF", "     -  Mot clef  PROFILS incorrect dans ce contexte"},
      {"CHAR", "FIN_PROF", "     -  Aucun profil n est defini"},
      {"CHAR", "NUME 1 ORIG 1 EXTR 2 EPAI 0 MATE S355 FIN_PROF", "     - Epaisseur negative"},
      {"CHAR", "NUME 1 ORIG 1 EXTR 2 EPAI -4 MATE S355 FIN_PROF", "     - Epaisseur negative"},
      {"CHAR", "NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF",
       "     - Aucun materiau défini au niveau du profil et de la charpente"},
      {"CHAR", "NUME 1 ORIG 1 EXTR 2 EPAI 10 MATE B30 FIN_PROF",
       "     -  Le materiau doit être du type Charpente ou specifique"},
      {"CHAR", "NUME 0 ORIG 1 EXTR 2 EPAI 10 MATE S355 FIN_PROF",
       "     -  Numero de profil incorrect : < 1 ou >9999"},
      {"CHAR", "NUME 10000 ORIG 1 EXTR 2 EPAI 10 MATE S355 FIN_PROF",
       "     -  Numero de profil incorrect : < 1 ou >9999"},
      {"CHAR", "NUME 1 ORIG 1 EXTR 1 EPAI 10 MATE S355 FIN_PROF",
       "     - Numero de point extremite non defini:" + fmt::edit_i(1, 15)},
      {"CHAR", "NUME 1 ORIG 7 EXTR 2 EPAI 10 MATE S355 FIN_PROF",
       "     - Numero de point origine non defini:" + fmt::edit_i(7, 15)},
      {"CHAR", "NUME 1 ORIG 1 EXTR 2 EPAI 10 MATE S355 NUME 1 ORIG 2 EXTR 3 EPAI 10 MATE S355 FIN_PROF",
       "     - le profil : 1 Existe deja dans la zone : Z1"},
      // Words out of order would leave values undefined.
      {"CHAR", "NUME 1 EXTR 2 ORIG 1 EPAI 10 FIN_PROF", "     -  Mot clef  EXTR incorrect dans ce contexte"},
      {"CHAR", "NUME 1 ORIG 1 EPAI 10 FIN_PROF", "     -  Mot clef  EPAI incorrect dans ce contexte"},
      {"CHAR", "NUME 1 ORIG 1 EXTR 2 MATE S355 FIN_PROF", "     -  Mot clef  MATE incorrect dans ce contexte"},
      {"CHAR", "ORIG 1 FIN_PROF", "     -  Mot clef  ORIG incorrect dans ce contexte"},
  };
  for (const Cas& c : cas) {
    // No frame material is given, which is what makes the row without MATE fail for want of one.
    LectureProfils l(c.type, c.texte);
    EXPECT_TRUE(l.erreur) << c.texte;
    // The flag alone would also accept a row refused for another reason, so the expected message
    // is checked too.
    EXPECT_TRUE(ecrit(l.run, c.message)) << c.texte << "\n" << l.run.console();
    if (l.zone->est(ZoneKind::Charpente)) {
      // The row repeating NUME 1 reads a good profile before its refusal, so one may remain, but
      // the repeated one must not be added.
      EXPECT_LE(VECTOR_NOMBRE(l.profils()), 1) << c.texte;
    }
  }
}

// Point 9 exists in the section, but in the sibling contour C1. The frame must look up its ends
// among its own points, so EXTR 9 is refused.
TEST(Profiles, OnlyTheZonesOwnPointsAreJoined) {
  ZonesRun run("NUME 1 ORIG 1 EXTR 9 EPAI 10 MATE S355 FIN_PROF");
  KVO_ZONE& autre = zone_racine(run.section, "CONT", "C1");
  ajouter_point(autre, 9, 5, 5);
  KVO_ZONE& charpente = zone_racine(run.section, "CHAR", "Z1");
  ajouter_points(charpente, 1, {{0, 0}, {1, 0}});
  bool erreur = false;
  charpente.KVO_DECODER_PROFILS(erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     - Numero de point extremite non defini:" + fmt::edit_i(9, 15))) << run.console();
}

TEST(Profiles, ProfRowOfTheZoneBlock) {
  // Read in the block; a second PROF is a repetition.
  ZonesRun run(
      "CHAR Z1 TITR 't' POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 FIN_POIN "
      "PROF NUME 1 ORIG 1 EXTR 2 EPAI 12 MATE S355 FIN_PROF PROF NUME 2 ORIG 2 EXTR 1 EPAI 12 FIN_PROF FIN_CHAR");
  bool erreur = false;
  KVO_ZONE* z = run.zone(erreur);
  // The zone is still returned when its block holds an error, and the last check reads its
  // profiles.
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "       - Repetition interdite du mot clef:PROF")) << run.console();
  // Profile 2 has a free number, existing points and a frame material to fall back on, so a count
  // of 1 shows that the repeated block added nothing.
  EXPECT_EQ(VECTOR_NOMBRE(static_cast<KVO_CHARPENTE*>(z)->m_les_profils), 1);
}

// The profile itself is complete and valid, so only FIN_POIN in place of FIN_PROF can cause the
// stop. Unlike the refusals above, this ends the run with code 1 instead of setting erreur.
TEST(Profiles, WrongEndWordStopsTheRun) {
  ZonesRun run("NUME 1 ORIG 1 EXTR 2 EPAI 10 MATE S355 FIN_POIN");
  KVO_ZONE& z = zone_racine(run.section, "CHAR", "Z1");
  ajouter_points(z, 1, {{0, 0}, {1, 0}});
  bool erreur = false;
  EXPECT_RUN_STOP(z.KVO_DECODER_PROFILS(erreur), 1);
}

}  // namespace
}  // namespace kvo::testing
