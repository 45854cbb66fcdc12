// Cable tensions of a prestress effort (TENS PREC zone POIN point TENS
// tension INJE rho | NON_ ... FIN_TENS), their checks, and the accessors
// that hand them to the calculations as parallel lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cable_records.h"
#include "core/effort_records.h"

namespace kvo {

// One TENS sub-block, from the word after TENS to FIN_TENS, into the
// effort's tensions; the section is the effort's.
void KVO_DECODER_TENSIONS(KVO_EFFORT& effort, bool& erreur);

// Reports a point number already used by a tension of the effort.
void KVO_VERIFICATION_NON_REPETITION_TENSION(const KVO_EFFORT& effort, const KVO_TENSION& tension, bool& erreur);

// Reports each tension whose prestressing zone lies in none of the zones
// active in the current phase.
void KVO_CONTROLE_TENSIONS_PHASE(const KVO_EFFORT& effort, std::string_view nom_section,
                                 const std::vector<std::string>& noms_zones_phases_courantes, bool& erreur);

// One element per tension of the effort, in order: the tension (MPa), rho
// (not given for a cable not injected), the engine zone of the cable, the
// prestressing zone's name (32 characters).
std::vector<double> KVO_GET_TENSIONS_EFFORT_P(const KVO_EFFORT& effort);
std::vector<double> KVO_GET_RHOS_EFFORT_P(const KVO_EFFORT& effort);
std::vector<std::int32_t> KVO_GET_ZONES_CABLES_EFFORT_P(std::string_view nom_section, const KVO_EFFORT& effort);
std::vector<std::string> KVO_GET_NOMS_CABLES_EFFORT_P(const KVO_EFFORT& effort);

}  // namespace kvo
