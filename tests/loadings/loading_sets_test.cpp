// The SOLL block: the set it stores, its head and body errors, the lookup by
// section and set name, and the queries of a set.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/stop.h"
#include "sections/section_activation.h"
#include "loadings/loadings_test_support.h"

namespace kvo::testing {
namespace {

// Two efforts, each with one component given. The leading blank lets the text follow any head
// directly.
const std::string kEntree = " ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO EFFO Q MY 0.04 FIN_EFFO FIN_ETAT";

TEST(LoadingSets, ASetAsStored) {
  LoadingsRun run("SOLL S1 SECT SEC1 TITR 'Charges' REPE GEOM" + kEntree + " FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  ASSERT_EQ(VECTOR_NOMBRE(loadings().les_sollicitations), 1);
  KVO_SOLLICITATIONS& s = jeu(1);
  // The key joins section and set name with an underscore and is padded to 65 characters: 7 for
  // SEC1_S1 and 58 blanks, which is the room for two names of 32 and the underscore.
  EXPECT_EQ(s.m_la_cle, "SEC1_S1" + std::string(58, ' '));
  EXPECT_EQ(s.m_le_nom_section, text::fixed("SEC1", 32));
  EXPECT_EQ(s.m_le_titre, text::fixed("Charges", 80));
  // The frame is coded by number: 1 for GEOM, 2 for one given by origin and angle.
  EXPECT_EQ(s.m_le_type_repere, 1);
  // No PREC word was read, so these two are the defaults: total prestress and post-tension.
  EXPECT_TRUE(s.m_precontrainte_totale);
  EXPECT_TRUE(s.m_post_tension);
  EXPECT_FALSE(s.phasee);
  EXPECT_FALSE(s.m_ponderations_donnees);
  EXPECT_EQ(s.m_Les_efforts_etat_limite.name(), "Sollicitation%m_Les_efforts_etat_limite");
  ASSERT_EQ(VECTOR_NOMBRE(s.m_Les_efforts_etat_limite), 1);
  KVO_EFFORTS_ETAT_LIMITE& e = entree(s, 1);
  EXPECT_EQ(e.nom_section, text::fixed("SEC1", 32));
  EXPECT_EQ(e.m_le_label_etat_limite, text::fixed("ELU_DURABLE", 32));
  EXPECT_EQ(e.m_le_label_situation, text::fixed("EXPLOITATION_SERVICE", 32));
  EXPECT_FALSE(e.m_efforts_ponderes);
  // The name of the list keeps the blanks that pad the situation to 32 characters.
  EXPECT_EQ(e.m_les_efforts.name(), text::fixed("EXPLOITATION_SERVICE", 32) + "m_les_efforts");
  // One default phase without zone; every effort refers to it as phase 1.
  ASSERT_EQ(VECTOR_NOMBRE(e.m_les_phases), 1);
  const KVO_PHASE& phase = KVO_PT_PHASE(VECTOR_POINTER(e.m_les_phases, 1));
  EXPECT_EQ(phase.m_le_titre, text::fixed("Phase initiale", 80));
  EXPECT_EQ(VECTOR_NOMBRE(phase.m_les_zones_actives), 0);
  ASSERT_EQ(VECTOR_NOMBRE(e.m_les_efforts), 2);
  for (std::int32_t k = 1; k <= 2; ++k) {
    const KVO_EFFORT& f = effort(e, k);
    EXPECT_EQ(f.m_le_numero_phase, 1);
    // Addresses are compared, not contents: the effort must point to the phase held in the entry's
    // own list, not to a copy of it.
    EXPECT_EQ(f.m_la_phase, &phase);
    EXPECT_EQ(f.m_nom_section, text::fixed("SEC1", 32));
  }
  EXPECT_EQ(effort(e, 1).m_le_type_effort, text::fixed("G", 32));
  EXPECT_EQ(effort(e, 1).m_le_n, 1.0);
  // The value is read in single precision and then widened, so comparing with the double 0.04
  // would fail.
  EXPECT_EQ(effort(e, 2).m_le_my, double(0.04f));
}

// 0.1 and -0.2 are single-precision reals of the data; 30 degrees is
// 30 x acos(0) / 90 = pi / 6 radians.
TEST(LoadingSets, FrameGivenByOriginAndAngle) {
  LoadingsRun run("SOLL S1 SECT SEC1 TITR 'Charges' REPE Y 0.1 Z -0.2 ANGL 30" + kEntree + " FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  const KVO_SOLLICITATIONS& s = jeu(1);
  EXPECT_EQ(s.m_le_type_repere, 2);
  EXPECT_EQ(s.m_le_y, 0.10000000149011612);
  EXPECT_EQ(s.m_le_z, -0.20000000298023224);
  // The set keeps the angle in degrees as given; the query below returns it in radians.
  EXPECT_EQ(s.m_l_angle, 30.0);
  double y = 0.0, z = 0.0, angle = 0.0;
  KVO_GET_REPERE_CHARGEMENT_SOLLICITATIONS("SEC1", "S1", y, z, angle);
  EXPECT_EQ(y, 0.10000000149011612);
  EXPECT_EQ(z, -0.20000000298023224);
  // The conversion goes through a computed factor, so the last bits may differ; the origin is
  // handed over unchanged and is compared exactly.
  EXPECT_DOUBLE_EQ(angle, 0.5235987755982988);
}

TEST(LoadingSets, FrameQueryOfGeometricAndGrossFrames) {
  LoadingsRun run("SOLL G SECT SECT_T TITR 'G' REPE GEOM" + kEntree + " FIN_SOLL" +
                  " SOLL B SECT SECT_T TITR 'B' REPE BRUT" + kEntree + " FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  // Started at 1 so that the zeros expected below prove that the query wrote all three values.
  double y = 1.0, z = 1.0, angle = 1.0;
  KVO_GET_REPERE_CHARGEMENT_SOLLICITATIONS("SECT_T", "G", y, z, angle);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
  EXPECT_EQ(angle, 0.0);
  // The gross frame of the zones active in the engine: the whole T.
  KVO_ACTIVER_SECTION("SECT_T");
  KVO_GET_REPERE_CHARGEMENT_SOLLICITATIONS("SECT_T", "B", y, z, angle);
  EXPECT_NEAR(y, 0.0, 1e-12);
  // 0.15 and 0.2 are single-precision reals of the data: the web (area
  // 2 x 0.15 x 0.5, centroid z -0.25) and the table (area 0.2, centroid
  // z 0.1) give about -0.05.
  const double aire_ame = 2.0 * double(0.15f) * 0.5;
  const double aire_table = double(0.2f);
  // In round numbers: (0.15 x -0.25 + 0.2 x 0.1) / 0.35 = -0.0175 / 0.35 = -0.05. The tight
  // tolerance applies to the single-precision dimensions; the next check against -0.05 needs a
  // wider one.
  EXPECT_NEAR(z, (aire_ame * -0.25 + aire_table * double(0.2f) / 2.0) / (aire_ame + aire_table), 1e-12);
  EXPECT_NEAR(z, -0.05, 1e-8);
  EXPECT_NEAR(angle, 0.0, 1e-12);
}

// One faulty SOLL text and the messages expected for it. The text carries no final FIN_, which the
// test adds.
struct CasErreur {
  std::string donnees;
  std::vector<std::string> lignes;  // the command-error lines, trailing blanks removed
};

class LoadingSetErrors : public ::testing::TestWithParam<CasErreur> {};

TEST_P(LoadingSetErrors, Reports) {
  LoadingsRun run(GetParam().donnees + " FIN_");
  EXPECT_TRUE(run.lire());
  std::vector<std::string> attendu{" Erreur de commande :"};
  // A line beginning with "!" is given whole.
  for (const std::string& l : GetParam().lignes) attendu.push_back(l[0] == '!' ? l.substr(1) : "      - " + l);
  EXPECT_EQ(erreurs(run), attendu) << run.console();
}

// Built from kEntree, which must stay defined above it: strings of one source file are initialised
// from top to bottom.
const std::string kCorps = " TITR 'T' REPE GEOM" + kEntree + " FIN_SOLL";

// Missing items are reported together at FIN_SOLL, as the three messages of the set without body
// show. Once a word of the body has been refused they are not: the case with TITR twice has no
// entry either, yet gives a single message. The title 'N_R' counts as no title, because that text
// marks a title not given. PREC is refused for SEC1, which has no cable, so the other PREC cases
// use SECP.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingSetErrors,
    ::testing::Values(
        CasErreur{"SOLL S1 SECT SEC1" + kCorps + " SOLL S1 SECT SEC1" + kCorps,
                  {"Sollicitations : S1 deja definies pour : SEC1"}},
        CasErreur{"SOLL S1 SECT INCONNUE" + kCorps, {"Section non definie :INCONNUE"}},
        CasErreur{"SOLL S1 SECX SEC1" + kCorps, {" Mot clef  SECX incorrect dans ce contexte"}},
        CasErreur{"SOLL S1 SECT SEC1 FIN_SOLL",
                  {"Titre: non renseigne(e)", "REPERE: non renseigne(e)", "Aucun etat limite defini"}},
        CasErreur{"SOLL S1 SECT SEC1 TITR 'N_R' REPE GEOM" + kEntree + " FIN_SOLL", {"Titre: non renseigne(e)"}},
        CasErreur{"SOLL S1 SECT SEC1 TITR 'T' TITR 'U' REPE GEOM FIN_SOLL",
                  {"!        - Repetition interdite du mot clef:TITR"}},
        CasErreur{"SOLL S1 SECT SEC1 TITR 'T' REPE Y 0.1 ANGL 30 FIN_SOLL",
                  {" Mot clef  ANGL incorrect dans ce contexte"}},
        CasErreur{"SOLL S1 SECT SEC1 TITR 'T' REPE YY FIN_SOLL", {" Mot clef  YY   incorrect dans ce contexte"}},
        CasErreur{"SOLL S1 SECT SEC1 TITR 'T' REPE GEOM REPE BRUT FIN_SOLL", {"Repere deja defini"}},
        CasErreur{"SOLL S1 SECT SEC1 TITR 'T' REPE GEOM PREC TOTA POST" + kEntree + " FIN_SOLL",
                  {" option precontrainte incorrecte pour section non precontrainte"}},
        CasErreur{"SOLL S1 SECT SECP TITR 'T' REPE GEOM PREC TOTA POST PREC TOTA POST FIN_SOLL",
                  {"Precontrainte totale/hyper deja definie"}},
        CasErreur{"SOLL S1 SECT SECP TITR 'T' REPE GEOM PREC POST TOTA FIN_SOLL",
                  {" Mot clef  POST incorrect dans ce contexte"}},
        CasErreur{"SOLL S1 SECT SECP TITR 'T' REPE GEOM"
                  " ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO EFFO P N 2 FIN_EFFO FIN_ETAT FIN_SOLL",
                  {"Precontrainte totale/hyper non definie"}},
        // Entries already read were checked as post-tensioned.
        CasErreur{"SOLL S1 SECT SECP TITR 'T' REPE GEOM"
                  " ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO EFFO P N 2 FIN_EFFO FIN_ETAT"
                  " PREC TOTA PRET FIN_SOLL",
                  {"Option PRET interdite apres la definition des etats limites"}},
        CasErreur{"SOLL S1 SECT SEC1 TITR 'T' REPE GEOM TRUC FIN_SOLL",
                  {" Mot clef  TRUC incorrect dans ce contexte"}}),
    [](const ::testing::TestParamInfo<CasErreur>& info) { return nom_de_cas(info.param.donnees, info.index); });

// The fields the error messages keep in their full width.
TEST(LoadingSets, UnknownSectionNameKeepsItsWidth) {
  LoadingsRun run("SOLL S1 SECT INCONNUE" + kCorps + " FIN_");
  EXPECT_TRUE(run.lire());
  // The name has 8 letters and is padded to 32, hence the 24 blanks. The table above compares
  // lines with trailing blanks removed and could not see them.
  EXPECT_TRUE(item_exact(run, "Section non definie :INCONNUE" + std::string(24, ' '))) << run.console();
  EXPECT_EQ(VECTOR_NOMBRE(loadings().les_sollicitations), 0);  // a refused head appends nothing
}

TEST(LoadingSets, PhasedSetAndBodyWordAfterTheSectionName) {
  // PHAS is optional after the section name. In S2 the word found there is already TITR, which
  // must be handled as the first word of the body and not lost; the title check at the end shows
  // that it was read.
  LoadingsRun run("SOLL S1 SECT SEC1 PHAS TITR 'T' REPE GEOM"
                  " ETAT ELU DURA SITU SERV A_PO PHAS 'P1' ZONE C1 FIN_ZONE EFFO G N 1 FIN_EFFO FIN_ETAT FIN_SOLL"
                  " SOLL S2 SECT SEC1" + kCorps + " FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  EXPECT_TRUE(jeu(1).phasee);
  // The flag belongs to each set: reading a phased set first must not mark the next one.
  EXPECT_FALSE(jeu(2).phasee);
  EXPECT_EQ(jeu(2).m_le_titre, text::fixed("T", 80));
}

TEST(LoadingSets, PretensionedHyperstaticSet) {
  // HYPE and PRET reverse both defaults. PREC stands before the entries because PRET is refused
  // once an entry has been read, and because effort P needs the option to be defined.
  LoadingsRun run("SOLL S1 SECT SECP TITR 'T' REPE GEOM PREC HYPE PRET"
                  " ETAT ELU DURA SITU SERV A_PO EFFO G N 1 FIN_EFFO EFFO P N 2 FIN_EFFO FIN_ETAT FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  EXPECT_FALSE(jeu(1).m_precontrainte_totale);
  EXPECT_FALSE(jeu(1).m_post_tension);
  // The query follows the total or hyperstatic choice: false after HYPE, and true for a set
  // without PREC.
  EXPECT_FALSE(KVO_EST_PRECONTRAINTE_ISO_INCLUSE("SECP", "S1"));
}

// Sections POU_T and POU with sets C1 and T_C1 share the key POU_T_C1: both
// sets are accepted and found by their own section.
TEST(LoadingSets, SetsWithTheSameKeyUnderTwoSections) {
  const std::string sections =
      "SECT POU_T TITR 'A' CONT C TITR 'C' MATE B30 RECT HAUT 0.5 LARG 0.3 FIN_RECT FIN_CONT FIN_SECT "
      "SECT POU TITR 'B' CONT C TITR 'C' MATE B30 RECT HAUT 0.5 LARG 0.3 FIN_RECT FIN_CONT FIN_SECT ";
  // The two sections are not among those of the support, so they are read by lire() ahead of the
  // sets that refer to them.
  LoadingsRun run(sections + "SOLL C1 SECT POU_T TITR 'premier' REPE GEOM" + kEntree + " FIN_SOLL" +
                  " SOLL T_C1 SECT POU TITR 'second' REPE GEOM" + kEntree + " FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  ASSERT_EQ(VECTOR_NOMBRE(loadings().les_sollicitations), 2);
  ASSERT_NE(KVO_GET_PT_SOLLICITATIONS("POU_T", "C1"), nullptr);
  ASSERT_NE(KVO_GET_PT_SOLLICITATIONS("POU", "T_C1"), nullptr);
  // The keys are equal, so the titles are what tells whether each lookup returned its own set.
  EXPECT_EQ(KVO_GET_PT_SOLLICITATIONS("POU_T", "C1")->m_le_titre, text::fixed("premier", 80));
  EXPECT_EQ(KVO_GET_PT_SOLLICITATIONS("POU", "T_C1")->m_le_titre, text::fixed("second", 80));
  EXPECT_FALSE(KVO_EXISTE_SOLLICITATIONS("POU", "C1"));
}

TEST(LoadingSets, QueriesOfEntries) {
  // S1 has two entries without phases; S2 is phased and has one entry with two phases.
  LoadingsRun run("SOLL S1 SECT SEC1 TITR 'T' REPE GEOM" + kEntree +
                  " ETAT ELS CARA SITU EXPL INFI POND EFFO GQ N 1 FIN_EFFO FIN_ETAT FIN_SOLL"
                  " SOLL S2 SECT SEC1 PHAS TITR 'T' REPE GEOM"
                  " ETAT ELU DURA SITU SERV A_PO PHAS 'P1' ZONE C1 FIN_ZONE EFFO G N 1 FIN_EFFO"
                  " PHAS 'P2' ZONE C1 FIN_ZONE EFFO G N 2 FIN_EFFO FIN_ETAT FIN_SOLL FIN_");
  ASSERT_FALSE(run.lire()) << run.console();
  EXPECT_TRUE(KVO_EXISTE_SOLLICITATIONS("SEC1", "S1"));
  EXPECT_FALSE(KVO_EXISTE_SOLLICITATIONS("SEC1", "S3"));
  // The lookup returns the set inside the collection, not a copy, so a change made through the
  // pointer changes the stored set.
  EXPECT_EQ(KVO_GET_PT_SOLLICITATIONS("SEC1", "S2"), &jeu(2));
  EXPECT_EQ(KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS("SEC1", "S1"), 2);
  EXPECT_TRUE(KVO_EST_PRECONTRAINTE_ISO_INCLUSE("SEC1", "S1"));
  std::string situation, etat_limite;
  std::int32_t phases = 0;
  // The entry number starts at 1. Both labels come back padded to 32 characters, and the last
  // argument, the number of phases, may be left out.
  KVO_GET_SITUATION_SOLLICITATIONS("SEC1", "S1", 2, situation, etat_limite, &phases);
  EXPECT_EQ(situation, text::fixed("EXPLOITATION_INFINIE", 32));
  EXPECT_EQ(etat_limite, text::fixed("ELS_CAR", 32));
  // An entry without PHAS still counts one phase, the default one created when it is read.
  EXPECT_EQ(phases, 1);
  KVO_GET_SITUATION_SOLLICITATIONS("SEC1", "S2", 1, situation, etat_limite, &phases);
  EXPECT_EQ(phases, 2);
}

TEST(LoadingSets, QueriesOnAMissingSetStop) {
  // The first message begins with a blank of its own, so with the blank added in the check below
  // it is expected after two.
  struct Cas {
    std::function<void()> requete;
    std::string message;
  } cas[] = {
      {[] { KVO_EST_PRECONTRAINTE_ISO_INCLUSE("SEC1", "X"); }, " Kvo_Est_precontrainte_iso_incluse : Cas impossible"},
      {[] { KVO_GET_NB_ETATS_LIMITES_SOLLICITATIONS("SEC1", "X"); },
       "Kvo_Get_Nb_etats_limites_sollicitations : Cas impossible"},
      {[] {
         std::string a, b;
         KVO_GET_SITUATION_SOLLICITATIONS("SEC1", "X", 1, a, b);
       },
       "Kvo_Get_situation_sollicitations : Cas impossible 1"},
      {[] {
         double y, z, angle;
         KVO_GET_REPERE_CHARGEMENT_SOLLICITATIONS("SEC1", "X", y, z, angle);
       },
       "Get_repere_chargement_sollicitations : Cas impossible"},
  };
  for (const Cas& c : cas) {
    // The constructor has read the sections and no set follows, so SEC1 exists and the set alone
    // is missing. A new run for each case keeps the error file to a single message.
    LoadingsRun run("FIN_");
    EXPECT_RUN_STOP(c.requete(), EXIT_STOP_CODE_1);
    // The notice of the stop must come on the line right after the message, so both are searched
    // as one text.
    EXPECT_NE(run.error_file().find(" " + c.message + "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"),
              std::string::npos)
        << run.error_file();
  }
}

TEST(LoadingSets, WrongEndWordInsidePondStopsAtOnce) {
  // FIN_SOLL comes where FIN_POND is due. The errors of the table above let lire() return true; a
  // wrong end word ends the run inside the call, so the stop itself is expected.
  LoadingsRun run("SOLL S1 SECT SEC1 TITR 'T' REPE GEOM POND ETAT ELU DURA SITU SERV EFFO G FAVO 1 DEFA 1.35"
                  " FIN_SOLL FIN_");
  EXPECT_RUN_STOP(run.lire(), EXIT_STOP_CODE_1);
  // The message is written without a blank between the word read and the text that follows it.
  EXPECT_NE(run.console().find("      - FIN_SOLLIncorrect dans ce contexte - Attendu : FIN_POND\n"
                               " ARRET PREMATURE DE KVO"),
            std::string::npos)
      << run.console();
}

}  // namespace
}  // namespace kvo::testing
