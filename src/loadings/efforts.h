// Efforts of a limit-state entry (EFFO type ... FIN_EFFO): type, title,
// frame, components N, My, Mz and, for prestress efforts, cable tensions.
#pragma once

#include <string_view>

#include "core/effort_records.h"

namespace kvo {

// One EFFO sub-block, from its type to FIN_EFFO, into the effort record
// (already in its entry, with its section name and phase); pondere is the
// entry's already-factored flag (POND).
void KVO_DECODER_EFFORTS(KVO_EFFORT& effort, std::string_view nom_section, bool pondere, bool& erreur);

// Whether the type (32 characters) is one of the five effort types.
bool est_type_effort(std::string_view type);
// Whether the type is a prestress type (P or GP).
bool est_type_precontrainte(std::string_view type);

}  // namespace kvo
