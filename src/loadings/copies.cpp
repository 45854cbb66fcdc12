/*
 * Appends to one limit-state entry the efforts of a single type already held by the entries that a
 * command names. The type is read and checked first, then the two labels between their fixed
 * words, and only then are the entries scanned. An error seen at either early return leaves the
 * entry unchanged.
 */
#include "loadings/copies.h"

#include <string>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/text.h"
#include "input/typed_reads.h"
#include "loadings/efforts.h"
#include "loadings/keywords.h"
#include "loadings/limit_state_entries.h"
#include "protocol/block_words.h"
#include "sections/section_lookups.h"

namespace kvo {

void KVO_DECODER_MEMES_EFFORTS(KVO_EFFORTS_ETAT_LIMITE& entree, bool pondere, UEF_VECTOR& entrees,
                               std::string_view nom_section, bool& erreur) {
  const bool precontrainte = KVO_EST_SECTION_PRECONTRAINTE(nom_section);
  std::string type = texte_non_renseigne(LONGUEUR_NOM);
  AND_LIRE_NOM(type, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  const bool gp = text::same(type, "GP");
  const bool gq = text::same(type, "GQ");
  KVO_ASSERT_COMMANDE(est_type_effort(type), "Type d effort incorrect: " + type, erreur);
  if (precontrainte) {
    KVO_ASSERT_COMMANDE(!gq, "Effort GQ incorrect pour une section precontrainte : " + type, erreur);
  } else {
    KVO_ASSERT_COMMANDE(!est_type_precontrainte(type), "Effort P incorrect pour une section non precontrainte : " + type,
                        erreur);
  }
  KVO_ASSERT_COMMANDE(pondere || !(gp || gq), "Type d effort incorrect pour Etat limite non pondere : " + type, erreur);
  // Paired with the check above, this refuses GP and GQ in both cases: that check when the entry
  // is not factored, this one when it is. What can pass is G, Q and, for a prestressed section, P.
  KVO_ASSERT_COMMANDE(!pondere, "Option Meme_effort interdite pour un Etat limite pondere ", erreur);
  std::string label_etat_limite = texte_non_renseigne(LONGUEUR_NOM);
  std::string label_situation = texte_non_renseigne(LONGUEUR_NOM);
  mot_attendu("QUE", Comparaison::mot_entier, erreur);
  if (!erreur) KVO_DECODER_ETAT_LIMITE(label_etat_limite, erreur);
  mot_attendu("EN", Comparaison::mot_entier, erreur);
  if (!erreur) KVO_DECODER_SITUATION(label_situation, erreur);
  mot_attendu("FIN_", Comparaison::quatre_lettres, erreur);
  if (erreur) return;
  bool copie = false;
  const std::int32_t nombre_entrees = VECTOR_NOMBRE(entrees);
  for (std::int32_t i = 1; i <= nombre_entrees; ++i) {
    KVO_EFFORTS_ETAT_LIMITE& source = KVO_PT_EFFORTS_ETAT_LIMITE(VECTOR_POINTER(entrees, i));
    // The scan does not stop at the first match, so several entries with the same two labels all
    // contribute.
    if (!text::same(source.m_le_label_etat_limite, label_etat_limite) ||
        !text::same(source.m_le_label_situation, label_situation))
      continue;
    // The count is taken once: copies appended to the entry itself are not
    // copied again.
    const std::int32_t nombre_efforts = VECTOR_NOMBRE(source.m_les_efforts);
    // With type G, a source holding G, Q, G yields two copies, from k = 1 and k = 3.
    for (std::int32_t k = 1; k <= nombre_efforts; ++k) {
      const KVO_EFFORT& effort = KVO_PT_EFFORT(VECTOR_POINTER(source.m_les_efforts, k));
      if (!text::same(effort.m_le_type_effort, type)) continue;
      VECTOR_AJOUTER(entree.m_les_efforts, effort);
      copie = true;
    }
  }
  // Reached alike when no entry has both labels and when those that do hold no effort of the type.
  if (!copie) KVO_ERREUR_COMMANDE("Aucun effort de meme type déjà defini dans l etat limite cible", erreur);
}

}  // namespace kvo
