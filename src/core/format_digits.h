// Digit generation of the number formatter: the decimal digits of a finite
// double, worked out exactly from its binary value and rounded to nearest
// (ties of exact binary values to even), for the edit descriptors of
// core/format.h. The edits place these digits in their fields; nothing here
// knows of fields, signs or asterisks.
//
// Nothing allocates: the digits are written into the caller's buffers, in
// exact 128-bit integer arithmetic where the value allows it and through
// std::to_chars beyond.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace kvo::fmt::digits {

// Longest body of an edited number before it is fitted in its field: the
// fixed form of a magnitude below 1e60 with up to about 450 decimals.
constexpr int BODY_MAX = 600;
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

// Digits of |value| rounded to n significant digits (1 <= n <= SIG_MAX) and
// the decimal exponent e such that |value| = 0.d1d2...dn * 10**e. Zero gives
// n zeros, e 0.
void significant(double value, int n, char* digits, int& e);

// Appends the fixed form of a finite magnitude with d decimals (the point
// written even without decimals); a magnitude or a count of decimals too
// large for any field gives 80 nines.
void fixed_body(double mag, int d, Body& body);

// Writes the three digits of an exponent of at most 999.
inline char* put_exponent3(char* out, int ae) {
  out[0] = static_cast<char>('0' + ae / 100);
  out[1] = static_cast<char>('0' + ae / 10 % 10);
  out[2] = static_cast<char>('0' + ae % 10);
  return out + 3;
}

}  // namespace kvo::fmt::digits
