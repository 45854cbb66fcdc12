// Routines shared inside the engine store and its interfaces, not meant for
// the engine's callers.
#pragma once

#include <cstdint>

#include "engine/store/status.h"

namespace kvo {

struct GBD_SECT;
struct GBD_ZONE;

// Finds a section and one of its zones (47040, 45080), after clearing the
// stack; a failure is also reported under "LOC_Chercher_Zone". Shared with
// the engine's calculation interface.
void LOC_CHERCHER_ZONE(std::int32_t num_section, std::int32_t num_zone, GBD_SECT*& section, GBD_ZONE*& zone,
                       SC2_STATUT& statut);

}  // namespace kvo
