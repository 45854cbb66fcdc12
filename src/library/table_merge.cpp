/*
 * Joins result tables by reading each operand whole into a ContenuTableau, assembling a new grid
 * and storing it with a caption, a style and its dimensions. The two pairwise merges differ only
 * in the direction they hand to LOC_FUSION, and the list merge chains them from left to right
 * through a temporary copy. The output is emptied before the operands are read, so it has to be a
 * different object from both of them.
 */
#include "library/table_merge.h"

#include <algorithm>
#include <string>

#include "core/text.h"
#include "library/library_context.h"

namespace kvo {

namespace {

enum class Sens { cote_a_cote, dessous };

// The caption of a merge without a caption of its own: both captions
// without their trailing blanks, joined, cut to the caption width.
std::string LOC_TITRE_JOINT(std::string_view t1, std::string_view t2) {
  // No separator is put between the captions: "Bilan  " and "Flux " give "BilanFlux".
  return text::fixed(std::string(text::trim_right(t1)) + std::string(text::trim_right(t2)), LARGEUR_TITRE_TABLEAU);
}

// The first table fixes the size across the merge direction. Side by side, 3x2 and 5x4 give 3x6
// and rows 4 and 5 of the second are dropped; if the second had only 2 rows, row 3 of its columns
// would keep the blanks the grid is filled with.
void LOC_FUSION(const UTL_01_TYPE_TABLEAU& TAB_1, const UTL_01_TYPE_TABLEAU& TAB_2, UTL_01_TYPE_TABLEAU& TAB_FUSION,
                std::optional<std::int32_t> OPT_STYLE_TABLEAU, std::optional<std::string_view> OPT_TITRE, Sens sens) {
  VIDER_TABLEAU_RESULTAT(TAB_FUSION);
  const ContenuTableau a = LIRE_TABLEAU(TAB_1);
  const ContenuTableau b = LIRE_TABLEAU(TAB_2);
  const int r1 = a.cellules.rows(), c1 = a.cellules.cols();
  const bool lateral = sens == Sens::cote_a_cote;
  const int r = lateral ? r1 : r1 + b.cellules.rows();
  const int c = lateral ? c1 + b.cellules.cols() : c1;
  // The second table gives only the rows (or columns) that the first has.
  const int r2 = lateral ? std::min(r1, b.cellules.rows()) : b.cellules.rows();
  const int c2 = lateral ? b.cellules.cols() : std::min(c1, b.cellules.cols());
  Grid<std::string> cellules(r, c, std::string(LARGEUR_CELLULE, ' '));
  for (int j = 1; j <= c1; ++j)
    for (int i = 1; i <= r1; ++i) cellules(i, j) = a.cellules(i, j);
  // Only one offset is non-zero: the second table starts after the columns of the first or after
  // its rows.
  const int di = lateral ? 0 : r1, dj = lateral ? c1 : 0;
  for (int j = 1; j <= c2; ++j)
    for (int i = 1; i <= r2; ++i) cellules(di + i, dj + j) = b.cellules(i, j);
  const std::string titre = OPT_TITRE ? std::string(*OPT_TITRE) : LOC_TITRE_JOINT(a.titre, b.titre);
  // A style given explicitly wins even when it is 0, since only its presence is tested; otherwise
  // styles 1 and 3 give 3.
  const std::int32_t style = OPT_STYLE_TABLEAU.value_or(std::max(a.style, b.style));
  UTL_01_SET_TABLEAU(TAB_FUSION, &cellules, titre, style, std::array<std::int32_t, 2>{r, c});
}

}  // namespace

void VIDER_TABLEAU_RESULTAT(UTL_01_TYPE_TABLEAU& table) {
  UTL_01_VIDER_TABLEAU(table);
  UTL_01_SET_TABLEAU(table, nullptr, "", 0, std::array<std::int32_t, 2>{0, 0});
}

ContenuTableau LIRE_TABLEAU(const UTL_01_TYPE_TABLEAU& table) {
  ContenuTableau t;
  // The dimensions come first, in a call of their own, because the grid must have its size before
  // the cells are read into it.
  UTL_01_GET_TABLEAU(table, nullptr, nullptr, nullptr, &t.dimensions);
  t.cellules = Grid<std::string>(t.dimensions[0], t.dimensions[1]);
  // A table without any cell (a new one among them) has no cells to read.
  const bool vide = t.dimensions[0] <= 0 || t.dimensions[1] <= 0;
  UTL_01_GET_TABLEAU(table, vide ? nullptr : &t.cellules, &t.titre, &t.style);
  return t;
}

void UTL_03_FUSION_LATERALE_TAB(const UTL_01_TYPE_TABLEAU& TAB_1, const UTL_01_TYPE_TABLEAU& TAB_2,
                                UTL_01_TYPE_TABLEAU& TAB_FUSION, std::optional<std::int32_t> OPT_STYLE_TABLEAU,
                                std::optional<std::string_view> OPT_TITRE) {
  LOC_FUSION(TAB_1, TAB_2, TAB_FUSION, OPT_STYLE_TABLEAU, OPT_TITRE, Sens::cote_a_cote);
}

void UTL_03_FUSION_HORIZONTALE_TAB(const UTL_01_TYPE_TABLEAU& TAB_1, const UTL_01_TYPE_TABLEAU& TAB_2,
                                   UTL_01_TYPE_TABLEAU& TAB_FUSION, std::optional<std::int32_t> OPT_STYLE_TABLEAU,
                                   std::optional<std::string_view> OPT_TITRE) {
  LOC_FUSION(TAB_1, TAB_2, TAB_FUSION, OPT_STYLE_TABLEAU, OPT_TITRE, Sens::dessous);
}

void UTL_03_FUSION_MULTIPLE(std::span<const UTL_01_TYPE_TABLEAU> TAB_OBJ_TAB, std::int32_t DIMEN,
                            UTL_01_TYPE_TABLEAU& TAB_FUSION, std::optional<std::int32_t> OPT_STYLE_TABLEAU,
                            std::optional<std::string_view> OPT_TITRE) {
  VIDER_TABLEAU_RESULTAT(TAB_FUSION);
  // With three tables, i = 1 merges the first two and i = 2 merges a copy of that result with the
  // third. Fewer than two tables never enter the loop, so the result stays as emptied above.
  for (std::size_t i = 1; i < TAB_OBJ_TAB.size(); ++i) {
    // The merge empties its result before reading its operands: the result
    // so far is read from a copy.
    UTL_01_TYPE_TABLEAU copie;
    if (i > 1) {
      const ContenuTableau t = LIRE_TABLEAU(TAB_FUSION);
      UTL_01_SET_TABLEAU(copie, &t.cellules, t.titre, t.style, t.dimensions);
    }
    const UTL_01_TYPE_TABLEAU& gauche = i == 1 ? TAB_OBJ_TAB[0] : copie;
    const UTL_01_TYPE_TABLEAU& droite = TAB_OBJ_TAB[i];
    if (DIMEN == 1) {
      // OPT_TITRE is not passed to the steps, so captions build up: "A", "B" and "C" end as "ABC",
      // cut to the caption width at each step.
      UTL_03_FUSION_HORIZONTALE_TAB(gauche, droite, TAB_FUSION, OPT_STYLE_TABLEAU);
    } else if (DIMEN == 2) {
      UTL_03_FUSION_LATERALE_TAB(gauche, droite, TAB_FUSION, OPT_STYLE_TABLEAU);
    } else {
      // Reached at i = 1 at the latest, before any merge, so the result is still empty; a list of
      // fewer than two tables gives no message.
      MESSAGE_ET_PAUSE("Erreur : Dimen doit necessairement valoir 1 ou 2");
      return;
    }
  }
  // Replaces the accumulated caption once all merges are done; with fewer than two tables the
  // empty result receives it too.
  if (OPT_TITRE) UTL_01_SET_TABLEAU(TAB_FUSION, nullptr, *OPT_TITRE);
}

}  // namespace kvo
