// The planes of the binding loadings of the design's search: each one's
// capacity at the present areas and its slopes, as each area rises and as
// it falls (see design_programme.h): at the plane of the capacity's edge
// where the search can read them there (design_edge_slopes.h), by
// differences otherwise. The areas are those
// of the designable zones above their minimums (m²); the total is the
// minimums' sum plus theirs.
//
// Nothing here knows the section: the areas are set, and the capacities
// asked, through whoever calls (`DIM_CAPACITES_PENTES`).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/optimiser/design_programme.h"

namespace kvo {

// What the slopes ask of the search.
class DIM_CAPACITES_PENTES {
 public:
  virtual ~DIM_CAPACITES_PENTES() = default;
  // The areas y set on the zones.
  virtual void fixer(const std::vector<double>& y) = 0;
  // Loading k's capacity at the areas last set (see design_capacity.h),
  // sought about `guess`.
  virtual double capacite(std::size_t k, double guess) = 0;
  // Loading k's slopes at the areas y set on the zones, its capacity there
  // being `capacite`, taken at the plane of its edge (design_edge_slopes.h)
  // per unit of the total `total`: false, nothing set, where they are to be
  // taken by differences. The zones hold y after.
  virtual bool pentes_au_bord(std::size_t /*k*/, double /*capacite*/, const std::vector<double>& /*y*/,
                              double /*total*/, std::vector<double>& /*hausse*/, std::vector<double>& /*baisse*/) {
    return false;
  }
};

// The capacities of the binding loadings at the present areas x (total
// `total`) and their planes there, by differences of `difference` of the
// total. A loading whose plane was taken at x by that difference keeps it
// as it is (nothing asked); one whose capacity reaches DIM_CAPACITE_MAXI
// leaves (the judge brings it back if a move makes it bind again); the
// others' capacities are sought about their last ones, unless they were
// found at x (by another difference, or as the loading joined the
// programme), and a plane they held from other areas is kept among their
// planes before, the DIM_NB_PLANS_ANCIENS latest. The slopes of a plane,
// where its edge does not give them: as area i rises by
// difference·total, and as it falls by as much, or by the area itself
// where that is smaller (none at 0: the fall's slope is then the rise's);
// the fall's slope is taken no lower than the rise's, so that no move both
// raises and lowers one area to gain capacity from the rounding of the
// differences. One setting of the areas serves every plane. The zones
// hold x after.
void DIM_PENTES(DIM_CAPACITES_PENTES& capacites, std::vector<DIM_LIANTE>& liantes, const std::vector<double>& x,
                double total, double difference);

// The plane of loading k at the areas y, its capacity there sought about
// `guess`, its slopes taken as DIM_PENTES takes them, by differences of
// `difference` of the present total `total` (that of the areas x). The
// zones hold the present areas x after.
DIM_PLAN DIM_PLAN_EN(DIM_CAPACITES_PENTES& capacites, std::size_t k, double guess, const std::vector<double>& y,
                     const std::vector<double>& x, double total, double difference);

}  // namespace kvo
