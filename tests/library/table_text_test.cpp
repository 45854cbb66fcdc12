/*
 * Converts integer and real tables into tables of 80-character text cells and compares each result
 * in full, so the blanks after a field count as much as its digits. The field tests put one value
 * at a time through a 1 x 1 table. The shape tests hand over an output table that already has
 * other dimensions, or old text, and expect the result to depend on the input alone.
 */
#include "library/table_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <string>

namespace kvo {
namespace {

// A cell: the field at the start, blanks up to 80 characters.
std::string cell(const std::string& field) { return field + std::string(80 - field.size(), ' '); }

// The output grid is given no shape, so reading texts(1, 1) relies on the conversion having sized
// it; grid indices start at 1.
std::string int_cell(std::int32_t value, std::optional<std::int32_t> width = std::nullopt) {
  Grid<std::int32_t> numbers(1, 1, value);
  Grid<std::string> texts;
  UTL_03_CONVERTIR_TABLEAU_I_TXT(numbers, texts, width);
  return texts(1, 1);
}

std::string real_cell(double value, std::optional<std::string_view> format, std::optional<std::int32_t> number) {
  Grid<double> numbers(1, 1, value);
  Grid<std::string> texts;
  UTL_03_CONVERTIR_TABLEAU_DP_TXT(numbers, texts, format, number);
  return texts(1, 1);
}

TEST(IntegerTableText, FieldsOfTheDefaultAndGivenWidths) {
  struct Case {
    std::int32_t value;
    std::optional<std::int32_t> width;
    std::string field;
  };
  // Without a width the field has 10 characters: INT32_MAX just fits, INT32_MIN needs 11 with its
  // sign and turns into stars. Width 0 takes what the value needs, 3 characters for -42. The sign
  // counts, so 5 fits width 1 and -5 does not.
  const Case cases[] = {
      {12345, std::nullopt, "     12345"},
      {-7, std::nullopt, "        -7"},
      {0, std::nullopt, "         0"},
      {INT32_MAX, std::nullopt, "2147483647"},
      {INT32_MIN, std::nullopt, "**********"},
      {1000, 3, "***"},
      {999, 3, "999"},
      {-42, 0, "-42"},
      {5, 1, "5"},
      {-5, 1, "*"},
      {7, 80, std::string(79, ' ') + "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(int_cell(c.value, c.width), cell(c.field)) << c.value;
}

TEST(IntegerTableText, OutputTakesTheShapeOfTheInputOnly) {
  // Larger than the input and filled with old text, so any leftover dimension or cell would show.
  Grid<std::string> texts(4, 7, "ancien");
  Grid<std::int32_t> numbers(2, 3);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) numbers(r, c) = 10 * r + c;
  UTL_03_CONVERTIR_TABLEAU_I_TXT(numbers, texts);
  ASSERT_EQ(texts.rows(), 2);
  ASSERT_EQ(texts.cols(), 3);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(texts(r, c), cell("        " + std::to_string(10 * r + c)));

  // Without rows the column count is still carried over: 0 x 3, not 0 x 0.
  UTL_03_CONVERTIR_TABLEAU_I_TXT(Grid<std::int32_t>(0, 3), texts);
  EXPECT_EQ(texts.rows(), 0);
  EXPECT_EQ(texts.cols(), 3);
}

TEST(RealTableText, BuiltInAndGivenFormats) {
  struct Case {
    double value;
    std::optional<std::string_view> format;
    std::optional<std::int32_t> number;
    std::string field;
  };
  const std::string padded = "(F5.1)" + std::string(14, ' ');
  // Numbers 2, 3 and 4 give 3, 2 and 1 decimals in fields of 10, 8 and 6; absent, 0, 1, 7 and -1
  // all give the exponent form. There a three-digit exponent drops the E, as in 0.180+309. 1.0e7
  // with 3 decimals needs 12 characters, hence the stars.
  const Case cases[] = {
      {125.0, std::nullopt, std::nullopt, " 0.125E+03"},
      {-0.05, std::nullopt, std::nullopt, "-0.500E-01"},
      {0.0, std::nullopt, std::nullopt, " 0.000E+00"},
      {DBL_MAX, std::nullopt, std::nullopt, " 0.180+309"},
      {125.0, std::nullopt, 0, " 0.125E+03"},
      {125.0, std::nullopt, 7, " 0.125E+03"},
      {125.0, std::nullopt, -1, " 0.125E+03"},
      {125.0, std::nullopt, 1, " 0.125E+03"},
      {2.46, std::nullopt, 2, "     2.460"},
      {2.46, std::nullopt, 3, "    2.46"},
      {2.46, std::nullopt, 4, "   2.5"},
      {-2.34, std::nullopt, 4, "  -2.3"},
      {1.0e7, std::nullopt, 2, "**********"},
      {DBL_MAX, std::nullopt, 2, "**********"},
      {DBL_MAX, std::nullopt, 3, "********"},
      {DBL_MAX, std::nullopt, 4, "******"},
      // A given format wins over the number of a built-in one.
      {3.14159, "(F5.1)", 3, "  3.1"},
      {3.14159, padded, std::nullopt, "  3.1"},
      {-1234.56, "(E12.4)", std::nullopt, " -0.1235E+04"},
  };
  for (const Case& c : cases) EXPECT_EQ(real_cell(c.value, c.format, c.number), cell(c.field)) << c.value;
}

TEST(RealTableText, OutputTakesTheShapeOfTheInputOnly) {
  Grid<std::string> texts(1, 1, "x");
  Grid<double> numbers(3, 2, 1.5);
  UTL_03_CONVERTIR_TABLEAU_DP_TXT(numbers, texts, std::nullopt, 4);
  ASSERT_EQ(texts.rows(), 3);
  ASSERT_EQ(texts.cols(), 2);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(texts(r, c), cell("   1.5"));
  UTL_03_CONVERTIR_TABLEAU_DP_TXT(Grid<double>(0, 3), texts);
  EXPECT_EQ(texts.rows(), 0);
  EXPECT_EQ(texts.cols(), 3);
}

}  // namespace
}  // namespace kvo
