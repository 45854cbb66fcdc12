// The equilibrium search against efforts known to lie on the boundary of
// what a section can balance: the efforts of ultimate strain planes (some
// strain at its bound), integrated here independently of the engine. A
// fraction of them must be balanced within the bounds, the plane found
// reproducing them; a little more than them must be refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "core/channel.h"
#include "core/format.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/potential_search.h"
#include "engine/support/exact_sections.h"

namespace kvo::equilibrium_property_test {
namespace {

using testing::Efforts;
using testing::Plan;
using testing::SectionExacte;

double Norme(const Efforts& e) { return std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]); }

// The engine's search for the target: its status, its plane, the relative
// gap of the plane's exact efforts to the target, and whether it is a
// balance within the bounds to 1e-9.
struct Recherche {
  SC2_STATUT st;
  Plan d = {0.0, 0.0, 0.0};
  double ecart = 0.0;
  bool bon = false;
};

Recherche Solliciter(const SectionExacte& section, const Efforts& cible) {
  Recherche r;
  EFF_SOLLICITER_SECTION(true, cible, r.d, r.st);
  const Efforts obtenu = section.EffortsExacts(r.d);
  r.ecart = Norme({obtenu[0] - cible[0], obtenu[1] - cible[1], obtenu[2] - cible[2]}) / Norme(cible);
  r.bon = r.st.code == 0 && section.Admissible(r.d, 1e-9) && r.ecart <= 1e-9;
  return r;
}

class EquilibriumProperty : public testing::MechanicsFixture {};

// The independent integration agrees with the engine's on ultimate planes of
// every section: both are exact for these laws.
TEST_F(EquilibriumProperty, TheIndependentIntegrationAgreesWithTheEngine) {
  for (const SectionExacte& section : testing::SectionsDeControle()) {
    engine_reset();
    section.Construire();
    for (const Plan& d : testing::PlansUltimes(section, 60)) {
      Efforts moteur;
      EFF_EFFORTS_SECTION(d, moteur);
      const Efforts exact = section.EffortsExacts(d);
      for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(moteur[k], exact[k], 1e-11 * Norme(exact) + 1e-14) << section.nom << " k=" << k;
    }
  }
}

// The reference rectangle's plane with the top bars at -45 per mille and the
// bottom fibre at +3.5 per mille: N = -0.5309 MN, My = 0.0619 MN.m, worked by
// hand (concrete block 0.8095 x 17 x 0.3 x 0.0325 at 0.416 x 0.0325 from the
// fibre; the bottom bars elastic at -1.89 per mille; the top bars yielded).
TEST_F(EquilibriumProperty, TheReferencePlaneAndItsEfforts) {
  const SectionExacte section = testing::RectangleExact();
  section.Construire();
  // Strain -0.045 at z = 0.20 and 0.0035 at z = -0.25.
  const double pente = (-0.045 - testing::EPS_CU2) / 0.45;
  const Plan d = {-0.045 - 0.20 * pente, pente, 0.0};
  const Efforts e = section.EffortsExacts(d);
  EXPECT_NEAR(e[0], -0.5309, 0.0005);
  EXPECT_NEAR(e[1], 0.0619, 0.0005);
  EXPECT_NEAR(e[2], 0.0, 1e-12);
  for (const double s : {0.9, 0.95, 0.99, 1.0 - 1e-6}) {
    Plan plan = {0.0, 0.0, 0.0};
    SC2_STATUT st;
    EFF_SOLLICITER_SECTION(true, {s * e[0], s * e[1], s * e[2]}, plan, st);
    EXPECT_EQ(st.code, 0) << s;
    EXPECT_TRUE(section.Admissible(plan)) << s;
  }
  for (const double s : {1.01, 1.02}) {
    Plan plan = {0.0, 0.0, 0.0};
    SC2_STATUT st;
    EFF_SOLLICITER_SECTION(true, {s * e[0], s * e[1], s * e[2]}, plan, st);
    EXPECT_EQ(st.code, ERR_EQUILIBRE) << s;
  }
}

// The minimisation writes one line of its own into the design trace, with
// the plane it found or its failure, and only when the progress lines are
// on; its evaluations write none.
TEST_F(EquilibriumProperty, TheMinimisationWritesOneTraceLine) {
  const SectionExacte section = testing::RectangleExact();
  section.Construire();
  const double pente = (-0.045 - testing::EPS_CU2) / 0.45;
  const Efforts e = section.EffortsExacts({-0.045 - 0.20 * pente, pente, 0.0});
  struct Cas {
    double s;
    bool active;
    std::int32_t code;
    std::string ligne;
  };
  for (const Cas& c : std::vector<Cas>{
           {0.95, true, 0, "               ==> Equilibre par minimisation du potentiel :"},
           {1.02, true, ERR_EQUILIBRE, "               ==> Echec_equilibre par minimisation du potentiel"},
           {0.95, false, 0, ""}}) {
    StringChannel& trace = units().open_string(UNIT_TRACE);
    engine().SC2_TRACE_UNITE = UNIT_TRACE;
    engine().SC2_TRACE_ACTIVE = c.active;
    equilibrium_counts() = {};
    Plan d = {0.0, 0.0, 0.0};
    SC2_STATUT st;
    EFF_SOLLICITER_SECTION(true, {c.s * e[0], c.s * e[1], c.s * e[2]}, d, st);
    EXPECT_EQ(st.code, c.code) << c.s;
    EXPECT_EQ(equilibrium_counts().secours, 1) << c.s;
    const std::string& t = trace.text();
    const std::size_t p = c.ligne.empty() ? std::string::npos : t.find(" " + c.ligne);
    if (c.ligne.empty()) {
      EXPECT_EQ(t.find("minimisation du potentiel"), std::string::npos);
    } else {
      ASSERT_NE(p, std::string::npos) << t;
      // The last line of the trace, after the Newton search's own.
      EXPECT_EQ(t.find('\n', p), t.size() - 1);
      if (c.code == 0) {
        EXPECT_EQ(t.substr(p), " " + c.ligne + fmt::list_double(d[0]) + fmt::list_double(d[1]) +
                                   fmt::list_double(d[2]) + "\n");
      }
    }
    units().close(UNIT_TRACE);
  }
}

// Over 240 ultimate planes of each section, around the whole boundary: s·E
// is balanced for s = 0.5, 0.9 and 0.99, by a plane within the bounds whose
// efforts are s·E to 1e-9, and 1.02·E is refused.
TEST_F(EquilibriumProperty, UltimateEffortsAreBalancedBelowAndRefusedAbove) {
  constexpr int PLANS = 240;
  std::ostringstream bilan;
  for (const SectionExacte& section : testing::SectionsDeControle()) {
    engine_reset();
    section.Construire();
    int equilibres = 0, attendus = 0, refus = 0, statuts_nuls = 0;
    double ecart_max = 0.0;
    equilibrium_counts() = {};
    for (const Plan& u : testing::PlansUltimes(section, PLANS)) {
      const Efforts e = section.EffortsExacts(u);
      for (const double s : {0.5, 0.9, 0.99}) {
        ++attendus;
        const auto [st, d, ecart, bon] = Solliciter(section, {s * e[0], s * e[1], s * e[2]});
        if (st.code == 0) ++statuts_nuls;
        if (bon) {
          ++equilibres;
          ecart_max = std::max(ecart_max, ecart);
        }
        EXPECT_TRUE(bon) << section.nom << " s=" << s << " plane " << u[0] << " " << u[1] << " " << u[2]
                         << " status " << st.code << " gap " << ecart;
      }
      const SC2_STATUT st = Solliciter(section, {1.02 * e[0], 1.02 * e[1], 1.02 * e[2]}).st;
      if (st.code == ERR_EQUILIBRE) ++refus;
      EXPECT_EQ(st.code, ERR_EQUILIBRE) << section.nom << " 1.02 x plane " << u[0] << " " << u[1] << " " << u[2];
    }
    const EquilibriumCounts& c = equilibrium_counts();
    bilan << section.nom << ": " << statuts_nuls << "/" << attendus << " with status 0, " << equilibres << "/"
          << attendus << " balanced to 1e-9, " << refus << "/"
          << testing::PlansUltimes(section, PLANS).size() << " refused, gap " << ecart_max << ", searches "
          << c.recherches << ", fallbacks " << c.secours << " (" << c.secours_reussis << " found)\n";
  }
  std::printf("%s", bilan.str().c_str());
}

// Ultimate planes whose N lies within 2 % of an extreme of N: the two uniform
// planes at the tightest bound of each side (every fibre then at its largest
// or its least stress, so that no plane gives more compression or more
// tension), and planes bent a little from them in twelve directions, scaled
// to their bound.
std::vector<Plan> PlansPresDesPointes(const SectionExacte& s) {
  const std::array<double, 2> h = s.DemiEtendue();
  std::vector<Plan> plans;
  for (const double sens : {1.0, -1.0}) {
    const Plan pointe = {sens * s.FacteurUltime({sens, 0.0, 0.0}), 0.0, 0.0};
    const double n_pointe = s.EffortsExacts(pointe)[0];
    plans.push_back(pointe);
    for (const double courbure : {0.01, 0.03, 0.1, 0.3, 1.0}) {
      for (int i = 0; i < 12; ++i) {
        const double phi = 2.0 * std::numbers::pi * (i + 0.25) / 12.0;
        Plan d = {sens * 0.01, courbure * 0.01 * std::cos(phi) / std::max(h[1], 1e-9),
                  courbure * 0.01 * std::sin(phi) / std::max(h[0], 1e-9)};
        const double l = s.FacteurUltime(d);
        for (double& v : d) v *= l;
        if (std::abs(s.EffortsExacts(d)[0] - n_pointe) <= 0.02 * std::abs(n_pointe)) plans.push_back(d);
      }
    }
  }
  return plans;
}

// Near the extremes of N, where the stiffness of a section is singular (the
// bars alone, on one line for the columns, or yielded) or zero, s.E is
// balanced for s = 0.99, 0.995 and 0.999 by a plane within the bounds whose
// efforts are s.E to 1e-9, and 1.001.E is refused: at an extreme it has more
// N than any plane gives, elsewhere it lies beyond the boundary.
TEST_F(EquilibriumProperty, EffortsNearTheExtremesOfNAreBalancedBelowAndRefusedAbove) {
  std::vector<SectionExacte> sections = testing::SectionsDeControle();
  sections.push_back(testing::PoteauBarresAlignees(false));
  sections.push_back(testing::PoteauBarresAlignees(true));
  std::ostringstream bilan;
  for (const SectionExacte& section : sections) {
    engine_reset();
    section.Construire();
    equilibrium_counts() = {};
    int cibles = 0, equilibres = 0, refus = 0;
    const std::vector<Plan> plans = PlansPresDesPointes(section);
    for (const Plan& u : plans) {
      const Efforts e = section.EffortsExacts(u);
      for (const double s : {0.99, 0.995, 0.999}) {
        ++cibles;
        const auto [st, d, ecart, bon] = Solliciter(section, {s * e[0], s * e[1], s * e[2]});
        if (bon) ++equilibres;
        EXPECT_TRUE(bon) << section.nom << " s=" << s << " plane " << u[0] << " " << u[1] << " " << u[2]
                         << " status " << st.code << " gap " << ecart;
      }
      const SC2_STATUT st = Solliciter(section, {1.001 * e[0], 1.001 * e[1], 1.001 * e[2]}).st;
      if (st.code == ERR_EQUILIBRE) ++refus;
      EXPECT_EQ(st.code, ERR_EQUILIBRE) << section.nom << " 1.001 x plane " << u[0] << " " << u[1] << " " << u[2];
    }
    const EquilibriumCounts& c = equilibrium_counts();
    bilan << section.nom << ": " << equilibres << "/" << cibles << " balanced, " << refus << "/" << plans.size()
          << " refused, fallbacks " << c.secours << " (" << c.secours_reussis << " found), their evaluations "
          << c.evaluations_secours << "\n";
  }
  std::printf("%s", bilan.str().c_str());
}

// The column in tension, by hand: As fyd = 2 x pi x 0.016^2 x 434.78 =
// 0.699342 MN. N = -s As fyd is the bars' stress s fyd at the strain
// -s fyd / Es with the concrete cracked (-2.1522 per mille for s = 0.99,
// -2.1717 for 0.999, below the yield strain 2.1739): balanced within every
// bound, with both bars at that strain whatever the curvature about their
// line. Beyond As fyd nothing balances.
TEST_F(EquilibriumProperty, TheColumnInTensionUpToItsCapacity) {
  for (const bool sur_z : {false, true}) {
    engine_reset();
    const SectionExacte section = testing::PoteauBarresAlignees(sur_z);
    section.Construire();
    const double capacite = 2.0 * std::numbers::pi * 0.016 * 0.016 * testing::FYD;
    ASSERT_NEAR(capacite, 0.699342, 5e-7);
    for (const double s : {0.98, 0.985, 0.99, 0.995, 0.999, 1.001, 1.02}) {
      Plan d = {0.0, 0.0, 0.0};
      SC2_STATUT st;
      EFF_SOLLICITER_SECTION(true, {-s * capacite, 0.0, 0.0}, d, st);
      if (s > 1.0) {
        EXPECT_EQ(st.code, ERR_EQUILIBRE) << section.nom << " s=" << s;
        continue;
      }
      EXPECT_EQ(st.code, 0) << section.nom << " s=" << s;
      for (const testing::Barre& b : section.barres)
        EXPECT_NEAR(SectionExacte::Deformation(d, b.y, b.z), -s * testing::FYD / testing::ES, 1e-11)
            << section.nom << " s=" << s;
    }
  }
}

}  // namespace
}  // namespace kvo::equilibrium_property_test
