/*
 * Exercises the point and profile records held in a UEF_VECTOR: defaults, distance, searches,
 * removal and listings. Positions count from 1, with 0 for an absent number; a search that returns
 * a record gives a default one instead. Removal is stricter and stops the run when the number is
 * absent. Searches by number also leave a mark on the elements they visit, so the order of the
 * checks matters.
 */
#include "core/point_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

// Fields not set here keep their defaults, so a test that reads m_le_numero_sc2 as a real number
// has to set it itself.
KVO_POINT point(double y, double z, std::int32_t numero = 1) {
  KVO_POINT p;
  p.m_le_y = y;
  p.m_le_z = z;
  p.m_le_numero = numero;
  return p;
}

KVO_PROFIL profil(std::int32_t numero) {
  KVO_PROFIL p;
  p.m_le_numero = numero;
  return p;
}

TEST(PointRecords, Defaults) {
  const KVO_POINT p;
  EXPECT_EQ(p.m_le_y, HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(p.m_le_numero, 2147483647);
  EXPECT_EQ(p.m_le_numero_symetrique, 2147483647);
  EXPECT_EQ(p.m_le_mot_final, 0);
  const KVO_PROFIL f;
  // This default is not the 2147483647 used for the other numbers, so it needs its own comparison.
  EXPECT_EQ(f.m_le_numero_materiau_sc2, -33554428);
  EXPECT_EQ(f.m_le_nom_materiau, "N_R" + std::string(29, ' '));
  EXPECT_EQ(f.m_l_epaisseur, HUGE_NON_RENSEIGNE<double>);
}

TEST(PointRecords, Distance) {
  // The differences are 3 and -4, hence the square root of 9 + 16, exactly 5.
  EXPECT_EQ(KVO_DISTANCE_POINTS(point(1.0, 2.0), point(4.0, -2.0)), 5.0);
  EXPECT_EQ(KVO_DISTANCE_POINTS(point(0.5, 0.5), point(0.5, 0.5)), 0.0);
  // A default point has the largest double in both coordinates, so its distance to the origin
  // exceeds the range of a double and becomes infinite; it is not reported as not given.
  EXPECT_TRUE(std::isinf(KVO_DISTANCE_POINTS(KVO_POINT{}, point(0.0, 0.0))));
}

TEST(PointRecords, GeometricExistenceBelowOneMillimetreInSinglePrecision) {
  // The limit is the float 0.001 widened to double, slightly above the double 0.001, and the
  // comparison is strict. In the last three rows the origin is the nearest stored point, the other
  // being about 0.00158 away, so they test that limit from both sides.
  struct Case {
    double y, z;
    bool existe;
  } cases[] = {
      {0.0, 0.0, true},
      {0.002, 0.0, false},              // nearest stored point about 0.00158 away
      {0.0015, 0.0005, true},           // exactly 0.001 from (0.0005, 0.0005)
      {-0.001, 0.0, true},              // 0.001 is below the single-precision 0.001
      {0.0, -0.0010000001, false},      // beyond 0.0010000000474974513
      {0.0, -0.00100000004, true},      // below it
  };
  for (const auto& c : cases) {
    UEF_VECTOR points;
    VECTOR_AJOUTER(points, point(0.0, 0.0, 1));
    VECTOR_AJOUTER(points, point(0.0005, 0.0005, 2));
    // Number 99 belongs to no stored point, which shows that only the coordinates decide.
    EXPECT_EQ(EXISTE_POINT_GEOMETRIQUE(points, point(c.y, c.z, 99)), c.existe) << c.y << " " << c.z;
  }
}

TEST(PointRecords, SearchesByNumberVisitByReference) {
  UEF_VECTOR points;
  for (std::int32_t n : {1, 7, 3, 4, 7}) VECTOR_AJOUTER(points, point(n * 0.1, 0.0, n));
  // Number 7 stands at positions 2 and 5; the first one is returned.
  EXPECT_EQ(GET_POSITION_POINT(points, 7), 2);
  EXPECT_TRUE(points.element(1)->M_POINTE);  // visited records stay pointed
  EXPECT_TRUE(points.element(2)->M_POINTE);
  // The search for 7 stopped at position 2, so element 3 is still unmarked. This check must come
  // before the search for 9, which has to go through the whole list.
  EXPECT_FALSE(points.element(3)->M_POINTE);
  EXPECT_EQ(GET_POSITION_POINT(points, 9), 0);

  const KVO_POINT trouve = GET_POINT(points, 3);
  // 3 * 0.1 is 0.30000000000000004 in double precision, so an exact comparison with 0.3 would
  // fail.
  EXPECT_DOUBLE_EQ(trouve.m_le_y, 0.3);
  EXPECT_EQ(trouve.m_le_numero, 3);
  const KVO_POINT absent = GET_POINT(points, 12);
  EXPECT_EQ(absent.m_le_y, HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(absent.m_le_z, HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(absent.m_le_numero, 2147483647);
  EXPECT_EQ(absent.m_le_numero_sc2, 2147483647);

  UEF_VECTOR jamais;
  EXPECT_EQ(GET_POSITION_POINT(jamais, 1), 0);
  EXPECT_FALSE(EXISTE_POINT_GEOMETRIQUE(jamais, point(0, 0)));
}

TEST(PointRecords, ProfileSearch) {
  UEF_VECTOR profils;
  for (std::int32_t n : {5, 6}) VECTOR_AJOUTER(profils, profil(n));
  // The write goes through a reference into the stored element, and the search below must find the
  // new thickness.
  KVO_PT_PROFIL(VECTOR_POINTER(profils, 2)).m_l_epaisseur = 0.012;
  EXPECT_EQ(GET_PROFIL(profils, 6).m_l_epaisseur, 0.012);
  EXPECT_EQ(GET_PROFIL(profils, 8).m_le_numero, 2147483647);
}

TEST(PointRecords, RemovalByNumber) {
  UEF_VECTOR profils;
  for (std::int32_t n : {1, 2, 3}) VECTOR_AJOUTER(profils, profil(n));
  KVO_SUPPRIMER_PROFIL(profils, 2);
  ASSERT_EQ(VECTOR_NOMBRE(profils), 2);
  // The gap closes after a removal: number 3 moves from position 3 to position 2.
  EXPECT_EQ(KVO_CP_PROFIL(*VECTOR_COPIER(profils, 1)).m_le_numero, 1);
  EXPECT_EQ(KVO_CP_PROFIL(*VECTOR_COPIER(profils, 2)).m_le_numero, 3);

  UEF_VECTOR points;
  for (std::int32_t n : {4, 8, 8}) VECTOR_AJOUTER(points, point(n, 0.0, n));
  KVO_SUPPRIMER_POINT(points, 8);  // the first one only
  ASSERT_EQ(VECTOR_NOMBRE(points), 2);
  EXPECT_EQ(KVO_CP_POINT(*VECTOR_COPIER(points, 2)).m_le_numero, 8);
}

TEST(PointRecords, RemovalOfAnAbsentNumberStops) {
  // The number in the message is left-adjusted and padded with blanks, which is why blanks precede
  // the line end.
  struct Case {
    std::function<void(UEF_VECTOR&)> supprimer;
    const char* message;
  } cases[] = {
      {[](UEF_VECTOR& v) { KVO_SUPPRIMER_POINT(v, 12); }, "  Kvo_Supprimer_point : point incorrect :12             \n"},
      {[](UEF_VECTOR& v) { KVO_SUPPRIMER_PROFIL(v, -3); }, "  Kvo_Supprimer_Profil : Profil incorrect :-3             \n"},
  };
  for (const auto& c : cases) {
    CapturedRun run;
    UEF_VECTOR v;
    EXPECT_RUN_STOP(c.supprimer(v), EXIT_STOP_CODE_1);
    const std::string lignes = std::string(c.message) + "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
    EXPECT_EQ(run.console(), lignes);
    EXPECT_EQ(run.error_file(), lignes);
  }
}

TEST(PointRecords, Listings) {
  CapturedRun run;
  KVO_POINT p = point(0.5, -0.25, 12);
  p.m_le_numero_sc2 = 3;
  KVO_EDITER_POINT("P ", p);
  KVO_PROFIL f = profil(1);
  f.m_l_epaisseur = 0.5;
  f.m_le_numero_origine = 1;
  f.m_le_numero_extremite = 2;
  f.m_le_numero_sc2 = 40;
  KVO_EDITER_PROFIL("ame", f);
  EXPECT_EQ(run.console(),
            " point: P  y:   0.50000000000000000      z:  -0.25000000000000000      no:          12 no_Sc2:           3\n"
            " Profil: ame Ep:   0.50000000000000000      Pt origine:           1 Pt extremite:           2 no_Sc2:"
            "          40\n");
  // Listings go to the console only, unlike stop messages, which are also written to the error
  // file.
  EXPECT_EQ(run.error_file(), "");
}

}  // namespace
}  // namespace kvo
