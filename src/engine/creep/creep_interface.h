// The engine interface of the creep mechanics: the permanent and final
// solicitations of a section under creep, and the shutdown that releases the
// creep model in place of the calculation model. No calculation of the
// application calls them.
//
// Efforts (N, My, Mz) in MN and MN·m, 3 values; plane (e0, ky, kz), 3 values,
// given as the start plane and returned as the plane found. Every failure is
// recorded under the routine's name ("SC2_Solliciter_Permanent_Section",
// "SC2_Solliciter_Final_Section"); in the engine's stop mode every one of
// them, 49010 and 49020 included, stops the run.
#pragma once

#include <cstdint>
#include <span>

#include "engine/creep/creep_equilibrium.h"

namespace kvo {

// Builds the creep model of the section for the limit state and searches its
// permanent plane; gives the plane at the start of each pass and the pass
// count. The creep model stays built. A plane or efforts of another size than
// 3 give 42010 or 42020 (detail the size); a section not found 47040.
void SC2_SOLLICITER_PERMANENT_SECTION(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                                      std::span<const double> efforts, std::span<double> deform_section,
                                      creep::TableauPermanent& tab_deform_section, std::int32_t& nb_passes,
                                      SC2_STATUT& statut);

// Builds the creep model again and searches the final plane over the
// permanent stages; the creep model is released whatever the outcome. A pass
// count outside 1 to 10 gives (42000, the count) before anything is built.
void SC2_SOLLICITER_FINAL_SECTION(bool strict, std::int32_t num_section, std::int32_t num_etat_lim,
                                  const creep::TableauPermanent& tab_deform_section, std::int32_t nb_passes,
                                  std::span<const double> efforts, std::span<double> deform_section,
                                  SC2_STATUT& statut);

// Empties the engine store as SC2_QUITTER does, releasing the creep model in
// place of the calculation model, and gives the parameters their initial
// values.
void SC2_G_QUITTER();

}  // namespace kvo
