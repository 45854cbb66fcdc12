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

// The one comparison of a datum with a limit as written: a datum written
// without D meets the limit whose single-precision value it equals; written
// with D it meets only the limit itself.
TEST(FieldRanges, LimitMetAsWritten) {
  const auto simple = [](float f) { return static_cast<double>(f); };
  struct Cas {
    double donnee, limite;
    int signe;
  } cas[] = {
      {simple(1.4f), 1.4, 0},            // 1.4 without D reads 1.39999998
      {1.4, 1.4, 0},                     // 1.4D0
      {simple(1.3999f), 1.4, -1},        // 1.3999
      {1.39999999, 1.4, -1},             // 1.39999999D0: no single value is met
      {simple(0.3f), 0.3, 0},            // 0.3 reads 0.30000001, above 0.3
      {simple(0.3001f), 0.3, 1},
      {0.30000001, 0.3, 1},              // 0.30000001D0
      {simple(0.01f), simple(0.01f), 0},
      {0.01, simple(0.01f), 1},          // 0.01D0 above the single 0.01
      {-0.0, 0.0, 0},
      {-1.0e-50, 0.0, -1},               // no single value, however near 0
      {std::nan(""), 1.0, 0},
      {kInf, kInf, 0},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(comparer_a_limite(c.donnee, c.limite), c.signe) << std::hexfloat << c.donnee << " " << c.limite;
}

// Each field's range at its limits, as written with and without D, and just
// beyond them; a value not a number is left to the bound of its kind.
TEST(FieldRanges, EachFieldAtItsLimits) {
  const auto simple = [](float f) { return static_cast<double>(f); };
  const Ecart sous = Ecart::sous, dans = Ecart::dans, dessus = Ecart::au_dessus;
  struct Cas {
    Champ champ;
    double donnee;
    Ecart ecart;
  } cas[] = {
      {Champ::humidite, 50.0, dans},
      {Champ::humidite, simple(49.99999f), sous},
      {Champ::humidite, 49.9999999, sous},
      {Champ::humidite, 100.0, dans},
      {Champ::humidite, simple(100.00001f), dessus},
      {Champ::humidite_bhp, 80.0, dans},
      {Champ::humidite_bhp, simple(80.00001f), dessus},
      {Champ::humidite_bhp, -1.0e300, dans},
      {Champ::rayon_moyen, simple(0.01f), sous},  // "<=0.01": 0.01 refused
      {Champ::rayon_moyen, 0.01, dans},           // 0.01D0 above the single 0.01
      {Champ::rayon_moyen, 0.0099999, sous},
      {Champ::rayon_moyen, 10.0, dans},
      {Champ::rayon_moyen, simple(10.000001f), dessus},
      {Champ::resistance_beton, 0.0, sous},
      {Champ::resistance_beton, -0.0, sous},
      {Champ::resistance_beton, 90.0, dans},
      {Champ::resistance_beton, simple(90.00001f), dessus},
      {Champ::resistance_beton, 90.0000001, dessus},
      {Champ::resistance_beton, kInf, dessus},
      {Champ::resistance_beton, -kInf, sous},
      {Champ::resistance_acier, 0.0, sous},
      {Champ::resistance_acier, 20000.0, dans},
      {Champ::resistance_acier, simple(20000.002f), dessus},
      {Champ::ponderation_lois, 0.0, dans},
      {Champ::ponderation_lois, 1.0, dans},
      {Champ::ponderation_lois, simple(1.0000001f), dessus},
      {Champ::ponderation_lois, -1.0e-9, sous},
      {Champ::degre_elu, 1.0, sous},  // "<=1"
      {Champ::degre_elu, simple(1.0000001f), dans},
      {Champ::degre_elu, 1.0e30, dans},
      {Champ::degre_loi, simple(1.4f), dans},
      {Champ::degre_loi, 1.4, dans},
      {Champ::degre_loi, simple(1.3999f), sous},
      {Champ::degre_loi, 1.39999999, sous},
      {Champ::degre_loi, 2.0, dans},
      {Champ::degre_loi, 2.0000001, dessus},
      {Champ::ouverture_fissure, 0.0, sous},
      {Champ::ouverture_fissure, 10.0, dans},
      {Champ::ouverture_fissure, simple(10.000001f), dessus},
      {Champ::diametre, 0.0, sous},
      {Champ::diametre, 1.0e-10, dans},
      {Champ::diametre_gaine, 1.0, sous},  // "Diametre < 1mm": 1 mm refused
      {Champ::diametre_gaine, simple(1.0000001f), dans},
      {Champ::aire_cable, 1.0, sous},  // "<=1 mm2"
      {Champ::aire_cable, 1.0000001, dans},
      {Champ::enrobage, 1.0, sous},  // 1 mm refused
      {Champ::enrobage, 1.0000001, dans},
      {Champ::deviation, 0.0, sous},
      {Champ::deviation, simple(89.99999f), dans},
      {Champ::deviation, 90.0, dessus},  // ">=90"
      {Champ::longueur_forme, 0.0, sous},
      {Champ::longueur_forme, 1.0e-10, dans},
      {Champ::devers, 25.0, dessus},  // "> 25%": 25 itself refused
      {Champ::devers, -25.0, sous},
      {Champ::devers, 24.9999999, dans},
      {Champ::devers, simple(-24.99999f), dans},
      {Champ::injection, 0.0, dans},
      {Champ::injection, -0.0, dans},
      {Champ::injection, 1.0, dans},
      {Champ::injection, simple(1.0000001f), dessus},
      {Champ::ponderation_favorable, 1.0, dans},
      {Champ::ponderation_favorable, simple(1.1f), dessus},
      {Champ::ponderation_favorable, -5.0, dans},
      {Champ::ponderation_defavorable, 1.0, dans},
      {Champ::ponderation_defavorable, simple(0.9999999f), sous},
      {Champ::ponderation_defavorable, 1.35, dans},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(ecart_plage(c.donnee, c.champ), c.ecart)
        << static_cast<int>(c.champ) << " " << std::hexfloat << c.donnee;
  for (int k = 0; k <= static_cast<int>(Champ::ponderation_defavorable); ++k) {
    const Champ champ = static_cast<Champ>(k);
    EXPECT_EQ(plage_champ(champ).champ, champ);
    EXPECT_EQ(ecart_plage(std::nan(""), champ), Ecart::dans) << k;
    EXPECT_TRUE(std::isnan(donnee_dans_plage(std::nan(""), champ))) << k;
  }
}

// A computation that holds the range in double precision is handed the end
// of the range a datum meets as written, and any other datum unchanged.
TEST(FieldRanges, DatumMeetingALimitIsHandedTheLimit) {
  EXPECT_EQ(donnee_dans_plage(static_cast<double>(1.4f), Champ::degre_loi), 1.4);
  EXPECT_EQ(donnee_dans_plage(static_cast<double>(2.0f), Champ::degre_loi), 2.0);
  EXPECT_EQ(donnee_dans_plage(1.7, Champ::degre_loi), 1.7);
  EXPECT_EQ(donnee_dans_plage(1.39999999, Champ::degre_loi), 1.39999999);
  EXPECT_EQ(donnee_dans_plage(0.01, Champ::rayon_moyen), 0.01);
}

}  // namespace
}  // namespace kvo::testing
