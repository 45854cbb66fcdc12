// Limit states: their codes, their labels and the limit-state record of a
// design situation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_records.h"

namespace kvo {

// Limit-state codes; 0 means no limit state.
inline constexpr std::int32_t MECA_BRUT = 1;
inline constexpr std::int32_t MECA_NET = 2;
inline constexpr std::int32_t MECA_HOMOGENEISE = 3;
inline constexpr std::int32_t ELS_QP = 4;
inline constexpr std::int32_t ELS_FRE = 5;
inline constexpr std::int32_t ELS_CAR = 6;
inline constexpr std::int32_t ELS_QP_NF = 7;
inline constexpr std::int32_t ELS_FRE_NF = 8;
inline constexpr std::int32_t ELS_CAR_NF = 9;
inline constexpr std::int32_t ELU_DURABLE = 10;
inline constexpr std::int32_t ELU_ACCIDENT = 11;

// Labels in the order of the codes above (label of code c at c - 1); a label
// is looked up in this order.
inline constexpr std::array<std::string_view, 11> LABELS_ETATS_LIMITES = {
    "MECA_BRUT", "MECA_NET",  "MECA_HOMOGENEISE", "ELS_QP",      "ELS_FRE",     "ELS_CAR",
    "ELS_QP_NF", "ELS_FRE_NF", "ELS_CAR_NF",      "ELU_DURABLE", "ELU_ACCIDENT",
};

// One limit state of a design situation.
struct KVO_ETAT_LIMITE : ClonableElement<KVO_ETAT_LIMITE> {
  std::int32_t m_le_type = 0;  // limit-state code
  std::string m_le_label = texte_non_renseigne(LONGUEUR_NOM);
  std::int32_t m_le_numero_sc2 = HUGE_NON_RENSEIGNE<std::int32_t>;  // the engine's number
};

// The code of a label (32 characters, trailing blanks ignored, case counts);
// any other label stops the run.
std::int32_t KVO_CONVERSION_EN_TYPE_ETAT_LIMITE(std::string_view label);

// The label of a code, padded to 32 characters; "N_R" for code 0 (no limit
// state); any other code stops the run.
std::string label_etat_limite(std::int32_t code);

// A copy of the first record with the label, the default record (code 0)
// when none; the records are read in place, unmarked.
KVO_ETAT_LIMITE GET_ETAT_LIMITE(const UEF_VECTOR& etats, std::string_view label);

KVO_ETAT_LIMITE KVO_CP_ETAT_LIMITE(const UEF_VECTOR_ELEMENT& element);
KVO_ETAT_LIMITE& KVO_PT_ETAT_LIMITE(UEF_VECTOR_ELEMENT& element);

// Whether the strains reached in one construction phase carry over to the
// next under the limit state: true for every label.
bool KVO_REMANENCE_DEFORMATIONS(std::string_view label);

}  // namespace kvo
