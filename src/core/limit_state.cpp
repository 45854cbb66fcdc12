#include "core/limit_state.h"

namespace kvo {

std::int32_t KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(std::string_view label) {
  const std::string cle = text::cut(label, LONGUEUR_NOM);
  for (std::size_t i = 0; i < LABELS_ETATS_LIMITES.size(); ++i)
    if (text::same(cle, LABELS_ETATS_LIMITES[i])) return static_cast<std::int32_t>(i + 1);
  KVO_ASSERT(false, " Kvo_Conversion_en_type_etat_limite : Cas impossible");
  return 0;  // not reached
}

std::string label_etat_limite(std::int32_t code) {
  if (code == 0) return texte_non_renseigne(LONGUEUR_NOM);
  KVO_ASSERT(code >= MECA_BRUT && code <= ELU_ACCIDENT, " Kvo_Label_etat_limite : Cas impossible");
  return text::fixed(LABELS_ETATS_LIMITES[static_cast<std::size_t>(code - 1)], LONGUEUR_NOM);
}

KVO_ETAT_LIMITE GET_ETAT_LIMITE(const UEF_VECTOR& etats, std::string_view label) {
  const std::string cle = text::cut(label, LONGUEUR_NOM);
  return records::copy_of_first<KVO_ETAT_LIMITE>(
      etats, [&](const KVO_ETAT_LIMITE& e) { return text::same(e.m_le_label, cle); });
}

KVO_ETAT_LIMITE KVO_CP_ETAT_LIMITE(const UEF_VECTOR_ELEMENT& element) {
  return records::copy_out<KVO_ETAT_LIMITE>(element);
}

KVO_ETAT_LIMITE& KVO_PT_ETAT_LIMITE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_ETAT_LIMITE>(element, "Kvo_Pt_Etat_limite : Cas impossible");
}

bool KVO_REMANENCE_DEFORMATIONS(std::string_view /*label*/) {
  // A structure built in phases keeps the strains it reached in each phase,
  // whatever the limit state it is checked for: they carry over under the
  // ultimate states and under every other one alike.
  return true;
}

}  // namespace kvo
