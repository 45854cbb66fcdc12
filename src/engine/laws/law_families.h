// Law families named after three design rule sets: the French rules for
// reinforced concrete (BAEL), for prestressed concrete (BPEL, serviceability
// classes I, II and III) and Eurocode 2 (EC2).
//
// A serviceability set builds the three linear laws of one material for the
// three limit states of tab_num_etat_lim at once, with the stress limits that
// its rule set fixes turned into strain bounds (limit / E). An ultimate law
// forwards to the general builder of the same shape. Stresses in MPa, strains
// without unit, compression positive: a tensile stress limit is negative.
// Every routine empties the engine error stack first; a refused check gives
// 55030 recorded under the routine's name, and a law that cannot be built
// gives the status of LOC_3_ETATS_LIM (detail: the entry 1..3), the laws of
// the entries before it staying built.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/store/status.h"

namespace kvo {

// Serviceability sets.

// Reinforced concrete: three compression-only laws E.strain, upper stress
// limit 0.6.f_c. f_c <= 0 gives 55030.
void SC2_LOI_BETON_BAEL_ELS(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double module,
                            double f_c, SC2_STATUT& statut);

// Reinforcing steel under the reinforced concrete rules: laws of modulus
// e1.e2 (tension only when compressed steel is switched off), lower stress
// limits -s1, s2, s3, hole type 2002. s1 <= 0, s2 >= 0 or s3 >= 0 gives 55030.
void SC2_LOI_PASSIF_BAEL_ELS(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                             double e2, double s1, double s2, double s3, std::optional<bool> comprimes,
                             SC2_STATUT& statut);

// Prestressed concrete, class I: linear laws E.strain, lower stress limits
// K.sigma_t + r.f_c (K = 0 without tension, 0.7 otherwise), upper limits
// (A - r).f_c with A = (0.5, 0.6, 0.6), or (0.5, 0.55, 0.55) at an age of 3
// days or less (default age 28); r is the reserve, a fraction of f_c (default
// 0). f_c <= 0 or sigma_t > 0 gives 55030.
void SC2_LOI_BETON_BPEL_ELS_I(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                              double module, double f_c, double sigma_t, bool sans_traction,
                              std::optional<double> reserve, std::optional<std::int32_t> age, SC2_STATUT& statut);

// Reinforcing steel, class I: laws of modulus e1.e2 (tension only when
// compressed steel is switched off), no limits, hole type 2002.
void SC2_LOI_PASSIF_BPEL_ELS_I(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                               double e2, std::optional<bool> comprimes, SC2_STATUT& statut);

// Reinforcing steel, class II: the class I laws.
void SC2_LOI_PASSIF_BPEL_ELS_II(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                                double e2, std::optional<bool> comprimes, SC2_STATUT& statut);

// Prestressing steel, class I: linear laws of modulus e1.e2, no limits.
void SC2_LOI_ACTIF_BPEL_ELS_I(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                              double e2, SC2_STATUT& statut);

// Prestressing steel, class II: the class I laws.
void SC2_LOI_ACTIF_BPEL_ELS_II(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                               double e2, SC2_STATUT& statut);

// Prestressed concrete, class II: as class I with K = 1.5 when the first
// switch is off, (0, 0, 1) when both are on, 0.7 when only the first is on.
void SC2_LOI_BETON_BPEL_ELS_II(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                               double module, double f_c, double sigma_t, bool premier, bool second,
                               std::optional<double> reserve, std::optional<std::int32_t> age, SC2_STATUT& statut);

// Prestressed concrete, class III: compression-only laws E.strain, upper
// stress limits f_c.(0.5, 0.6, 0.6), lower limit 0 on the first law when both
// switches are on. f_c <= 0 gives 55030.
void SC2_LOI_BETON_BPEL_ELS_III(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                                double module, double f_c, bool premier, bool second, SC2_STATUT& statut);

// Reinforcing steel, class III: laws of modulus e1.e2 (tension only when
// compressed steel is switched off), hole type 2002, lower stress limits
// (-0.35.s1, -0.35.s1, s2) with the switch on, s2 on all three otherwise.
// s1 <= 0 or s2 >= 0 gives 55030.
void SC2_LOI_PASSIF_BPEL_ELS_III(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                                 double e2, double s1, double s2, std::optional<bool> comprimes, bool option,
                                 SC2_STATUT& statut);

// Prestressing steel, class III: linear laws of modulus e1.e2, lower stress
// limits (none, s1, s2) with the switch on, (none, s2, s2) otherwise.
// s1 >= 0 or s2 >= 0 gives 55030.
void SC2_LOI_ACTIF_BPEL_ELS_III(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double e1,
                                double e2, double s1, double s2, bool option, SC2_STATUT& statut);

// Ultimate laws.

// Concrete: the parabola-rectangle law.
void SC2_LOI_BETON_BAEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c2,
                            double epsilon_cu2, SC2_STATUT& statut);
void SC2_LOI_BETON_BPEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c2,
                            double epsilon_cu2, SC2_STATUT& statut);
void SC2_LOI_BETON_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c2,
                           double epsilon_cu2, SC2_STATUT& statut);

// Concrete: the bilinear law.
void SC2_LOI_BETON_BILIN_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c3,
                                 double epsilon_cu3, SC2_STATUT& statut);

// Reinforcing steel: the plateau law at f_y (no hardening).
void SC2_LOI_PASSIF_BAEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_y,
                             std::optional<double> epsilon_u, std::optional<bool> comprimes, SC2_STATUT& statut);
void SC2_LOI_PASSIF_BPEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_y,
                             std::optional<double> epsilon_u, std::optional<bool> comprimes, SC2_STATUT& statut);

// Prestressing steel: the plateau law at f_p (no hardening).
void SC2_LOI_ACTIF_BPEL_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_p,
                            std::optional<double> epsilon_u, SC2_STATUT& statut);

}  // namespace kvo
