// The merge map of a table of texts: which cells form one merged cell. A cell
// equal to the marker (one blank by default: an empty cell) continues the
// merged cell above it or to its left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "report/note_types.h"

namespace kvo {

// TAB_INT receives the shape of TAB_CHAR and, in each cell, the number of
// the block (merged cell) it belongs to, blocks numbered 1 to K in the order
// they start, row by row.
void UTL_03_CREATION_TAB_INTEGER_POUR_FUSION(const Grid<std::string>& TAB_CHAR, Grid<std::int32_t>& TAB_INT,
                                             std::optional<std::string_view> OPT_CARACTERE_FUSION = std::nullopt);

// Whether cell POSITION (row, column) of a merge map is merged with the cell
// to its right and with the cell below; an absent output is left alone.
void UTL_03_RECHERCHE_FUSION(const Grid<std::int32_t>& TABLEAU_INTEGER, const std::array<std::int32_t, 2>& POSITION,
                             bool* OPT_FUSION_DROITE = nullptr, bool* OPT_FUSION_BAS = nullptr);

}  // namespace kvo
