// The strain inequalities of one loading of a design request: for every
// kept zone, at each of its critical points, one row per bound of its law,
// on the loading's strain plane (d1, d2, d3):
//   -(1, z, -y)·d <= (own strain - (εmin - e2)) - τ²
//    (1, z, -y)·d <= ((εmax - e2) - own strain) - τ²
// τ = PAR_TOLERANCE_ZONE, e2 the zone's second reference strain, the own
// strain that of the zone's imposed plane at the point.
//
// A is row-major with 3 values per row; rows past the count are not written.
#pragma once

#include <cstdint>
#include <span>

#include "engine/store/status.h"

namespace kvo {

struct GBD_LOI;
struct GBD_ZONE;

// Recalls the loading's state, then writes the rows of every zone that is
// active, has a material and a non-zero coefficient and follows the
// section's plane (-1328), zones in rank order. A failed recall is recorded
// under "LOC_Inegalites" and leaves the count as it was.
void LOC_INEGALITES(std::int32_t num_etat_lim, std::int32_t num_etat, std::span<double> A,
                    std::span<double> B, std::int32_t& nb_lignes, SC2_STATUT& statut);

// The rows of one zone from row 1 of A and B; gives their number.
void LOC_INEGALITES_ZONE(const GBD_ZONE& zone, const GBD_LOI& loi, std::span<double> A,
                         std::span<double> B, std::int32_t& nb_lignes);

// Writes the law (bounds, hole type, intervals and coefficients) on the
// design trace. No caller.
void LOC_EDIT_ZONE(const GBD_ZONE& zone, const GBD_LOI& loi);

}  // namespace kvo
