// The least total area with which one loading alone is balanced, sought
// over the strain planes about a plane that balances it: at each plane the
// section less its designable zones carries some efforts, and each unit of a
// variable's area adds its own, so that the least areas at that plane solve
// a small linear programme (three equations, the variables' areas at least
// their minimums). The plane is then moved while that least falls. It tells
// the search two things its programme over the areas cannot where a
// capacity has a kink (a strain bound reached, the stress of a bar at its
// plateau): areas whose total is that least are the least of the loading
// about its plane, and a lower least is a design of the loading, with its
// areas, that totals less.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvo {

class DIM_JUGE;

// What the search over the planes found.
struct DIM_MOINDRE_PLANS {
  bool trouvee = false;               // false: no plane of the start balances the loading
  double total = 0.0;                 // the least total (m2), the variables' minimums included
  std::vector<double> aires;          // the variables' areas above their minimums there (m2)
  std::array<double, 3> plan{};       // the plane of that least
};

// The most variables whose bases of three the least at a plane goes over.
inline constexpr std::size_t DIM_NB_VARIABLES_PLANS_MAXI = 12;

// Loading k's least over the planes about `depart` (a plane that balances
// it at the zones' present areas), for the design variables `numeros` (from
// 1, each the variable of one zone; three to DIM_NB_VARIABLES_PLANS_MAXI,
// else nothing is sought: `trouvee` false). Every designable zone is to
// hold a positive area: the section's weighing then checks each zone's
// strains against its law's bounds, and a zone beyond them at a plane is
// left without area there. The zones keep their areas. False where the
// loading's model cannot be built (the judge's status says why).
bool DIM_MOINDRE_AIRE_PLANS(DIM_JUGE& juge, std::size_t k, const std::vector<std::int32_t>& numeros,
                            const std::array<double, 3>& depart, DIM_MOINDRE_PLANS& moindre);

// Loading k's least over the planes as DIM_MOINDRE_AIRE_PLANS seeks it, from
// starts spread about the section as well as from `depart`: planes of every
// direction of the neutral axis (24, from the curvature of `depart`), the
// axis through the origin or moved across the section, each scaled to the
// edge of the planes the section admits (some fibre at its strain bound,
// where the steel gives its most); the descent from the three least of all
// the planes weighed. The plane least is not convex in the plane: a loading
// in tension and two bendings on a column's four faces has its least about
// `depart` 5 % above the least about another plane. Still a least over the
// planes tried, no proof over every plane. The zones keep their areas.
// False where the loading's model cannot be built.
bool DIM_MOINDRE_AIRE_PLANS_ETENDUE(DIM_JUGE& juge, std::size_t k, const std::vector<std::int32_t>& numeros,
                                    const std::array<double, 3>& depart, DIM_MOINDRE_PLANS& moindre);

}  // namespace kvo
