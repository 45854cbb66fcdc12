// Load factors of a set of loadings: the lines of its POND sub-blocks, which
// override the default factors, and the queries of the already-factored flag
// of an entry and of the pair of factors of an effort kind.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/effort_records.h"

namespace kvo {

// One line ETAT limit-state SITU situation EFFO kind FAVO f DEFA d into the
// set's factor table: the favourable factor f and the unfavourable one d of
// the kind (G, P or Q); a faulty line stores nothing.
void KVO_DECODER_SURCHARGE_PONDERATION(std::array<double, NOMBRE_PONDERATIONS>& ponderations, bool& erreur);

// Whether entry i (from 1) of the set is declared POND (already factored).
bool KVO_EST_ETAT_LIMITE_PONDERE(std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i);

// The unfavourable and favourable factors of the kind ("G", "P" or "Q") for
// the limit state and situation: the set's own when its POND lines give
// them, else the defaults.
std::array<double, 2> KVO_GET_PONDERATION_EFFORTS(std::string_view nom_section, std::string_view nom_sollicitations,
                                                  std::string_view label_etat_limite,
                                                  std::string_view label_situation, std::string_view type_effort);

}  // namespace kvo
