#include "core/format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "core/stop.h"

namespace kvo::fmt {

namespace {

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

// Longest body of an edited number before it is fitted in its field: the
// fixed form of a magnitude below 1e60 with up to about 450 decimals.
constexpr int BODY_MAX = 600;
// Room that the fixed form of a value may take; beyond, the value is written
// as nines (and so does not fit its field).
constexpr int FIXED_ROOM = 512;
// Most significant digits an edit can give; more cannot be written.
constexpr int SIG_MAX = 120;

// A text under construction on the stack.
struct Body {
  char c[BODY_MAX];
  int n = 0;
  void put(char ch) { c[n++] = ch; }
  void put(std::string_view s) {
    std::memcpy(c + n, s.data(), s.size());
    n += static_cast<int>(s.size());
  }
  void fill(int count, char ch) {
    std::memset(c + n, ch, static_cast<std::size_t>(count));
    n += count;
  }
  std::string_view view(int from = 0) const { return {c + from, static_cast<std::size_t>(n - from)}; }
};

void append_stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

// Right-aligns body in w characters, or stars when it does not fit; w = 0
// keeps body as it is.
void append_fit(std::string& out, std::string_view body, int w) {
  if (w == 0) {
    out.append(body);
  } else if (static_cast<int>(body.size()) > w) {
    append_stars(out, w);
  } else {
    out.append(static_cast<std::size_t>(w) - body.size(), ' ');
    out.append(body);
  }
}

// Texts of the values that have no decimal form, fitted in w.
bool append_special(std::string& out, double value, int w) {
  if (std::isnan(value)) {
    append_fit(out, "NaN", w);
    return true;
  }
  if (std::isinf(value)) {
    const bool neg = value < 0;
    std::string_view body = neg ? "-Infinity" : "Infinity";
    if (w != 0 && static_cast<int>(body.size()) > w) body = neg ? "-Inf" : "Inf";
    append_fit(out, body, w);
    return true;
  }
  return false;
}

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

// Digits of |value| rounded to n significant digits (1 <= n <= SIG_MAX) and
// the decimal exponent e such that |value| = 0.d1d2...dn * 10**e. Zero gives
// n zeros, e 0.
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

// Appends the fixed form of a finite magnitude with d decimals (the point
// written even without decimals); a magnitude or a count of decimals too
// large for any field gives 80 nines.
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

// Writes the three digits of an exponent of at most 999.
char* put_exponent3(char* out, int ae) {
  out[0] = static_cast<char>('0' + ae / 100);
  out[1] = static_cast<char>('0' + ae / 10 % 10);
  out[2] = static_cast<char>('0' + ae % 10);
  return out + 3;
}

}  // namespace

void append_i(std::string& out, std::int64_t value, int w) {
  char buf[24];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  append_fit(out, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), w);
}

void append_f(std::string& out, double value, int w, int d) {
  // An infinity has no fixed-point form that fits any field.
  if (std::isinf(value) && w != 0) {
    append_stars(out, w);
    return;
  }
  if (append_special(out, value, w)) return;
  if (d < 0) d = 0;
  // The sign, when there is one, goes just before the body.
  Body full;
  full.n = 1;
  fixed_body(std::fabs(value), d, full);
  const std::string_view body = full.view(1);
  // The zero before the point is dropped when the field has no room for it
  // (and always in the minimal field F0.d).
  const bool optional_zero = body.size() > 1 && body[0] == '0' && body[1] == '.';
  const bool neg = std::signbit(value);
  const std::size_t needed = body.size() + (neg ? 1u : 0u);
  const bool drop_zero = optional_zero && (w == 0 ? d > 0 : static_cast<int>(needed) > w);
  int from = drop_zero ? 2 : 1;
  if (neg) full.c[--from] = '-';
  append_fit(out, full.view(from), w);
}

void append_e(std::string& out, double value, int w, int d) {
  if (append_special(out, value, w)) return;
  if (d < 1) d = 1;
  if (d > SIG_MAX) {
    append_stars(out, w);
    return;
  }
  char digits[SIG_MAX];
  int e = 0;
  significant(value, d, digits, e);
  const int ae = std::abs(e);
  if (ae > 999) {
    append_stars(out, w);
    return;
  }
  Body full;
  if (std::signbit(value)) full.put('-');
  const int zero_at = full.n;
  full.put("0.");
  full.put(std::string_view(digits, static_cast<std::size_t>(d)));
  if (ae <= 99) {
    full.put('E');
    full.put(e < 0 ? '-' : '+');
    full.put(static_cast<char>('0' + ae / 10));
    full.put(static_cast<char>('0' + ae % 10));
  } else {
    full.put(e < 0 ? '-' : '+');
    full.n = static_cast<int>(put_exponent3(full.c + full.n, ae) - full.c);
  }
  if (w != 0 && full.n > w) {
    // No room for the zero before the point.
    std::memmove(full.c + zero_at, full.c + zero_at + 1, static_cast<std::size_t>(full.n - zero_at - 1));
    --full.n;
  }
  append_fit(out, full.view(), w);
}

void append_g(std::string& out, double value, int w, int d) {
  if (append_special(out, value, w)) return;
  if (d < 1) d = 1;
  const int fw = w == 0 ? 0 : w - 4;
  if (value == 0.0) {
    append_f(out, value, fw, d - 1);
    out.append("    ");
    return;
  }
  if (d > SIG_MAX) {
    append_stars(out, w);
    return;
  }
  char digits[SIG_MAX];
  int e = 0;
  significant(value, d, digits, e);
  if (e >= 0 && e <= d) {
    if (fw < 0) {
      append_stars(out, w);
      return;
    }
    append_f(out, value, fw, d - e);
    out.append("    ");
    return;
  }
  append_e(out, value, w, d);
}

std::string edit_i(std::int64_t value, int w) {
  std::string out;
  append_i(out, value, w);
  return out;
}

std::string edit_f(double value, int w, int d) {
  std::string out;
  append_f(out, value, w, d);
  return out;
}

std::string edit_e(double value, int w, int d) {
  std::string out;
  append_e(out, value, w, d);
  return out;
}

std::string edit_g(double value, int w, int d) {
  std::string out;
  append_g(out, value, w, d);
  return out;
}

namespace {

// One descriptor of a format text; a literal keeps its text between the
// quotes as written (doubled quotes included).
struct Descriptor {
  char kind = 0;  // 'I', 'F', 'E', 'G', 'A', 'X', '\'' (literal)
  int w = -1;     // -1: not given
  int d = 0;
  int repeat = 1;
  char quote = 0;
  std::string_view literal;
};

[[noreturn]] void bad_format(std::string_view format_text, const std::string& why) {
  stop_without_code("format \"" + std::string(format_text) + "\": " + why);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads a format text one descriptor at a time, from just after its opening
// parenthesis; a malformed format stops the run.
class FormatReader {
 public:
  explicit FormatReader(std::string_view f) : f_(f) {
    skip_blanks();
    if (i_ >= f_.size() || f_[i_] != '(') bad_format(f_, "missing opening parenthesis");
    start_ = ++i_;
  }

  // Back to the first descriptor.
  void restart() { i_ = start_; }

  // The next descriptor; false at the closing parenthesis.
  bool next(Descriptor& dsc) {
    skip_blanks();
    if (i_ >= f_.size()) bad_format(f_, "missing closing parenthesis");
    if (f_[i_] == ')') return false;
    dsc = Descriptor{};
    if (f_[i_] == '\'' || f_[i_] == '"') {
      read_literal(dsc);
    } else {
      read_edit(dsc);
    }
    skip_blanks();
    if (i_ < f_.size() && f_[i_] == ',') ++i_;
    return true;
  }

 private:
  void skip_blanks() {
    while (i_ < f_.size() && f_[i_] == ' ') ++i_;
  }

  bool number(int& n) {
    skip_blanks();
    if (i_ >= f_.size() || !is_digit(f_[i_])) return false;
    n = 0;
    while (i_ < f_.size() && is_digit(f_[i_])) n = n * 10 + (f_[i_++] - '0');
    return true;
  }

  void read_literal(Descriptor& dsc) {
    const char q = f_[i_++];
    const std::size_t from = i_;
    while (true) {
      if (i_ >= f_.size()) bad_format(f_, "unclosed literal");
      if (f_[i_] == q) {
        if (i_ + 1 < f_.size() && f_[i_ + 1] == q) {
          i_ += 2;
          continue;
        }
        break;
      }
      ++i_;
    }
    dsc.kind = '\'';
    dsc.quote = q;
    dsc.literal = f_.substr(from, i_ - from);
    ++i_;
  }

  void read_edit(Descriptor& dsc) {
    int repeat = 1;
    const bool has_repeat = number(repeat);
    skip_blanks();
    if (i_ >= f_.size()) bad_format(f_, "descriptor expected");
    const char k = upper(f_[i_++]);
    dsc.kind = k;
    if (k == 'X') {
      dsc.w = has_repeat ? repeat : 1;
      repeat = 1;
    } else if (k == 'A') {
      int w = 0;
      if (number(w)) dsc.w = w;
    } else if (k == 'I' || k == 'F' || k == 'E' || k == 'G') {
      if (!number(dsc.w)) bad_format(f_, "field width expected");
      skip_blanks();
      if (i_ < f_.size() && f_[i_] == '.') {
        ++i_;
        if (!number(dsc.d)) bad_format(f_, "decimals expected");
      } else if (k != 'I') {
        bad_format(f_, "decimals expected");
      }
    } else {
      bad_format(f_, std::string("unknown descriptor ") + k);
    }
    dsc.repeat = repeat;
  }

  std::string_view f_;
  std::size_t i_ = 0;
  std::size_t start_ = 0;
};

void append_literal(std::string& out, const Descriptor& dsc) {
  const std::string_view s = dsc.literal;
  for (std::size_t i = 0; i < s.size(); ++i) {
    out.push_back(s[i]);
    // A doubled quote stands for one.
    if (s[i] == dsc.quote) ++i;
  }
}

void apply(std::string& out, const Descriptor& dsc, const Value& v, std::string_view f) {
  if (dsc.kind == 'A') {
    const auto* s = std::get_if<std::string_view>(&v);
    if (s == nullptr) bad_format(f, "text expected for A");
    if (dsc.w < 0) {
      out.append(*s);
      return;
    }
    const auto w = static_cast<std::size_t>(dsc.w);
    if (s->size() >= w) {
      out.append(s->substr(0, w));
    } else {
      out.append(w - s->size(), ' ');
      out.append(*s);
    }
    return;
  }
  if (std::holds_alternative<std::string_view>(v)) bad_format(f, "number expected");
  if (dsc.kind == 'I') {
    const auto* n = std::get_if<std::int64_t>(&v);
    if (n == nullptr) bad_format(f, "integer expected for I");
    append_i(out, *n, dsc.w);
    return;
  }
  const double x = std::holds_alternative<double>(v) ? std::get<double>(v)
                                                      : static_cast<double>(std::get<std::int64_t>(v));
  switch (dsc.kind) {
    case 'F': append_f(out, x, dsc.w, dsc.d); break;
    case 'E': append_e(out, x, dsc.w, dsc.d); break;
    default: append_g(out, x, dsc.w, dsc.d); break;
  }
}

}  // namespace

void append_format(std::string& out, std::string_view format_text, std::initializer_list<Value> values) {
  FormatReader reader(format_text);
  // The whole format is checked before anything is written.
  bool consumes = false;
  Descriptor d;
  while (reader.next(d)) consumes = consumes || (d.kind != 'X' && d.kind != '\'');
  if (!consumes && values.size() > 0) bad_format(format_text, "no descriptor for the values");
  auto it = values.begin();
  while (true) {
    reader.restart();
    while (reader.next(d)) {
      for (int r = 0; r < d.repeat; ++r) {
        if (d.kind == 'X') {
          out.append(static_cast<std::size_t>(d.w), ' ');
        } else if (d.kind == '\'') {
          append_literal(out, d);
        } else {
          if (it == values.end()) return;
          apply(out, d, *it++, format_text);
        }
      }
    }
    if (it == values.end()) return;
    // More values than descriptors: the format starts again on a new record.
    out.push_back('\n');
  }
}

std::string format(std::string_view format_text, std::initializer_list<Value> values) {
  std::string out;
  append_format(out, format_text, values);
  return out;
}

std::string format_int(std::string_view format_text, std::int64_t value) { return format(format_text, {value}); }

std::string format_real(std::string_view format_text, double value) { return format(format_text, {value}); }

namespace {

// A list-directed real: lead blanks, then the fixed form with `digits`
// significant digits for magnitudes from 0.1 to below 10**digits, the
// exponent form otherwise (without trail), then trail blanks.
char* write_list_real(char* out, double value, int digits, int lead, int trail) {
  char* p = out;
  std::memset(p, ' ', static_cast<std::size_t>(lead));
  p += lead;
  const auto put = [&p](std::string_view s) {
    std::memcpy(p, s.data(), s.size());
    p += s.size();
  };
  if (std::isnan(value)) {
    put("NaN");
  } else if (std::isinf(value)) {
    put(value < 0 ? "-Infinity" : "Infinity");
  } else {
    if (std::signbit(value)) *p++ = '-';
    if (value == 0.0) {
      put("0.");
      std::memset(p, '0', static_cast<std::size_t>(digits - 1));
      p += digits - 1;
    } else {
      char ds[20];
      int e = 0;
      significant(value, digits, ds, e);
      if (e >= 0 && e < digits) {
        if (e == 0) *p++ = '0';
        put(std::string_view(ds, static_cast<std::size_t>(e)));
        *p++ = '.';
        put(std::string_view(ds + e, static_cast<std::size_t>(digits - e)));
      } else {
        // One digit before the point, the exponent with its sign and three digits.
        *p++ = ds[0];
        *p++ = '.';
        put(std::string_view(ds + 1, static_cast<std::size_t>(digits - 1)));
        *p++ = 'E';
        *p++ = e - 1 < 0 ? '-' : '+';
        p = put_exponent3(p, std::abs(e - 1));
        trail = 0;
      }
    }
  }
  std::memset(p, ' ', static_cast<std::size_t>(trail));
  return p + trail;
}

}  // namespace

char* write_list_int(char* out, std::int64_t value) {
  char buf[24];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  const auto n = static_cast<int>(r.ptr - buf);
  constexpr int w = 12;
  if (n > w) {
    std::memset(out, '*', w);
  } else {
    std::memset(out, ' ', static_cast<std::size_t>(w - n));
    std::memcpy(out + (w - n), buf, static_cast<std::size_t>(n));
  }
  return out + w;
}

char* write_list_double(char* out, double value) {
  return write_list_real(out, value, 17, std::signbit(value) ? 2 : 3, 5);
}

char* write_list_float(char* out, float value) { return write_list_real(out, value, 9, std::signbit(value) ? 2 : 3, 4); }

Item list_int(std::int64_t value) {
  Item item;
  item.size_ = static_cast<std::size_t>(write_list_int(item.text_, value) - item.text_);
  return item;
}

Item list_double(double value) {
  Item item;
  item.size_ = static_cast<std::size_t>(write_list_double(item.text_, value) - item.text_);
  return item;
}

Item list_float(float value) {
  Item item;
  item.size_ = static_cast<std::size_t>(write_list_float(item.text_, value) - item.text_);
  return item;
}

std::string operator+(const std::string& a, const Item& b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a);
  out.append(b.view());
  return out;
}

std::string operator+(std::string&& a, const Item& b) {
  a.append(b.view());
  return a;
}

std::string operator+(const char* a, const Item& b) { return std::string(a) + b; }

std::string operator+(const Item& a, const std::string& b) {
  std::string out(a.view());
  out.append(b);
  return out;
}

std::string operator+(const Item& a, const char* b) {
  std::string out(a.view());
  out.append(b);
  return out;
}

std::string operator+(const Item& a, const Item& b) {
  std::string out(a.view());
  out.append(b.view());
  return out;
}

std::ostream& operator<<(std::ostream& os, const Item& item) { return os << item.view(); }

}  // namespace kvo::fmt
