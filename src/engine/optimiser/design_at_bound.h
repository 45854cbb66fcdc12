// The areas at the set's lower bound, tried before the methods where the
// search ends the design: the set-up's areas, or the split of the bound
// that balances the loading of most tension, scaled to total just above
// the bound (design_bound.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/store/status.h"

namespace kvo {

// True with the zones holding the set-up's areas scaled to total just above
// the set's lower bound, where the judge accepts them: no areas total less
// (by more than 1E-6 of the bound), and the search that ends the design
// stops there at once. A set of pure tensions on zones placed symmetrically
// is designed so, where the methods' programmes on its loadings took a
// hundred iterations and more (200 tensions: 182) and left areas the judge
// refused. Where those areas do not balance the loading of most tension
// with every designable fibre at the bound's stress (zones not placed
// symmetrically about it), the split that does (the split of the bound that balances it) is
// judged instead, and the set-up's after it where the judge refuses it: two
// zones under a pure tension, designed at |N| / fyd in one judgement where
// the methods and the search took five moves along a capacity. False (the
// zones as they were) where the set has no bound, a variable has a minimum,
// or the judge refuses them.
bool DIM_AIRES_A_LA_BORNE(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                          std::span<const std::array<double, 3>> efforts, SC2_STATUT& statut);

}  // namespace kvo
