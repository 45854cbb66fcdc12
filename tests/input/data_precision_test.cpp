// The kinded reads: one call reads a number of its kind, applies the bound
// of the kind and notes what single precision changed in it; a limit met
// exactly as written is met.
#include "input/data_precision.h"
#include "input/study_as_written.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

using testing::ReaderRun;

// The number read by a kinded read of a coordinate from the data text.
NombreLu lire_coordonnee(const std::string& donnees) {
  ReaderRun run(donnees);
  double v = 0.0;
  bool erreur = false;
  EXPECT_TRUE(AND_LIRE_REEL_D(v, Grandeur::coordonnee, "Y", erreur)) << run.console();
  EXPECT_EQ(v, dernier_nombre_lu().lue);
  return dernier_nombre_lu();
}

TEST(KindedReads, ARealWithoutDKeepsItsWrittenValueBesideItsSingleValue) {
  struct Cas {
    std::string donnees;
    double lue;
    double ecrite;  // NaN: not known
    bool simple;
    std::string expression;
  };
  const std::vector<Cas> cas = {
      // 999999.85 lies between the single values 999999.8125 and 999999.875.
      {"999999.85\n", 999999.875, 999999.85, true, ""},
      // The sign carries the written value with it.
      {"-999999.85\n", -999999.875, -999999.85, true, ""},
      {"999999.85D0\n", 999999.85, 999999.85, false, ""},
      {"999999\n", 999999.0, 999999.0, false, ""},
      // 10000.15 reads 10000.150390625 (spacing 1/1024 there).
      {"10000.15\n", 10000.150390625, 10000.15, true, ""},
      // Computed in single precision: its value on the numbers as written
      // beside it, the expression named.
      {"(10000.1 + 0.05)\n", static_cast<double>(10000.1f + 0.05f), 10000.15, true, "(10000.1+0.05)"},
      // A variable of a single value makes the expression single; one exact
      // in single precision changes nothing.
      {"< Y0 = 100000.0 >\n(Y0-0.15)\n", static_cast<double>(100000.0f - 0.15f), 99999.85, true, "(Y0-0.15)"},
      {"< Y0 = 100000.0 >\n(Y0-0.125)\n", 99999.875, 99999.875, true, "(Y0-0.125)"},
      // A double computed with a single term is single: 0.15 read 0.150000006.
      {"(100000.0D0-0.15)\n", 100000.0 - static_cast<double>(0.15f), 99999.85, true, "(100000.0D0-0.15)"},
      {"(100000.0D0-0.15D0)\n", 100000.0 - 0.15, 100000.0 - 0.15, false, "(100000.0D0-0.15D0)"},
      // Through a function and a sign.
      {"(-ABS(-0.1))\n", -static_cast<double>(0.1f), -0.1, true, "(-ABS(-0.1))"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.donnees);
    const NombreLu n = lire_coordonnee(c.donnees);
    EXPECT_EQ(n.lue, c.lue);
    EXPECT_EQ(n.simple, c.simple);
    EXPECT_EQ(n.expression, c.expression);
    if (std::isnan(c.ecrite)) {
      EXPECT_TRUE(std::isnan(n.ecrite));
    } else {
      EXPECT_NEAR(n.ecrite, c.ecrite, 1e-9 * std::fabs(c.ecrite));
    }
  }
}

TEST(KindedReads, WhatSinglePrecisionChangedIsTheDistanceToTheWrittenValueOrHalfASpacing) {
  EXPECT_NEAR(ecart_simple_precision({"Y", 999999.875, 999999.85, true, ""}), 0.025, 1e-9);
  EXPECT_EQ(ecart_simple_precision({"Y", 999999.85, 999999.85, false, ""}), 0.0);
  // Not known: half the spacing of single values at 10000 (1/1024).
  EXPECT_EQ(ecart_simple_precision({"Y", 10000.0, std::nan(""), true, ""}), 1.0 / 2048.0);
  // The one definition of half a spacing: 2^-24 of the power of two above,
  // at a power of two the spacing above it.
  EXPECT_EQ(demi_pas_simple_precision(10000.0), 1.0 / 2048.0);
  EXPECT_EQ(demi_pas_simple_precision(-0.15), std::ldexp(1.0, -27));
  EXPECT_EQ(demi_pas_simple_precision(1.0), std::ldexp(1.0, -24));
  EXPECT_EQ(demi_pas_simple_precision(0.0), 0.0);
  EXPECT_EQ(demi_pas_simple_precision(std::nan("")), 0.0);
}

// A coordinate as read, as written.
NombreLu c(const char* mot, double ecrite, bool d = false) {
  const double lue = d ? ecrite : static_cast<double>(static_cast<float>(ecrite));
  return {mot, lue, ecrite, !d, ""};
}

// The shape is weighed, not the place: each length between two points
// written against itself; a warning beyond 1E-5 of it, a data error beyond
// 1E-3, once per word and value, nothing where every point moved alike.
TEST(KindedReads, WhatSinglePrecisionChangedIsWeighedAgainstTheLengthsOfTheShape) {
  struct Cas {
    std::string nom;
    std::vector<NombreLu> coordonnees;
    bool erreur;
    std::string console;  // a fragment, empty: nothing said
  };
  const std::vector<Cas> cas = {
      // A circle's centre at 10 km and the bars' circle of the same centre:
      // the whole section moves alike.
      {"cercle", {c("Y_CE", 10000.3), c("Z_CE", 10000.3), c("Y_CE", 10000.3), c("Z_CE", 10000.3)}, false, ""},
      // A square 0.50 x 0.50 moved to 999 999.7 where every coordinate
      // rounds the same way: 999999.7 reads 999999.6875, 1000000.2 reads
      // 1000000.1875.
      {"bloc",
       {c("Y", 999999.7), c("Z", 999999.7), c("Y", 1000000.2), c("Z", 999999.7), c("Y", 1000000.2),
        c("Z", 1000000.2)},
       false,
       ""},
      // The thickness 0.05 of a slab at 200 m: 1.2E-5 m on 0.05 m, warned.
      {"M",
       {c("Y", 199.5), c("Z", 199.975), c("Y", 200.5), c("Z", 199.975), c("Y", 200.5), c("Z", 200.025)},
       false,
       " Section M, attribut Z = 199.975 lu en simple precision : 199.975006 (ecart 0.12E-04 m, 0.24E-03 de la "
       "longueur 0.5E-01 m jusqu au point Y 200.5 Z 200.025, plus de 1E-05) ; ecrire 199.975D0\n"},
      // 0.30 read 0.25 at 999 999 m: refused.
      {"P",
       {c("Y", 999998.85), c("Z", 999998.75), c("Y", 999999.15), c("Z", 999998.75)},
       true,
       " Section P, attribut Y = 999998.85 lu en simple precision : 999998.875 (ecart 0.50E-01 m, 0.17E+00 de la "
       "longueur 0.3 m jusqu au point Y 999999.15 Z 999998.75, plus de 1E-03) ; ecrire 999998.85D0"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    ReaderRun run("");
    bool erreur = false;
    controler_coordonnees_section(k.nom, k.coordonnees, erreur);
    EXPECT_EQ(erreur, k.erreur);
    if (k.console.empty()) {
      EXPECT_EQ(run.console(), "");
    } else {
      EXPECT_NE(run.console().find(k.console), std::string::npos) << run.console();
      EXPECT_NE(run.error_file().find(k.console), std::string::npos) << run.error_file();
    }
  }
}

// A number of a section as read, noted after the section's point `points`.
NombreLu n(const char* mot, double ecrite, std::int32_t points, bool coordonnee = true) {
  NombreLu x = c(mot, ecrite);
  x.coordonnee = coordonnee;
  x.points = points;
  return x;
}

// The section as written is the one its words describe: a point from its Y
// and Z, a circle from its centre and diameter (every point of it, though
// none shares the centre's coordinates), a line of bars from its ends, a
// mirror image from its point; a typed shape's points stay as read.
TEST(KindedReads, TheSectionAsWrittenIsBuiltFromItsWords) {
  const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  // Circle of diameter 0.3 by its centre (10000.15, 10000.35), read
  // (10000.150390625, 10000.349609375), radius read 0.150000006.
  const double yc = f(10000.15), zc = f(10000.35), r = f(0.3) / 2.0;
  // A line of bars from (0.1, 1000.05) to (0.5, 1000.05), three points.
  const double yo = f(0.1), ye = f(0.5), zl = f(1000.05);
  const std::vector<NombreLu> nombres = {
      n("Y", 13.15, 0), n("Z", 13.03, 0),                        // point 1
      n("Y", -0.5, 1), n("Z", 2.5, 1),                           // point 2 (exact), then its image 3
      n("DIAM", 16.0, 3, false),                                 // the bars' diameter of the zone
      n("Y_CE", 10000.15, 3), n("Z_CE", 10000.35, 3), n("DIAM", 0.3, 3, false),  // points 4 to 7
      n("Y_OR", 0.1, 7), n("Z_OR", 1000.05, 7), n("Y_EX", 0.5, 7), n("Z_EX", 1000.05, 7),  // 8 to 10
      n("HAUT", 0.5, 10, false), n("LARG", 0.3, 10, false),      // a rectangle: 11 to 12
  };
  const std::vector<PointSection> lus = {
      {1, f(13.15), f(13.03)},  {2, -0.5, 2.5},          {3, 0.5, 2.5},
      {4, yc + r, zc},          {5, yc, zc + r},         {6, yc - r, zc},          {7, yc, zc - r},
      {8, yo, zl},              {9, yo + 0.5 * (ye - yo), zl},                     {10, ye, zl},
      {11, -f(0.3) / 2, f(0.5) / 2}, {12, f(0.3) / 2, -f(0.5) / 2},
      {13, -f(13.15), f(13.03)},  // the image of point 1 about z
  };
  const struct {
    std::int32_t numero;
    double y, z;
  } attendus[] = {
      {1, 13.15, 13.03},      {2, -0.5, 2.5},         {3, 0.5, 2.5},
      {4, 10000.3, 10000.35}, {5, 10000.15, 10000.5}, {6, 10000.0, 10000.35}, {7, 10000.15, 10000.2},
      {8, 0.1, 1000.05},      {9, 0.3, 1000.05},      {10, 0.5, 1000.05},
      {11, -f(0.3) / 2, f(0.5) / 2}, {12, f(0.3) / 2, -f(0.5) / 2},
      {13, -13.15, 13.03},
  };
  const std::vector<PointSection> ecrits = points_comme_ecrits(nombres, lus);
  ASSERT_EQ(ecrits.size(), lus.size());
  for (std::size_t i = 0; i < ecrits.size(); ++i) {
    SCOPED_TRACE(attendus[i].numero);
    EXPECT_EQ(ecrits[i].numero, attendus[i].numero);
    EXPECT_NEAR(ecrits[i].y, attendus[i].y, 1e-9);
    EXPECT_NEAR(ecrits[i].z, attendus[i].z, 1e-9);
  }
}

// The value as written a study takes of a number read: the value as written
// of a real read in single precision where it is known, the value read
// otherwise (an integer or a double written, a value computed in single
// precision whose written value is not known).
TEST(KindedReads, TheValueAsWrittenOfANumberRead) {
  struct Cas {
    const char* nom;
    NombreLu nombre;
    double attendue;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Cas> cas = {
      {"reel simple", {"Y", 999.875, 999.85, true, ""}, 999.85},
      {"ecrit avec D", {"Y", 999.85, 999.85, false, ""}, 999.85},
      {"valeur lue seule connue", {"Y", 999.875, nan, true, ""}, 999.875},
      {"non simple, ecrite autre", {"N", 2.0, 3.0, false, ""}, 2.0},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    EXPECT_EQ(k.nombre.valeur_ecrite(), k.attendue);
  }
}

// The words of a section that move its place alone: each coordinate single
// precision changed, a Y word on the place's Y (index place), a Z word on
// its Z (place + 1), in the order read; a diameter moves no place; none for
// a section single precision did not move.
TEST(KindedReads, TheWordsThatMoveTheSectionsPlace) {
  ReaderRun run("");
  const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  const double yc = f(10000.15), zc = f(10000.35), r = f(0.3) / 2.0;
  noter_section_ecrite("M", {n("Z_CE", 10000.35, 0), n("Y_CE", 10000.15, 0), n("DIAM", 0.3, 0)},
                       {{1, yc + r, zc}, {2, yc, zc + r}, {3, yc - r, zc}, {4, yc, zc - r}});
  const std::vector<MotDePlace> mots = mots_de_place(*section_ecrite("M"), 7);
  ASSERT_EQ(mots.size(), 2u);
  EXPECT_EQ(mots[0].mot.mot, "Z_CE");
  EXPECT_EQ(mots[0].place, 8u);
  EXPECT_EQ(mots[0].mot.lue, zc);
  EXPECT_EQ(mots[0].mot.ecrite, 10000.35);
  EXPECT_TRUE(mots[0].mot.coordonnee && mots[0].mot.simple);
  EXPECT_EQ(mots[1].mot.mot, "Y_CE");
  EXPECT_EQ(mots[1].place, 7u);
  noter_section_ecrite("N", {n("Y_CE", 10.5, 0)}, {{1, 10.65, 0.0}});
  EXPECT_TRUE(mots_de_place(*section_ecrite("N"), 7).empty());
}

// One collector for a set's warnings of one kind: the first is the
// caller's to say (true); each other goes to the error file here; the
// count, and the words, title and remedy of the largest (the first of
// equal sizes) are kept for the closing line.
TEST(KindedReads, ACollectorKeepsTheFirstTheCountAndTheLargest) {
  ReaderRun run("");
  Recueil r;
  EXPECT_TRUE(r.compter(0.5, " Effort A : un", "un", "A", "ecrire les efforts avec D"));
  EXPECT_FALSE(r.compter(2.0, " Effort B : deux", "deux", "B", "ecrire les coordonnees avec D"));
  EXPECT_FALSE(r.compter(2.0, " Effort C : trois", "trois", "C", "autre"));
  EXPECT_EQ(r.nombre(), 3);
  EXPECT_EQ(r.pire_message(), "deux");
  EXPECT_EQ(r.pire_titre(), "B");
  EXPECT_EQ(r.remede(), "ecrire les coordonnees avec D");
  EXPECT_EQ(run.error_file().find(" Effort A : un"), std::string::npos) << run.error_file();
  EXPECT_NE(run.error_file().find("     - ATTENTION : Effort B : deux"), std::string::npos) << run.error_file();
  EXPECT_NE(run.error_file().find("     - ATTENTION : Effort C : trois"), std::string::npos) << run.error_file();
  EXPECT_EQ(run.console().find("Effort"), std::string::npos) << run.console();
}

// The section kept as read and as written: its boxes, its moved points by
// number and by place read, and the place of the section that carries an
// effort, named by the coordinate that moved it most along each axis.
TEST(KindedReads, TheSectionAsWrittenIsKeptWithItsPlace) {
  ReaderRun run("");
  const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  const double yc = f(10000.15), zc = f(10000.35), r = f(0.3) / 2.0;
  noter_section_ecrite("C  ", {n("Y_CE", 10000.15, 0), n("Z_CE", 10000.35, 0), n("DIAM", 0.3, 0, false)},
                       {{1, yc + r, zc}, {2, yc, zc + r}, {3, yc - r, zc}, {4, yc, zc - r}});
  const SectionEcrite* s = section_ecrite("C");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->deplacee());
  EXPECT_NEAR(s->lue.y_milieu, 10000.150390625, 1e-9);
  EXPECT_NEAR(s->lue.z_milieu, 10000.349609375, 1e-9);
  EXPECT_NEAR(s->ecrite.y_milieu, 10000.15, 1e-9);
  EXPECT_NEAR(s->ecrite.z_milieu, 10000.35, 1e-9);
  EXPECT_NEAR(s->ecrite.etendue, 0.3, 1e-9);
  const auto p2 = point_ecrit(*s, 2);
  ASSERT_TRUE(p2.has_value());
  EXPECT_NEAR((*p2)[1], 10000.5, 1e-9);
  EXPECT_FALSE(point_ecrit(*s, 5).has_value());
  const auto p3 = point_ecrit_en(*s, yc - r, zc);
  ASSERT_TRUE(p3.has_value());
  EXPECT_NEAR((*p3)[0], 10000.0, 1e-9);
  EXPECT_FALSE(point_ecrit_en(*s, yc, zc).has_value());
  std::vector<std::optional<NombreLu>> nommes;
  const std::vector<NombreLu> lieu = place_section(*s, nommes);
  ASSERT_EQ(lieu.size(), 2u);
  ASSERT_EQ(nommes.size(), 2u);
  EXPECT_EQ(nommes[0]->mot, "Y_CE");
  EXPECT_EQ(nommes[1]->mot, "Z_CE");
  EXPECT_NEAR(lieu[0].ecrite, 10000.15, 1e-9);
  // Written with D, nothing moved: no place to weigh.
  noter_section_ecrite("D", {n("Y_CE", 10.5, 0)}, {{1, 10.65, 0.0}});
  EXPECT_FALSE(section_ecrite("D")->deplacee());
  EXPECT_TRUE(place_section(*section_ecrite("D"), nommes).empty());
  EXPECT_EQ(section_ecrite("E"), nullptr);
}

// The section as written keeps the coordinates that single precision
// changed, in the order read, those read as written left out; a section
// read again is built anew.
TEST(KindedReads, TheSectionAsWrittenKeepsTheCoordinatesChanged) {
  ReaderRun run("");
  // 13.15 reads 13.1499996185, 13.5 and 13.25 are single values, 13.03D0 is
  // read as written; DIAM is no coordinate.
  NombreLu z = n("Z", 13.03, 0);
  z.lue = 13.03;
  z.simple = false;
  noter_section_ecrite("RECT  ", {n("Y", 13.15, 0), z, n("DIAM", 0.3, 0, false), n("Y", 13.5, 0), n("Z", 13.25, 0)},
                       {{1, static_cast<double>(13.15f), 13.03}});
  ASSERT_NE(section_ecrite("RECT"), nullptr);
  const std::vector<CoordonneeEcrite>& ecrites = section_ecrite("RECT")->ecrites;
  ASSERT_EQ(ecrites.size(), 1u);
  EXPECT_EQ(ecrites[0].mot, "Y");
  EXPECT_EQ(ecrites[0].lue, static_cast<double>(13.15f));
  EXPECT_EQ(ecrites[0].ecrite, 13.15);
  EXPECT_EQ(section_ecrite("AUTRE"), nullptr);
  NombreLu y = n("Y", 13.15, 0);
  y.lue = 13.15;
  y.simple = false;
  noter_section_ecrite("RECT", {y, z}, {{1, 13.15, 13.03}});
  EXPECT_TRUE(section_ecrite("RECT")->ecrites.empty());
}

// A printed characteristic is compared as printed: said where the values as
// written print another figure, on the console, in the error file and for
// the notes, never where both print alike (blanks of the edit aside).
TEST(KindedReads, APrintedCharacteristicThatTheWrittenValuesChangeIsSaid) {
  ReaderRun run("");
  const std::vector<CoordonneeEcrite> ecrites = {{"Y", static_cast<double>(13.15f), 13.15}};
  const std::vector<CaracteristiqueImprimee> caracteristiques = {
      {"Aire (m2)", "        0.10360", "0.10360"},
      {"Inertie y (m4)", "    0.67686E-03", "    0.67685E-03"},
      {"Inertie z (m4)", "    0.11819E-02", "    0.11819E-02"},
  };
  const std::string message =
      " Section RECT, caracteristiques brutes, Inertie y (m4) calcule en simple precision : 0.67686E-03 pour "
      "0.67685E-03 sur les coordonnees ecrites ; ecrire les coordonnees avec D (Y = 13.15 : 13.15D0)";
  EXPECT_EQ(message_caracteristique(" Section RECT, caracteristiques brutes", caracteristiques[1], ecrites), message);
  EXPECT_EQ(message_caracteristique(" Section RECT, caracteristiques brutes", caracteristiques[0], ecrites), "");
  // One figure printed in two forms (fixed where it reads back exactly) is
  // no change; a figure in a field of asterisks against a number is one.
  EXPECT_EQ(message_caracteristique(" Section S", {"Z", " 0.15000E-02", "0.0015"}, ecrites), "");
  EXPECT_EQ(message_caracteristique(" Section S", {"Z", " 0.15001E-02", "0.0015"}, ecrites).find("0.15001E-02 pour 0.0015"),
            std::string(" Section S, Z calcule en simple precision : ").size());
  EXPECT_NE(message_caracteristique(" Section S", {"Z", "*******", "0.0015"}, ecrites), "");
  const std::vector<std::string> notes =
      avertir_caracteristiques(" Section RECT, caracteristiques brutes", caracteristiques, ecrites);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "ATTENTION :" + message);
  EXPECT_NE(run.console().find("      - ATTENTION :" + message + "\n"), std::string::npos) << run.console();
  EXPECT_NE(run.error_file().find("ATTENTION :" + message), std::string::npos) << run.error_file();
  EXPECT_EQ(run.console().find("Aire"), std::string::npos);
  // Without a coordinate to name, the remedy alone.
  EXPECT_EQ(message_caracteristique(" Section S", caracteristiques[1], {}),
            " Section S, Inertie y (m4) calcule en simple precision : 0.67686E-03 pour 0.67685E-03 sur les "
            "coordonnees ecrites ; ecrire les coordonnees avec D");
}

// Two printed figures differ only beyond the noise of their computation:
// 1E-6 of the section's extent for a position, of a radian for an angle,
// of the figure itself otherwise; never by a tie of the printed digits or
// the noise of a zero. A far centroid that prints otherwise is said, named
// by the coordinate of its axis that single precision moved most, as the
// data write it.
TEST(KindedReads, PrintedFiguresDifferOnlyBeyondTheNoiseOfTheirComputation) {
  ReaderRun run("");
  const std::vector<CoordonneeEcrite> ecrites = {{"Z_CE", static_cast<double>(10000.35f), 10000.35},
                                                 {"Y_CE", static_cast<double>(10000.15f), 10000.15},
                                                 {"Y", static_cast<double>(-0.075f), -0.075}};
  struct Cas {
    std::string section;
    CaracteristiqueImprimee figure;
    std::string message;  // empty: nothing said
  };
  const std::vector<Cas> cas = {
      // 0.15^4/12 = 4.21875E-05: the double computation lands under the tie.
      {"C", {"Inertie y (m4)", "0.42188E-04", "0.42187E-04", 4.21875000001e-05, 4.2187499999e-05}, ""},
      // An angle of noise, 1.2E-9 rad.
      {"C", {"angle (deg)", "-0.69115E-07", "0.0000", -6.9115e-08, 0.0, 180.0 / 3.141592653589793}, ""},
      // The noise of a zero centroid.
      {"C", {"y cdg (m)", "0.12E-16", "0.0000", 1.2e-17, 0.0, 0.3, 'Y'}, ""},
      // 1E-11 m of a torsion centre of a plate 2 m wide, printed only.
      {"PLAQUE", {"Centre Torsion en repere principal - Y", "-0.61800E-05", "-0.61799E-05", {}, {}, 2.0, 'Y'}, ""},
      // An inertia changed by 1.2E-5 of itself: named by the coordinate
      // moved most, the first of Z_CE and Y_CE (both 3.90625E-4 m).
      {"C",
       {"Inertie y (m4)", "0.67686E-03", "0.67685E-03", 6.76862e-4, 6.76854e-4, 0.0, 'Z'},
       " Section C, Inertie y (m4) calcule en simple precision : 0.67686E-03 pour 0.67685E-03 sur les coordonnees "
       "ecrites ; ecrire les coordonnees avec D (Z_CE = 10000.35 : 10000.35D0)"},
      // The centroid of a circle by its centre at 10 km: 3.9E-4 m.
      {"C",
       {"z cdg (m)", "10000.3496", "10000.35", static_cast<double>(10000.35f), 10000.35, 0.3, 'Z'},
       " Section C, z cdg (m) calcule en simple precision : 10000.3496 pour 10000.35 sur les coordonnees ecrites ; "
       "ecrire les coordonnees avec D (Z_CE = 10000.35 : 10000.35D0)"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.figure.nom);
    EXPECT_EQ(message_caracteristique(" Section " + k.section, k.figure, ecrites), k.message);
  }
  // Without the section's extent the torsion centre is weighed against
  // itself: 1.6E-5 of it, said.
  CaracteristiqueImprimee sans_echelle = cas[3].figure;
  sans_echelle.echelle = 0.0;
  EXPECT_NE(message_caracteristique(" Section S", sans_echelle, ecrites), "");
  // The coordinate named as the data write it.
  EXPECT_EQ(message_caracteristique(" Section P", cas[4].figure, {ecrites[2]}),
            " Section P, Inertie y (m4) calcule en simple precision : 0.67686E-03 pour 0.67685E-03 sur les "
            "coordonnees ecrites ; ecrire les coordonnees avec D (Y = -0.075 : -0.075D0)");
}

// An effort carried to its section: warned beyond 1E-5 of it, naming the
// number that changes it most and its object, once per object, word and
// value.
TEST(KindedReads, AnEffortCarriedIsWeighedAgainstItself) {
  ReaderRun run("");
  // FZ 0.1 about the origin carried to a centre 1000 m away, MX 100.01D0.
  const std::vector<NombreLu> nombres = {c("FY", 0.0, true), c("FZ", 0.1), c("MX", 100.01, true)};
  const Porteur porteur = [](const std::vector<double>& v) {
    return EffortPorte{{v[0], v[1]}, {v[2] + 1000.0 * v[0] - 1000.0 * v[1]}};
  };
  bool erreur = false;
  for (int fois = 0; fois < 2; ++fois)
    controler_effort_porte(nombres, {"Effort T", "Effort T", "Effort T"}, porteur, 0.4, erreur);
  EXPECT_FALSE(erreur);
  const std::string message =
      "      - ATTENTION : Effort T : FZ = 0.1 lu en simple precision : 0.100000001 (l effort porte a la section "
      "change de 0.37E-04 de sa valeur, plus de 1E-05) ; ecrire 0.1D0\n";
  EXPECT_EQ(run.console(), message);
  // Written with D, nothing.
  controler_effort_porte({c("FY", 0.0, true), c("FZ", 0.1, true), c("MX", 100.01, true)},
                         {"Effort U", "Effort U", "Effort U"}, porteur, 0.4, erreur);
  EXPECT_EQ(run.console(), message);
}

// An effort given about the data origin, carried to the section's place:
// the place as read against the place as written moves it by N times the
// shift. A circle by its centre 10000.15 read 10000.150390625, N 1, My
// 10000.15D0 and Mz -10000.15D0 about the origin: nothing at the place as
// written, 3.9E-4 MN.m as read, 1.3E-3 of N times the extent 0.3: refused,
// named by the centre's word. A frame at the centre, written the same way,
// moves with the section: nothing.
TEST(KindedReads, AnEffortCarriedToTheSectionsPlaceIsWeighedAsReadAgainstAsWritten) {
  const auto lieu = [](const char* mot, double ecrite) {
    NombreLu x = c(mot, ecrite);
    x.coordonnee = true;
    return x;
  };
  const NombreLu y_ce = lieu("Y_CE", 10000.15);
  const NombreLu z_ce = lieu("Z_CE", 10000.15);
  const std::vector<NombreLu> efforts = {c("N", 1.0, true), c("MY", 10000.15, true), c("MZ", -10000.15, true)};
  const std::vector<std::string> objets = {"Effort E1", "Effort E1", "Effort E1", "Section C", "Section C"};
  const std::vector<std::optional<NombreLu>> nommes = {std::nullopt, std::nullopt, std::nullopt, y_ce, z_ce};
  {
    ReaderRun run("");
    std::vector<NombreLu> nombres = efforts;
    nombres.push_back(lieu("Y", 10000.15));
    nombres.push_back(lieu("Z", 10000.15));
    const Porteur depuis_l_origine = [](const std::vector<double>& v) {
      return EffortPorte{{v[0]}, {v[1] - v[0] * v[4], v[2] + v[0] * v[3]}};
    };
    bool erreur = false;
    controler_effort_porte(nombres, objets, depuis_l_origine, 0.3, erreur, nommes);
    EXPECT_TRUE(erreur);
    EXPECT_NE(run.console().find(" Section C : Y_CE = 10000.15 lu en simple precision : 10000.1504 (l effort porte a "
                                 "la section change de 0.13E-02 de sa valeur, plus de 1E-03) ; ecrire 10000.15D0"),
              std::string::npos)
        << run.console();
  }
  {
    ReaderRun run("");
    std::vector<NombreLu> nombres = efforts;
    nombres.push_back(lieu("REPE Y", 10000.15));
    nombres.push_back(lieu("REPE Z", 10000.15));
    nombres.push_back(lieu("Y", 10000.15));
    nombres.push_back(lieu("Z", 10000.15));
    const Porteur depuis_le_repere = [](const std::vector<double>& v) {
      return EffortPorte{{v[0]}, {v[1] - v[0] * (v[6] - v[4]), v[2] + v[0] * (v[5] - v[3])}};
    };
    std::vector<std::string> avec_repere = {"Effort E1", "Effort E1", "Effort E1", "Repere", "Repere",
                                            "Section C", "Section C"};
    std::vector<std::optional<NombreLu>> noms = {std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                 std::nullopt, y_ce,         z_ce};
    bool erreur = false;
    controler_effort_porte(nombres, avec_repere, depuis_le_repere, 0.3, erreur, noms);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(run.console(), "");
  }
}

TEST(KindedReads, TheBoundOfTheKindIsAppliedByTheRead) {
  ReaderRun run("2E6 1E-9 1.4 2147483647\n");
  double v = 0.0;
  bool erreur = false;
  EXPECT_FALSE(AND_LIRE_REEL_D(v, Grandeur::coordonnee, "Y", erreur));
  EXPECT_TRUE(erreur);
  EXPECT_NE(run.console().find(" Attribut Y : valeur trop grande ou non finie (Y = 0.2000000000E+07, limite 1E+06)"),
            std::string::npos)
      << run.console();
  // The lower bound of a coefficient written as it is: 1E-9 without D reads
  // 9.99999972E-10, the bound met.
  erreur = false;
  EXPECT_TRUE(AND_LIRE_REEL_D(v, Grandeur::coefficient, "ALPH", erreur));
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(AND_LIRE_REEL_D(v, Grandeur::coefficient, "DEGR", erreur));
  std::int32_t n = 0;
  EXPECT_FALSE(AND_LIRE_COMPTAGE(n, "NOMB", erreur));
  EXPECT_NE(run.console().find(" Attribut NOMB : valeur trop grande (NOMB = 2147483647, limite 2147483646)"),
            std::string::npos)
      << run.console();
}

TEST(KindedReads, ALimitMetAsWrittenIsMetAndBeyondItIsNot) {
  const double lu_1_4 = static_cast<double>(1.4f);  // 1.4 written without D
  EXPECT_FALSE(donnee_sous(lu_1_4, 1.4));
  EXPECT_FALSE(donnee_sous(1.4, 1.4));
  EXPECT_TRUE(donnee_sous(static_cast<double>(1.3999f), 1.4));
  EXPECT_TRUE(donnee_sous(1.39999999, 1.4));  // 1.39999999D0
  EXPECT_FALSE(donnee_au_dessus(static_cast<double>(0.3f), 0.3));
  EXPECT_TRUE(donnee_au_dessus(static_cast<double>(0.3001f), 0.3));
  EXPECT_TRUE(donnee_au_dessus(0.30000001, 0.3));
  EXPECT_FALSE(donnee_au_dessus(2.0, 2.0));
  // The bounds of the kinds too: 1E6 and 1E-9 written without D.
  EXPECT_TRUE(valeur_donnee_admise(static_cast<double>(1.0e6f), Grandeur::coordonnee));
  EXPECT_TRUE(valeur_donnee_admise(static_cast<double>(1.0e-9f), Grandeur::coefficient));
  EXPECT_FALSE(valeur_donnee_admise(static_cast<double>(0.9999e-9f), Grandeur::coefficient));
  EXPECT_FALSE(valeur_donnee_admise(1.0000001e6, Grandeur::coordonnee));
}

TEST(KindedReads, RealsAsTheMessagesWriteThem) {
  EXPECT_EQ(texte_reel(999999.85), "999999.85");
  EXPECT_EQ(texte_reel_d(999999.85), "999999.85D0");
  EXPECT_EQ(texte_reel_d(-0.05), "-0.05D0");
  EXPECT_EQ(texte_reel(-0.075), "-0.075");
  EXPECT_EQ(texte_reel(87.355), "87.355");
  EXPECT_EQ(texte_reel(10120.8), "10120.8");
  EXPECT_EQ(texte_reel(1.5e-5), "0.15E-04");
  EXPECT_EQ(texte_reel_d(1.5e-5), "0.15D-04");
  EXPECT_EQ(texte_reel(2.0), "2");
}

}  // namespace
}  // namespace kvo
