/*
 * Builds small sections through SectionBuilder and checks the areas the engine derives from them.
 * Each test chains zones, their parameters, fills and mother links, has the section assembled with
 * modele(1), and stops there if the code is not 0. The net areas are then asked for by zone
 * number, while the last test hands single entries of the shared section model to the area
 * functions. Expected values are worked out by hand from the rectangles and the bar parameters.
 */
#include "engine/mechanics/zone_areas.h"

#include "engine/mechanics/detail.h"

#include <gtest/gtest.h>

#include "engine/laws/law_interface.h"
#include "engine/mechanics/mechanics_fixture.h"

namespace kvo::zone_areas_test {
namespace {

using testing::RectangleCentre;
using testing::SectionBuilder;

class ZoneAreas : public testing::MechanicsFixture {
 protected:
  void SetUp() override {
    testing::MechanicsFixture::SetUp();
    testing::LoiLineaire(1, 30000.0, TYPE_TROU_ENCOMBREMENT);
    testing::LoiLineaire(2, 200000.0, TYPE_TROU_ENCOMBREMENT);
  }
};

// Concrete 0.4 x 0.6 (A = 0.24) holding a void 0.1 x 0.2 (a = 0.02) and
// four bars of bulk p = 5e-4: net area A - a - 4p.
TEST_F(ZoneAreas, TheNetAreaOfAZone) {
  for (const double c : {1.0, 0.0}) {
    // The second pass needs an empty engine, and after the reset the two laws have to be declared
    // again, hence the explicit SetUp.
    engine_reset();
    SetUp();
    SectionBuilder sb;
    sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.4, 0.6))
        .zone(2, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.1, 0.2, 0.0, 0.1), false)
        .mere(2, 1)
        .zone(3, ZONE_TYPE_NUAGE, 2, {{0.1, -0.2}, {-0.1, -0.2}, {0.1, 0.25}, {-0.1, 0.25}})
        .parametres(3, 3e-4, 5e-4)
        .remplissage(3, c)
        .mere(3, 1);
    ASSERT_EQ(sb.modele(1).code, 0);
    // With c = 1 the bars take off 4 x 5e-4 = 0.002, leaving 0.218; with c = 0 they take off
    // nothing, leaving 0.22.
    EXPECT_NEAR(EFF_SURFACE_RANG_ZONE(1), 0.24 - 0.02 - c * 4 * 5e-4, 1e-15) << c;
    EXPECT_NEAR(EFF_SURFACE_ZONE(1), 0.24 - 0.02 - c * 4 * 5e-4, 1e-15) << c;
    EXPECT_EQ(EFF_SURFACE_RANG_ZONE(2), 0.0);  // inactive
    // The bars' own area uses their matter parameter, not their fill.
    EXPECT_NEAR(EFF_SURFACE_ZONE(3), 4 * 3e-4, 1e-18);
    // A number that belongs to no zone gives a zero area.
    EXPECT_EQ(EFF_SURFACE_ZONE(99), 0.0);
  }
}

// A designable hollow of area b = 0.08 and fill c holding a void v = 0.01
// takes v + c (b - v) off its mother.
TEST_F(ZoneAreas, AHollowDaughterTakesItsOwnDaughtersInFull) {
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 1.0))
      .zone(2, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(0.2, 0.4))
      .remplissage(2, 0.25)
      .mere(2, 1)
      .zone(3, ZONE_TYPE_CONTOUR, ENGINE_MATERIAU_ABSENT, RectangleCentre(0.1, 0.1), false)
      .mere(3, 2);
  ASSERT_EQ(sb.modele(1).code, 0);
  // Here the daughter takes 0.01 + 0.25 x 0.07 = 0.0275, leaving 0.9725. The daughter's own area
  // below ignores its fill.
  EXPECT_NEAR(EFF_SURFACE_ZONE(1), 1.0 - (0.01 + 0.25 * (0.08 - 0.01)), 1e-15);
  EXPECT_NEAR(EFF_SURFACE_ZONE(2), 0.08 - 0.01, 1e-15);
}

TEST_F(ZoneAreas, AreasOfOneEntry) {
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, {{0, 0}, {0, 1}, {2, 1}, {2, 0}})  // clockwise
      .zone(2, ZONE_TYPE_CONTOUR, 1, {{0, 0}, {1, 1}})
      .zone(3, ZONE_TYPE_PROFIL, 2, {{0, 0}})
      .parametres(3, 0.01, 0.01)
      .zone(4, ZONE_TYPE_PROFIL, 2, {{0, 0}, {3, 4}, {3, 5}})
      .parametres(4, 0.01, 0.02)
      .zone(5, ZONE_TYPE_NUAGE, 2, {{0, 0}, {1, 1}})
      .parametres(5, 0.0, 0.0);
  ASSERT_EQ(sb.modele(1).code, 0);
  const SectionModel& m = section_model();
  // The area of a contour is signed, so the clockwise 2 x 1 rectangle gives -2.
  EXPECT_EQ(LOC_SURFACE_ZONE(m.GLOB_LOC_ZONES[0]), -2.0);
  EXPECT_EQ(LOC_SURFACE_ZONE(m.GLOB_LOC_ZONES[1]), 0.0);
  EXPECT_EQ(LOC_SURFACE_ZONE(m.GLOB_LOC_ZONES[2], true), 0.0);
  // The outline measures 5 + 1 = 6. The flag true picks the first parameter, 0.01, and its absence
  // the second, 0.02.
  EXPECT_DOUBLE_EQ(LOC_SURFACE_ZONE(m.GLOB_LOC_ZONES[3], true), 0.01 * 6.0);
  EXPECT_DOUBLE_EQ(LOC_SURFACE_ZONE(m.GLOB_LOC_ZONES[3]), 0.02 * 6.0);
  EXPECT_EQ(LOC_SURFACE_ZONE(m.GLOB_LOC_ZONES[4], true), 0.0);
  EXPECT_EQ(LOC_PARAM_SURFACE(m.GLOB_LOC_ZONES[0], true), 1.0);
  EXPECT_EQ(LOC_PARAM_SURFACE(m.GLOB_LOC_ZONES[3], true), 0.01);
  EXPECT_EQ(LOC_PARAM_SURFACE(m.GLOB_LOC_ZONES[3]), 0.02);
}

}  // namespace
}  // namespace kvo::zone_areas_test
