/*
 * Checks which values count as not given and how numbers become texts of fixed length. The marker
 * is the largest value of the numeric type, or N_R for a string, and the formatters turn it into
 * Non renseigne, cut or padded to the length of the text. Expected strings keep their trailing
 * blanks, so a wrong length fails as surely as a wrong digit.
 */
#include "core/not_given.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kvo {
namespace {

TEST(NotGiven, Tests) {
  EXPECT_FALSE(EST_RENSEIGNE_INTEGER(2147483647));
  EXPECT_TRUE(EST_RENSEIGNE_INTEGER(0));
  EXPECT_FALSE(EST_RENSEIGNE_REAL(std::numeric_limits<float>::max()));
  EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(std::numeric_limits<double>::max()));
  EXPECT_TRUE(EST_RENSEIGNE_DOUBLE(std::nan("")));  // a NaN counts as given
  // Only the positive extreme is the marker; the same magnitude with a minus sign is an ordinary
  // value.
  EXPECT_TRUE(EST_RENSEIGNE_DOUBLE(-std::numeric_limits<double>::max()));
  EXPECT_FALSE(EST_RENSEIGNE_CHAINE("N_R"));
  // Trailing blanks do not matter, but a leading blank, lower case or an empty string makes the
  // text count as given.
  EXPECT_FALSE(EST_RENSEIGNE_CHAINE("N_R                             "));
  EXPECT_TRUE(EST_RENSEIGNE_CHAINE(""));
  EXPECT_TRUE(EST_RENSEIGNE_CHAINE(" N_R"));
  EXPECT_TRUE(EST_RENSEIGNE_CHAINE("n_r"));
}

TEST(NotGiven, NumberTexts) {
  const double nr = HUGE_NON_RENSEIGNE<double>;
  const std::int32_t nri = HUGE_NON_RENSEIGNE<std::int32_t>;
  // General numbers keep five significant digits, and the form is chosen after rounding: 99999.4
  // gives 99999., but 99999.6 rounds to 100000 and moves to 0.10000E+06. Percentages are
  // multiplied by 100 in six characters before the sign, so 0.125 gives 12.5%, while 100.0 would
  // need the seven characters of 10000.0 and becomes asterisks. In the AJUSTE form the second
  // argument is the text length: 123 in 2 is cut to 12, and a negative length gives an empty text.
  struct Case {
    std::string got;
    const char* expected;
  } cases[] = {
      {KVO_CHAINE_NUMERIQUE_DOUBLE(1.0), "1.0000         "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(0.5), "0.50000        "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(12345.6), "12346.         "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(123456.0), "0.12346E+06    "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(0.0), "0.0000         "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(0.09999), "0.99990E-01    "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(99999.4), "99999.         "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(99999.6), "0.10000E+06    "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(-2.5), "-2.5000        "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(nr), "Non renseigne  "},
      {KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(-0.25), "-0.2500        "},
      {KVO_CHAINE_NUMERIQUE_POURCENTAGE(0.125), "12.5%  "},
      {KVO_CHAINE_NUMERIQUE_POURCENTAGE(100.0), "******%"},
      {KVO_CHAINE_NUMERIQUE_POURCENTAGE(nr), "Non ren"},
      {KVO_CHAINE_NUMERIQUE_ENTIER(42), "42             "},
      {KVO_CHAINE_NUMERIQUE_ENTIER(-2147483648), "**********     "},
      {KVO_CHAINE_NUMERIQUE_ENTIER(nri), "Non renseigne  "},
      {KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(nri, 8), "Non rens"},
      {KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(-17, 8), "-17     "},
      {KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(123, 2), "12"},
      {KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(5, -1), ""},
      {KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(5, 20), "5                   "},
      {KVO_CHAINE_DEFORMATION(0.0035), "0.35000E-02    "},
      {KVO_CHAINE_DEFORMATION(-0.0035), "-0.35000E-02   "},
      {KVO_CHAINE_FLUX(1.5), "1.5000        "},
      {KVO_CHAINE_FLUX(nr), "Non renseigne "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}


// Numbers that fill their edit's field exactly, and the first ones that no
// longer fit (asterisks), each left-adjusted in the text's length.
TEST(NotGiven, NumberTextsAtTheEdgeOfTheirField) {
  // The four-decimal edit has twelve characters: -999999.9999 and 9999999.0000 fill it,
  // 10000000.0000 would take thirteen. Integers have ten, sign included, so -999999999 fits and
  // -1000000000 does not. A three-digit exponent drops the letter E, as in -0.12345-100, which
  // keeps the width unchanged.
  struct Case {
    std::string got;
    const char* expected;
  } cases[] = {
      {KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(-999999.9999), "-999999.9999   "},
      {KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(9999999.0), "9999999.0000   "},
      {KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(10000000.0), "************   "},
      {KVO_CHAINE_FLUX(-999999.9999), "-999999.9999  "},
      {KVO_CHAINE_FLUX(-9999999.0), "************  "},
      {KVO_CHAINE_NUMERIQUE_POURCENTAGE(99.99), "9999.0%"},
      {KVO_CHAINE_NUMERIQUE_POURCENTAGE(-9.999), "-999.9%"},
      {KVO_CHAINE_NUMERIQUE_POURCENTAGE(-99.99), "******%"},
      {KVO_CHAINE_NUMERIQUE_ENTIER(2147483646), "2147483646     "},
      {KVO_CHAINE_NUMERIQUE_ENTIER(-999999999), "-999999999     "},
      {KVO_CHAINE_NUMERIQUE_ENTIER(-1000000000), "**********     "},
      {KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(1234567890, 10), "1234567890"},
      {KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(1234567890, 0), ""},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(-123456.0), "-0.12346E+06   "},
      {KVO_CHAINE_NUMERIQUE_DOUBLE(-99999.4), "-99999.        "},
      {KVO_CHAINE_DEFORMATION(-0.12345e-100), "-0.12345-100   "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
}  // namespace kvo
