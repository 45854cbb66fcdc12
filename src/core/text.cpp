#include "core/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kvo::text {

std::size_t length(std::string_view s) {
  // Eight bytes at a time: a continuation byte is 10xxxxxx, its bit 6
  // shifted into the place of its bit 7 tells it from a leading byte.
  constexpr std::uint64_t kHauts = 0x8080808080808080u;
  std::size_t suites = 0;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t mot;
    std::memcpy(&mot, s.data() + i, 8);
    suites += static_cast<std::size_t>(std::popcount(mot & ~(mot << 1) & kHauts));
  }
  for (; i < s.size(); ++i) suites += is_continuation(s[i]) ? 1 : 0;
  return s.size() - suites;
}

std::size_t byte_offset(std::string_view s, std::size_t n) {
  // A text of at most n bytes holds at most n characters: all of it.
  if (s.size() <= n) return s.size();
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (is_continuation(s[i])) continue;
    if (chars == n) return i;
    ++chars;
  }
  return s.size();
}

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, byte_offset(s, n))); }

std::string fixed(std::string_view s, std::size_t n) {
  std::string out;
  append_fixed(out, s, n);
  return out;
}

void append_fixed(std::string& out, std::string_view s, std::size_t n) {
  // One pass finds both where the n-th character ends and how many
  // characters come before: the text is cut there, or padded by the
  // characters it lacks.
  std::size_t chars = 0;
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    if (is_continuation(s[i])) continue;
    if (chars == n) break;
    ++chars;
  }
  out.reserve(out.size() + i + (n - chars));
  out.append(s.data(), i);
  out.append(n - chars, ' ');
}

std::string pad_left(std::string_view s, std::size_t n) {
  const std::size_t len = length(s);
  std::string out;
  if (len < n) out.assign(n - len, ' ');
  out.append(s);
  return out;
}

std::string_view trim_right(std::string_view s) {
  // The padding of a fixed-width field is most of it: eight blanks at a
  // time, then the last few one by one.
  constexpr std::uint64_t kHuitBlancs = 0x2020202020202020u;
  std::size_t n = s.size();
  while (n >= 8) {
    std::uint64_t mot;
    std::memcpy(&mot, s.data() + n - 8, 8);
    if (mot != kHuitBlancs) break;
    n -= 8;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

std::string_view trim_left(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view trim(std::string_view s) { return trim_left(trim_right(s)); }

std::string left_adjust(std::string_view s) {
  const std::string_view body = trim_left(s);
  std::string out(body);
  out.append(s.size() - body.size(), ' ');
  return out;
}

bool same(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

bool same_prefix(std::string_view a, std::string_view b, std::size_t n) {
  return trim_right(cut(a, n)) == trim_right(cut(b, n));
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80u; });
}

std::size_t utf8_character(std::string_view s, char32_t* c) {
  if (s.empty()) return 0;
  const auto b = static_cast<unsigned char>(s[0]);
  std::size_t n = 0;
  unsigned char bas = 0x80;
  unsigned char haut = 0xBF;
  char32_t code = 0;
  if (b < 0x80) {
    n = 1;
    code = b;
  } else if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    code = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    code = b & 0x0Fu;
    if (b == 0xE0) bas = 0xA0;  // overlong below U+0800
    if (b == 0xED) haut = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    code = b & 0x07u;
    if (b == 0xF0) bas = 0x90;  // overlong below U+10000
    if (b == 0xF4) haut = 0x8F;  // past U+10FFFF
  }
  if (n == 0 || s.size() < n) return 0;
  if (n > 1) {
    const auto second = static_cast<unsigned char>(s[1]);
    if (second < bas || second > haut) return 0;
    for (std::size_t k = 1; k < n; ++k) {
      const auto suite = static_cast<unsigned char>(s[k]);
      if (!is_continuation(s[k])) return 0;
      code = (code << 6) | (suite & 0x3Fu);
    }
  }
  if (c != nullptr) *c = code;
  return n;
}

bool is_unwritable(char32_t c) {
  if (c < 0x20) return c != U'\t' && c != U'\n' && c != U'\r';
  if (c >= 0x7F && c <= 0x9F) return true;
  if (c >= 0xD800 && c <= 0xDFFF) return true;
  if (c >= 0xFDD0 && c <= 0xFDEF) return true;
  return (c & 0xFFFEu) == 0xFFFEu || c > 0x10FFFF;
}

std::string quoted_data(std::string_view s, std::size_t n) {
  static constexpr std::string_view kRemplacement = "\uFFFD";
  std::string out;
  out.reserve(std::min(s.size(), n));
  std::size_t i = 0;
  for (std::size_t caracteres = 0; caracteres < n && i < s.size(); ++caracteres) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      // Control characters of the data are blanks wherever the run writes them.
      out += (b < 0x20 && b != '\t') || b == 0x7F ? ' ' : static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t c = 0;
    const std::size_t longueur = utf8_character(s.substr(i), &c);
    if (longueur == 0 || is_unwritable(c)) {
      out += kRemplacement;
    } else {
      out.append(s.substr(i, longueur));
    }
    i += std::max<std::size_t>(longueur, 1);
  }
  return out;
}

}  // namespace kvo::text
