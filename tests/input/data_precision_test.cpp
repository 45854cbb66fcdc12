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
  };
  const double inconnue = std::nan("");
  const std::vector<Cas> cas = {
      // 999999.85 lies between the single values 999999.8125 and 999999.875.
      {"999999.85\n", 999999.875, 999999.85, true},
      // The sign carries the written value with it.
      {"-999999.85\n", -999999.875, -999999.85, true},
      {"999999.85D0\n", 999999.85, 999999.85, false},
      {"999999\n", 999999.0, 999999.0, false},
      // 10000.15 reads 10000.150390625 (spacing 1/1024 there).
      {"10000.15\n", 10000.150390625, 10000.15, true},
      // Computed in single precision: the written value is not known.
      {"(10000.1 + 0.05)\n", static_cast<double>(10000.1f + 0.05f), inconnue, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.donnees);
    const NombreLu n = lire_coordonnee(c.donnees);
    EXPECT_EQ(n.lue, c.lue);
    EXPECT_EQ(n.simple, c.simple);
    if (std::isnan(c.ecrite)) {
      EXPECT_TRUE(std::isnan(n.ecrite));
    } else {
      EXPECT_NEAR(n.ecrite, c.ecrite, 1e-9 * std::fabs(c.ecrite));
    }
  }
}

TEST(KindedReads, WhatSinglePrecisionChangedIsTheDistanceToTheWrittenValueOrHalfASpacing) {
  EXPECT_NEAR(ecart_simple_precision({"Y", 999999.875, 999999.85, true}), 0.025, 1e-9);
  EXPECT_EQ(ecart_simple_precision({"Y", 999999.85, 999999.85, false}), 0.0);
  // Not known: half the spacing of single values at 10000 (1/1024).
  EXPECT_EQ(ecart_simple_precision({"Y", 10000.0, std::nan(""), true}), 1.0 / 2048.0);
}

// The messages of the section: a warning beyond 1E-5 of its extent, a data
// error beyond 1E-3, once per word and value, nothing below.
TEST(KindedReads, CoordinatesAreWeighedAgainstTheSectionExtent) {
  ReaderRun run("");
  bool erreur = false;
  // 0.39E-03 m on 0.5 m: 7.8E-04, warned only.
  const std::vector<NombreLu> a_10_km = {{"Y", 10000.150390625, 10000.15, true},
                                         {"Y", 10000.150390625, 10000.15, true},
                                         {"Z", 0.15000000596046448, 0.15, true}};
  controler_coordonnees_section("P", a_10_km, 0.5, erreur);
  EXPECT_FALSE(erreur);
  const std::string avertissement =
      "      - ATTENTION : Section P, attribut Y = 10000.15 lu en simple precision : 10000.1504 (ecart 0.39E-03 m, "
      "plus de 1E-05 de l etendue 0.5 m de la section) ; ecrire 10000.15D0\n";
  EXPECT_EQ(run.console(), avertissement);
  EXPECT_EQ(run.error_file(), avertissement);
  // 0.025 m on 0.5 m: refused.
  controler_coordonnees_section("P", {{"Y", 999999.875, 999999.85, true}}, 0.5, erreur);
  EXPECT_TRUE(erreur);
  EXPECT_NE(run.console().find("Section P, attribut Y = 999999.85 lu en simple precision : 999999.875 (ecart "
                               "0.25E-01 m, plus de 1E-03 de l etendue 0.5 m de la section) ; ecrire 999999.85D0"),
            std::string::npos)
      << run.console();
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
