#include "core/text.h"

#include <algorithm>

namespace kvo::text {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

}  // namespace

std::size_t length(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return !is_continuation(static_cast<unsigned char>(c)); }));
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
  std::string out = cut(s, n);
  const std::size_t len = length(out);
  if (len < n) out.append(n - len, ' ');
  return out;
}

std::string pad_left(std::string_view s, std::size_t n) {
  const std::size_t len = length(s);
  std::string out;
  if (len < n) out.assign(n - len, ' ');
  out.append(s);
  return out;
}

std::string_view trim_right(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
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
