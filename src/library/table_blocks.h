// A result table cut into consecutive blocks of rows or of columns, with one
// blank row (or column) between every two blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "report/note_types.h"

namespace kvo {

// TAB_RESULTAT (emptied first) receives TAB_1 cut by rows (DIMEN 1) or by
// columns (DIMEN 2) into blocks of the sizes TAB_TAILLE_BLOCS, a blank line
// between every two; it keeps the caption of TAB_1 and takes the style
// OPT_STYLE_TABLEAU or that of TAB_1. A DIMEN other than 1 or 2, more blocks
// than lines, a negative size or sizes that do not add up to the lines are
// reported, followed by the pause, and leave TAB_RESULTAT empty.
void UTL_03_INSERER_SAUTS(const UTL_01_TYPE_TABLEAU& TAB_1, std::span<const std::int32_t> TAB_TAILLE_BLOCS,
                          std::int32_t DIMEN, UTL_01_TYPE_TABLEAU& TAB_RESULTAT,
                          std::optional<std::int32_t> OPT_STYLE_TABLEAU = std::nullopt);

}  // namespace kvo
