/*
 * Exercises the listing, merging and cutting of wall sets, each a list of junction points and a
 * list of walls. A wall names its two ends twice, by 1-based position in its set's point list and
 * by pointer to the point, so a set that is copied, merged or cut needs its pointers aimed anew at
 * its own points. Most cases build a small set, run one operation and then compare counts, labels,
 * positions and lengths, with a shared helper checking the pointers. Labels and positions are kept
 * apart throughout: a label may repeat within a set, a position may not.
 */
#include "shear/wall_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "core/stop.h"
#include "wall_fixture.h"

namespace kvo {
namespace {

using testing::add_point;
using testing::add_wall;
using testing::one_wall;
using testing::point_at;
using testing::wall_at;

// Checks that every wall of the set designates the set's own points at its
// positions.
void expect_aimed_at_own_points(CIS_DEFINITION_SECTION_EN_PAROIS& set, const std::string& where) {
  // Positions start at 1, not 0. Addresses are compared rather than coordinates, since a pointer
  // left on the source set's equal points would pass a comparison of values.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(set.M_PAROIS); ++i) {
    const CIS_PAROI& w = wall_at(set, i);
    EXPECT_EQ(w.PT_POINT_DEBUT_PAROI, &point_at(set, w.NUMERO_POINT_DEBUT_PAROI)) << where << " wall " << i;
    EXPECT_EQ(w.PT_POINT_FIN_PAROI, &point_at(set, w.NUMERO_POINT_FIN_PAROI)) << where << " wall " << i;
  }
}

// ---------------------------------------------------------------------------
// Listing of a set.

TEST(WallSetListing, TitlesThenWallsThenPoints) {
  testing::CapturedRun run;
  auto set = one_wall(0, 0, 1, 0, 0.1, 0.1);
  CIS_EDITER_PAROIS(set);
  const auto lines = testing::split_lines(run.console());
  // Two title lines, five for the wall and three for each of its two points, 13 in all. The wall
  // thus starts at index 2 and the points at 7 and 10. The assertion stops the test before a short
  // listing is indexed.
  ASSERT_EQ(lines.size(), 2u + 5u + 3u + 3u);
  EXPECT_EQ(lines[0], "         EDITION DES PAROIS EQUIVALENTES");
  EXPECT_EQ(lines[1], "         -------------------------------");
  // rfind with start 0 can match only at the beginning of the line, so this checks the prefix and
  // leaves the value after the colon free.
  EXPECT_EQ(lines[2].rfind(" Numero paroi......................:", 0), 0u);
  EXPECT_EQ(lines[7].rfind(" Numero point......................:", 0), 0u);
  EXPECT_EQ(lines[10].rfind(" Numero point......................:", 0), 0u);
}

TEST(WallSetListing, EmptySetListsItsTitlesOnly) {
  testing::CapturedRun run;
  // The lists of a default-constructed set have not been created, and the listing must cope with
  // that as with a count of zero.
  CIS_EDITER_PAROIS(CIS_DEFINITION_SECTION_EN_PAROIS{});
  EXPECT_EQ(testing::split_lines(run.console()).size(), 2u);
}

// ---------------------------------------------------------------------------
// Merging.

CIS_DEFINITION_SECTION_EN_PAROIS frame_of_two_walls() {
  // Labels 21 to 23 differ from positions 1 to 3, so a mix-up of the two shows. The walls are
  // given by position: wall 5 joins points 21 and 22 and is 1 m long, wall 6 joins 22 and 23 and
  // is 2 m long.
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  add_point(set, 21, 0.0, 0.0);
  add_point(set, 22, 1.0, 0.0);
  add_point(set, 23, 1.0, 2.0);
  add_wall(set, 5, 1, 2, 0.01, 0.01);
  add_wall(set, 6, 2, 3, 0.02, 0.03);
  return set;
}

TEST(WallSetMerge, IntoAnEmptySetMakesACopyAimedAtItsOwnPoints) {
  auto other = frame_of_two_walls();
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  CIS_FUSIONNER_PAROIS(set, other);
  ASSERT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), 3);
  ASSERT_EQ(VECTOR_NOMBRE(set.M_PAROIS), 2);
  EXPECT_EQ(set.M_POINTS_JONCTION.name(), "N_R");
  EXPECT_EQ(set.M_PAROIS.name(), "N_R");
  // The label 23 comes over unchanged, and as the receiving set held no points the walls'
  // positions are shifted by 0.
  EXPECT_EQ(point_at(set, 3).NUMERO_POINT, 23);
  EXPECT_EQ(wall_at(set, 2).NUMERO_PAROI, 6);
  EXPECT_EQ(wall_at(set, 2).NUMERO_POINT_DEBUT_PAROI, 2);
  EXPECT_EQ(wall_at(set, 2).NUMERO_POINT_FIN_PAROI, 3);
  EXPECT_EQ(wall_at(set, 2).EPAISSEUR_FIN_PAROI, 0.03);
  expect_aimed_at_own_points(set, "merged");

  // The copies are the set's own: changing the other set changes nothing.
  point_at(other, 3).COORDONNEE_Z = 99.0;
  // Read through the wall's pointer: it would give 99.0 if the wall still designated the other
  // set's point.
  EXPECT_EQ(wall_at(set, 2).PT_POINT_FIN_PAROI->COORDONNEE_Z, 2.0);
}

TEST(WallSetMerge, AnEmptyOtherSetChangesNothing) {
  auto set = frame_of_two_walls();
  CIS_DEFINITION_SECTION_EN_PAROIS empty;
  CIS_FUSIONNER_PAROIS(set, empty);
  EXPECT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), 3);
  EXPECT_EQ(VECTOR_NOMBRE(set.M_PAROIS), 2);
  expect_aimed_at_own_points(set, "after");

  // With nothing on either side the merge must not even create the lists, which a count of zero
  // alone would not show.
  CIS_DEFINITION_SECTION_EN_PAROIS none;
  CIS_FUSIONNER_PAROIS(none, empty);
  EXPECT_FALSE(none.M_POINTS_JONCTION.created());
  EXPECT_FALSE(none.M_PAROIS.created());
}

TEST(WallSetMerge, IntoANonEmptySetShiftsPositionsSoThatDiscretisationFindsTheRightPoints) {
  // The set: one wall along z at y = 5; the other: one wall along y at z = 0,
  // its points numbered 1 and 2 like the set's.
  auto set = one_wall(5.0, 0.0, 5.0, 2.0, 0.1, 0.1);
  // The set already holds two points, so positions 1 and 2 of this wall must become 3 and 4. The
  // labels 1 and 2 then occur twice in the merged set, which is why a label cannot serve to find a
  // point.
  auto other = one_wall(0.0, 0.0, 3.0, 0.0, 0.2, 0.2);
  CIS_FUSIONNER_PAROIS(set, other);
  ASSERT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), 4);
  EXPECT_EQ(wall_at(set, 2).NUMERO_POINT_DEBUT_PAROI, 3);
  EXPECT_EQ(wall_at(set, 2).NUMERO_POINT_FIN_PAROI, 4);
  EXPECT_EQ(point_at(set, 3).NUMERO_POINT, 1);  // labels are kept
  expect_aimed_at_own_points(set, "merged");

  CIS_DEFINITION_SECTION_EN_PAROIS result;
  // The step exceeds both walls, so they are copied whole and their lengths are measured from the
  // points they designate. Had the shift been lost, the second wall would measure 2.0 like the
  // first, instead of 3.0.
  ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, 1000.0, result));
  EXPECT_DOUBLE_EQ(wall_at(result, 1).LONGUEUR_PAROI, 2.0);
  EXPECT_DOUBLE_EQ(wall_at(result, 2).LONGUEUR_PAROI, 3.0);
  EXPECT_EQ(wall_at(result, 2).PT_POINT_FIN_PAROI->COORDONNEE_Y, 3.0);
  expect_aimed_at_own_points(result, "discretised");

  // Cut: the second wall's segments run from (0, 0) to (3, 0).
  ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, 1.0, result));
  // The 2 m wall gives two segments and the 3 m wall three, so walls 3 to 5 of the result come
  // from the second wall. The result of the previous call is replaced, not added to.
  ASSERT_EQ(VECTOR_NOMBRE(result.M_PAROIS), 5);
  EXPECT_EQ(wall_at(result, 3).PT_POINT_DEBUT_PAROI->COORDONNEE_Y, 0.0);
  EXPECT_EQ(wall_at(result, 3).PT_POINT_DEBUT_PAROI->COORDONNEE_Z, 0.0);
  EXPECT_EQ(wall_at(result, 5).PT_POINT_FIN_PAROI->COORDONNEE_Y, 3.0);
  EXPECT_EQ(wall_at(result, 5).EPAISSEUR_FIN_PAROI, 0.2);
  expect_aimed_at_own_points(result, "cut");
}

TEST(WallSetMerge, ASetMergedIntoItselfIsDoubled) {
  auto set = frame_of_two_walls();
  // Source and target are one object, so the list being read grows during the merge: only the
  // elements present at the start may be copied, with the shift taken from the initial count of 3.
  // Wall 4 is the copy of wall 2, its end moved from position 3 to 3 + 3 = 6.
  CIS_FUSIONNER_PAROIS(set, set);
  EXPECT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), 6);
  ASSERT_EQ(VECTOR_NOMBRE(set.M_PAROIS), 4);
  EXPECT_EQ(wall_at(set, 4).NUMERO_POINT_FIN_PAROI, 6);
  expect_aimed_at_own_points(set, "doubled");
}

TEST(WallSetMerge, APositionOutsideThePointListStops) {
  testing::CapturedRun run;
  auto other = frame_of_two_walls();
  // One past the three points of the other set. The target is empty, so no shift hides the bad
  // position.
  wall_at(other, 2).NUMERO_POINT_FIN_PAROI = 4;
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  EXPECT_RUN_STOP(CIS_FUSIONNER_PAROIS(set, other), EXIT_ABNORMAL);
  EXPECT_NE(run.console().find("Vector_pointer : pointage impossible"), std::string::npos) << run.console();

  // A position not given, shifted into a set that holds points, still stops.
  auto holder = one_wall(0.0, 0.0, 1.0, 0.0, 0.1, 0.1);
  // The shift by the holder's two points must not turn the marker into a position that looks
  // usable.
  wall_at(other, 2).NUMERO_POINT_FIN_PAROI = HUGE_NON_RENSEIGNE<std::int32_t>;
  // The console still holds the message of the first stop; searching from this mark makes sure
  // that the second stop wrote its own.
  const std::size_t mark = run.console().size();
  EXPECT_RUN_STOP(CIS_FUSIONNER_PAROIS(holder, other), EXIT_ABNORMAL);
  EXPECT_NE(run.console().find("Vector_pointer : pointage impossible", mark), std::string::npos) << run.console();
}

// ---------------------------------------------------------------------------
// Discretisation.

TEST(WallSetDiscretisation, DefaultStepCopiesTheSetWithLengths) {
  auto set = frame_of_two_walls();
  CIS_DEFINITION_SECTION_EN_PAROIS result;
  ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, 1000.0, result));
  ASSERT_EQ(VECTOR_NOMBRE(result.M_POINTS_JONCTION), 3);
  ASSERT_EQ(VECTOR_NOMBRE(result.M_PAROIS), 2);
  const double lengths[] = {1.0, 2.0};
  const std::int32_t numbers[] = {5, 6};
  for (std::int32_t i = 1; i <= 2; ++i) {
    EXPECT_EQ(wall_at(result, i).NUMERO_PAROI, numbers[i - 1]);
    EXPECT_DOUBLE_EQ(wall_at(result, i).LONGUEUR_PAROI, lengths[i - 1]);
    // The lengths are written into the source set as well as into the result, so the call modifies
    // its input.
    EXPECT_DOUBLE_EQ(wall_at(set, i).LONGUEUR_PAROI, lengths[i - 1]);
  }
  for (std::int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(point_at(result, i).NUMERO_POINT, point_at(set, i).NUMERO_POINT);
    // Equal labels at different addresses: the result owns copies of the points.
    EXPECT_NE(&point_at(result, i), &point_at(set, i));
  }
  expect_aimed_at_own_points(result, "result");
  expect_aimed_at_own_points(set, "source");
}

TEST(WallSetDiscretisation, WallCutIntoThreeSegments) {
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  add_point(set, 1, 0.0, 0.0);
  add_point(set, 2, 2.5, 0.0);
  add_wall(set, 7, 1, 2, 0.3, 0.1);
  CIS_DEFINITION_SECTION_EN_PAROIS result;
  // 2.5 m at a step of 1 m needs three segments of 0.833 m, hence two new points between the ends.
  ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, 1.0, result));

  // NP = 2 and NW = 7: new points 4 and 5 (3 is skipped), segments 8 to 10.
  ASSERT_EQ(VECTOR_NOMBRE(result.M_POINTS_JONCTION), 4);
  EXPECT_EQ(point_at(result, 3).NUMERO_POINT, 4);
  EXPECT_EQ(point_at(result, 4).NUMERO_POINT, 5);
  EXPECT_NEAR(point_at(result, 3).COORDONNEE_Y, 2.5 / 3.0, 1e-15);
  EXPECT_NEAR(point_at(result, 4).COORDONNEE_Y, 5.0 / 3.0, 1e-15);
  EXPECT_EQ(point_at(result, 4).COORDONNEE_Z, 0.0);

  ASSERT_EQ(VECTOR_NOMBRE(result.M_PAROIS), 3);
  // New points are appended after the original ones, at positions 3 and 4, while the wall's ends
  // keep 1 and 2. The chain along the wall therefore reads 1, 3, 4, 2 and positions do not
  // increase along it.
  const std::int32_t starts[] = {1, 3, 4}, ends[] = {3, 4, 2};
  // The thickness varies linearly from 0.3 to 0.1, losing 0.2 / 3 per segment: 0.3, 0.2333,
  // 0.1667, 0.1. Segment k runs from t[k - 1] to t[k], so neighbours agree at their common point.
  const double t[] = {0.3, 0.3 - 0.2 / 3.0, 0.3 - 0.4 / 3.0, 0.1};
  for (std::int32_t k = 1; k <= 3; ++k) {
    const CIS_PAROI& segment = wall_at(result, k);
    EXPECT_EQ(segment.NUMERO_PAROI, 7 + k);
    EXPECT_EQ(segment.NUMERO_POINT_DEBUT_PAROI, starts[k - 1]) << "segment " << k;
    EXPECT_EQ(segment.NUMERO_POINT_FIN_PAROI, ends[k - 1]) << "segment " << k;
    EXPECT_NEAR(segment.LONGUEUR_PAROI, 2.5 / 3.0, 1e-15);
    EXPECT_NEAR(segment.EPAISSEUR_DEBUT_PAROI, t[k - 1], 1e-15) << "segment " << k;
    EXPECT_NEAR(segment.EPAISSEUR_FIN_PAROI, t[k], 1e-15) << "segment " << k;
  }
  // The last segment ends on the copy of the wall's original end point, not on a new point laid
  // over it.
  EXPECT_EQ(wall_at(result, 3).PT_POINT_FIN_PAROI, &point_at(result, 2));
  expect_aimed_at_own_points(result, "segments");
  EXPECT_DOUBLE_EQ(wall_at(set, 1).LONGUEUR_PAROI, 2.5);
}

TEST(WallSetDiscretisation, NewPointsOfTwoCutWallsSkipOneNumberEach) {
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  add_point(set, 1, 0.0, 0.0);
  add_point(set, 2, 2.0, 0.0);
  add_point(set, 3, 0.0, 1.0);
  add_point(set, 4, 2.0, 1.0);
  add_wall(set, 1, 1, 2, 0.1, 0.1);
  add_wall(set, 2, 3, 4, 0.1, 0.1);
  CIS_DEFINITION_SECTION_EN_PAROIS result;
  // Each 2 m wall exceeds the 1.5 m step and is cut into two segments of 1 m, which adds one point
  // per wall.
  ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, 1.5, result));
  ASSERT_EQ(VECTOR_NOMBRE(result.M_POINTS_JONCTION), 6);
  // The highest label given is 4. The first cut passes over 5 and uses 6, the second passes over 7
  // and uses 8, although the points' positions 5 and 6 follow on without a gap.
  EXPECT_EQ(point_at(result, 5).NUMERO_POINT, 6);
  EXPECT_EQ(point_at(result, 6).NUMERO_POINT, 8);
  EXPECT_EQ(point_at(result, 6).COORDONNEE_Y, 1.0);
  EXPECT_EQ(point_at(result, 6).COORDONNEE_Z, 1.0);
  ASSERT_EQ(VECTOR_NOMBRE(result.M_PAROIS), 4);
  // The second wall's segments come after both of the first wall's, and go from position 3 through
  // the new point 6 to position 4.
  EXPECT_EQ(wall_at(result, 3).NUMERO_POINT_DEBUT_PAROI, 3);
  EXPECT_EQ(wall_at(result, 3).NUMERO_POINT_FIN_PAROI, 6);
  EXPECT_EQ(wall_at(result, 1).NUMERO_PAROI, 3);  // NW = 2: segments 3 to 6
  EXPECT_EQ(wall_at(result, 4).NUMERO_PAROI, 6);
  expect_aimed_at_own_points(result, "segments");
}

TEST(WallSetDiscretisation, WallsNoLongerThanTheStepStayWhole) {
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  add_point(set, 1, 0.0, 0.0);
  add_point(set, 2, 0.0, 1.0);
  add_wall(set, 4, 1, 2, 0.1, 0.2);  // exactly the step long
  add_wall(set, 9, 2, 2, 0.1, 0.1);  // zero length
  CIS_DEFINITION_SECTION_EN_PAROIS result;
  ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, 1.0, result));
  EXPECT_EQ(VECTOR_NOMBRE(result.M_POINTS_JONCTION), 2);
  ASSERT_EQ(VECTOR_NOMBRE(result.M_PAROIS), 2);
  // With nothing cut, the walls keep their own labels 4 and 9, where the segments of a cut wall
  // are numbered anew.
  EXPECT_EQ(wall_at(result, 1).NUMERO_PAROI, 4);
  EXPECT_EQ(wall_at(result, 1).EPAISSEUR_FIN_PAROI, 0.2);
  EXPECT_EQ(wall_at(result, 1).LONGUEUR_PAROI, 1.0);
  EXPECT_EQ(wall_at(result, 2).NUMERO_PAROI, 9);
  EXPECT_EQ(wall_at(result, 2).LONGUEUR_PAROI, 0.0);
  expect_aimed_at_own_points(result, "whole");
}

// The rounding of a single-precision read: half the spacing of floats about
// the value, which bounds how far any real was moved to reach it.
TEST(WallSetDiscretisation, SinglePrecisionRoundingOfAValue) {
  // Floats are 2^-23 apart just above 1 and 2^-24 apart just below. At a power of two the wider
  // spacing counts, and half of it is 2^-24.
  EXPECT_EQ(CIS_ARRONDI_SIMPLE_PRECISION(1.0), std::ldexp(1.0, -24));
  EXPECT_EQ(CIS_ARRONDI_SIMPLE_PRECISION(1000.0), std::ldexp(1.0, -15));  // floats 2^-14 apart in [512, 1024)
  EXPECT_EQ(CIS_ARRONDI_SIMPLE_PRECISION(-1000.0), std::ldexp(1.0, -15));
  // 0.15 lies in [0.125, 0.25), where floats are 2^-26 apart.
  EXPECT_EQ(CIS_ARRONDI_SIMPLE_PRECISION(0.15), std::ldexp(1.0, -27));
  // 999999 lies in [2^19, 2^20), where floats are 2^-4 = 0.0625 apart.
  EXPECT_EQ(CIS_ARRONDI_SIMPLE_PRECISION(999999.0), 0.03125);
  // Zero, NaN and infinity have no useful spacing and give 0, so they add nothing to a tolerance.
  EXPECT_EQ(CIS_ARRONDI_SIMPLE_PRECISION(0.0), 0.0);
  EXPECT_EQ(CIS_ARRONDI_SIMPLE_PRECISION(std::numeric_limits<double>::quiet_NaN()), 0.0);
  EXPECT_EQ(CIS_ARRONDI_SIMPLE_PRECISION(std::numeric_limits<double>::infinity()), 0.0);
  // Every real rounded to single precision lies within the bound of the
  // value read, across binades and at their edges.
  for (const double x : {0.1, 0.15, 0.3, 999.85, 1000.15, 1023.99999, 1024.00001, 12.85, 999999.15, 5.0e6 + 0.7})
    for (const double v : {x, -x}) {
      const double lu = static_cast<double>(static_cast<float>(v));
      // The bound is taken at the value read, the only one known after a read. 1023.99999, for
      // one, becomes 1024, in the next binade, and must still lie within the bound computed there.
      EXPECT_LE(std::abs(lu - v), CIS_ARRONDI_SIMPLE_PRECISION(lu)) << v;
    }
}

// A wall is cut into the fewest segments no longer than the step, a length
// within its tolerance of a multiple of the step counting as that multiple,
// the step taken with its own single-precision rounding r: k segments as
// long as the length is at most k (step + r) + tolerance, one more beyond.
TEST(WallSetDiscretisation, SegmentCountAtTheEdgeOfTheTolerance) {
  const double pas = 0.15;
  const double r = std::ldexp(1.0, -27);
  const double t = 8.6e-5;
  // The longest length still counted as two steps: 2 x (0.15 + 7.45e-9) + 8.6e-5, about 0.300086.
  // The cases 1e-12 on either side of it show the count change from 2 to 3.
  const double bord = 2.0 * (pas + r) + t;
  struct Cas {
    const char* nom;
    double longueur, pas, tolerance, segments;
  };
  // The step's own rounding r absorbs double-precision noise: 13.15 - 12.85 is not exactly 0.3 but
  // lies far within 2 r = 1.5e-8 of it. It does not absorb a micrometre, so 0.150001 takes two
  // segments even with a zero tolerance.
  const Cas cas[] = {
      {"two steps", 0.3, pas, 0.0, 2},
      {"two steps, drawn 13 m away in double", 13.15 - 12.85, pas, 0.0, 2},
      {"just within the tolerance", bord - 1e-12, pas, t, 2},
      {"just beyond the tolerance", bord + 1e-12, pas, t, 3},
      {"the same length without tolerance", bord - 1e-12, pas, 0.0, 3},
      {"exactly the step", 0.15, pas, 0.0, 1},
      {"shorter than the step", 0.1, pas, t, 1},
      {"a tolerance longer than the wall", 0.16, pas, 1.0, 1},
      {"a micrometre over the step", 0.15 + 1e-6, pas, 0.0, 2},
      {"seven steps", 1.0, pas, t, 7},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CIS_NOMBRE_SEGMENTS(c.longueur, c.pas, c.tolerance), c.segments) << c.nom;
}

// The tolerance of a wall is the most its length moves when each coordinate
// of its ends moves by its rounding: along y and z, the two ends' roundings
// added, and the vector of the two.
TEST(WallSetDiscretisation, ToleranceOfAWallFromItsEnds) {
  const double r = std::ldexp(1.0, -15);  // at 512 to 1024 m
  auto set = one_wall(1000.2, 999.85, 1000.2, 1000.15, 0.01, 0.01);
  // Both axes count even though the wall is parallel to z: 2 r = 6.1e-5 along each, which gives
  // about 8.6e-5 together, the tolerance used in the segment count cases above.
  EXPECT_EQ(CIS_TOLERANCE_LONGUEUR_PAROI(point_at(set, 1), point_at(set, 2)), std::hypot(2.0 * r, 2.0 * r));
  // 0.2 and 0.15 share the binade [0.125, 0.25), whose rounding is 2^-27, and the sign of z plays
  // no part. The tolerance falls to about 2.1e-8.
  auto origine = one_wall(0.2, -0.15, 0.2, 0.15, 0.01, 0.01);
  EXPECT_EQ(CIS_TOLERANCE_LONGUEUR_PAROI(point_at(origine, 1), point_at(origine, 2)),
            std::hypot(2.0 * std::ldexp(1.0, -27), 2.0 * std::ldexp(1.0, -27)));
}

// The web of the guide's box (0.30 m between z = -0.15 and 0.15) drawn
// 1,000 m away with its coordinates read in single precision is 0.30005 m
// long (999.85 and 1000.15 each 2.4E-5 off, apart): cut in two at the
// step 0.15 read in single precision, as at the origin, never in three; a
// wall truly longer than two steps by more than its tolerance is cut in
// three. The node falls at mid-height.
TEST(WallSetDiscretisation, FarWallReadInSinglePrecisionCutAsAtTheOrigin) {
  // Rounds to the nearest float and widens back to double, which is exact, so the value carries
  // just the error of a single-precision read.
  const auto simple = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  const double pas = simple(0.15);
  struct Cas {
    const char* nom;
    double z1, z2;
    std::int32_t segments;
  };
  // Two steps plus the tolerance reach about 0.300086 at 1,000 m: the length 0.30005 stays below,
  // 0.3002 goes beyond. At 10 km the coordinates along z round by up to 2^-11, so the tolerance
  // grows to about 9.8e-4 and covers the length read, 0.30078.
  const Cas cas[] = {
      {"at the origin", simple(-0.15), simple(0.15), 2},
      {"1,000 m away", simple(999.85), simple(1000.15), 2},
      {"1,000 m away, 0.2 mm longer", simple(999.85), simple(1000.1502), 3},
      {"10 km away", simple(9999.85), simple(10000.15), 2},
  };
  for (const Cas& c : cas) {
    auto set = one_wall(simple(1000.2), c.z1, simple(1000.2), c.z2, 0.01, 0.01);
    CIS_DEFINITION_SECTION_EN_PAROIS result;
    ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, pas, result)) << c.nom;
    EXPECT_EQ(VECTOR_NOMBRE(result.M_PAROIS), c.segments) << c.nom;
    if (c.segments == 2) {
      // The sole new point stands at position 3, after the two ends. With three segments no node
      // falls at mid-height, so the check is limited to two.
      EXPECT_EQ(point_at(result, 3).COORDONNEE_Z, c.z1 + (c.z2 - c.z1) / 2.0) << c.nom;
    }
  }
}

TEST(WallSetDiscretisation, SegmentsKeepTheAreaAndMomentsOfTheirWall) {
  struct Case {
    const char* name;
    double y1, z1, y2, z2, t1, t2, step;
  } cases[] = {
      {"constant", -0.4, 1.2, 2.3, -0.7, 0.12, 0.12, 0.3},
      {"tapered", 0.5, -1.0, -1.5, 2.0, 0.25, 0.05, 0.17},
      {"tapered along y", 0.0, 0.0, 2.5, 0.0, 0.3, 0.1, 1.0},
  };
  for (const Case& c : cases) {
    auto set = one_wall(c.y1, c.z1, c.y2, c.z2, c.t1, c.t2);
    CIS_DEFINITION_SECTION_EN_PAROIS result;
    ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, c.step, result));
    // Guards against a wall left whole, for which the comparison below would hold trivially. The
    // last case gives the fewest segments, three for 2.5 m.
    EXPECT_GT(VECTOR_NOMBRE(result.M_PAROIS), 2) << c.name;
    const MomentsParois whole = testing::moments_of(set);
    const MomentsParois segments = testing::moments_of(result);
    // The margin is relative to each entry, so an entry that is zero for the whole wall must be
    // exactly zero for the segments too.
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(segments[k], whole[k], 1e-12 * std::abs(whole[k])) << c.name << " entry " << k + 1;
  }
}

TEST(WallSetDiscretisation, ResultMayBeTheSetItself) {
  auto set = one_wall(0.0, 0.0, 2.5, 0.0, 0.3, 0.1);
  // The source must be read in full before the result is emptied, since here they are the same
  // object.
  ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, 1.0, set));
  EXPECT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), 4);
  EXPECT_EQ(VECTOR_NOMBRE(set.M_PAROIS), 3);
  expect_aimed_at_own_points(set, "in place");
}

TEST(WallSetDiscretisation, TooManyPointsIsRefusedBeforeCutting) {
  // The limit is 2000 points, ends included: 1999 segments need 1998 inner points plus 2 ends, and
  // one more segment is refused. A step of 1e-300 asks for 1e300 segments, so the count must be
  // judged before it is put in a 32-bit integer.
  struct Case {
    const char* name;
    double length, step;
    bool accepted;
  } cases[] = {
      {"2000 points", 1999.0, 1.0, true},
      {"2001 points", 2000.0, 1.0, false},
      {"tiny step", 1.0, 1e-12, false},
      {"step beyond 32 bits of segments", 1.0, 1e-300, false},
      {"zero step", 1.0, 0.0, false},
      {"negative step", 1.0, -1.0, false},
  };
  for (const Case& c : cases) {
    auto set = one_wall(0.0, 0.0, c.length, 0.0, 0.1, 0.1);
    // The result held something before: it is emptied either way.
    auto result = one_wall(0.0, 0.0, 1.0, 0.0, 0.1, 0.1);
    EXPECT_EQ(CIS_DISCRETISER_PAROIS(set, c.step, result), c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_EQ(VECTOR_NOMBRE(result.M_POINTS_JONCTION), 2000) << c.name;
    } else {
      // A refusal leaves the result empty rather than with its former wall, so a caller that
      // ignores the returned value finds no stale geometry.
      EXPECT_EQ(VECTOR_NOMBRE(result.M_POINTS_JONCTION), 0) << c.name;
      EXPECT_EQ(VECTOR_NOMBRE(result.M_PAROIS), 0) << c.name;
    }
    EXPECT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), 2) << c.name;
  }
}

TEST(WallSetDiscretisation, TinyStepIsRefusedAtOnceWithoutAllocating) {
  auto set = one_wall(0.0, 0.0, 1.0, 0.0, 0.1, 0.1);
  CIS_DEFINITION_SECTION_EN_PAROIS result;
  // Read after both sets are built, so that the difference covers the call alone.
  const long before = testing::allocations_so_far();
  EXPECT_FALSE(CIS_DISCRETISER_PAROIS(set, 1e-12, result));
  EXPECT_EQ(testing::allocations_so_far() - before, 0);
  EXPECT_FALSE(result.M_POINTS_JONCTION.created());
  EXPECT_FALSE(result.M_PAROIS.created());
}

TEST(WallSetDiscretisation, NumbersThatWouldPassThe32BitRangeAreRefused) {
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  // The highest label sits on the first point. At step 1.0 the wall needs nine new points, the
  // last numbered 2147483640 + 1 + 9 = 2147483650, past the largest 32-bit value 2147483647. At
  // step 2.0 four suffice, ending at 2147483645.
  add_point(set, 2147483640, 0.0, 0.0);
  add_point(set, 2, 10.0, 0.0);
  add_wall(set, 1, 1, 2, 0.1, 0.1);
  CIS_DEFINITION_SECTION_EN_PAROIS result;
  EXPECT_FALSE(CIS_DISCRETISER_PAROIS(set, 1.0, result));
  EXPECT_TRUE(CIS_DISCRETISER_PAROIS(set, 2.0, result));
  EXPECT_EQ(point_at(result, 6).NUMERO_POINT, 2147483645);
}

TEST(WallSetDiscretisation, PointNumbersNotGivenDoNotCountAsHighest) {
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  add_point(set, 3, 0.0, 0.0);
  // A default point carries no number, only the marker for a value not given; its coordinates are
  // filled in below so that the wall can be measured.
  VECTOR_AJOUTER(set.M_POINTS_JONCTION, CIS_POINT_JONCTION_PAROIS{});
  point_at(set, 2).COORDONNEE_Y = 2.0;
  point_at(set, 2).COORDONNEE_Z = 0.0;
  add_wall(set, HUGE_NON_RENSEIGNE<std::int32_t>, 1, 2, 0.1, 0.1);
  CIS_DEFINITION_SECTION_EN_PAROIS result;
  ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, 1.0, result));
  // The highest number given is 3, so 4 is passed over and the new point is 5. No wall has a
  // number, so the segments count from 1.
  EXPECT_EQ(point_at(result, 3).NUMERO_POINT, 5);
  EXPECT_EQ(wall_at(result, 1).NUMERO_PAROI, 1);
  EXPECT_EQ(wall_at(result, 2).NUMERO_PAROI, 2);
}

TEST(WallSetDiscretisation, APositionOutsideThePointListStops) {
  testing::CapturedRun run;
  auto set = one_wall(0.0, 0.0, 2.0, 0.0, 0.1, 0.1);
  // Zero lies just below the first valid position. It stops the run, whereas an unusable step is
  // merely refused with a false return.
  wall_at(set, 1).NUMERO_POINT_DEBUT_PAROI = 0;
  CIS_DEFINITION_SECTION_EN_PAROIS result;
  EXPECT_RUN_STOP(CIS_DISCRETISER_PAROIS(set, 1.0, result), EXIT_ABNORMAL);
  EXPECT_NE(run.console().find("Vector_pointer : pointage impossible"), std::string::npos) << run.console();
}

}  // namespace
}  // namespace kvo
