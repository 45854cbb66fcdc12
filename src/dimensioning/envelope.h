// The envelope of the designed filling coefficients over the sets of a DIME
// block, the change of designed steel between two passes, and the
// write-back of the envelope into the explicit reinforcement.
#pragma once

#include <cstdint>
#include <string_view>

namespace kvo {

// Keeps, for each designable zone by rank, the largest coefficient reached
// over the sets designed so far.
void KVO_ENVELOPPER_ACIERS_DIMENSIONNES_TOUTES_SOLLICITATIONS(std::string_view nom_section);

// The Euclidean norm (m2) of the zone-by-zone changes of designed area
// between the current and the previous pass; the previous-pass vector then
// equals the current one.
double KVO_VARIATION_QUANTITE_ACIER(std::string_view nom_section);

// Gives each explicit designable zone its envelope coefficient in the
// engine and its minimal bar diameter, and lists its area and diameter
// under the title "Dimensionnement enveloppe du ferraillage explicite".
void KVO_AFFECTER_ACIERS_DIMENSIONNES(std::string_view nom_section, std::int32_t numero_section_sc2);

}  // namespace kvo
