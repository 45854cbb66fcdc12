#include "core/format_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace kvo::fmt::digits {

namespace {

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

// Room that the fixed form of a value may take; beyond, the value is written
// as nines (and so does not fit its field).
constexpr int FIXED_ROOM = 512;

// The first N powers of the base, as 128-bit integers.
template <std::size_t N>
constexpr std::array<u128, N> puissances(u128 base) {
  std::array<u128, N> t{};
  u128 p = 1;
  for (auto& v : t) {
    v = p;
    p *= base;
  }
  return t;
}

// Powers of 5 up to the last below 2**128, and of 10 likewise.
constexpr std::array<u128, 56> POW5 = puissances<56>(5);
constexpr std::array<u128, 39> POW10 = puissances<39>(10);

int bit_length(u128 v) {
  const u64 hi = static_cast<u64>(v >> 64);
  return hi != 0 ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(static_cast<u64>(v));
}

// A finite magnitude as m * 2**q with m an integer below 2**53.
void decompose(double mag, u64& m, int& q) {
  const u64 bits = std::bit_cast<u64>(mag);
  const int biased = static_cast<int>(bits >> 52);
  const u64 fraction = bits & ((u64{1} << 52) - 1);
  if (biased == 0) {
    m = fraction;
    q = -1074;
  } else {
    m = fraction | (u64{1} << 52);
    q = biased - 1075;
  }
}

// Rounds q / d to the nearest integer, ties to even.
u128 divide_rounded(u128 q_num, u128 d) {
  u128 q = q_num / d;
  const u128 r = q_num % d;
  if (r > d - r || (r == d - r && (q & 1) != 0)) ++q;
  return q;
}

// p * 2**s (s >= 0); false when it does not fit in 128 bits.
bool shifted_left(u128 p, int s, u128& result) {
  if (s >= 128 || (s > 0 && (p >> (128 - s)) != 0)) return false;
  result = p << s;
  return true;
}

// m * 2**q * 10**k rounded to the nearest integer (ties to even), computed
// exactly; false when the work or the result does not fit in 128 bits.
bool scaled(u64 m, int q, int k, u128& result) {
  if (m == 0) {
    result = 0;
    return true;
  }
  if (k < 0) {
    const int kk = -k;
    if (kk >= static_cast<int>(POW10.size())) return false;
    const u128 d = POW10[static_cast<std::size_t>(kk)];
    if (q >= 0) {
      if (64 - std::countl_zero(m) + q > 127) return false;
      result = divide_rounded(static_cast<u128>(m) << q, d);
    } else {
      if (bit_length(d) - q > 126) return false;
      result = divide_rounded(m, d << -q);
    }
    return true;
  }
  if (k >= static_cast<int>(POW5.size())) return false;
  if (k <= 27) {
    // 5**k is below 2**64: m * 5**k is one product below 2**117, times
    // 2**(q + k). The common case of the trace's reals.
    const u128 p = static_cast<u128>(m) * static_cast<u64>(POW5[static_cast<std::size_t>(k)]);
    const int s = q + k;
    if (s >= 0) return shifted_left(p, s, result);
    const int t = -s;
    if (t >= 118) {
      // The product is below 2**117: the value is below one half.
      result = 0;
      return true;
    }
    u128 quotient = p >> t;
    const u128 reste = p & ((u128{1} << t) - 1);
    const u128 moitie = u128{1} << (t - 1);
    if (reste > moitie || (reste == moitie && (quotient & 1) != 0)) ++quotient;
    result = quotient;
    return true;
  }
  // m * 5**k on three 64-bit limbs, times 2**(q + k).
  const u128 p5 = POW5[static_cast<std::size_t>(k)];
  const u128 lo_product = static_cast<u128>(m) * static_cast<u64>(p5);
  const u128 hi_product = static_cast<u128>(m) * static_cast<u64>(p5 >> 64);
  const u128 middle = (lo_product >> 64) + static_cast<u64>(hi_product);
  const u64 w[3] = {static_cast<u64>(lo_product), static_cast<u64>(middle),
                    static_cast<u64>(hi_product >> 64) + static_cast<u64>(middle >> 64)};
  const int s = q + k;
  if (s >= 0) return w[2] == 0 && shifted_left((static_cast<u128>(w[1]) << 64) | w[0], s, result);
  const int t = -s;
  if (t >= 192) {
    // The product is below 2**182: the value is below one half.
    result = 0;
    return true;
  }
  // Bits [pos, pos + 64) of the product.
  const auto bits64 = [&w](int pos) -> u64 {
    const int limb = pos >> 6;
    const int shift = pos & 63;
    if (limb >= 3) return 0;
    u64 v = w[limb] >> shift;
    if (shift != 0 && limb + 1 < 3) v |= w[limb + 1] << (64 - shift);
    return v;
  };
  if (bits64(t + 128) != 0) return false;
  u128 quotient = (static_cast<u128>(bits64(t + 64)) << 64) | bits64(t);
  const int h = t - 1;
  const bool half = ((w[h >> 6] >> (h & 63)) & 1) != 0;
  if (half) {
    bool below = false;
    for (int limb = 0; limb < (h >> 6); ++limb) below = below || w[limb] != 0;
    if ((h & 63) != 0) below = below || (w[h >> 6] & ((u64{1} << (h & 63)) - 1)) != 0;
    if (below || (quotient & 1) != 0) ++quotient;
  }
  result = quotient;
  return true;
}

// The two digits of each number below 100.
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes the digits of v before end, two at a time; returns their start.
char* put_digits_before(char* end, u64 v) {
  while (v >= 100) {
    const u64 q = v / 100;
    end -= 2;
    std::memcpy(end, DIGIT_PAIRS.data() + 2 * (v - 100 * q), 2);
    v = q;
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, DIGIT_PAIRS.data() + 2 * v, 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// Writes the eight digits of v (below 10**8, leading zeros) before end, in
// 32-bit arithmetic.
void put_8_digits_before(char* end, std::uint32_t v) {
  const std::uint32_t haut = v / 10000;
  const std::uint32_t bas = v - 10000 * haut;
  const std::uint32_t h1 = haut / 100;
  const std::uint32_t b1 = bas / 100;
  std::memcpy(end - 8, DIGIT_PAIRS.data() + 2 * h1, 2);
  std::memcpy(end - 6, DIGIT_PAIRS.data() + 2 * (haut - 100 * h1), 2);
  std::memcpy(end - 4, DIGIT_PAIRS.data() + 2 * b1, 2);
  std::memcpy(end - 2, DIGIT_PAIRS.data() + 2 * (bas - 100 * b1), 2);
}

// Writes exactly n digits of v (10**(n-1) <= v < 10**n, n <= 19) at out:
// eight at a time from the end, the first ones two at a time.
void put_n_digits(char* out, u64 v, int n) {
  char* end = out + n;
  while (end - out > 8) {
    const u64 q = v / 100000000;
    put_8_digits_before(end, static_cast<std::uint32_t>(v - 100000000 * q));
    end -= 8;
    v = q;
  }
  put_digits_before(end, v);
}

// Writes the decimal digits of v, at least min_digits of them (leading
// zeros), at out; returns the end.
char* put_digits(char* out, u128 v, int min_digits) {
  char tmp[64];
  char* const end = tmp + sizeof tmp;
  char* p = end;
  while (v > ~u64{0}) {
    const u64 chunk = static_cast<u64>(v % POW10[19]);
    v /= POW10[19];
    char* const chunk_end = p;
    p = put_digits_before(p, chunk);
    while (chunk_end - p < 19) *--p = '0';
  }
  p = put_digits_before(p, static_cast<u64>(v));
  while (end - p < min_digits) *--p = '0';
  const std::size_t count = static_cast<std::size_t>(end - p);
  std::memcpy(out, p, count);
  return out + count;
}

}  // namespace

void significant(double value, int n, char* digits, int& e) {
  const double mag = std::fabs(value);
  if (mag == 0.0) {
    std::memset(digits, '0', static_cast<std::size_t>(n));
    e = 0;
    return;
  }
  if (n <= 19) {
    u64 m = 0;
    int q = 0;
    decompose(mag, m, q);
    // floor(log10(mag)), or one below it, from the binary exponent.
    const int b = q + 63 - std::countl_zero(m);
    int exponent = (b * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
      u128 r = 0;
      if (!scaled(m, q, n - 1 - exponent, r)) break;
      if (r >= POW10[static_cast<std::size_t>(n)] && (r >> 64) == 0 && static_cast<u64>(r) % 10 != 5) {
        // One digit too many: rounding r once more is exact unless r ends
        // in 5, where the exact value decides (the next attempt).
        const u64 r64 = static_cast<u64>(r);
        r = r64 / 10 + (r64 % 10 > 5 ? 1 : 0);
        ++exponent;
      }
      if (r >= POW10[static_cast<std::size_t>(n)]) {
        ++exponent;
      } else if (r < POW10[static_cast<std::size_t>(n - 1)]) {
        --exponent;
      } else {
        // n digits exactly, below 10**19: written in place.
        put_n_digits(digits, static_cast<u64>(r), n);
        e = exponent + 1;
        return;
      }
    }
  }
  // Beyond the exact integer range: the library's correctly rounded digits.
  char buf[SIG_MAX + 16];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, n - 1);
  // buf holds d.ddddde[+-]xx
  int count = 0;
  const char* p = buf;
  for (; p != r.ptr && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exposant = 0;
  if (p != r.ptr) {
    ++p;
    const bool negatif = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::from_chars(p, r.ptr, exposant);
    if (negatif) exposant = -exposant;
  }
  e = exposant + 1;
}

void fixed_body(double mag, int d, Body& body) {
  if (!(mag < 1e60)) {
    body.fill(80, '9');
    return;
  }
  u64 m = 0;
  int q = 0;
  decompose(mag, m, q);
  u128 r = 0;
  if (scaled(m, q, d, r)) {
    char digits[64];
    const int count = static_cast<int>(put_digits(digits, r, d + 1) - digits);
    body.put(std::string_view(digits, static_cast<std::size_t>(count - d)));
    body.put('.');
    body.put(std::string_view(digits + count - d, static_cast<std::size_t>(d)));
    return;
  }
  const std::to_chars_result res =
      std::to_chars(body.c + body.n, body.c + body.n + FIXED_ROOM, mag, std::chars_format::fixed, d);
  if (res.ec != std::errc{}) {
    body.fill(80, '9');
    return;
  }
  body.n = static_cast<int>(res.ptr - body.c);
  if (d == 0) body.put('.');
}

}  // namespace kvo::fmt::digits
