// Prestressing cables, cable tensions of loadings and the strain intervals
// of user-defined laws.
#pragma once

#include <cstdint>
#include <string>

#include "core/element_records.h"

namespace kvo {

// One prestressing cable of a prestressing zone: a point of the zone that
// forms a zone of its own in the section engine.
struct KVO_CABLE : ClonableElement<KVO_CABLE> {
  std::int32_t m_la_position = HUGE_NON_RENSEIGNE<std::int32_t>;        // of its point in the zone
  std::int32_t m_le_numero_point = HUGE_NON_RENSEIGNE<std::int32_t>;    // user number of its point
  std::int32_t m_le_numero = HUGE_NON_RENSEIGNE<std::int32_t>;          // key of searches
  std::int32_t m_le_numero_zone_sc2 = HUGE_NON_RENSEIGNE<std::int32_t>; // its engine zone
};

// The tension given to one cable for one effort.
struct KVO_TENSION : ClonableElement<KVO_TENSION> {
  std::string m_le_nom_cable = texte_non_renseigne(LONGUEUR_NOM);  // the prestressing zone
  std::int32_t m_l_entier_libre = 0;                               // use left open
  double m_la_tension = HUGE_NON_RENSEIGNE<double>;                // MPa
  double m_le_rho = HUGE_NON_RENSEIGNE<double>;                    // injection coefficient
  std::int32_t m_le_numero_point = HUGE_NON_RENSEIGNE<std::int32_t>;  // key of GET_TENSION
};

// One strain interval of a user-defined law with the cubic coefficients of
// the stress on it.
struct KVO_INTERVALLE : ClonableElement<KVO_INTERVALLE> {
  double m_l_epsilon = HUGE_NON_RENSEIGNE<double>;
  double m_le_coefficient_a0 = HUGE_NON_RENSEIGNE<double>;
  double m_le_coefficient_a1 = HUGE_NON_RENSEIGNE<double>;
  double m_le_coefficient_a2 = HUGE_NON_RENSEIGNE<double>;
  double m_le_coefficient_a3 = HUGE_NON_RENSEIGNE<double>;
};

KVO_CABLE KVO_CP_CABLE(const UEF_VECTOR_ELEMENT& element);
KVO_CABLE& KVO_PT_CABLE(UEF_VECTOR_ELEMENT& element);

// Removes the first cable with the number; none stops the run.
void KVO_SUPPRIMER_CABLE(UEF_VECTOR& cables, std::int32_t numero);

KVO_TENSION KVO_CP_TENSION(const UEF_VECTOR_ELEMENT& element);
KVO_TENSION& KVO_PT_TENSION(UEF_VECTOR_ELEMENT& element);

// A copy of the first tension of the point number, the default tension when
// none; the records are read in place, unmarked.
KVO_TENSION GET_TENSION(const UEF_VECTOR& tensions, std::int32_t numero_point);

KVO_INTERVALLE KVO_CP_INTERVALLE(const UEF_VECTOR_ELEMENT& element);

}  // namespace kvo
