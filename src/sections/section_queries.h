// Queries by section name over the zone tree of a section: reinforcement,
// prestressing zones, named zones of an engine zone type, cables and their
// engine zone numbers, counts by engine zone type, the declaration of the
// designable reinforcement to the engine, and the contours around a point.
// Every query but the last stops the run for a name that is no section's.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kvo {

// Whether some zone of the tree is a reinforcement zone.
bool KVO_EST_SECTION_FERRAILLEE(std::string_view nom_section);
// Whether some reinforcement zone of the tree is designable.
bool KVO_EST_SECTION_FERRAILLAGE_DIMENSIONNABLE(std::string_view nom_section);
// Whether a top-level zone has the name (whatever its kind) or a
// prestressing zone of the name lies below one.
bool KVO_EXISTE_PRECONTRAINTE_SECTION(std::string_view nom_section, std::string_view nom_precontrainte);
// Whether a zone of the name and engine zone type lies in the tree.
bool KVO_EXISTE_ZONE_SECTION(std::string_view nom_section, std::string_view nom_zone, std::int32_t type_zone_sc2);
// Whether the named prestressing zone holds a cable at the point number.
bool KVO_EXISTE_CABLE_SECTION(std::string_view nom_section, std::string_view nom_precontrainte,
                              std::int32_t numero_point);
// The number of zones of the engine zone type: the top-level zones only, or
// the whole tree when recursif.
std::int32_t KVO_GET_NOMBRE_TYPE_ZONE_SECTION(std::string_view nom_section, std::int32_t type_zone_sc2,
                                              bool recursif);
// Declares every designable reinforcement zone designable in the engine.
void KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(std::string_view nom_section);
// The engine zone number of the cable; a cable not in the section stops
// the run.
std::int32_t KVO_GET_NUMERO_SC2_CABLE_SECTION(std::string_view nom_section, std::string_view nom_precontrainte,
                                              std::int32_t numero_point);

// The positions (from 1) in TOUTES_LES_ZONES of the contour zones that hold
// the point (y, z; m), the last one first, then the largest integer; only
// that value for a name that is no section's.
void KVO_LISTE_ZONES_CONTOURS_SECTION_AUTOUR_PT(std::vector<std::int32_t>& liste_contours,
                                                std::string_view nom_section, double y, double z);

}  // namespace kvo
