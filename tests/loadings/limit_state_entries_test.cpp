// Limit-state entries: the readers of limit states and situations, the
// entry's head, its default phase, and the closing checks of each group of
// efforts (lists A and B) with their exact texts.
#include <string>
#include <vector>

#include "input/reader_fixture.h"
#include "loadings/limit_state_entries.h"
#include "loadings/loadings_test_support.h"

namespace kvo::testing {
namespace {

struct CasLabel {
  std::string donnees;
  std::string label;  // empty: an incorrect keyword, the label unchanged
  std::string mot;    // the word reported
};

// Reads each case with the reader and checks its label, or the incorrect
// keyword it reports with the label left unchanged.
template <std::size_t N>
void verifier(const CasLabel (&cas)[N], void (*lecteur)(std::string&, bool&)) {
  for (const CasLabel& c : cas) {
    ReaderRun run(c.donnees);
    std::string label = "avant";
    bool erreur = false;
    lecteur(label, erreur);
    if (c.label.empty()) {
      EXPECT_TRUE(erreur) << c.donnees;
      EXPECT_EQ(label, "avant") << c.donnees;
      EXPECT_TRUE(item_exact(run, " Mot clef  " + c.mot + " incorrect dans ce contexte")) << run.console();
    } else {
      EXPECT_FALSE(erreur) << c.donnees;
      EXPECT_EQ(label, text::fixed(c.label, 32)) << c.donnees;
    }
  }
}

TEST(LimitStateReaders, LimitStates) {
  const CasLabel cas[] = {
      {"ELS CARA", "ELS_CAR", ""},         {"ELS FREQ", "ELS_FRE", ""},
      {"ELS QUAS", "ELS_QP", ""},          {"ELS_ CARA", "ELS_CAR_NF", ""},
      {"ELS_ FREQ", "ELS_FRE_NF", ""},     {"ELS_ QUAS", "ELS_QP_NF", ""},
      {"ELU DURA", "ELU_DURABLE", ""},     {"ELU ACCI", "ELU_ACCIDENT", ""},
      {"ELS CARACTERISTIQUE", "ELS_CAR", ""}, {"ELU ACCIDENTEL", "ELU_ACCIDENT", ""},
      {"ELSX CARA", "", "ELSX"},           {"ELS RARE", "", "RARE"},
      {"ELU CARA", "", "CARA"},            {"ELS_ DURA", "", "DURA"},
      {"ELUS DURA", "", "ELUS"},
  };
  verifier(cas, &KVO_DECODER_ETAT_LIMITE);
}

TEST(LimitStateReaders, Situations) {
  const CasLabel cas[] = {
      {"SERV", "EXPLOITATION_SERVICE", ""}, {"EXPL SERV", "EXPLOITATION_SERVICE", ""},
      {"EXPL INFI", "EXPLOITATION_INFINIE", ""}, {"ACCIDENT", "ACCIDENT", ""},
      {"EXPL CONS", "CONSTRUCTION", ""},     {"SEIS", "SEISME", ""},
      {"SERVICE", "EXPLOITATION_SERVICE", ""}, {"EXPL EXPL", "", "EXPL"},
      {"DURA", "", "DURA"},
  };
  verifier(cas, &KVO_DECODER_SITUATION);
  // A read made while the flag is set reads nothing.
  ReaderRun run("SERV");
  std::string label = "avant";
  bool erreur = true;
  KVO_DECODER_SITUATION(label, erreur);
  EXPECT_EQ(label, "avant");
}

std::string soll(const std::string& section, const std::string& etats, const std::string& options = "") {
  return "SOLL S1 SECT " + section + options + " TITR 'T' REPE GEOM " + etats + " FIN_SOLL FIN_";
}

TEST(LimitStateEntries, HeadWords) {
  struct Cas {
    std::string tete;
    std::string etat_limite, situation;
    bool pondere;
  } cas[] = {
      {"ELU DURA SITU SERV A_PO", "ELU_DURABLE", "EXPLOITATION_SERVICE", false},
      {"ELS CARACTERISTIQUE SITUATION SERVICE A_PONDERER", "ELS_CAR", "EXPLOITATION_SERVICE", false},
      {"ELS CARA SITU EXPL INFI POND", "ELS_CAR", "EXPLOITATION_INFINIE", true},
      {"ELS_ QUAS SITU CONS A_PO", "ELS_QP_NF", "CONSTRUCTION", false},
      {"ELU ACCI SITU ACCI A_PO", "ELU_ACCIDENT", "ACCIDENT", false},
  };
  for (const Cas& c : cas) {
    LoadingsRun run(soll("SEC1", "ETAT " + c.tete + " EFFO G N 1 FIN_EFFO FIN_ETAT"));
    ASSERT_FALSE(run.lire()) << run.console();
    const KVO_EFFORTS_ETAT_LIMITE& e = entree(jeu(1), 1);
    EXPECT_EQ(e.m_le_label_etat_limite, text::fixed(c.etat_limite, 32)) << c.tete;
    EXPECT_EQ(e.m_le_label_situation, text::fixed(c.situation, 32)) << c.tete;
    EXPECT_EQ(e.m_efforts_ponderes, c.pondere) << c.tete;
  }
}

struct CasEntree {
  std::string donnees;              // the whole SOLL block text
  std::vector<std::string> lignes;  // the command-error items, trailing blanks removed
};

class EntryErrors : public ::testing::TestWithParam<CasEntree> {};

TEST_P(EntryErrors, Reports) {
  // A section of the user material G5, whose only situation is
  // EXPLOITATION_SERVICE with an ultimate law.
  LoadingsRun run(
      "SECT SG5 TITR 'G5' CONT C TITR 'C' MATE G5 RECT HAUT 0.5 LARG 0.3 FIN_RECT FIN_CONT FIN_SECT " +
      GetParam().donnees);
  EXPECT_TRUE(run.lire());
  std::vector<std::string> attendu{" Erreur de commande :"};
  for (const std::string& l : GetParam().lignes) attendu.push_back("      - " + l);
  EXPECT_EQ(erreurs(run), attendu) << run.console();
}

const std::string kPost = " PREC TOTA POST";
const std::string kPret = " PREC TOTA PRET";
const std::string kG = " EFFO G N 1 FIN_EFFO";
const std::string kP = " EFFO P N 1 FIN_EFFO";
const std::string kQ = " EFFO Q N 1 FIN_EFFO";
const std::string kGP = " EFFO GP N 1 FIN_EFFO";
const std::string kGQ = " EFFO GQ N 1 FIN_EFFO";
const std::string kAvertQ = "ATTENTION :Efforts Q sans effort G dans l etat limite : non pris en compte";

INSTANTIATE_TEST_SUITE_P(
    Heads, EntryErrors,
    ::testing::Values(
        CasEntree{soll("SEC1", "ETAT ELSX CARA SITU SERV A_PO" + kG + " FIN_ETAT"),
                  {" Mot clef  ELSX incorrect dans ce contexte"}},
        CasEntree{soll("SEC1", "ETAT ELS RARE SITU SERV A_PO" + kG + " FIN_ETAT"),
                  {" Mot clef  RARE incorrect dans ce contexte"}},
        CasEntree{soll("SEC1", "ETAT ELU DURA SITX SERV A_PO" + kG + " FIN_ETAT"),
                  {" Mot clef  SITX incorrect dans ce contexte"}},
        CasEntree{soll("SEC1", "ETAT ELU DURA SITU SERV FACT" + kG + " FIN_ETAT"),
                  {" Mot clef  FACT incorrect dans ce contexte"}},
        CasEntree{soll("SG5", "ETAT ELU DURA SITU CONS A_PO" + kG + " FIN_ETAT"),
                  {"Situation non definie : CONSTRUCTION"}},
        CasEntree{soll("SG5", "ETAT ELS CARA SITU SERV A_PO" + kG + " FIN_ETAT"),
                  {"Etat limite non defini :ELS_CAR pour la situation : EXPLOITATION_SERVICE"}},
        CasEntree{soll("SEC1", "ETAT ELU DURA SITU SERV A_PO TRUC" + kG + " FIN_ETAT"),
                  {" Mot clef  TRUC incorrect dans ce contexte"}},
        CasEntree{soll("SEC1", "ETAT ELU DURA SITU SERV A_PO PHAS 'A' ZONE C1 FIN_ZONE" + kG + " FIN_ETAT"),
                  {"Phase interdite si Sollicitation non declare PHASEE"}}),
    [](const ::testing::TestParamInfo<CasEntree>& info) { return "Head" + std::to_string(info.index); });

// List B: the last group at FIN_ETAT, sets not phased.
INSTANTIATE_TEST_SUITE_P(
    NotPhased, EntryErrors,
    ::testing::Values(
        CasEntree{soll("SEC1", "ETAT ELU DURA SITU SERV A_PO" + kQ + " FIN_ETAT"),
                  {"Aucun Effort de type G ou P défini", "Section BA : Aucun effort de type G  defini"}},
        CasEntree{soll("SEC1", "ETAT ELU DURA SITU SERV A_PO FIN_ETAT"),
                  {"Aucun effort defini", "Aucun Effort de type G ou P défini",
                   "Section BA : Aucun effort de type G  defini"}},
        CasEntree{soll("SECP", "ETAT ELU DURA SITU SERV A_PO" + kG + " FIN_ETAT", kPost),
                  {"Section précontrainte non phasee : Aucun effort de type P defini"}},
        CasEntree{soll("SECP", "ETAT ELU DURA SITU SERV A_PO" + kP + " FIN_ETAT", kPost),
                  {"Section précontrainte non phasee : Aucun effort de type G defini"}},
        CasEntree{soll("SECP", "ETAT ELU DURA SITU SERV POND" + kGP + kP + " FIN_ETAT", kPost),
                  {"Section précontrainte  : melange GP et P interdit"}},
        CasEntree{soll("SECP", "ETAT ELU DURA SITU SERV POND" + kGP + kG + " FIN_ETAT", kPost),
                  {"Section précontrainte  : melange GP et G interdit"}},
        CasEntree{soll("SECP", "ETAT ELU DURA SITU SERV POND" + kGQ + " FIN_ETAT", kPost),
                  {"Effort de type GQ interdit en post-tension",
                   "Section précontrainte non phasee : Aucun effort de type P defini"}},
        CasEntree{soll("SECP", "ETAT ELU DURA SITU SERV POND" + kGP + " FIN_ETAT", kPret),
                  {"Effort de type GP interdit en pretension"}},
        CasEntree{soll("SECP", "ETAT ELU DURA SITU SERV POND" + kGQ + kQ + kP + " FIN_ETAT", kPret),
                  {"Section précontrainte : melange GQ et Q interdit", kAvertQ}},
        CasEntree{soll("SECP", "ETAT ELU DURA SITU SERV POND" + kGQ + kG + kP + " FIN_ETAT", kPret),
                  {"Section précontrainte : melange GQ et G interdit"}}),
    [](const ::testing::TestParamInfo<CasEntree>& info) { return "NotPhased" + std::to_string(info.index); });

std::string phasee(const std::string& section, const std::string& etats, const std::string& options = "") {
  return soll(section, etats, " PHAS" + options);
}
const std::string kPhaseC1 = " PHAS 'A' ZONE C1 FIN_ZONE";
const std::string kPhaseB = " PHAS 'A' ZONE BETON FIN_ZONE";

// Lists A (at the next PHAS) and B (at FIN_ETAT) of phased sets.
INSTANTIATE_TEST_SUITE_P(
    Phased, EntryErrors,
    ::testing::Values(
        CasEntree{phasee("SEC1", "ETAT ELU DURA SITU SERV A_PO" + kG + " FIN_ETAT"),
                  {"PHASE Prealable Obligatoire si Sollicitation declaree PHASEE"}},
        CasEntree{phasee("SEC1", "ETAT ELU DURA SITU SERV A_PO" + kPhaseC1 +
                                     " MEME G QUE ELU DURA EN SERV FIN_MEME FIN_ETAT"),
                  {"Option MEME interdite en mode Phasage"}},
        CasEntree{phasee("SEC1", "ETAT ELU DURA SITU SERV A_PO" + kPhaseC1 + kPhaseC1 + kG + " FIN_ETAT"),
                  {"Aucun effort defini dans phase", "Aucun Effort de type G ou P defini"}},
        CasEntree{phasee("SEC1", "ETAT ELU DURA SITU SERV A_PO" + kPhaseC1 + kQ + kPhaseC1 + kG + " FIN_ETAT"),
                  {"Aucun Effort de type G ou P defini"}},
        CasEntree{phasee("SEC1", "ETAT ELU DURA SITU SERV POND" + kPhaseC1 + kGQ + kPhaseC1 + kG + " FIN_ETAT"),
                  {"Section BA : GQ interdit en mode phasage"}},
        CasEntree{phasee("SEC1", "ETAT ELU DURA SITU SERV POND" + kPhaseC1 + kGQ + " FIN_ETAT"),
                  {"Section BA : GQ interdit en mode phasage"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV A_PO" + kPhaseB + kP + kPhaseB + kG + " FIN_ETAT", kPost),
                  {"Section précontrainte par postension phasee : P sans G interdit"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV A_PO" + kPhaseB + kG + kP + kPhaseB + kP + " FIN_ETAT",
                         kPost),
                  {"Section précontrainte par postension phasee : P sans G interdit"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV POND" + kPhaseB + kGP + kP + kPhaseB + kG + " FIN_ETAT",
                         kPost),
                  {"Section précontrainte : melange GP et P interdit",
                   "Section précontrainte par postension phasee : P sans G interdit"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV POND" + kPhaseB + kGP + kG + kPhaseB + kG + " FIN_ETAT",
                         kPost),
                  {"Section précontrainte : melange GP et G interdit"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV POND" + kPhaseB + kGQ + kPhaseB + kG + " FIN_ETAT", kPost),
                  {"Effort de type GQ interdit en post-tension"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV POND" + kPhaseB + kGQ + kPhaseB + kG + " FIN_ETAT", kPret),
                  {"Effort de type GQ interdit en pretension"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV POND" + kPhaseB + kGP + kPhaseB + kG + " FIN_ETAT", kPret),
                  {"Effort de type GP interdit en pretension", "Presence simultanee de G et P interdite en pretension phasee"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV A_PO" + kPhaseB + kG + kP + kPhaseB + kG + " FIN_ETAT", kPret),
                  {"Presence simultanee de G et P interdite en pretension phasee"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV A_PO" + kPhaseB + kG + kP + " FIN_ETAT", kPret),
                  {"Presence simultanee de G et P interdite en pretension phasee"}},
        CasEntree{phasee("SECP", "ETAT ELU DURA SITU SERV POND" + kPhaseB + kGQ + " FIN_ETAT", kPret),
                  {"Effort de type GQ interdit en pretension phasee"}}),
    [](const ::testing::TestParamInfo<CasEntree>& info) { return "Phased" + std::to_string(info.index); });

TEST(LimitStateEntries, AcceptedMixes) {
  const std::string cas[] = {
      soll("SECP", "ETAT ELU DURA SITU SERV A_PO" + kG + kP + kQ + " FIN_ETAT", kPost),
      soll("SECP", "ETAT ELU DURA SITU SERV POND" + kGP + kQ + " FIN_ETAT", kPost),
      soll("SEC1", "ETAT ELU DURA SITU SERV POND" + kGQ + " FIN_ETAT"),
      phasee("SECP", "ETAT ELU DURA SITU SERV A_PO" + kPhaseB + kG + kP + kPhaseB + kG + kP + " FIN_ETAT", kPost),
      phasee("SECP", "ETAT ELU DURA SITU SERV A_PO" + kPhaseB + kG + kPhaseB + kP + " FIN_ETAT", kPret),
  };
  for (const std::string& donnees : cas) {
    LoadingsRun run(donnees);
    EXPECT_FALSE(run.lire()) << donnees << "\n" << run.console();
  }
}

// The situation label keeps its 32 characters in the message.
TEST(LimitStateEntries, SituationNotDefinedKeepsTheLabelWidth) {
  LoadingsRun run("SECT SG5 TITR 'G5' CONT C TITR 'C' MATE G5 RECT HAUT 0.5 LARG 0.3 FIN_RECT FIN_CONT FIN_SECT " +
                  soll("SG5", "ETAT ELU DURA SITU CONS A_PO" + kG + " FIN_ETAT"));
  EXPECT_TRUE(run.lire());
  EXPECT_TRUE(item_exact(run, "Situation non definie : " + text::fixed("CONSTRUCTION", 32))) << run.console();
}

// Given combined GQ efforts beside Q efforts and no G effort: the Q
// efforts are left out of the G+Q combinations, said once, the error flag
// untouched.
TEST(LimitStateEntries, QWithoutGBesideGQIsWarnedOnce) {
  LoadingsRun run(soll("SEC1", "ETAT ELU DURA SITU SERV POND" + kGQ + kQ + kQ + " FIN_ETAT"));
  EXPECT_FALSE(run.lire()) << run.console();
  const std::string ligne = "      - " + kAvertQ + "\n";
  const std::size_t premiere = run.error_file().find(ligne);
  ASSERT_NE(premiere, std::string::npos) << run.error_file();
  EXPECT_EQ(run.error_file().find(ligne, premiere + 1), std::string::npos);
  EXPECT_NE(run.console().find(ligne), std::string::npos);
  // With a G effort the Q efforts are combined: no warning.
  LoadingsRun avec_g(soll("SEC1", "ETAT ELU DURA SITU SERV POND" + kGQ + kG + kQ + " FIN_ETAT"));
  EXPECT_FALSE(avec_g.lire());
  EXPECT_EQ(avec_g.error_file().find("Efforts Q sans effort G"), std::string::npos);
}

// Efforts read after the second PHAS refer to the second phase.
TEST(LimitStateEntries, PhasesOfTheEfforts) {
  LoadingsRun run(phasee("SEC1", "ETAT ELU DURA SITU SERV A_PO PHAS 'Coulage' ZONE C1 FIN_ZONE" + kG +
                                     " PHAS 'Service' ZONE C1 FIN_ZONE" + kG + kQ + " FIN_ETAT"));
  ASSERT_FALSE(run.lire()) << run.console();
  KVO_EFFORTS_ETAT_LIMITE& e = entree(jeu(1), 1);
  ASSERT_EQ(VECTOR_NOMBRE(e.m_les_phases), 2);
  const std::int32_t attendu[] = {1, 2, 2};
  for (std::int32_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(effort(e, k).m_le_numero_phase, attendu[k - 1]);
    EXPECT_EQ(effort(e, k).m_la_phase, e.m_les_phases.element(attendu[k - 1]));
  }
  EXPECT_EQ(KVO_PT_PHASE(VECTOR_POINTER(e.m_les_phases, 1)).m_le_titre, text::fixed("Coulage", 80));
}

// A wrong end word of the entry stops the run at once.
TEST(LimitStateEntries, WrongEndWordStops) {
  LoadingsRun run(soll("SEC1", "ETAT ELU DURA SITU SERV A_PO" + kG + " FIN_SOLL"));
  EXPECT_RUN_STOP(run.lire(), EXIT_STOP_CODE_1);
  EXPECT_NE(run.console().find("FIN_SOLLIncorrect dans ce contexte - Attendu : FIN_ETAT"), std::string::npos);
}

}  // namespace
}  // namespace kvo::testing
