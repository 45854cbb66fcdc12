// Builders of the piecewise-linear stress-strain laws: the multi-linear law
// through a table of points, and from it the linear, bilinear, elastoplastic
// and steel plateau laws, and the laws of the three mechanical pseudo limit
// states (gross, net and homogenised section) of each kind of material.
//
// Compression and shortening are positive: a steel in tension works at
// negative strains and stresses. Stresses in MPa, strains without unit. An
// optional real given as ENGINE_NON_DONNE counts as not given. Each builder
// gives a complete law (with its bounds and hole type) or none at all, and
// records a failure under its own name after emptying the error stack first,
// as every interface routine does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/store/status.h"

namespace kvo {

// Law types of SC2_LOI_LIN_BILIN.
inline constexpr std::int32_t LOI_NULLE = 10000;          // no stress at any strain
inline constexpr std::int32_t LOI_LINEAIRE = 10010;       // E.strain everywhere
inline constexpr std::int32_t LOI_LINEAIRE_POSITIVE = 10020;  // 0 below zero strain, E.strain above
inline constexpr std::int32_t LOI_LINEAIRE_NEGATIVE = 10030;  // E.strain below zero strain, 0 above

// The law through the points (tab_epsilons[j], tab_sigmas[j]), j = 0..m,
// m >= 1, strains strictly increasing: one segment per pair of points, the
// first and last segments extended without limit. Then its hole type (when
// given) and both bounds (absent ones mean no bound). Refusals: fewer than two
// points 43000; another number of stresses 42000 (detail their number);
// strains not increasing 43020 (detail the segment, from 1, of the smallest
// step); those of the creation; a hole type or bounds refused (43030, 43040),
// the law then deleted again.
void SC2_LOI_MULTI_LIN(std::int32_t num_materiau, std::int32_t num_etat_lim, std::span<const double> tab_epsilons,
                       std::span<const double> tab_sigmas, std::optional<double> borne_basse,
                       std::optional<double> borne_haute, std::optional<std::int32_t> type_trou,
                       SC2_STATUT& statut);

// A linear law of one of the four types, with optional stress limits turned
// into strain bounds (limit / E). Refusals: modulus not positive (or not zero
// for the null law) 55000; a limit given to the null law, below 0 for type
// 10020 or above 0 for type 10030 55020; another type 55010 (detail the type).
void SC2_LOI_LIN_BILIN(std::int32_t num_materiau, std::int32_t num_etat_lim, std::int32_t type_loi,
                       std::optional<double> module, std::optional<double> sigma_min,
                       std::optional<double> sigma_max, std::optional<std::int32_t> type_trou, SC2_STATUT& statut);

// The concrete bilinear law: no stress in tension, linear rise to f at
// epsilon_c3, plateau f beyond; upper bound epsilon_cu3. f <= 0 gives 55030.
void SC2_LOI_BETON_BILIN(std::int32_t num_materiau, std::int32_t num_etat_lim, double f, double epsilon_c3,
                         double epsilon_cu3, SC2_STATUT& statut);

// The elastoplastic law: elastic to (epsilon_y, f_y), hardening to
// (epsilon_u, f_u), in tension and, when symmetric, in compression (otherwise
// no stress for positive strains). With the limits switch on, the strain
// bounds are read off the symmetric law at the two stress limits (no bound for
// a limit beyond f_u). f_y <= 0 or f_y > f_u gives 55030.
void SC2_LOI_ELASTOPLASTIQUE_AVEC_BORNES(std::int32_t num_materiau, std::int32_t num_etat_lim, double epsilon_y,
                                         double f_y, double epsilon_u, double f_u, bool avec_limites,
                                         double sigma_min, double sigma_max, bool symetrique, std::int32_t type_trou,
                                         SC2_STATUT& statut);

// The reinforcing-steel plateau law: elastic to f_y at f_y/E, then a line to
// f_u (default f_y) at epsilon_u (default 0.01), in tension and, when
// compressed steel works (default), in compression; lower bound -epsilon_u,
// hole type 2002. Refusals: f_y <= 0 or f_u < f_y 55030, then E <= 0 55000.
void SC2_LOI_PASSIF_PALIER(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_y,
                           std::optional<double> f_u, std::optional<double> epsilon_u,
                           std::optional<bool> comprimes, SC2_STATUT& statut);

// The prestressing-steel plateau law: a line from (-epsilon_u, -f_u) to
// (-f_p/E, -f_p), then E.strain above; lower bound -epsilon_u. Refusals as
// for the reinforcing steel.
void SC2_LOI_ACTIF_PALIER(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_p,
                          std::optional<double> f_u, std::optional<double> epsilon_u, SC2_STATUT& statut);

// The Eurocode 2 ultimate law of reinforcing steel: the plateau law.
void SC2_LOI_PASSIF_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_y,
                            std::optional<double> f_u, std::optional<double> epsilon_u,
                            std::optional<bool> comprimes, SC2_STATUT& statut);

// The Eurocode 2 ultimate law of prestressing steel: elastic limit 0.9.f_pk,
// hardening line to f_pk at epsilon_u.
void SC2_LOI_ACTIF_EC2_ELU(std::int32_t num_materiau, std::int32_t num_etat_lim, double module, double f_pk,
                           std::optional<double> epsilon_u, SC2_STATUT& statut);

// The mechanical laws (gross, net, homogenised section) of concrete: unit laws
// with hole types 2003, 2000, 2000.
void SC2_LOI_BETON_MECA(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                        SC2_STATUT& statut);

// Of reinforcing steel: unit law (2003), null law (2002), E.strain (2002).
void SC2_LOI_PASSIF_MECA(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double module,
                         SC2_STATUT& statut);

// Of structural steel: three unit laws of hole type 2001.
void SC2_LOI_CHARPENTE_MECA(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim,
                            SC2_STATUT& statut);

// Of prestressing steel: unit law (2003), null law (2000), E.strain (2000).
void SC2_LOI_ACTIF_MECA(std::int32_t num_materiau, std::span<const std::int32_t> tab_num_etat_lim, double module,
                        SC2_STATUT& statut);

}  // namespace kvo
