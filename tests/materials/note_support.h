// Test support: the text and HTML notes opened in memory, with the run's
// drawings folder set to a folder of the test, for the note entries of the
// materials.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/channel.h"
#include "protocol/protocol_context.h"
#include "report/note_writer.h"

namespace kvo::testing {

struct NotesEnMemoire {
  StringChannel* txt = nullptr;
  StringChannel* html = nullptr;
};

// Opens both notes in memory, titles numbered, in French; the drawings go
// to the folder, which the HTML note names "Svg_etude/".
inline NotesEnMemoire ouvrir_notes(const std::filesystem::path& dossier_svg) {
  reset_note_writer();
  NotesEnMemoire notes{&units().open_string(UNIT_TEXT_NOTE), &units().open_string(UNIT_HTML_NOTE)};
  UTL_02_INITIALISER({.unite_txt = UNIT_TEXT_NOTE,
                      .unite_html = UNIT_HTML_NOTE,
                      .numerotation_titres = true,
                      .langue = "fr"});
  protocol().GLO_CHEMIN_SVG = dossier_svg.string() + "/";
  protocol().GLO_CHEMIN_SVG_RELATIF = "Svg_etude/";
  return notes;
}

// A test whose notes draw into a folder of its own, "Svg_etude" below a
// temporary folder named after the test; the note writer is reset and the
// folder removed afterwards.
class NoteFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier_ = std::filesystem::temp_directory_path() /
               (std::string("kvo_note_") + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dossier_);
    std::filesystem::create_directories(dossier_ / "Svg_etude");
  }
  void TearDown() override {
    reset_note_writer();
    std::filesystem::remove_all(dossier_);
  }
  std::filesystem::path dossier_;
};

}  // namespace kvo::testing
