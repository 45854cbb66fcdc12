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
// The capacity is the halving's: a bracket grown from `guess`, then halved
// until its ends, the lower carried and the upper refused, are less than
// the precision apart. Newton's search alone judges first (see
// `DIM_JUGE::porte`), the judge asked only where what it said before
// leaves a step open: once the edge is bracketed, a few steps are aimed at
// it by the strains' excess over their bounds (`DIM_JUGE::ecart`), on the
// side it carries, each one of the halving's own steps, so that the
// halving then finds its steps said already but for one or two; the ends are
// asked of the judge where they were inferred, and the halving asks every
// step again where the judge belies what was inferred. The full judge then
// decides at the least step refused: where it refuses it too, it refuses
// every larger step, and the capacity stands; where it carries it, the
// full judge's edge lies beyond, asked first one precision further, and
// its halving asks it only between the two.
double DIM_CAPACITE(DIM_JUGE& juge, std::size_t k, double guess);

// What a capacity asks of the judge along a loading's ray: DIM_JUGE's
// `en_panne`, `porte`, `ecart`, `refus` and `porte_apres_refus`, as
// design_judge.h tells them. Apart, so that the halving is also checked
// on judges whose edges are known by hand.
class DIM_JUGE_RAYON {
 public:
  virtual ~DIM_JUGE_RAYON() = default;
  virtual bool en_panne() const = 0;
  virtual bool porte(std::size_t k, double facteur, bool rapide) = 0;
  virtual double ecart() const = 0;
  virtual const DIM_JUGE::Refus& refus() const = 0;
  virtual bool porte_apres_refus(std::size_t k, double facteur, const DIM_JUGE::Refus& r) = 0;
};

// The same capacity, asked of `juge`.
double DIM_CAPACITE(DIM_JUGE_RAYON& juge, std::size_t k, double guess);

}  // namespace kvo
