// Activation of a section, cable tensioning, the gross frame and the
// services of phased calculations, read back from the engine state.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/stop.h"
#include "engine/store/state_interface.h"
#include "engine/store/status.h"
#include "engine/store/zone_interface.h"
#include "sections/section_activation.h"
#include "zones/zone_tree.h"
#include "sections/sections_test_support.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

// C{F, G{P of two cables}} and Q of one cable; TOUTES_LES_ZONES is
// F, G, P, C, Q (descendants in pre-order, then the top-level zone).
const char* const kPhases =
    "SECT S TITR 'Phases'\n"
    " CONT C TITR 'Beton' MATE B40\n"
    "  POIN NUME 1 Y -0.2 Z -0.5 NUME 2 Y 0.2 Z -0.5 NUME 3 Y 0.2 Z 0.5 NUME 4 Y -0.2 Z 0.5 FIN_POIN\n"
    "  FERR F TITR 'Barres' MATE HA500 DIAM 20 POIN NUME 5 Y 0 Z 0.4 FIN_POIN FIN_FERR\n"
    "  GAIN G TITR 'Gaines' DIAM 80 POIN NUME 6 Y -0.1 Z -0.35 NUME 7 Y 0.1 Z -0.35 FIN_POIN\n"
    "   PREC P TITR 'Cables' MATE T15 AIRE 150 POIN NUME 8 Y -0.1 Z -0.35 NUME 9 Y 0.1 Z -0.35 FIN_POIN FIN_PREC\n"
    "  FIN_GAIN\n"
    " FIN_CONT\n"
    " PREC Q TITR 'Cable' MATE T15 AIRE 150 POIN NUME 10 Y 0 Z -0.45 FIN_POIN FIN_PREC\n"
    " FIN_SECT FIN_\n";

bool actif_section_activation(std::int32_t zone) {
  bool a = false;
  SC2_STATUT statut;
  SC2_ACTIVITE_ZONE(1, zone, a, statut);
  return a;
}

const KVO_ZONE& zone(const std::string& nom) {
  return *zone_de(KVO_GET_PT_SECTION("S")->TOUTES_LES_ZONES.element([&] {
    const auto noms = noms_zones(*KVO_GET_PT_SECTION("S"));
    for (std::size_t i = 0; i < noms.size(); ++i)
      if (noms[i] == nom) return static_cast<std::int32_t>(i + 1);
    return 0;
  }()));
}

std::vector<std::int32_t> moteur(const std::string& nom) { return zones_moteur(zone(nom), true); }

std::vector<bool> activites(const std::vector<std::string>& noms) {
  std::vector<bool> out;
  for (const auto& n : noms)
    for (std::int32_t z : moteur(n)) out.push_back(actif_section_activation(z));
  return out;
}

const std::vector<std::string> kOrdre = {"C", "F", "G", "P", "Q"};  // C, F, G, P1, P2, Q1

TEST(SectionActivation, SwitchesOnOffAndCables) {
  SectionsRun run(kPhases);
  ASSERT_FALSE(run.lire()) << run.console();
  ASSERT_EQ(noms_zones(*KVO_GET_PT_SECTION("S")), (std::vector<std::string>{"F", "G", "P", "C", "Q"}));
  struct Cas {
    const char* quoi;
    std::function<void()> faire;
    std::vector<bool> attendu;
  };
  const std::vector<Cas> cas = {
      {"all on", [] { EXPECT_EQ(KVO_ACTIVER_SECTION("S"), 0); }, {true, true, true, true, true, true}},
      {"cables off", [] { KVO_DESACTIVER_CABLES_SECTION("S"); }, {true, true, true, false, false, false}},
      {"all off", [] { KVO_DESACTIVER_SECTION("S"); }, {false, false, false, false, false, false}},
      {"on without cables", [] { KVO_ACTIVER_SECTION("S", true); }, {true, true, true, false, false, false}},
      {"phase {C}", [] { KVO_ACTIVER_RECURSIVEMENT_ZONES_PHASE("S", false, std::vector<std::string>{"C"}); },
       {true, true, true, true, true, false}},
      {"unknown section", [] { KVO_DESACTIVER_SECTION("NOPE"); }, {true, true, true, true, true, false}},
  };
  for (const Cas& c : cas) {
    c.faire();
    EXPECT_EQ(activites(kOrdre), c.attendu) << c.quoi;
  }
}

// The console lines of the active engine zones: one per profile or cable,
// one for every other zone, whatever its sub-zones do.
TEST(SectionActivation, ActiveZonesListing) {
  SectionsRun run(kPhases);
  ASSERT_FALSE(run.lire()) << run.console();
  const auto liste = [&run] {
    const std::size_t debut = run.console().size();
    KVO_LISTER_ZONES_ACTIVES("S");
    std::vector<std::string> noms;
    std::string reste = run.console().substr(debut);
    for (std::size_t fin; (fin = reste.find('\n')) != std::string::npos; reste.erase(0, fin + 1)) {
      const std::string ligne = reste.substr(0, fin);
      const std::size_t deux_points = ligne.find(':');
      EXPECT_NE(ligne.find("deformee_zone"), std::string::npos) << ligne;
      if (deux_points == std::string::npos) continue;
      std::string nom = ligne.substr(0, deux_points);
      nom = nom.substr(nom.find_last_of(' ') + 1);
      noms.push_back(nom);
    }
    return noms;
  };
  KVO_DESACTIVER_SECTION("S");
  EXPECT_TRUE(liste().empty());
  KVO_ACTIVER_SECTION("S");
  // In the order of TOUTES_LES_ZONES: F, G, the two cables of P, C, Q.
  EXPECT_EQ(liste(), (std::vector<std::string>{"F", "G", "P", "P", "C", "Q"}));
  KVO_DESACTIVER_CABLES_SECTION("S");
  EXPECT_EQ(liste(), (std::vector<std::string>{"F", "G", "C"}));
  // An unknown section lists nothing and does not stop.
  const std::size_t avant = run.console().size();
  KVO_LISTER_ZONES_ACTIVES("NOPE");
  EXPECT_EQ(run.console().size(), avant);
}

TEST(SectionActivation, CableAlreadyTensionedStopsBeforeAnyTension) {
  SectionsRun run(kPhases);
  ASSERT_FALSE(run.lire()) << run.console();
  KVO_DESACTIVER_SECTION("S");
  const std::int32_t p2 = moteur("P")[1];
  const std::int32_t q1 = moteur("Q")[0];
  SC2_STATUT statut;
  SC2_ACTIVER_ZONE(1, p2, true, false, statut);
  SC2_FIXER_MODIF_LOIS_ZONE(1, p2, 0.0, 0.004, 0.0, 0.004, 0.004, 0.0, statut);
  const std::vector<std::string> noms = {"Q", "P"};
  const std::vector<std::int32_t> zones = {q1, p2};
  const std::vector<double> sigma = {1000.0, 1000.0};
  try {
    KVO_TENDRE_CABLES(1, 1, false, noms, zones, sigma);
    FAIL() << "no stop";
  } catch (const RunStop& arret) {
    EXPECT_EQ(arret.status(), 1);
  }
  EXPECT_NE(run.console().find("Erreur de commande :"), std::string::npos);
  EXPECT_NE(run.console().find("     - Cable deja tendu dans une phase precedente : P\n"), std::string::npos);
  EXPECT_NE(run.console().find("ARRET PREMATURE DE KVO"), std::string::npos);
  EXPECT_EQ(run.console().find(" : Q"), std::string::npos);
  // The first cable was switched on; the second kept its law modification.
  EXPECT_TRUE(actif_section_activation(q1));
  double m1 = 0, m2 = 0, e3 = 0, e4 = 0, r1 = 0, r2 = 0;
  SC2_LIRE_MODIF_LOIS_ZONE(1, p2, m1, m2, e3, e4, r1, r2, statut);
  EXPECT_DOUBLE_EQ(m2, 0.004);
}

// Cables of user materials: CSP capped at 300 MPa (200000 MPa between
// -1.5 and 1.5 per mille), CNUL of no stress at all. Their ELU laws are
// those of the limit state 1010 (ELU_DURABLE in EXPLOITATION_SERVICE).
const char* const kCablesUtilisateur =
    "MATE SPEC CSP TITR 'Plafonne' SITU EXPL SERV TITR 'S' ELU\n"
    "  INTE EPSI -1 A0 -300 FIN_INTE INTE EPSI -0.0015 A1 200000 FIN_INTE INTE EPSI 0.0015 A0 300 FIN_INTE\n"
    " FIN_ELU FIN_SITU FIN_MATE\n"
    "MATE SPEC CNUL TITR 'Nul' SITU EXPL SERV TITR 'S' ELU INTE EPSI -1 FIN_INTE FIN_ELU FIN_SITU FIN_MATE\n"
    "SECT S TITR 'Cables utilisateur'\n"
    " CONT C TITR 'Beton' MATE B40\n"
    "  POIN NUME 1 Y -0.2 Z -0.5 NUME 2 Y 0.2 Z -0.5 NUME 3 Y 0.2 Z 0.5 NUME 4 Y -0.2 Z 0.5 FIN_POIN\n"
    "  PREC P TITR 'Cables' MATE CSP AIRE 150 POIN NUME 8 Y -0.1 Z -0.35 NUME 9 Y 0.1 Z -0.35 FIN_POIN FIN_PREC\n"
    "  PREC N TITR 'Sans raideur' MATE CNUL AIRE 150 POIN NUME 12 Y 0 Z -0.45 FIN_POIN FIN_PREC\n"
    " FIN_CONT\n"
    " FIN_SECT FIN_\n";

// A tension that the law of a cable's material never reaches is the data's
// fault: a command error naming the cable, its point and the tension for
// each such cable, then a stop with stop code 1, before any cable is
// tensioned; the engine reports nothing. A tension on the law is given.
TEST(SectionActivation, TensionOutOfTheCableLawIsACommandError) {
  constexpr std::int32_t kEluService = 1010;
  struct Cas {
    const char* quoi;
    std::vector<std::pair<std::string, std::size_t>> cables;  // zone name, rank of its engine zone
    std::vector<double> sigma;
    std::vector<std::string> messages;  // empty: tensioned
  };
  const std::string debut = "     - Tension non atteinte par la loi du materiau du cable : ";
  const std::vector<Cas> cas = {
      {"on the law", {{"P", 0}, {"P", 1}}, {-250.0, -300.0}, {}},
      {"beyond the cap", {{"P", 0}, {"P", 1}}, {-250.0, -1200.0}, {debut + "P - point : 9 - tension : 1200.0 MPa"}},
      {"a law without stiffness, then beyond the cap",
       {{"N", 0}, {"P", 0}},
       {-1.0, -300.5},
       {debut + "N - point : 12 - tension : 1.0000 MPa", debut + "P - point : 8 - tension : 300.50 MPa"}},
  };
  for (const Cas& c : cas) {
    SectionsRun run(kCablesUtilisateur);
    ASSERT_FALSE(run.lire()) << run.console();
    KVO_DESACTIVER_SECTION("S");
    std::vector<std::string> noms;
    std::vector<std::int32_t> zones;
    for (const auto& [nom, rang] : c.cables) {
      noms.push_back(nom);
      zones.push_back(moteur(nom)[rang]);
    }
    if (c.messages.empty()) {
      KVO_TENDRE_CABLES(1, kEluService, false, noms, zones, c.sigma);
      // The strain of the law at each stress: -250 / 200000, and the end of
      // the plateau of -300 nearest to zero.
      const std::vector<double> epsilons = {-0.00125, -0.0015};
      for (std::size_t i = 0; i < zones.size(); ++i) {
        double m1 = 0, m2 = 0, e3 = 0, e4 = 0, r1 = 0, r2 = 0;
        SC2_STATUT statut;
        SC2_LIRE_MODIF_LOIS_ZONE(1, zones[i], m1, m2, e3, e4, r1, r2, statut);
        EXPECT_NEAR(m2, epsilons[i], 1e-15) << c.quoi << " cable " << i;
      }
      EXPECT_EQ(run.console().find("Erreur"), std::string::npos) << c.quoi << "\n" << run.console();
      continue;
    }
    EXPECT_RUN_STOP(KVO_TENDRE_CABLES(1, kEluService, false, noms, zones, c.sigma), EXIT_STOP_CODE_1);
    for (const std::string& m : c.messages) {
      EXPECT_NE(run.console().find(m + "\n"), std::string::npos) << c.quoi << "\n" << run.console();
      EXPECT_NE(run.error_file().find(m + "\n"), std::string::npos) << c.quoi;
    }
    EXPECT_NE(run.console().find(" ARRET PREMATURE DE KVO\n"), std::string::npos) << c.quoi;
    EXPECT_EQ(run.console().find("ERR_NON_EPSILON"), std::string::npos) << c.quoi;
    EXPECT_EQ(run.console().find("PREVENIR LE GESTIONNAIRE"), std::string::npos) << c.quoi;
    // No cable was given a tension.
    for (const std::int32_t zone : zones) {
      double m1 = 0, m2 = 0, e3 = 0, e4 = 0, r1 = 0, r2 = 0;
      SC2_STATUT statut;
      SC2_LIRE_MODIF_LOIS_ZONE(1, zone, m1, m2, e3, e4, r1, r2, statut);
      EXPECT_EQ(m2, 0.0) << c.quoi;
    }
  }
}

TEST(PhaseStates, StateSequences) {
  struct Cas {
    std::vector<std::int32_t> peres;
    std::int32_t etat;
    std::vector<std::int32_t> suite;  // empty: the run stops
  };
  const std::vector<Cas> cas = {
      {{0, 1, 2, 2}, 4, {1, 2, 4}}, {{0, 1, 2, 2}, 3, {1, 2, 3}}, {{0, 1, 2, 2}, 1, {1}},
      {{0, -1}, 2, {2}},            {{0, 5}, 2, {}},               {{2, 1}, 1, {}},
      {{0, 1}, 3, {}},              {{0, 1}, 0, {}},
  };
  for (const Cas& c : cas) {
    reset_all();
    if (!c.suite.empty()) {
      EXPECT_EQ(KVO_SUITE_ETATS(c.peres, c.etat), c.suite);
      continue;
    }
    StringChannel& console = units().capture_console();
    EXPECT_THROW(KVO_SUITE_ETATS(c.peres, c.etat), RunStop) << c.etat;
    EXPECT_NE(console.text().find("KVO_Suite_etats : Cas impossible"), std::string::npos);
  }
}

TEST(PhaseStates, CumulationOnThePhaseColumnsOnly) {
  SectionsRun run(kPhases);
  ASSERT_FALSE(run.lire()) << run.console();
  DeformeesZones table(5, {1.0, 2.0, 3.0});
  KVO_CUMUL_DEFORMEES_ZONES_PHASE("S", std::vector<std::string>{"C", "Q"}, {1e-4, 0.0, 2e-5}, table);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(table[i], (std::array<double, 3>{1.0, 2.0, 3.0})) << i;
  for (std::size_t i = 3; i < 5; ++i) EXPECT_EQ(table[i], (std::array<double, 3>{1.0 + 1e-4, 2.0, 3.0 + 2e-5})) << i;
  DeformeesZones courte(4);
  EXPECT_THROW(KVO_CUMUL_DEFORMEES_ZONES_PHASE("S", std::vector<std::string>{"C"}, {1e-4, 0, 0}, courte), RunStop);
  // An unknown section has no effect.
  KVO_CUMUL_DEFORMEES_ZONES_PHASE("NOPE", std::vector<std::string>{"C"}, {1.0, 1.0, 1.0}, courte);
  EXPECT_EQ(courte[0], (std::array<double, 3>{0.0, 0.0, 0.0}));
}

// Only the active engine zones move their imposed plane, each keeping its
// deformation type: here the contour and one of the three cables.
TEST(PhaseStates, CumulationInTheEngineStateMovesActiveZonesOnly) {
  SectionsRun run(kPhases);
  ASSERT_FALSE(run.lire()) << run.console();
  KVO_DESACTIVER_SECTION("S");
  const std::int32_t c = moteur("C").at(0);
  const std::int32_t cable = moteur("P").at(0);
  SC2_STATUT statut;
  for (std::int32_t z : {c, cable}) {
    SC2_ACTIVER_ZONE(1, z, true, false, statut);
    ASSERT_EQ(statut.code, 0) << z;
  }
  const std::array<double, 3> plan_c{-2e-4, 0.0, 0.0};
  SC2_FIXER_DEFORM_ZONE(1, c, false, 1328, plan_c, statut);
  ASSERT_EQ(statut.code, 0);
  const auto plan = [](std::int32_t z) {
    std::int32_t type = 0;
    std::array<double, 3> d{};
    SC2_STATUT st;
    SC2_LIRE_DEFORM_ZONE(1, z, type, d, st);
    return std::pair{type, d};
  };
  std::vector<std::pair<std::int32_t, std::array<double, 3>>> avant;
  std::vector<std::int32_t> toutes;
  for (const std::string& nom : kOrdre)
    for (std::int32_t z : moteur(nom)) {
      toutes.push_back(z);
      avant.push_back(plan(z));
    }
  KVO_CUMUL_DEFORMEES_ZONES_PHASE_DANS_ETAT("S", {1e-4, 0.0, 0.0});
  for (std::size_t i = 0; i < toutes.size(); ++i) {
    const auto [type, d] = plan(toutes[i]);
    EXPECT_EQ(type, avant[i].first) << toutes[i];
    if (toutes[i] == c) {
      EXPECT_NEAR(d[0], -1e-4, 1e-18);
      EXPECT_EQ(type, 1328);
    } else if (toutes[i] == cable) {
      EXPECT_NEAR(d[0], avant[i].second[0] + 1e-4, 1e-18);
    } else {
      EXPECT_EQ(d, avant[i].second) << toutes[i];
    }
    EXPECT_EQ(d[1], avant[i].second[1]);
    EXPECT_EQ(d[2], avant[i].second[2]);
  }
}

// Replays saved states, the first in full and each later one by its active
// zones, then switches on the phase's zones still off (zero plane, cables
// apart).
TEST(PhaseStates, CompletionReplaysStatesThenSwitchesOnThePhase) {
  SectionsRun run(kPhases);
  ASSERT_FALSE(run.lire()) << run.console();
  const std::int32_t c = moteur("C").at(0);
  const std::int32_t f = moteur("F").at(0);
  const std::int32_t g = moteur("G").at(0);
  const std::vector<std::int32_t> p = moteur("P");
  const std::int32_t q = moteur("Q").at(0);
  SC2_STATUT statut;
  const auto etat = [&](std::int32_t numero, const std::vector<std::pair<std::int32_t, double>>& actives) {
    KVO_DESACTIVER_SECTION("S");
    for (const auto& [z, e0] : actives) {
      SC2_ACTIVER_ZONE(1, z, true, false, statut);
      ASSERT_EQ(statut.code, 0) << z;
      const std::array<double, 3> plan{e0, 0.0, 0.0};
      SC2_FIXER_DEFORM_ZONE(1, z, false, 1328, plan, statut);
      ASSERT_EQ(statut.code, 0) << z;
    }
    const std::array<double, 3> zero{0.0, 0.0, 0.0};
    SC2_CREER_ETAT(1, numero, zero, statut);
    ASSERT_EQ(statut.code, 0) << numero;
  };
  // State 1: C at -1e-4; state 2: F at 2e-4; state 4: G at 3e-4.
  etat(1, {{c, -1e-4}});
  etat(2, {{f, 2e-4}});
  etat(4, {{g, 3e-4}});
  const auto plan_de = [](std::int32_t z) {
    std::int32_t type = 0;
    std::array<double, 3> d{};
    SC2_STATUT st;
    SC2_LIRE_DEFORM_ZONE(1, z, type, d, st);
    return d[0];
  };
  struct Cas {
    const char* quoi;
    std::vector<std::int32_t> suite;
    std::vector<std::string> phase;
    std::vector<bool> actives;  // C, F, G, P1, P2, Q
    std::vector<double> plans;  // strain at the origin of C, F, G
  };
  const std::vector<Cas> cas = {
      // C, active in state 1 only, stays active; F and G take states 2 and
      // 4; C of the phase is already on and keeps its plane.
      {"(1, 2, 4), phase {C}", {1, 2, 4}, {"C"}, {true, true, true, false, false, false}, {-1e-4, 2e-4, 3e-4}},
      // C left off by state 2 is switched on with its subtree, every plane
      // zero (F's 2e-4 reset), the cables of P left off.
      {"(2), phase {C}", {2}, {"C"}, {true, true, true, false, false, false}, {0.0, 0.0, 0.0}},
      // A prestressing zone whose cables are off is left off.
      {"(1), phase {Q}", {1}, {"Q"}, {true, false, false, false, false, false}, {-1e-4, 0.0, 0.0}},
  };
  for (const Cas& k : cas) {
    KVO_ACTIVER_SECTION("S");
    KVO_COMPLETER_ETATS_ZONES_PHASE("S", k.phase, k.suite);
    std::vector<bool> actives;
    for (std::int32_t z : {c, f, g, p.at(0), p.at(1), q}) actives.push_back(actif_section_activation(z));
    EXPECT_EQ(actives, k.actives) << k.quoi;
    const std::vector<double> plans = {plan_de(c), plan_de(f), plan_de(g)};
    for (std::size_t i = 0; i < plans.size(); ++i) EXPECT_NEAR(plans[i], k.plans[i], 1e-18) << k.quoi << " " << i;
  }
}

// With remanence each zone of the phase is switched on with its subtree at
// its own column of the strain table; a sub-zone named before its contour
// ends with the contour's column, as the contour comes later in the list.
TEST(SectionActivation, PhaseWithRemanentStrains) {
  SectionsRun run(kPhases);
  ASSERT_FALSE(run.lire()) << run.console();
  // Columns in the order of TOUTES_LES_ZONES: F, G, P, C, Q.
  const DeformeesZones table = {
      {1e-5, 0.0, 0.0}, {2e-5, 0.0, 0.0}, {3e-5, 0.0, 0.0}, {4e-5, 1e-6, 2e-6}, {5e-5, 0.0, 0.0}};
  const auto plan_de = [](std::int32_t z) {
    std::int32_t type = 0;
    std::array<double, 3> d{};
    SC2_STATUT st;
    SC2_LIRE_DEFORM_ZONE(1, z, type, d, st);
    return d;
  };
  const std::array<double, 3> colonne_c{4e-5, 1e-6, 2e-6};
  const std::array<double, 3> zero{0.0, 0.0, 0.0};
  struct Cas {
    const char* quoi;
    bool remanence;
    std::vector<std::string> phase;
    std::array<double, 3> attendu;
  };
  const std::vector<Cas> cas = {
      {"{C} with remanence", true, {"C"}, colonne_c},
      {"{F, C} with remanence", true, {"F", "C"}, colonne_c},
      {"{C} without remanence", false, {"C"}, zero},
  };
  for (const Cas& k : cas) {
    KVO_ACTIVER_RECURSIVEMENT_ZONES_PHASE("S", k.remanence, k.phase, &table);
    EXPECT_EQ(activites(kOrdre), (std::vector<bool>{true, true, true, true, true, false})) << k.quoi;
    for (const char* nom : {"C", "F", "G", "P"})
      for (std::int32_t z : moteur(nom)) {
        const std::array<double, 3> d = plan_de(z);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(d[i], k.attendu[i], 1e-18) << k.quoi << " " << nom;
      }
  }
}

TEST(SectionActivation, GrossFrame) {
  SectionsRun run(
      "SECT S TITR 'Deux'\n"
      " CONT C TITR 'Rectangle' MATE B30\n"
      "  POIN NUME 1 Y -0.2 Z -0.4 NUME 2 Y 0.2 Z -0.4 NUME 3 Y 0.2 Z 0.4 NUME 4 Y -0.2 Z 0.4 FIN_POIN FIN_CONT\n"
      " CONT K TITR 'Carre' MATE B30\n"
      "  POIN NUME 5 Y 1 Z 0 NUME 6 Y 1.4 Z 0 NUME 7 Y 1.4 Z 0.4 NUME 8 Y 1 Z 0.4 FIN_POIN FIN_CONT\n"
      " FIN_SECT FIN_\n");
  ASSERT_FALSE(run.lire()) << run.console();
  // The square alone: its centre (1.2, 0.2), read in single precision.
  const std::array<double, 3> k = KVO_GET_REPERE_BRUT_SECTION("S", "K");
  EXPECT_NEAR(k[0], 1.2, 1e-7);
  EXPECT_NEAR(k[1], 0.2, 1e-7);
  EXPECT_NEAR(k[2], 0.0, 1e-9);
  EXPECT_FALSE(actif_section_activation(zone("C").GET_NUMERO_ZONE_SC2()));
  EXPECT_TRUE(actif_section_activation(zone("K").GET_NUMERO_ZONE_SC2()));
  // Both: areas 0.32 at (0, 0) and 0.16 at (1.2, 0.2).
  const std::array<double, 3> tout = KVO_GET_REPERE_BRUT_SECTION("S");
  EXPECT_NEAR(tout[0], 0.16 * 1.2 / 0.48, 1e-7);
  EXPECT_NEAR(tout[1], 0.16 * 0.2 / 0.48, 1e-7);
  StringChannel& console = units().capture_console();
  EXPECT_THROW(KVO_GET_REPERE_BRUT_SECTION("NOPE"), RunStop);
  EXPECT_NE(console.text().find("KVO_Get_repere_brut_section : Cas impossible"), std::string::npos);
}

// Zones whose characteristics the engine cannot give (here none is active:
// the zone named is no zone of the section) have no centroid: the run stops
// on the engine's own failure, its call and code on the console and in the
// error file, without a stop code, instead of carrying efforts to a frame
// the engine never gave.
TEST(SectionActivation, GrossFrameTheEngineCannotGiveStopsOnItsFailure) {
  SectionsRun run(
      "SECT S TITR 'Un'\n"
      " CONT C TITR 'Rectangle' MATE B30\n"
      "  POIN NUME 1 Y 0.8 Z 0.6 NUME 2 Y 1.2 Z 0.6 NUME 3 Y 1.2 Z 1.4 NUME 4 Y 0.8 Z 1.4 FIN_POIN FIN_CONT\n"
      " FIN_SECT FIN_\n");
  ASSERT_FALSE(run.lire()) << run.console();
  // Held in an optional, engaged only once a frame is returned: an optimiser
  // may build a returned array in place of the one it is assigned to.
  std::optional<std::array<double, 3>> repere;
  EXPECT_RUN_STOP(repere = KVO_GET_REPERE_BRUT_SECTION("S", "AUCUNE"), 2);
  EXPECT_FALSE(repere.has_value());
  const std::string attendu =
      " Erreur dans Procedure :SC2_CARACTERISTIQUES_MECANIQUES\n Erreur : ERR_E_SX_NUL\n"
      " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
  EXPECT_NE(run.console().find(attendu), std::string::npos) << run.console();
  // The error file echoes the data read, then the failure.
  EXPECT_TRUE(run.error_file().ends_with(attendu)) << run.error_file();
  // The zone alone gives its own centre, (1.0, 1.0).
  const std::array<double, 3> c = KVO_GET_REPERE_BRUT_SECTION("S", "C");
  EXPECT_NEAR(c[0], 1.0, 1e-7);
  EXPECT_NEAR(c[1], 1.0, 1e-7);
}

}  // namespace
}  // namespace kvo::testing
