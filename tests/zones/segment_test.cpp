/*
 * Checks the plane geometry of segments and the handling of segment records against values worked
 * out by hand. Most geometry tests are tables whose rows carry a label, printed on failure;
 * point_teste and segment_teste build their input. Particular care goes to straight lines, where
 * rounding could give a wrong sign, a NaN or a bisector in a random direction. The record tests
 * cover copies and references taken from a vector, the calls that must stop the run, and the
 * printed listing; these last two read the console through CapturedRun and lines_of.
 */
#include "zones/segment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

constexpr double kPi = std::numbers::pi;
// Marks an integer that was not given, here the numbers of points, segments and zones.
constexpr std::int32_t kNonDonneSegment = HUGE_NON_RENSEIGNE<std::int32_t>;

KVO_POINT point_teste(double y, double z) {
  KVO_POINT p;
  p.m_le_y = y;
  p.m_le_z = z;
  return p;
}

// Fills only the two ends. The centre, the position and the numbers keep their defaults, so a test
// that needs point_centre must set it itself.
KVO_SEGMENT segment_teste(double y0, double z0, double y1, double z1) {
  KVO_SEGMENT s;
  s.point_origine = point_teste(y0, z0);
  s.point_extremite = point_teste(y1, z1);
  return s;
}

// A final newline adds no empty line at the end, so the size of the result can be compared with
// the number of records written.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The existence test and the computed point are run on the same pairs and must agree. Ends count
// as part of a segment (t or u equal to 0 or 1), while parallel segments have no crossing even
// when they overlap or touch on one line.
TEST(SegmentGeometry, Intersections) {
  struct Case {
    const char* what;
    KVO_SEGMENT premier, second;
    bool existe;
    double y, z;  // the crossing, when there is one
  } cases[] = {
      // t = 0.5 along the first, u = 0.25 along the second: (0,0) + 0.5 (2,0).
      {"crossing inside both", segment_teste(0, 0, 2, 0), segment_teste(1, -1, 1, 3), true, 1.0, 0.0},
      {"diagonals of a square", segment_teste(0, 0, 2, 2), segment_teste(0, 2, 2, 0), true, 1.0, 1.0},
      {"end on end (t = 1, u = 0)", segment_teste(0, 0, 1, 0), segment_teste(1, 0, 1, 1), true, 1.0, 0.0},
      {"origin on origin (t = 0, u = 0)", segment_teste(0, 0, 1, 0), segment_teste(0, 0, 0, 1), true, 0.0, 0.0},
      {"second starts on the first", segment_teste(0, 0, 2, 0), segment_teste(1, 0, 1, 1), true, 1.0, 0.0},
      {"parallel", segment_teste(0, 0, 1, 0), segment_teste(0, 1, 1, 1), false, 0, 0},
      {"collinear and overlapping", segment_teste(0, 0, 2, 0), segment_teste(1, 0, 3, 0), false, 0, 0},
      {"collinear and touching", segment_teste(0, 0, 1, 0), segment_teste(1, 0, 2, 0), false, 0, 0},
      {"lines cross beyond the first (t = 2)", segment_teste(0, 0, 1, 0), segment_teste(2, -1, 2, 1), false, 0, 0},
      {"lines cross beyond the second (u = -1)", segment_teste(0, 0, 2, 0), segment_teste(1, 1, 1, 2), false, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KVO_EXISTE_INTERSECTION_SEGMENTS(c.premier, c.second), c.existe) << c.what;
    const KVO_POINT p = KVO_POINT_INTERSECTION_SEGMENTS(c.premier, c.second);
    if (c.existe) {
      EXPECT_NEAR(p.m_le_y, c.y, 1e-15) << c.what;
      EXPECT_NEAR(p.m_le_z, c.z, 1e-15) << c.what;
    } else {
      // Without a crossing the point still comes back, with both coordinates not given, so a
      // caller can test the result itself.
      EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(p.m_le_y)) << c.what;
      EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(p.m_le_z)) << c.what;
    }
    // Checked in both cases: a computed crossing is given no point number either.
    EXPECT_EQ(p.m_le_numero, kNonDonneSegment) << c.what;
  }
}

// The normal is the unit vector turned a quarter turn to the left, (y, z) to (-z, y): (3, 4) gives
// (-4, 3) / 5 = (-0.8, 0.6). KVO_VECTEUR_SEGMENT keeps the length, (4 - 1, 5 - 1) = (3, 4). The
// direction between points runs from the first argument to the second, so (4,5) then (1,1) gives
// (-3, -4) / 5.
TEST(SegmentGeometry, UnitVectorsAndNormals) {
  struct Case {
    const char* what;
    PlaneVector resultat, attendu;
  } cases[] = {
      {"normal of (1, 0)", KVO_VECTEUR_PERPENDICULAIRE_VECTEUR({1, 0}), {0, 1}},
      {"normal of (0, 2)", KVO_VECTEUR_PERPENDICULAIRE_VECTEUR({0, 2}), {-1, 0}},
      {"normal of (3, 4)", KVO_VECTEUR_PERPENDICULAIRE_VECTEUR({3, 4}), {-0.8, 0.6}},
      {"normal of a side (1,1)-(4,5)", KVO_VECTEUR_PERPENDICULAIRE_SEGMENT(segment_teste(1, 1, 4, 5)), {-0.8, 0.6}},
      {"direction of a side", KVO_VECTEUR_SEGMENT(segment_teste(1, 1, 4, 5)), {3, 4}},
      {"unit direction of a side", KVO_VECTEUR_SEGMENT_NORMALISE(segment_teste(1, 1, 4, 5)), {0.6, 0.8}},
      {"unit direction between points", KVO_VECTEUR_POINTS_NORMALISE(point_teste(4, 5), point_teste(1, 1)), {-0.6, -0.8}},
      {"unit vector", KVO_VECTEUR_NORME({0, -0.25}), {0, -1}},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.resultat[0], c.attendu[0], 1e-15) << c.what;
    EXPECT_NEAR(c.resultat[1], c.attendu[1], 1e-15) << c.what;
  }
  // 9 + 16 = 25 and its root 5 are exact in floating point, so no tolerance is needed.
  EXPECT_EQ(KVO_NORME_VECTEUR({3, -4}), 5.0);
}

// For opposite vectors the sum of the unit vectors vanishes and gives no direction, so the normal
// of the second is expected. With (0, 1) and (0, -3), the second has unit vector (0, -1), whose
// left normal is (1, 0). The order of the arguments matters in that case.
TEST(SegmentGeometry, Bisectors) {
  // Guards the other side of the opposite case. If this corner were taken for a straight one, the
  // result would be the normal of (-1, 1e-3), about (-0.001, -1), which points away from the true
  // bisector, about (0.0005, 1). A threshold for "opposite" must therefore lie between rounding
  // noise and 1e-3.
  const double eps = std::atan(1e-3);  // (-1, 1e-3) is at pi - eps from (1, 0)
  struct Case {
    const char* what;
    PlaneVector p, q, attendu;
  } cases[] = {
      {"right angle", {1, 0}, {0, 1}, {std::sqrt(2.0) / 2, std::sqrt(2.0) / 2}},
      {"lengths do not matter", {2, 0}, {0, 5}, {std::sqrt(2.0) / 2, std::sqrt(2.0) / 2}},
      {"opposite: normal of the second", {1, 0}, {-1, 0}, {0, -1}},
      {"opposite, vertical", {0, 1}, {0, -3}, {1, 0}},
      // Back along the first side of contour (0,0),(1,0.1),(2,0.2) and on
      // along the second: the normal (-0.1, 1) / sqrt(1.01).
      {"straight corner in (1, 0.1) direction", {-1, -0.1}, {1, 0.1}, {-0.1 / std::sqrt(1.01), 1 / std::sqrt(1.01)}},
      // Straight corner at (0.3, 0.1) of (0,0),(0.3,0.1),(0.9,0.3): the
      // normal (-1, 3) / sqrt(10).
      {"straight corner in (3, 1) direction", {-0.3, -0.1}, {0.6, 0.2}, {-1 / std::sqrt(10.0), 3 / std::sqrt(10.0)}},
      // Opposite directions whose unit vectors round apart: their sum is
      // noise (about 1e-16) pointing anywhere, yet the bisector is the
      // normal of the second, (-1, 3) / sqrt(10) and (-7, 2) / sqrt(53).
      {"rounded opposite (3, 1)", {-0.3, -0.1}, {0.9, 0.3}, {-1 / std::sqrt(10.0), 3 / std::sqrt(10.0)}},
      {"rounded opposite (2, 7)", {-0.2, -0.7}, {0.6, 2.1}, {-7 / std::sqrt(53.0), 2 / std::sqrt(53.0)}},
      // Nearly opposite, a real corner of pi - eps: its bisector lies at
      // (pi - eps) / 2 from +y.
      {"nearly opposite", {1, 0}, {-1, 1e-3}, {std::sin(eps / 2), std::cos(eps / 2)}},
  };
  for (const auto& c : cases) {
    const PlaneVector b = KVO_VECTEUR_BISSECTEUR_VECTEURS(c.p, c.q);
    EXPECT_NEAR(b[0], c.attendu[0], 1e-12) << c.what;
    EXPECT_NEAR(b[1], c.attendu[1], 1e-12) << c.what;
  }
}

// Angles run from the first argument to the second and are positive to the left.
// KVO_ANGLE_SEGMENT_VECTEUR is the exception: it takes the side first but measures from the vector
// to the side, so side (0, 1) with vector (1, 0) gives +pi / 2.
TEST(SegmentGeometry, SignedAngles) {
  // A right turn small enough to look almost straight, yet it must come back as -0.001. Whatever
  // cleans up the sign of a straight turn must not reach this far.
  const double petit = 1e-3;
  struct Case {
    const char* what;
    double resultat, attendu;
  } cases[] = {
      {"(1,0) to (0,1)", KVO_ANGLE_VECTEURS({1, 0}, {0, 1}), kPi / 2},
      {"(0,1) to (1,0)", KVO_ANGLE_VECTEURS({0, 1}, {1, 0}), -kPi / 2},
      {"(1,0) to (-1,1)", KVO_ANGLE_VECTEURS({1, 0}, {-2, 2}), 3 * kPi / 4},
      {"(1,0) to (1,-1)", KVO_ANGLE_VECTEURS({3, 0}, {1, -1}), -kPi / 4},
      {"sides turning left", KVO_ANGLE_SEGMENTS(segment_teste(0, 0, 1, 0), segment_teste(1, 0, 1, 1)), kPi / 2},
      {"sides turning right", KVO_ANGLE_SEGMENTS(segment_teste(0, 0, 0, 1), segment_teste(0, 1, 1, 2)), -kPi / 4},
      {"a small real turn keeps its sign",
       KVO_ANGLE_SEGMENTS(segment_teste(0, 0, 1, 0), segment_teste(1, 0, 1 + std::cos(petit), -std::sin(petit))), -petit},
      {"vector to side, side to the left", KVO_ANGLE_SEGMENT_VECTEUR(segment_teste(0, 0, 0, 1), {1, 0}), kPi / 2},
      {"vector to side, side to the right", KVO_ANGLE_SEGMENT_VECTEUR(segment_teste(0, 0, 1, -1), {2, 0}), -kPi / 4},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.resultat, c.attendu, 1e-12) << c.what;
}

// Sides in one straight line: the cosine of their unit vectors may round
// just above 1 and their cross product is noise of either sign. The angle
// must be a finite, non-negative zero turn.
TEST(SegmentGeometry, StraightTurnsAreFiniteAndPositive) {
  struct Case {
    const char* what;
    double angle;
  } cases[] = {
      {"sides of direction (1, 0.1)", KVO_ANGLE_SEGMENTS(segment_teste(0, 0, 1, 0.1), segment_teste(1, 0.1, 2, 0.2))},
      {"sides of direction (3, 1)", KVO_ANGLE_SEGMENTS(segment_teste(0, 0, 0.3, 0.1), segment_teste(0.3, 0.1, 0.9, 0.3))},
      {"vectors of direction (1, 0.1)", KVO_ANGLE_VECTEURS({1, 0.1}, {2, 0.2})},
      {"vectors of direction (3, 1)", KVO_ANGLE_VECTEURS({0.3, 0.1}, {0.6, 0.2})},
      {"side and vector (1, 0.1)", KVO_ANGLE_SEGMENT_VECTEUR(segment_teste(1, 0.1, 2, 0.2), {1, 0.1})},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(std::isfinite(c.angle)) << c.what;
    // signbit also catches -0.0, which a comparison with zero would let through.
    EXPECT_FALSE(std::signbit(c.angle)) << c.what;
    // Near 1 the arc cosine magnifies rounding: an error of 1e-16 in the cosine already gives an
    // angle of about 1.5e-8. The bound leaves room for that.
    EXPECT_LT(c.angle, 1e-6) << c.what;
  }
  // Opposite directions along one line turn by pi, not NaN.
  EXPECT_NEAR(std::fabs(KVO_ANGLE_VECTEURS({1, 0.1}, {-1, -0.1})), kPi, 1e-7);
}

// Folds an angle between directions into the angle between undirected lines, from 0 to pi / 2. The
// sign is dropped, and what exceeds pi / 2 is taken from pi: -3 pi / 4 becomes 3 pi / 4, then pi /
// 4. A half turn gives 0 and pi / 2 stays as it is.
TEST(SegmentGeometry, ReducedAngles) {
  struct Case {
    double angle, attendu;
  } cases[] = {
      {3 * kPi / 4, kPi / 4}, {-3 * kPi / 4, kPi / 4}, {kPi / 3, kPi / 3},
      {-kPi / 6, kPi / 6},    {kPi, 0.0},              {kPi / 2, kPi / 2},
  };
  for (const auto& c : cases) EXPECT_NEAR(KVO_ANGLE_REDUIT_VECTEURS(c.angle), c.attendu, 1e-15) << c.angle;
}

TEST(SegmentGeometry, MeanSegmentKeepsTheFirstOnesNumbers) {
  // Position, zone and segment numbers differ between a and b, so the checks show which segment a
  // value came from.
  KVO_SEGMENT a = segment_teste(0, 0, 2, 0);
  a.point_centre = point_teste(1, 0);
  a.point_origine.m_le_numero = 11;
  a.m_la_position = 1;
  a.m_le_numero_zone = 5;
  a.m_le_numero_segment = 7;
  KVO_SEGMENT b = segment_teste(0, 1, 4, 1);
  b.point_centre = point_teste(2, 1);
  b.m_la_position = 2;
  b.m_le_numero_zone = 6;
  b.m_le_numero_segment = 8;

  // Ends are averaged origin with origin and extremity with extremity: (0 + 0) / 2 and (0 + 1) / 2
  // give (0, 0.5), then (2 + 4) / 2 gives 3. Both sides must therefore run the same way.
  const KVO_SEGMENT m = KVO_SEGMENT_MOYEN(a, b);
  EXPECT_EQ(m.point_origine.m_le_y, 0.0);
  EXPECT_EQ(m.point_origine.m_le_z, 0.5);
  EXPECT_EQ(m.point_extremite.m_le_y, 3.0);
  EXPECT_EQ(m.point_extremite.m_le_z, 0.5);
  EXPECT_EQ(m.point_centre.m_le_y, 1.5);
  EXPECT_EQ(m.point_centre.m_le_z, 0.5);
  // The origin is a new point, so the number 11 of a's origin is not carried over.
  EXPECT_EQ(m.point_origine.m_le_numero, kNonDonneSegment);
  EXPECT_EQ(m.m_la_position, 1);
  EXPECT_EQ(m.m_le_numero_segment, 7);
  // Unlike the position and the segment number, the zone number is not taken from the first
  // segment.
  EXPECT_EQ(m.m_le_numero_zone, kNonDonneSegment);
}

TEST(SegmentGeometry, CentresDistance) {
  // The ends are placed so that they disagree with the stored centres. Their midpoints, (9, 9) and
  // (0, 0), lie about 12.7 apart, so only the use of point_centre gives 5.
  KVO_SEGMENT a = segment_teste(9, 9, 9, 9);
  a.point_centre = point_teste(0, 0);
  KVO_SEGMENT b = segment_teste(-9, -9, 9, 9);
  b.point_centre = point_teste(3, -4);
  EXPECT_EQ(KVO_DISTANCE_CENTRES_SEGMENTS(a, b), 5.0);
}

TEST(SegmentRecords, CopyOutAndTypedReference) {
  UEF_VECTOR v;
  VECTOR_CREER(v, "segments", KVO_SEGMENT{}, std::nullopt, true);
  KVO_SEGMENT s = segment_teste(0, 0, 1, 2);
  s.m_le_numero_segment = 4;
  VECTOR_AJOUTER(v, s);
  // A plain point among the segments, to see what the copy does with a record of another type.
  VECTOR_AJOUTER(v, point_teste(5, 5));

  EXPECT_EQ(KVO_CP_SEGMENT(*v.element(1)).m_le_numero_segment, 4);
  EXPECT_EQ(KVO_CP_SEGMENT(*v.element(1)).point_extremite.m_le_z, 2.0);
  // Copying out a record that is not a segment yields one with nothing given and does not stop the
  // run. KVO_PT_SEGMENT is stricter: on a point it stops, as the next test shows.
  EXPECT_EQ(KVO_CP_SEGMENT(*v.element(2)).m_le_numero_segment, kNonDonneSegment);
  EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(KVO_CP_SEGMENT(*v.element(2)).point_origine.m_le_y));

  // The reference leads to the record held by the vector, so the change is visible in a copy taken
  // afterwards.
  KVO_PT_SEGMENT(*v.element(1)).m_la_position = 2;
  EXPECT_EQ(KVO_CP_SEGMENT(*v.element(1)).m_la_position, 2);
}

TEST(SegmentRecords, ImpossibleCasesStopTheRun) {
  struct Case {
    const char* message;
    // The call is kept in a function so that it runs inside EXPECT_RUN_STOP, with the console
    // already captured, and not while the table is being built.
    std::function<void()> appel;
  } cases[] = {
      {"Kvo_Pt_Segment : Cas impossible",
       [] {
         KVO_POINT p;
         KVO_PT_SEGMENT(p);
       }},
      {" KVO_vecteur_segment_normalise : Cas impossible ", [] { KVO_VECTEUR_NORME({0, 0}); }},
      {" KVO_vecteur_segment_normalise : Cas impossible ",
       [] { KVO_VECTEUR_SEGMENT_NORMALISE(segment_teste(1, 1, 1, 1)); }},
      {" KVO_vecteur_segment_normalise : Cas impossible ",
       [] { KVO_ANGLE_SEGMENTS(segment_teste(0, 0, 1, 0), segment_teste(1, 0, 1, 0)); }},
      {"KVO_Angle_segment_vecteur : cas impossible",
       [] { KVO_ANGLE_SEGMENT_VECTEUR(segment_teste(0, 0, 1, 0), {0, 0}); }},
  };
  for (const auto& c : cases) {
    // One capture for each case, so that lines[0] is the first line written by this call.
    CapturedRun run;
    EXPECT_RUN_STOP(c.appel(), EXIT_STOP_CODE_1);
    const auto lines = lines_of(run.console());
    // Protects the two index accesses below when less was written than expected.
    ASSERT_GE(lines.size(), 2u) << c.message;
    // Lines in list form: a blank, then the text; no trailing blank.
    EXPECT_EQ(lines[0], std::string(" ") + c.message);
    EXPECT_EQ(lines[1], "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE") << c.message;
  }
}

TEST(SegmentRecords, Listing) {
  KVO_SEGMENT s = segment_teste(0, 0, 1, 0);
  s.m_la_position = 2;
  s.m_le_numero_zone = 31;
  s.m_le_numero_segment = 4;
  CapturedRun run;
  KVO_EDITER_SEGMENT("face", s);
  const auto lines = lines_of(run.console());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], " attributs_segment:face");
  // rfind with position 0 tests only the beginning of the line, so the printed coordinates are
  // left unchecked here.
  EXPECT_EQ(lines[1].rfind(" point: point_origine y:", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind(" point: point_extremite y:", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind(" point: point_centre y:", 0), 0u) << lines[3];
  // Integers right-aligned in 12 characters.
  EXPECT_EQ(lines[4], "    m_la_position         :            2");
  EXPECT_EQ(lines[5], "    m_le_numero_zone      :           31");
  // The number stands one column further left than in the two lines above, where a blank separates
  // the colon from the 12 characters of the number.
  EXPECT_EQ(lines[6], "    m_le_numero_segment   :           4");
}

}  // namespace
}  // namespace kvo
