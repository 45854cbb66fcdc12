// The valley of nearly equal totals about certified areas. Where fewer
// loadings bind than variables are free, moves along the valley (the
// directions that leave every binding capacity unchanged on its slopes)
// neither raise nor lower the total to first order, and the sufficient
// areas need not be convex: the valley can rise a little, then fall below
// the certified total further on (a beam's middle row taking over what its
// top and bottom rows carry). The search descends again from the least
// raised of the valley's far ends and vertices that these routines find,
// and searches the valley again from a lower total certified so while that
// lowers the total by more than half the certificate's amount, a few times
// at most.
//
// The capacities that hold the valley are known to the equilibrium's
// precision only: areas that differ by a hundred-thousandth of the total
// are accepted and refused out of order, and the slopes taken over a
// ten-thousandth of it miss a fall of a few thousandths of the total along
// moves of whole zones' areas. The certified areas then stop wherever the
// last move left them, and the same set written another way (its bars'
// coordinates read in double precision, or moved far from the origin)
// stops elsewhere. The valley's lowest totals lie at its vertices, where
// some zones are emptied; each is sought directly, from every free zone.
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
// to balance every loading has left the valley, the far ends and vertices
// kept (the least raised, the second descended from only where the
// first's descent ends higher or the search from it certifies nothing
// lower: a descent costs far more than finding where it starts), and the
// searches of the valley from lower totals.
inline constexpr std::size_t DIM_NB_VALLEES = 2;
inline constexpr double DIM_RELEVEMENT_MAXI = 0.02;
inline constexpr std::size_t DIM_NB_DESCENTES = 2;
inline constexpr int DIM_NB_TOURS_VALLEE = 4;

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
// whose sum is `minimum`), in each direction of the valley and both ways,
// and its vertices (see DIM_DIRECTIONS_DE_SOMMET): moved along the
// direction until a free area reaches 0 (for a vertex, its own, the others
// taken no lower than 0 on the way), then raised
// towards x (y + l x, l the least that `accepte` accepts on a grid of
// 1/1024, sought upwards from 1/1024 by doubling then halving, where
// `accepte` sets the areas it is given and judges every loading) so that
// every loading is balanced; of those whose total exceeds x's by
// DIM_RELEVEMENT_MAXI of it at most, the `gardes` least, least first (a
// far end is left, unjudged further, once its total raised by a step
// refused exceeds either bound). None once `en_panne` says the judge
// failed.
std::vector<std::vector<double>> DIM_BOUTS_DE_VALLEE(
    const std::vector<double>& x, double minimum, const std::vector<DIM_PENTES_LIANTE>& liantes,
    const std::function<bool(const std::vector<double>&)>& accepte,
    const std::function<bool()>& en_panne, std::size_t gardes = DIM_NB_DESCENTES);

// The moves that empty each free variable along the valley, one per free
// variable (`libres`, as DIM_DIRECTIONS_DE_VALLEE finds them): its own fall
// (-1) less its parts along the binding slopes; empty where less than a
// tenth of its length is left or its own part falls below a tenth.
std::vector<std::vector<double>> DIM_DIRECTIONS_DE_SOMMET(
    const std::vector<double>& x, double total, const std::vector<DIM_PENTES_LIANTE>& liantes,
    std::vector<std::size_t>& libres);

}  // namespace kvo
