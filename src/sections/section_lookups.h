// Lookups of a section by its name (32 characters): existence, prestressed
// mark, engine number, zones and materials, principal material, the design
// situations and limit states of its materials, and the stress limit of its
// cables. A name that is no section's gets a neutral answer or stops the run
// as a broken invariant, as each line says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/generalised_zone.h"

namespace kvo {

// Whether a section has the name; no message.
bool KVO_EXISTE_SECTION(std::string_view nom_section);
// The section's prestressed mark; a missing section stops the run.
bool KVO_EST_SECTION_PRECONTRAINTE(std::string_view nom_section);
// The engine section number; the largest integer (not given) when missing.
std::int32_t KVO_GET_NUMERO_SC2_SECTION(std::string_view nom_section);
// The number of zones of the whole tree (TOUTES_LES_ZONES).
std::int32_t KVO_GET_NOMBRE_ZONES_SECTION(std::string_view nom_section);
// The zone itself at the position (from 1) of TOUTES_LES_ZONES; a position
// outside the list stops the run in the container.
KVO_ZONE_GENERALISEE& KVO_GET_PT_ZONE_SECTION(std::string_view nom_section, std::int32_t position);
// The zone of the name anywhere in the tree, null when none.
KVO_ZONE_GENERALISEE* KVO_GET_PT_NOM_ZONE_SECTION(std::string_view nom_section, std::string_view nom_zone);
// The principal material's name (32 characters); none stops the run.
std::string KVO_GET_NOM_MATERIAU_PRINCIPAL_SECTION(std::string_view nom_section);
// The number of distinct materials of the section.
std::int32_t KVO_GET_NOMBRE_MATERIAU_SECTION(std::string_view nom_section);
// The material name at the position of the section's material list.
std::string KVO_GET_NOM_MATERIAU_SECTION(std::string_view nom_section, std::int32_t position);
// The material name of the zone at the position of TOUTES_LES_ZONES; a zone
// without material stops the run.
std::string KVO_GET_NOM_MATERIAU_ZONE_SECTION(std::string_view nom_section, std::int32_t position);
// Whether every material of the section has the design situation.
bool KVO_EXISTE_SITUATION_SECTION(std::string_view nom_section, std::string_view label_situation);
// Whether every material of the section has the limit state in the situation.
bool KVO_EXISTE_ETAT_LIMITE_SITUATION_SECTION(std::string_view nom_section, std::string_view label_situation,
                                              std::string_view label_etat_limite);
// The largest stress of a cable of the named prestressing zone (MPa): the
// smaller of k1 fpk and k2 fp0,1k with k1 = 0.8 and k2 = 0.9 in single
// precision; no limit (the largest double) for a name that is no zone of
// the section or a zone whose material is no prestressing steel.
double KVO_CONTRAINTE_LIMITE_PRECONTRAINTE_SECTION(std::string_view nom_section, std::string_view nom_precontrainte);

}  // namespace kvo
