// The capacity of a loading at the areas set on the zones: how much its
// efforts may grow and still be balanced, as the design's judge decides
// (design_judge.h). The search's programme takes these capacities and
// their slopes as the areas move.
#pragma once

#include <cstddef>

#include "engine/optimiser/design_judge.h"

namespace kvo {

// The precision of the halving, the largest capacity sought (a loading
// that can grow by as much binds nothing), the first step of the search
// about a guess.
inline constexpr double DIM_CAPACITE_PRECISION = 2.0e-8;
inline constexpr double DIM_CAPACITE_MAXI = 1.0;
inline constexpr double DIM_CAPACITE_PAS = 1.0e-4;

// The capacity of loading k at the areas set on the zones: the largest t
// (to DIM_CAPACITE_PRECISION) for which (1 + t) times its efforts are
// balanced, sought about `guess`; DIM_CAPACITE_MAXI when it is larger,
// -0.5 when even half the efforts are not balanced.
//
// The halving asks Newton's search alone (see `DIM_JUGE::porte`), then the
// full judge at the least step it refused: where the full judge refuses it
// too, it refuses every larger step the halving refused, and the capacity
// is the one the full judge's halving finds; where it accepts it, the
// halving is made again with the full judge.
double DIM_CAPACITE(DIM_JUGE& juge, std::size_t k, double guess);

}  // namespace kvo
