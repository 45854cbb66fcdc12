// Construction phases: the PHAS sub-block, the rule between the zones of the
// phases of one entry, the two list routines and the phase queries.
#include <string>
#include <vector>

#include "core/stop.h"
#include "loadings/loadings_test_support.h"
#include "loadings/phases.h"

namespace kvo::testing {
namespace {

// Contours B, C, D side by side, and the steel frame I1.
const std::string kQ4 =
    "SECT Q4 TITR 'Quatre zones'"
    " CONT B TITR 'B' MATE B30 POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN FIN_CONT"
    " CONT C TITR 'C' MATE B30 POIN NUME 5 Y 2 Z 0 NUME 6 Y 3 Z 0 NUME 7 Y 3 Z 1 NUME 8 Y 2 Z 1 FIN_POIN FIN_CONT"
    " CONT D TITR 'D' MATE B30 POIN NUME 9 Y 4 Z 0 NUME 10 Y 5 Z 0 NUME 11 Y 5 Z 1 NUME 12 Y 4 Z 1 FIN_POIN FIN_CONT"
    " CHAR I1 TITR 'I' MATE S355 POIN NUME 21 Y 0 Z 3 NUME 22 Y 1 Z 3 FIN_POIN"
    "  PROF NUME 1 ORIG 21 EXTR 22 EPAI 20 FIN_PROF FIN_CHAR"
    " FIN_SECT ";

// The section text of kQ4 goes in front whatever section S1 refers to, so a caller may name Q4 or
// a section that LoadingsRun supplies. contenu is glued straight after A_PO and must start with a
// blank, otherwise its first word would merge with that keyword.
std::string phases(const std::string& section, const std::string& contenu) {
  return kQ4 + "SOLL S1 SECT " + section + " PHAS TITR 'T' REPE GEOM ETAT ELU DURA SITU SERV A_PO" + contenu +
         " FIN_ETAT FIN_SOLL FIN_";
}

// The leading blank lets calls be chained with + to give successive phases of one entry. They
// share the title 'P', which the accepted sequences below show is no error.
std::string phase(const std::string& zones) { return " PHAS 'P' ZONE " + zones + " FIN_ZONE EFFO G N 1 FIN_EFFO"; }

TEST(Phases, APhaseAsStored) {
  LoadingsRun run(phases("Q4", " PHAS 'Coulage' ZONE B I1 B FIN_ZONE EFFO G N 1 FIN_EFFO"));
  ASSERT_FALSE(run.lire()) << run.console();
  // Entries, phases and zones are numbered from 1 here, not from 0.
  const KVO_PHASE& p = KVO_PT_PHASE(VECTOR_POINTER(entree(jeu(1), 1).m_les_phases, 1));
  EXPECT_EQ(p.m_le_titre, text::fixed("Coulage", 80));
  ASSERT_EQ(VECTOR_NOMBRE(p.m_les_zones_actives), 3);  // a name given twice is kept twice
  const char* noms[] = {"B", "I1", "B"};
  // k counts from 1 for element(), hence the k - 1 into the C array.
  for (std::int32_t k = 1; k <= 3; ++k)
    EXPECT_EQ(KVO_CP_NOM(*p.m_les_zones_actives.element(k)).m_le_nom, text::fixed(noms[k - 1], 32));
  // A void is a phase zone too.
  LoadingsRun vide(phases("SECV", " PHAS 'V' ZONE EXT TROU FIN_ZONE EFFO G N 1 FIN_EFFO"));
  EXPECT_FALSE(vide.lire()) << vide.console();
}

// Calls the decoder without the SOLL block around it. The text therefore starts at the title, as
// if PHAS had already been consumed, and the decoder takes it from the state set up by run rather
// than from an argument.
TEST(Phases, DecoderReturnsTheZoneNames) {
  LoadingsRun run("'Coulage' ZONE C1 FIN_ZONE");
  KVO_PHASE phase;
  // Starts with a stale name: the decoder must replace the list, not append to it.
  std::vector<std::string> noms{"ancien"};
  bool erreur = false;
  KVO_DECODER_PHASE(phase, "SEC1", noms, erreur);
  EXPECT_FALSE(erreur) << run.console();
  EXPECT_EQ(noms, std::vector<std::string>{text::fixed("C1", 32)});
}

// The rule between phases compares the zones of a phase with the cumulated zones of the earlier
// ones. A phase sharing none of them passes; one sharing at least one must contain them all. With
// B, then C, then B D, the second phase shares nothing and passes, but the third shares B with the
// list {B, C} and lacks C.
TEST(Phases, Errors) {
  struct Cas {
    std::string section, contenu, message;
  } cas[] = {
      {"Q4", " PHAS 'T' ZONE FIN_ZONE", "Aucun nom de zone n est defini"},
      {"Q4", " PHAS 'T' FIN_ZONE", " Mot clef  FIN_ incorrect dans ce contexte"},
      {"Q4", " PHAS 'T' ZONE XX FIN_ZONE", "Zone XX : n existe pas ou n est pas du type contour ou parois"},
      {"SECP", " PHAS 'T' ZONE G1 FIN_ZONE", "Zone G1 : n existe pas ou n est pas du type contour ou parois"},
      {"SECP", " PHAS 'T' ZONE C1 FIN_ZONE", "Zone C1 : n existe pas ou n est pas du type contour ou parois"},
      {"SEC1", " PHAS 'T' ZONE INF FIN_ZONE", "Zone INF : n existe pas ou n est pas du type contour ou parois"},
      {"Q4", phase("B C") + phase("C D"),
       "B non activee dans la phase CONTINUE courante alors qu elle est active dans une phase precedente"},
      {"Q4", phase("B") + phase("C") + phase("B D"),
       "C non activee dans la phase CONTINUE courante alors qu elle est active dans une phase precedente"},
  };
  for (const Cas& c : cas) {
    LoadingsRun run(phases(c.section, c.contenu));
    EXPECT_TRUE(run.lire());
    // The whole list of messages is compared, so a case that raised a second message would fail.
    // The cases without an effort thus also show that its absence adds nothing here.
    EXPECT_EQ(erreurs(run), (std::vector<std::string>{" Erreur de commande :", "      - " + c.message}))
        << c.contenu << "\n" << run.console();
  }
}

// A name repeated in the cumulated list is reported once per occurrence.
TEST(Phases, RepeatedMissingNameReportedPerOccurrence) {
  // The second phase adds B and C to a list already holding B, which gives B, B, C. The third
  // shares C and lacks B, hence two identical lines.
  LoadingsRun run(phases("Q4", phase("B") + phase("B C") + phase("C D")));
  EXPECT_TRUE(run.lire());
  const std::string b = "      - B non activee dans la phase CONTINUE courante alors qu elle est active dans une phase "
                        "precedente";
  EXPECT_EQ(erreurs(run), (std::vector<std::string>{" Erreur de commande :", b, b})) << run.console();
}

TEST(Phases, AcceptedSequences) {
  // In turn: a phase that extends the previous one, one disjoint from it, the same zone repeated,
  // and a phase naming the earlier zones in another order.
  for (const std::string& contenu : {phase("B") + phase("B C"), phase("B") + phase("C"),
                                     phase("B") + phase("B") + phase("B B"), phase("B C") + phase("D C B")}) {
    LoadingsRun run(phases("Q4", contenu));
    EXPECT_FALSE(run.lire()) << contenu << "\n" << run.console();
  }
}

TEST(Phases, WrongEndWordStops) {
  LoadingsRun run(phases("Q4", " PHAS 'T' ZONE B FIN_ETAT"));
  // An unexpected closing word ends the run with a stop code, whereas the refusals above let
  // lire() return true.
  EXPECT_RUN_STOP(run.lire(), EXIT_STOP_CODE_1);
  EXPECT_NE(run.console().find("FIN_ETATIncorrect dans ce contexte - Attendu : FIN_ZONE"), std::string::npos);
}

TEST(Phases, TitleIsRequired) {
  // Without a title, the word ZONE stands where the quoted string is expected.
  LoadingsRun run(phases("Q4", " PHAS ZONE B FIN_ZONE EFFO G N 1 FIN_EFFO"));
  EXPECT_TRUE(run.lire());
  EXPECT_NE(run.console().find("TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME"), std::string::npos)
      << run.console();
}

TEST(Phases, SharedNames) {
  using L = std::vector<std::string>;
  // True means that the lists have no name in common, so an empty list on either side gives true.
  EXPECT_TRUE(KVO_INTERSECTION_VIDE_ZONES_PHASE(L{}, L{"A"}));
  EXPECT_TRUE(KVO_INTERSECTION_VIDE_ZONES_PHASE(L{"A"}, L{}));
  // "B" and "B   " count as the same name: trailing blanks do not matter.
  EXPECT_FALSE(KVO_INTERSECTION_VIDE_ZONES_PHASE(L{"A", "B"}, L{"C", "B   "}));
  EXPECT_TRUE(KVO_INTERSECTION_VIDE_ZONES_PHASE(L{"A", "B"}, L{"C", "D"}));
  // Each list is read up to its first blank element.
  EXPECT_TRUE(KVO_INTERSECTION_VIDE_ZONES_PHASE(L{std::string(32, ' '), "A"}, L{"A"}));
  EXPECT_TRUE(KVO_INTERSECTION_VIDE_ZONES_PHASE(L{"A", "", "B"}, L{"B"}));
  EXPECT_TRUE(KVO_INTERSECTION_VIDE_ZONES_PHASE(L{"B"}, L{"A", " ", "B"}));
}

TEST(Phases, Completion) {
  // The routine takes no run, but its messages are read back through this one.
  LoadingsRun run("FIN_");
  bool erreur = false;
  // Names of the first list are looked up in the second. Both A are found and B is not, so a
  // single line is expected.
  KVO_CONTROLE_COMPLETION_ZONES_PHASE({"A", "B", "A"}, {"A", "C"}, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_EQ(erreurs(run), (std::vector<std::string>{
                              " Erreur de commande :",
                              "      - B non activee dans la phase CONTINUE courante alors qu elle est active dans "
                              "une phase precedente"}));
  bool sans = false;
  // Order is irrelevant and the extra C is allowed. The flag has to stay as the caller set it.
  KVO_CONTROLE_COMPLETION_ZONES_PHASE({"A", "B"}, {"B", "C", "A"}, sans);
  EXPECT_FALSE(sans);
}

TEST(Phases, Queries) {
  LoadingsRun run(kQ4 + "SOLL N SECT Q4 TITR 'T' REPE GEOM ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO"
                        " FIN_ETAT FIN_SOLL SOLL S1 SECT Q4 PHAS TITR 'T' REPE GEOM ETAT ELU DURA SITU SERV A_PO" +
                  phase("B") + " PHAS 'Deux' ZONE B C FIN_ZONE EFFO G N 1 FIN_EFFO FIN_ETAT FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  // N was given without PHAS, yet it can be queried as phase 1 under a default title.
  EXPECT_EQ(KVO_GET_TITRE_PHASE_SOLLICITATION("Q4", "N", 1, 1), text::fixed("Phase initiale", 80));
  std::vector<std::string> noms{"x", "y", "z"};
  // Zero zones also means that the caller's list is left untouched.
  EXPECT_EQ(KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION("Q4", "N", 1, 1, noms), 0);
  EXPECT_EQ(noms, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(KVO_GET_TITRE_PHASE_SOLLICITATION("Q4", "S1", 1, 2), text::fixed("Deux", 80));
  EXPECT_EQ(KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION("Q4", "S1", 1, 2, noms), 2);
  // Only the first two elements are overwritten, and the old "z" survives. A caller must rely on
  // the returned count, not on the size of the list.
  EXPECT_EQ(noms, (std::vector<std::string>{text::fixed("B", 32), text::fixed("C", 32), "z"}));
  // A list that is too short is enlarged to hold the names.
  std::vector<std::string> vide;
  EXPECT_EQ(KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION("Q4", "S1", 1, 1, vide), 1);
  EXPECT_EQ(vide, std::vector<std::string>{text::fixed("B", 32)});
  // An unknown load name stops the run, and the reason goes to the error file.
  EXPECT_RUN_STOP(KVO_GET_TITRE_PHASE_SOLLICITATION("Q4", "X", 1, 1), EXIT_STOP_CODE_1);
  EXPECT_NE(run.error_file().find("Kvo_Get_titre_phase_sollicitation : Cas impossible 1"), std::string::npos);
  EXPECT_RUN_STOP(KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION("Q4", "X", 1, 1, noms), EXIT_STOP_CODE_1);
  EXPECT_NE(run.error_file().find("Kvo_Get_Zones_actives_phase_sollicitation : Cas impossible 1"),
            std::string::npos);
}

}  // namespace
}  // namespace kvo::testing
