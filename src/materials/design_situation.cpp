/*
 * Holds the identity of a material and of one of its design situations, together with the limit
 * states appended to it. Titles, names and labels pass through text::fixed on their way in, so the
 * getters return text already fitted to its field length. AJOUTER_ETAT_LIMITE derives each engine
 * number from the situation code, which must therefore be set beforehand. The lookups by label
 * read those records back, and the free functions at the end recover situations from a generic
 * vector.
 */
#include "materials/design_situation.h"

#include "core/command_errors.h"
#include "core/text.h"
#include "materials/situation_codes.h"

namespace kvo {

std::string KVO_SITUATION_MATERIAU::GET_TITRE_MATERIAU() const { return titre_materiau; }
void KVO_SITUATION_MATERIAU::SET_TITRE_MATERIAU(std::string_view titre) {
  titre_materiau = text::fixed(titre, LONGUEUR_TITRE);
}
std::string KVO_SITUATION_MATERIAU::GET_NOM_MATERIAU() const { return nom_materiau; }
void KVO_SITUATION_MATERIAU::SET_NOM_MATERIAU(std::string_view nom) {
  nom_materiau = text::fixed(nom, LONGUEUR_NOM);
}
std::int32_t KVO_SITUATION_MATERIAU::GET_NUMERO_MATERIAU_SC2() const { return numero_materiau_SC2; }
void KVO_SITUATION_MATERIAU::SET_NUMERO_MATERIAU_SC2(std::int32_t numero) {
  numero_materiau_SC2 = numero;
}
std::string KVO_SITUATION_MATERIAU::GET_TITRE_SITUATION() const { return titre_situation; }
void KVO_SITUATION_MATERIAU::SET_TITRE_SITUATION(std::string_view titre) {
  titre_situation = text::fixed(titre, LONGUEUR_TITRE);
}
std::string KVO_SITUATION_MATERIAU::GET_LABEL_SITUATION() const { return label_situation; }
void KVO_SITUATION_MATERIAU::SET_LABEL_SITUATION(std::string_view label) {
  label_situation = text::fixed(label, LONGUEUR_NOM);
}
std::int32_t KVO_SITUATION_MATERIAU::GET_TYPE_SITUATION_PROJET() const {
  return type_situation_projet;
}
void KVO_SITUATION_MATERIAU::SET_TYPE_SITUATION_PROJET(std::int32_t code) {
  // Limit states already appended keep the number worked out from the previous code, so this has
  // to come before the first AJOUTER_ETAT_LIMITE.
  type_situation_projet = code;
}
std::int32_t KVO_SITUATION_MATERIAU::GET_NUMERO_ORDRE_SITUATION() const {
  return numero_ordre_situation;
}
void KVO_SITUATION_MATERIAU::SET_NUMERO_ORDRE_SITUATION(std::int32_t numero) {
  numero_ordre_situation = numero;
}

void KVO_SITUATION_MATERIAU::AJOUTER_ETAT_LIMITE(std::int32_t& numero,
                                                 std::string_view label_etat_limite) {
  const std::int32_t code = KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(label_etat_limite);
  const std::int32_t situation = GET_TYPE_SITUATION_PROJET();
  // A code not given would make a number out of range (and overflow).
  KVO_ASSERT(situation >= EXPLOITATION_SERVICE && situation <= SEISME,
             " Ajouter_etat_limite : Cas impossible");
  // With situation code 2, a limit-state code of 3 gives 2003. Numbers of different situations
  // stay apart as long as limit-state codes are between 0 and 999.
  numero = 1000 * situation + code;
  KVO_ETAT_LIMITE etat;
  etat.m_le_type = code;
  etat.m_le_label = text::fixed(label_etat_limite, LONGUEUR_NOM);
  etat.m_le_numero_sc2 = numero;
  VECTOR_AJOUTER(m_les_etats_limites, etat);
}

std::int32_t KVO_SITUATION_MATERIAU::GET_NUMERO_ETAT_LIMITE_SC2(std::string_view label) const {
  const KVO_ETAT_LIMITE etat = GET_ETAT_LIMITE(m_les_etats_limites, label);
  // Type 0 marks a failed search; without this stop, the number in a default record would be
  // returned like a real one.
  KVO_ASSERT(etat.m_le_type != 0, "Get_Numero_etat_limite_SC2 : Cas impossible");
  return etat.m_le_numero_sc2;
}

KVO_ETAT_LIMITE KVO_SITUATION_MATERIAU::GET_ETAT_LIMITE_SITUATION(std::int32_t position) const {
  return KVO_CP_ETAT_LIMITE(*VECTOR_COPIER(m_les_etats_limites, position));
}

std::int32_t KVO_SITUATION_MATERIAU::NB_ETAT_LIMITE_SITUATION() const {
  return VECTOR_NOMBRE(m_les_etats_limites);
}

bool KVO_SITUATION_MATERIAU::EXISTE_ETAT_LIMITE(std::string_view label) const {
  // The default record of a failed search has no code.
  return GET_ETAT_LIMITE(m_les_etats_limites, label).m_le_type != 0;
}

KVO_SITUATION_MATERIAU& KVO_PT_SITUATION_MATERIAU(UEF_VECTOR_ELEMENT& element) {
  // The pointer form of the cast yields null on a mismatch instead of throwing, which lets the
  // assertion report it.
  auto* situation = dynamic_cast<KVO_SITUATION_MATERIAU*>(&element);
  KVO_ASSERT(situation != nullptr, "Kvo_Pt_Situation_materiau : Cas impossible");
  return *situation;
}

KVO_SITUATION_MATERIAU* KVO_PT_SITUATION_MATERIAU_LABEL(UEF_VECTOR& situations,
                                                        std::string_view label_situation) {
  // Stored labels were fitted to LONGUEUR_NOM, so the searched one is cut to the same limit: a
  // 40-character label is compared on its first 32.
  const std::string label = text::cut(label_situation, LONGUEUR_NOM);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(situations); ++i) {
    KVO_SITUATION_MATERIAU& situation = KVO_PT_SITUATION_MATERIAU(VECTOR_POINTER(situations, i));
    if (text::same(situation.GET_LABEL_SITUATION(), label)) return &situation;
  }
  return nullptr;
}

}  // namespace kvo
