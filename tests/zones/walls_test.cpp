/*
 * Checks how facing sides of section zones are paired into walls, and how the walls' mean lines
 * are put in order. Small builders make points, sides and lists, and leave unset whatever a test
 * does not need. The tests go from a single pair of sides, through the construction over a whole
 * list with its completion, to the free pieces of a side and the chaining of mean lines. Walls
 * refer to sides by number, zone and position, so most expectations rest on these three as well as
 * on coordinates. Impossible inputs must stop the run with a given message, which one shared
 * helper checks.
 */
#include "zones/walls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

// Marks an integer field as not given. A pair of sides that makes no wall is recognised by a wall
// number still at this value.
constexpr std::int32_t kNonDonneWalls = HUGE_NON_RENSEIGNE<std::int32_t>;

KVO_POINT point_paroi(double y, double z, std::int32_t numero = kNonDonneWalls) {
  KVO_POINT p;
  p.m_le_y = y;
  p.m_le_z = z;
  p.m_le_numero = numero;
  return p;
}

// The three optional arguments are, in order, zone, position and side number. All are plain
// integers, so swapping two of them compiles silently and changes which sides get paired.
KVO_SEGMENT segment_paroi(double y0, double z0, double y1, double z1, std::int32_t zone = kNonDonneWalls,
                    std::int32_t position = kNonDonneWalls, std::int32_t numero = kNonDonneWalls) {
  KVO_SEGMENT s;
  s.point_origine = point_paroi(y0, z0);
  s.point_extremite = point_paroi(y1, z1);
  s.m_le_numero_zone = zone;
  s.m_la_position = position;
  s.m_le_numero_segment = numero;
  return s;
}

UEF_VECTOR liste(const std::vector<KVO_SEGMENT>& segments) {
  UEF_VECTOR v;
  VECTOR_CREER(v, "segments", KVO_SEGMENT{});
  for (const auto& s : segments) VECTOR_AJOUTER(v, s);
  return v;
}

// Ranks in a UEF_VECTOR start at 1, so the first wall is paroi(parois, 1).
KVO_PAROI paroi(const UEF_VECTOR& parois, std::int32_t i) { return KVO_CP_PAROI(*parois.element(i)); }

void expect_point(const KVO_POINT& p, double y, double z, const std::string& what) {
  EXPECT_NEAR(p.m_le_y, y, 1e-12) << what;
  EXPECT_NEAR(p.m_le_z, z, 1e-12) << what;
}

void expect_segment(const KVO_SEGMENT& s, double y0, double z0, double y1, double z1, const std::string& what) {
  expect_point(s.point_origine, y0, z0, what + " origin");
  expect_point(s.point_extremite, y1, z1, what + " end");
}

std::string first_line(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  return line;
}

// Runs the call, which must stop the run with the message on the console.
void expect_stop(const std::function<void()>& appel, const std::string& message) {
  // The capture has to exist before the call runs, as the console text is read from it once the
  // stop has been caught.
  CapturedRun run;
  EXPECT_RUN_STOP(appel(), EXIT_STOP_CODE_1);
  // Lines in list form: a blank, then the text.
  EXPECT_EQ(first_line(run.console()), " " + message);
  // The line asking the user to warn the administrator must start a line of its own after the
  // message, hence the leading line break in the search.
  EXPECT_NE(run.console().find("\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"), std::string::npos) << message;
}

TEST(WallOfTwoSides, EndsThicknessAndMeanLine) {
  struct Case {
    const char* what;
    KVO_SEGMENT premier, second;
    double distance;
    bool existe;
    double p1y = 0, p1z = 0, q1y = 0, q1z = 0, p2y = 0, p2z = 0, q2y = 0, q2z = 0;  // ends on each side
    double epaisseur = 0;
    double my0 = 0, mz0 = 0, my1 = 0, mz1 = 0;  // mean line
  } cases[] = {
      {"same stretch 0.2 apart", segment_paroi(0, 0, 1, 0), segment_paroi(0, 0.2, 1, 0.2), 0.3, true,
       0, 0, 0, 0.2, 1, 0, 1, 0.2, 0.2, 0, 0.1, 1, 0.1},
      {"probes too short", segment_paroi(0, 0, 1, 0), segment_paroi(0, 0.2, 1, 0.2), 0.1, false},
      // The second starts inside the first and ends beyond it: the first end
      // comes from its origin, the second from the first side's end.
      {"partial overlap", segment_paroi(0, 0, 1, 0), segment_paroi(0.5, 0.2, 1.5, 0.2), 0.3, true,
       0.5, 0, 0.5, 0.2, 1, 0, 1, 0.2, 0.2, 0.25, 0.1, 1.25, 0.1},
      // Along the diagonal, the lines y = z and y = z - 0.2, 0.2 / sqrt(2)
      // apart: the probe from (0, 0) meets the second side at (-0.1, 0.1);
      // the one from the first side's end (1, 1) misses it, and the one from
      // the second side's end (0.8, 1) meets the first side at (0.9, 0.9).
      {"slanted, shifted", segment_paroi(0, 0, 1, 1), segment_paroi(-0.2, 0, 0.8, 1), 0.3, true,
       0, 0, -0.1, 0.1, 0.9, 0.9, 0.8, 1, 0.1 * std::sqrt(2.0), -0.1, 0, 0.9, 1},
      // Running opposite ways, the mean line shrinks to a point_paroi: no wall,
      // and the run goes on.
      {"opposite ways", segment_paroi(0, 0, 1, 0), segment_paroi(1, 0.2, 0, 0.2), 0.3, false},
  };
  for (const auto& c : cases) {
    // The third argument is the reach of the probes: at 0.2 apart, 0.3 finds the other side and
    // 0.1 does not. The last argument is the number given to the wall if there is one.
    const KVO_PAROI w = KVO_PAROI_COMMUNE_SEGMENTS(c.premier, c.second, c.distance, 4);
    if (!c.existe) {
      // Without a wall the call still returns a record, with its number, sides and thickness all
      // unset. Callers must test for that before using it.
      EXPECT_EQ(w.m_le_numero_paroi, kNonDonneWalls) << c.what;
      EXPECT_FALSE(w.m_le_segment_1.has_value()) << c.what;
      EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(w.m_l_epaisseur)) << c.what;
      continue;
    }
    EXPECT_EQ(w.m_le_numero_paroi, 4) << c.what;
    expect_point(w.point_origine_1, c.p1y, c.p1z, std::string(c.what) + " P1");
    expect_point(w.point_origine_2, c.q1y, c.q1z, std::string(c.what) + " Q1");
    expect_point(w.point_extremite_1, c.p2y, c.p2z, std::string(c.what) + " P2");
    expect_point(w.point_extremite_2, c.q2y, c.q2z, std::string(c.what) + " Q2");
    EXPECT_NEAR(w.m_l_epaisseur, c.epaisseur, 1e-12) << c.what;
    expect_segment(w.m_le_segment_moyen, c.my0, c.mz0, c.my1, c.mz1, std::string(c.what) + " mean");
    ASSERT_TRUE(w.m_le_segment_1 && w.m_le_segment_2) << c.what;
    // The wall keeps both sides whole, not cut to the stretch they share: in the partial overlap
    // the first side is still (0, 0)-(1, 0), although the wall begins at 0.5.
    expect_segment(*w.m_le_segment_1, c.premier.point_origine.m_le_y, c.premier.point_origine.m_le_z,
                   c.premier.point_extremite.m_le_y, c.premier.point_extremite.m_le_z, c.what);
    expect_segment(*w.m_le_segment_2, c.second.point_origine.m_le_y, c.second.point_origine.m_le_z,
                   c.second.point_extremite.m_le_y, c.second.point_extremite.m_le_z, c.what);
  }
}

// The wall takes a position only when both sides agree on it. For 1 and 2 it stays unset, although
// the geometry is that of a pair that does make a wall.
TEST(WallOfTwoSides, CommonPosition) {
  struct Case {
    std::int32_t p1, p2, commune;
  } cases[] = {{1, 1, 1}, {2, 2, 2}, {1, 2, kNonDonneWalls}};
  for (const auto& c : cases) {
    const KVO_PAROI w = KVO_PAROI_COMMUNE_SEGMENTS(segment_paroi(0, 0, 1, 0, 1, c.p1), segment_paroi(0, 0.2, 1, 0.2, 2, c.p2), 0.3, 1);
    EXPECT_EQ(w.m_la_position_commune, c.commune) << c.p1 << " " << c.p2;
  }
}

// The probes reach across at the first end only: from the second side's
// origin (0, 0.2) the probe meets the first side near y = 0.04; at the other
// end the second side has climbed to z = 0.5 and more, out of reach.
TEST(WallOfTwoSides, OneEndOnlyStops) {
  expect_stop([] { KVO_PAROI_COMMUNE_SEGMENTS(segment_paroi(0, 0, 1, 0), segment_paroi(0, 0.2, 2, 0.8), 0.3, 1); },
              "Kvo_Paroi_commune_segments: Cas impossible");
}

// With zone 1 as the current zone, a pair is refused when both sides belong to the same other
// zone; sides of zone 1 may pair with each other. The tolerance is an angle in radians and the
// comparison includes equality, so parallel sides pass at 0. The tilt of about 0.001 passes at
// 0.002 and fails at 0.0005.
TEST(WallConstruction, PairsByZoneAndAngle) {
  const double t = 1e-3;  // the tilted side turns by atan(1e-3), a hair below 1e-3
  struct Case {
    const char* what;
    KVO_SEGMENT premier, second;
    double tolerance;
    bool paroi;
  } cases[] = {
      {"two sides of another zone", segment_paroi(0, 0, 1, 0, 2), segment_paroi(0, 0.2, 1, 0.2, 2), 0.1, false},
      {"two sides of the zone", segment_paroi(0, 0, 1, 0, 1), segment_paroi(0, 0.2, 1, 0.2, 1), 0.1, true},
      {"the zone and another", segment_paroi(0, 0, 1, 0, 1), segment_paroi(0, 0.2, 1, 0.2, 3), 0.1, true},
      {"two other zones", segment_paroi(0, 0, 1, 0, 2), segment_paroi(0, 0.2, 1, 0.2, 3), 0.1, true},
      {"parallel at a tolerance of exactly 0", segment_paroi(0, 0, 1, 0, 2), segment_paroi(0, 0.2, 1, 0.2, 3), 0.0, true},
      {"tilted, tolerance above the angle", segment_paroi(0, 0, 1, 0, 2), segment_paroi(0, 0.2, 1, 0.2 + t, 3), 2 * t, true},
      {"tilted, tolerance below the angle", segment_paroi(0, 0, 1, 0, 2), segment_paroi(0, 0.2, 1, 0.2 + t, 3), t / 2, false},
      {"too far apart", segment_paroi(0, 0, 1, 0, 2), segment_paroi(0, 0.5, 1, 0.5, 3), 0.1, false},
  };
  for (const auto& c : cases) {
    const UEF_VECTOR segments = liste({c.premier, c.second});
    UEF_VECTOR parois;
    // An arbitrary start value, there to show that the call leaves its sixth argument untouched
    // whether or not a wall is made.
    std::int32_t sixieme = 77;
    KVO_CONSTRUIRE_PAROIS(1, c.tolerance, 0.3, segments, parois, sixieme);
    EXPECT_EQ(sixieme, 77) << c.what;
    // Sides of zone 1 give a single wall here, with their position left unset. The completion
    // tests further down set positions, and there a wall found again is counted a second time.
    ASSERT_EQ(VECTOR_NOMBRE(parois), c.paroi ? 1 : 0) << c.what;
    if (c.paroi) {
      EXPECT_EQ(paroi(parois, 1).m_le_numero_paroi, 1) << c.what;
    }
  }
}

TEST(WallConstruction, WallsAreNumberedFromOneAndOwnTheirSides) {
  // Two pairs lie 5 apart along y, far beyond the 0.3 reach, so only sides 1 with 2 and 3 with 4
  // can meet. The zones 2 and 3 are both foreign to the current zone 1.
  UEF_VECTOR segments = liste({segment_paroi(0, 0, 1, 0, 2, kNonDonneWalls, 1), segment_paroi(0, 0.2, 1, 0.2, 3, kNonDonneWalls, 2),
                               segment_paroi(5, 0, 6, 0, 2, kNonDonneWalls, 3), segment_paroi(5, 0.1, 6, 0.1, 3, kNonDonneWalls, 4)});
  UEF_VECTOR parois;
  std::int32_t sixieme = 0;
  KVO_CONSTRUIRE_PAROIS(1, 0.1, 0.3, segments, parois, sixieme);
  VECTOR_DETRUIRE(segments);  // the walls must not depend on the list
  ASSERT_EQ(VECTOR_NOMBRE(parois), 2);
  const KVO_PAROI a = paroi(parois, 1);
  const KVO_PAROI b = paroi(parois, 2);
  EXPECT_EQ(a.m_le_numero_paroi, 1);
  EXPECT_EQ(b.m_le_numero_paroi, 2);
  EXPECT_NEAR(a.m_l_epaisseur, 0.2, 1e-12);
  EXPECT_NEAR(b.m_l_epaisseur, 0.1, 1e-12);
  EXPECT_EQ(b.m_le_segment_1->m_le_numero_segment, 3);
  EXPECT_EQ(b.m_le_segment_2->m_le_numero_segment, 4);
  expect_segment(*b.m_le_segment_2, 5, 0.1, 6, 0.1, "second side of wall 2");
}

// Side S of the zone (0,0)-(3,0) on side 1 faces T (1,0.2)-(2,0.2); a far
// side T2 of the same position makes no wall, and is the last one tried.
// Step 1 makes wall 1 between S and T; the completion finds it again (wall
// 2) and carries it on towards S's origin (wall 3) with T and the 0.2
// thickness of wall 2.
TEST(WallConstruction, CompletionKeepsTheSecondSideAndThickness) {
  const UEF_VECTOR segments = liste({segment_paroi(0, 0, 3, 0, 1, 1, 1), segment_paroi(1, 0.2, 2, 0.2, 2, 1, 2),
                                     segment_paroi(1, 5, 2, 5, 2, 1, 3)});
  UEF_VECTOR parois;
  std::int32_t sixieme = 0;
  KVO_CONSTRUIRE_PAROIS(1, 0.1, 0.3, segments, parois, sixieme);
  // Two copies of the wall between S and T plus the extension towards S's origin. The stretch of S
  // beyond T, from y = 2 to 3, gets no wall of its own.
  ASSERT_EQ(VECTOR_NOMBRE(parois), 3);
  for (std::int32_t i = 1; i <= 2; ++i) {
    const KVO_PAROI w = paroi(parois, i);
    EXPECT_EQ(w.m_le_numero_paroi, i);
    expect_point(w.point_origine_1, 1, 0, "P1");
    expect_point(w.point_origine_2, 1, 0.2, "Q1");
    expect_point(w.point_extremite_1, 2, 0, "P2");
    expect_point(w.point_extremite_2, 2, 0.2, "Q2");
  }
  const KVO_PAROI w = paroi(parois, 3);
  EXPECT_EQ(w.m_le_numero_paroi, 3);
  EXPECT_EQ(w.m_la_position_commune, 1);
  ASSERT_TRUE(w.m_le_segment_1.has_value());
  EXPECT_EQ(w.m_le_segment_1->m_le_numero_segment, 1);
  ASSERT_TRUE(w.m_le_segment_2.has_value());
  // Side 3 is tried after side 2 and makes no wall. Finding 2 here shows that the completion uses
  // the last side that did make one, not the last one tried.
  EXPECT_EQ(w.m_le_segment_2->m_le_numero_segment, 2);
  EXPECT_NEAR(w.m_l_epaisseur, 0.2, 1e-12);
  // On S the completion spans the whole side, (0, 0) to (3, 0). Across from it, Q1 is S's origin
  // shifted by the 0.2 thickness, and Q2 is where the wall with T begins.
  expect_point(w.point_origine_1, 0, 0, "completion P1");
  expect_point(w.point_extremite_1, 3, 0, "completion P2");
  expect_point(w.point_origine_2, 0, 0.2, "completion Q1");
  expect_point(w.point_extremite_2, 1, 0.2, "completion Q2");
  // From the middle of its first end to the start of the mean line of S and
  // T, ((0 + 1) / 2, (0 + 0.2) / 2).
  expect_segment(w.m_le_segment_moyen, 0, 0.1, 0.5, 0.1, "completion mean line");
}

// S (0,0)-(3,0) faces T1 over y 0.5 to 1 and T2 over y 2 to 2.5: the
// completion finds both again (walls 3 and 4) and bridges the gap between
// them (wall 5), with no second side.
TEST(WallConstruction, BridgeBetweenTwoWalls) {
  const UEF_VECTOR segments = liste({segment_paroi(0, 0, 3, 0, 1, 1, 1), segment_paroi(0.5, 0.2, 1, 0.2, 2, 1, 2),
                                     segment_paroi(2, 0.2, 2.5, 0.2, 2, 1, 3)});
  UEF_VECTOR parois;
  std::int32_t sixieme = 0;
  KVO_CONSTRUIRE_PAROIS(1, 0.1, 0.3, segments, parois, sixieme);
  // Step 1 makes two walls, the completion finds both again, and the bridge is the fifth. The ends
  // of S, before 0.5 and after 2.5, add none.
  ASSERT_EQ(VECTOR_NOMBRE(parois), 5);
  const KVO_PAROI w = paroi(parois, 5);
  EXPECT_EQ(w.m_le_numero_paroi, 5);
  EXPECT_EQ(w.m_la_position_commune, 1);
  ASSERT_TRUE(w.m_le_segment_1.has_value());
  EXPECT_EQ(w.m_le_segment_1->m_le_numero_segment, 1);
  EXPECT_FALSE(w.m_le_segment_2.has_value());
  EXPECT_NEAR(w.m_l_epaisseur, 0.2, 1e-12);
  // The bridge starts where the wall with T1 ends and stops where the wall with T2 begins. Its
  // mean line runs the other way, from y = 2 to 1, because the mean lines it joins average S's
  // full length rather than the shared stretch.
  expect_point(w.point_origine_1, 1, 0, "bridge P1");
  expect_point(w.point_origine_2, 1, 0.2, "bridge Q1");
  expect_point(w.point_extremite_1, 2, 0, "bridge P2");
  expect_point(w.point_extremite_2, 2, 0.2, "bridge Q2");
  // From the end of the mean line of S and T1, ((3 + 1) / 2, 0.1), to the
  // start of that of S and T2, ((0 + 2) / 2, 0.1).
  expect_segment(w.m_le_segment_moyen, 2, 0.1, 1, 0.1, "bridge mean line");
}

// The sides are parallel and 0.2 apart, within reach, and differ from a good pair only in
// position, 1 against 2. The completion looks for a partner of the same position, so a side of the
// current zone left without one stops the run.
TEST(WallConstruction, ASideOfTheZoneFacingNothingOfItsPositionStops) {
  const UEF_VECTOR segments = liste({segment_paroi(0, 0, 1, 0, 1, 1, 1), segment_paroi(0, 0.2, 1, 0.2, 2, 2, 2)});
  expect_stop(
      [&] {
        UEF_VECTOR parois;
        std::int32_t sixieme = 0;
        KVO_CONSTRUIRE_PAROIS(1, 0.1, 0.3, segments, parois, sixieme);
      },
      "KVO_Construire_parois : Cas impossible 1");
}

// Removes one occupied stretch from a free piece. A stretch inside splits it in two: 0 to 10 less
// 2 to 4 leaves 0 to 2 and 4 to 10. One over an end shortens it. The last three cases leave the
// piece as it was, including the two where the occupied stretch has the same start and reaches its
// end or further.
TEST(FreePieces, CuttingOneOccupiedSide) {
  struct Piece {
    double y0, y1;
  };
  struct Case {
    const char* what;
    Piece libre, occupe;
    std::vector<Piece> attendu;
  } cases[] = {
      {"inside", {0, 10}, {2, 4}, {{0, 2}, {4, 10}}},
      {"over the end", {0, 10}, {4, 12}, {{0, 4}}},
      {"over the start", {2, 10}, {1, 5}, {{5, 10}}},
      {"the same", {0, 10}, {0, 10}, {{0, 10}}},
      {"covering from the same start", {0, 10}, {0, 12}, {{0, 10}}},
      {"beyond", {0, 10}, {11, 12}, {{0, 10}}},
  };
  for (const auto& c : cases) {
    UEF_VECTOR libres = liste({segment_paroi(c.libre.y0, 0, c.libre.y1, 0, 1, 1, 7)});
    KVO_SEGMENT occupe = segment_paroi(c.occupe.y0, 0, c.occupe.y1, 0, 1, 1, 7);
    // Distinct numbers on the occupied ends let the checks below tell a copied point from one that
    // merely has the same coordinates.
    occupe.point_origine.m_le_numero = 31;
    occupe.point_extremite.m_le_numero = 32;
    KVO_MODIFIER_SEGMENTS_LIBRES(occupe, point_paroi(0, 0), libres);
    ASSERT_EQ(VECTOR_NOMBRE(libres), static_cast<std::int32_t>(c.attendu.size())) << c.what;
    for (std::size_t i = 0; i < c.attendu.size(); ++i) {
      const KVO_SEGMENT f = KVO_CP_SEGMENT(*libres.element(static_cast<std::int32_t>(i) + 1));
      expect_segment(f, c.attendu[i].y0, 0, c.attendu[i].y1, 0, c.what);
      // Both halves of a split keep the number of the side they come from.
      EXPECT_EQ(f.m_le_numero_segment, 7) << c.what;
      // A moved end is the occupied side's whole point_paroi.
      if (f.point_extremite.m_le_y == c.occupe.y0) {
        EXPECT_EQ(f.point_extremite.m_le_numero, 31) << c.what;
      }
      if (f.point_origine.m_le_y == c.occupe.y1) {
        EXPECT_EQ(f.point_origine.m_le_numero, 32) << c.what;
      }
    }
  }
}

// Walls are matched to the side by number, through either of their two sides. Side 1 is occupied
// over 2 to 4 by the first wall and over 5 to 6 by the second. The third wall belongs to side 9,
// so 7 to 8 stays free, and its missing second side must be tolerated.
TEST(FreePieces, SidesOccupiedByTheWallsOfTheSameNumber) {
  KVO_PAROI premiere;
  premiere.m_le_segment_1 = segment_paroi(2, 0, 4, 0, 1, 1, 1);
  // This side spans 0 to 9 but has number 5. Were it counted for side 1, it would cut into the
  // free pieces expected below.
  premiere.m_le_segment_2 = segment_paroi(0, 1, 9, 1, 2, 1, 5);
  KVO_PAROI deuxieme;  // occupies side 1 through its second side
  deuxieme.m_le_segment_1 = segment_paroi(0, 2, 9, 2, 2, 1, 6);
  deuxieme.m_le_segment_2 = segment_paroi(5, 0, 6, 0, 1, 1, 1);
  KVO_PAROI pont;  // no second side, first side of another number
  pont.m_le_segment_1 = segment_paroi(7, 0, 8, 0, 1, 1, 9);
  UEF_VECTOR parois;
  for (const auto& w : {premiere, deuxieme, pont}) VECTOR_AJOUTER(parois, w);

  UEF_VECTOR libres;
  KVO_LISTE_SEGMENTS_LIBRES(segment_paroi(0, 0, 10, 0, 1, 1, 1), parois, libres);
  ASSERT_EQ(VECTOR_NOMBRE(libres), 3);
  expect_segment(KVO_CP_SEGMENT(*libres.element(1)), 0, 0, 2, 0, "piece 1");
  expect_segment(KVO_CP_SEGMENT(*libres.element(2)), 4, 0, 5, 0, "piece 2");
  expect_segment(KVO_CP_SEGMENT(*libres.element(3)), 6, 0, 10, 0, "piece 3");
}

// Segments are chained by matching the end of one to the origin of the next. The result begins
// with the segment whose end is no other's origin and works backwards, so all three input orders
// give 3, 2, 1.
TEST(MeanLines, ChainOrderFromTheLastSegment) {
  const KVO_SEGMENT a = segment_paroi(0, 0, 1, 0, 1, 1, 1);
  const KVO_SEGMENT b = segment_paroi(1, 0, 2, 0.5, 1, 1, 2);
  const KVO_SEGMENT c = segment_paroi(2, 0.5, 3, 0.5, 1, 1, 3);
  struct Case {
    const char* what;
    std::vector<KVO_SEGMENT> entree;
  } cases[] = {{"in chain order", {a, b, c}}, {"shuffled", {b, c, a}}, {"reversed", {c, b, a}}};
  for (const auto& k : cases) {
    UEF_VECTOR ordonnes;
    KVO_SEGMENTS_ORDONNES(ordonnes, liste(k.entree));
    ASSERT_EQ(VECTOR_NOMBRE(ordonnes), 3) << k.what;
    for (std::int32_t i = 1; i <= 3; ++i)
      EXPECT_EQ(KVO_CP_SEGMENT(*ordonnes.element(i)).m_le_numero_segment, 4 - i) << k.what;
  }
}

// The chain needs exactly one segment whose end is no origin. The closed triangle has none and
// stops with message 2. In the second list both (2, 0) and (6, 5) lead nowhere, so there are two
// candidates and it stops with message 1.
TEST(MeanLines, ChainsThatCannotBeOrdered) {
  struct Case {
    const char* message;
    std::vector<KVO_SEGMENT> segments;
  } cases[] = {
      {"Kvo_Numero_segment_origine : Cas impossible 2",
       {segment_paroi(0, 0, 1, 0), segment_paroi(1, 0, 0, 1), segment_paroi(0, 1, 0, 0)}},
      {"Kvo_Numero_segment_origine : Cas impossible 1",
       {segment_paroi(0, 0, 1, 0), segment_paroi(1, 0, 2, 0), segment_paroi(5, 5, 6, 5)}},
  };
  for (const auto& c : cases) {
    const UEF_VECTOR segments = liste(c.segments);
    expect_stop([&] { KVO_NUMERO_SEGMENT_ORIGINE(segments); }, c.message);
  }
}

// A point counts as an origin when it is within 0.001 of one: 3.0009 passes, 2.9989 is 0.0011 away
// and fails. (2, 2) fails because it is the end of a segment, and only origins are compared.
TEST(MeanLines, OriginWithinOneMillimetre) {
  const UEF_VECTOR segments = liste({segment_paroi(1, 1, 2, 2), segment_paroi(3, 3, 4, 4)});
  struct Case {
    double y, z;
    bool origine;
  } cases[] = {{1, 1, true}, {3.0009, 3, true}, {3, 2.9989, false}, {2, 2, false}};
  for (const auto& c : cases) EXPECT_EQ(KVO_EST_ORIGINE_SEGMENT(point_paroi(c.y, c.z), segments), c.origine) << c.y;
}

TEST(MeanLines, OfTheWallsOfOnePosition) {
  // Three walls along one chain: positions 1, 1, 2.
  const double ys[][2] = {{0, 1}, {1, 2}, {2, 3}};
  const std::int32_t positions[] = {1, 1, 2};
  UEF_VECTOR parois;
  for (int i = 0; i < 3; ++i) {
    KVO_PAROI w;
    // Each mean line has the number of its wall, so the order of the result can be read from the
    // numbers alone.
    w.m_le_segment_moyen = segment_paroi(ys[i][0], 0, ys[i][1], 0, kNonDonneWalls, positions[i], i + 1);
    w.m_la_position_commune = positions[i];
    w.m_le_numero_paroi = i + 1;
    VECTOR_AJOUTER(parois, w);
  }
  // Position 0 selects every wall, other values only the walls with that common position. The
  // lines come out in chain order from the last, so position 1 gives 2, 1. A position without
  // walls gives an empty vector instead of a stop.
  struct Case {
    std::int32_t position;
    std::vector<std::int32_t> numeros;
  } cases[] = {{0, {3, 2, 1}}, {1, {2, 1}}, {2, {3}}, {3, {}}};
  for (const auto& c : cases) {
    UEF_VECTOR moyens;
    KVO_SEGMENTS_MOYENS_PAROIS(moyens, parois, c.position);
    ASSERT_EQ(VECTOR_NOMBRE(moyens), static_cast<std::int32_t>(c.numeros.size())) << c.position;
    for (std::size_t i = 0; i < c.numeros.size(); ++i)
      EXPECT_EQ(KVO_CP_SEGMENT(*moyens.element(static_cast<std::int32_t>(i) + 1)).m_le_numero_segment,
                c.numeros[i])
          << c.position;
  }
}

// A vector can hold records of another type. The copying accessor answers a wrong type with an
// unset wall, whereas the reference accessor stops the run, having no wall to refer to.
TEST(WallRecords, CopyOutAndTypedReference) {
  UEF_VECTOR v;
  VECTOR_CREER(v, "parois", KVO_PAROI{}, std::nullopt, true);
  KVO_PAROI w;
  w.m_le_numero_paroi = 3;
  w.m_le_segment_1 = segment_paroi(0, 0, 1, 0);
  VECTOR_AJOUTER(v, w);
  VECTOR_AJOUTER(v, segment_paroi(0, 0, 1, 0));
  EXPECT_EQ(KVO_CP_PAROI(*v.element(1)).m_le_numero_paroi, 3);
  EXPECT_TRUE(KVO_CP_PAROI(*v.element(1)).m_le_segment_1.has_value());
  EXPECT_EQ(KVO_CP_PAROI(*v.element(2)).m_le_numero_paroi, kNonDonneWalls);
  // Writing through the reference must reach the stored record, which the fresh copy on the next
  // line confirms.
  KVO_PT_PAROI(*v.element(1)).m_l_epaisseur = 0.25;
  EXPECT_EQ(KVO_CP_PAROI(*v.element(1)).m_l_epaisseur, 0.25);
  expect_stop([&] { KVO_PT_PAROI(*v.element(2)); }, "Kvo_Pt_Paroi : Cas impossible");
}

}  // namespace
}  // namespace kvo
