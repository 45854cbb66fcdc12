#include "core/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kvo::text {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

}  // namespace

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
  for (; i < s.size(); ++i) suites += is_continuation(static_cast<unsigned char>(s[i])) ? 1 : 0;
  return s.size() - suites;
}

std::size_t byte_offset(std::string_view s, std::size_t n) {
  // A text of at most n bytes holds at most n characters: all of it.
  if (s.size() <= n) return s.size();
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (is_continuation(static_cast<unsigned char>(s[i]))) continue;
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
    if (is_continuation(static_cast<unsigned char>(s[i]))) continue;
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

}  // namespace kvo::text
