// Test support for the drawing writer: a fixture drawing into memory on unit
// 11 with the console and the error file captured, and the checks of a
// drawing file (ASCII only, well-formed XML).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/stop.h"
#include "core/text.h"
#include "report/svg_graph.h"
#include "report/svg_state.h"
#include "support/capture.h"

namespace kvo::testing {

// The lines of a text (a last line without its end is kept).
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// Number of lines of the text that contain the piece.
inline int count_lines_with(const std::string& text, const std::string& piece) {
  int n = 0;
  for (const std::string& l : split_lines(text))
    if (l.find(piece) != std::string::npos) ++n;
  return n;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A path for a drawing file of this test, in the temporary folder.
inline std::filesystem::path drawing_path(const std::string& stem) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::temp_directory_path() /
         ("kvo_svg_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + stem + ".svg");
}

// Checks that the drawing file holds only ASCII and is well-formed XML. The
// XML check needs xmllint (package libxml2-utils) and skips the test without
// it, so call this last in a test.
inline void expect_ascii_well_formed(const std::filesystem::path& path) {
  const std::string content = read_file(path);
  ASSERT_FALSE(content.empty()) << path;
  EXPECT_TRUE(text::is_ascii(content)) << path;
  if (!std::filesystem::exists("/usr/bin/xmllint")) GTEST_SKIP() << "xmllint missing: XML check skipped";
  const std::string command = "/usr/bin/xmllint --noout --nonet '" + path.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << "not well-formed XML: " << path;
}

// Draws into memory on unit 11 from a drawing state at its start values.
class SvgFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_svg_drawing_state();
    set_svg_object_inclusion({});
    drawing_ = &units().open_string(UNIT_DRAWING);
    UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
  }
  void TearDown() override {
    reset_svg_drawing_state();
    reset_svg_object_inclusion();
  }

  const std::string& out() const { return drawing_->text(); }
  std::vector<std::string> lines() const { return split_lines(out()); }
  void clear() { drawing_->clear(); }

  CapturedRun run_;
  StringChannel* drawing_ = nullptr;
};

}  // namespace kvo::testing
