/*
 * Both readers share the caller's error flag, and mot_attendu gets its word through lire_mot_cle,
 * so even its whole-word comparison works on a word already cut to kKeywordLetters letters.
 */
#include "loadings/keywords.h"

#include "core/command_errors.h"
#include "core/text.h"
#include "input/typed_reads.h"
#include "protocol/block_words.h"

namespace kvo {

void lire_mot_cle(std::string& mot, bool& erreur) {
  AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
}

void mot_attendu(std::string_view attendu, Comparaison comparaison, bool& erreur) {
  if (erreur) return;
  std::string mot;
  lire_mot_cle(mot, erreur);
  if (erreur) return;
  const bool egal = comparaison == Comparaison::mot_entier ? text::same(mot, attendu) : same_keyword(mot, attendu);
  if (!egal) KVO_ATTRIBUT_INCORRECT(mot, erreur);
}

}  // namespace kvo
