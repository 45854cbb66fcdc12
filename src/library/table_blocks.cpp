#include "library/table_blocks.h"

#include <array>
#include <string>

#include "library/library_context.h"
#include "library/table_merge.h"

namespace kvo {

void UTL_03_INSERER_SAUTS(const UTL_01_TYPE_TABLEAU& TAB_1, std::span<const std::int32_t> TAB_TAILLE_BLOCS,
                          std::int32_t DIMEN, UTL_01_TYPE_TABLEAU& TAB_RESULTAT,
                          std::optional<std::int32_t> OPT_STYLE_TABLEAU) {
  VIDER_TABLEAU_RESULTAT(TAB_RESULTAT);
  const ContenuTableau entree = LIRE_TABLEAU(TAB_1);
  if (DIMEN != 1 && DIMEN != 2) {
    MESSAGE_ET_PAUSE("Erreur : Dimen doit necessairement valoir 1 ou 2");
    return;
  }
  const std::array<int, 2> dim_entree = {entree.cellules.rows(), entree.cellules.cols()};
  const int d = DIMEN - 1;
  const std::int64_t lignes = dim_entree[d];
  const std::int64_t nb = static_cast<std::int64_t>(TAB_TAILLE_BLOCS.size());
  if (lignes < nb) {
    MESSAGE_ET_PAUSE("Erreur : Nombre de blocs necessairement inferieur au nombre de lignes (ou colonnes)");
    return;
  }
  std::int64_t cumul = 0;
  bool negative = false;
  for (std::int32_t taille : TAB_TAILLE_BLOCS) {
    cumul += taille;
    negative = negative || taille < 0;
  }
  // A negative size would move the breaks and the copied lines out of the table.
  if (negative) {
    MESSAGE_ET_PAUSE("Erreur : Taille de bloc negative");
    return;
  }
  if (cumul != lignes) {
    MESSAGE_ET_PAUSE(
        "Erreur : Cumul des lignes (ou colonnes) de chaque blocs necessairement egal au nombre de lignes (ou "
        "colonnes) du tableau d'entree.");
    return;
  }
  std::array<int, 2> dim_resultat = dim_entree;
  dim_resultat[d] = static_cast<int>(nb == 0 ? 0 : lignes + nb - 1);
  Grid<std::string> resultat(dim_resultat[0], dim_resultat[1], std::string(LARGEUR_CELLULE, ' '));
  const int travers = dim_entree[1 - d];
  // Copies input line `de` into result line `vers`, whole across the other dimension.
  auto copier = [&](int de, int vers) {
    for (int t = 1; t <= travers; ++t) {
      if (DIMEN == 1) {
        resultat(vers, t) = entree.cellules(de, t);
      } else {
        resultat(t, vers) = entree.cellules(t, de);
      }
    }
  };
  int p = 0;  // result lines used so far
  int lu = 0;  // input lines copied so far
  for (std::int64_t k = 0; k < nb; ++k) {
    for (int h = 1; h <= TAB_TAILLE_BLOCS[static_cast<std::size_t>(k)]; ++h) copier(++lu, ++p);
    ++p;  // the break after the block (none after the last)
  }
  const std::int32_t style = OPT_STYLE_TABLEAU.value_or(entree.style);
  UTL_01_SET_TABLEAU(TAB_RESULTAT, &resultat, entree.titre, style,
                     std::array<std::int32_t, 2>{dim_resultat[0], dim_resultat[1]});
}

}  // namespace kvo
