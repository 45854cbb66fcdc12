// The slopes of a loading's capacity taken at the plane of its edge, where
// the capacity is reached: instead of one capacity sought again per area
// moved each way, the section's own stiffness says how the capacity moves.
//
// At the edge the plane D balances (1 + t) times the loading's efforts and
// sits on an admissible strain bound a·D = b. As the areas y move by dy and
// the capacity by dt, the plane keeps both: K·dD + S·dy = E·dt and
// a·dD = 0, where K is the section's stiffness at D, S the efforts of each
// area per unit of it at D and E the efforts that t multiplies. With
// u = adj(K)·a (K⁻¹·a up to the determinant, which cancels):
// dt = (u·S·dy) / (u·E). Where several bounds meet at the edge (a row of
// bars and the concrete's fibre both at their limits), each stands for one
// side of a kink: the capacity rises by the least of their rises and falls
// by the greatest of their falls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvo {

class DIM_JUGE;

// The strain, as a fraction of a bound's own, within which the plane of a
// capacity's edge stands at that bound. The capacity is found to 2e-8 of
// the efforts, which leaves its plane far closer to the bound it stops on;
// a second bound as close meets the first at a kink of the capacity.
inline constexpr double DIM_BORD_PROCHE = 1.0e-4;

// What the slopes at an edge read of the section there.
struct DIM_BORD {
  std::array<double, 6> raideur{};      // K at the plane, packed K11, K12, K22, K13, K23, K33
  std::array<double, 3> par_capacite{};  // E: the efforts that the capacity multiplies
  std::vector<std::array<double, 3>> bornes;   // a of each bound at its limit there
  std::vector<std::array<double, 3>> par_aire;  // S: each area's efforts per unit of it (m²)
};

// The slopes of the capacity at the edge `b`, per unit of the total area
// `total`, as each area rises (`hausse`) and as it falls (`baisse`, a loss
// of capacity per unit of fall, never below the rise's). False, nothing
// set, where the plane does not tell them: no bound that the growing
// efforts press on (u·E > 0), or a stiffness without a positive
// determinant.
bool DIM_PENTES_AU_BORD(const DIM_BORD& b, double total, std::vector<double>& hausse, std::vector<double>& baisse);

// Loading k's edge at the areas the zones hold, its capacity there being
// `capacite`: the plane on which `juge` carries 1 + capacite times its
// efforts (DIM_JUGE::bord), the stiffness there, the bounds within
// DIM_BORD_PROCHE of their limit, the efforts that the capacity
// multiplies, and the efforts per unit of area of each design variable of
// `variables` (1 to GLOB_NB_VARS) at that plane. False where the judge
// refuses there or fails, or where no bound is at its limit: the capacity
// then ends where the equilibrium is lost (a plateau of the laws), which
// the plane does not tell.
bool DIM_BORD_EN(DIM_JUGE& juge, std::size_t k, double capacite, const std::vector<std::int32_t>& variables,
                 DIM_BORD& bord);

// Loading k's slopes at its edge (DIM_BORD_EN, then DIM_PENTES_AU_BORD),
// the variables' areas being y (total `total`); an area at 0 cannot fall,
// its fall's slope is its rise's. False, nothing set, where the edge does
// not tell them.
bool DIM_PENTES_BORD(DIM_JUGE& juge, std::size_t k, double capacite, const std::vector<std::int32_t>& variables,
                     const std::vector<double>& y, double total, std::vector<double>& hausse,
                     std::vector<double>& baisse);

}  // namespace kvo
