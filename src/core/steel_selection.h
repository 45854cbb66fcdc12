// Selections of reinforcing bars: the bar labels "P_6" ... "P_32" a
// reinforcement zone allows, with their diameters and areas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_records.h"

namespace kvo {

// One bar label of a selection.
struct KVO_SELECTION_ACIER : ClonableElement<KVO_SELECTION_ACIER> {
  std::int32_t m_le_diametre = 0;             // millimetres
  std::int32_t m_le_nombre = 0;               // bars the label stands for
  std::string m_le_libelle_diametre = "NR";   // 2 characters: "6 ", "10" ...
  std::string m_le_type = "N";                // 1 character: "P"
  std::string m_le_libelle = "NR  ";          // 4 characters: "P_6 ", "P_10" ...
  double m_l_aire = HUGE_NON_RENSEIGNE<double>;  // square metres
};

// Appends the record of a bar label: "P_" followed by one of the diameters
// 6, 8, 10, 12, 14, 16, 20, 25, 32 and blanks only. Any other label stops the
// run.
void KVO_AJOUTER_SELECTION(UEF_VECTOR& selection, std::string_view libelle);

KVO_SELECTION_ACIER KVO_CP_SELECTION_ACIER(const UEF_VECTOR_ELEMENT& element);
KVO_SELECTION_ACIER& KVO_PT_SELECTION_ACIER(UEF_VECTOR_ELEMENT& element);

}  // namespace kvo
