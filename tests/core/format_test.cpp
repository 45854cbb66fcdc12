#include "core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo::fmt {
namespace {

struct RealCase {
  const char* format;
  double value;
  const char* expected;
};

// Expected texts follow the Fortran edit rules (checked against an
// independent Fortran compiler's output).
TEST(Formatter, RealEdits) {
  const RealCase cases[] = {
      {"(F6.3)", 9.9996, "10.000"},          // rounding carries into a new digit
      {"(F6.3)", 99.9996, "******"},         // and then overflows
      {"(F6.1)", -0.0001, "   0.0"},         // a value rounding to zero loses its minus sign
      {"(F12.4)", -0.00004, "      0.0000"},
      {"(F12.4)", -0.00005, "     -0.0001"},  // 5E-5 is above the tie in binary
      {"(F4.1)", -0.04, " 0.0"},
      {"(F3.1)", -0.04, "0.0"},              // room for the zero once the sign is gone
      {"(F0.2)", -0.001, ".00"},
      {"(E15.5)", -0.0, "    0.00000E+00"},
      {"(E10.3)", -1.0e-30, "-0.100E-29"},   // the exponent form shows any nonzero value
      {"(F4.3)", 0.5, ".500"},               // no room for the zero before the point
      {"(F4.3)", -0.5, "****"},
      {"(F8.2)", 2.675, "    2.67"},         // 2.675 is below the tie in binary
      {"(F5.1)", 0.25, "  0.2"},             // exact tie rounds to even
      {"(F8.1)", 1234.56, "  1234.6"},
      {"(F8.1)", -1234.56, " -1234.6"},
      {"(F6.1)", 1e300, "******"},
      {"(F12.4)", -0.25, "     -0.2500"},
      {"(E10.3)", -1.0e-5, "-0.100E-04"},
      {"(E10.3)", std::numeric_limits<double>::max(), " 0.180+309"},  // three-digit exponent
      {"(E9.3)", -std::numeric_limits<double>::max(), "-.180+309"},
      {"(E15.5)", 0.0, "    0.00000E+00"},
      {"(E15.5)", 0.0035, "    0.35000E-02"},
      {"(E15.5)", 0.0012345, "    0.12345E-02"},
      {"(E8.3)", -12345.0, "********"},
      {"(G15.5)", 0.0, "     0.0000    "},
      {"(G15.5)", 1.0, "     1.0000    "},
      {"(G15.5)", 0.5, "    0.50000    "},
      {"(G15.5)", 12345.6, "     12346.    "},
      {"(G15.5)", 123456.0, "    0.12346E+06"},
      {"(G15.5)", 99999.4, "     99999.    "},
      {"(G15.5)", 99999.6, "    0.10000E+06"},  // the switch is decided after rounding
      {"(G15.5)", 0.09999, "    0.99990E-01"},
      {"(G15.5)", 0.099999996, "    0.10000    "},
      {"(G15.5)", -0.0, "     0.0000    "},
      {"(G10.3)", -0.001234, "-0.123E-02"},
      {"(G10.3)", 999.5, " 0.100E+04"},
      {"(G10.3)", 12.5, "  12.5    "},
      {"(G10.3)", -5.0, " -5.00    "},
      {"(f8.1)", 3.0, "     3.0"},  // letters in either case
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_real(c.format, c.value), c.expected) << c.format << " of " << c.value;
  }
}

// A computed value within a millionth of its quantity's scale is rounding
// noise and becomes 0; a value above it keeps its digits; no scale (0, not
// finite) leaves every value as it is.
TEST(Formatter, NoiseOfAComputedValue) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Cas {
    double valeur;
    double echelle;
    double attendu;
  } cas[] = {
      {0.35714e-18, 3.5e-3, 0.0},         // a curvature residue beside a plane of 3.5 per mille
      {-0.22433e-10 * 0.25, 2.4e-3, 0.0},  // a curvature residue times the section's radius
      {7.4211e-9, 1.3, 0.0},              // a shear centre 7E-9 m off the axis, coordinates to 1.3 m
      {-0.55511e-16, 2.5, 0.0},           // a diagram point beside an extent of 2.5
      {1.0e-6, 1.0, 0.0},                 // the level itself is noise
      {1.0000001e-6, 1.0, 1.0000001e-6},  // just above it is not
      {1.3e-4, 1.0, 1.3e-4},              // the smallest real value met, kept
      {1.37e-5, 3.5e-4, 1.37e-5},         // a warping constant of 1.37E-5 m6
      {-0.0, 1.0, 0.0},
      {2.0e-20, 0.0, 2.0e-20},            // no scale: kept
      {2.0e-20, -1.0, 2.0e-20},
      {2.0e-20, inf, 2.0e-20},
      {inf, 1.0, inf},
  };
  for (const Cas& c : cas) EXPECT_EQ(without_noise(c.valeur, c.echelle), c.attendu) << c.valeur << " / " << c.echelle;
  EXPECT_FALSE(std::signbit(without_noise(-1e-20, 1.0)));
  EXPECT_TRUE(std::isnan(without_noise(std::numeric_limits<double>::quiet_NaN(), 1.0)));
  // Written: a residue is zero without a sign, in every edit.
  EXPECT_EQ(edit_e(without_noise(-0.35714e-18, 3.5e-3), 15, 5), "    0.00000E+00");
  EXPECT_EQ(edit_f(without_noise(-1e-17, 1.0), 12, 4), "      0.0000");
  EXPECT_EQ(edit_g(without_noise(0.20817e-16, 2.0), 15, 5), "     0.0000    ");
}

TEST(Formatter, IntegerEdits) {
  struct Case {
    const char* format;
    std::int64_t value;
    const char* expected;
  } cases[] = {
      {"(I10)", 42, "        42"},
      {"(I10)", -2147483648LL, "**********"},
      {"(I10)", 2147483647LL, "2147483647"},
      {"(I4)", -999, "-999"},
      {"(I4)", 10000, "****"},
      {"(I0)", -42, "-42"},
      {"(i5)", 0, "    0"},
      {"(I20)", 123456789012LL, "        123456789012"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_int(c.format, c.value), c.expected) << c.format << " of " << c.value;
  }
}

TEST(Formatter, FormatTextsWithSeveralItems) {
  EXPECT_EQ(format("(F6.1,A)", {12.5, std::string_view("%")}), "  12.5%");
  EXPECT_EQ(format("(A, 1X, I0)", {std::string_view("Erreur non cataloguee :"), std::int64_t{-7}}),
            "Erreur non cataloguee : -7");
  EXPECT_EQ(format("(A3)", {std::string_view("abcdef")}), "abc");
  EXPECT_EQ(format("(A8)", {std::string_view("abc")}), "     abc");
  EXPECT_EQ(format("(2F5.1,'|',I3)", {1.0, 2.0, std::int64_t{3}}), "  1.0  2.0|  3");
  // An integer under a real edit is written as a real.
  EXPECT_EQ(format("(F5.1)", {std::int64_t{4}}), "  4.0");
  // More values than descriptors: the format starts again on a new record.
  EXPECT_EQ(format("(I3)", {std::int64_t{1}, std::int64_t{2}}), "  1\n  2");
}

TEST(Formatter, MalformedFormatsStopWithoutCode) {
  kvo::testing::CapturedRun run;
  EXPECT_RUN_STOP(format("F8.1", {1.0}), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(format("(F8)", {1.0}), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(format("(Q8)", {1.0}), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(format("(I8)", {1.5}), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(format("(F8.2)", {std::string_view("x")}), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(format("(F8.2", {1.0}), EXIT_ABNORMAL);
}

TEST(Formatter, SpecialValues) {
  EXPECT_EQ(edit_f(std::numeric_limits<double>::quiet_NaN(), 6, 1), "   NaN");
  EXPECT_EQ(edit_e(std::numeric_limits<double>::infinity(), 10, 3), "  Infinity");
  EXPECT_EQ(edit_e(-std::numeric_limits<double>::infinity(), 5, 3), " -Inf");
  // A fixed-point field has no room for an infinity, whatever its sign.
  EXPECT_EQ(edit_f(std::numeric_limits<double>::infinity(), 6, 1), "******");
  EXPECT_EQ(edit_f(-std::numeric_limits<double>::infinity(), 6, 1), "******");
  EXPECT_EQ(format("(F6.1,A)", {-std::numeric_limits<double>::infinity(), std::string_view("%")}), "******%");
}

TEST(Formatter, ListDirectedItems) {
  EXPECT_EQ(list_int(5), "           5");
  EXPECT_EQ(list_int(-3), "          -3");
  EXPECT_EQ(list_double(1.5), "   1.5000000000000000     ");
  EXPECT_EQ(list_double(-1.5), "  -1.5000000000000000     ");
  EXPECT_EQ(list_double(1e-10), "   1.0000000000000000E-010");
  EXPECT_EQ(list_double(1e20), "   1.0000000000000000E+020");
  EXPECT_EQ(list_float(1.5f), "   1.50000000    ");
}

// The E and F edits round as the C library's printf does, ties included,
// over the whole range of magnitudes the notes and the trace meet.
TEST(Formatter, RoundingAgreesWithTheCLibrary) {
  std::mt19937_64 hasard(20261212);
  std::uniform_real_distribution<double> mantisse(1.0, 10.0);
  std::uniform_int_distribution<int> puissance(-40, 40);
  std::vector<double> valeurs = {0.125, 0.375, 2.5, 0.5, 1.5, 9.5, 99.5, 0.05, 1e-7, 123456789.0, 0.999999999};
  for (int i = 0; i < 4000; ++i) valeurs.push_back(mantisse(hasard) * std::pow(10.0, puissance(hasard)));
  char c[512];
  for (const double v : valeurs) {
    for (int d = 1; d <= 17; d += 4) {
      std::snprintf(c, sizeof c, "%.*e", d - 1, v);
      const std::string s(c);
      const std::size_t ep = s.find('e');
      std::string chiffres = s.substr(0, 1) + s.substr(2, ep - 2);
      if (d == 1) chiffres = s.substr(0, 1);
      const int e = std::stoi(s.substr(ep + 1)) + 1;
      if (std::abs(e) > 99) continue;
      std::snprintf(c, sizeof c, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
      EXPECT_EQ(edit_e(v, 0, d), "0." + chiffres + c) << v << " E0." << d;
    }
    if (v < 1e15) {
      for (int d = 0; d <= 8; d += 2) {
        std::snprintf(c, sizeof c, "%#.*f", d, v);
        std::string attendu(c);
        if (d > 0 && attendu.rfind("0.", 0) == 0) attendu.erase(0, 1);
        EXPECT_EQ(edit_f(v, 0, d), attendu) << v << " F0." << d;
      }
    }
  }
}


// A format of many descriptors is written as well as a short one: around
// the sixteenth descriptor, with the format started again on a new record
// for the values left; a fault after the sixteenth still stops.
TEST(Formatter, LongFormatTexts) {
  // I2 of k: a blank before the digits below 10.
  const auto i2 = [](int k) { return k < 10 ? " " + std::to_string(k) : std::to_string(k); };
  for (const int nombre : {15, 16, 17, 20}) {
    std::string f = "('<'";
    for (int k = 1; k <= nombre; ++k) f += ",I2";
    f += ",'>')";
    std::string attendu = "<";
    for (int k = 1; k <= nombre; ++k) attendu += i2(k);
    attendu += ">";
    if (nombre < 20) attendu += "\n<";
    for (int k = nombre + 1; k <= 20; ++k) attendu += i2(k);
    const std::string sortie =
        format(f, {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{4}, std::int64_t{5},
                   std::int64_t{6}, std::int64_t{7}, std::int64_t{8}, std::int64_t{9}, std::int64_t{10},
                   std::int64_t{11}, std::int64_t{12}, std::int64_t{13}, std::int64_t{14}, std::int64_t{15},
                   std::int64_t{16}, std::int64_t{17}, std::int64_t{18}, std::int64_t{19}, std::int64_t{20}});
    EXPECT_EQ(sortie, attendu) << f;
  }
  kvo::testing::CapturedRun run;
  std::string f = "(";
  for (int k = 0; k < 17; ++k) f += "I1,";
  EXPECT_RUN_STOP(format(f + "Q1)", {std::int64_t{1}}), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(format(f + "I1", {std::int64_t{1}}), EXIT_ABNORMAL);
}

}  // namespace
}  // namespace kvo::fmt
