// The check of an engine status by the engine's callers: the zones, the
// sections and the blocks that drive the calculations.
//
// The engine runs in print-and-stop mode: a status that no caller expects
// stops the run inside the engine. A caller that receives such a status all
// the same faces a broken invariant, and the run must not go on with what
// the call left.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/store/status.h"

namespace kvo {

// The status code when it is 0 or one of the codes the caller expects;
// otherwise " Erreur dans Procedure :" with the call's name, " Erreur : " with
// the code's name and " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE", on the
// console and in the error file, then a stop without stop code. A refused
// allocation (ERR_ALLOC) raises std::bad_alloc instead: memory exhausted.
std::int32_t KVO_VERIFIER_STATUT(const SC2_STATUT& statut, std::string_view appel,
                                 std::initializer_list<std::int32_t> attendus = {});

}  // namespace kvo
