// The source files hold UTF-8 text only: no byte sequence that is not UTF-8,
// and no replacement character U+FFFD, written raw or as escaped bytes, which
// stands for an accented letter lost in an old encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Offset of the first byte that does not begin a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points above U+10FFFF refused), or
// npos when the whole text is UTF-8.
std::size_t first_invalid_utf8(std::string_view t) {
  for (std::size_t i = 0; i < t.size();) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 3;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    if (i + n > t.size()) return i;
    const auto second = static_cast<unsigned char>(t[i + 1]);
    if (second < low || second > high) return i;
    for (std::size_t k = 2; k < n; ++k)
      if ((static_cast<unsigned char>(t[i + k]) & 0xC0u) != 0x80u) return i;
    i += n;
  }
  return std::string_view::npos;
}

// True when the text holds U+FFFD, as its three bytes or as the escape
// "\xEF\xBF\xBD" in any letter case.
bool holds_replacement_character(std::string_view t) {
  if (t.find("\xEF\xBF\xBD") != std::string_view::npos) return true;
  std::string lower(t);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("\\xef\\xbf\\xbd") != std::string::npos;
}

// The faults of one text, empty when it is sound.
std::string faults_of(std::string_view t) {
  std::string faults;
  const std::size_t p = first_invalid_utf8(t);
  if (p != std::string_view::npos) faults += " invalid UTF-8 at byte " + std::to_string(p) + ";";
  if (holds_replacement_character(t)) faults += " U+FFFD;";
  return faults;
}

TEST(SourceText, CheckerFindsEachFault) {
  struct Case {
    std::string_view text;
    bool sound;
  };
  const Case cases[] = {
      {"plain ASCII", true},
      {"d\xC3\xA9j\xC3\xA0 d\xC3\xA9"
       "fini",
       true},                                   // déjà défini
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", true},  // euro sign, a four-byte character
      {"pr\xE9"
       "contrainte",
       false},                                 // a Windows-1252 accent
      {"d\xEF\xBF\xBDj\xEF\xBF\xBD", false},   // the replacement character itself
      {"out += \"\\xEF\\xBF\\xBD\";", false},  // the same, escaped
      {"out += \"\\xef\\xbf\\xbd\";", false},
      {"\xC0\xA9", false},          // overlong form
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"cut \xC3", false},          // a sequence cut at the end
  };
  for (const Case& c : cases) EXPECT_EQ(faults_of(c.text).empty(), c.sound) << c.text;
}

TEST(SourceText, EverySourceFileIsUtf8WithoutReplacementCharacter) {
  const std::filesystem::path sources = std::filesystem::path(KVO_SOURCE_DIR) / "src";
  ASSERT_TRUE(std::filesystem::is_directory(sources)) << sources;
  std::size_t files = 0;
  std::vector<std::string> faulty;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ++files;
    const std::string faults = faults_of(text);
    if (!faults.empty()) faulty.push_back(entry.path().string() + ":" + faults);
  }
  EXPECT_GT(files, 100u) << "the sources were not found";
  for (const std::string& f : faulty) ADD_FAILURE() << f;
}

}  // namespace
