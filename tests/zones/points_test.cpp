// The POIN sub-block read from data text (single points, arcs, circles,
// lines, bar groups) and the point generators of the layout.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "zones/points.h"
#include "zones/zone_test_support.h"

namespace kvo::testing {
namespace {

// Checks two ways in which a zone gets its points: by decoding the text of a POIN sub-block, and
// by calling the point generators directly. The decoding tests mostly go through LecturePoints,
// which decodes in its constructor and keeps the zone, the console and the error flag for the
// checks that follow. The generator tests build a bare FERR zone, call a generator on it and look
// at what was appended. Points typed in the data are numbered from 1 to 9999, generated ones from
// 40001 to 99999, so the expected numbers also tell which way a point came.
constexpr double kPiPoints = std::numbers::pi;

// A point as the tests expect it: number and coordinates.
struct Attendu {
  std::int32_t numero;
  double y;
  double z;
};

// Reads the text of a POIN sub-block (after its word) into a new top-level
// zone of the kind; a FERR zone gets bars of 20 mm when asked.
struct LecturePoints {
  // The order matters: the run takes the text first, then the zone is made in its section, and the
  // bar diameter is set before decoding because GROU items need it while they are read. With the
  // default of 0 the diameter is left untouched, which some tests rely on.
  LecturePoints(const std::string& type, const std::string& texte, double diametre_barres = 0.0) : run(texte) {
    zone = &zone_racine(run.section, type, "Z1");
    if (diametre_barres > 0.0) zone->m_le_diametre = diametre_barres;
    zone->KVO_DECODER_POINTS(erreur);
  }
  ZonesRun run;
  // Belongs to the section held by run, so it must not be used once this object is gone.
  KVO_ZONE* zone = nullptr;
  bool erreur = false;
};

void attendre_points(const KVO_ZONE& zone, const std::vector<Attendu>& attendus, double tolerance,
                     const std::string& cas) {
  // The assertion leaves this helper only, so the loop never reads past a list of the wrong
  // length, but the calling test goes on with its next checks.
  ASSERT_EQ(VECTOR_NOMBRE(zone.m_les_points), static_cast<std::int32_t>(attendus.size())) << cas;
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    // The zone's list counts from 1 and the expected vector from 0, hence the shift.
    const KVO_POINT p = KVO_CP_POINT(*zone.m_les_points.element(static_cast<std::int32_t>(i) + 1));
    EXPECT_EQ(p.m_le_numero, attendus[i].numero) << cas << " rank " << i + 1;
    EXPECT_NEAR(p.m_le_y, attendus[i].y, tolerance) << cas << " rank " << i + 1;
    EXPECT_NEAR(p.m_le_z, attendus[i].z, tolerance) << cas << " rank " << i + 1;
  }
}

// The point on a circle of the radius at the angle in degrees.
Attendu sur_cercle(std::int32_t numero, double rayon, double degres) {
  // The centre is the origin and the angle turns from the Y axis towards the Z axis: 90 degrees on
  // radius 1 gives (0, 1).
  return {numero, rayon * std::cos(degres * kPiPoints / 180.0), rayon * std::sin(degres * kPiPoints / 180.0)};
}

TEST(PointItems, GoodItemsMakeTheirPoints) {
  const double r2 = std::sqrt(0.5);
  struct Cas {
    std::string type;
    std::string texte;
    std::vector<Attendu> points;
  };
  // An arc includes both its ends, so 3 points from 0 to 90 degrees are 45 apart, while a circle
  // of 4 steps by 90 and does not repeat its first point. On a line, ORIG or EXTR leaves out that
  // end, yet the numbers are kept: with NUME 5 and ORIG the first point laid is 6. In a group of
  // two, bars of 0.02 lie 0.01 on either side of each position, along the line, and the first
  // members of all positions are numbered before the second ones.
  const std::vector<Cas> cas = {
      {"CONT", "NUME 12 Y 0.1 Z 0.2 FIN_POIN", {{12, donnee(0.1), donnee(0.2)}}},
      {"CONT", "POIN NUME 12 Y 0.1 Z 0.2 FIN_ FIN_POIN", {{12, donnee(0.1), donnee(0.2)}}},
      {"CONT", "NUME 1 Y 0 Z 0 NUME 9999 Y 1 Z 0 FIN_POIN", {{1, 0, 0}, {9999, 1, 0}}},
      {"CONT", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 4 NUME 21 FIN_CERC FIN_POIN",
       {{21, 1, 0}, {22, 0, 1}, {23, -1, 0}, {24, 0, -1}}},
      {"CONT", "ARC Y_CE 0 Z_CE 0 DIAM 2 ORIG 0 EXTR 90 NOMB 3 NUME 1 FIN_ARC FIN_POIN",
       {{1, 1, 0}, {2, r2, r2}, {3, 0, 1}}},
      {"CONT", "ARC Y_CE 0 Z_CE 0 DIAM 2 ORIG 90 EXTR 0 NOMB 3 NUME 1 FIN_ARC FIN_POIN",
       {{1, 0, 1}, {2, r2, r2}, {3, 1, 0}}},
      {"CONT", "ARC Y_CE 1 Z_CE 2 DIAM 2 ORIG 90 EXTR 180 NOMB 1 NUME 7 FIN_ARC FIN_POIN", {{7, 1, 3}}},
      {"CONT", "ARC Y_CE 0 Z_CE 0 DIAM 2 ORIG 0 EXTR 90 NOMB 2 NUME 9998 FIN_ARC FIN_POIN",
       {{9998, 1, 0}, {9999, 0, 1}}},
      {"CONT", "DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 3 NUME 5 ORIG FIN_DROI FIN_POIN", {{6, 0.5, 0}, {7, 1, 0}}},
      {"CONT", "DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 3 NUME 5 EXTR FIN_DROI FIN_POIN", {{5, 0, 0}, {6, 0.5, 0}}},
      {"CONT", "DROI Y_OR 0 Z_OR 1 Y_EX 0 Z_EX 0 NOMB 2 NUME 1 FIN_DROI FIN_POIN", {{1, 0, 1}, {2, 0, 0}}},
      {"FERR", "DROI Y_OR 0 Z_OR 0 Y_EX 0.2 Z_EX 0 NOMB 2 GROU 2 NUME 1 FIN_DROI FIN_POIN",
       {{1, -0.01, 0}, {2, donnee(0.2) - 0.01, 0}, {3, 0.01, 0}, {4, donnee(0.2) + 0.01, 0}}},
  };
  for (const Cas& c : cas) {
    LecturePoints l(c.type, c.texte, 0.02);
    EXPECT_FALSE(l.erreur) << c.texte << l.run.console();
    attendre_points(*l.zone, c.points, 1e-15, c.texte);
    // Engine numbers follow one another from the section's counter.
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(l.zone->m_les_points); ++i)
      EXPECT_EQ(KVO_CP_POINT(*l.zone->m_les_points.element(i)).m_le_numero_sc2, i) << c.texte;
  }
}

TEST(PointItems, CircleOfBarGroups) {
  // One bar diameter 0.02 seen from the centre at radius 0.5:
  // 90 x 0.02 / 0.5 / (pi / 2) = 2.29183 deg; the two members lie half of
  // it on either side of each position.
  LecturePoints l("FERR", "CERC Y_CE 0 Z_CE 0 DIAM 1 NOMB 4 GROU 2 NUME 1 FIN_CERC FIN_POIN", 0.02);
  EXPECT_FALSE(l.erreur) << l.run.console();
  std::vector<Attendu> attendus;
  // Points 1 to 4 are the first members at the four positions, 5 to 8 the second ones; point 1 and
  // point 5 thus make the pair around 0 degrees. The two are 0.04 rad apart, which on a radius of
  // 0.5 is one bar diameter.
  for (int k = 0; k < 4; ++k) attendus.push_back(sur_cercle(1 + k, 0.5, -1.14592 + 90.0 * k));
  for (int k = 0; k < 4; ++k) attendus.push_back(sur_cercle(5 + k, 0.5, 1.14592 + 90.0 * k));
  // 5e-6 deg on 0.5 m.
  attendre_points(*l.zone, attendus, 1e-7, "group of two");
}

TEST(PointItems, CircleSetsTheContourDiameterAndAnArcDoesNot) {
  struct Cas {
    std::string type;
    std::string texte;
    bool diametre;
  };
  const std::vector<Cas> cas = {
      {"CONT", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 4 NUME 1 FIN_CERC FIN_POIN", true},
      {"CONT", "ARC Y_CE 0 Z_CE 0 DIAM 2 ORIG 0 EXTR 90 NOMB 4 NUME 1 FIN_ARC FIN_POIN", false},
      {"EVID", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 4 NUME 1 FIN_CERC FIN_POIN", false},
  };
  for (const Cas& c : cas) {
    // No bar diameter is given here: a preset value would hide whether the item itself filled the
    // field.
    LecturePoints l(c.type, c.texte);
    EXPECT_FALSE(l.erreur) << l.run.console();
    if (c.diametre) {
      EXPECT_EQ(l.zone->m_le_diametre, 2.0) << c.type << c.texte;
    } else {
      // Only the CERC item of a CONT zone writes the diameter; the same circle in an EVID zone
      // leaves it unset, as an arc does.
      EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(l.zone->m_le_diametre)) << c.type << c.texte;
    }
  }
}

TEST(PointItems, RefusedItemsWithTheirMessages) {
  struct Cas {
    std::string type;
    std::string texte;
    std::string message;
  };
  const std::string incorrect = "     -  Numero de point incorrect : < 1 ou >9999";
  const std::string trop_grand = "     - numero genere trop grand > 9999";
  // The limit applies to the last number an item would use, and the item is refused whole. An arc
  // of 2 points from 9999 would end at 10000, so not even 9999 is laid; a line of 2 positions with
  // groups of 5000 from 1 also ends at 10000. A repeated word is reported even when other required
  // words are missing, as in the circle with two Y_CE.
  const std::vector<Cas> cas = {
      {"CONT", "NUME 0 Y 0 Z 0 FIN_POIN", incorrect},
      {"CONT", "NUME 10000 Y 0 Z 0 FIN_POIN", incorrect},
      {"CONT", "POIN NUME 0 Y 0 Z 0 FIN_ FIN_POIN", incorrect},
      {"CONT", "FIN_POIN", "     -  Aucun point n est defini"},
      {"CONT", "ARCS Y_CE 0 FIN_POIN", "     -  Mot clef  ARCS incorrect dans ce contexte"},
      {"CONT", "ARC Y_CE 0 Z_CE 0 DIAM 2 ORIG 0 EXTR 90 NOMB 2 NUME 9999 FIN_ARC FIN_POIN", trop_grand},
      {"CONT", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 2 NUME 2147483646 FIN_CERC FIN_POIN", trop_grand},
      // 9000 + 2147483646 - 1 overflows 32 bits.
      {"FERR", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 1 GROU 2147483646 NUME 9000 FIN_CERC FIN_POIN", trop_grand},
      {"FERR", "DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 2 GROU 5000 NUME 1 FIN_DROI FIN_POIN", trop_grand},
      {"CONT", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 4 GROU 2 NUME 1 FIN_CERC FIN_POIN",
       "     -  Mot clef  GROU incorrect dans ce contexte"},
      {"FERR", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 4 GROU 0 NUME 1 FIN_CERC FIN_POIN",
       "     - cardinalité groupe negatif ou nul"},
      {"CONT", "CERC Y_CE 0 Z_CE 0 DIAM 2 ORIG 0 NOMB 4 NUME 1 FIN_CERC FIN_POIN",
       "     -  Mot clef  ORIG incorrect dans ce contexte"},
      {"CONT", "CERC Y_CE 0 Z_CE 0 DIAM 0 NOMB 4 NUME 1 FIN_CERC FIN_POIN", "     - diametre negatif ou nul"},
      {"CONT", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 0 NUME 1 FIN_CERC FIN_POIN", "     - nombre negatif ou nul"},
      {"CONT", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 4 NUME 0 FIN_CERC FIN_POIN", "     - numero de point negatif ou nul"},
      {"CONT", "CERC Y_CE 0 Y_CE 1 FIN_CERC FIN_POIN", "     - Repetition interdite du mot clef:Y_CE"},
      {"CONT", "CERC Z_CE 0 DIAM 2 NOMB 4 NUME 1 FIN_CERC FIN_POIN", "     - Y_CE: non renseigne(e)"},
      {"CONT", "ARC Y_CE 0 Z_CE 0 DIAM 2 ORIG 0 NOMB 4 NUME 1 FIN_ARC FIN_POIN", "     - EXTR: non renseigne(e)"},
      {"CONT", "DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 1 NUME 1 FIN_DROI FIN_POIN",
       "     - Droite : au moins deux points doivent être definis"},
      {"CONT", "DROI Y_OR 0 Z_OR 0 Y_EX 0 Z_EX 0 NOMB 3 NUME 1 FIN_DROI FIN_POIN",
       "     -  Origine et extremites de la droite confondus"},
      {"FERR", "DROI Y_OR 0 Z_OR 0 Y_EX 0 Z_EX 0 NOMB 3 GROU 2 NUME 1 FIN_DROI FIN_POIN",
       "     -  Origine et extremites de la droite confondus"},
      {"CONT", "DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 0 NUME 1 FIN_DROI FIN_POIN",
       "     - nombre points negatif ou nul"},
      {"CONT", "DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 2 NUME -1 FIN_DROI FIN_POIN", "     - numero negatif ou nul"},
      {"CONT", "DROI ORIG ORIG FIN_DROI FIN_POIN", "     - répétition option origine"},
      {"CONT", "DROI EXTR EXTR FIN_DROI FIN_POIN", "     - répétition option extremite"},
      {"CONT", "DROI Y_OR 0 Z_OR 0 Y_EX 1 NOMB 2 NUME 1 FIN_DROI FIN_POIN", "     - Z_EX: non renseigne(e)"},
      // A coordinate without its word would stay undefined.
      {"CONT", "NUME 3 Z 0.2 FIN_POIN", "     -  Mot clef  Z    incorrect dans ce contexte"},
      {"CONT", "NUME 3 Y 0.1 0.2 FIN_POIN", "    - TERME LU INCORRECT : AUTRE QUE NOM"},
      {"CONT", "NUME 3 Y 0.1 Y 0.2 FIN_POIN", "     -  Mot clef  Y    incorrect dans ce contexte"},
      {"CONT", "POIN NUME 3 Y 0.1 Z 0.2 NUME 4 FIN_POIN", "     -  Mot clef  NUME incorrect dans ce contexte"},
      {"CONT", "POIN Y 0.1 Z 0.2 FIN_ FIN_POIN", "     -  Mot clef  Y    incorrect dans ce contexte"},
  };
  for (const Cas& c : cas) {
    // The bar diameter is set so that the GROU cases reach the refusal they are meant for, not the
    // one about a missing diameter.
    LecturePoints l(c.type, c.texte, 0.02);
    EXPECT_TRUE(l.erreur) << c.texte;
    EXPECT_TRUE(ecrit(l.run, c.message)) << c.texte << "\n" << l.run.console();
    EXPECT_EQ(VECTOR_NOMBRE(l.zone->m_les_points), 0) << c.texte;
  }
}

TEST(PointItems, GroupBeforeTheBarDiameter) {
  // The zone has no bar diameter, and without it the spacing between the members of a group cannot
  // be worked out.
  LecturePoints l("FERR", "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 4 GROU 2 NUME 1 FIN_CERC FIN_POIN");
  EXPECT_TRUE(l.erreur);
  EXPECT_TRUE(ecrit(l.run, "     -  Le diametre des aciers doit precéder la définition des points")) << l.run.console();
}

TEST(PointItems, RepeatedPointIsStillAppended) {
  // The coordinates differ, so it is the number alone that clashes. Unlike the refused items, this
  // error does not keep the point out: the zone ends with two points numbered 1.
  LecturePoints l("CONT", "NUME 1 Y 0 Z 0 NUME 1 Y 1 Z 0 FIN_POIN");
  EXPECT_TRUE(l.erreur);
  EXPECT_TRUE(ecrit(l.run, "     - le point : 1 Existe deja dans la zone : Z1")) << l.run.console();
  EXPECT_EQ(VECTOR_NOMBRE(l.zone->m_les_points), 2);
}

TEST(PointItems, WrongEndWordOfAnItemStopsTheRun) {
  for (const std::string texte : {"CERC Y_CE 0 FIN_ARC", "NUME 1 Y 0 Z 0 FIN_PROF"}) {
    // LecturePoints would not do here, since it decodes in its constructor; the call that stops
    // the run has to stand inside the expectation.
    ZonesRun run(texte);
    KVO_ZONE& z = zone_racine(run.section, "CONT", "Z1");
    bool erreur = false;
    EXPECT_RUN_STOP(z.KVO_DECODER_POINTS(erreur), 1);
  }
}

// Points laid on a segment of the length along y by the spacing bounds.
struct Pose {
  double longueur;
  double mini;
  double maxi;
  std::vector<double> y;  // the points laid, from the origin
};

TEST(PointGenerators, PointsBetweenSpacingBounds) {
  // The single-precision values widen to slightly more than 0.05 and 0.2, so a length of 1.0 still
  // divides into five steps of 0.2 without passing the upper bound.
  const double mini = static_cast<double>(0.05f);
  const double maxi = static_cast<double>(0.2f);
  // Each list has the fewest equal steps that do not exceed maxi: 1.0 with 0.3 needs 4 steps of
  // 0.25, and 0.215 with 0.2 needs 2 of 0.1075. A length of 0.04 would make one step shorter than
  // mini, so the origin alone is laid.
  const std::vector<Pose> cas = {
      {1.0, 0.1, 0.3, {0.0, 0.25, 0.5, 0.75, 1.0}},
      {0.5, mini, maxi, {0.0, 0.5 / 3, 1.0 / 3, 0.5}},
      {1.0, mini, maxi, {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}},
      {0.215, mini, maxi, {0.0, 0.1075, 0.215}},
      {0.04, mini, maxi, {0.0}},
  };
  for (const Pose& c : cas) {
    // A new run for each case makes the generated numbers start again at 40001.
    ZonesRun run("");
    KVO_ZONE& z = zone_racine(run.section, "FERR", "F1");
    KVO_POINT o;
    o.m_le_y = 0.0;
    o.m_le_z = 0.0;
    KVO_POINT e = o;
    e.m_le_y = c.longueur;
    bool erreur = false;
    z.KVO_CREER_POINTS_SUR_SEGMENT(o, e, c.mini, c.maxi, true, true, erreur);
    EXPECT_FALSE(erreur);
    std::vector<Attendu> attendus;
    for (std::size_t i = 0; i < c.y.size(); ++i)
      attendus.push_back({40001 + static_cast<std::int32_t>(i), c.y[i], 0.0});
    attendre_points(z, attendus, 1e-15, "length " + std::to_string(c.longueur));
  }
}

TEST(PointGenerators, SegmentPointsAfterAnEarlierCommandErrorAndPastTheLargestNumber) {
  ZonesRun run("");
  KVO_ZONE& z = zone_racine(run.section, "FERR", "F1");
  KVO_POINT o;
  o.m_le_y = 0.0;
  o.m_le_z = 0.0;
  KVO_POINT e = o;
  e.m_le_y = 1.0;
  // The caller's flag already set is no duplicate.
  bool erreur = true;
  // One metre at no more than 0.3 gives 4 steps, so 5 points; a flag left set by earlier work must
  // not cut the segment short.
  z.KVO_CREER_POINTS_SUR_SEGMENT(o, e, 0.1, 0.3, true, true, erreur);
  EXPECT_EQ(VECTOR_NOMBRE(z.m_les_points), 5);
  // 1e-9 m would need a billion numbers: nothing is laid.
  erreur = false;
  z.KVO_CREER_POINTS_SUR_SEGMENT(o, e, 1e-10, 1e-9, true, true, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(run, "     -  Numero de point incorrect >99999")) << run.console();
  EXPECT_EQ(VECTOR_NOMBRE(z.m_les_points), 5);
  // Five points need five numbers left below 100000 (a segment 1 m higher).
  o.m_le_z = 1.0;
  e.m_le_z = 1.0;
  // The counter holds the last number used. From 99995 the five points would need 99996 to 100000,
  // so the call is refused and lays nothing; from 99994 they take 99995 to 99999. The higher
  // segment keeps them from falling on the five points already laid.
  for (const std::int32_t compteur : {99995, 99994}) {
    z.m_la_section->m_le_numero_courant_point_zone_type = compteur;
    erreur = false;
    z.KVO_CREER_POINTS_SUR_SEGMENT(o, e, 0.1, 0.3, true, true, erreur);
    EXPECT_EQ(erreur, compteur == 99995) << compteur;
  }
  EXPECT_EQ(VECTOR_NOMBRE(z.m_les_points), 10);
  EXPECT_EQ(KVO_CP_POINT(*z.m_les_points.element(10)).m_le_numero, 99999);
}

TEST(PointGenerators, DuplicateOnASegmentIsADataErrorThatEndsTheSegment) {
  // Spacing 0.25 from y = 0: the third point falls on point 1 at y = 0.5.
  ZonesRun run("");
  KVO_ZONE& z = zone_racine(run.section, "FERR", "F1");
  // This point is placed beforehand, halfway along the segment to come.
  ajouter_point(z, 1, 0.5, 0.0);
  KVO_POINT o;
  o.m_le_y = 0.0;
  o.m_le_z = 0.0;
  KVO_POINT e = o;
  e.m_le_y = 1.0;
  bool erreur = false;
  z.KVO_CREER_POINTS_SUR_SEGMENT(o, e, 0.1, 0.3, true, true, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_TRUE(ecrit(
      run,
      "     - le point 40003 Existe deja geometriquement dans la zone : F1 sous le numero : 1 "
      "(Distance:0.0000)"))
      << run.console();
  EXPECT_EQ(run.console().find("gestionnaire"), std::string::npos) << run.console();
  // Point 1, then 40001 at 0, 40002 at 0.25 and 40003 at 0.5: the duplicate itself is appended,
  // but those at 0.75 and 1.0 are not.
  EXPECT_EQ(VECTOR_NOMBRE(z.m_les_points), 4) << "no point laid past the duplicate";
}

TEST(PointGenerators, UnnumberedArcStopsOneStepShortOfItsEnd) {
  ZonesRun run("");
  KVO_ZONE& z = zone_racine(run.section, "FERR", "F1");
  bool erreur = false;
  // The step is the opening divided by the count, 90 / 3 = 30 degrees, so the points lie at 0, 30
  // and 60. An ARC item with the same values would step by 45 and reach 90.
  z.KVO_CREER_POINTS_NON_NUMEROTES_ARC(2.0, 0.0, 0.0, 0.0, 90.0, 3, erreur);
  EXPECT_FALSE(erreur);
  attendre_points(z, {sur_cercle(40001, 1, 0), sur_cercle(40002, 1, 30), sur_cercle(40003, 1, 60)}, 1e-15, "arc");
  // Without a start angle the whole circle.
  z.KVO_CREER_POINTS_NON_NUMEROTES_ARC(1.0, 5.0, 0.0, HUGE_NON_RENSEIGNE<double>, 0.0, 2, erreur);
  // The two points of the circle follow the three of the arc, at ranks 4 and 5. With diameter 1
  // around y = 5 they lie at 0 and 180 degrees, hence 5.5 and 4.5.
  EXPECT_NEAR(KVO_CP_POINT(*z.m_les_points.element(4)).m_le_y, 5.5, 1e-15);
  EXPECT_NEAR(KVO_CP_POINT(*z.m_les_points.element(5)).m_le_y, 4.5, 1e-15);
}

}  // namespace
}  // namespace kvo::testing
