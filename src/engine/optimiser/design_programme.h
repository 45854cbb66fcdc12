// The programme of the binding loadings of the design's search, and the
// line search along its move. The search moves the areas of the designable
// zones (above their minimums, in m²); a loading binds when its capacity
// (the fraction by which its efforts may grow and still be balanced, see
// design_capacity.h) is nearly spent. Each binding loading is known by its
// capacity and the slopes of that capacity as each area rises and as it
// falls (per unit of the total area): its plane. The programme is the small
// linear programme over the moves of every area at once that lowers the
// total most while no binding capacity falls below 0 on its planes.
//
// Nothing here asks the judge: the planes are given, and the line search
// asks whoever calls it whether a step is accepted.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace kvo {

// A loading binds when its capacity is below this.
inline constexpr double DIM_CAPACITE_LIANTE = 2.0e-3;
// The planes of one loading kept from the areas before.
inline constexpr std::size_t DIM_NB_PLANS_ANCIENS = 2;
// The halvings of a step along a move that the judge refuses.
inline constexpr int DIM_NB_DEMI_PAS = 12;

// A binding loading's plane: its capacity at the areas `x` and the slopes
// of that capacity (per unit of the total area) as each area rises and as
// it falls. Capacities have kinks where the part of the section that limits
// them changes (a row of bars that yields): the two slopes see both sides.
struct DIM_PLAN {
  std::vector<double> x;    // the areas where it was taken
  double difference = 0.0;  // the difference of area its slopes were taken by
  double capacite = 0.0;
  std::vector<double> hausse, baisse;
};

// A binding loading in the programme: its rank, its capacity at the present
// areas (found at the areas `x`, none when not known), its present plane,
// and the planes taken at the areas before: on either side of a kink they
// are the sides' own, and the programme keeps the areas on the ridge.
struct DIM_LIANTE {
  DIM_LIANTE(std::size_t k_, double c) : k(k_), capacite(c) {}
  DIM_LIANTE(std::size_t k_, double c, const std::vector<double>& x_) : k(k_), capacite(c), x(x_) {}
  std::size_t k;
  double capacite;
  std::vector<double> x;
  DIM_PLAN plan;
  std::vector<DIM_PLAN> anciens;
};

// One row of the programme: views of a plane's slopes, and the capacity it
// gives at the present areas.
struct DIM_LIGNE_PROGRAMME {
  const std::vector<double>* hausse;
  const std::vector<double>* baisse;
  double capacite;
};

// The rows of the binding loadings at the areas x (total `total`): each
// one's present plane with its capacity, and its planes kept from before
// moved to x along their own slopes. A plane of a concave capacity lies
// above it everywhere: one that lies below the capacity found at x is no
// plane of it and is left out, as is one far from binding at x
// (`precision` is the precision of the capacities). The rows view the
// loadings' planes: they live while those do.
std::vector<DIM_LIGNE_PROGRAMME> DIM_LIGNES_PROGRAMME(const std::vector<DIM_LIANTE>& liantes,
                                                      const std::vector<double>& x, double total,
                                                      double precision);

// The programme of the rows at the areas x (total `total`): over the moves
// of the areas, up u and down v (in units of the total, each within
// [0, 1], no area below 0), the move that lowers the total most while every
// row's capacity stays at or above 0 on its slopes
// (c + rises·u - falls·v >= 0), or, with an inclination i > 0 (where the
// capacities bend, so that a move along their planes loses them), at or
// above i times the length of the move (c + (rises - i)·u - (falls + i)·v
// >= 0). Of the moves that lower the total most, the shortest. Sets the
// move u - v as `direction` and `attendu`, the fraction of the total it
// gives up (never below 0); false when the solver fails.
bool DIM_DIRECTION_PROGRAMME(const std::vector<DIM_LIGNE_PROGRAMME>& lignes, const std::vector<double>& x,
                             double total, double inclinaison, std::vector<double>& direction, double& attendu);

// The step along `direction` at which the first row's capacity is spent on
// its slopes, at most 1 (the programme's own bound). A row that the move
// runs along (its rate within the solver's rounding of 0, as for a spent
// capacity whose plane the programme follows) spends nothing.
double DIM_PAS_LINEAIRE(const std::vector<DIM_LIGNE_PROGRAMME>& lignes, const std::vector<double>& direction);

// The steps of a line search: the longest accepted and the shortest refused
// (0 when none was).
struct DIM_PAS_ACCEPTE {
  double bas = 0.0;
  double haut = 0.0;
};

// The line search along a move, from the step `pas` (at least 1e-6, at most
// `pas_maxi`): doubled while accepted, at most four times and to
// `pas_maxi`; else halved while refused, DIM_NB_DEMI_PAS times at most;
// then, where a step was accepted and a longer one refused, narrowed
// between them by eight halvings. `accepte` judges a step; the search stops
// where `en_panne` says the judge failed.
DIM_PAS_ACCEPTE DIM_CHERCHER_PAS(double pas, double pas_maxi, const std::function<bool(double)>& accepte,
                                 const std::function<bool()>& en_panne);

}  // namespace kvo
