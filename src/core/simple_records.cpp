/*
 * Gives typed access, by copy or by reference, to boxed doubles, names and phases stored as
 * generic vector elements, and tests whether a list holds a name.
 */
#include "core/simple_records.h"

namespace kvo {

KVO_DOUBLE KVO_CP_DOUBLE(const UEF_VECTOR_ELEMENT& element) { return records::copy_out<KVO_DOUBLE>(element); }

KVO_DOUBLE& KVO_PT_DOUBLE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_DOUBLE>(element, "Kvo_Pt_double : Cas impossible");
}

KVO_NOM KVO_CP_NOM(const UEF_VECTOR_ELEMENT& element) { return records::copy_out<KVO_NOM>(element); }

KVO_NOM& KVO_PT_NOM(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_NOM>(element, "Kvo_Pt_Nom : Cas impossible");
}

KVO_PHASE KVO_CP_PHASE(const UEF_VECTOR_ELEMENT& element) { return records::copy_out<KVO_PHASE>(element); }

KVO_PHASE& KVO_PT_PHASE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_PHASE>(element, "Kvo_Pt_Phase : Cas impossible");
}

bool KVO_EXISTE_NOM(const UEF_VECTOR& vector, std::string_view nom) {
  // The key is cut by characters, not bytes, so a 40-character name matches a record holding its
  // first 32. "ZONE  " matches "ZONE" but not "zone".
  const std::string cle = text::cut(nom, LONGUEUR_NOM);
  return records::position_of<KVO_NOM>(vector, [&](const KVO_NOM& n) { return text::same(n.m_le_nom, cle); }) != 0;
}

}  // namespace kvo
