// The plane least of one loading (design_plane_least.h) against values
// worked by hand. The rectangle of design_fixture.h (0.30 x 0.50, concrete
// without tension) holds three designable zones of one bar each: A at
// (y, z) = (0, 0.2), B at (-0.1, -0.2), C at (0.1, -0.2). Under a pure
// tension N no plane does better than every bar at the steel's plateau
// (|stress| <= fyd everywhere, the concrete adds only compression), so the
// least total is |N| / fyd; at the plateau the three bars carry N with no
// moment only when their areas' centroid is the origin: a_B = a_C (y) and
// 0.2 a_A = 0.2 (a_B + a_C) (z), that is a_A = |N| / (2 fyd) and
// a_B = a_C = |N| / (4 fyd). From a plane where the bars are elastic
// (uniform -1 per mille: 200 MPa, the least there |N| / 200 MPa, 2.17 times
// the least) the search over the planes must reach the plateau.
#include "engine/optimiser/design_plane_least.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_fixture.h"
#include "engine/optimiser/design_judge.h"
#include "engine/store/section.h"

namespace kvo::design_plane_least_test {
namespace {

using testing::FYD;
using V3 = std::array<double, 3>;

constexpr double AIRE_BARRE = 1e-4;  // the area of a zone's bar at coefficient 1 (m2)
constexpr double N = -0.3;           // MN, tension

class DesignPlaneLeast : public testing::DesignFixture {
 protected:
  void SetUp() override {
    testing::DesignFixture::SetUp();
    Section({}, {{{0.0, 0.2}}, {{-0.1, -0.2}}, {{0.1, -0.2}}});
    Sauver();
    // The judge runs within a design, which leaves the designable zones
    // active: one is made first, then the context is the one the plane
    // least reads (each zone its own variable, 1 cm2 a unit of
    // coefficient).
    ASSERT_EQ(Dimensionner({{N, 0.0, 0.0}}).code, 0);
    DIM_CONTEXTE& d = dim_contexte();
    SC2_STATUT s;
    d.GLOB_SECTION = GBD_SECT_LST_CHERCHER(testing::SECT, s);
    ASSERT_EQ(s.code, 0);
    d.GLOB_PT_ZONES.clear();
    for (GBD_ZONE* z = GBD_SECT_PREMIERE_ZONE(*d.GLOB_SECTION); z != nullptr;
         z = GBD_SECT_ZONE_SUIVANTE(*d.GLOB_SECTION))
      d.GLOB_PT_ZONES.push_back(z);
    d.GLOB_NB_VARS = 3;
    d.GLOB_SYM_VARS = {1, 1, 1};
    d.GLOB_RANGS_ZONES_VARS = {2, 0, 3, 0, 4, 0};
    d.GLOB_SURFACES = {0.0, AIRE_BARRE, AIRE_BARRE, AIRE_BARRE};
    d.GLOB_SECT_MIN_VARS = {0.0, 0.0, 0.0};
    // Every designable zone weighed with some area (5 cm2 each).
    for (std::int32_t z = 2; z <= 4; ++z) FixerCoefficient(z, 5.0);
  }
  const std::vector<std::int32_t> VARIABLES = {1, 2, 3};
};

// The least and its split, by hand, from the elastic plane, alone and with
// the starts spread about the section; and from a plane turned and bent
// (curvatures of 5E-3 / m each way) for the spread search, whose starts
// include planes of every direction of the neutral axis.
TEST_F(DesignPlaneLeast, ATensionOnThreeBarsHasTheLeastWorkedByHand) {
  const std::vector<V3> efforts = {{N, 0.0, 0.0}};
  const std::vector<std::int32_t> lim = {testing::ELS}, etat = {testing::ETAT};
  DIM_JUGE juge(lim, etat, efforts);
  const double total = -N / FYD;
  const std::vector<double> aires = {total / 2.0, total / 4.0, total / 4.0};
  struct Cas {
    const char* nom;
    bool etendue;
    V3 depart;
  };
  const std::vector<Cas> cas = {{"about the elastic plane", false, {-1e-3, 0.0, 0.0}},
                                {"spread, from the elastic plane", true, {-1e-3, 0.0, 0.0}},
                                {"spread, from a bent plane", true, {-1e-3, 5e-3, -5e-3}}};
  for (const Cas& c : cas) {
    DIM_MOINDRE_PLANS m;
    ASSERT_TRUE(c.etendue ? DIM_MOINDRE_AIRE_PLANS_ETENDUE(juge, 0, VARIABLES, c.depart, m)
                          : DIM_MOINDRE_AIRE_PLANS(juge, 0, VARIABLES, c.depart, m))
        << c.nom;
    ASSERT_TRUE(m.trouvee) << c.nom;
    EXPECT_NEAR(m.total / total, 1.0, 1e-6) << c.nom << ": " << m.total;
    ASSERT_EQ(m.aires.size(), 3u) << c.nom;
    for (std::size_t v = 0; v < 3; ++v) EXPECT_NEAR(m.aires[v] / aires[v], 1.0, 1e-5) << c.nom << " " << v;
    // At the plane found every bar is at the plateau: beyond -fyd / Es.
    const double eyd = FYD / 200000.0;
    for (const auto& [y, z] : std::vector<std::array<double, 2>>{{0.0, 0.2}, {-0.1, -0.2}, {0.1, -0.2}}) {
      const double e = m.plan[0] + m.plan[1] * z - m.plan[2] * y;
      EXPECT_LE(e, -eyd * (1.0 - 1e-9)) << c.nom << " bar at " << y << ", " << z << ": " << e;
    }
  }
  // The zones keep their areas.
  for (std::int32_t z = 2; z <= 4; ++z) EXPECT_EQ(Coefficient(z), 5.0);
}

// Fewer than three variables: nothing is sought.
TEST_F(DesignPlaneLeast, FewerThanThreeVariablesSeekNothing) {
  const std::vector<V3> efforts = {{N, 0.0, 0.0}};
  const std::vector<std::int32_t> lim = {testing::ELS}, etat = {testing::ETAT};
  DIM_JUGE juge(lim, etat, efforts);
  for (const bool etendue : {false, true}) {
    DIM_MOINDRE_PLANS m;
    const std::vector<std::int32_t> deux = {1, 2};
    ASSERT_TRUE(etendue ? DIM_MOINDRE_AIRE_PLANS_ETENDUE(juge, 0, deux, {-1e-3, 0.0, 0.0}, m)
                        : DIM_MOINDRE_AIRE_PLANS(juge, 0, deux, {-1e-3, 0.0, 0.0}, m));
    EXPECT_FALSE(m.trouvee) << etendue;
  }
}

}  // namespace
}  // namespace kvo::design_plane_least_test
