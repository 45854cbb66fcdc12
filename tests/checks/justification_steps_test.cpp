// The steps that the justification methods share, and that the design's
// passes call: run on the real engine with the prestressed beam SBP (strand
// CAB at z = -0.08, wire FIL at z = 0.1).
#include "checks/justification/justification_steps.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/prestress_test_support.h"
#include "core/stop.h"
#include "core/text.h"
#include "engine/store/zone_interface.h"
#include "loadings/combinations.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// One entry of service whose two P efforts tension the same strand: G2 + P
// (My 0.6, far beyond what the prestressed beam balances at ELS_CAR: the
// concrete's bounded strains give way) and G + P (My 0.02, balanced), and
// one variable effort Q.
constexpr const char* kJeu =
    "SOLL SP SECT SBP TITR 'Service' REPE GEOM PREC HYPE POST\n"
    " ETAT ELS CARA SITU SERV POND EFFO G TITR 'G2' MY 0.6 FIN_EFFO EFFO G TITR 'G' MY 0.02 FIN_EFFO\n"
    "  EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
    "  EFFO Q TITR 'Q' MY 0.05 FIN_EFFO FIN_ETAT FIN_SOLL\n";

class JustificationSteps : public testing::NoteFolderTest {
 protected:
  void lire(const std::string& opti = "") {
    run_.reset();
    run_ = std::make_unique<testing::JustificationRun>(kJeu, dossier_ / "Svg_etude",
                                                       opti + testing::materiaux_precontrainte() + testing::kPoutreBP);
    ASSERT_FALSE(run_->blocks()) << run_->console();
  }
  CalculEntree entree(const OptionsCalcul& options = {}) {
    return calcul_entree(calcul_jeu("SBP", "SP", options, Demande::Justification), 1);
  }
  static bool active(std::int32_t zone) {
    bool a = false;
    SC2_STATUT statut;
    SC2_ACTIVITE_ZONE(KVO_GET_NUMERO_SC2_SECTION("SBP"), zone, a, statut);
    EXPECT_EQ(statut.code, 0);
    return a;
  }
  std::unique_ptr<testing::JustificationRun> run_;
};

// Each P effort starts from the section without cables: after the strand of
// the first was tensioned, the reset switches it off (the concrete on), so
// that the second effort tensions it again rather than stopping the run as
// a cable tensioned twice. The first effort finds no equilibrium: it and
// the variable effort are marked not justified; the second is justified and
// leaves the variable effort's mark to its own combination.
TEST_F(JustificationSteps, EachPEffortStartsFromTheSectionWithoutCablesAndGivesItsVerdict) {
  lire();
  const CalculEntree calcul = entree();
  KVO_RECAPITULATIF_ADD_SOLLICITATION(DEMANDE_JUSTIFICATION, "SP", "SBP", run_->recapitulatif);
  annoncer_etat_limite(calcul, false, run_->recapitulatif);
  EffortsPQ efforts = efforts_p_q(calcul);
  ASSERT_EQ(efforts.p.size(), 2u);
  ASSERT_EQ(efforts.q.size(), 1u);
  const std::int32_t beton = zone_de(KVO_GET_PT_NOM_ZONE_SECTION("SBP", "BETON"))->GET_NUMERO_ZONE_SC2();
  std::int32_t numero = 0;
  const ChapitreSollicitation chapitre{std::nullopt, &numero};

  struct Cas {
    bool equilibre;
    std::int32_t marque_p;
    std::int32_t marque_q;  // 7: left as it was
  };
  const std::array<Cas, 2> cas{{{false, 1, 1}, {true, 0, 7}}};
  for (std::size_t k = 0; k < cas.size(); ++k) {
    SCOPED_TRACE(k);
    KVO_EFFORT& p = efforts.p[k];
    reinitialiser_section_effort_p(calcul);
    EXPECT_FALSE(active(testing::zone_cab()));
    EXPECT_TRUE(active(beton));
    tendre_cables_effort(calcul, p, "longueurs");
    EXPECT_TRUE(active(testing::zone_cab()));
    efforts.q[0].m_non_justifie = 7;
    const ResultatSollicitation r =
        justifier_effort_p(calcul, p, p.m_le_titre, composantes(p), {}, chapitre, efforts.q,
                           run_->recapitulatif);
    EXPECT_EQ(r.equilibre(), cas[k].equilibre);
    EXPECT_EQ(p.m_non_justifie, cas[k].marque_p);
    EXPECT_EQ(efforts.q[0].m_non_justifie, cas[k].marque_q);
  }
  EXPECT_EQ(testing::occurrences(run_->console(), "Cable deja tendu"), 0u) << run_->console();
}

// A state combined with a variable effort: N, My, Mz summed, its console
// lines (the variable effort's title without its blanks, then the sum).
TEST_F(JustificationSteps, CombiningAStateWithAVariableEffortSumsAndWritesItsLines) {
  lire();
  KVO_EFFORT q;
  q.m_le_titre = text::fixed("  Q vent", 160);
  q.m_le_n = 0.5;
  q.m_le_my = 0.05;
  q.m_le_mz = -0.25;
  const std::array<double, 3> somme = combiner_charge_q({1.0, 0.2, 0.25}, q);
  EXPECT_DOUBLE_EQ(somme[0], 1.5);
  EXPECT_DOUBLE_EQ(somme[1], 0.25);
  EXPECT_DOUBLE_EQ(somme[2], 0.0);
  EXPECT_TRUE(testing::ligne_console(*run_, " ===> Charge  Q : Q vent")) << run_->console();
  EXPECT_TRUE(testing::dans_l_ordre(run_->console(), {"Charge  Q : Q vent", "Efforts N : 1.5000", "0.25000"}))
      << run_->console();
}

// The pivot C is checked under an ultimate load limit state only, and only
// when the block asks: otherwise nothing is written and nothing refused.
TEST_F(JustificationSteps, PivotCIsLeftAloneOutsideAnAskedUltimateState) {
  lire();
  OptionsCalcul options;
  options.verifier_pivot_c = true;
  const CalculEntree service = entree(options);
  const std::string avant = run_->txt();
  EXPECT_TRUE(justifier_pivot_c(service, {-1.0e-2, 0.0, 0.0}));
  CalculEntree ultime = service;
  ultime.charge.LABEL_ETAT_LIMITE = text::fixed("ELU_DURABLE", 32);
  ultime.options.verifier_pivot_c = false;
  EXPECT_TRUE(justifier_pivot_c(ultime, {-1.0e-2, 0.0, 0.0}));
  EXPECT_EQ(run_->txt(), avant);
}

// The method line of a prestressed entry, by bonding and mode.
TEST_F(JustificationSteps, MethodLineByBondingAndMode) {
  struct Cas {
    LiaisonCables liaison;
    std::int32_t mode;
    const char* ligne;
  };
  for (const Cas& c : {Cas{LiaisonCables::Ponderation, 2, "Methode  de justification : Pondération loi"},
                       Cas{LiaisonCables::RetourEtatZero, 1, "Methode  de justification : Retour état 0 Instantane"},
                       Cas{LiaisonCables::RetourEtatZero, 2, "Methode  de justification : Retour état 0 Identique"}}) {
    lire();
    CalculEntree jeu;
    jeu.options.liaison = c.liaison;
    jeu.options.mode_retour = c.mode;
    annoncer_methode_precontrainte(jeu);
    EXPECT_EQ(testing::occurrences(run_->txt(), "Methode  de justification"), 1u) << c.ligne;
    EXPECT_NE(run_->txt().find(c.ligne), std::string::npos) << run_->txt();
  }
}

}  // namespace
}  // namespace kvo
