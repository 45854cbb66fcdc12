/*
 * Copies the limit-state entries of a set of loadings, narrows vector elements to their record
 * types and finds a set by its names. An entry's efforts point into the entry's own phases, so the
 * copy constructor re-aims those pointers, and assignment goes through that constructor before
 * moving the result in. The search builds the same key as the stored one, then visits the sets
 * through the typed references, which stop the run on an element of another type.
 */
#include "core/effort_records.h"

#include <typeinfo>
#include <utility>

namespace kvo {

namespace {

// After a copy, the efforts of the copy still refer to the phases of the
// source: each such reference moves to the phase at the same position in the
// copy's own phases, so that the copy outlives its source safely.
void rattacher_phases(KVO_EFFORTS_ETAT_LIMITE& copie, const KVO_EFFORTS_ETAT_LIMITE& source) {
  const std::int32_t nombre_phases = VECTOR_NOMBRE(source.m_les_phases);
  if (nombre_phases == 0) return;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(copie.m_les_efforts); ++i) {
    UEF_VECTOR_ELEMENT* element = copie.m_les_efforts.element(i);
    if (element == nullptr || typeid(*element) != typeid(KVO_EFFORT)) continue;
    KVO_EFFORT& effort = static_cast<KVO_EFFORT&>(*element);
    if (effort.m_la_phase == nullptr) continue;
    // Phases are matched by address, not by content: an effort on the source's phase 2 goes to the
    // copy's phase 2. A phase absent from the source's vector matches nothing, and the pointer
    // stays as it was.
    for (std::int32_t j = 1; j <= nombre_phases; ++j) {
      if (source.m_les_phases.element(j) == effort.m_la_phase) {
        UEF_VECTOR_ELEMENT* phase = copie.m_les_phases.element(j);
        if (phase != nullptr && typeid(*phase) == typeid(KVO_PHASE)) effort.m_la_phase = static_cast<KVO_PHASE*>(phase);
        break;
      }
    }
  }
}

}  // namespace

KVO_EFFORTS_ETAT_LIMITE::KVO_EFFORTS_ETAT_LIMITE(const KVO_EFFORTS_ETAT_LIMITE& other)
    : ClonableElement<KVO_EFFORTS_ETAT_LIMITE>(other),
      m_le_label_etat_limite(other.m_le_label_etat_limite),
      m_le_label_situation(other.m_le_label_situation),
      nom_section(other.nom_section),
      m_l_indicateur(other.m_l_indicateur),
      m_les_efforts(other.m_les_efforts),
      m_les_phases(other.m_les_phases),
      m_efforts_ponderes(other.m_efforts_ponderes) {
  // Runs in the body because both vectors must already be copied.
  rattacher_phases(*this, other);
}

KVO_EFFORTS_ETAT_LIMITE& KVO_EFFORTS_ETAT_LIMITE::operator=(const KVO_EFFORTS_ETAT_LIMITE& other) {
  if (this == &other) return *this;
  // All copying happens here, so an exception while copying leaves this entry untouched.
  KVO_EFFORTS_ETAT_LIMITE copie(other);
  M_POINTE = copie.M_POINTE;
  m_le_label_etat_limite = std::move(copie.m_le_label_etat_limite);
  m_le_label_situation = std::move(copie.m_le_label_situation);
  nom_section = std::move(copie.nom_section);
  m_l_indicateur = copie.m_l_indicateur;
  // Moving the vectors moves their slots, not the records: the efforts stay
  // attached to the moved phases.
  m_les_efforts = std::move(copie.m_les_efforts);
  m_les_phases = std::move(copie.m_les_phases);
  m_efforts_ponderes = copie.m_efforts_ponderes;
  return *this;
}

KVO_EFFORT& KVO_PT_EFFORT(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_EFFORT>(element, "Kvo_Pt_Effort : Cas impossible");
}

KVO_EFFORTS_ETAT_LIMITE& KVO_PT_EFFORTS_ETAT_LIMITE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_EFFORTS_ETAT_LIMITE>(element, "Kvo_Pt_Efforts_etat_limite : Cas impossible");
}

KVO_SOLLICITATIONS& KVO_PT_SOLLICITATIONS(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_SOLLICITATIONS>(element, "Kvo_Pt_Sollicitations : Cas impossible");
}

std::string cle_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations) {
  // Section "S1" and set "ELU" give "S1_ELU", padded to 65 characters; two full names of 32 and
  // the "_" fill exactly 65.
  std::string cle(text::trim_right(text::cut(nom_section, LONGUEUR_NOM)));
  cle += '_';
  cle += text::fixed(nom_sollicitations, LONGUEUR_NOM);
  return text::fixed(cle, LONGUEUR_CLE_SOLLICITATIONS);
}

KVO_SOLLICITATIONS* GET_PT_NOM_SOLLICITATIONS(UEF_VECTOR& sollicitations, std::string_view nom_section,
                                              std::string_view nom_sollicitations) {
  const std::string cle = cle_sollicitations(nom_section, nom_sollicitations);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(sollicitations); ++i) {
    KVO_SOLLICITATIONS& s = KVO_PT_SOLLICITATIONS(VECTOR_POINTER(sollicitations, i));
    // The key alone is ambiguous: section "A_B" with set "C" and section "A" with set "B_C" both
    // give "A_B_C".
    if (text::same(s.m_la_cle, cle) && text::same(s.m_le_nom_section, text::cut(nom_section, LONGUEUR_NOM))) return &s;
  }
  return nullptr;
}

}  // namespace kvo
