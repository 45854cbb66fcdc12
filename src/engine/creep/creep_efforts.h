// The contribution of one entry of the creep model to the section's efforts:
// its own matter integrated with its own law over the loading stages, less
// what each daughter takes from it (integrated with the same law and
// planes), the whole times its fill coefficient.
//
// Efforts (N, My, Mz) in MN and MN·m; stiffness packed K11, K12, K22, K13,
// K23, K33. The status carries (49010, zone number) for the first entry
// found past its law's bounds; later ones leave it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/creep/creep_model.h"

namespace kvo::creep {

// The contribution of the active entry of that rank for the section's plane
// and its plane at each of the nb_etapes stages.
void LOC_G_EFFORTS_ZONE(CreepContext& c, std::int32_t rang, const Plan& deformation, std::int32_t nb_etapes,
                        std::span<const Plan> tab_deform_section, std::array<double, 3>& efforts,
                        std::array<double, 6>* rigidite, SC2_STATUT& statut);

// The stiffness of the entry of that rank at the zero plane, one stage; six
// zeros for an inactive entry. Its status is dropped.
void EFF_G_MAT_ZONE(std::array<double, 6>& matrice, std::int32_t rang);

// The efforts of the entry of that rank for a unit fill coefficient, less
// what its mother's law gives over its room; zeros for an inactive entry.
// Its status is dropped.
void EFF_G_MAT_ACIER(std::array<double, 3>& efforts, std::int32_t rang, const Plan& deformation);

}  // namespace kvo::creep
