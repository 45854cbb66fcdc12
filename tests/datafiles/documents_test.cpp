// The documents a reader follows: the README stays a front door (at most
// 120 lines), and every link of the README, of docs/ and of the tests'
// READMEs leads to a file of the project, and to a heading of it when the
// link names one.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_support.h"

namespace kvo::testing::documents_test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = KVO_SOURCE_DIR;

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The anchor a Markdown heading gets: lower case, blanks become hyphens,
// punctuation other than hyphens and underscores dropped (letters beyond
// ASCII kept as they are).
std::string anchor_of(const std::string& heading) {
  std::string out;
  for (const char c : heading) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u) || c == '-' || c == '_')
      out += static_cast<char>(std::tolower(u));
    else if (c == ' ')
      out += '-';
  }
  return out;
}

// The anchors of the headings of a Markdown file (none for another file).
std::set<std::string> anchors_of(const fs::path& file) {
  std::set<std::string> out;
  if (file.extension() != ".md") return out;
  std::istringstream in(read_file(file));
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) fenced = !fenced;
    if (fenced || line.empty() || line[0] != '#') continue;
    const std::size_t text = line.find_first_not_of('#');
    if (text == std::string::npos || line[text] != ' ') continue;
    out.insert(anchor_of(line.substr(text + 1)));
  }
  return out;
}

// The targets of the inline links [text](target) of a Markdown text,
// outside code blocks and code spans.
std::vector<std::string> link_targets(const std::string& markdown) {
  std::vector<std::string> out;
  std::istringstream in(markdown);
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) fenced = !fenced;
    if (fenced || line.rfind("    ", 0) == 0) continue;
    bool code = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i] == '`') code = !code;
      if (code || line[i] != ']' || line[i + 1] != '(') continue;
      const std::size_t end = line.find(')', i + 2);
      if (end != std::string::npos) out.push_back(line.substr(i + 2, end - i - 2));
    }
  }
  return out;
}

// Every broken link of a Markdown file, one line each.
std::vector<std::string> broken_links(const fs::path& file) {
  std::vector<std::string> out;
  for (const std::string& target : link_targets(read_file(file))) {
    if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) continue;
    const std::size_t hash = target.find('#');
    const std::string path = target.substr(0, hash);
    const fs::path linked = path.empty() ? file : file.parent_path() / path;
    if (!fs::exists(linked)) {
      out.push_back(target + ": no such file");
      continue;
    }
    if (hash == std::string::npos) continue;
    if (anchors_of(linked).count(target.substr(hash + 1)) == 0) out.push_back(target + ": no such heading");
  }
  return out;
}

TEST(Documents, ReadmeIsShort) {
  std::istringstream in(read_file(kSource / "README.md"));
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_GT(lines, 0);
  EXPECT_LE(lines, 120);
}

TEST(Documents, EveryLinkLeadsSomewhere) {
  const std::vector<fs::path> files = {"README.md",         "docs/guide.md",      "docs/behaviour.md",
                                       "docs/developers.md", "tests/data/README.md", "tests/fuzz/README.md"};
  for (const fs::path& name : files) {
    const fs::path file = kSource / name;
    ASSERT_TRUE(fs::exists(file)) << name;
    for (const std::string& broken : broken_links(file)) ADD_FAILURE() << name.string() << ": " << broken;
  }
}

// The check itself finds a missing file and a missing heading, and takes a
// heading with accents and a colon as Markdown renders its anchor.
TEST(Documents, BrokenLinksAreFound) {
  EXPECT_EQ(anchor_of("14. Questions fréquentes"), "14-questions-fréquentes");
  EXPECT_EQ(anchor_of("9. JUST : justification"), "9-just--justification");
  DossierEssai folder;
  folder.ecrire("a.md", "# Titre : un\n\n[ok](#titre--un) [b](b.md) [c](a.md#deux) `[x](y.md)`\n");
  const std::vector<std::string> broken = broken_links(folder.chemin() / "a.md");
  EXPECT_EQ(broken, (std::vector<std::string>{"b.md: no such file", "a.md#deux: no such heading"}));
}

}  // namespace
}  // namespace kvo::testing::documents_test
