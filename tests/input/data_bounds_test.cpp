// The bounds of the numbers of the data: the values each kind admits, the
// messages of a value refused, the counts, and the text of a value near a
// bound.
#include "input/data_bounds.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/capture.h"

namespace kvo::testing {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kDenormal = 3.162277660e-315;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(DataBounds, ValuesAdmittedByKind) {
  struct Cas {
    Grandeur grandeur;
    double valeur;
    bool admise;
  } cas[] = {
      // Zero passes every bound (the places check their own sign); a
      // denormal never does.
      {Grandeur::coordonnee, 0.0, true},
      {Grandeur::coordonnee, kDenormal, false},
      {Grandeur::coordonnee, -1.0e5, true},  // 100 km from the origin
      {Grandeur::coordonnee, 1.0e6, true},
      {Grandeur::coordonnee, -std::nextafter(1.0e6, kInf), false},
      {Grandeur::coordonnee, 1.0e150, false},
      {Grandeur::dimension, 1.0e-10, true},
      {Grandeur::dimension, 0.9e-10, false},
      {Grandeur::dimension, 2.0e5, true},
      {Grandeur::dimension, 1.0e10, false},
      {Grandeur::millimetre, 25.0, true},
      {Grandeur::millimetre, 1.0e-9, true},  // a layer distance of 1E-9 mm is still read
      {Grandeur::millimetre, 1.0e9, false},
      {Grandeur::aire_mm2, 1800.0, true},
      {Grandeur::aire_mm2, 1.0e13, false},
      {Grandeur::angle, -360.0, true},
      {Grandeur::angle, 1.0e4, true},
      {Grandeur::angle, 1.7e308, false},
      {Grandeur::contrainte, 1.0, true},
      {Grandeur::contrainte, 0.999, false},
      {Grandeur::contrainte, 2.0e4, true},
      {Grandeur::contrainte, 20000.01, false},
      {Grandeur::module, 200000.0, true},
      {Grandeur::module, 1.1e7, false},
      {Grandeur::deformation, 0.0035, true},
      {Grandeur::deformation, 1.0, true},
      {Grandeur::deformation, 1.0000001, false},
      {Grandeur::deformation, 1.0e-10, false},
      {Grandeur::coefficient, 0.6, true},
      {Grandeur::coefficient, 100.0, true},
      {Grandeur::coefficient, 1.0e308, false},
      {Grandeur::coefficient_loi, -2.0e5, true},
      {Grandeur::coefficient_loi, 2147483647.0, true},
      {Grandeur::coefficient_loi, 1.0e13, false},
      {Grandeur::coefficient_loi, kMax, false},
      {Grandeur::coefficient_loi, -kInf, false},
      {Grandeur::coefficient_loi, std::nan(""), false},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(valeur_donnee_admise(c.valeur, c.grandeur), c.admise)
        << static_cast<int>(c.grandeur) << " " << c.valeur;
}

// The message names the keyword, the value and the bound; nothing at all
// for a value admitted.
TEST(DataBounds, RefusalNamesTheWord) {
  struct Cas {
    const char* mot;
    double valeur;
    Grandeur grandeur;
    std::string message;  // empty when admitted
  } cas[] = {
      {"LARG", 1.0e10, Grandeur::dimension,
       "-  Attribut LARG : valeur trop grande ou non finie (LARG = 0.1000000000E+11, limite "
       "1E+06)"},
      {"HAUT", 1.0e150, Grandeur::dimension,
       "-  Attribut HAUT : valeur trop grande ou non finie (HAUT = 0.1000000000E+151, limite "
       "1E+06)"},
      {"DEFO ELU PARF RUPT", 1.7e308, Grandeur::deformation,
       "-  Attribut DEFO ELU PARF RUPT : valeur trop grande ou non finie (DEFO ELU PARF RUPT = "
       "0.1700000000E+309, limite 1E+00)"},
      {"FYK", kDenormal, Grandeur::contrainte,
       "-  Attribut FYK : valeur trop petite (FYK inferieur au minimum 1E+00)"},
      {"Z", -0.1, Grandeur::coordonnee, ""},
  };
  for (const Cas& c : cas) {
    CapturedRun run;
    bool erreur = false;
    EXPECT_EQ(controler_donnee(c.mot, c.valeur, c.grandeur, erreur), c.message.empty()) << c.mot;
    EXPECT_EQ(erreur, !c.message.empty()) << c.mot;
    if (c.message.empty())
      EXPECT_EQ(run.error_file(), "") << c.mot;
    else
      EXPECT_NE(run.error_file().find(c.message), std::string::npos) << run.error_file();
  }
}

// 2147483647 written in the data is a count like any other, never a value
// not given: the largest count is 2147483646.
TEST(DataBounds, LargestIntegerIsACountRefused) {
  for (const std::int32_t n : {0, 25, 2147483646}) {
    CapturedRun run;
    bool erreur = false;
    EXPECT_TRUE(controler_comptage("NOMB", n, erreur)) << n;
    EXPECT_FALSE(erreur);
  }
  CapturedRun run;
  bool erreur = false;
  EXPECT_FALSE(controler_comptage("NOMB", 2147483647, erreur));
  EXPECT_TRUE(erreur);
  EXPECT_NE(run.error_file().find(
                "-  Attribut NOMB : valeur trop grande (NOMB = 2147483647, limite 2147483646)"),
            std::string::npos)
      << run.error_file();
}

// Ten digits, more only where ten would put the value on the other side of
// its bound; the exponent of three digits keeps its letter.
TEST(DataBounds, ValueTextNeverReadsAsTheBound) {
  struct Cas {
    double valeur, borne;
    const char* texte;
  } cas[] = {
      {1.0e15, 1.0e6, "0.1000000000E+16"},
      {1.0000000001e15, 1.0e15, "0.10000000001E+16"},
      {std::nextafter(1.0e15, kInf), 1.0e15, "0.10000000000000001E+16"},
      {1.134000015258789e15, 1.0e15, "0.1134000015E+16"},
      {1.0e155, 1.0e15, "0.1000000000E+156"},
      {-1.0e155, 1.0e15, "-0.1000000000E+156"},
      {kDenormal, 1.0, "0.3162277660E-314"},
      {std::nextafter(1.0e-9, 0.0), 1.0e-9, "0.9999999999999999E-09"},
      {kInf, 1.0e15, "Infinity"},
  };
  for (const Cas& c : cas) EXPECT_EQ(texte_valeur_bornee(c.valeur, c.borne), c.texte) << c.valeur;
}

}  // namespace
}  // namespace kvo::testing
