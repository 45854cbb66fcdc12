// The strain planes of a section under creep, over the creep model: the
// section's efforts for a plane and its loading stages, the Newton search of
// the balancing plane for a number of stages, the permanent plane (the
// search repeated in passes, each adding a stage, until the plane settles)
// and the final plane (one more stage over the permanent ones).
//
// Efforts (N, My, Mz) in MN and MN·m; plane (e0, ky, kz), strain
// e0 + ky z - kz y. Statuses: (0, 0); (49010, zone number) for an equilibrium
// past a law bound when the strains are bounded (`strict`); (49020, 0) for no
// equilibrium; (49030, 0) when ten permanent passes do not settle the plane.
// Nothing is recorded on the error stack here: the interface does.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/creep/creep_model.h"

namespace kvo::creep {

// The plane at the start of each permanent pass (column j for pass j + 1).
using TableauPermanent = std::array<Plan, 10>;

// The relative change of a pass from the old plane to the new one: 0 when
// both are zero, 1 when only the new one is.
double LOC_VARIATION(const Plan& ancien, const Plan& nouveau);

// The section's efforts (and stiffness) for the plane with nb_etapes stages,
// stage j having the plane tab_deform_section[j - 1]: the sum over the
// active entries with a fill coefficient; the status of the first yielding
// entry, or of a failed integration.
void EFF_G_EFFORTS_SECTION(const Plan& deformation, std::int32_t nb_etapes, std::span<const Plan> tab_deform_section,
                           std::array<double, 3>& efforts, std::array<double, 6>* rigidite, SC2_STATUT& statut);

// The Newton search of the plane balancing the efforts with nb_etapes
// stages, the last being the plane sought (written into its column at each
// iteration).
void EFF_G_SOLLICITER_SECTION(bool strict, const std::array<double, 3>& efforts, Plan& deformation,
                              std::int32_t nb_etapes, std::span<Plan> tab_deform_section, SC2_STATUT& statut);

// The permanent plane from the plane given: at most ten passes, pass i
// solving with i stages from the plane found by the previous one (restarts
// at 1.25, 1.25², ... times it when a search fails), until the plane changes
// by no more than 0.001 relatively. Gives the pass count and the plane at
// the start of each pass (the last one holding the plane found).
void EFF_SOLLICITER_PERMANENT_SECTION(bool strict, const std::array<double, 3>& efforts, Plan& deformation,
                                      TableauPermanent& tab_deform_section, std::int32_t& nb_passes,
                                      SC2_STATUT& statut);

// The final plane: the permanent stages (1 to nb_passes, from 1 to 10) and
// one more, solved for the final efforts from the plane given. A pass count
// outside 1 to 10 gives (42000, the count).
void EFF_SOLLICITER_FINAL_SECTION(bool strict, const TableauPermanent& tab_deform_section, std::int32_t nb_passes,
                                  const std::array<double, 3>& efforts, Plan& deformation, SC2_STATUT& statut);

}  // namespace kvo::creep
