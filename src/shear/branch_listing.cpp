/*
 * Builds each console line whole in a string before writing it; the branch coordinates take the
 * same six-to-a-row layout as other lists of reals.
 */
#include <string>

#include "core/channel.h"
#include "core/format.h"
#include "shear/thin_wall_geometry.h"
#include "shear/thin_wall_phases.h"

namespace kvo {

namespace parois_minces {

void ecrire_entete(std::string_view texte) {
  std::string ligne = " ";
  ligne += texte;
  console().line(ligne);
}

void ecrire_reels(std::span<const double> valeurs) {
  constexpr std::size_t PAR_LIGNE = 6;
  // The loop below writes nothing for an empty list, so a blank line stands in its place.
  if (valeurs.empty()) {
    console().line();
    return;
  }
  for (std::size_t debut = 0; debut < valeurs.size(); debut += PAR_LIGNE) {
    std::string ligne;
    for (std::size_t i = debut; i < valeurs.size() && i < debut + PAR_LIGNE; ++i) {
      ligne += ' ';
      ligne += fmt::edit_f(valeurs[i], 12, 6);
    }
    console().line(ligne);
  }
}

void ecrire_reels(std::initializer_list<double> valeurs) {
  ecrire_reels(std::span<const double>(valeurs.begin(), valeurs.size()));
}

void ecrire_entiers(std::initializer_list<std::int32_t> valeurs) {
  std::string ligne;
  for (std::int32_t v : valeurs) {
    ligne += ' ';
    ligne += fmt::edit_i(v, 5);
  }
  console().line(ligne);
}

}  // namespace parois_minces

// Side 0 is written before side 1, each starting on a new row; a side without vertices gives a
// blank line.
void CIS_EDITER_COORDONNEES_BRANCHES(const LignesBranche& lignes) {
  for (int i = 0; i < 2; ++i) {
    std::vector<double> valeurs;
    valeurs.reserve(2 * lignes.Y[i].size());
    // Z is read at Y's indices, so it must be at least as long.
    for (std::size_t j = 0; j < lignes.Y[i].size(); ++j) {
      // Y and Z alternate, three vertices to a row: four vertices give rows of six and two values.
      valeurs.push_back(lignes.Y[i][j]);
      valeurs.push_back(lignes.Z[i][j]);
    }
    parois_minces::ecrire_reels(valeurs);
  }
}

}  // namespace kvo
