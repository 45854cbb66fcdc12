// The construction-state tree and its walker, with a policy that records
// what it is handed; the count of states and its limit.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/phase_state_tree.h"
#include "core/command_errors.h"
#include "engine/store/state_interface.h"
#include "core/run_context.h"
#include "core/stop.h"
#include "core/text.h"
#include "support/capture.h"
#include "checks/checks_test_support.h"
#include "support/text_checks.h"

namespace kvo {
namespace {

using testing::contient_ligne;

KVO_EFFORT effort(const std::string& titre, double n) {
  KVO_EFFORT e;
  e.m_le_titre = text::fixed(titre, LONGUEUR_TITRE_EFFORT);
  e.m_le_n = n;
  e.m_le_my = 2.0 * n;
  return e;
}

// Phases given by their creating-effort titles and zone names; records each
// state with its parent, phase, recall lines and flags.
class PolitiqueEnregistree : public PhaseStatePolicy {
 public:
  struct Phase {
    std::vector<std::string> efforts;
    std::vector<std::string> zones;
  };
  struct Vu {
    std::int32_t s, k, j;
    std::vector<std::string> rappels;
    bool intersection_vide, remanence;
  };

  explicit PolitiqueEnregistree(std::vector<Phase> phases, std::int32_t refus = 0)
      : phases_(std::move(phases)), refus_(refus) {}

  std::string titre_phase(std::int32_t j) override { return text::fixed("Phase " + std::to_string(j), 80); }
  const std::vector<KVO_EFFORT>& efforts_phase(std::int32_t j, std::string_view,
                                               std::vector<std::string>& noms) override {
    const Phase& p = phases_[static_cast<std::size_t>(j - 1)];
    efforts_.clear();
    for (std::size_t e = 0; e < p.efforts.size(); ++e) efforts_.push_back(effort(p.efforts[e], double(e + 1)));
    noms.clear();
    for (const std::string& z : p.zones) noms.push_back(text::fixed(z, 32));
    return efforts_;
  }
  bool traiter_etat(PhaseStateTree&, const EtatPhase& e) override {
    vus.push_back({e.s, e.k, e.j, {e.rappels.begin(), e.rappels.end()}, e.intersection_vide, e.remanence});
    return e.s != refus_;
  }
  void fin_entree(PhaseStateTree&) override { ++fins; }

  std::vector<Vu> vus;
  int fins = 0;

 private:
  std::vector<Phase> phases_;
  std::int32_t refus_;
  std::vector<KVO_EFFORT> efforts_;
};

// A fresh run whose console is captured.
class RunCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    capture_ = std::make_unique<testing::CapturedRun>();
  }
  void TearDown() override { capture_.reset(); }
  const std::string& console() const { return capture_->console(); }
  const std::string& error_file() const { return capture_->error_file(); }
  std::unique_ptr<testing::CapturedRun> capture_;
};

using PhaseStateWalker = RunCapture;

// n = (2, 3): N = 2 + 2 x 3 = 8; states 3 to 5 are children of 1, 6 to 8 of
// 2; one recall line per parent, before its first child.
TEST_F(PhaseStateWalker, TwoPhasesNumberStatesUnderTheirParents) {
  PolitiqueEnregistree p({{{"G1", "G2"}, {"A"}}, {{"H1", "H2", "H3"}, {"A", "B"}}});
  const std::int32_t nombres[] = {2, 3};
  ASSERT_EQ(nombre_etats_phases(nombres), 8);
  PhaseStateTree arbre(8, 2);
  parcourir_phases(arbre, "ELS_CAR", p);
  EXPECT_EQ(arbre.peres(), (std::vector<std::int32_t>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
  ASSERT_EQ(p.vus.size(), 8u);
  EXPECT_EQ(p.fins, 1);
  EXPECT_TRUE(p.vus[0].rappels.empty());
  EXPECT_EQ(p.vus[2].rappels, (std::vector<std::string>{" ===> Rappel etat : G1"}));
  EXPECT_EQ(p.vus[5].rappels, (std::vector<std::string>{" ===> Rappel etat : G2"}));
  // Phase 1 meets no parent zone; phase 2 shares A with its parent.
  EXPECT_TRUE(p.vus[0].intersection_vide);
  EXPECT_FALSE(p.vus[0].remanence);
  EXPECT_FALSE(p.vus[3].intersection_vide);
  EXPECT_TRUE(p.vus[3].remanence);
  // State 7: G2 (N 2, My 4) then H2 (N 2, My 4).
  EXPECT_EQ(arbre.efforts(7), (std::array<double, 3>{4.0, 8.0, 0.0}));
  EXPECT_EQ(text::trim(arbre.titre(7)), "H2");
  EXPECT_EQ(arbre.liste_zones(7), " A B");

  const std::string& c = console();
  EXPECT_EQ(testing::occurrences(c, "Rappel etat : G1"), 1u);
  EXPECT_EQ(testing::occurrences(c, "Rappel etat : G2"), 1u);
  EXPECT_TRUE(testing::dans_l_ordre(
      c, {"\n  Phase : Phase 1\n", "\n  ===> Nouvel etat : G1\n",
          "  ===> Activation des zones sans remanence des deformations:  A\n", "\n  Phase : Phase 2\n",
          "\n  ===> Rappel etat : G1\n\n  ===> Nouvel etat : H1\n",
          "  ===> Activation des zones avec remanence des deformations:  A B\n", "Nouvel etat : H3",
          "\n  ===> Rappel etat : G2\n", "Nouvel etat : H1"}))
      << c;
}

// Three phases: the children of a phase-2 state recall both states of their
// chain, the phase-1 ancestor first.
TEST_F(PhaseStateWalker, ThreePhasesRecallTheWholeChain) {
  PolitiqueEnregistree p({{{"G1"}, {"A"}}, {{"G2"}, {"A"}}, {{"G3", "G4"}, {"A"}}});
  PhaseStateTree arbre(4, 3);
  parcourir_phases(arbre, "ELU_DURABLE", p);
  ASSERT_EQ(p.vus.size(), 4u);
  const std::vector<std::string> chaine{" ===> Rappel etat : G1", " ===> Rappel etat : G2"};
  EXPECT_EQ(p.vus[2].rappels, chaine);
  EXPECT_EQ(p.vus[3].rappels, chaine);
  EXPECT_EQ(testing::occurrences(console(), "Rappel etat : G2"), 1u);
}

// Disjoint zones: no remanence. A state refused ends the entry at once.
TEST_F(PhaseStateWalker, DisjointZonesAndRefusedStateEndingTheEntry) {
  PolitiqueEnregistree p({{{"G1", "G2"}, {"A"}}, {{"H1"}, {"B"}}}, 3);
  PhaseStateTree arbre(4, 2);
  parcourir_phases(arbre, "ELS_CAR", p);
  ASSERT_EQ(p.vus.size(), 3u);
  EXPECT_TRUE(p.vus[2].intersection_vide);
  EXPECT_FALSE(p.vus[2].remanence);
  EXPECT_EQ(p.fins, 1);
  EXPECT_EQ(console().find("Rappel etat : G2"), std::string::npos);
}

// A phase with no zone writes the activation line without trailing blank.
TEST_F(PhaseStateWalker, ConsoleLinesHaveNoTrailingBlank) {
  PolitiqueEnregistree p({{{"G1"}, {}}});
  PhaseStateTree arbre(1, 1);
  parcourir_phases(arbre, "ELS_CAR", p);
  EXPECT_TRUE(contient_ligne(console(), "  ===> Activation des zones sans remanence des deformations:"))
      << console();
  EXPECT_EQ(console().find(" \n"), std::string::npos);
}

// The tree owns the engine states saved for its states: it saves, recalls
// and deletes them, and deletes what it still holds when it goes, on a stop
// as on a normal end. Engine numbers are the state numbers plus the offset.
TEST(PhaseStateSavedStates, TheTreeDeletesWhatItStillHoldsOnEveryWayOut) {
  testing::ChecksRun run(testing::kPoutre);
  const std::int32_t section = run.preparer("POUTRE");
  // A number is free when the engine saves a state under it (an existing
  // number is an engine fault); the probe is deleted again.
  const auto absent = [&](std::int32_t numero) {
    SC2_STATUT statut;
    SC2_CREER_ETAT(section, numero, std::array<double, 3>{0.0, 0.0, 0.0}, statut);
    if (statut.code != 0) return false;
    SC2_SUPPRIMER_ETAT(section, numero, statut);
    return statut.code == 0;
  };
  {
    PhaseStateTree arbre(3, 1, 0, 10, section);
    arbre.sauver(1, {1e-4, 2e-5, 0.0});
    arbre.sauver(3, {0.0, 0.0, 3e-5});
    arbre.supprimer(3);
    EXPECT_TRUE(arbre.sauve(1));
    EXPECT_FALSE(arbre.sauve(3));
    EXPECT_EQ(arbre.rappeler(1), (std::array<double, 3>{1e-4, 2e-5, 0.0}));
    EXPECT_TRUE(absent(13));
  }
  EXPECT_TRUE(absent(11));

  EXPECT_RUN_STOP(
      {
        PhaseStateTree arbre(2, 1, 0, 20, section);
        arbre.sauver(2, {0.0, 0.0, 0.0});
        KVO_ARRET();
      },
      EXIT_STOP_CODE_1);
  EXPECT_TRUE(absent(22));

  PhaseStateTree arbre(2, 1, 0, 0, section);
  arbre.sauver(1, {0.0, 0.0, 0.0});
  arbre.sauver(2, {0.0, 0.0, 0.0});
  arbre.supprimer_tous();
  EXPECT_FALSE(arbre.sauve(1));
  EXPECT_FALSE(arbre.sauve(2));
  EXPECT_TRUE(absent(1));
  EXPECT_TRUE(absent(2));
}

TEST(PhaseStateCount, SumsProductsInSixtyFourBitsAndSaturates) {
  const std::int32_t quatre_fois_16[] = {16, 16, 16, 16};
  EXPECT_EQ(nombre_etats_phases(quatre_fois_16), 69904);
  // 65536^3 alone wraps a 32-bit product; 2^31 - 1 to the 5th exceeds 64 bits.
  const std::int32_t grands[] = {65536, 65536, 65536};
  EXPECT_EQ(nombre_etats_phases(grands), 65536LL + 65536LL * 65536 + 65536LL * 65536 * 65536);
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  const std::int32_t enormes[] = {max, max, max, max, max};
  EXPECT_EQ(nombre_etats_phases(enormes), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(nombre_etats_phases({}), 0);
}

using PhaseStateLimit = RunCapture;

// 69 904 states pass with 57 engine zones (3 984 528) and not with 58
// (4 054 432).
TEST_F(PhaseStateLimit, RefusesBeyondFourMillionZoneStates) {
  controler_taille_phasage("Justification impossible", 69904, 57);
  EXPECT_EQ(console(), "");
  EXPECT_RUN_STOP(controler_taille_phasage("Justification impossible", 69904, 58), 1);
  EXPECT_TRUE(contient_ligne(console(), " Erreur de commande : "));
  EXPECT_TRUE(contient_ligne(
      console(), "      - Justification impossible - phasage trop grand : 69904 etats x 58 zones > 4000000"));
  EXPECT_TRUE(contient_ligne(console(), " ARRET PREMATURE DE KVO"));
  EXPECT_NE(error_file().find("phasage trop grand"), std::string::npos);
}

TEST_F(PhaseStateLimit, SaturatedCountIsRefusedWithItsPrefix) {
  EXPECT_RUN_STOP(
      controler_taille_phasage("Dimensionnement impossible", std::numeric_limits<std::int64_t>::max(), 1), 1);
  EXPECT_TRUE(contient_ligne(console(), "      - Dimensionnement impossible - phasage trop grand : "
                                             "9223372036854775807 etats x 1 zones > 4000000"))
      << console();
}

}  // namespace
}  // namespace kvo
