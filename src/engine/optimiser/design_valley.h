// The valley of nearly equal totals about certified areas. Where fewer
// loadings bind than variables are free, moves along the valley (the
// directions that leave every binding capacity unchanged on its slopes)
// neither raise nor lower the total to first order, and the sufficient
// areas need not be convex: the valley can rise a little, then fall below
// the certified total further on (a beam's middle row taking over what its
// top and bottom rows carry). The search descends again from the valley's
// far ends that these routines find.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace kvo {

// A binding loading's plane at the areas: its capacity (the fraction by
// which its efforts may grow and still be balanced) and the slopes of that
// capacity, per unit of the total area, as each variable's area rises and
// as it falls.
struct DIM_PENTES_LIANTE {
  double capacite = 0.0;
  const std::vector<double>* hausse = nullptr;
  const std::vector<double>* baisse = nullptr;
};

// A loading's capacity below this holds the valley; a variable above
// this fraction of the total is free to move along it.
inline constexpr double DIM_CAPACITE_ACTIVE = 1.0e-4;
inline constexpr double DIM_VARIABLE_LIBRE = 1.0e-3;
// The valley's directions whose far ends are sought, the rise of the total
// above the present one (as a fraction of it) beyond which a far end raised
// to balance every loading has left the valley, and the far ends kept.
inline constexpr std::size_t DIM_NB_VALLEES = 2;
inline constexpr double DIM_RELEVEMENT_MAXI = 0.02;
inline constexpr std::size_t DIM_NB_DESCENTES = 1;

// The directions of the valley at the areas x over the free variables
// (`libres`, their indices in x): the unit moves of the free variables, in
// turn, less their parts along the binding slopes (the mean of the rising
// and falling ones) and along the directions found before, at most
// DIM_NB_VALLEES of them, each of unit length over the free variables.
// None when fewer than two variables are free or the binding slopes leave
// no room.
std::vector<std::vector<double>> DIM_DIRECTIONS_DE_VALLEE(
    const std::vector<double>& x, double total, const std::vector<DIM_PENTES_LIANTE>& liantes,
    std::vector<std::size_t>& libres);

// The valley's far ends about the areas x (above the variables' minimums,
// whose sum is `minimum`), in each direction of the valley and both ways:
// moved along the direction until a free area reaches 0, then raised
// towards x (y + l x, l the least that `accepte` accepts to 1/1024, where
// `accepte` sets the areas it is given and judges every loading) so that
// every loading is balanced; of those whose total exceeds x's by
// DIM_RELEVEMENT_MAXI of it at most, the DIM_NB_DESCENTES least, least
// first. None once `en_panne` says the judge failed.
std::vector<std::vector<double>> DIM_BOUTS_DE_VALLEE(
    const std::vector<double>& x, double minimum, const std::vector<DIM_PENTES_LIANTE>& liantes,
    const std::function<bool(const std::vector<double>&)>& accepte,
    const std::function<bool()>& en_panne);

}  // namespace kvo
