// The design of the steel of a section: the fill coefficients of its
// designable zones such that every loading is balanced within the bounds of
// the laws at the least weighted steel area.
//
// A loading is an engine limit-state number, the number of a saved section
// state (activations and imposed deformations) and three target efforts
// (N, My, Mz; MN, MN·m). The result is left in the zones' fill coefficients;
// the section's state is recalled as it was at entry.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/diagram/interaction_diagram.h"
#include "engine/store/status.h"

namespace kvo {

struct GBD_SECT;

// The engine's design entry: clears the error stack, finds the section,
// checks that the lists have one entry per loading (else (42000, 0)) and the
// efforts 3 rows (else (42020, the row count)), then designs. Failures are
// recorded under "SC2_Dimensionner"; 53010, 53020, 53030 and 53050 come
// back in stop mode.
void SC2_DIMENSIONNER(std::int32_t num_section, std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                      std::span<const std::int32_t> TAB_NUM_ETAT, const DiagramTable& EFFORTS_SECTION,
                      std::optional<std::int32_t> option, SC2_STATUT& statut);

// The detail of 53010 when the set-up found areas but neither the methods
// nor the certifying search found any that balance every loading within the
// bounds (0: no trial area of the set-up balances the loadings).
inline constexpr std::int32_t DIM_SANS_AIRES_EQUILIBRANTES = 1;

// The fraction of the set's largest effort (its largest component, MN or
// MN·m) below which an effort is designed as zero: it asks no area the
// design could tell from none (areas below 1E-9 of the total are made 0),
// and below about 1E-154 MN the squares of its residuals underflow, so that
// no equilibrium of it could be judged. Far below any effort an engineer
// writes beside another: the same set at any scale keeps every effort.
inline constexpr double DIM_EFFORT_EVANESCENT = 1.0e-100;

// The efforts as the design takes them: each below DIM_EFFORT_EVANESCENT
// of the largest made (0, 0, 0).
std::vector<std::array<double, 3>> DIM_EFFORTS_SANS_EVANESCENTS(std::span<const std::array<double, 3>> efforts);

// The design. Status: (0, 1) method 1 succeeded; (0, 2) method 2 did after
// method 1; (0, 0) no loading has any strain inequality (every designable
// zone then gets 0.01) or no loading is given (nothing done); (53020, m)
// areas that balance every loading but that no method nor the search showed
// to be the least, where both methods failed before the search (or the
// single variable's areas were not brought to the least; m the method whose
// areas are set): areas the search could not certify after the methods
// found some are designed, status (0, m), the trace saying what was proved
// (design_search.h); (53050, 0) both
// methods failed and nothing followed them, a failed design: no areas were
// shown to balance every loading (ERR_ECHEC_METHODES); (53010, 0) no trial
// area balances the
// loadings; (53010, DIM_SANS_AIRES_EQUILIBRANTES) no areas found that
// balance every loading; (53030, the programme's loadings) a programme, the
// first or one grown by the loadings found violated, beyond
// GLOB_TAILLE_PROGRAMME_MAXI bytes; (40010, 0) memory; any other the
// failing step's. Failures are recorded under "DIM_Dimensionner". The design
// data are released on every way out. The efforts are taken as
// DIM_EFFORTS_SANS_EVANESCENTS gives them, but where the designed areas do
// not carry an effort so taken as zero, judged raised to the floor along its
// own direction (a pure moment on a section that needs no steel for the
// others): the design is then made again with that effort at the floor, so
// that its direction gets the steel it asks.
void DIM_DIMENSIONNER(GBD_SECT& section, std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                      std::span<const std::int32_t> TAB_NUM_ETAT, std::span<const std::array<double, 3>> TAB_EFFORTS,
                      std::optional<std::int32_t> option, SC2_STATUT& statut);

}  // namespace kvo
