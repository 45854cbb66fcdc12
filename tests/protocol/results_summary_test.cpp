// The results summary: the tree the operations build, its release, and the
// chapter printed from it into both notes.
#include "protocol/results_summary.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cable_records.h"
#include "core/command_errors.h"
#include "core/stop.h"
#include "core/text.h"
#include "report/note_fixture.h"
#include "report/note_text.h"
#include "report/note_types.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

constexpr std::int32_t NG = HUGE_NON_RENSEIGNE<std::int32_t>;

// The verdict and the summary entry number of an effort.
std::int32_t& verdict(KVO_EFFORT& effort) { return effort.m_non_justifie; }
std::int32_t& numero(KVO_EFFORT& effort) { return effort.m_numero_sommaire; }
std::int32_t& verdict(KVO_RECAPITULATIF_EFFORT& effort) { return effort.m_non_justifie; }
std::int32_t& numero(KVO_RECAPITULATIF_EFFORT& effort) { return effort.m_numero_sommaire; }

KVO_EFFORT effort_titre(const std::string& titre, std::int32_t non_justifie = NG) {
  KVO_EFFORT e;
  e.m_le_titre = text::fixed(titre, LONGUEUR_TITRE_EFFORT);
  verdict(e) = non_justifie;
  return e;
}

// True when the text holds the pieces one after the other; tells the first
// piece missing.
::testing::AssertionResult contient_dans_l_ordre(const std::string& texte,
                                                 const std::vector<std::string>& morceaux) {
  std::size_t depuis = 0;
  for (const std::string& m : morceaux) {
    const std::size_t p = texte.find(m, depuis);
    if (p == std::string::npos)
      return ::testing::AssertionFailure() << "missing in order: [" << m << "]";
    depuis = p + m.size();
  }
  return ::testing::AssertionSuccess();
}

// The number of occurrences of a piece in the text.
std::size_t compter(const std::string& texte, const std::string& morceau) {
  std::size_t n = 0;
  for (std::size_t p = texte.find(morceau); p != std::string::npos;
       p = texte.find(morceau, p + morceau.size()))
    ++n;
  return n;
}

// The number of entries of the note's summary now.
std::int32_t entrees() {
  std::int32_t nb = 0;
  UTL_01_GET_SOMMAIRE(note_writer().UTL_01_SOMMAIRE, &nb);
  return nb;
}

// Nodes of the tree, read in place.
KVO_RECAPITULATIF_TITRE& titre(KVO_RECAPITULATIF& r, int t) {
  return KVO_PT_RE_TITRE(VECTOR_POINTER(r.m_les_titres, t));
}
KVO_RECAPITULATIF_SOLLICITATION& demande(KVO_RECAPITULATIF& r, int t, int s) {
  return KVO_PT_RE_SOLLICITATION(VECTOR_POINTER(titre(r, t).m_les_sollicitations, s));
}
KVO_RECAPITULATIF_ETAT_LIMITE& etat(KVO_RECAPITULATIF& r, int t, int s, int e) {
  return KVO_PT_RE_ETAT_LIMITE(VECTOR_POINTER(demande(r, t, s).m_les_etats_limites, e));
}
KVO_RECAPITULATIF_EFFORT& effort_de(std::vector<KVO_RECAPITULATIF_EFFORT>& efforts, int i) {
  return efforts.at(static_cast<std::size_t>(i - 1));
}

// Notes in memory with the run's settings, and a root initialised.
class ResultsSummary : public NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    init_run();
    KVO_RECAPITULATIF_INITIALISER(r);
  }

  // Writes the note title of a node, then adds it, as the drivers do;
  // returns the summary entry number read right after the title.
  std::int32_t titre_puis(const std::string& texte, std::int32_t niveau) {
    UTL_02_ECRIRE_TITRE(texte, niveau);
    return entrees();
  }

  // A justification request CHARGES of POUTRE with one entry of that limit
  // state in the situation EXPLOITATION_SERVICE.
  void demande_et_entree(const std::string& etat_limite, bool phasee) {
    KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "CHARGES", "POUTRE", r);
    KVO_RECAPITULATIF_ADD_ETAT_LIMITE(etat_limite, "EXPLOITATION_SERVICE", phasee, r);
  }

  // The printed chapter alone: the notes are emptied first.
  void imprimer() {
    clear();
    bool erreur = true;
    KVO_IMPRIMER_RECAPITULATIF(r, erreur);
    EXPECT_FALSE(erreur) << "the printer's own flag";
    EXPECT_EQ(note_writer().GLB_Tiret, "  ") << "every list closed";
    EXPECT_EQ(note_writer().GLB_Espace_Puce, 0);
  }

  KVO_RECAPITULATIF r;
  bool erreur = false;
};

// ---- Building

TEST_F(ResultsSummary, EveryNodeGoesUnderTheLastNodeAboveWithTheEntryOfItsTitle) {
  const std::int32_t n_titre1 = titre_puis("Premier", 1);
  KVO_RECAPITULATIF_ADD_TITRE("Premier", r);
  const std::int32_t n_titre2 = titre_puis("Calcul", 1);
  KVO_RECAPITULATIF_ADD_TITRE("Calcul", r);
  const std::int32_t n_demande = titre_puis("Justification de la section : POUTRE sous CHARGES", 2);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "CHARGES", "POUTRE", r);
  const std::int32_t n_etat1 = titre_puis("ELU", 3);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELU_DURABLE", "EXPLOITATION_SERVICE", false, r);
  const std::int32_t n_etat2 = titre_puis("ELS", 3);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELS_CAR", "CONSTRUCTION", true, r);
  const std::int32_t n_phase = titre_puis("Phase : P1", 4);
  KVO_RECAPITULATIF_ADD_PHASE("P1", r);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("G", 0), r, 41);
  EXPECT_FALSE(erreur);

  ASSERT_EQ(VECTOR_NOMBRE(r.m_les_titres), 2);
  EXPECT_EQ(titre(r, 1).m_titre, text::fixed("Premier", 80));
  EXPECT_EQ(titre(r, 1).m_numero_sommaire, n_titre1);
  EXPECT_EQ(VECTOR_NOMBRE(titre(r, 1).m_les_sollicitations), 0)
      << "the first title keeps no request";
  EXPECT_EQ(titre(r, 2).m_numero_sommaire, n_titre2);
  EXPECT_EQ(titre(r, 2).m_non_justifie, NG);
  ASSERT_EQ(VECTOR_NOMBRE(titre(r, 2).m_les_sollicitations), 1);
  const KVO_RECAPITULATIF_SOLLICITATION& d = demande(r, 2, 1);
  EXPECT_EQ(d.m_type_demande, text::fixed("Justification", 80));
  EXPECT_EQ(d.m_nom_sollicitations, text::fixed("CHARGES", 80));
  EXPECT_EQ(d.m_nom_section, text::fixed("POUTRE", 80));
  EXPECT_EQ(d.m_non_justifie, NG);
  EXPECT_EQ(d.m_numero_sommaire, n_demande);
  ASSERT_EQ(VECTOR_NOMBRE(d.m_les_etats_limites), 2);
  EXPECT_EQ(etat(r, 2, 1, 1).m_label_etat_limite, text::fixed("ELU_DURABLE", 80));
  EXPECT_EQ(etat(r, 2, 1, 1).m_label_situation, text::fixed("EXPLOITATION_SERVICE", 80));
  EXPECT_FALSE(etat(r, 2, 1, 1).m_phasee);
  EXPECT_EQ(etat(r, 2, 1, 1).m_numero_sommaire, n_etat1);
  KVO_RECAPITULATIF_ETAT_LIMITE& els = etat(r, 2, 1, 2);
  EXPECT_TRUE(els.m_phasee);
  EXPECT_EQ(els.m_numero_sommaire, n_etat2);
  EXPECT_EQ(els.m_les_efforts.size(), 0u)
      << "a phased entry holds its efforts in its phases";
  ASSERT_EQ(VECTOR_NOMBRE(els.m_les_phases), 1);
  KVO_RECAPITULATIF_PHASE& phase = KVO_PT_RE_PHASE(VECTOR_POINTER(els.m_les_phases, 1));
  EXPECT_EQ(phase.m_label_phase, text::fixed("P1", 80));
  EXPECT_EQ(phase.m_numero_sommaire, n_phase);
  ASSERT_EQ(phase.m_les_efforts.size(), 1u);
  EXPECT_EQ(numero(effort_de(phase.m_les_efforts, 1)), 41);
  // The numbers read are those of distinct titles.
  EXPECT_LT(n_titre1, n_titre2);
  EXPECT_LT(n_etat2, n_phase);
}

TEST_F(ResultsSummary, ARequestBeforeAnyTitleGetsATitleNamedAfterItsSection) {
  const std::int32_t n = titre_puis("Justification de la section : POUTRE sous CHARGES", 2);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "CHARGES", "POUTRE", r);
  ASSERT_EQ(VECTOR_NOMBRE(r.m_les_titres), 1);
  EXPECT_EQ(titre(r, 1).m_titre, text::fixed("POUTRE", 80));
  EXPECT_EQ(titre(r, 1).m_numero_sommaire, n);
  EXPECT_EQ(demande(r, 1, 1).m_numero_sommaire, n);
}

TEST_F(ResultsSummary, TextsAreCutToTheirFields) {
  const std::string long_texte(100, 'x');
  KVO_RECAPITULATIF_ADD_TITRE(long_texte, r);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", long_texte, "é" + long_texte, r);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE(long_texte, long_texte, true, r);
  KVO_RECAPITULATIF_ADD_PHASE(long_texte, r);
  EXPECT_EQ(titre(r, 1).m_titre, std::string(80, 'x'));
  EXPECT_EQ(demande(r, 1, 1).m_nom_sollicitations, std::string(80, 'x'));
  EXPECT_EQ(demande(r, 1, 1).m_nom_section, "é" + std::string(79, 'x'))
      << "80 characters, not bytes";
  EXPECT_EQ(etat(r, 1, 1, 1).m_label_situation, std::string(80, 'x'));
  EXPECT_EQ(KVO_PT_RE_PHASE(VECTOR_POINTER(etat(r, 1, 1, 1).m_les_phases, 1)).m_label_phase,
            std::string(80, 'x'));
}

TEST_F(ResultsSummary, TheDesignDriversIndicatorIsKept) {
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement  ", "CHARGES", "POUTRE", r, 1);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement", "toutes", "POUTRE", r, 0);
  EXPECT_EQ(demande(r, 1, 1).m_non_justifie, 1);
  EXPECT_EQ(demande(r, 1, 1).m_type_demande, demande(r, 1, 2).m_type_demande)
      << "the two design kinds are one text";
  EXPECT_EQ(demande(r, 1, 2).m_non_justifie, 0);
  EXPECT_EQ(VECTOR_NOMBRE(titre(r, 1).m_les_sollicitations), 2);
}

// The tree keeps of an effort only its line of the table: title, verdict
// and link; the caller's effort is untouched.
TEST_F(ResultsSummary, TheEffortLineKeepsTitleVerdictAndLinkOnly) {
  demande_et_entree("ELS_CAR", false);
  KVO_PHASE phase;
  KVO_EFFORT e = effort_titre("P1 - ELS_CAR-EXPLOITATION_SERVICE", 1);
  e.m_nom_section = text::fixed("POUTRE", 32);
  e.m_le_n = 2.5;
  e.m_la_phase = &phase;
  e.m_le_numero_phase = 2;
  KVO_TENSION tension;
  tension.m_la_tension = 1100.0;
  VECTOR_AJOUTER(e.m_les_tensions, tension);
  numero(e) = 7;  // the tree takes the number given, not the effort's own
  const std::int32_t courant = entrees();

  KVO_RECAPITULATIF_ADD_EFFORT(e, r, NG);
  verdict(e) = 0;
  KVO_RECAPITULATIF_ADD_EFFORT(e, r, 12);

  std::vector<KVO_RECAPITULATIF_EFFORT>& efforts = etat(r, 1, 1, 1).m_les_efforts;
  ASSERT_EQ(efforts.size(), 2u);
  EXPECT_EQ(effort_de(efforts, 1).m_le_titre, "P1");
  EXPECT_EQ(verdict(effort_de(efforts, 1)), 1);
  EXPECT_EQ(numero(effort_de(efforts, 1)), courant) << "not given: the summary's current count";
  EXPECT_EQ(verdict(effort_de(efforts, 2)), 0);
  EXPECT_EQ(numero(effort_de(efforts, 2)), 12);
  EXPECT_EQ(VECTOR_NOMBRE(e.m_les_tensions), 1) << "the caller's effort is untouched";
  EXPECT_EQ(text::length(e.m_le_titre), 160u);
}

// ---- Title clean-up

struct CasTitre {
  std::string precedent;  // empty: none
  std::string titre;
  std::string attendu;  // the stored title without its trailing blanks
};

// Adds each case's effort under the last limit state, with its earlier
// effort when it names one, and checks the title the summary keeps.
void verifier_titres(KVO_RECAPITULATIF& r, const std::vector<CasTitre>& cas) {
  for (std::size_t i = 0; i < cas.size(); ++i) {
    const KVO_EFFORT precedent = effort_titre(cas[i].precedent);
    KVO_RECAPITULATIF_ADD_EFFORT(effort_titre(cas[i].titre), r, NG,
                                 cas[i].precedent.empty() ? nullptr : &precedent);
    const std::string& stocke =
        effort_de(etat(r, 1, 1, 1).m_les_efforts, static_cast<int>(i) + 1).m_le_titre;
    EXPECT_EQ(stocke, cas[i].attendu) << cas[i].titre;
  }
}

TEST_F(ResultsSummary, TheLimitStateAndSituationSuffixesLeaveTheTitle) {
  const std::vector<CasTitre> cas = {
      {"", "Poids propre_max + Exploitation_max - ELU_DURABLE-EXPLOITATION_SERVICE",
       "Poids propre_max + Exploitation_max"},
      {"", "X - ELS_CAR_NF-EXPLOITATION_INFINIE", "X"},
      {"", "X - ELS_FRE_NF-CONSTRUCTION", "X"},
      {"", "X - ELS_QP_NF-SEISME", "X"},
      {"", "X - ELS_QP-SEISME", "X"},
      {"", "X - ELU_ACCIDENT-ACCIDENT", "X"},
      {"P1 - ELS_CAR-EXPLOITATION_SERVICE", "G - ELS_CAR-EXPLOITATION_SERVICE", "P1  + G"},
      // Every occurrence goes, also one that a removal forms.
      {"", "Choc-ACCIDENT-ACCIDENT", "Choc"},
      {"", "Choc-ACC-ACCIDENTIDENT fin", "Choc fin"},
      {"", "Flexion", "Flexion"},
      {"", "ELU_DURABLE", "ELU_DURABLE"},
  };
  demande_et_entree("ELU_DURABLE", false);
  verifier_titres(r, cas);
  // The exact blanks: two before "+".
  EXPECT_EQ(effort_de(etat(r, 1, 1, 1).m_les_efforts, 7).m_le_titre, "P1  + G");
}

TEST_F(ResultsSummary, AJoinedTitleIsCutAt160BeforeTheCleanUp) {
  demande_et_entree("ELU_DURABLE", false);
  // 150 + " + " + "B" puts the effort's " - ELU_DURABLE" at characters 155
  // to 168: cut after "ELU", it is no longer a suffix and stays.
  const KVO_EFFORT precedent = effort_titre(std::string(150, 'a'));
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("B - ELU_DURABLE-EXPLOITATION_SERVICE"), r, NG,
                               &precedent);
  const std::string& stocke = effort_de(etat(r, 1, 1, 1).m_les_efforts, 1).m_le_titre;
  EXPECT_EQ(stocke, std::string(150, 'a') + " + B - ELU");
}

TEST_F(ResultsSummary, ARemovalFormsAnOccurrenceThatBeginsBeforeIt) {
  const std::vector<CasTitre> cas = {
      // "- ELS_QP" removed from the middle leaves "- ELS_QP" from the start.
      {"", "- ELS_- ELS_QPQP", ""},
      {"", "Ab- EL- ELU_DURABLEU_DURABLE fin", "Ab fin"},
      // Two nested twice, and a suffix in the title of the earlier effort.
      {"", "P-SEI-SEI-SEISMESMESME", "P"},
      {"G - ELS_CAR", "-SEI", "G  + -SEI"},
  };
  demande_et_entree("ELU_DURABLE", false);
  verifier_titres(r, cas);
}

// ---- The caller's error flag

TEST_F(ResultsSummary, AWholeSummaryBuiltAndClosedReportsNoError) {
  // Every node of a request, in the order the drivers add them, then the
  // closing: none of them is an error of the run.
  KVO_RECAPITULATIF_ADD_TITRE("Calcul", r);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "CHARGES", "POUTRE", r);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELU_DURABLE", "EXPLOITATION_SERVICE", true, r);
  KVO_RECAPITULATIF_ADD_PHASE("P1", r);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("G", 0), r, NG);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement  ", "CHARGES", "POUTRE", r, 1);
  KVO_FINALISER_RECAPITULATIF(r);
  EXPECT_EQ(run_.error_file(), "");
  EXPECT_EQ(run_failure_reason(), "");
}

// ---- Broken invariants

TEST_F(ResultsSummary, ALimitStateWithoutRequestStops) {
  KVO_RECAPITULATIF_ADD_TITRE("Calcul", r);
  EXPECT_RUN_STOP(
      KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELU_DURABLE", "EXPLOITATION_SERVICE", false, r),
      EXIT_STOP_CODE_1);
  EXPECT_TRUE(finit_par(run_.console(),
                        " KVO_Recapitulatif_Add_Etat_Limite : Cas impossible\n"
                        "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n"))
      << run_.console();
  EXPECT_NE(run_.error_file().find("KVO_Recapitulatif_Add_Etat_Limite : Cas impossible"),
            std::string::npos);
}

TEST_F(ResultsSummary, APhaseUnderAnEntryNotPhasedStops) {
  demande_et_entree("ELU_DURABLE", false);
  EXPECT_RUN_STOP(KVO_RECAPITULATIF_ADD_PHASE("P1", r), EXIT_STOP_CODE_1);
  EXPECT_TRUE(finit_par(run_.console(),
                        " KVO_Recapitulatif_Add_Phase : Cas impossible\n"
                        "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n"))
      << run_.console();
}

// Levels missing below the last node stop through the container, never
// reaching a node that is not there.
TEST_F(ResultsSummary, AMissingLevelStopsThroughTheContainer) {
  EXPECT_RUN_STOP(KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("G"), r, NG), EXIT_ABNORMAL);
  EXPECT_NE(run_.console().find("Vector_pointer : pointage impossible de les titres"),
            std::string::npos)
      << run_.console();
  demande_et_entree("ELS_CAR", true);
  EXPECT_RUN_STOP(KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("G"), r, NG), EXIT_ABNORMAL);
  EXPECT_NE(run_.console().find("pointage impossible de les phases de ELS_CAR"), std::string::npos)
      << run_.console();
  EXPECT_RUN_STOP(KVO_RECAPITULATIF_INITIALISER(r), EXIT_ABNORMAL);
}

TEST_F(ResultsSummary, TypedReferencesAcceptOnlyTheirNodeType) {
  KVO_RECAPITULATIF_TITRE t;
  KVO_RECAPITULATIF_SOLLICITATION s;
  KVO_RECAPITULATIF_ETAT_LIMITE e;
  KVO_RECAPITULATIF_PHASE p;
  EXPECT_EQ(&KVO_PT_RE_TITRE(t), &t);
  EXPECT_EQ(&KVO_PT_RE_SOLLICITATION(s), &s);
  EXPECT_EQ(&KVO_PT_RE_ETAT_LIMITE(e), &e);
  EXPECT_EQ(&KVO_PT_RE_PHASE(p), &p);
  EXPECT_RUN_STOP(KVO_PT_RE_TITRE(s), EXIT_STOP_CODE_1);
  EXPECT_RUN_STOP(KVO_PT_RE_SOLLICITATION(t), EXIT_STOP_CODE_1);
  EXPECT_RUN_STOP(KVO_PT_RE_ETAT_LIMITE(p), EXIT_STOP_CODE_1);
  EXPECT_RUN_STOP(KVO_PT_RE_PHASE(e), EXIT_STOP_CODE_1);
  for (const char* message :
       {"Kvo_Pt_Re_Titre : Cas impossible", "Kvo_Pt_re_sollicitation : Cas impossible",
        "Kvo_Pt_Re_Etat_Limite : Cas impossible", "Kvo_Pt_Re_Phase : Cas impossible"}) {
    EXPECT_NE(run_.console().find(" " + std::string(message) +
                                  "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"),
              std::string::npos)
        << message;
  }
}

// ---- Release

TEST_F(ResultsSummary, TheReleaseEmptiesEveryLevelEvenAfterPrinting) {
  KVO_RECAPITULATIF_ADD_TITRE("Vide", r);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement  ", "CHARGES", "POUTRE", r, 0);
  demande_et_entree("ELS_CAR", true);
  KVO_RECAPITULATIF_ADD_PHASE("P0", r);
  KVO_RECAPITULATIF_ADD_PHASE("P1", r);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("G", 0), r, NG);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELU_DURABLE", "EXPLOITATION_SERVICE", false, r);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("Q", 0), r, NG);
  imprimer();  // leaves every element it read pointed
  KVO_FINALISER_RECAPITULATIF(r);
  EXPECT_TRUE(r.m_les_titres.created());
  EXPECT_EQ(VECTOR_NOMBRE(r.m_les_titres), 0);
  // The tree can be filled again.
  KVO_RECAPITULATIF_ADD_TITRE("Encore", r);
  EXPECT_EQ(VECTOR_NOMBRE(r.m_les_titres), 1);
  KVO_FINALISER_RECAPITULATIF(r);

  KVO_RECAPITULATIF vide;
  KVO_RECAPITULATIF_INITIALISER(vide);
  KVO_FINALISER_RECAPITULATIF(vide);  // nothing to release: no stop
  EXPECT_EQ(VECTOR_NOMBRE(vide.m_les_titres), 0);
}

// ---- Printing

// The tree of a justification as the drivers build it: title 'Calcul', the
// request CHARGES on POUTRE, an entry not phased, and two efforts.
TEST_F(ResultsSummary, APrintedJustificationLinksEveryItemToItsTitle) {
  const std::int32_t n_titre = titre_puis("Calcul", 1);
  KVO_RECAPITULATIF_ADD_TITRE("Calcul", r);
  const std::int32_t n_demande = titre_puis("Justification de la section : POUTRE sous CHARGES", 2);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "CHARGES", "POUTRE", r);
  const std::int32_t n_etat = titre_puis("ELU_DURABLE", 3);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELU_DURABLE", "EXPLOITATION_SERVICE", false, r);
  const std::int32_t n_g = titre_puis("Effort G", 4);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("G_max - ELU_DURABLE-EXPLOITATION_SERVICE", 0), r, n_g);
  const std::int32_t n_q = titre_puis("Effort Q", 4);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("Q_max - ELU_DURABLE-EXPLOITATION_SERVICE", 1), r, n_q);
  const std::string html_avant = html();
  // The anchors the links lead to are those of the titles written.
  EXPECT_NE(html_avant.find("id='" + std::to_string(n_titre) + "'"), std::string::npos)
      << html_avant;
  imprimer();

  EXPECT_NE(txt().find("Récapitulatif"), std::string::npos) << txt();
  EXPECT_TRUE(contient_dans_l_ordre(
      txt(), {"Légende : ¥ justifié, ¿ non justifié\n", "  - Calcul ¿\n", "    * Justification de POUTRE sous CHARGES  ¿\n",
              "      > ELU_DURABLE - EXPLOITATION_SERVICE  ¿\n", "effort", "justifiée ?", "G_max",
              "¥", "Q_max", "¿"}))
      << txt();

  // Every block and every mark carries the class of its verdict, which the
  // style sheet colours.
  const std::string ouvert = "<li><details class=\"recap_non_justifiee\" open ><summary><a href='#";
  const std::string croix = "<span class=\"marque_non_justifiee\">&#10060;</span>";
  const std::string coche = "<span class=\"marque_justifiee\">&#9989;</span>";
  EXPECT_TRUE(contient_dans_l_ordre(
      html(),
      {"R&#233;capitulatif</h2>",
       "<p>L&#233;gende : " + coche + " justifi&#233;, " + croix + " non justifi&#233;</p>",
       "<ul>",
       ouvert + std::to_string(n_titre) + "'>Calcul " + croix + "</a></summary>",
       "<ul>",
       ouvert + std::to_string(n_demande) + "'>Justification de POUTRE sous CHARGES  " + croix + "</a></summary>",
       "<ul>",
       ouvert + std::to_string(n_etat) + "'>ELU_DURABLE - EXPLOITATION_SERVICE  " + croix + "</a></summary>",
       "<ul>",
       "effort",
       "justifi&#233;e ?",
       "#" + std::to_string(n_g) + "'",
       "G_max",
       "<TD>" + coche + "</TD>",
       "#" + std::to_string(n_q) + "'",
       "Q_max",
       "<TD>" + croix + "</TD>",
       "</ul>",
       "</details>",
       "</li>",
       "</ul>",
       "</details>",
       "</li>",
       "</ul>",
       "</details>",
       "</li>",
       "</ul>"}))
      << html();
  EXPECT_TRUE(text::is_ascii(html()));
  // The marks of the nodes follow the verdicts.
  EXPECT_EQ(titre(r, 1).m_non_justifie, 1);
  EXPECT_EQ(demande(r, 1, 1).m_non_justifie, 1);
  EXPECT_EQ(etat(r, 1, 1, 1).m_non_justifie, 1);
}

TEST_F(ResultsSummary, ANoteWithoutTitlesHasTheHeadingAndAnEmptyList) {
  imprimer();
  EXPECT_NE(txt().find("Récapitulatif"), std::string::npos) << txt();
  EXPECT_NE(html().find("<ul>\n</ul>\n"), std::string::npos) << html();
}

TEST_F(ResultsSummary, ATitleWithoutRequestIsAPlainItem) {
  KVO_RECAPITULATIF_ADD_TITRE("Poutre BA : jeux de sollicitations", r);
  imprimer();
  EXPECT_TRUE(contient_ligne(txt(), "    - Poutre BA : jeux de sollicitations")) << txt();
  EXPECT_NE(html().find("<li>Poutre BA : jeux de sollicitations</li>"), std::string::npos)
      << html();
  EXPECT_EQ(html().find("details"), std::string::npos);
}

// Which nodes are justified, from the verdicts below them.
struct CasMarques {
  std::string nom;
  std::vector<std::int32_t> verdicts_phase_1;  // efforts of phase 1
  std::vector<std::int32_t> verdicts_phase_2;  // efforts of phase 2
  std::string attendu_txt;                     // the lines of the chapter in order
};

TEST_F(ResultsSummary, MarksOfPhasesEntriesRequestsAndTitles) {
  const std::vector<CasMarques> cas = {
      {"all justified",
       {0, 0},
       {0},
       "  - T ¥\n    * Justification de S sous J  ¥\n      > ELS_CAR - CONSTRUCTION  ¥\n"
       "        . phase P1  ¥\n|        . phase P2  ¥\n"},
      {"one effort not justified",
       {0, 1},
       {0},
       "  - T ¿\n    * Justification de S sous J  ¿\n"
       "      > ELS_CAR - CONSTRUCTION  ¿\n        . phase P1  ¿\n|"
       "        . phase P2  ¥\n"},
      {"a verdict never set",
       {0},
       {NG},
       "  - T ¿\n    * Justification de S sous J  ¿\n"
       "      > ELS_CAR - CONSTRUCTION  ¿\n        . phase P1  ¥\n|"
       "        . phase P2  ¿\n"},
      {"a phase without efforts",
       {},
       {0},
       "  - T ¥\n    * Justification de S sous J  ¥\n"
       "      > ELS_CAR - CONSTRUCTION  ¥\n        . phase P1  ¥\n"
       "        . phase P2  ¥\n"},
  };
  for (const CasMarques& c : cas) {
    KVO_RECAPITULATIF arbre;
    KVO_RECAPITULATIF_INITIALISER(arbre);
    KVO_RECAPITULATIF_ADD_TITRE("T", arbre);
    KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "J", "S", arbre);
    KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELS_CAR", "CONSTRUCTION", true, arbre);
    KVO_RECAPITULATIF_ADD_PHASE("P1", arbre);
    for (const std::int32_t v : c.verdicts_phase_1)
      KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("E", v), arbre, NG);
    KVO_RECAPITULATIF_ADD_PHASE("P2", arbre);
    for (const std::int32_t v : c.verdicts_phase_2)
      KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("E", v), arbre, NG);
    clear();
    bool propre = true;
    KVO_IMPRIMER_RECAPITULATIF(arbre, propre);
    EXPECT_FALSE(propre);
    // Four levels were open at the phases, and all are closed again.
    EXPECT_EQ(note_writer().GLB_Tiret, "  ") << c.nom;
    // "|" separates parts between which the efforts table stands.
    std::vector<std::string> morceaux;
    std::string reste = c.attendu_txt;
    for (std::size_t p = reste.find('|'); p != std::string::npos; p = reste.find('|')) {
      morceaux.push_back(reste.substr(0, p));
      reste.erase(0, p + 1);
    }
    morceaux.push_back(reste);
    EXPECT_TRUE(contient_dans_l_ordre(txt(), morceaux)) << c.nom << "\n" << txt();
    // A block is open exactly when its node is not justified.
    const std::size_t ouverts = compter(html(), "<details class=\"recap_non_justifiee\" open ");
    const std::size_t fermes = compter(html(), "<details class=\"recap_justifiee\">");
    const std::size_t non_justifies = compter(c.attendu_txt, "¿");
    EXPECT_EQ(ouverts, non_justifies) << c.nom << "\n" << html();
    EXPECT_EQ(ouverts + fermes, 5u) << c.nom << "\n" << html();
    KVO_FINALISER_RECAPITULATIF(arbre);
  }
}

TEST_F(ResultsSummary, DesignRequestsKeepTheirOwnMarkAndDoNotCountForTheirTitle) {
  KVO_RECAPITULATIF_ADD_TITRE("Dimensionnements", r);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement  ", "CHARGES", "POUTRE", r, 0);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement  ", "FLEXION", "POUTRE", r, 1);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement  ", "AUTRE", "POUTRE", r);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement", "toutes", "POUTRE", r, 0);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "toutes", "POUTRE", r);
  imprimer();
  EXPECT_TRUE(contient_dans_l_ordre(
      txt(), {"  - Dimensionnements ¥\n", "    * Dimensionnement de POUTRE sous CHARGES  ¥\n",
              "    * Dimensionnement de POUTRE sous FLEXION  ¿\n",
              "    * Dimensionnement de POUTRE sous AUTRE  ¿\n",
              "    * Dimensionnement de POUTRE , ferraillage enveloppe  ¥\n",
              "    * Justification de POUTRE sous toutes  ¥\n"}))
      << txt();
  EXPECT_EQ(demande(r, 1, 3).m_non_justifie, NG) << "a design request is never recomputed";
  EXPECT_EQ(compter(html(), "<details class=\"recap_non_justifiee\" open "), 2u) << html();
}

// A run that stopped while a request was worked out: the request, its last
// entry and that entry's last phase are not justified, whatever the efforts
// done so far; what was finished before keeps its own marks.
TEST_F(ResultsSummary, AnInterruptedRequestIsNeverShownJustified) {
  // Nothing to mark in an empty tree, nor under a title without request.
  KVO_RECAPITULATIF_INTERROMPRE(r);
  EXPECT_EQ(KVO_RECAPITULATIF_NOMBRE_DEMANDES(r), 0);
  KVO_RECAPITULATIF_ADD_TITRE("Vide", r);
  KVO_RECAPITULATIF_INTERROMPRE(r);

  KVO_RECAPITULATIF_ADD_TITRE("T", r);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "J1", "S", r);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELU_DURABLE", "EXPLOITATION_SERVICE", false, r);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("E1", 0), r, NG);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "J2", "S", r);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELS_CAR", "EXPLOITATION_SERVICE", false, r);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("E2", 0), r, NG);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELS_QP", "CONSTRUCTION", true, r);
  KVO_RECAPITULATIF_ADD_PHASE("P1", r);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("E3", 0), r, NG);
  KVO_RECAPITULATIF_ADD_PHASE("P2", r);
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("E4", 0), r, NG);
  EXPECT_EQ(KVO_RECAPITULATIF_NOMBRE_DEMANDES(r), 2);
  KVO_RECAPITULATIF_INTERROMPRE(r);
  EXPECT_FALSE(demande(r, 2, 1).m_interrompue);
  EXPECT_TRUE(demande(r, 2, 2).m_interrompue);
  imprimer();
  EXPECT_TRUE(contient_dans_l_ordre(txt(), {"  - T ¿\n", "    * Justification de S sous J1  ¥\n",
                                            "      > ELU_DURABLE - EXPLOITATION_SERVICE  ¥\n",
                                            "    * Justification de S sous J2  ¿\n",
                                            "      > ELS_CAR - EXPLOITATION_SERVICE  ¥\n",
                                            "      > ELS_QP - CONSTRUCTION  ¿\n", "        . phase P1  ¥\n",
                                            "        . phase P2  ¿\n"}))
      << txt();

  // An interrupted design request is not designed, even with the mark its
  // driver gave; it still does not count for its title.
  KVO_RECAPITULATIF arbre;
  KVO_RECAPITULATIF_INITIALISER(arbre);
  KVO_RECAPITULATIF_ADD_TITRE("D", arbre);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement  ", "CHARGES", "POUTRE", arbre, 0);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Dimensionnement  ", "FLEXION", "POUTRE", arbre, 0);
  KVO_RECAPITULATIF_INTERROMPRE(arbre);
  clear();
  bool propre = true;
  KVO_IMPRIMER_RECAPITULATIF(arbre, propre);
  EXPECT_TRUE(contient_dans_l_ordre(txt(), {"  - D ¥\n", "    * Dimensionnement de POUTRE sous CHARGES  ¥\n",
                                            "    * Dimensionnement de POUTRE sous FLEXION  ¿\n"}))
      << txt();
  KVO_FINALISER_RECAPITULATIF(arbre);
}

TEST_F(ResultsSummary, EffortTitlesAreCutAt80InTheTable) {
  KVO_RECAPITULATIF_ADD_TITRE("T", r);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "J", "S", r);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELU_DURABLE", "EXPLOITATION_SERVICE", false, r);
  const std::string long_titre = "é" + std::string(79, 'a') + std::string(50, 'c');
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre(long_titre, 0), r, NG);
  EXPECT_EQ(text::trim_right(effort_de(etat(r, 1, 1, 1).m_les_efforts, 1).m_le_titre), long_titre)
      << "the tree keeps 160 characters";
  imprimer();
  EXPECT_NE(txt().find("é" + std::string(79, 'a')), std::string::npos) << txt();
  EXPECT_EQ(txt().find("acc"), std::string::npos) << "80 characters, not bytes\n" << txt();
  EXPECT_NE(html().find("&#233;aaaa"), std::string::npos) << html();
  EXPECT_EQ(html().find("acc"), std::string::npos) << html();
}

// A leaf put there without a link number (none of the operations does) is
// written as plain text.
TEST_F(ResultsSummary, AnEffortWithoutLinkNumberIsPlainText) {
  KVO_RECAPITULATIF_ADD_TITRE("T", r);
  KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "J", "S", r);
  KVO_RECAPITULATIF_ADD_ETAT_LIMITE("ELU_DURABLE", "EXPLOITATION_SERVICE", false, r);
  etat(r, 1, 1, 1).m_les_efforts.push_back({.m_le_titre = "Sans lien", .m_non_justifie = 0});
  KVO_RECAPITULATIF_ADD_EFFORT(effort_titre("Avec lien", 0), r, 3);
  imprimer();
  EXPECT_NE(html().find("<TD>Sans lien</TD>"), std::string::npos) << html();
  EXPECT_NE(html().find("href='#3'>Avec lien"), std::string::npos) << html();
}

}  // namespace
}  // namespace kvo::testing
