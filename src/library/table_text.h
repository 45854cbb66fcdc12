// Numeric tables turned into tables of 80-character text cells, the form of
// the cells of the note's result tables, one fixed-width format for a whole
// table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "report/note_types.h"

namespace kvo {

// Replaces TABLEAU_TXT by a table of the shape of TABLEAU_I whose cell (r, c)
// holds element (r, c) in the field "(Iw)" (w = OPT_LARGEUR, 10 when absent,
// from 0 to 80) followed by blanks up to 80 characters.
void UTL_03_CONVERTIR_TABLEAU_I_TXT(const Grid<std::int32_t>& TABLEAU_I, Grid<std::string>& TABLEAU_TXT,
                                    std::optional<std::int32_t> OPT_LARGEUR = std::nullopt);

// The same for reals: the format is OPT_FORMAT without its trailing blanks
// (at most 8 characters kept) when given, otherwise the built-in format
// OPT_NUM_FORMAT: 1 "(E10.3)", 2 "(F10.3)", 3 "(F8.2)", 4 "(F6.1)", any
// other value or none "(E10.3)".
void UTL_03_CONVERTIR_TABLEAU_DP_TXT(const Grid<double>& TABLEAU_DP, Grid<std::string>& TABLEAU_TXT,
                                     std::optional<std::string_view> OPT_FORMAT = std::nullopt,
                                     std::optional<std::int32_t> OPT_NUM_FORMAT = std::nullopt);

}  // namespace kvo
