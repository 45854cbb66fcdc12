// The kinded reads: one call reads a number of its kind, applies the bound
// of the kind and notes what single precision changed in it; a limit met
// exactly as written is met.
#include "input/data_precision.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The coordinates that single precision changed are kept under the section's
// name, those read as written left out; a section read again forgets them.
TEST(KindedReads, TheCoordinatesChangedAreKeptUnderTheSection) {
  ReaderRun run("");
  bool erreur = false;
  // 13.15 reads 13.1499996185, 13.5 and 13.25 are single values, 13.03D0 is
  // read as written.
  controler_coordonnees_section("RECT  ", {c("Y", 13.15), c("Z", 13.03, true), c("Y", 13.5), c("Z", 13.25)}, erreur);
  EXPECT_FALSE(erreur);
  const std::vector<CoordonneeEcrite>& ecrites = coordonnees_ecrites("RECT");
  ASSERT_EQ(ecrites.size(), 1u);
  EXPECT_EQ(ecrites[0].mot, "Y");
  EXPECT_EQ(ecrites[0].lue, static_cast<double>(13.15f));
  EXPECT_EQ(ecrites[0].ecrite, 13.15);
  EXPECT_TRUE(coordonnees_ecrites("AUTRE").empty());
  controler_coordonnees_section("RECT", {c("Y", 13.15, true), c("Z", 13.03, true)}, erreur);
  EXPECT_TRUE(coordonnees_ecrites("RECT").empty());
}

// A point of the engine takes the written value of the coordinate of its
// axis read as its value, or of the one mirrored; any other is kept.
TEST(KindedReads, AnEnginePointTakesTheWrittenValueOfItsAxis) {
  const double y = static_cast<double>(13.15f);
  const std::vector<CoordonneeEcrite> ecrites = {{"Y", y, 13.15}, {"Z_CE", y, 13.150000001}};
  const struct {
    char axe;
    double lue;
    double attendue;
  } cas[] = {
      {'Y', y, 13.15},
      {'Y', -y, -13.15},           // mirrored by a symmetry
      {'Z', y, 13.150000001},      // the word of the other axis is not taken
      {'Z', -y, -13.150000001},
      {'Y', 13.5, 13.5},           // read as written: kept
      {'Y', 0.0, 0.0},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::string(1, k.axe) + " " + std::to_string(k.lue));
    EXPECT_EQ(valeur_ecrite_coordonnee(ecrites, k.axe, k.lue), k.attendue);
  }
  EXPECT_EQ(valeur_ecrite_coordonnee({}, 'Y', y), y);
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
  for (int fois = 0; fois < 2; ++fois)
    controler_effort_porte(nombres, {"Effort T", "Effort T", "Effort T"}, porteur, 0.4);
  const std::string message =
      "      - ATTENTION : Effort T : FZ = 0.1 lu en simple precision : 0.100000001 (l effort porte a la section "
      "change de 0.37E-04 de sa valeur, plus de 1E-05) ; ecrire 0.1D0\n";
  EXPECT_EQ(run.console(), message);
  // Written with D, nothing.
  controler_effort_porte({c("FY", 0.0, true), c("FZ", 0.1, true), c("MX", 100.01, true)},
                         {"Effort U", "Effort U", "Effort U"}, porteur, 0.4);
  EXPECT_EQ(run.console(), message);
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
  EXPECT_EQ(texte_reel_d(-0.05), "-0.5D-01");
  EXPECT_EQ(texte_reel(2.0), "2");
}

}  // namespace
}  // namespace kvo
