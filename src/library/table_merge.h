// One result table of the note built out of several: side by side, one above
// the other, or a whole list of tables in order. Tables are read and written
// only through the note's table operations; cells are copied unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "report/note_types.h"

namespace kvo {

// TAB_FUSION (emptied first) receives the columns of TAB_2 after those of
// TAB_1, on the R1 rows of TAB_1 (TAB_2 has at least R1 rows); caption
// OPT_TITRE, or the two captions joined without their trailing blanks;
// style OPT_STYLE_TABLEAU, or the larger of the two styles.
void UTL_03_FUSION_LATERALE_TAB(const UTL_01_TYPE_TABLEAU& TAB_1, const UTL_01_TYPE_TABLEAU& TAB_2,
                                UTL_01_TYPE_TABLEAU& TAB_FUSION,
                                std::optional<std::int32_t> OPT_STYLE_TABLEAU = std::nullopt,
                                std::optional<std::string_view> OPT_TITRE = std::nullopt);

// The same with the rows of TAB_2 below those of TAB_1, on the C1 columns of
// TAB_1 (TAB_2 has at least C1 columns).
void UTL_03_FUSION_HORIZONTALE_TAB(const UTL_01_TYPE_TABLEAU& TAB_1, const UTL_01_TYPE_TABLEAU& TAB_2,
                                   UTL_01_TYPE_TABLEAU& TAB_FUSION,
                                   std::optional<std::int32_t> OPT_STYLE_TABLEAU = std::nullopt,
                                   std::optional<std::string_view> OPT_TITRE = std::nullopt);

// Merges the tables in order, two at a time: DIMEN 1 one above the other,
// 2 side by side; any other DIMEN (with two tables or more) is reported,
// followed by the pause, and leaves TAB_FUSION empty. One table or none
// gives an empty table.
void UTL_03_FUSION_MULTIPLE(std::span<const UTL_01_TYPE_TABLEAU> TAB_OBJ_TAB, std::int32_t DIMEN,
                            UTL_01_TYPE_TABLEAU& TAB_FUSION,
                            std::optional<std::int32_t> OPT_STYLE_TABLEAU = std::nullopt,
                            std::optional<std::string_view> OPT_TITRE = std::nullopt);

// Empties a table as an output argument: no cells, blank caption, style 0,
// dimensions 0 and 0.
void VIDER_TABLEAU_RESULTAT(UTL_01_TYPE_TABLEAU& table);

// The cells, caption, style and dimensions of a table, read through the
// note's table operation.
struct ContenuTableau {
  Grid<std::string> cellules;
  std::string titre;
  std::int32_t style = 0;
  std::array<std::int32_t, 2> dimensions = {0, 0};
};
ContenuTableau LIRE_TABLEAU(const UTL_01_TYPE_TABLEAU& table);

}  // namespace kvo
