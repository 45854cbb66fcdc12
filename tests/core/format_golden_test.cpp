// The formatter gives, for every value, the very characters of the reference
// formatter (heap-allocated texts and printf) that it replaced: a few hundred
// thousand values across magnitudes, signs, zeros, subnormals, NaN,
// infinities and exact ties, under every kind of edit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/format_reference.h"

namespace kvo {
namespace {

// Values worth checking one by one: zeros, extremes, subnormals, powers of
// ten and of two with their neighbours, and exact ties of the roundings.
std::vector<double> remarkable_values() {
  using lim = std::numeric_limits<double>;
  std::vector<double> v = {0.0,
                           -0.0,
                           lim::infinity(),
                           -lim::infinity(),
                           lim::quiet_NaN(),
                           -lim::quiet_NaN(),
                           lim::denorm_min(),
                           -lim::denorm_min(),
                           lim::min(),
                           std::nextafter(lim::min(), 0.0),
                           lim::max(),
                           -lim::max(),
                           lim::epsilon(),
                           0.1,
                           0.5,
                           2.675,
                           0.25,
                           0.125,
                           0.375,
                           2.5,
                           3.5,
                           1234.56,
                           99999.4,
                           99999.6,
                           0.099999996,
                           0.09999,
                           999.5,
                           9.9996,
                           99.9996,
                           1e60,
                           std::nextafter(1e60, 0.0),
                           1e300};
  for (int k = -330; k <= 310; ++k) {
    const double p = std::pow(10.0, k);
    for (const double x : {p, std::nextafter(p, 0.0), std::nextafter(p, lim::infinity())}) {
      v.push_back(x);
      v.push_back(-x);
    }
  }
  for (int k = -1074; k <= 1023; ++k) v.push_back(std::ldexp(1.0, k));
  // Quarters and halves of large integers: 17 or 9 significant digits then
  // fall exactly half-way.
  for (std::int64_t m = (std::int64_t{1} << 53) - 200; m < (std::int64_t{1} << 53); ++m) {
    v.push_back(static_cast<double>(m) / 4.0);
    v.push_back(static_cast<double>(m) / 2.0);
    v.push_back(static_cast<double>(m) * 8.0);
  }
  for (std::int64_t m = (1 << 24) - 200; m < (1 << 24); ++m) {
    v.push_back(static_cast<double>(m) / 4.0);
    v.push_back(static_cast<double>(m) * 64.0);
  }
  // Halves and small decimals: the ties of the fixed forms.
  for (int m = -2000; m <= 2000; ++m) {
    v.push_back(m + 0.5);
    v.push_back(m / 8.0);
    v.push_back(m / 1000.0);
  }
  return v;
}

// Remarkable values, then random bit patterns (every kind of double), then
// decimal-looking values and log-uniform magnitudes.
std::vector<double> golden_values() {
  std::vector<double> v = remarkable_values();
  std::mt19937_64 gen(20261212);
  for (int i = 0; i < 100000; ++i) v.push_back(std::bit_cast<double>(gen()));
  std::uniform_int_distribution<std::int64_t> mantissa(-99999999, 99999999);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int i = 0; i < 100000; ++i) v.push_back(static_cast<double>(mantissa(gen)) * std::pow(10.0, exponent(gen)));
  std::uniform_real_distribution<double> magnitude(-25.0, 25.0);
  for (int i = 0; i < 100000; ++i) {
    const double x = std::pow(10.0, magnitude(gen));
    v.push_back((gen() & 1) != 0 ? -x : x);
  }
  return v;
}

const std::vector<double>& values() {
  static const std::vector<double> v = golden_values();
  return v;
}

TEST(FormatterGolden, ListDirectedItems) {
  int failures = 0;
  for (const double x : values()) {
    const float f = static_cast<float>(x);
    const std::string want_d = fmt_reference::list_double(x);
    const std::string want_f = fmt_reference::list_float(f);
    if (fmt::list_double(x) != want_d || fmt::list_float(f) != want_f) {
      ADD_FAILURE() << std::hexfloat << x << ": " << fmt::list_double(x) << " / " << want_d << " ; "
                    << fmt::list_float(f) << " / " << want_f;
      if (++failures > 20) return;
    }
  }
  std::mt19937_64 gen(7);
  for (int i = 0; i < 50000; ++i) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
    ASSERT_EQ(fmt::list_float(f), fmt_reference::list_float(f)) << std::hexfloat << f;
    const auto n = static_cast<std::int64_t>(gen()) >> (gen() % 64);
    ASSERT_EQ(fmt::list_int(n), fmt_reference::list_int(n)) << n;
  }
}

struct Edit {
  char kind;
  int w;
  int d;
};

// Fields as the system uses them, and the edge cases of each edit: minimal
// fields, fields too narrow for the zero, the sign or the exponent, and
// counts of digits beyond what a double holds.
constexpr Edit EDITS[] = {{'F', 0, 0},  {'F', 0, 3},  {'F', 8, 1},  {'F', 10, 3}, {'F', 4, 3},  {'F', 6, 0},
                          {'F', 30, 20}, {'F', 12, 60}, {'E', 10, 3}, {'E', 9, 3},  {'E', 15, 5}, {'E', 0, 4},
                          {'E', 30, 22}, {'E', 3, 1},   {'G', 10, 3}, {'G', 15, 5}, {'G', 4, 1},  {'G', 3, 2},
                          {'G', 0, 6},   {'G', 28, 20}, {'F', -3, 2}, {'G', 0, 0},  {'E', 0, 0},  {'F', 0, -2}};

std::string edit(bool reference, const Edit& e, double x) {
  switch (e.kind) {
    case 'F': return reference ? fmt_reference::edit_f(x, e.w, e.d) : fmt::edit_f(x, e.w, e.d);
    case 'E': return reference ? fmt_reference::edit_e(x, e.w, e.d) : fmt::edit_e(x, e.w, e.d);
    default: return reference ? fmt_reference::edit_g(x, e.w, e.d) : fmt::edit_g(x, e.w, e.d);
  }
}

TEST(FormatterGolden, EditDescriptors) {
  const std::vector<double>& v = values();
  const std::size_t remarkable = remarkable_values().size();
  int failures = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Every remarkable value, one in five of the others.
    if (i >= remarkable && i % 5 != 0) continue;
    for (const Edit& e : EDITS) {
      const std::string want = edit(true, e, v[i]);
      const std::string got = edit(false, e, v[i]);
      if (got != want) {
        ADD_FAILURE() << e.kind << e.w << "." << e.d << " of " << std::hexfloat << v[i] << ": \"" << got
                      << "\" instead of \"" << want << "\"";
        if (++failures > 20) return;
      }
    }
  }
  std::mt19937_64 gen(11);
  for (int i = 0; i < 20000; ++i) {
    const auto n = static_cast<std::int64_t>(gen()) >> (gen() % 64);
    for (const int w : {0, 1, 5, 12, 25}) ASSERT_EQ(fmt::edit_i(n, w), fmt_reference::edit_i(n, w)) << n << " " << w;
  }
}

// Format texts held as data: repeat counts, literals with doubled quotes,
// blanks, texts, more values than descriptors (new records), fewer values.
TEST(FormatterGolden, FormatTexts) {
  const char* texts[] = {"(F6.1,A)",       "(A, 1X, I0)",       "(3F8.2)",          "('x''y',2X,G10.3)",
                         "( 2 e 12 . 4 )", "(\"a\"\"b\",A5,I3)", "(I5,F7.2,E11.3)",  "(2X)",
                         "(A3,'|',A)",     "(g15.5,1x,f8.1)",   "(I0,' ; ',G10.3)", "()"};
  std::mt19937_64 gen(3);
  const std::vector<double>& v = values();
  for (int i = 0; i < 1000; ++i) {
    const double a = v[gen() % v.size()];
    const double b = v[gen() % v.size()];
    const auto n = static_cast<std::int64_t>(gen()) >> (gen() % 64);
    for (const char* f : texts) {
      const std::string_view t = (gen() & 1) != 0 ? "texte" : "ab";
      // Values of the kinds each text asks for, in number enough or not.
      for (const auto& values : {std::initializer_list<fmt::Value>{a, t},
                                 std::initializer_list<fmt::Value>{t, n, a, b, t, n},
                                 std::initializer_list<fmt::Value>{a, b, a, b, a, b, a},
                                 std::initializer_list<fmt::Value>{n, a, b, n, a, b},
                                 std::initializer_list<fmt::Value>{}}) {
        std::string want;
        std::string got;
        try {
          want = fmt_reference::format(f, values);
        } catch (const std::exception&) {
          want = "stop";
        }
        try {
          got = fmt::format(f, values);
        } catch (const std::exception&) {
          got = "stop";
        }
        ASSERT_EQ(got, want) << f << " " << std::hexfloat << a << " " << b << " " << n;
      }
    }
  }
}

}  // namespace
}  // namespace kvo
