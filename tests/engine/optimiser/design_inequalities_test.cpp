/*
 * Builds small sections of material 7 and checks the rows A·d <= B that LOC_INEGALITES derives for
 * the strain plane d, where each point bounded on both sides gives a lower-bound row and then an
 * upper-bound row. The tests that read rows build the zones, save a state, fill the global design
 * context, then ask for the rows of that state. The last test reads the text written for one
 * zone's law instead, and needs no saved state.
 */
#include "engine/optimiser/design_inequalities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_fixture.h"
#include "engine/laws/law.h"
#include "engine/store/section.h"
#include "engine/store/zone.h"

namespace kvo::design_inequalities_test {
namespace {

// The magnitudes differ, so swapping the bounds or losing a sign changes the expected right-hand
// sides.
constexpr double EMIN = -0.01, EMAX = 0.0035;

// Material 7: a linear law bounded by EMIN and EMAX.
class DesignInequalities : public testing::DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    SC2_STATUT s;
    SC2_LOI_LIN_BILIN(7, testing::ELS, LOI_LINEAIRE, 1000.0, std::nullopt, std::nullopt, std::nullopt, s);
    ASSERT_EQ(s.code, 0);
    // The lookup's result is dereferenced at once, so the law must already exist under this
    // material and limit state.
    GBD_LOI_FIXER_BORNES(*GBD_LOI_LST_CHERCHER(7, testing::ELS, s), EMIN, EMAX, s);
    ASSERT_EQ(s.code, 0);
  }
  // Design data on the section's zones.
  static void Contexte() {
    DIM_CONTEXTE& d = dim_contexte();
    SC2_STATUT s;
    d.GLOB_SECTION = GBD_SECT_LST_CHERCHER(testing::SECT, s);
    d.GLOB_NB_ZONES = GBD_SECT_NBRE_ZONES(*d.GLOB_SECTION);
    d.GLOB_PT_ZONES.clear();
    // The next-zone call receives only the section, so the walk's position is kept outside this
    // loop: start no other walk of the section inside it.
    for (GBD_ZONE* z = GBD_SECT_PREMIERE_ZONE(*d.GLOB_SECTION); z != nullptr;
         z = GBD_SECT_ZONE_SUIVANTE(*d.GLOB_SECTION))
      d.GLOB_PT_ZONES.push_back(z);
  }
  // A holds three coefficients per row, row after row, and B one bound per row; n starts at -1 so
  // that a count left unwritten cannot pass for zero rows.
  struct Lignes {
    std::vector<double> A, B;
    std::int32_t n = -1;
  };
  // The room is counted in rows: 40 gives 120 coefficients and 40 bounds.
  static Lignes Inegalites(std::size_t place = 40) {
    Lignes l{std::vector<double>(3 * place, 0.0), std::vector<double>(place, 0.0)};
    SC2_STATUT s;
    LOC_INEGALITES(testing::ELS, testing::ETAT, l.A, l.B, l.n, s);
    EXPECT_EQ(s.code, 0);
    return l;
  }
};

TEST_F(DesignInequalities, APointAtTheOriginBoundsTheUniformStrain) {
  testing::SectionBuilder b(testing::SECT);
  b.zone(1, ZONE_TYPE_NUAGE, 7, {{0.0, 0.0}}).parametres(1, 1e-4, 0.0);
  Sauver();
  Contexte();
  Lignes l = Inegalites();
  ASSERT_EQ(l.n, 2);
  EXPECT_EQ(std::vector<double>(l.A.begin(), l.A.begin() + 6), (std::vector<double>{-1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(l.B[0], -EMIN - 1e-10);
  EXPECT_EQ(l.B[1], EMAX - 1e-10);

  // A second reference strain of 0.002 shifts both bounds.
  SC2_STATUT s;
  GBD_ZONE_FIXER_EPSILON_M_Z(*dim_contexte().GLOB_PT_ZONES[0], 0.0, 0.002);
  // Saved after the strain changes, and the rows are then asked for state 2: the bounds become
  // 0.012 and 0.0015, each less 1e-10.
  Sauver(2);
  std::vector<double> A(6), B(2);
  std::int32_t n = 0;
  LOC_INEGALITES(testing::ELS, 2, A, B, n, s);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(B[0], (0.002 - EMIN) - 1e-10);
  EXPECT_EQ(B[1], (EMAX - 0.002) - 1e-10);
}

TEST_F(DesignInequalities, RowsCoverThePlaneAtEachCriticalPointWithTheZonesOwnStrain) {
  // A bar at (0.1, 0.2) with its own plane (1e-3, 0, 0) added: V = (1, 0.2,
  // -0.1), rows -V·d <= (1e-3 - EMIN) - 1e-10 and V·d <= (EMAX - 1e-3) - 1e-10.
  testing::SectionBuilder b(testing::SECT);
  b.zone(1, ZONE_TYPE_NUAGE, 7, {{0.1, 0.2}}).parametres(1, 1e-4, 0.0);
  b.deformation(1, TYPE_DEFORM_AJOUTEE, {1e-3, 0.0, 0.0});
  Sauver();
  Contexte();
  Lignes l = Inegalites();
  ASSERT_EQ(l.n, 2);
  EXPECT_EQ(std::vector<double>(l.A.begin(), l.A.begin() + 6), (std::vector<double>{-1, -0.2, 0.1, 1, 0.2, -0.1}));
  EXPECT_DOUBLE_EQ(l.B[0], (1e-3 - EMIN) - 1e-10);
  EXPECT_DOUBLE_EQ(l.B[1], (EMAX - 1e-3) - 1e-10);
}

TEST_F(DesignInequalities, ZonesThatDoNotFollowThePlaneGiveNoRow) {
  // Zone 1 imposed on its own (+1328), zone 2 inactive, zone 3 at
  // coefficient 0, zone 4 without material; only zone 5 gives rows.
  testing::SectionBuilder b(testing::SECT);
  b.zone(1, ZONE_TYPE_NUAGE, 7, {{0.0, 0.1}}).parametres(1, 1e-4, 0.0);
  // The same plane as the added one in the previous test, but as the zone's own strain it removes
  // the rows instead of shifting their bounds.
  b.deformation(1, TYPE_DEFORM_PROPRE, {1e-3, 0.0, 0.0});
  b.zone(2, ZONE_TYPE_NUAGE, 7, {{0.0, 0.1}}, false).parametres(2, 1e-4, 0.0);
  b.zone(3, ZONE_TYPE_NUAGE, 7, {{0.0, 0.1}}).parametres(3, 1e-4, 0.0).remplissage(3, 0.0);
  b.zone(4, ZONE_TYPE_NUAGE, ENGINE_MATERIAU_ABSENT, {{0.0, 0.1}}).parametres(4, 1e-4, 0.0);
  b.zone(5, ZONE_TYPE_NUAGE, 7, {{0.0, 0.1}}).parametres(5, 1e-4, 0.0);
  Sauver();
  Contexte();
  // One point with two bounds gives 2; any other zone let through would raise the count.
  EXPECT_EQ(Inegalites().n, 2);
}

TEST_F(DesignInequalities, TheRoomOfTheDriverHoldsEveryRow) {
  // Zones of 4, 4 and 10 points with both bounds: 2 × 18 = 36 rows, the
  // room NP = 2 × (4 + 4 + 10) that the driver gives each loading.
  testing::SectionBuilder b(testing::SECT);
  testing::Points dix;
  for (int i = 0; i < 10; ++i) dix.push_back({0.01 * i, -0.1});
  b.zone(1, ZONE_TYPE_CONTOUR, 7, testing::RectangleCentre(0.3, 0.5));
  b.zone(2, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 7, testing::RectangleCentre(0.1, 0.1));
  b.zone(3, ZONE_TYPE_NUAGE, 7, dix).parametres(3, 1e-4, 0.0);
  Sauver();
  Contexte();
  // No spare room: 8 + 8 + 20 rows fill all 108 coefficients and 36 bounds.
  EXPECT_EQ(Inegalites(36).n, 36);
}

TEST_F(DesignInequalities, TheLawOfAZoneOnTheTrace) {
  testing::SectionBuilder b(testing::SECT);
  b.zone(1, ZONE_TYPE_NUAGE, 7, {{0.0, 0.0}}).parametres(1, 1e-4, 0.0);
  Contexte();
  OuvrirTrace();
  SC2_STATUT s;
  LOC_EDIT_ZONE(*dim_contexte().GLOB_PT_ZONES[0], *GBD_LOI_LST_CHERCHER(7, testing::ELS, s));
  const std::string trace = Trace();
  // Searching backwards from position 0 can match only there, so this requires the trace to begin
  // with the text.
  EXPECT_EQ(trace.rfind("          ZONE Epsmin :", 0), 0u) << trace;
  EXPECT_NE(trace.find(" Epsmax :"), std::string::npos);
  EXPECT_NE(trace.find(" type trou : "), std::string::npos);
  EXPECT_NE(trace.find("\n               Intervalle - Epsilon:"), std::string::npos);
  EXPECT_NE(trace.find(" coefficients: "), std::string::npos);
}

}  // namespace
}  // namespace kvo::design_inequalities_test
