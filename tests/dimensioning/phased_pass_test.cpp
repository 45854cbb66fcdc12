#include "dimensioning/phased_pass.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/prestress_steps.h"
#include "dimensioning/designable_zones.h"
#include "dimensioning/dimensioning_test_support.h"
#include "engine/optimiser/design.h"
#include "engine/store/state_interface.h"
#include "engine/store/zone_interface.h"
#include "materials/material_lookups.h"
#include "protocol/protocol_context.h"
#include "support/capture.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// The prestressed beam: C30 prestressed, the strand CAB (T15, 600 mm2) at
// z = -0.08 and three designable HA25 at z = -0.2, all in the contour
// BETON; the further cables given go into their own zones; the concrete may
// be another material.
std::string poutre_bp(const std::string& cables_en_plus = "", const std::string& beton = "CP30") {
  return "SECT SBP TITR 'Poutre BP'\n"
         " CONT BETON TITR 'Beton' MATE " + beton + " RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
         "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n" +
         cables_en_plus +
         "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 DIME OUI\n"
         "   POIN NUME 2 Y -0.1 Z -0.2 NUME 3 Y 0.0 Z -0.2 NUME 4 Y 0.1 Z -0.2 FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n";
}

// A tension of CAB point 1 at 1200 MPa with the given end ("NON_" or
// "INJE rho").
std::string tension_cab(const std::string& injection = "NON_") {
  return "TENS PREC CAB POIN 1 TENS 1200 " + injection + " FIN_TENS";
}

// A set of two entries, the first with the given G and P efforts and the Q
// efforts Q1 (0, 0.01, 0), Q2 (0.1, 0, 0) and Q3 (0, 0, 0.02), the second
// with G3 (0, 0.04, 0) and the P effort named, without Q effort.
std::string deux_entrees(const std::string& tete, const std::string& efforts_1, const std::string& p_2) {
  return tete +
         " ETAT ELU DURA SITU SERV POND\n" + efforts_1 +
         "  EFFO Q TITR 'Q1' MY 0.01 FIN_EFFO\n"
         "  EFFO Q TITR 'Q2' N 0.1 FIN_EFFO\n"
         "  EFFO Q TITR 'Q3' MZ 0.02 FIN_EFFO\n"
         " FIN_ETAT\n"
         " ETAT ELS CARA SITU SERV POND\n"
         "  EFFO G TITR 'G3' MY 0.04 FIN_EFFO\n"
         "  EFFO P TITR '" + p_2 + "' N 0.0 " + tension_cab() + " FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n";
}

// Two entries: 2 G, 1 P, 3 Q, then 1 G, 1 P (post-tensioned, weighted).
const std::string kDeuxEntreesPost = deux_entrees("SOLL U SECT SBP TITR 'Deux' REPE GEOM PREC HYPE POST\n",
                                                  "  EFFO G TITR 'G1' MY 0.10 FIN_EFFO\n"
                                                  "  EFFO G TITR 'G2' MY 0.05 FIN_EFFO\n"
                                                  "  EFFO P TITR 'P' N 0.0 " + tension_cab() + " FIN_EFFO\n",
                                                  "P");

// The same counts for a pre-tensioned set: P efforts P1 and P2, G+Q
// combinations of G with Q1, Q2, Q3; then P3 with G3 alone.
const std::string kDeuxEntreesPret = deux_entrees("SOLL V SECT SBP TITR 'Deux' REPE GEOM PREC HYPE PRET\n",
                                                  "  EFFO G TITR 'G1' MY 0.10 FIN_EFFO\n"
                                                  "  EFFO P TITR 'P1' N 0.0 " + tension_cab() + " FIN_EFFO\n"
                                                  "  EFFO P TITR 'P2' MY 0.02 " + tension_cab() + " FIN_EFFO\n",
                                                  "P3");

// One entry of two phases on BETON: A1, A2 in phase 1, B1, B2, B3 in
// phase 2, each a G+P effort without tension, then the text given (Q
// efforts of phase 2, or a further phase).
std::string entree_phased_pass(const std::string& etat, const std::string& suite = "") {
  return " ETAT " + etat + " POND\n"
         "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
         "   EFFO GP TITR 'A1' MY 0.01 FIN_EFFO\n"
         "   EFFO GP TITR 'A2' MY 0.02 FIN_EFFO\n"
         "  PHAS 'Phase 2' ZONE BETON FIN_ZONE\n"
         "   EFFO GP TITR 'B1' N 0.1 FIN_EFFO\n"
         "   EFFO GP TITR 'B2' N 0.2 FIN_EFFO\n"
         "   EFFO GP TITR 'B3' N 0.3 FIN_EFFO\n" +
         suite + " FIN_ETAT\n";
}

// The law modification of a cable in a saved state.
struct ModifLoi {
  double m1 = 0.0, m2 = 0.0, e3 = 0.0, e4 = 0.0;
};

// The design step's engine call: records what the pass hands over, reads the
// cables back in each saved state while the states exist, and answers the
// scripted code without designing.
struct AppelEnregistre {
  std::int32_t code = 0;
  bool reel = false;  // the engine designs after the recording
  bool appele = false;
  std::vector<std::int32_t> etats_limites, etats;
  std::vector<std::array<double, 3>> efforts;
  std::vector<std::int32_t> cables;                         // engine zones read back
  std::map<std::int32_t, std::vector<ModifLoi>> modifs;      // by state, one per cable
  AppelDimensionnement appel() {
    return [this](std::int32_t section, std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                  const DiagramTable& e, std::optional<std::int32_t>, SC2_STATUT& s) {
      appele = true;
      etats_limites.assign(lim.begin(), lim.end());
      etats.assign(etat.begin(), etat.end());
      for (std::int32_t j = 0; j < e.colonnes(); ++j) efforts.push_back({e(0, j), e(1, j), e(2, j)});
      for (const std::int32_t k : etats) {
        if (modifs.count(k) != 0) continue;
        std::array<double, 3> plan{};
        SC2_STATUT f;
        SC2_RAPPELLER_ETAT(section, k, plan, f);
        EXPECT_EQ(f.code, 0) << "state " << k;
        for (const std::int32_t zone : cables) {
          ModifLoi m;
          double ez1 = 0.0, ez2 = 0.0;
          SC2_LIRE_MODIF_LOIS_ZONE(section, zone, m.m1, m.m2, m.e3, m.e4, ez1, ez2, f);
          modifs[k].push_back(m);
        }
      }
      if (reel) {
        SC2_DIMENSIONNER(section, lim, etat, e, 1, s);
      } else {
        s = {code, 0};
      }
    };
  }
};

// Runs the course of the pass in a bullet level, as the block does.
std::int32_t passer(LiaisonCables liaison, const std::string& soll, AppelEnregistre& appel,
                    TravailPasse* travail = nullptr, const std::string& section = "SBP") {
  DimeRun::preparer(section);
  dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
  std::int32_t statut = 0;
  UTL_02_DEBUT_PUCE();
  KVO_DIMENSIONNER_PHASAGE(jeu_dime(section, soll, liaison), true, statut, appel.appel(), travail);
  UTL_02_FIN_PUCE();
  return statut;
}

// The texts of the recall that follow the prefix, in order.
std::vector<std::string> rappels(const DimeRun& run, const std::string& prefixe) {
  std::vector<std::string> out;
  for (const std::string& p : run.puces_txt())
    if (p.rfind(prefixe, 0) == 0) out.push_back(p.substr(prefixe.size()));
  return out;
}

// Whether every state 1 to n was deleted: each can be saved anew (an
// existing number would stop the run), then is deleted again.
void expect_etats_supprimes(std::int32_t n) {
  const std::int32_t section = KVO_GET_NUMERO_SC2_SECTION("SBP");
  for (std::int32_t k = 1; k <= n; ++k) {
    SC2_STATUT s;
    SC2_CREER_ETAT(section, k, std::array<double, 3>{0.0, 0.0, 0.0}, s);
    EXPECT_EQ(s.code, 0) << "state " << k;
    SC2_SUPPRIMER_ETAT(section, k, s);
  }
}

std::int32_t occurrences_phased_pass(const std::string& texte, const std::string& piece) {
  std::int32_t n = 0;
  for (std::size_t k = texte.find(piece); k != std::string::npos; k = texte.find(piece, k + piece.size())) ++n;
  return n;
}

const std::vector<LiaisonCables> kLiaisons = {LiaisonCables::Ponderation, LiaisonCables::RetourEtatZero};

std::string nom(LiaisonCables l) { return l == LiaisonCables::Ponderation ? "ponderation" : "retour etat 0"; }

// ---------------------------------------------------------------------------
// Titles of the design efforts.

TEST(PrestressedPassTitles, JoinTrimmedTitlesAndCutAt240) {
  const std::string p160 = std::string(150, 'P') + std::string(10, ' ');
  const std::string q160 = std::string(100, 'Q') + std::string(60, ' ');
  struct Cas {
    std::string p, q, attendu;
  };
  const std::vector<Cas> cas = {
      {"G + P - ELU_DURABLE-EXPLOITATION_SERVICE   ", "Q - ELU_DURABLE-EXPLOITATION_SERVICE  ",
       "G + P - ELU_DURABLE-EXPLOITATION_SERVICE-Q - ELU_DURABLE-EXPLOITATION_SERVICE"},
      {"P1   ", "", "P1"},
      // 150 + 1 + 100 = 251 letters: the last 11 Q are cut.
      {p160, q160, std::string(150, 'P') + "-" + std::string(89, 'Q')},
  };
  for (const Cas& c : cas) {
    const std::string titre = titre_effort_dimensionnement(c.p, c.q);
    EXPECT_EQ(titre.size(), 240u);
    EXPECT_EQ(std::string(text::trim_right(titre)), c.attendu);
  }
}

// ---------------------------------------------------------------------------
// Internal checks, each with its exact text, for both bondings and both
// kinds of set (without phases, phased).

struct CasControle {
  std::string nom;
  std::function<void()> controle;
  std::string message;
};

TEST(PhasedPassChecks, BrokenCountsStopWithTheirTexts) {
  const auto longueurs = [](const MessagesPasse& m, std::vector<double> tensions, std::vector<std::int32_t> zones) {
    TensionsEffort t;
    t.LES_TENSIONS = std::move(tensions);
    t.LES_ZONES_CABLES = std::move(zones);
    controler_longueurs_tensions(t, m.longueurs_cables);
  };
  // A design effort written past the count, with the pass's text for a
  // design effort with or without Q effort, or with the lists' own text.
  const auto au_dela = [](const MessagesPasse& m, std::optional<bool> avec_q) {
    EffortsDimensionnementPasse e(1, m.total_incoherent);
    const std::string_view texte = !avec_q ? std::string_view{} : *avec_q ? m.ecriture_avec_q : m.ecriture_sans_q;
    e.ajouter(1, {}, "A", 0.0, 0.0, 0.0, texte);
    e.ajouter(1, {}, "B", 0.0, 0.0, 0.0, texte);
  };
  // The lists asked for before the count is reached.
  const auto incomplet = [](const MessagesPasse& m) {
    EffortsDimensionnementPasse e(2, m.total_incoherent);
    e.ajouter(1, {}, "A", 0.0, 0.0, 0.0, m.ecriture_sans_q);
    e.completes();
  };
  // Each check of a pass, in the order of the texts below.
  using Controle = std::function<void(const MessagesPasse&)>;
  const std::vector<std::pair<std::string, Controle>> controles = {
      {"P compte", [](const MessagesPasse& m) { controler_efforts_p(m, 0); }},
      {"total", [](const MessagesPasse& m) { controler_total_efforts(m, 0); }},
      {"liste P", [](const MessagesPasse& m) { controler_liste_p(m, 0); }},
      {"longueurs", [&](const MessagesPasse& m) { longueurs(m, {1200.0, 1000.0}, {7}); }},
      {"ecriture avec Q", [&](const MessagesPasse& m) { au_dela(m, true); }},
      {"ecriture sans Q", [&](const MessagesPasse& m) { au_dela(m, false); }},
      {"compte non atteint", [&](const MessagesPasse& m) { incomplet(m); }},
  };
  struct Textes {
    std::string nom;
    LiaisonCables liaison;
    bool phasee;
    std::vector<std::string> textes;  // one per check
  };
  const std::string bp_ec = " Kvo_Dimensionner_BP_EC : nombre d efforts incoherent";
  const std::string bp_e0 = " Kvo_Dimensionner_BP_etat_0 : nombre d efforts incoherent";
  const std::string ph_e0_ecriture = " Kvo_Dimensionner_phasage_BP_Etat_0 : nombre d efforts incoherent";
  const std::vector<Textes> passes = {
      {"EC",
       LiaisonCables::Ponderation,
       false,
       {" Kvo_Dimensionner_BP_EC : Aucun effort permamnent", " Kvo_Dimensionner_BP_EC : cas impossible 2",
        " Kvo_Dimensionner_BB_EC: Aucun effort permanent", "Kvo_Dimensionner_BP_EC : cas impossible 3", bp_ec, bp_ec,
        bp_ec}},
      {"etat 0",
       LiaisonCables::RetourEtatZero,
       false,
       {" Kvo_Dimensionner_BP_etat_0 : Aucun effort permamnent", " Kvo_Dimensionner_BP_etat_0 : cas impossible 4",
        " Kvo_Dimensionner_BP_etat_0: Aucun effort permanent", "Kvo_Dimensionner_BP_etat_0 : cas impossible 5", bp_e0,
        bp_e0, bp_e0}},
      {"phases EC",
       LiaisonCables::Ponderation,
       true,
       {" Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent", " Kvo_Dimensionner_Phasage_BP_EC : cas impossible 2",
        " Kvo_Dimensionner_Phasage_BP_EC: Aucun effort permanent", "Kvo_Dimensionner_BP_EC : cas impossible 3",
        "Kvo_Dimensionner_Phasage_BP_EC : cas impossible 4 ", "Kvo_Dimensionner_Phasage_BP_EC : cas impossible 5",
        " Kvo_Dimensionner_Phasage_BP_EC : cas impossible 3"}},
      {"phases etat 0",
       LiaisonCables::RetourEtatZero,
       true,
       {" Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent", " Kvo_Dimensionner_BP_etat_0 : cas impossible 4",
        " Kvo_Dimensionner_phasage_BP_Etat_0: Aucun effort permanent", "Kvo_Dimensionner_BP_etat_0 : cas impossible 5",
        ph_e0_ecriture, ph_e0_ecriture, " Kvo_Dimensionner_phasage_BP_Etat_0 : cas impossible 3"}},
  };
  std::vector<CasControle> cas;
  for (const Textes& t : passes) {
    const MessagesPasse& m = messages_passe(t.liaison, t.phasee);
    ASSERT_EQ(t.textes.size(), controles.size());
    for (std::size_t k = 0; k < controles.size(); ++k)
      cas.push_back({t.nom + " " + controles[k].first, [&m, c = controles[k].second] { c(m); }, t.textes[k]});
  }
  // A negative count, more cable zones than tensions, and the lists' own
  // text for a write past the count or a count not reached.
  const MessagesPasse& ec = messages_passe(LiaisonCables::Ponderation, false);
  const MessagesPasse& e0 = messages_passe(LiaisonCables::RetourEtatZero, false);
  cas.push_back({"phases P compte negatif", [] { controler_efforts_p(messages_passe(LiaisonCables::Ponderation, true), -1); },
                 " Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent"});
  cas.push_back({"longueurs etat 0, zones en plus", [&] { longueurs(e0, {1200.0}, {7, 8}); },
                 "Kvo_Dimensionner_BP_etat_0 : cas impossible 5"});
  cas.push_back({"ecriture au-dela EC", [&] { au_dela(ec, std::nullopt); }, bp_ec});
  cas.push_back({"compte non atteint etat 0",
                 [&] {
                   EffortsDimensionnementPasse e(2, e0.total_incoherent);
                   e.ajouter(1, {}, "A", 0.0, 0.0, 0.0);
                   e.completes();
                 },
                 bp_e0});
  for (const CasControle& c : cas) {
    DimeRun run(poutre_bp() + "FIN_\n");
    EXPECT_RUN_STOP(c.controle(), 1);
    const std::string console = run.console_apres();
    EXPECT_TRUE(contient_ligne(console, " " + c.message)) << c.nom << "\n" << console;
    EXPECT_TRUE(contient_ligne(console, "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE")) << c.nom;
  }
  // The texts themselves, with their lengths as written.
  const MessagesPasse& ph_ec = messages_passe(LiaisonCables::Ponderation, true);
  const MessagesPasse& ph_e0 = messages_passe(LiaisonCables::RetourEtatZero, true);
  EXPECT_EQ(ph_ec.aucun_effort_compte, " Kvo_Dimensionner_Phasage_BP_EC : Aucun effort permamnent");
  EXPECT_EQ(ph_e0.aucun_effort_total, " Kvo_Dimensionner_BP_etat_0 : cas impossible 4");
  EXPECT_EQ(ph_e0.aucun_effort_liste, " Kvo_Dimensionner_phasage_BP_Etat_0: Aucun effort permanent");
  EXPECT_EQ(ph_ec.ecriture_avec_q.size(), 50u);
  EXPECT_EQ(ph_ec.ecriture_sans_q.size(), 49u);
  EXPECT_EQ(ph_ec.total_incoherent.size(), 50u);
  EXPECT_EQ(ph_ec.aucun_effort_compte.size(), 57u);
  EXPECT_EQ(ph_ec.aucun_effort_liste.size(), 55u);
  EXPECT_EQ(ph_ec.longueurs_cables.size(), 41u);
}

// Valid counts pass every check; the lists take exactly the count.
TEST(PhasedPassChecks, ValidCountsGoThrough) {
  DimeRun run(poutre_bp() + "FIN_\n");
  for (const LiaisonCables l : kLiaisons) {
    for (const bool phasee : {false, true}) {
      const MessagesPasse& m = messages_passe(l, phasee);
      controler_efforts_p(m, 1);
      controler_total_efforts(m, 1);
      controler_liste_p(m, 1);
      EffortsDimensionnementPasse e(2, m.total_incoherent);
      e.ajouter(3, {"S", "L", 7}, "A", 1.0, 2.0, 3.0, m.ecriture_sans_q);
      e.ajouter(4, {"S", "L", 8}, "B", 4.0, 5.0, 6.0, m.ecriture_avec_q);
      const ListesDimensionnement& listes = e.completes();
      EXPECT_EQ(listes.LES_ETATS_EFFORTS, (std::vector<std::int32_t>{3, 4}));
      EXPECT_EQ(listes.LES_NUM_ETAT_LIM_SC2, (std::vector<std::int32_t>{7, 8}));
      EXPECT_EQ(listes.LES_EFFORTS_SECTION(2, 1), 6.0);
    }
  }
  EXPECT_EQ(run.console_apres().find("ARRET"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The course of the pass on the real engine.

// 2 P x 3 Q, then 1 P x 0 Q: 7 design efforts in states 1, 1, 1, 2, 2, 2, 3,
// each the P effort plus its Q effort, designed in one call; the states are
// gone afterwards.
TEST(PrestressedPass, TwoEntriesGiveSevenDesignEffortsInThreeStates) {
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(poutre_bp() + kDeuxEntreesPost + "FIN_\n");
    AppelEnregistre appel;
    TravailPasse travail;
    EXPECT_EQ(passer(l, "U", appel, &travail), PASSE_DIMENSIONNEE) << nom(l);
    EXPECT_EQ(appel.etats, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 3})) << nom(l);
    const std::int32_t elu = KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("CP30", "EXPLOITATION_SERVICE", "ELU_DURABLE");
    const std::int32_t els = KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("CP30", "EXPLOITATION_SERVICE", "ELS_CAR");
    EXPECT_EQ(appel.etats_limites, (std::vector<std::int32_t>{elu, elu, elu, elu, elu, elu, els})) << nom(l);
    // G1 + P = (0, 0.10, 0), G2 + P = (0, 0.05, 0); Q1 (0, 0.01, 0), Q2
    // (0.1, 0, 0), Q3 (0, 0, 0.02); G3 + P = (0, 0.04, 0); the data are read
    // in single precision.
    const std::vector<std::array<double, 3>> efforts = {
        {0.0, 0.11, 0.0}, {0.1, 0.10, 0.0}, {0.0, 0.10, 0.02}, {0.0, 0.06, 0.0},
        {0.1, 0.05, 0.0}, {0.0, 0.05, 0.02}, {0.0, 0.04, 0.0}};
    ASSERT_EQ(appel.efforts.size(), efforts.size());
    for (std::size_t k = 0; k < efforts.size(); ++k)
      for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(appel.efforts[k][c], efforts[k][c], 1e-7) << k << c;
    EXPECT_EQ(rappels(run, "Efforts     : "),
              (std::vector<std::string>{
                  "G1 + P - ELU_DURABLE-EXPLOITATION_SERVICE-Q1 - ELU_DURABLE-EXPLOITATION_SERVICE",
                  "G1 + P - ELU_DURABLE-EXPLOITATION_SERVICE-Q2 - ELU_DURABLE-EXPLOITATION_SERVICE",
                  "G1 + P - ELU_DURABLE-EXPLOITATION_SERVICE-Q3 - ELU_DURABLE-EXPLOITATION_SERVICE",
                  "G2 + P - ELU_DURABLE-EXPLOITATION_SERVICE-Q1 - ELU_DURABLE-EXPLOITATION_SERVICE",
                  "G2 + P - ELU_DURABLE-EXPLOITATION_SERVICE-Q2 - ELU_DURABLE-EXPLOITATION_SERVICE",
                  "G2 + P - ELU_DURABLE-EXPLOITATION_SERVICE-Q3 - ELU_DURABLE-EXPLOITATION_SERVICE",
                  "G3 + P - ELS_CAR-EXPLOITATION_SERVICE",
              }))
        << nom(l);
    // A set without phases is one phase that writes no line of the phase
    // sequence.
    for (const std::string ligne : {" Phase : ", " ===> Nouvel etat", " ===> Efforts N", " ===> Charge  Q"})
      EXPECT_EQ(run.console_apres().find(ligne), std::string::npos) << nom(l) << ligne;
    // One solicitation, one tensioning and one saved state per P effort.
    EXPECT_EQ(travail.solicitations, 3) << nom(l);
    EXPECT_EQ(travail.tensions, 3) << nom(l);
    EXPECT_EQ(travail.etats, 3) << nom(l);
    expect_etats_supprimes(3);
  }
}

// A pre-tensioned set takes the weighted P efforts and the G+Q
// combinations.
TEST(PrestressedPass, PreTensionedSetsTakeWeightedPAndGPlusQ) {
  DimeRun run(poutre_bp() + kDeuxEntreesPret + "FIN_\n");
  AppelEnregistre appel;
  EXPECT_EQ(passer(LiaisonCables::Ponderation, "V", appel), PASSE_DIMENSIONNEE);
  EXPECT_EQ(appel.etats, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 3}));
  EXPECT_EQ(rappels(run, "Efforts     : "),
            (std::vector<std::string>{
                "P1 - ELU_DURABLE-EXPLOITATION_SERVICE-G1 + Q1 - ELU_DURABLE-EXPLOITATION_SERVICE",
                "P1 - ELU_DURABLE-EXPLOITATION_SERVICE-G1 + Q2 - ELU_DURABLE-EXPLOITATION_SERVICE",
                "P1 - ELU_DURABLE-EXPLOITATION_SERVICE-G1 + Q3 - ELU_DURABLE-EXPLOITATION_SERVICE",
                "P2 - ELU_DURABLE-EXPLOITATION_SERVICE-G1 + Q1 - ELU_DURABLE-EXPLOITATION_SERVICE",
                "P2 - ELU_DURABLE-EXPLOITATION_SERVICE-G1 + Q2 - ELU_DURABLE-EXPLOITATION_SERVICE",
                "P2 - ELU_DURABLE-EXPLOITATION_SERVICE-G1 + Q3 - ELU_DURABLE-EXPLOITATION_SERVICE",
                "P3 - ELS_CAR-EXPLOITATION_SERVICE-G3 - ELS_CAR-EXPLOITATION_SERVICE",
            }));
  // P2 (0, 0.02, 0) + G1 + Q2 (0.1, 0.10, 0).
  ASSERT_EQ(appel.efforts.size(), 7u);
  EXPECT_NEAR(appel.efforts[4][0], 0.1, 1e-7);
  EXPECT_NEAR(appel.efforts[4][1], 0.12, 1e-7);
}

// The first P effort without plain equilibrium ends the pass with status 2:
// no later P effort, no design step, the states saved so far deleted.
// Without phases, with the bars at their full three HA25, GP2 at MY 0.37
// balances only beyond the strain bound (49010); at MY 5.0 nothing balances
// (49020). Phased, B2 at MY 5.0 on A1 finds no equilibrium after the states
// A1 and A1 + B1.
TEST(PhasedPass, AStateWithoutPlainEquilibriumEndsThePass) {
  const auto sans_phases = [](const std::string& moment) {
    return "SOLL U SECT SBP TITR 'Rupture' REPE GEOM PREC HYPE POST\n"
           " ETAT ELU DURA SITU SERV POND\n"
           "  EFFO GP TITR 'GP1' MY 0.10 " + tension_cab() + " FIN_EFFO\n"
           "  EFFO GP TITR 'GP2' MY " + moment + " " + tension_cab() + " FIN_EFFO\n"
           "  EFFO GP TITR 'GP3' MY 0.05 " + tension_cab() + " FIN_EFFO\n"
           " FIN_ETAT\n"
           "FIN_SOLL\n";
  };
  const std::string phases = "SOLL U SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                             " ETAT ELU DURA SITU SERV POND\n"
                             "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
                             "   EFFO GP TITR 'A1' MY 0.01 FIN_EFFO\n"
                             "  PHAS 'Phase 2' ZONE BETON FIN_ZONE\n"
                             "   EFFO GP TITR 'B1' MY 0.02 FIN_EFFO\n"
                             "   EFFO GP TITR 'B2' MY 5.0 FIN_EFFO\n"
                             "   EFFO GP TITR 'B3' MY 0.03 FIN_EFFO\n"
                             " FIN_ETAT\n"
                             "FIN_SOLL\n";
  struct Cas {
    std::string nom, sollicitations, ligne, absent;
    std::int32_t solicitations, etats, supprimes;
  };
  const std::vector<Cas> cas = {
      {"borne depassee", sans_phases("0.37"), " ==> Equilibre mais déformée limite dépassée sous :GP2", "GP3", 2, 1, 1},
      {"non equilibre", sans_phases("5.0"), " ==> Non Equilibre sous :GP2", "GP3", 2, 1, 1},
      {"phases", phases, " ==> Non Equilibre sous :B2", "B3", 3, 2, 3},
  };
  for (const Cas& c : cas) {
    for (const LiaisonCables l : kLiaisons) {
      DimeRun run(poutre_bp() + c.sollicitations + "FIN_\n");
      AppelEnregistre appel;
      TravailPasse travail;
      EXPECT_EQ(passer(l, "U", appel, &travail), PASSE_ECHEC) << nom(l) << c.nom;
      EXPECT_FALSE(appel.appele) << nom(l) << c.nom;
      EXPECT_EQ(travail.solicitations, c.solicitations) << nom(l) << c.nom;
      EXPECT_EQ(travail.etats, c.etats) << nom(l) << c.nom;
      EXPECT_TRUE(contient_ligne(run.console_apres(), c.ligne)) << run.console_apres();
      EXPECT_EQ(run.console_apres().find(c.absent), std::string::npos) << run.console_apres();
      expect_etats_supprimes(c.supprimes);
    }
  }
}

// A stop raised in the middle of the pass still deletes the states saved:
// in the design step itself, or, in the return to state zero, on the
// second entry, accidental, whose derived durable law the concrete lacks
// once the first entry's state is saved.
TEST(PrestressedPass, AStopInTheMiddleOfThePassDeletesTheStatesSaved) {
  const std::string beton = "MATE SPEC BSA TITR 'Service et accident' SITU EXPL SERV TITR 'S'\n"
                            " ELU INTE EPSI -1 A1 30000 FIN_INTE FIN_ELU FIN_SITU\n"
                            " SITU ACCI TITR 'A' ELU INTE EPSI -1 A1 30000 FIN_INTE FIN_ELU FIN_SITU FIN_MATE\n";
  const std::string soll = "SOLL U SECT SBP TITR 'Arret' REPE GEOM PREC HYPE POST\n"
                           " ETAT ELU DURA SITU SERV POND\n"
                           "  EFFO GP TITR 'GP1' N 1.0 " + tension_cab() + " FIN_EFFO\n"
                           "  EFFO GP TITR 'GP2' N 1.2 " + tension_cab() + " FIN_EFFO\n"
                           " FIN_ETAT\n"
                           " ETAT ELU ACCI SITU ACCI POND\n"
                           "  EFFO GP TITR 'GP3' N 1.0 " + tension_cab() + " FIN_EFFO\n"
                           " FIN_ETAT\n"
                           "FIN_SOLL\n";
  const std::string soll_durable = "SOLL V SECT SBP TITR 'Durable' REPE GEOM PREC HYPE POST\n"
                                   " ETAT ELU DURA SITU SERV POND\n"
                                   "  EFFO GP TITR 'GP1' N 1.0 " + tension_cab() + " FIN_EFFO\n"
                                   "  EFFO GP TITR 'GP2' N 1.2 " + tension_cab() + " FIN_EFFO\n"
                                   " FIN_ETAT\n"
                                   "FIN_SOLL\n";
  struct Cas {
    std::string nom;
    LiaisonCables liaison;
    std::string sollicitations;
    bool arret_dans_le_dimensionnement;
    std::int32_t statut, etats;
  };
  const std::vector<Cas> cas = {
      {"ponderation, arret du dimensionnement", LiaisonCables::Ponderation, "U", true, 2, 3},
      {"retour etat 0, arret du dimensionnement", LiaisonCables::RetourEtatZero, "V", true, 2, 2},
      {"retour etat 0, loi durable absente", LiaisonCables::RetourEtatZero, "U", false, 1, 2},
  };
  for (const Cas& c : cas) {
    DimeRun run(beton + poutre_bp("", "BSA") + soll + soll_durable + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
    TravailPasse travail;
    DimeRun::preparer("SBP");
    dimensioning().GLO_ITERATION_DIMENSIONNEMENT = 1;
    std::int32_t statut = 0;
    const AppelDimensionnement arret = [](std::int32_t, std::span<const std::int32_t>, std::span<const std::int32_t>,
                                          const DiagramTable&, std::optional<std::int32_t>,
                                          SC2_STATUT&) { stop_without_code("design"); };
    EXPECT_RUN_STOP(KVO_DIMENSIONNER_PHASAGE(jeu_dime("SBP", c.sollicitations, c.liaison), true, statut,
                                                  c.arret_dans_le_dimensionnement ? arret : AppelDimensionnement{},
                                                  &travail),
                    c.statut);
    EXPECT_EQ(travail.etats, c.etats) << c.nom;
    if (!c.arret_dans_le_dimensionnement) {
      EXPECT_TRUE(contient(run.erreurs(), "      - Dimensionnement impossible - EXPLOITATION_INFINIE-ELU_DURABLE: "
                                          "Non defini pour un des materiaux"))
          << c.nom;
    }
    expect_etats_supprimes(3);
  }
}

// A P effort without tension entries is still solicited and saved, nothing
// tensioned; the weighted injection bonds a rho of 0 and leaves a cable
// without rho unbonded.
TEST(PrestressedPass, RhoZeroIsInjectedAndAMissingRhoIsNot) {
  const std::string cac = "  PREC CAC TITR 'Cable 2' MATE T15 AIRE 600 POIN NUME 5 Y 0.0 Z 0.08 FIN_POIN FIN_PREC\n";
  const std::string soll =
      "SOLL U SECT SBP TITR 'Rho' REPE GEOM PREC HYPE POST\n"
      " ETAT ELU DURA SITU SERV POND\n"
      "  EFFO GP TITR 'GP' MY 0.10 TENS PREC CAB POIN 1 TENS 1200 INJE 0.0 PREC CAC POIN 5 TENS 1200 NON_"
      " FIN_TENS FIN_EFFO\n"
      "  EFFO GP TITR 'G' MY 0.10 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n";
  DimeRun run(poutre_bp(cac) + soll + "FIN_\n");
  AppelEnregistre appel;
  appel.cables = {KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1), KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAC", 5)};
  TravailPasse travail;
  EXPECT_EQ(passer(LiaisonCables::Ponderation, "U", appel, &travail), PASSE_DIMENSIONNEE);
  EXPECT_EQ(travail.solicitations, 2);
  EXPECT_EQ(travail.tensions, 1);
  EXPECT_EQ(appel.etats, (std::vector<std::int32_t>{1, 2}));
  // -1200 MPa on the elastic branch of the strand (Ep = 195000 MPa).
  const double ep = -1200.0 / 195000.0;
  const ModifLoi& cab = appel.modifs[1][0];
  const ModifLoi& cac_lu = appel.modifs[1][1];
  EXPECT_EQ(cab.m1, 0.0);
  EXPECT_NEAR(cab.e4, ep, 1e-9);
  EXPECT_GT(std::abs(cab.m2 - ep), 1e-6);  // bonded: the concrete's strain taken off
  EXPECT_EQ(cac_lu.m1, 0.0);
  EXPECT_NEAR(cac_lu.m2, ep, 1e-9);  // not bonded: still the tensioning strain
}

// The set of tests/data/dime_bp.kvo designed by the engine. The unbonded
// strand (HYPE, NON_) carries -1200 MPa x 6e-4 = -0.72 MN at z = -0.08
// whatever the bonding, so the bars and concrete carry N = 0.72 MN and
// My = 0.25 - 0.0576 = 0.1924 MN.m: with alpha = 17/21, beta = 99/238,
// fcd = 20, C (0.45 - beta x) = 0.1924 + 0.2 x 0.72 gives x = 0.185829 m,
// C = 0.902600 MN, T = 0.182600 MN, As = T / (500/1.15) = 4.1998 cm2, that
// is c = 4.1998 / (3 pi 1.25^2) = 0.28519. In the return to state zero the
// entry gives no rho: 0.0 is handed, and the permanent state leaves the
// unbonded strand at (0, ep, 0, ep), ep = -1200/195000.
const std::string kSollicitationsBp =
    "SOLL U SECT SBP TITR 'ELU' REPE GEOM PREC HYPE POST\n"
    " ETAT ELU DURA SITU SERV POND\n"
    "  EFFO G TITR 'G' MY 0.10 FIN_EFFO\n"
    "  EFFO P TITR 'P' N 0.0 " + tension_cab() + " FIN_EFFO\n"
    "  EFFO Q TITR 'Q' MY 0.15 FIN_EFFO\n"
    " FIN_ETAT\n"
    "FIN_SOLL\n";

TEST(PrestressedPass, DesignsTheUnbondedStrandBeamAsTheHandCalculation) {
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(poutre_bp() + kSollicitationsBp + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
    AppelEnregistre appel;
    appel.reel = true;
    appel.cables = {KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1)};
    EXPECT_EQ(passer(l, "U", appel), PASSE_DIMENSIONNEE) << nom(l);
    const std::int32_t section = KVO_GET_NUMERO_SC2_SECTION("SBP");
    const ZoneDimensionnable zone = KVO_ZONES_DIMENSIONNABLES("SBP", section).at(0);
    const double c = KVO_C_REMPLISSAGE_ZONE(section, zone.numero_zone_sc2);
    EXPECT_NEAR(c, 0.28519, 0.005 * 0.28519) << nom(l);
    EXPECT_NEAR(KVO_AIRE_DIMENSIONNEE(section, zone.numero_zone_sc2, c), 4.1998e-4, 0.005 * 4.1998e-4) << nom(l);
    const double ep = -1200.0 / 195000.0;
    const ModifLoi& cab = appel.modifs[1].at(0);
    EXPECT_EQ(cab.m1, 0.0) << nom(l);
    EXPECT_NEAR(cab.m2, ep, 1e-9) << nom(l);
    EXPECT_NEAR(cab.e3, 0.0, 1e-12) << nom(l);
    EXPECT_NEAR(cab.e4, ep, 1e-9) << nom(l);
    EXPECT_TRUE(contient(run.puces_txt(), "Ferraillage : INF - Section d'acier totale necessaire: 5cm2")) << nom(l);
  }
}

// 2 G+P x 500 Q = 1000 design efforts are handed to the design at once, not
// refused for their number: the engine's programmes hold only the efforts
// that bind or nearly bind, so what it stores grows by some hundred bytes an
// effort on this section (the refusal itself: the design step's tests).
TEST(PrestressedPass, AThousandDesignEffortsAreDesignedInOneCall) {
  std::string soll = "SOLL U SECT SBP TITR 'Trop' REPE GEOM PREC HYPE POST\n ETAT ELU DURA SITU SERV POND\n"
                     "  EFFO G TITR 'G1' MY 0.10 FIN_EFFO\n  EFFO G TITR 'G2' MY 0.05 FIN_EFFO\n"
                     "  EFFO P TITR 'P' N 0.0 " + tension_cab() + " FIN_EFFO\n";
  for (int k = 1; k <= 500; ++k) soll += "  EFFO Q TITR 'Q" + std::to_string(k) + "' MY 0.001 FIN_EFFO\n";
  soll += " FIN_ETAT\nFIN_SOLL\n";
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(poutre_bp() + soll + "FIN_\n");
    AppelEnregistre appel;
    TravailPasse travail;
    passer(l, "U", appel, &travail);
    EXPECT_EQ(travail.solicitations, 2) << nom(l);
    EXPECT_EQ(appel.efforts.size(), 1000u) << nom(l);
    EXPECT_TRUE(run.erreurs().empty()) << nom(l);
  }
}

// The DIME block on that set: pass 1 changes the steel by its whole area,
// pass 2 by nothing but is even, pass 3 by nothing and ends the iteration;
// the efforts are recalled on pass 1 only, the steel listed after each pass
// and written back once.
TEST(PrestressedDime, IteratesThreePassesAndRecallsTheEffortsOnce) {
  DimeRun run(poutre_bp() + kSollicitationsBp + "DIME SBP SOLL U FIN_DIME\nFIN_\n");
  EXPECT_FALSE(run.dime()) << run.console_apres();
  EXPECT_EQ(rappels(run, "Itération : "), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(rappels(run, "Efforts     : ").size(), 1u);
  EXPECT_EQ(rappels(run, "Resultat dimensionnement sous :"), (std::vector<std::string>{"U", "U", "U"}));
  EXPECT_TRUE(contient(run.puces_txt(),
                       "Ferraillage : INF - Section d'acier totale necessaire: 5cm2 - diametre minimal:14mm"));
  EXPECT_TRUE(contient_ligne(run.console_apres(), " Dimensionnement -  Itération : 3"));
  EXPECT_EQ(run.console_apres().find("Itération : 4"), std::string::npos);
  EXPECT_EQ(run.demandes(), (std::vector<std::string>{"Dimensionnement|U|0", "Dimensionnement|toutes|0"}));
}

// ---------------------------------------------------------------------------
// Sets given by construction phases.

// Two entries of two phases with 2 and 3 P efforts and no Q effort: 2 + 6
// states per entry, the second entry's saved as 9 to 16, the states of
// phase 2 built on 1, 1, 1, 2, 2, 2 with the chain's summed efforts; 16
// design efforts in one design step, each in its own state.
TEST(PhasedPass, TwoEntriesOfTwoPhasesBuildSixteenStates) {
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n" +
                           entree_phased_pass("ELU DURA SITU SERV") + entree_phased_pass("ELS CARA SITU SERV") + "FIN_SOLL\n";
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(poutre_bp() + soll + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
    AppelEnregistre appel;
    TravailPasse travail;
    EXPECT_EQ(passer(l, "PH", appel, &travail), PASSE_DIMENSIONNEE);
    std::vector<std::int32_t> un_a_seize;
    for (std::int32_t k = 1; k <= 16; ++k) un_a_seize.push_back(k);
    EXPECT_EQ(appel.etats, un_a_seize);
    // A1 (0, 0.01), A2 (0, 0.02); then A1 + B1..B3, A2 + B1..B3.
    const std::vector<std::array<double, 3>> attendus = {
        {0.0, 0.01, 0.0}, {0.0, 0.02, 0.0}, {0.1, 0.01, 0.0}, {0.2, 0.01, 0.0},
        {0.3, 0.01, 0.0}, {0.1, 0.02, 0.0}, {0.2, 0.02, 0.0}, {0.3, 0.02, 0.0}};
    ASSERT_EQ(appel.efforts.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k)
      for (std::size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(appel.efforts[k][c], attendus[k % 8][c], 1e-7) << k << " " << c;
    // Each parent of phase 2 recalls its one chain state once per entry;
    // phase 1 recalls nothing.
    const std::string console = run.console_apres();
    EXPECT_EQ(occurrences_phased_pass(console, " ===> Rappel etat : A1\n"), 2);
    EXPECT_EQ(occurrences_phased_pass(console, " ===> Rappel etat : A2\n"), 2);
    EXPECT_EQ(occurrences_phased_pass(console, " ===> Rappel etat : "), 4);
    EXPECT_EQ(occurrences_phased_pass(console, " ===> Activation des zones avec remanence des deformations:  BETON"), 12);
    EXPECT_EQ(occurrences_phased_pass(console, " ===> Charge  Q : "), 0);
    EXPECT_EQ(travail.solicitations, 16);
    EXPECT_EQ(travail.etats, 16);
    expect_etats_supprimes(16);
  }
}

// Q efforts in phase 2 only: 2 x 1 + 6 x 2 = 14 design efforts, each Q
// effort added to its state's efforts and announced on the console.
TEST(PhasedPass, QEffortsOfAPhaseMultiplyItsStatesDesignEfforts) {
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n" +
                           entree_phased_pass("ELU DURA SITU SERV",
                                  "   EFFO Q TITR 'Q1' MY 0.05 FIN_EFFO\n   EFFO Q TITR 'Q2' MZ 0.01 FIN_EFFO\n") +
                           "FIN_SOLL\n";
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(poutre_bp() + soll + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
    AppelEnregistre appel;
    EXPECT_EQ(passer(l, "PH", appel, nullptr), PASSE_DIMENSIONNEE);
    EXPECT_EQ(appel.etats, (std::vector<std::int32_t>{1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
    ASSERT_EQ(appel.efforts.size(), 14u);
    // State 3 = A1 + B1 (0.1, 0.01, 0), with Q1 then Q2.
    EXPECT_NEAR(appel.efforts[2][1], 0.06, 1e-7);
    EXPECT_NEAR(appel.efforts[3][2], 0.01, 1e-7);
    EXPECT_NEAR(appel.efforts[3][0], 0.1, 1e-7);
    EXPECT_EQ(occurrences_phased_pass(run.console_apres(), " ===> Charge  Q : Q1 - ELU_DURABLE-EXPLOITATION_SERVICE"), 6);
  }
}

// A phase sharing no zone with its parent starts afresh: only its zones
// are active, the state is solicited under its P effort alone, while the
// state keeps the chain's sum for the states built on it. The beam of two
// contours: BAS (the strand and the bars) in phase 1, HAUT alone in
// phase 2, then both in phase 3.
TEST(PhasedPass, APhaseSharingNoZoneStartsAfreshAndKeepsTheChainsSum) {
  const std::string deux_contours =
      "SECT SBP TITR 'Deux contours'\n"
      " CONT BAS TITR 'Bas' MATE CP30 POIN NUME 11 Y -0.15 Z -0.25 NUME 12 Y 0.15 Z -0.25 NUME 13 Y 0.15 Z 0.05\n"
      "  NUME 14 Y -0.15 Z 0.05 FIN_POIN\n"
      "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n"
      "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 DIME OUI\n"
      "   POIN NUME 2 Y -0.1 Z -0.2 NUME 3 Y 0.0 Z -0.2 NUME 4 Y 0.1 Z -0.2 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      " CONT HAUT TITR 'Haut' MATE CP30 POIN NUME 15 Y -0.15 Z 0.05 NUME 16 Y 0.15 Z 0.05 NUME 17 Y 0.15 Z 0.25\n"
      "  NUME 18 Y -0.15 Z 0.25 FIN_POIN FIN_CONT\n"
      "FIN_SECT\n";
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                           " ETAT ELU DURA SITU SERV POND\n"
                           "  PHAS 'Phase 1' ZONE BAS FIN_ZONE EFFO GP TITR 'A' N 0.1 FIN_EFFO\n"
                           "  PHAS 'Phase 2' ZONE HAUT FIN_ZONE EFFO GP TITR 'B' N 0.2 MY 0.03 FIN_EFFO\n"
                           "  PHAS 'Phase 3' ZONE BAS HAUT FIN_ZONE EFFO GP TITR 'C' N 0.3 FIN_EFFO\n"
                           " FIN_ETAT\n"
                           "FIN_SOLL\n";
  DimeRun run(deux_contours + soll + "FIN_\n");
  AppelEnregistre appel;
  EXPECT_EQ(passer(LiaisonCables::Ponderation, "PH", appel, nullptr), PASSE_DIMENSIONNEE) << run.console_apres();
  ASSERT_EQ(appel.efforts.size(), 3u);
  // State 2 under B alone, (0.2, 0.03) at the middle of HAUT (z = 0.15);
  // state 3 under A + B + C, (0.6, 0.03).
  EXPECT_NEAR(appel.efforts[0][0], 0.1, 1e-7);
  EXPECT_NEAR(appel.efforts[1][0], 0.2, 1e-7);
  EXPECT_NEAR(appel.efforts[1][1], 0.03, 1e-7);
  EXPECT_NEAR(appel.efforts[2][0], 0.6, 1e-7);
  EXPECT_NEAR(appel.efforts[2][1], 0.03, 1e-7);
  const std::string console = run.console_apres();
  EXPECT_EQ(occurrences_phased_pass(console, " ===> Activation des zones sans remanence des deformations:  HAUT\n"), 1);
  EXPECT_EQ(occurrences_phased_pass(console, " ===> Activation des zones avec remanence des deformations:  BAS HAUT\n"), 1);
  // Phase 3 recalls phase 1's state, then phase 2's.
  EXPECT_NE(console.find(" ===> Rappel etat : A\n  ===> Rappel etat : B\n"), std::string::npos) << console;
}

// Three phases of 2, 3 and 2 P efforts on BETON: 2 + 6 + 12 = 20 states,
// each solicited once; a state of phase 2 replays its one ancestor, one of
// phase 3 its two: 6 x 1 + 12 x 2 = 30 saved states recalled. The console
// recalls each parent's chain once: 2 x 1 + 6 x 2 = 14 lines.
TEST(PhasedPass, EachStateReplaysItsChainAndIsSolicitedOnce) {
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n" +
                           entree_phased_pass("ELU DURA SITU SERV", "  PHAS 'Phase 3' ZONE BETON FIN_ZONE\n"
                                                        "   EFFO GP TITR 'C1' MZ 0.01 FIN_EFFO\n"
                                                        "   EFFO GP TITR 'C2' MZ 0.02 FIN_EFFO\n") +
                           "FIN_SOLL\n";
  for (const LiaisonCables l : kLiaisons) {
    DimeRun run(poutre_bp() + soll + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
    AppelEnregistre appel;
    TravailPasse travail;
    EXPECT_EQ(passer(l, "PH", appel, &travail), PASSE_DIMENSIONNEE);
    EXPECT_EQ(travail.solicitations, 20);
    EXPECT_EQ(travail.etats, 20);
    EXPECT_EQ(travail.rappels, 30);
    EXPECT_EQ(travail.tensions, 0);
    ASSERT_EQ(appel.efforts.size(), 20u);
    // The last state: A2 + B3 + C2 = (0.3, 0.02, 0.02).
    EXPECT_NEAR(appel.efforts[19][0], 0.3, 1e-7);
    EXPECT_NEAR(appel.efforts[19][1], 0.02, 1e-7);
    EXPECT_NEAR(appel.efforts[19][2], 0.02, 1e-7);
    const std::string console = run.console_apres();
    EXPECT_EQ(occurrences_phased_pass(console, " ===> Rappel etat : "), 14);
    EXPECT_EQ(occurrences_phased_pass(console, " ===> Activation des zones sans remanence des deformations: "), 2);
    EXPECT_EQ(occurrences_phased_pass(console, " ===> Activation des zones avec remanence des deformations: "), 18);
    expect_etats_supprimes(20);
  }
}

// ---------------------------------------------------------------------------
// The return to state zero.

// The triples of the return to state zero by situation and mode, with and
// without phases: the console shows the entry's own labels, the design
// efforts carry the design triple (EXPLOITATION_SERVICE for a long-duration
// entry in the instantaneous mode, else the entry's own).
TEST(PhasedPassStateZero, DesignTriplesBySituationAndMode) {
  struct Cas {
    std::string etat, situation_lue, etat_limite, situation;
    std::int32_t mode;
    std::string situation_dim;
    bool phasee;
  };
  const std::vector<Cas> cas = {
      {"ELU DURA", "SERV", "ELU_DURABLE", "EXPLOITATION_SERVICE", 1, "EXPLOITATION_SERVICE", false},
      {"ELU DURA", "SERV", "ELU_DURABLE", "EXPLOITATION_SERVICE", 2, "EXPLOITATION_SERVICE", false},
      {"ELU DURA", "INFI", "ELU_DURABLE", "EXPLOITATION_INFINIE", 1, "EXPLOITATION_SERVICE", false},
      {"ELU DURA", "INFI", "ELU_DURABLE", "EXPLOITATION_INFINIE", 2, "EXPLOITATION_INFINIE", false},
      {"ELU DURA", "CONS", "ELU_DURABLE", "CONSTRUCTION", 1, "CONSTRUCTION", false},
      {"ELU DURA", "CONS", "ELU_DURABLE", "CONSTRUCTION", 2, "CONSTRUCTION", false},
      {"ELU ACCI", "ACCI", "ELU_ACCIDENT", "ACCIDENT", 1, "ACCIDENT", false},
      {"ELU ACCI", "ACCI", "ELU_ACCIDENT", "ACCIDENT", 2, "ACCIDENT", false},
      {"ELU ACCI", "SEIS", "ELU_ACCIDENT", "SEISME", 1, "SEISME", false},
      {"ELU ACCI", "SEIS", "ELU_ACCIDENT", "SEISME", 2, "SEISME", false},
      {"ELU DURA", "INFI", "ELU_DURABLE", "EXPLOITATION_INFINIE", 1, "EXPLOITATION_SERVICE", true},
      {"ELU DURA", "INFI", "ELU_DURABLE", "EXPLOITATION_INFINIE", 2, "EXPLOITATION_INFINIE", true},
      {"ELU ACCI", "ACCI", "ELU_ACCIDENT", "ACCIDENT", 1, "ACCIDENT", true},
      {"ELU DURA", "CONS", "ELU_DURABLE", "CONSTRUCTION", 1, "CONSTRUCTION", true},
  };
  for (const Cas& c : cas) {
    const std::string soll =
        c.phasee ? "SOLL U SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                   " ETAT " + c.etat + " SITU " + c.situation_lue + " POND\n"
                   "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
                   "   EFFO GP TITR 'A' N 0.5 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
                   " FIN_ETAT\n"
                   "FIN_SOLL\n"
                 : "SOLL U SECT SBP TITR 'Situations' REPE GEOM PREC HYPE POST\n"
                   " ETAT " + c.etat + " SITU " + c.situation_lue + " POND\n"
                   "  EFFO G TITR 'G' MY 0.10 FIN_EFFO\n"
                   "  EFFO P TITR 'P' N 0.0 " + tension_cab("INJE 1.0") + " FIN_EFFO\n"
                   " FIN_ETAT\n"
                   "FIN_SOLL\n";
    DimeRun run(poutre_bp() + soll + "FIN_\n");
    protocol().GLO_MODE_RETOUR_ETAT_0 = c.mode;
    AppelEnregistre appel;
    const std::string nom_cas =
        c.situation + " mode " + std::to_string(c.mode) + (c.phasee ? " phases" : " sans phases");
    EXPECT_EQ(passer(LiaisonCables::RetourEtatZero, "U", appel), PASSE_DIMENSIONNEE) << nom_cas;
    EXPECT_TRUE(contient_ligne(run.console_apres(), "  Etat limite : " + c.etat_limite + " - situation:" + c.situation))
        << nom_cas << run.console_apres();
    EXPECT_EQ(rappels(run, "Situation   : "), (std::vector<std::string>{c.situation_dim})) << nom_cas;
    EXPECT_EQ(rappels(run, "Etat_limite : "), (std::vector<std::string>{c.etat_limite})) << nom_cas;
    EXPECT_EQ(appel.etats_limites, (std::vector<std::int32_t>{KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU(
                                       "CP30", c.situation_dim, c.etat_limite)}))
        << nom_cas;
  }
}

// An accidental entry builds its permanent states as a durable ultimate
// state of long duration, with and without phases: a concrete that defines
// only the accidental situation passes the entry's own check, then that
// derived pair is refused, before any solicitation.
TEST(PhasedPassStateZero, AnAccidentalEntryBuildsItsPermanentStatesUnderTheDurableLaw) {
  const std::string beton = "MATE SPEC BACC TITR 'Accidentel' SITU ACCI TITR 'A'\n"
                            " ELU INTE EPSI -1 A1 30000 FIN_INTE FIN_ELU FIN_SITU FIN_MATE\n";
  const std::string sans_phases = "SOLL U SECT SBP TITR 'Accident' REPE GEOM PREC HYPE POST\n"
                                  " ETAT ELU ACCI SITU ACCI POND\n"
                                  "  EFFO G TITR 'G' MY 0.10 FIN_EFFO\n"
                                  "  EFFO P TITR 'P' N 0.0 " + tension_cab() + " FIN_EFFO\n"
                                  " FIN_ETAT\n"
                                  "FIN_SOLL\n";
  const std::string phases =
      "SOLL U SECT SBP PHAS TITR 'Accident' REPE GEOM PREC HYPE POST\n"
      " ETAT ELU ACCI SITU ACCI POND\n"
      "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
      "   EFFO GP TITR 'A' N 0.5 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n";
  for (const std::string& soll : {sans_phases, phases}) {
    for (const std::int32_t mode : {1, 2}) {
      DimeRun run(beton + poutre_bp("", "BACC") + soll + "FIN_\n");
      protocol().GLO_MODE_RETOUR_ETAT_0 = mode;
      AppelEnregistre appel;
      TravailPasse travail;
      EXPECT_RUN_STOP(passer(LiaisonCables::RetourEtatZero, "U", appel, &travail), 1);
      EXPECT_TRUE(contient_ligne(run.console_apres(), "  Etat limite : ELU_ACCIDENT - situation:ACCIDENT"))
          << run.console_apres();
      EXPECT_EQ(run.erreurs(),
                (std::vector<std::string>{" Erreur de commande :",
                                          "      - Dimensionnement impossible - EXPLOITATION_INFINIE-ELU_DURABLE: Non "
                                          "defini pour un des materiaux",
                                          " ARRET PREMATURE DE KVO"}))
          << mode << soll;
      EXPECT_EQ(travail.solicitations, 0);
      EXPECT_FALSE(appel.appele);
    }
  }
}

// Cables of two materials given B, A, B: each material passes once to its
// permanent state, the bonded cables with the mean 0.4 of the rhos 0.2 and
// 0.6 given, the cable without rho with 0.
TEST(PrestressedPassStateZero, TwoCableMaterialsTakeTheMeanRho) {
  const std::string t13 = "MATE PREC T13 TITR 'T13' FP01 1500 FPK 1770 FIN_MATE\n";
  const std::string cac = "  PREC CAC TITR 'Cable 2' MATE T13 AIRE 300 POIN NUME 5 Y 0.05 Z -0.1"
                          " NUME 6 Y -0.05 Z -0.1 FIN_POIN FIN_PREC\n";
  const std::string soll =
      "SOLL U SECT SBP TITR 'Deux materiaux' REPE GEOM PREC HYPE POST\n"
      " ETAT ELU DURA SITU SERV POND\n"
      "  EFFO GP TITR 'GP' MY 0.10 TENS PREC CAC POIN 5 TENS 1000 INJE 0.2 PREC CAB POIN 1 TENS 1200 INJE 0.6"
      " PREC CAC POIN 6 TENS 1000 NON_ FIN_TENS FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n";
  DimeRun run(t13 + poutre_bp(cac) + soll + "FIN_\n");
  protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
  AppelEnregistre appel;
  appel.cables = {KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1), KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAC", 5),
                  KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAC", 6)};
  EXPECT_EQ(passer(LiaisonCables::RetourEtatZero, "U", appel), PASSE_DIMENSIONNEE);
  const std::vector<ModifLoi>& m = appel.modifs[1];
  ASSERT_EQ(m.size(), 3u);
  // The rhos are read in single precision.
  EXPECT_NEAR(m[0].m1, 0.4, 1e-7);
  EXPECT_NEAR(m[1].m1, 0.4, 1e-7);
  EXPECT_EQ(m[2].m1, 0.0);
}

// Return to state zero: a P effort whose tensions give no rho hands to the
// permanent state of its cable material the weighting in force, that of
// the strand bonded in phase 1 (rho 0.6), never 0/0 nor 0: the bonded
// strand keeps m1 = 0.6 in state 2, the new unbonded one m1 = 0.
TEST(PhasedPassStateZero, AnEffortWithoutRhoKeepsTheWeightingInForce) {
  const std::string cac = "  PREC CAC TITR 'Cable 2' MATE T15 AIRE 600 POIN NUME 5 Y 0.0 Z 0.08 FIN_POIN FIN_PREC\n";
  const std::string poutre = poutre_bp(cac);
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                           " ETAT ELU DURA SITU SERV POND\n"
                           "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'A' N 0.5 TENS PREC CAB POIN 1 TENS 1200 INJE 0.6 FIN_TENS FIN_EFFO\n"
                           "  PHAS 'Phase 2' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'B' N 0.1 TENS PREC CAC POIN 5 TENS 1000 NON_ FIN_TENS FIN_EFFO\n"
                           " FIN_ETAT\n"
                           "FIN_SOLL\n";
  DimeRun run(poutre + soll + "FIN_\n");
  protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
  AppelEnregistre appel;
  appel.cables = {KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1), KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAC", 5)};
  EXPECT_EQ(passer(LiaisonCables::RetourEtatZero, "PH", appel, nullptr), PASSE_DIMENSIONNEE);
  ASSERT_EQ(appel.modifs.count(2), 1u);
  EXPECT_NEAR(appel.modifs[1][0].m1, 0.6, 1e-7);
  EXPECT_NEAR(appel.modifs[2][0].m1, 0.6, 1e-7);
  EXPECT_EQ(appel.modifs[2][1].m1, 0.0);
}

// Linear laws (concrete 30000 MPa without bound, T15 on its elastic branch
// Ep = 195000 MPa) on the beam without bars; the concrete is the rectangle
// less the two ducts of 600 mm2 at z = -0.08 and 0.08: A = 0.1488 m2,
// I = 0.3 x 0.5^3 / 12 - 2 x 6e-4 x 0.08^2 = 3.11732e-3 m4. State 1: CAB
// tensioned at 1200 MPa carries -0.72 MN at z = -0.08, so the concrete
// carries N = 0.72 MN and My = -0.72 x 0.08 = -0.0576 MN.m: eps0 = 0.72 /
// (30000 A) = 1.612903e-4, k = -0.0576 / (30000 I) = -6.159138e-4, and at
// the cable eps_i = eps0 + 0.08 x 6.159138e-4 = 2.105634e-4. Bonded with
// rho 1: m2 = -1200 / 195000 - eps_i. In state 2 CAC (same material, rho
// 0.5) is bonded and the material's permanent state re-converts CAB: m1
// takes the new mean rho 0.5, m2 and m3 stay as state 1 left them, and m4
// becomes -1200 / 195000: the share 1 - 0.5 of the law keeps the tension.
TEST(PhasedPassStateZero, PermanentStateOfALaterPhaseKeepsTheEarlierCablesStrains) {
  const std::string materiaux = "MATE SPEC BLIN TITR 'Beton lineaire' SITU EXPL SERV TITR 'Service'\n"
                                " CARA INTE EPSI -1 A1 30000 FIN_INTE FIN_CARA\n"
                                " ELU INTE EPSI -1 A1 30000 FIN_INTE FIN_ELU FIN_SITU FIN_MATE\n";
  const std::string poutre =
      "SECT SBP TITR 'Poutre sans aciers'\n"
      " CONT BETON TITR 'Beton' MATE BLIN RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
      "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n"
      "  PREC CAC TITR 'Cable 2' MATE T15 AIRE 600 POIN NUME 5 Y 0.0 Z 0.08 FIN_POIN FIN_PREC\n"
      " FIN_CONT\n"
      "FIN_SECT\n";
  const std::string soll = "SOLL PH SECT SBP PHAS TITR 'Phases' REPE GEOM PREC HYPE POST\n"
                           " ETAT ELS CARA SITU SERV POND\n"
                           "  PHAS 'Phase 1' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'A' N 0.0 TENS PREC CAB POIN 1 TENS 1200 INJE 1.0 FIN_TENS FIN_EFFO\n"
                           "  PHAS 'Phase 2' ZONE BETON FIN_ZONE\n"
                           "   EFFO GP TITR 'B' N 0.0 TENS PREC CAC POIN 5 TENS 1000 INJE 0.5 FIN_TENS FIN_EFFO\n"
                           " FIN_ETAT\n"
                           "FIN_SOLL\n";
  DimeRun run(materiaux + poutre + soll + "FIN_\n");
  protocol().GLO_MODE_RETOUR_ETAT_0 = 2;
  AppelEnregistre appel;
  appel.cables = {KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1)};
  ASSERT_EQ(passer(LiaisonCables::RetourEtatZero, "PH", appel, nullptr), PASSE_DIMENSIONNEE) << run.console_apres();
  ASSERT_EQ(appel.modifs.count(1), 1u);
  ASSERT_EQ(appel.modifs.count(2), 1u);
  const double aire = 0.15 - 2 * 6e-4;
  const double inertie = 0.3 * 0.125 / 12.0 - 2 * 6e-4 * 0.0064;
  const double eps_i = 0.72 / (30000.0 * aire) + 0.08 * 0.0576 / (30000.0 * inertie);
  EXPECT_NEAR(appel.modifs[1][0].m1, 1.0, 1e-7);
  EXPECT_NEAR(appel.modifs[1][0].m2, -1200.0 / 195000.0 - eps_i, 1e-8);
  EXPECT_NEAR(appel.modifs[2][0].m1, 0.5, 1e-7);
  EXPECT_NEAR(appel.modifs[2][0].m2, appel.modifs[1][0].m2, 1e-12) << "m2";
  EXPECT_NEAR(appel.modifs[2][0].e3, appel.modifs[1][0].e3, 1e-12) << "m3";
  EXPECT_NEAR(appel.modifs[2][0].e4, -1200.0 / 195000.0, 1e-12);
}

}  // namespace
}  // namespace kvo::testing
