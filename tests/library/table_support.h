// Test support: result tables with recognisable cells, and the pause's
// input stream replaced by a given text.
#pragma once

#include <sstream>
#include <string>

#include "core/text.h"
#include "library/library_context.h"
#include "library/table_merge.h"
#include "report/note_types.h"

namespace kvo::testing {

// The text of cell (r, c) of a table named n, as an 80-character cell.
inline std::string cell_of(const std::string& n, int r, int c) {
  return text::fixed(n + std::to_string(r) + "," + std::to_string(c), LARGEUR_CELLULE);
}

// A rows x cols table whose cells name their table and position.
inline UTL_01_TYPE_TABLEAU make_table(const std::string& n, int rows, int cols, std::string_view caption = "",
                                      std::int32_t style = 0) {
  Grid<std::string> cells(rows, cols);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) cells(r, c) = cell_of(n, r, c);
  UTL_01_TYPE_TABLEAU t;
  UTL_01_SET_TABLEAU(t, &cells, caption, style);
  return t;
}

// The pauses read from this text instead of the standard input.
class InjectedInput {
 public:
  explicit InjectedInput(const std::string& text) : stream_(text) { library_context().entree = &stream_; }
  // What is left of the text after the pauses.
  std::string rest() {
    std::string r;
    std::getline(stream_, r, '\0');
    return r;
  }

 private:
  std::istringstream stream_;
};

// The table is empty as an output argument leaves it.
inline bool is_emptied(const UTL_01_TYPE_TABLEAU& t) {
  const ContenuTableau c = LIRE_TABLEAU(t);
  return c.dimensions == std::array<std::int32_t, 2>{0, 0} && text::trim_right(c.titre).empty() && c.style == 0 &&
         !t.TABLEAU.has_value();
}

}  // namespace kvo::testing
