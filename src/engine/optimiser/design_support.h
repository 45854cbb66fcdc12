// The design optimisers' support routines, over the design data: the
// equilibrium column of one design variable, an area increment applied to its
// zones' fill coefficients, the zones' coefficients read and set at once, the
// rows preferred for the solver's first basis. None
// returns a status or stops the run.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/store/context.h"
#include "engine/store/trace.h"

namespace kvo {

// The fill coefficient of every zone of the design (GLOB_PT_ZONES order).
std::vector<double> LOC_COEFFICIENTS_ZONES();

// Sets the fill coefficient of every zone of the design, as read by
// LOC_COEFFICIENTS_ZONES or saved by the set-up (GLOB_SAUVE_C_REMPL).
void LOC_FIXER_COEFFICIENTS_ZONES(std::span<const double> coefficients);

// The efforts (N, My, Mz; MN, MN·m) that one unit of steel area of variable
// v (1 to GLOB_NB_VARS) adds to the section at the strain plane: the mean,
// over its zones, of each zone's efforts per unit of its own area. An
// inactive zone adds nothing but still counts. The calculation model of the
// current loading must be built.
void LOC_MAT_ACIER(std::int32_t v, const std::array<double, 3>& plan,
                   std::array<double, 3>& MAT_ACIER);

// Shares the area increment (m², negative to remove steel) equally over the
// zones of variable v and stores each zone's new fill coefficient, floored at
// 0, unchecked; each zone writes its new coefficient on the design trace.
void LOC_MODIF_C_REMPLISSAGE(std::int32_t v, double increment);

// Marks with 1 the rows preferred for the first basis: choice 1 the bound
// rows and rows NL - 6·NE + 1 to NL - 3·NE, choice 2 the bound rows and the
// last 6·NE rows; any other choice marks nothing. The rows after the bound
// rows are counted back from the last row of the programme: with several
// loadings they are not the loadings' own equilibrium rows.
void LOC_CHOISIR_UNE_BASE_PREFERENCIELLE(std::int32_t choix, std::span<std::int32_t> I_LIGNE);

}  // namespace kvo
