// Construction phases of a limit-state entry (PHAS 'title' ZONE names
// FIN_ZONE), the rule that ties the zones of a phase to those of the earlier
// phases of the entry, and the queries of the phased calculations.
//
// Lists of zone names are texts of 32 characters, blank-padded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/simple_records.h"

namespace kvo {

// Engine zone types a phase zone may have: contours and voids, steel frames.
inline constexpr std::int32_t TYPE_ZONE_CONTOUR_SC2 = 1001;
inline constexpr std::int32_t TYPE_ZONE_CHARPENTE_SC2 = 1003;

// A PHAS sub-block, from its title to FIN_ZONE, into the phase (already in
// its entry); noms_zones is emptied and receives the phase's zone names.
void KVO_DECODER_PHASE(KVO_PHASE& phase, std::string_view nom_section, std::vector<std::string>& noms_zones,
                       bool& erreur);

// True when the two lists share no name; each list is read up to its first
// blank element.
bool KVO_INTERSECTION_VIDE_ZONES_PHASE(const std::vector<std::string>& noms_zones_1,
                                       const std::vector<std::string>& noms_zones_2);

// Reports every name of the cumulated list (blank elements included) that
// the current list lacks, once per occurrence.
void KVO_CONTROLE_COMPLETION_ZONES_PHASE(const std::vector<std::string>& noms_zones_phases_cumulees,
                                         const std::vector<std::string>& noms_zones_phases_courantes, bool& erreur);

// The title (80 characters) of phase j of entry i of the set.
std::string KVO_GET_TITRE_PHASE_SOLLICITATION(std::string_view nom_section, std::string_view nom_sollicitations,
                                              std::int32_t i, std::int32_t j);

// The number n of zones of phase j of entry i of the set; their names go to
// elements 1 to n of the list (lengthened when shorter), the others are left.
std::int32_t KVO_GET_ZONES_ACTIVES_PHASE_SOLLICITATION(std::string_view nom_section,
                                                       std::string_view nom_sollicitations, std::int32_t i,
                                                       std::int32_t j, std::vector<std::string>& noms_zones_phase);

}  // namespace kvo
