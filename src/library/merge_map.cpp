/*
 * Numbers the merged cells of a text table, then answers from that map whether a cell is merged
 * with its right or lower neighbour. The first routine must have filled the map before the second
 * reads it; two neighbours are merged exactly when their numbers are equal.
 */
#include "library/merge_map.h"

#include "core/text.h"

namespace kvo {

namespace {

constexpr std::size_t kLargeurMarque = 100;

}  // namespace

void UTL_03_CREATION_TAB_INTEGER_POUR_FUSION(const Grid<std::string>& TAB_CHAR, Grid<std::int32_t>& TAB_INT,
                                             std::optional<std::string_view> OPT_CARACTERE_FUSION) {
  const std::string marque = text::fixed(OPT_CARACTERE_FUSION.value_or(" "), kLargeurMarque);
  const int R = TAB_CHAR.rows(), C = TAB_CHAR.cols();
  TAB_INT = Grid<std::int32_t>(R, C, 0);
  auto marquee = [&](int i, int j) { return text::same(TAB_CHAR(i, j), marque); };
  std::int32_t k = 1;
  for (int i = 1; i <= R; ++i) {
    for (int j = 1; j <= C; ++j) {
      if (TAB_INT(i, j) != 0) continue;
      TAB_INT(i, j) = k;
      // Both runs stop at the first cell that is not the marker. They do not look at numbers
      // already given, so a marker cell reached by two blocks keeps the number of the later one.
      for (int r = i + 1; r <= R && marquee(r, j); ++r) TAB_INT(r, j) = k;
      for (int c = j + 1; c <= C && marquee(i, c); ++c) TAB_INT(i, c) = k;
      // The corner joins when both the cell to the right and the one below joined.
      if (i < R && j < C && TAB_INT(i, j + 1) != 0 && TAB_INT(i, j + 1) == TAB_INT(i + 1, j))
        TAB_INT(i + 1, j + 1) = k;
      ++k;
    }
  }
}

void UTL_03_RECHERCHE_FUSION(const Grid<std::int32_t>& TABLEAU_INTEGER, const std::array<std::int32_t, 2>& POSITION,
                             bool* OPT_FUSION_DROITE, bool* OPT_FUSION_BAS) {
  const int R = TABLEAU_INTEGER.rows(), C = TABLEAU_INTEGER.cols();
  const int i = POSITION[0], j = POSITION[1];
  // A position outside the map has no neighbour it is merged with.
  const bool dedans = i >= 1 && i <= R && j >= 1 && j <= C;
  // Testing dedans and the limit first keeps the grid from being read outside its bounds; the last
  // column gives false.
  if (OPT_FUSION_DROITE) *OPT_FUSION_DROITE = dedans && j + 1 <= C && TABLEAU_INTEGER(i, j) == TABLEAU_INTEGER(i, j + 1);
  if (OPT_FUSION_BAS) *OPT_FUSION_BAS = dedans && i + 1 <= R && TABLEAU_INTEGER(i, j) == TABLEAU_INTEGER(i + 1, j);
}

}  // namespace kvo
