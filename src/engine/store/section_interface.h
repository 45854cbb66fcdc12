// Engine interface for sections, their load frame and their points.
//
// Every routine clears the engine error stack, finds its section by number,
// does its work through the section record, and reports a failure under its
// own name after the inner routines have reported theirs. Outputs are
// scalars given by the caller; a failing read gives zeros.
#pragma once

#include <cstdint>

#include "engine/store/status.h"

namespace kvo {

// Creates an empty section in its own axes; an existing number gives 47030.
void SC2_CREER_SECTION(std::int32_t num_section, SC2_STATUT& statut);
// The numbers of zones, points and saved states of the section.
void SC2_LIRE_SECTION(std::int32_t num_section, std::int32_t& nbre_zones, std::int32_t& nbre_points,
                      std::int32_t& nbre_etats, SC2_STATUT& statut);
// Removes the section with its points, zones and saved states.
void SC2_SUPPRIMER_SECTION(std::int32_t num_section, SC2_STATUT& statut);
// Adds a deep copy of a section under a new number; an existing new number
// gives 47030 and nothing is added.
void SC2_COPIER_SECTION(std::int32_t num_source, std::int32_t num_nouvelle, SC2_STATUT& statut);
// Sets the load frame: origin (y0, z0) in metres, angle in radians; its
// cosine and sine are computed here, once.
void SC2_FIXER_REPERE_SOLLICITATION(std::int32_t num_section, double y0, double z0, double angle,
                                    SC2_STATUT& statut);
// The origin and angle of the load frame.
void SC2_LIRE_REPERE_SOLLICITATION(std::int32_t num_section, double& y0, double& z0, double& angle,
                                   SC2_STATUT& statut);
// Creates a point (metres, section axes); an existing number gives 44000.
void SC2_CREER_POINT(std::int32_t num_section, std::int32_t num_point, double y, double z, SC2_STATUT& statut);
// Removes a point; zones that list it still list it. 44010 when absent.
void SC2_SUPPRIMER_POINT(std::int32_t num_section, std::int32_t num_point, SC2_STATUT& statut);
// The point's coordinates (metres, section axes); 44010 when absent.
void SC2_LIRE_POINT(std::int32_t num_section, std::int32_t num_point, double& y, double& z, SC2_STATUT& statut);
// Gives a point new coordinates under the same number (removal, then
// creation); a missing point gives 44010 and creates nothing, and a failed
// creation puts the old point back.
void SC2_MODIFIER_POINT(std::int32_t num_section, std::int32_t num_point, double y, double z, SC2_STATUT& statut);

}  // namespace kvo
