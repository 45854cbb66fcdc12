// Engine interface for zones.
//
// Every routine names a zone by its section number and zone number, clears
// the engine error stack, finds the zone, does its work through the zone or
// section record, and reports a failure under its own name after the inner
// routines have reported theirs. Array outputs fill arrays of exactly the
// right size given by the caller; a failing read gives its failure values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/store/status.h"
#include "engine/store/routine_names.h"

namespace kvo {

struct GBD_SECT;
struct GBD_ZONE;

// Creates a zone of a type 1001 to 1004 on the section's points given by
// number: 45000 (detail the type), 45010 no point, 45070 existing number.
void SC2_CREER_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t type, std::int32_t num_materiau,
                    std::span<const std::int32_t> points, SC2_STATUT& statut);
// Removes the zone and its state from every saved state; the points stay.
void SC2_SUPPRIMER_ZONE(std::int32_t num_section, std::int32_t num_zone, SC2_STATUT& statut);
// Removes a point from the section and from the zone's list together; when
// either cannot be done (44010, 45010) neither is.
void SC2_SUPPRIMER_POINT_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_point,
                              SC2_STATUT& statut);
// The zone's type; 1004 on failure.
void SC2_LIRE_TYPE_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t& type, SC2_STATUT& statut);
// The zone's material number; ENGINE_MATERIAU_ABSENT on failure.
void SC2_LIRE_NUM_MATERIAU(std::int32_t num_section, std::int32_t num_zone, std::int32_t& num_materiau,
                           SC2_STATUT& statut);
// The zone's number of points; 0 on failure.
void SC2_LIRE_NBRE_PTS_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t& nbre_points,
                            SC2_STATUT& statut);
// The zone's point numbers in its own order, into an array of exactly its
// number of points (else 45010, detail that number); zeros on failure.
void SC2_LIRE_LISTE_PTS_ZONE(std::int32_t num_section, std::int32_t num_zone, std::span<std::int32_t> points,
                             SC2_STATUT& statut);
// The section's number of zones; 0 on failure.
void SC2_LIRE_NBRE_ZONES(std::int32_t num_section, std::int32_t& nbre_zones, SC2_STATUT& statut);
// The section's zone numbers in increasing order, into an array of exactly
// its number of zones (else 47050, detail that number); zeros on failure.
void SC2_LIRE_LISTE_ZONES(std::int32_t num_section, std::span<std::int32_t> zones, SC2_STATUT& statut);
// Stores the mother number (tested later); the zone's own number gives 45020.
void SC2_FIXER_NUM_ZONE_MERE(std::int32_t num_section, std::int32_t num_zone, std::int32_t num_mere,
                             SC2_STATUT& statut);
// The mother number; ENGINE_SANS_MERE for none and on failure.
void SC2_LIRE_NUM_ZONE_MERE(std::int32_t num_section, std::int32_t num_zone, std::int32_t& num_mere,
                            SC2_STATUT& statut);
// Stores the matter and bulk parameters (the bulk one is the matter one when
// absent), for types 1003 and 1004 only (45000), not negative (45030, 45040).
// Both are checked before either is stored.
void SC2_FIXER_PARAM_ZONE(std::int32_t num_section, std::int32_t num_zone, double matiere,
                          std::optional<double> encombrement, SC2_STATUT& statut);
// Each parameter asked for; 0 on failure.
void SC2_LIRE_PARAM_ZONE(std::int32_t num_section, std::int32_t num_zone, double* matiere, double* encombrement,
                         SC2_STATUT& statut);
// Stores the filling coefficient; type 1001 gives 45000, a negative value 45050.
void SC2_FIXER_C_REMPLISSAGE(std::int32_t num_section, std::int32_t num_zone, double valeur, SC2_STATUT& statut);
// The filling coefficient; 0 on failure.
void SC2_LIRE_C_REMPLISSAGE(std::int32_t num_section, std::int32_t num_zone, double& valeur, SC2_STATUT& statut);
// Gives the mark to each listed point of the zone; a point absent from the
// zone stops there with 44010 (the marks given before stay).
void SC2_FIXER_CRITIQUES(std::int32_t num_section, std::int32_t num_zone, std::span<const std::int32_t> points,
                         std::int32_t marque, SC2_STATUT& statut);
// Switches the zone on or off; totally: the zone and all its descendants,
// after checking the section's mother relation (47000, 47020).
void SC2_ACTIVER_ZONE(std::int32_t num_section, std::int32_t num_zone, bool active, bool totale,
                      SC2_STATUT& statut);
// The zone's activation; false on failure.
void SC2_ACTIVITE_ZONE(std::int32_t num_section, std::int32_t num_zone, bool& active, SC2_STATUT& statut);
// Imposes a strain plane given in the load frame (3 values, else 42010 with
// the size), added to the current one when cumulative; a type other than
// -1328 and 1328 gives 45060 and leaves the zone unchanged.
void SC2_FIXER_DEFORM_ZONE(std::int32_t num_section, std::int32_t num_zone, bool cumul, std::int32_t type_deform,
                           std::span<const double> deformation, SC2_STATUT& statut);
// The deformation type and the imposed plane in the current load frame (3
// values, else 42010); -1328 and zeros on failure.
void SC2_LIRE_DEFORM_ZONE(std::int32_t num_section, std::int32_t num_zone, std::int32_t& type_deform,
                          std::span<double> deformation, SC2_STATUT& statut);
// Stores the law modification (m1, m2, e3, e4) and the two reference strains.
void SC2_FIXER_MODIF_LOIS_ZONE(std::int32_t num_section, std::int32_t num_zone, double m1, double m2, double e3,
                               double e4, double epsilon_1, double epsilon_2, SC2_STATUT& statut);
// The law modification and reference strains; (1, 0, 0, 0) and 0, 0 on failure.
void SC2_LIRE_MODIF_LOIS_ZONE(std::int32_t num_section, std::int32_t num_zone, double& m1, double& m2, double& e3,
                              double& e4, double& epsilon_1, double& epsilon_2, SC2_STATUT& statut);
void SC2_FIXER_INCLINAISONS_ZONE(std::int32_t num_section, std::int32_t num_zone, double premiere, double seconde,
                                 SC2_STATUT& statut);
// The two inclinations; 0, 0 on failure.
void SC2_LIRE_INCLINAISONS_ZONE(std::int32_t num_section, std::int32_t num_zone, double& premiere, double& seconde,
                                SC2_STATUT& statut);
// Stores the designable switch; true on type 1001 gives 45000.
void SC2_FIXER_DIMENSIONNABLE(std::int32_t num_section, std::int32_t num_zone, bool dimensionnable,
                              SC2_STATUT& statut);
// The designable switch; false on failure.
void SC2_LIRE_DIMENSIONNABLE(std::int32_t num_section, std::int32_t num_zone, bool& dimensionnable,
                             SC2_STATUT& statut);
// Sets the creeping switch (a false switch changes nothing).
void SC2_FIXER_FLUANTE(std::int32_t num_section, std::int32_t num_zone, bool fluante, SC2_STATUT& statut);
// The creeping switch; false on failure.
void SC2_LIRE_FLUANTE(std::int32_t num_section, std::int32_t num_zone, bool& fluante, SC2_STATUT& statut);
// Stores the creep coefficient; a negative value gives 45090.
void SC2_FIXER_C_FLUAGE(std::int32_t num_section, std::int32_t num_zone, double valeur, SC2_STATUT& statut);
// The creep coefficient; 0 on failure.
void SC2_LIRE_C_FLUAGE(std::int32_t num_section, std::int32_t num_zone, double& valeur, SC2_STATUT& statut);

}  // namespace kvo
