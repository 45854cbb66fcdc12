// The admissible strain bounds of a section as constraints on the strain
// plane: one per bounded side of each point of the active entries, their
// reduction to those that no other implies, and the plane's excess over
// them or room along a direction. The equilibrium searches, the design's
// judge and the interaction diagram read them.
//
// Units: planes (D[0], D[1], D[2]) with the strain D[0] + D[1] z - D[2] y,
// as in efforts.h.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace kvo {

struct ZONE_CALCUL;

// The room reserved once for the lists of bounds and their companions.
inline constexpr std::size_t EFF_BORNES_RESERVEES = 4096;

// The admissible strains [basse, haute] of the law of an entry, in the
// strain of the entry itself (the law's bounds moved by the reference strain
// and the law modification, as the bound verdict reads them); false when it
// has none. `avec_basse` and `avec_haute` tell which side the law bounds.
bool EFF_DOMAINE_LOI(const ZONE_CALCUL& z, double& basse, double& haute, bool& avec_basse, bool& avec_haute);

// The product a·D of a bound's row and a plane, or of any two of these
// vectors, in that order of the terms.
inline double EFF_SCALAIRE(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// One admissible strain bound at one point of an active entry, as a
// constraint on the plane D: a·D <= b (b in strain).
struct BorneDeformation {
  std::array<double, 3> a;
  double b;
};

// The admissible strain bounds of the active entries of the current
// calculation model as constraints on the plane, into `bornes` (cleared
// first, its room kept); false when a zone whose strain does not follow the
// plane is already beyond one of its bounds.
bool EFF_BORNES_PLAN(std::vector<BorneDeformation>& bornes);

// Into `utiles` (cleared first), in their order, the bounds of `bornes`
// that no other implies. A bound of a point's strain, a = ±(1, z, -y), is
// implied by bounds of the same side whose points hold (z, -y) within their
// convex hull and whose right-hand sides are none above its own: a point
// inside or on the edge of others' hull, or met again. The planes within
// the bounds kept are those within all of them. True when any was left out.
bool EFF_REDUIRE_BORNES(const std::vector<BorneDeformation>& bornes, std::vector<BorneDeformation>& utiles);

// EFF_BORNES_PLAN's bounds of the current calculation model reduced by
// EFF_REDUIRE_BORNES, read in place: valid until the next call of a routine
// of this file. The reduction is kept while the model gives the same
// bounds, and made again as soon as they differ (a model rebuilt or changed
// in place). Null where EFF_BORNES_PLAN fails.
const std::vector<BorneDeformation>* EFF_BORNES_UTILES_GARDEES();

// The largest excess of the plane's strains over the admissible strain
// bounds of the active entries of the current calculation model (a·D - b
// over EFF_BORNES_PLAN's bounds): negative by the least margin left when the
// plane is within every bound, positive beyond one. Minus infinity when no
// bound applies; plus infinity when a zone whose strain does not follow the
// plane is already beyond one of its bounds.
double EFF_ECART_BORNES(const std::array<double, 3>& plan);

// The largest t >= 0 such that the plane + t·direction keeps every active
// entry within its law's admissible strain bounds (infinity when no bound
// stops it; 0 when the plane is already at or beyond one it moves further
// into). The bound on the size of the plane is not counted.
double EFF_PAS_ADMISSIBLE(const std::array<double, 3>& plan, const std::array<double, 3>& direction);

}  // namespace kvo
