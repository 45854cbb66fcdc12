/*
 * Checks the wall records three ways: the moments accumulated for a wall, the diagrams drawn from
 * its results, and the listings written to the console. The walls are mostly built by one_wall,
 * whose set owns both the wall and the points it is aimed at, so a test keeps its set alive while
 * it uses the wall. Moments are compared with integrals worked by hand. Diagrams go through a
 * drawing file, which paths_of turns back into world coordinates, so draw_to_file and paths_of
 * must agree on one frame. Listings and stop messages are read from the captured console.
 */
#include "shear/wall_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/stop.h"
#include "report/svg_document.h"
#include "wall_fixture.h"

namespace kvo {
namespace {

using testing::add_point;
using testing::add_wall;
using testing::one_wall;
using testing::wall_at;

// These two marks are the largest finite values of their types, so a field never filled in takes
// part in arithmetic without any signal; code using it has to compare with the mark first.
constexpr std::int32_t NON_DONNE_ENTIER = std::numeric_limits<std::int32_t>::max();
constexpr double NON_DONNE_REEL = std::numeric_limits<double>::max();

TEST(WallRecords, NewRecordsHoldValuesNotGivenAndNoPoints) {
  const CIS_POINT_JONCTION_PAROIS p;
  EXPECT_EQ(p.NUMERO_POINT, NON_DONNE_ENTIER);
  for (double v : {p.COORDONNEE_Y, p.COORDONNEE_Z, p.COORDONNEE_Y_PRINCIPALE, p.COORDONNEE_Z_PRINCIPALE,
                   p.AIRE_SECTORIELLE_PRINCIPALE, p.INCONNUE_TORSION_POINT})
    EXPECT_EQ(v, NON_DONNE_REEL);
  const CIS_PAROI w;
  for (std::int32_t v : {w.NUMERO_PAROI, w.NUMERO_POINT_DEBUT_PAROI, w.NUMERO_POINT_FIN_PAROI, w.TYPE_EPAISSEUR_PAROI})
    EXPECT_EQ(v, NON_DONNE_ENTIER);
  EXPECT_EQ(w.PT_POINT_DEBUT_PAROI, nullptr);
  EXPECT_EQ(w.PT_POINT_FIN_PAROI, nullptr);
  // Exact comparison is right here, since the mark is stored and not computed.
  for (double v : {w.EPAISSEUR_DEBUT_PAROI, w.EPAISSEUR_FIN_PAROI, w.TAU_MAX_ORI, w.TAU_MAX_EXT, w.EPAISSEUR_CALCUL_ORI,
                   w.EPAISSEUR_CALCUL_EXT, w.LONGUEUR_PAROI, w.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y,
                   w.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y, w.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z,
                   w.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z, w.FLUX_TORSION_UNITAIRE, w.CONTRAINTE_TOR_ANTISYME_UNITAIRE})
    EXPECT_EQ(v, NON_DONNE_REEL);
  // Unlike the results above, this field starts at zero and not at the mark.
  EXPECT_EQ(w.INCREMENT_AIRE_SECTORIELLE_PAROI, 0.0);
}

// ---------------------------------------------------------------------------
// Area and moments. Expected values are the integrals of t(s) times 1, z, y,
// z^2, y.z, y^2 along the mean line, worked by hand.

struct MomentCase {
  const char* name;
  // Thickness varies linearly from t1 at the first point to t2 at the second.
  double y1, z1, y2, z2, t1, t2;
  MomentsParois expected;
};

// Must stay above MOMENT_CASES: both are initialised at run time in the order they are written,
// and the last case multiplies by this value. It is also the length of that diagonal wall, from
// (0, 1) to (1, 2).
const double R2 = std::sqrt(2.0);

// The z^2 entry of the last case, for example: (0.2 - 0.1 s)(1 + s)^2 = 0.2 + 0.3 s - 0.1 s^3, the
// s^2 terms cancelling, which integrates to 0.2 + 0.15 - 0.025 = 0.325 before the factor sqrt(2).
const MomentCase MOMENT_CASES[] = {
    // t L = 0.2; integral of y^2 = t L^3 / 3.
    {"constant along y", 0, 0, 2, 0, 0.1, 0.1, {0.2, 0.0, 0.2, 0.0, 0.0, 0.1 * 8.0 / 3.0}},
    // z from 1 to 3 at y = 1: integral of z^2 = t (3^3 - 1^3) / 3.
    {"constant along z", 1, 1, 1, 3, 0.1, 0.1, {0.2, 0.4, 0.2, 0.1 * 26.0 / 3.0, 0.4, 0.2}},
    // t = 0.2 - 0.1 s, y = s: integral of t s = 0.1 - 0.1/3, of t s^2 = 0.2/3 - 0.1/4.
    {"tapered along y", 0, 0, 1, 0, 0.2, 0.1, {0.15, 0.0, 0.1 - 0.1 / 3.0, 0.0, 0.0, 0.2 / 3.0 - 0.025}},
    // y = s, z = 1 + s, t = 0.2 - 0.1 s, dA = t sqrt(2) ds.
    {"tapered diagonal",
     0,
     1,
     1,
     2,
     0.2,
     0.1,
     {R2 * 0.15, R2 * (0.2 + 0.05 - 0.1 / 3.0), R2 * (0.1 - 0.1 / 3.0), R2 * (0.2 + 0.15 - 0.025),
      R2 * (0.1 + 0.2 / 3.0 - 0.1 / 3.0 - 0.025), R2 * (0.2 / 3.0 - 0.025)}},
};

TEST(WallRecords, MomentsOfOneWallAreTheIntegralsAlongItsMeanLine) {
  for (const MomentCase& c : MOMENT_CASES) {
    auto set = one_wall(c.y1, c.z1, c.y2, c.z2, c.t1, c.t2);
    // Zeroed explicitly, because the call adds to what the accumulator already holds.
    MomentsParois m{};
    CIS_CUMUL_MOMENTS_CURVILIGNES(wall_at(set, 1), m);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(m[k], c.expected[k], 1e-12) << c.name << " entry " << k + 1;
  }
}

TEST(WallRecords, MomentsAreAddedToTheAccumulator) {
  auto set = one_wall(1, 1, 1, 3, 0.1, 0.1);
  // Six different non-zero starting values, so that an entry overwritten or added to its neighbour
  // is noticed. The wall is the "constant along z" case: the area entry goes from 1.0 to 1.0 + 0.2
  // = 1.2.
  MomentsParois m{1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  CIS_CUMUL_MOMENTS_CURVILIGNES(wall_at(set, 1), m);
  const MomentsParois expected{1.2, 2.4, 3.2, 4.0 + 0.1 * 26.0 / 3.0, 5.4, 6.2};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(m[k], expected[k], 1e-12) << "entry " << k + 1;
}

TEST(WallRecords, ZeroLengthWallAddsNothing) {
  // One constant and one tapered thickness, so both kinds of wall are tried with coincident ends.
  for (double t2 : {0.1, 0.3}) {
    auto set = one_wall(1.5, -2.0, 1.5, -2.0, 0.1, t2);
    MomentsParois m{1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    CIS_CUMUL_MOMENTS_CURVILIGNES(wall_at(set, 1), m);
    // Compared exactly: the contribution must be zero, and a NaN from a division by the zero
    // length would compare unequal.
    EXPECT_EQ(m, (MomentsParois{1.0, 2.0, 3.0, 4.0, 5.0, 6.0}));
  }
}

// A formula that divides by the thickness difference loses its digits when that difference is
// tiny. Here it is 1e-7 on 0.1, which moves the true moments by less than one part in a million,
// the tolerance used below.
TEST(WallRecords, NearlyEqualThicknessesGiveTheConstantResult) {
  for (const MomentCase& c : MOMENT_CASES) {
    // The tapered cases have expected values that hold only for their own pair of thicknesses.
    if (c.t1 != c.t2) continue;
    auto set = one_wall(c.y1, c.z1, c.y2, c.z2, 0.1, 0.1000001);
    MomentsParois m{};
    CIS_CUMUL_MOMENTS_CURVILIGNES(wall_at(set, 1), m);
    for (int k = 0; k < 6; ++k) {
      // A relative error cannot be formed on an expected zero, so these entries are held to an
      // absolute bound.
      if (c.expected[k] == 0.0)
        EXPECT_NEAR(m[k], 0.0, 1e-15) << c.name << " entry " << k + 1;
      else
        EXPECT_NEAR(m[k] / c.expected[k], 1.0, 1e-6) << c.name << " entry " << k + 1;
    }
  }
}

TEST(WallRecords, WallWithoutItsPointsStopsInsteadOfReadingNothing) {
  // Inside namespace kvo, testing means kvo::testing and not the ::testing of Google Test.
  testing::CapturedRun run;
  const CIS_PAROI w;
  MomentsParois m{};
  EXPECT_RUN_STOP(CIS_CUMUL_MOMENTS_CURVILIGNES(w, m), EXIT_ABNORMAL);
  EXPECT_NE(run.console().find(" ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Result diagrams, read back from the drawing file.

// One path of a drawing: its points in world units and its fill colour.
struct DrawnPath {
  std::vector<SvgPoint> points;
  bool closed = false;
  // Stays at -1 when the path has no rgb() fill, which no real colour can equal.
  Colour fill{-1, -1, -1};
};

// The text of an attribute inside one element, empty when absent.
std::string attribute(const std::string& element, const std::string& name) {
  // The leading space keeps a short name such as "d" from matching the end of a longer one such as
  // "id".
  const std::size_t at = element.find(" " + name + "=\"");
  if (at == std::string::npos) return {};
  // Skips the space, the name, the equals sign and the opening quote: for "d" that is 1 + 3 = 4
  // characters, landing on the first character of the value.
  const std::size_t start = at + name.size() + 3;
  return element.substr(start, element.find('"', start) - start);
}

// The paths of an SVG text drawn in a frame of 400 x 400 pixels over world
// x and y from -2 to 2 (100 pixels a unit).
std::vector<DrawnPath> paths_of(const std::string& svg) {
  std::vector<DrawnPath> out;
  for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) {
    const std::string element = svg.substr(at, svg.find("/>", at) - at);
    DrawnPath p;
    std::istringstream d(attribute(element, "d"));
    std::string word;
    while (d >> word) {
      // Closing the path carries no coordinates, so nothing more is read for this word.
      if (word == "Z") {
        p.closed = true;
        continue;
      }
      // The command letter is expected to be joined to x, with y as the next word: "M300 100"
      // gives x = 300 and y = 100.
      const double x = std::stod(word.substr(1));
      double y = 0.0;
      d >> y;
      // Pixel y grows downwards and world y upwards, hence the opposite signs: pixel (300, 100) is
      // the world point (1, 1).
      p.points.push_back({x / 100.0 - 2.0, 2.0 - y / 100.0});
    }
    const std::string fill = attribute(element, "fill");
    if (fill.rfind("rgb(", 0) == 0) std::sscanf(fill.c_str(), "rgb(%d,%d,%d)", &p.fill[0], &p.fill[1], &p.fill[2]);
    out.push_back(p);
  }
  return out;
}

class WallDiagram : public testing::SvgFixture {
 protected:
  // Draws one diagram of the wall into its own file, framed as paths_of
  // reads it, and checks that the file is ASCII and well-formed.
  std::vector<DrawnPath> draw_to_file(const CIS_PAROI& w, std::int32_t code, double scale) {
    const std::filesystem::path file = testing::drawing_path(std::to_string(code));
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns the paths.
    EXPECT_TRUE(units().open_file(UNIT_DRAWING, file));
    UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
    // 400 pixels over 4 units give the 100 pixels a unit and the offset of 2 written into
    // paths_of; change them together.
    UTL_04_INITIALISE_SVG({400, 400}, {-2.0, 2.0}, {-2.0, 2.0});
    UTL_04_ENTETE_SVG();
    CIS_DESSINER_RESULTATS_PAROI(w, code, scale);
    UTL_04_FINALISER_SVG();
    // Closed before the file is read back, as text still held in a buffer would be missing from
    // it.
    units().close(UNIT_DRAWING);
    testing::expect_ascii_well_formed(file);
    const std::vector<DrawnPath> paths = paths_of(testing::read_file(file));
    std::filesystem::remove(file);
    return paths;
  }
};

struct DiagramCase {
  const char* name;
  double y1, z1, y2, z2;
  std::int32_t code;
  double scale;
  // Corners in drawing order: offset at the start, offset at the end, then back along the wall
  // from end to start. The outline has its far side there instead of the mean line.
  std::vector<SvgPoint> expected;
  Colour fill;
};

TEST_F(WallDiagram, QuadrilateralAlongTheNormalFilledWithTheCodeColour) {
  auto set = one_wall(0, 0, 1, 0, 0.2, 0.1);
  CIS_PAROI& w = wall_at(set, 1);
  // Opposite signs make the diagram cross the wall: with scale 2 the offsets are 0.5 x 2 = 1 at
  // the start and -0.25 x 2 = -0.5 at the end.
  w.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y = 0.5;
  w.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y = -0.25;
  w.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z = 0.1;
  w.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z = 0.3;
  // One value serves both ends, so its diagram has a constant offset.
  w.FLUX_TORSION_UNITAIRE = -0.3;
  w.TAU_MAX_ORI = 0.4;
  w.TAU_MAX_EXT = 0.2;
  // Code 7 takes its values from the two end points and not from the wall: -0.5 x 2 = -1 and 0.75
  // x 2 = 1.5.
  testing::point_at(set, 1).AIRE_SECTORIELLE_PRINCIPALE = -0.5;
  testing::point_at(set, 2).AIRE_SECTORIELLE_PRINCIPALE = 0.75;

  // The wall runs along +y, so its normal is +z.
  const DiagramCase cases[] = {
      {"shear flow Y", 0, 0, 1, 0, 9, 2.0, {{0, 1}, {1, -0.5}, {1, 0}, {0, 0}}, {234, 187, 14}},
      {"outline, scale ignored", 0, 0, 1, 0, 6, 2.0, {{0, 0.1}, {1, 0.05}, {1, -0.05}, {0, -0.1}}, {192, 192, 192}},
      {"negative torsion flow on the -n side", 0, 0, 1, 0, 8, 1.0, {{0, -0.3}, {1, -0.3}, {1, 0}, {0, 0}},
       {255, 153, 204}},
      {"shear flow Z", 0, 0, 1, 0, 10, 1.0, {{0, 0.1}, {1, 0.3}, {1, 0}, {0, 0}}, {234, 187, 14}},
      {"sectorial area of the points", 0, 0, 1, 0, 7, 2.0, {{0, -1}, {1, 1.5}, {1, 0}, {0, 0}}, {255, 102, 0}},
      {"largest shear stress", 0, 0, 1, 0, 13, 1.0, {{0, 0.4}, {1, 0.2}, {1, 0}, {0, 0}}, {255, 0, 0}},
  };
  for (const DiagramCase& c : cases) {
    const std::vector<DrawnPath> paths = draw_to_file(w, c.code, c.scale);
    // Fatal on a wrong count, because the lines below index the first path.
    ASSERT_EQ(paths.size(), 1u) << c.name;
    EXPECT_TRUE(paths[0].closed) << c.name;
    EXPECT_EQ(paths[0].fill, c.fill) << c.name;
    ASSERT_EQ(paths[0].points.size(), 4u) << c.name;
    for (std::size_t i = 0; i < 4; ++i) {
      // 1e-4 of a unit is 0.01 pixel, which leaves room for the rounding of coordinates written as
      // text.
      EXPECT_NEAR(paths[0].points[i].x, c.expected[i].x, 1e-4) << c.name << " point " << i;
      EXPECT_NEAR(paths[0].points[i].y, c.expected[i].y, 1e-4) << c.name << " point " << i;
    }
  }
}

TEST_F(WallDiagram, NormalIsTheWallDirectionTurnedByAQuarterTurn) {
  // From (0, 0) up to (0, 1): the normal is -y.
  auto set = one_wall(0, 0, 0, 1, 0.2, 0.2);
  CIS_PAROI& w = wall_at(set, 1);
  w.TAU_MAX_ORI = 0.4;
  w.TAU_MAX_EXT = 0.2;
  const std::vector<DrawnPath> paths = draw_to_file(w, 13, 1.0);
  ASSERT_EQ(paths.size(), 1u);
  // A direction (dy, dz) has the normal (-dz, dy): (0, 1) gives (-1, 0), so the stresses 0.4 and
  // 0.2 become offsets of -0.4 and -0.2 in y.
  const SvgPoint expected[] = {{-0.4, 0}, {-0.2, 1}, {0, 1}, {0, 0}};
  ASSERT_EQ(paths[0].points.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(paths[0].points[i].x, expected[i].x, 1e-4) << "point " << i;
    EXPECT_NEAR(paths[0].points[i].y, expected[i].y, 1e-4) << "point " << i;
  }
}

TEST_F(WallDiagram, UnforeseenCodesStopWithoutDrawing) {
  auto set = one_wall(0, 0, 1, 0, 0.2, 0.1);
  // Neighbours of the codes that are drawn, 6 to 10 and 13, and a negative one.
  for (std::int32_t code : {5, 11, 12, 14, -1}) {
    // The console keeps growing over the loop, so only the text written after this mark is
    // compared.
    const std::size_t mark = run_.console().size();
    EXPECT_RUN_STOP(CIS_DESSINER_RESULTATS_PAROI(wall_at(set, 1), code, 1.0), EXIT_ABNORMAL);
    EXPECT_EQ(run_.console().substr(mark),
              " CIS_Dessiner_resultats_paroi : Cas non prevu\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n")
        << "code " << code;
  }
  // The stop messages go to the error file as well as to the console, in the same words.
  EXPECT_EQ(run_.error_file(), run_.console());
  EXPECT_EQ(out(), "");
}

TEST_F(WallDiagram, ZeroLengthWallDrawsNothing) {
  auto set = one_wall(0.5, 0.5, 0.5, 0.5, 0.2, 0.1);
  CIS_PAROI& w = wall_at(set, 1);
  // A given value, so that the missing length is the only reason left for code 8 to draw nothing.
  w.FLUX_TORSION_UNITAIRE = 1.0;
  for (std::int32_t code : {6, 8}) CIS_DESSINER_RESULTATS_PAROI(w, code, 1.0);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(run_.console(), "");
}

TEST_F(WallDiagram, ValuesNotGivenDrawNothing) {
  // A value not given laid off along the normal would put infinite
  // coordinates into the drawing.
  auto set = one_wall(0.0, 0.0, 1.0, 0.0, 0.2, HUGE_NON_RENSEIGNE<double>);
  // Codes 6 and 9 have a value at the start but none at the end, and the other codes have none at
  // all: one missing end is enough to drop the diagram.
  CIS_PAROI& w = wall_at(set, 1);
  w.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y = 0.5;  // its end value is not given
  // Half the mark is still a finite number, so testing the scaled value for infinity would not
  // catch it; it would overflow only later, when converted to pixels.
  for (std::int32_t code : {6, 7, 8, 9, 10, 13}) CIS_DESSINER_RESULTATS_PAROI(w, code, 0.5);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(run_.console(), "");
}

// ---------------------------------------------------------------------------
// Listings.

using testing::listed_lines;

TEST(WallListing, FreshWallListsFiveLinesAndFreshPointThree) {
  testing::CapturedRun run;
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  // Frame points carry the frame's own numbers, not their positions.
  add_point(set, 11, 0.0, 0.0);
  add_point(set, 12, 2.0, 0.5);
  // The wall starts at position 2 and ends at position 1, so the listing must show the point
  // numbers 12 and 11.
  CIS_PAROI& w = add_wall(set, 3, 2, 1, 0.02, 0.03);
  CIS_EDITER_PAROI(w);
  CIS_EDITER_POINT_JONCTION_PAROIS(testing::point_at(set, 2));
  const auto lines = listed_lines(run.console());
  // Five lines for the wall and three for the point: results not given are left out, not listed
  // with their mark.
  ASSERT_EQ(lines.size(), 8u) << run.console();
  const std::vector<std::pair<std::string, double>> expected = {
      {"Numero paroi......................:", 3},     {"Numero point debut paroi..........:", 12},
      {"Numero point fin paroi............:", 11},    {"Epaisseur debut paroi.............:", 0.02},
      {"Epaisseur fin paroi...............:", 0.03},  {"Numero point......................:", 12},
      {"Coordonnee Y......................:", 2.0},   {"Coordonnee Z......................:", 0.5}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].label, expected[i].first);
    EXPECT_DOUBLE_EQ(lines[i].value, expected[i].second) << expected[i].first;
  }
}

TEST(WallListing, ResultsThatAreGivenAreListedInOrder) {
  testing::CapturedRun run;
  auto set = one_wall(0, 0, 1, 0, 0.1, 0.1);
  CIS_PAROI& w = wall_at(set, 1);
  // Values 1 to 8 are all different, so two results listed in each other's place are noticed.
  w.LONGUEUR_PAROI = 1.0;
  w.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y = 2.0;
  w.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y = 3.0;
  w.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z = 4.0;
  w.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z = 5.0;
  w.FLUX_TORSION_UNITAIRE = 6.0;
  w.CONTRAINTE_TOR_ANTISYME_UNITAIRE = 7.0;
  testing::point_at(set, 1).AIRE_SECTORIELLE_PRINCIPALE = 8.0;
  CIS_EDITER_PAROI(w);
  CIS_EDITER_POINT_JONCTION_PAROIS(testing::point_at(set, 1));
  const auto lines = listed_lines(run.console());
  // Five basic lines and seven results for the wall, then three basic lines and one result for the
  // point; the sectorial area is therefore at index 15.
  ASSERT_EQ(lines.size(), 16u) << run.console();
  const std::pair<std::string, double> expected[] = {
      {"Longueur Paroi....................:", 1.0}, {"Flux_Cisaillement_Unitaire_Ori_Y..:", 2.0},
      {"Flux_Cisaillement_Unitaire_Ext_Y..:", 3.0}, {"Flux_Cisaillement_Unitaire_Ori_Z..:", 4.0},
      {"Flux_Cisaillement_Unitaire_Ext_Z..:", 5.0}, {"Flux_Torsion_Unitaire.............:", 6.0},
      {"Contrainte_tor_antisyme_Unitaire..:", 7.0}};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(lines[5 + i].label, expected[i].first);
    EXPECT_DOUBLE_EQ(lines[5 + i].value, expected[i].second);
  }
  EXPECT_EQ(lines[15].label, "Aire_Sectorielle_Principale.......:");
  EXPECT_DOUBLE_EQ(lines[15].value, 8.0);
}

TEST(WallListing, ValuesNotGivenPrintTheNumberThatMarksThem) {
  testing::CapturedRun run;
  CIS_EDITER_PAROI(CIS_PAROI{});  // no points designated yet: no crash
  const auto lines = listed_lines(run.console());
  ASSERT_EQ(lines.size(), 5u);
  // With no points to take numbers from, the start and end lines show the wall's own integer
  // fields, still at their mark.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].value, double(NON_DONNE_ENTIER)) << lines[i].label;
  // Exact equality requires the mark to be printed with enough digits to read back as the same
  // double.
  for (std::size_t i = 3; i < 5; ++i) EXPECT_EQ(lines[i].value, NON_DONNE_REEL) << lines[i].label;
}

TEST(WallRecords, ReaimStopsOnAPositionOutsideTheList) {
  testing::CapturedRun run;
  auto set = one_wall(0, 0, 1, 0, 0.1, 0.1);
  // A copy, so the wall held by the set keeps its valid position.
  CIS_PAROI w = wall_at(set, 1);
  // Positions count from 1 and the set has two points, so 3 is the first one outside the list.
  w.NUMERO_POINT_FIN_PAROI = 3;
  EXPECT_RUN_STOP(reaim(w, set.M_POINTS_JONCTION), EXIT_ABNORMAL);
  EXPECT_NE(run.console().find("Vector_pointer : pointage impossible"), std::string::npos) << run.console();
}

}  // namespace
}  // namespace kvo
