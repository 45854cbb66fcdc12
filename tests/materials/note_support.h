// Test support: the text and HTML notes opened in memory, with the run's
// drawings folder set to a folder of the test, for the note entries of the
// materials.
#pragma once

#include <filesystem>
#include <string>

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

}  // namespace kvo::testing
