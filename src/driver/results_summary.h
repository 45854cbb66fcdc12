// The results summary of the run: the tree of titles, loadings, limit states
// and phases that the justifications and designs fill and that the end of the
// run prints as the note's last chapter.
//
// The run driver only creates the root, hands it on and asks for its
// printing. Until the loadings work is built, these routines keep nothing and
// print nothing; they clear the error flag as the summary does.
#pragma once

#include <string>
#include <string_view>

namespace kvo {

// Width of a summary title.
inline constexpr std::size_t LARGEUR_TITRE_RECAPITULATIF = 80;

// The root of the summary tree.
struct KVO_RECAPITULATIF {
  std::string titre = std::string("N_R") + std::string(LARGEUR_TITRE_RECAPITULATIF - 3, ' ');
};

// Creates the root's list of titles; clears the flag.
void KVO_RECAPITULATIF_INITIALISER(KVO_RECAPITULATIF& recapitulatif, bool& erreur);
// Appends a title node (80 characters) under the root; clears the flag.
void KVO_RECAPITULATIF_ADD_TITRE(std::string_view titre, KVO_RECAPITULATIF& recapitulatif, bool& erreur);
// Writes the summary chapter into the note; clears the flag and never sets it.
void KVO_IMPRIMER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif, bool& erreur);
// Releases every list of the tree; writes nothing.
void KVO_FINALISER_RECAPITULATIF(KVO_RECAPITULATIF& recapitulatif);

}  // namespace kvo
