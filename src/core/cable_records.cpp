/*
 * Gives typed access to cables, tensions and strain intervals held as generic vector elements,
 * through thin calls to the shared record templates.
 */
#include "core/cable_records.h"

namespace kvo {

KVO_CABLE KVO_CP_CABLE(const UEF_VECTOR_ELEMENT& element) { return records::copy_out<KVO_CABLE>(element); }

// A change made through this reference reaches the stored cable, unlike one made to the value
// KVO_CP_CABLE returns.
KVO_CABLE& KVO_PT_CABLE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_CABLE>(element, "Kvo_Pt_Cable : Cas impossible");
}

void KVO_SUPPRIMER_CABLE(UEF_VECTOR& cables, std::int32_t numero) {
  records::remove_by_number<KVO_CABLE>(cables, numero, " Kvo_Supprimer_Cable : Cable incorrect :");
}

KVO_TENSION KVO_CP_TENSION(const UEF_VECTOR_ELEMENT& element) { return records::copy_out<KVO_TENSION>(element); }

KVO_TENSION& KVO_PT_TENSION(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_TENSION>(element, "Kvo_Pt_Tension : Cas impossible");
}

KVO_TENSION GET_TENSION(const UEF_VECTOR& tensions, std::int32_t numero_point) {
  // The zone name is not compared: of two tensions on one point number, the first is returned.
  return records::copy_of_first<KVO_TENSION>(
      tensions, [&](const KVO_TENSION& t) { return t.m_le_numero_point == numero_point; });
}

KVO_INTERVALLE KVO_CP_INTERVALLE(const UEF_VECTOR_ELEMENT& element) {
  return records::copy_out<KVO_INTERVALLE>(element);
}

}  // namespace kvo
