// Engine interface for saved section states: save the state part of every
// zone of a section under a number, delete it, recall it, or complete the
// section from the zones that were active in it.
#pragma once

#include <cstdint>
#include <span>

#include "engine/store/status.h"

namespace kvo {

// Saves every zone's state with the current load frame and the given strain
// plane (3 values, else 42010 with the size); an existing number gives 46000,
// except the design's working state, which is replaced.
void SC2_CREER_ETAT(std::int32_t num_section, std::int32_t num_etat, std::span<const double> deformee,
                    SC2_STATUT& statut);
// Removes a saved state; 46010 when absent.
void SC2_SUPPRIMER_ETAT(std::int32_t num_section, std::int32_t num_etat, SC2_STATUT& statut);
// Restores the frame, the saved plane (3 values, else 42010) and every
// zone's state; zones made after the saving come back inactive. On failure
// the plane is set to zeros and no zone changes.
void SC2_RAPPELLER_ETAT(std::int32_t num_section, std::int32_t num_etat, std::span<double> deformee,
                        SC2_STATUT& statut);
// As the recall, but only zones active in the saved state take their saved
// state; the others keep theirs.
void SC2_COMPLETER_ETAT(std::int32_t num_section, std::int32_t num_etat, std::span<double> deformee,
                        SC2_STATUT& statut);

}  // namespace kvo
