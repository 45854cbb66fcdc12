// The engine's interface routines for stress-strain laws: create, delete and
// copy a law, read it back, and set and read its hole type and strain bounds.
//
// Each routine empties the engine error stack first, finds the law of the pair
// (material number, limit-state number) and, on failure, records the status
// under its own name after the records of the routines below it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/laws/law.h"
#include "engine/store/status.h"

namespace kvo {

// Labels under which a law's hole type is printed.
inline constexpr std::int32_t TYPE_TROU_ENCOMBREMENT = 2000;  // "EMCOMBREMENT"
inline constexpr std::int32_t TYPE_TROU_MATERIAU = 2001;      // "MATERIAU"
inline constexpr std::int32_t TYPE_TROU_SANS_TROU = 2002;     // "SANS_TROU"
inline constexpr std::int32_t TYPE_TROU_BRUT = 2003;          // "BRUT"

// Creates the law from its interval starts (one per interval) and its
// coefficients (degree + 1 rows, one column per interval) and adds it to the
// law list. Refusals: those of GBD_LOI_CREER (43000, 43010, 42000, 43020,
// 40000), and 43050 (detail the material) for a pair that already has a law.
void SC2_CREER_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, std::span<const double> epsilons,
                   const GBD_LOI_COEFFS& coeffs, SC2_STATUT& statut);

// Removes the law of the pair; 43060 when there is none.
void SC2_SUPPRIMER_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, SC2_STATUT& statut);

// Adds a whole copy of the source law (tables, hole type, bounds) under the
// target pair; 43060 without source law, 43050 (detail the target material)
// when the target pair already has a law.
void SC2_COPIER_LOI(std::int32_t num_materiau_source, std::int32_t num_etat_lim_source,
                    std::int32_t num_materiau_cible, std::int32_t num_etat_lim_cible, SC2_STATUT& statut);

// The law's number of intervals and degree (0 and -1 without law).
void SC2_LIRE_DIMS_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, std::int32_t& nbre_intervalles,
                       std::int32_t& degre, SC2_STATUT& statut);

// Copies of the law's interval starts and coefficients into tables of exactly
// the law's sizes (n starts; degree + 1 rows and n columns); other sizes give
// 42000. On any failure both tables are set to zero.
void SC2_LIRE_TABS_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, std::span<double> epsilons,
                       GBD_LOI_COEFFS& coeffs, SC2_STATUT& statut);

// Sets the hole type (2000 to 2003, otherwise 43030 and the law unchanged).
void SC2_FIXER_TYPE_TROU(std::int32_t num_materiau, std::int32_t num_etat_lim, std::int32_t type_trou,
                         SC2_STATUT& statut);

// Reads the hole type (2000 without law).
void SC2_LIRE_TYPE_TROU(std::int32_t num_materiau, std::int32_t num_etat_lim, std::int32_t& type_trou,
                        SC2_STATUT& statut);

// Replaces both strain bounds; a bound absent or equal to ENGINE_NON_DONNE is
// no bound. A lower bound not below the upper one gives 43040, law unchanged.
void SC2_FIXER_BORNES_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, std::optional<double> basse,
                          std::optional<double> haute, SC2_STATUT& statut);

// Reads both strain bounds (ENGINE_NON_DONNE for no bound; 0 without law).
void SC2_LIRE_BORNES_LOI(std::int32_t num_materiau, std::int32_t num_etat_lim, double& basse, double& haute,
                         SC2_STATUT& statut);

}  // namespace kvo
