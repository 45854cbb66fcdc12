/*
 * Checks three discrete Fourier transforms and the evaluation of a Fourier series against
 * hand-worked values, a defining sum in double precision and algebraic identities. Small wrappers
 * give the transforms one signature, so a test can loop over a table of routines and compare
 * results with one helper. Direction 1 means a positive exponent without a factor, and -1 a
 * negative exponent with a division by n; other directions depend on the routine. The refusal
 * tests capture the console, then check both the message and that the samples kept their values.
 */
#include "library/fourier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/format.h"
#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using C = std::complex<float>;
using Samples = std::vector<C>;


// The transform works in place on the by-value copy, so the caller's samples stay available for
// comparison.
Samples run_fast(Samples x, std::int32_t sens) {
  UTI_FAST_FOURIER_TRANSFORMATION(x, static_cast<std::int32_t>(x.size()), sens);
  return x;
}
Samples run_bis(Samples x, std::int32_t sens) {
  UTI_FAST_FOURIER_TRANSFORMATION_BIS(x, static_cast<std::int32_t>(x.size()), sens);
  return x;
}
// This transform needs a second array of the same size, passed first, and leaves its result in x.
// Filling that array with 99 makes a result that depends on its initial content show up as an
// error.
Samples run_plain(Samples x, std::int32_t sens) {
  Samples work(x.size(), C{99, 99});
  UTI_FOURIER_TRANSFORMATION(work, x, static_cast<std::int32_t>(x.size()), sens);
  return x;
}

struct Routine {
  const char* name;
  Samples (*run)(Samples, std::int32_t);
};
// The order matters: later tests pick the two fast routines as entries 0 and 1.
const Routine kRoutines[] = {{"fast", run_fast}, {"bis", run_bis}, {"plain", run_plain}};

// The size check must come first because it guards the indexing below. The tolerance is absolute
// and applies to the real and imaginary parts separately.
void expect_near(const Samples& got, const Samples& want, float tol, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].real(), want[k].real(), tol) << what << " k=" << k;
    EXPECT_NEAR(got[k].imag(), want[k].imag(), tol) << what << " k=" << k;
  }
}

TEST(FourierTransforms, SmallCasesOfAllThree) {
  const C i{0, 1};
  struct Case {
    Samples x;
    std::int32_t sens;
    Samples want;
  };
  // One sample is its own transform, even for direction -5. For two samples 2+i and 5-i, direction
  // 1 gives the sum 7 and the difference -3+2i, and direction -1 halves both. A lone 1 at index 1
  // of four gives the powers of i, so swapping the sign of the exponent exchanges i and -i.
  const Case cases[] = {
      {{C{3, -2}}, 1, {C{3, -2}}},
      {{C{3, -2}}, -1, {C{3, -2}}},
      {{C{3, -2}}, -5, {C{3, -2}}},
      {{C{2, 1}, C{5, -1}}, 1, {C{7, 0}, C{-3, 2}}},
      {{C{2, 1}, C{5, -1}}, -1, {C{3.5f, 0}, C{-1.5f, 1}}},
      {{0.0f, 1.0f, 0.0f, 0.0f}, 1, {1.0f, i, -1.0f, -i}},
      {{0.0f, 1.0f, 0.0f, 0.0f}, -1, {0.25f, -0.25f * i, -0.25f, 0.25f * i}},
      {{1.0f, 0.0f, 0.0f, 0.0f}, 1, {1.0f, 1.0f, 1.0f, 1.0f}},
      {{1.0f, 0.0f, 0.0f, 0.0f}, -1, {0.25f, 0.25f, 0.25f, 0.25f}},
  };
  for (const Routine& r : kRoutines)
    for (const Case& c : cases) expect_near(r.run(c.x, c.sens), c.want, 1e-6f, r.name);
}

// Outside 1 and -1 the routines disagree, and this pins how. For direction 0 the fast one divides
// by n but keeps the positive exponent, so element 1 is 0.25i, while the other two give i.
TEST(FourierTransforms, DirectionZeroAndBelowMinusOne) {
  const C i{0, 1};
  const Samples x = {0.0f, 1.0f, 0.0f, 0.0f};
  expect_near(run_fast(x, 0), {0.25f, 0.25f * i, -0.25f, -0.25f * i}, 1e-6f, "fast 0");
  expect_near(run_bis(x, 0), {1.0f, i, -1.0f, -i}, 1e-6f, "bis 0");
  expect_near(run_plain(x, 0), {1.0f, i, -1.0f, -i}, 1e-6f, "plain 0");
  // Below -1: the first takes the sign and the factor, the others neither.
  expect_near(run_fast(x, -2), {0.25f, -0.25f * i, -0.25f, 0.25f * i}, 1e-6f, "fast -2");
  expect_near(run_bis(x, -2), {1.0f, i, -1.0f, -i}, 1e-6f, "bis -2");
  expect_near(run_plain(x, -2), {1.0f, i, -1.0f, -i}, 1e-6f, "plain -2");
}

Samples random_samples(std::size_t n, std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  Samples x(n);
  // A braced list is evaluated left to right, so the real part takes the first draw and the
  // imaginary part the second.
  for (C& v : x) v = {u(rng), u(rng)};
  return x;
}

// The defining sum in double precision.
std::vector<std::complex<double>> reference(const Samples& x, int sigma, bool scale) {
  const std::size_t n = x.size();
  std::vector<std::complex<double>> out(n);
  for (std::size_t k = 0; k < n; ++k) {
    std::complex<double> s = 0;
    for (std::size_t m = 0; m < n; ++m) {
      // Reducing m*k modulo n leaves the term unchanged, since it has period n, and keeps the
      // angle below one turn, where it is more accurate. With n = 1024 and m = k = 1023 the
      // product 1046529 becomes 1.
      const double angle = sigma * 2.0 * M_PI * static_cast<double>((m * k) % n) / static_cast<double>(n);
      s += std::complex<double>(x[m]) * std::polar(1.0, angle);
    }
    out[k] = scale ? s / static_cast<double>(n) : s;
  }
  return out;
}

// Covers the powers of two from 1 to 1024, in both directions, for the two fast routines.
TEST(FourierTransforms, FastTransformsEqualTheDefiningSum) {
  std::mt19937 rng(114);
  for (std::size_t n = 1; n <= 1024; n *= 2) {
    const Samples x = random_samples(n, rng);
    for (std::int32_t sens : {1, -1}) {
      const auto want = reference(x, sens, sens == -1);
      double largest = 0;
      // The error is measured against the largest expected magnitude, because an element close to
      // zero still carries rounding from the whole sum and could not meet a bound relative to
      // itself.
      for (const auto& v : want) largest = std::max(largest, std::abs(v));
      for (const Routine& r : {kRoutines[0], kRoutines[1]}) {
        const Samples got = r.run(x, sens);
        double worst = 0;
        for (std::size_t k = 0; k < n; ++k) worst = std::max(worst, std::abs(std::complex<double>(got[k]) - want[k]));
        EXPECT_LE(worst, 1e-4 * largest) << r.name << " n=" << n << " sens=" << sens;
      }
    }
  }
}

// Direction 1 has no factor, so the squared magnitudes of the spectrum add up to n times those of
// the samples; hence the division by n before comparing. Direction -1 carries the 1/n, so applying
// it afterwards must give back x.
TEST(FourierTransforms, RoundTripAndParseval) {
  std::mt19937 rng(7);
  for (std::size_t n : {2u, 16u, 256u, 1024u}) {
    const Samples x = random_samples(n, rng);
    float largest = 0;
    double energy = 0;
    for (const C& v : x) {
      largest = std::max(largest, std::abs(v));
      energy += std::norm(std::complex<double>(v));
    }
    // Each routine has its own round-trip tolerance, relative to the largest sample: 1e-5 for
    // entry 1 and a looser 2e-4 for entry 0.
    struct Tol {
      Routine r;
      float tol;
    };
    for (const Tol& t : {Tol{kRoutines[1], 1e-5f}, Tol{kRoutines[0], 2e-4f}}) {
      const Samples forward = t.r.run(x, 1);
      double spectrum = 0;
      for (const C& v : forward) spectrum += std::norm(std::complex<double>(v));
      EXPECT_NEAR(spectrum / static_cast<double>(n), energy, 1e-4 * energy) << t.r.name << " n=" << n;
      expect_near(t.r.run(forward, -1), x, t.tol * largest, std::string(t.r.name) + " round trip");
    }
  }
}

TEST(FourierTransforms, SizesUpTo65536AreTransformed) {
  for (std::int32_t n : {32768, 65536}) {
    Samples x(static_cast<std::size_t>(n), C{0, 0});
    // A lone 1 at index 0 transforms to 1 everywhere, so the last and middle elements can be
    // checked without a reference sum.
    x[0] = {1, 0};
    UTI_FAST_FOURIER_TRANSFORMATION(x, n, 1);
    EXPECT_NEAR(x[static_cast<std::size_t>(n) - 1].real(), 1.0f, 1e-6f);
    EXPECT_NEAR(x[static_cast<std::size_t>(n / 2)].imag(), 0.0f, 1e-6f);
  }
}

// 131072 is 2^17, and the expected message lists both numbers. It is a power of two that x really
// holds, so the size alone causes the stop.
TEST(FourierTransforms, TooManySamplesStopBeforeTouchingX) {
  kvo::testing::CapturedRun run;
  Samples x(131072, C{1, 2});
  EXPECT_RUN_STOP(UTI_FAST_FOURIER_TRANSFORMATION(x, 131072, 1), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), " FAST_FOURIER_TRANSFORMATION : n incorrect > 32769" + fmt::list_int(131072) +
                               fmt::list_int(17) + "\n" +
                               " ATTENTION - ARRET PREMATURE : PROCEDURE FAST_FOURIER_TRANSFORMATION\n"
                               " PREVENIR LE GESTIONNAIRE\n");
  // ASSERT ends the test at the first difference instead of reporting up to 131072 of them. The
  // extra parentheses keep the comma in the braces from splitting the macro's arguments.
  for (const C& v : x) ASSERT_EQ(v, (C{1, 2}));
}

TEST(FourierTransforms, SizesThatAreNotPowersOfTwoStop) {
  struct Case {
    void (*transform)(std::span<C>, std::int32_t, std::int32_t);
    const char* name;
  };
  const Case cases[] = {{UTI_FAST_FOURIER_TRANSFORMATION, "FAST_FOURIER_TRANSFORMATION"},
                        {UTI_FAST_FOURIER_TRANSFORMATION_BIS, "FAST_FOURIER_TRANSFORMATION_BIS"}};
  for (const Case& c : cases) {
    // 6 and 12 are even but contain the factor 3, and -4 checks the sign. A new capture for each
    // size keeps the console text to one message.
    for (std::int32_t n : {3, 6, 12, -4, 16}) {
      kvo::testing::CapturedRun run;
      Samples x(8, C{1, 2});  // 16 is more than x holds
      EXPECT_RUN_STOP(c.transform(x, n, 1), EXIT_ABNORMAL);
      EXPECT_EQ(run.console(), " " + std::string(c.name) + " : n incorrect" + fmt::list_int(n) + "\n" +
                                   " ATTENTION - ARRET PREMATURE : PROCEDURE " + c.name + "\n" +
                                   " PREVENIR LE GESTIONNAIRE\n");
      for (const C& v : x) ASSERT_EQ(v, (C{1, 2}));
    }
    // No sample: nothing to do.
    Samples none;
    c.transform(none, 0, 1);
  }
}

// The array holds the period, the constant term, then cosine and sine pairs; the count includes
// the constant. For {4, 1, 2, 3}, x = 0 gives 1 + 2 = 3, and x = 1, a quarter period, gives 1 + 3
// = 4. With a count of 1 the result is the constant at any x.
TEST(FourierSeries, ValuesOfTheSeries) {
  const std::vector<float> one = {4.0f, 2.5f};
  EXPECT_EQ(UTI_VALEUR_FOURIER_S(one, 1, 123.0f), 2.5f);
  const std::vector<float> two = {4.0f, 1.0f, 2.0f, 3.0f};
  EXPECT_NEAR(UTI_VALEUR_FOURIER_S(two, 2, 0.0f), 3.0f, 1e-6f);
  EXPECT_NEAR(UTI_VALEUR_FOURIER_S(two, 2, 1.0f), 4.0f, 1e-6f);
  const std::vector<double> twod = {4.0, 1.0, 2.0, 3.0};
  EXPECT_NEAR(UTI_VALEUR_FOURIER_D(twod, 2, 0.0), 3.0, 1e-15);
  EXPECT_NEAR(UTI_VALEUR_FOURIER_D(twod, 2, 1.0), 4.0, 1e-15);
  // Three harmonics against the closed form at x = 0.3, L = 2.
  const std::vector<double> three = {2.0, 0.5, 1.0, -1.0, 0.25, 2.0};
  const double x = 0.3;
  const double want = 0.5 + std::cos(M_PI * x) - std::sin(M_PI * x) + 0.25 * std::cos(2 * M_PI * x) +
                      2.0 * std::sin(2 * M_PI * x);
  EXPECT_NEAR(UTI_VALEUR_FOURIER_D(three, 3, x), want, 1e-14);
}

}  // namespace
}  // namespace kvo
