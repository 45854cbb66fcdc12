// The set-up of a design request, before any optimisation: the reference
// area of every designable zone, starting fill coefficients with which every
// loading is balanced, and the design variables with their mirrored pairs.
//
// They work on the section held in the design data (GLOB_SECTION,
// GLOB_PT_ZONES, NZ, NE). A loading j is its limit state TAB_NUM_ETAT_LIM(j),
// its saved section state TAB_NUM_ETAT(j) and its efforts TAB_EFFORTS(j)
// (N, My, Mz; MN, MN·m). Areas in square metres.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/store/status.h"

namespace kvo {

// Trial steel areas of the initial-coefficient search.
inline constexpr std::int32_t DIM_NB_ESSAIS = 47;

// Trial area k (1 to 47): 1e-20, then 1.5e-6 × 1.5^(k - 2).
double TAB_SECT_ACIER_MAX(std::int32_t k);

// The largest effort (its largest component, MN or MN·m) of a set whose
// trial areas are the table's: the second, 1.5 mm2 of steel, carries some
// 6.5E-4 MN at its yield. A set of smaller efforts has the table scaled by
// its largest effort over this one, so that its trial areas stand as far
// above its least as a set of efforts of this size finds them: the box
// girder under efforts of 1E-12 MN would otherwise start 6E8 times above
// its least, and its methods, whose steps are measured against the trial
// area, stop there.
inline constexpr double DIM_EFFORT_ESSAIS = 1.0e-3;

// The largest component of the efforts given, in absolute value (MN or
// MN·m; 0 for none).
double DIM_PLUS_GRAND_EFFORT(std::span<const std::array<double, 3>> efforts);

// The factor of the trial areas for the efforts given (1, or less than 1
// for a set of efforts below DIM_EFFORT_ESSAIS).
double DIM_ECHELLE_ESSAIS(std::span<const std::array<double, 3>> efforts);

// GLOB_SURFACES: the net area of each designable zone, measured at the first
// loading that activates it (0 for the other zones); designable zones start
// at coefficient 0. A designable cloud or profile without matter is given
// 1e-4. A designable active zone without positive area: (53000, its number).
// Failures are recorded under "LOC_Surface_Zones".
void LOC_SURFACE_ZONES(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                       std::span<const std::int32_t> TAB_NUM_ETAT, SC2_STATUT& statut);

// Gives every active designable zone the same trial area, raised through the
// trial table (scaled by DIM_ECHELLE_ESSAIS) until each loading in turn is balanced within the law bounds;
// the trial index never goes back. Saves every zone's coefficient into
// GLOB_SAUVE_C_REMPL; GLOB_SURFACE_ESSAI keeps the last area. A loading still
// unbalanced at the 47th area: (53010, 0). Failures are recorded under
// "LOC_Init_C_Remplissage".
void LOC_INIT_C_REMPLISSAGE(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                            std::span<const std::int32_t> TAB_NUM_ETAT,
                            std::span<const std::array<double, 3>> TAB_EFFORTS, SC2_STATUT& statut);

// The earlier form of the search: 25 trial areas from 15 cm², the first
// solicitation with the coefficients as they stand. No caller.
void LOC_INIT_C_REMPLISSAGE_OLD(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                                std::span<const std::int32_t> TAB_NUM_ETAT,
                                std::span<const std::array<double, 3>> TAB_EFFORTS, SC2_STATUT& statut);

// The design variables: every zone becomes active; each measured zone gets
// its own variable (kind 1), followed by one variable per earlier measured
// zone whose stiffness terms at the zero plane mirror its own (kind 2 under
// z -> -z, else kind 3 under y -> -y). SYM_VARS(v) the kind, RANGS_ZONES
// (2 per variable, later zone first) the ranks; both zeroed first and sized
// for NZ (NZ + 1) / 2 variables. A failed model build is recorded under
// "LOC_Init_Vars".
void LOC_INIT_VARS(std::int32_t num_etat_lim, std::int32_t& nb_vars, std::span<std::int32_t> SYM_VARS,
                   std::span<std::int32_t> RANGS_ZONES, SC2_STATUT& statut);

}  // namespace kvo
