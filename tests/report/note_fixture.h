// Test support for the note writer: the two notes and the console in memory.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/channel.h"
#include "report/note_writer.h"
#include "support/capture.h"

namespace kvo::testing {

// Lines of a text, without their line ends; an open last record counts as a
// line.
inline std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(s);
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// A channel that keeps each write it is handed apart, to check which pieces
// reach the channel on their own.
class WriteLog : public Channel {
 public:
  std::vector<std::string> writes;

 protected:
  void emit(std::string_view text) override { writes.emplace_back(text); }
};

// The note writer reset, the text note on unit 9 and the HTML note on unit
// 10 kept in memory, the console and the error file captured.
class NoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_note_writer();
    txt_ = &units().open_string(UNIT_TEXT_NOTE);
    html_ = &units().open_string(UNIT_HTML_NOTE);
  }
  void TearDown() override { reset_note_writer(); }

  // The writer initialised on units 9 and 10 with the options given.
  void init(NoteWriterOptions o = {}) {
    if (!o.unite_txt) o.unite_txt = UNIT_TEXT_NOTE;
    if (!o.unite_html) o.unite_html = UNIT_HTML_NOTE;
    UTL_02_INITIALISER(o);
  }
  // The settings of the run: numbered titles, dynamic summary, level 10.
  void init_run() {
    init({.code_logiciel = 5, .numerotation_titres = true, .sommaire_statique = false,
          .sommaire_dynamique = true, .niveau_max_sommaire = 10, .langue = "fr"});
  }

  const std::string& txt() const { return txt_->text(); }
  const std::string& html() const { return html_->text(); }
  void clear() {
    txt_->clear();
    html_->clear();
  }

  CapturedRun run_;
  StringChannel* txt_ = nullptr;
  StringChannel* html_ = nullptr;
};

}  // namespace kvo::testing
