// The adjustment of the designable automatic reinforcement layouts to the
// envelope of a DIME block: the first bar size of a zone's selection that
// carries its steel at every position, or the zone laid out again with more
// bars of the selection's last size.
#pragma once

#include <cstdint>
#include <string_view>

#include "zones/zone.h"

namespace kvo {

// Adjusts every designable automatic layout of the section and writes the
// chapter "Dimensionnement enveloppe du ferraillage automatique" with the
// total reinforcement percentage. verdict: every re-laid zone kept its
// prescribed spacings; chapitre: the chapter was written.
void KVO_AJUSTER_FERRAILLAGES_AUTOMATIQUES(std::string_view nom_section, std::int32_t numero_section_sc2,
                                           bool& verdict, bool& chapitre);

// Gives the zone the bars that carry the required area (m2): ok false when
// a re-layout missed the prescribed spacings; aire_placee the steel placed
// (m2), every bar of a group counted. A re-layout that places less than the
// required area is a command error that stops the run.
void KVO_AJUSTER_FERRAILLAGE_AUTOMATIQUE(KVO_FERRAILLAGE& zone, std::int32_t numero_section_sc2,
                                         std::int32_t numero_zone_sc2, double aire_requise, bool& ok,
                                         double& aire_placee);

}  // namespace kvo
