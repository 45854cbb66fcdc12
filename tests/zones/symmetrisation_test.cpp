// Partial zones of symmetric sections completed by their mirror images at
// the hand-over, read back from the engine.
#include <string>
#include <vector>

#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// These symmetry codes go to SET_SYMETRIE and, in two tests, straight to
// KVO_SYMETRISER_ZONE_PARTIELLE. In the expected points kSymeZ negates y, kSymeY negates z, and
// kSymeYZ does the first and then the second on the result.
constexpr std::int32_t kSymeY = 1;
constexpr std::int32_t kSymeZ = 2;
constexpr std::int32_t kSymeYZ = 3;

// Images follow the given points in reverse order, so the outline closes without crossing itself:
// in the first case 4 at (0, 0.3) is followed by the image of 3, then that of 2, and so back to 1.
// Points on the axis get no image. A first-pass image is numbered n + 9999, so 2 gives 10001. The
// second pass also adds the count of points given: with three points, 10001 gives 10001 + 3 + 9999
// = 20003.
TEST(Symmetrisation, PartialContourHandedOverWholeInOutlineOrder) {
  struct Cas {
    std::int32_t symetrie;
    std::string points;  // POIN items
    std::vector<PointLu> attendus;
  };
  const std::vector<Cas> cas = {
      {kSymeZ, "NUME 1 Y 0 Z -0.3 NUME 2 Y 0.2 Z -0.3 NUME 3 Y 0.2 Z 0.3 NUME 4 Y 0 Z 0.3",
       {{1, 0, -0.3}, {2, 0.2, -0.3}, {3, 0.2, 0.3}, {4, 0, 0.3}, {10002, -0.2, 0.3}, {10001, -0.2, -0.3}}},
      // The lower half about the Y axis: z negated.
      {kSymeY, "NUME 1 Y -0.2 Z 0 NUME 2 Y -0.2 Z -0.3 NUME 3 Y 0.2 Z -0.3 NUME 4 Y 0.2 Z 0",
       {{1, -0.2, 0}, {2, -0.2, -0.3}, {3, 0.2, -0.3}, {4, 0.2, 0}, {10002, 0.2, 0.3}, {10001, -0.2, 0.3}}},
      {kSymeYZ, "NUME 1 Y 0.2 Z 0 NUME 2 Y 0.2 Z 0.3 NUME 3 Y 0 Z 0.3",
       {{1, 0.2, 0},
        {2, 0.2, 0.3},
        {3, 0, 0.3},
        {10001, -0.2, 0.3},
        {10000, -0.2, 0},
        {20003, -0.2, -0.3},
        {10005, 0, -0.3},
        {10004, 0.2, -0.3}}},
      // Point 1's second image would be 1 + 3 + 9999 = 10003, the first
      // image of point 4: it takes the section's next generated number.
      {kSymeYZ, "NUME 1 Y 0.2 Z 0.1 NUME 2 Y 0.2 Z 0.3 NUME 4 Y 0.1 Z 0.3",
       {{1, 0.2, 0.1},
        {2, 0.2, 0.3},
        {4, 0.1, 0.3},
        {10003, -0.1, 0.3},
        {10001, -0.2, 0.3},
        {10000, -0.2, 0.1},
        {20002, -0.2, -0.1},
        {20003, -0.2, -0.3},
        {20005, -0.1, -0.3},
        {10006, 0.1, -0.3},
        {10004, 0.2, -0.3},
        {40001, 0.2, -0.1}}},
  };
  for (const Cas& c : cas) {
    ZonesRun run("CONT C1 PART TITR 't' MATE B30 POIN " + c.points + " FIN_POIN FIN_CONT");
    // The symmetry belongs to the section and has to be set before zone() is called, since the
    // text of the zone says nothing about it.
    run.section.SET_SYMETRIE(c.symetrie);
    bool erreur = false;
    KVO_ZONE* z = run.zone(erreur);
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(erreur) << c.points << run.console();
    attendre_points_moteur(1, *z, c.attendus, c.points);
  }
}

// A point within 0.001 of the axis, that bound included, is put exactly at y = 0 and gets no
// image. At 0.0011 it stays where it is and is mirrored.
TEST(Symmetrisation, PointsNearTheAxisAreMovedOntoIt) {
  struct Cas {
    double y;
    bool image;
    bool avertissement;
  };
  // The point at exactly 0.0 separates the two results: it gets no image, but as nothing is moved
  // there is no warning either.
  const std::vector<Cas> cas = {
      {0.0005, false, true}, {0.001, false, true}, {-0.001, false, true}, {0.0, false, false}, {0.0011, true, false},
  };
  for (const Cas& c : cas) {
    ZonesRun run("");
    run.section.SET_SYMETRIE(kSymeZ);
    KVO_ZONE& f = zone_racine(run.section, "FERR", "F1");
    ajouter_point(f, 4, c.y, 0.5);
    std::vector<std::int32_t> liste;
    bool erreur = false;
    f.KVO_SYMETRISER_ZONE_PARTIELLE(liste, kSymeZ, erreur);
    EXPECT_FALSE(erreur);
    const KVO_POINT p = KVO_CP_POINT(*f.m_les_points.element(1));
    EXPECT_EQ(VECTOR_NOMBRE(f.m_les_points), c.image ? 2 : 1) << c.y;
    EXPECT_EQ(liste.size(), c.image ? 2u : 1u) << c.y;
    EXPECT_EQ(p.m_le_y, c.image ? c.y : 0.0) << c.y;
    EXPECT_EQ(ecrit(run, " ATTENTION  - Coordonnee y du point     4 mise a zero"), c.avertissement)
        << c.y << run.console();
    // An image has number 4 + 9999 = 10003 and rank 2. A point on the axis is its own mirror, so
    // it refers back to its own number 4 and rank 1.
    EXPECT_EQ(p.m_le_numero_symetrique, c.image ? 10003 : 4) << c.y;
    EXPECT_EQ(p.m_la_position_symetrique, c.image ? 2 : 1) << c.y;
  }
}

TEST(Symmetrisation, SinglePointInBothAxesAndAZoneWithoutPoints) {
  ZonesRun run("");
  run.section.SET_SYMETRIE(kSymeYZ);
  KVO_ZONE& f = zone_racine(run.section, "FERR", "F1");
  ajouter_point(f, 1, 0.2, 0.3);
  // The stale 99 shows that the call replaces the content of the list: were it kept, the first
  // entry would not be 1.
  std::vector<std::int32_t> liste = {99};
  bool erreur = false;
  f.KVO_SYMETRISER_ZONE_PARTIELLE(liste, kSymeYZ, erreur);
  EXPECT_FALSE(erreur) << run.console();
  // Each entry is a number, then y and z. The first pass turns 1 into 10000. The second mirrors
  // both in reverse order: 10000 + 1 + 9999 = 20000, then 1 + 1 + 9999 = 10001.
  const std::vector<std::pair<std::int32_t, std::pair<double, double>>> attendus = {
      {1, {0.2, 0.3}}, {10000, {-0.2, 0.3}}, {20000, {-0.2, -0.3}}, {10001, {0.2, -0.3}}};
  ASSERT_EQ(VECTOR_NOMBRE(f.m_les_points), 4);
  for (std::int32_t i = 1; i <= 4; ++i) {
    const KVO_POINT p = KVO_CP_POINT(*f.m_les_points.element(i));
    EXPECT_EQ(p.m_le_numero, attendus[i - 1].first);
    EXPECT_EQ(p.m_le_y, attendus[i - 1].second.first);
    EXPECT_EQ(p.m_le_z, attendus[i - 1].second.second);
    EXPECT_EQ(liste[static_cast<std::size_t>(i - 1)], i);  // engine numbers in list order
  }
  // The list still holds the four entries of F1 here, so finding it empty proves that a zone
  // without points clears it as well.
  KVO_ZONE& vide = zone_racine(run.section, "FERR", "F2");
  vide.KVO_SYMETRISER_ZONE_PARTIELLE(liste, kSymeYZ, erreur);
  EXPECT_TRUE(liste.empty());
}

// Unlike points, profile images are appended in the order of their originals. In the second case
// the second pass adds 4 + 9999, so 5 gives 10008, 10000 gives 20003 and 10004 gives 20007.
TEST(Symmetrisation, ProfilesOfAPartialSteelFrame) {
  struct Cas {
    std::int32_t symetrie;
    std::string donnees;
    std::vector<std::int32_t> profils;
  };
  const std::vector<Cas> cas = {
      {kSymeZ,
       "POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.2 Z 0.1 FIN_POIN PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF",
       {1, 10000}},
      // Second pass: 1 + 4 + 9999 = 10004 is the first image of 5: the next
      // number above the largest, 10005.
      {kSymeYZ,
       "POIN NUME 1 Y 0.1 Z 0.1 NUME 2 Y 0.2 Z 0.1 NUME 3 Y 0.2 Z 0.2 FIN_POIN "
       "PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 5 ORIG 2 EXTR 3 EPAI 10 FIN_PROF",
       {1, 5, 10000, 10004, 10005, 10008, 20003, 20007}},
  };
  for (const Cas& c : cas) {
    ZonesRun run("CHAR C1 PART TITR 't' MATE S355 " + c.donnees + " FIN_CHAR");
    run.section.SET_SYMETRIE(c.symetrie);
    bool erreur = false;
    KVO_ZONE* z = run.zone(erreur);
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(erreur) << run.console();
    // The cast is unchecked and relies on the CHAR block in the data, which makes the zone a steel
    // frame.
    const UEF_VECTOR& profils = static_cast<KVO_CHARPENTE*>(z)->m_les_profils;
    ASSERT_EQ(VECTOR_NOMBRE(profils), static_cast<std::int32_t>(c.profils.size()));
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(profils); ++i)
      EXPECT_EQ(KVO_CP_PROFIL(*profils.element(i)).m_le_numero, c.profils[static_cast<std::size_t>(i - 1)]);
  }
}

// A profile is mirrored even when both its ends lie on the axis: profile 2 gets the image 10001
// between the same points 1 and 3. Profile and point numbers are separate series, so profile 10001
// and point 10001 coexist.
TEST(Symmetrisation, ProfileImageJoinsTheImagesOfItsEnds) {
  ZonesRun run(
      "CHAR C1 PART TITR 't' MATE S355 POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.2 Z 0.1 NUME 3 Y 0 Z 0.3 FIN_POIN "
      "PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 2 ORIG 1 EXTR 3 EPAI 10 FIN_PROF FIN_CHAR");
  run.section.SET_SYMETRIE(kSymeZ);
  bool erreur = false;
  KVO_ZONE* z = run.zone(erreur);
  ASSERT_NE(z, nullptr);
  EXPECT_FALSE(erreur) << run.console();
  const UEF_VECTOR& profils = static_cast<KVO_CHARPENTE*>(z)->m_les_profils;
  ASSERT_EQ(VECTOR_NOMBRE(profils), 4);
  // Each end is held twice, as a rank in the point list (rang_) and as a point number (no_). Both
  // must move to the image together: 2 at rank 2 becomes 10001 at rank 4.
  struct Profil {
    std::int32_t numero, rang_o, rang_e, no_o, no_e;
  };
  // Points 1 and 3 lie on the axis; 2 has the image 10001 at rank 4.
  const std::vector<Profil> attendus = {{1, 1, 2, 1, 2}, {2, 1, 3, 1, 3}, {10000, 1, 4, 1, 10001}, {10001, 1, 3, 1, 3}};
  for (std::int32_t i = 1; i <= 4; ++i) {
    const KVO_PROFIL p = KVO_CP_PROFIL(*profils.element(i));
    const Profil& a = attendus[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(p.m_le_numero, a.numero) << i;
    EXPECT_EQ(p.m_la_position_origine, a.rang_o) << i;
    EXPECT_EQ(p.m_la_position_extremite, a.rang_e) << i;
    EXPECT_EQ(p.m_le_numero_origine, a.no_o) << i;
    EXPECT_EQ(p.m_le_numero_extremite, a.no_e) << i;
  }
  // One engine zone per profile (1 to 4), the image joining the engine
  // points of 1 and 10001.
  EXPECT_EQ(nombre_zones_moteur(), 4);
  attendre_points_moteur(3, *z, {{1, 0, 0}, {10001, -0.2, 0.1}}, "image of profile 1");
}

}  // namespace
}  // namespace kvo::testing
