// Law modifications of a zone computed from a permanent stress state, after
// the French prestressed concrete rules (serviceability class III and the
// ultimate limit state).
//
// They create no law: they store in the zone's state the modification
// (m1, m2, m3, m4), under which the zone reads its material's law as
// m1.sigma(e + m2) + (1 - m1).sigma(m4) - sigma(m3), and the zone's reference
// strains (z1, z2). E is the modulus of the zone's material (MPa), sigma the
// permanent stress and a.b a stress (MPa). Both empty the engine error stack
// first; a modulus not positive gives 55000, a missing section or zone the
// status of SC2_FIXER_MODIF_LOIS_ZONE (47040, 45080); failures are recorded
// under the routine's name and leave the zone untouched.
#pragma once

#include <cstdint>

#include "engine/store/status.h"

namespace kvo {

// Class III: m1 as given, m2 = m4 = (sigma - a.b)/E, m3 = sigma/E with the
// switch on and 0 otherwise; z1 = sigma/E, z2 = -a.b/E.
void SC2_LOI_ETAT_PERM_BPEL_III(std::int32_t num_section, std::int32_t num_zone, bool option, double module, double a,
                                double m1, double sigma, double b, SC2_STATUT& statut);

// Ultimate limit state: as class III with m1 = 1 and z2 = 0.
void SC2_LOI_ETAT_PERM_BPEL_ELU(std::int32_t num_section, std::int32_t num_zone, bool option, double module, double a,
                                double sigma, double b, SC2_STATUT& statut);

}  // namespace kvo
