// The equilibrium search against efforts known to lie on the boundary of
// what a section can balance: the efforts of ultimate strain planes (some
// strain at its bound), integrated here independently of the engine. A
// fraction of them must be balanced within the bounds, the plane found
// reproducing them; a little more than them must be refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/channel.h"
#include "core/format.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/potential_search.h"
#include "engine/support/exact_sections.h"

namespace kvo {
namespace {

using testing::Efforts;
using testing::Plan;
using testing::SectionExacte;

double Norme(const Efforts& e) { return std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]); }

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
        const Efforts cible = {s * e[0], s * e[1], s * e[2]};
        Plan d = {0.0, 0.0, 0.0};
        SC2_STATUT st;
        EFF_SOLLICITER_SECTION(true, cible, d, st);
        const Efforts obtenu = section.EffortsExacts(d);
        const double ecart =
            Norme({obtenu[0] - cible[0], obtenu[1] - cible[1], obtenu[2] - cible[2]}) / Norme(cible);
        if (st.code == 0) ++statuts_nuls;
        const bool bon = st.code == 0 && section.Admissible(d, 1e-9) && ecart <= 1e-9;
        if (bon) {
          ++equilibres;
          ecart_max = std::max(ecart_max, ecart);
        }
        EXPECT_TRUE(bon) << section.nom << " s=" << s << " plane " << u[0] << " " << u[1] << " " << u[2]
                         << " status " << st.code << " gap " << ecart;
      }
      Plan d = {0.0, 0.0, 0.0};
      SC2_STATUT st;
      EFF_SOLLICITER_SECTION(true, {1.02 * e[0], 1.02 * e[1], 1.02 * e[2]}, d, st);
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

}  // namespace
}  // namespace kvo
