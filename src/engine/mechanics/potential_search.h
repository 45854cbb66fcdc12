// The equilibrium search that converges from any start for sections whose
// laws are monotone: it decides whether given efforts are balanced where the
// Newton search (equilibrium.h) stops without an answer.
//
// With laws whose stress never falls as the strain grows, the efforts of a
// strain plane D are the gradient of the convex potential W(D), the strain
// energy of the section. The plane that balances the efforts F minimises
// P(D) = W(D) - F·D; the admissible strain bounds of the laws are linear in D,
// so the planes that respect them form a convex polyhedron. P is minimised
// inside it by Newton steps on P plus a logarithmic barrier of the bounds
// (and of the bound on the size of the plane), the barrier shrinking step by
// step, with a line search on the slope of P along each step and a regularised
// stiffness where the section's own is singular. The minimum balances F
// exactly when some plane within the bounds does: the search answers both
// ways.
//
// Units: efforts in MN and MN·m, planes (D[0], D[1], D[2]) with the strain
// D[0] + D[1] z - D[2] y, as in efforts.h.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/store/status.h"

namespace kvo {

// True when some active entry of the current calculation model carries
// matter (a fill coefficient other than 0) and every active entry has a fill
// coefficient of at least 0 and a law whose stress does not fall with the
// strain over the strains its bounds admit: the potential is then convex. A
// section without active matter balances nothing.
bool EFF_LOIS_MONOTONES();

// Looks for the plane that balances `efforts` within the laws' admissible
// strain bounds (`bornees`) or within the bound on the size of the plane
// alone, starting from `deformation` when it lies strictly within them, else
// from the zero plane or a uniform strain. True when found, to the precision
// of the equilibrium search: `deformation` then holds the plane and `verdict`
// the bound verdict of its efforts; otherwise neither is changed. The laws
// must be monotone (EFF_LOIS_MONOTONES). Allocates nothing once warm.
bool EFF_MINIMISER_POTENTIEL(bool bornees, const std::array<double, 3>& efforts, std::array<double, 3>& deformation,
                             SC2_STATUT& verdict);

// Solves K·x = v for a packed stiffness K (K11, K12, K22, K13, K23, K33),
// symmetric and positive semi-definite, regularised on its diagonal as much
// as needed to be safely invertible, so that a singular K gives a least-
// squares step. False when a diagonal term of K is not positive.
bool EFF_RESOUDRE_RAIDEUR(const std::array<double, 6>& k, const std::array<double, 3>& v, std::array<double, 3>& x);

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
// EFF_REDUIRE_BORNES, into `utiles`. The reduction is kept while the model
// gives the same bounds, and made again as soon as they differ (a model
// rebuilt or changed in place). False as EFF_BORNES_PLAN.
bool EFF_BORNES_UTILES(std::vector<BorneDeformation>& utiles);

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

// While it lives, the progress lines of the design trace are off: for the
// efforts evaluations made outside the iterations that the trace reports.
class TraceSuspendue {
 public:
  TraceSuspendue();
  ~TraceSuspendue();
  TraceSuspendue(const TraceSuspendue&) = delete;
  TraceSuspendue& operator=(const TraceSuspendue&) = delete;

 private:
  bool active_;
};

// Counts kept by the equilibrium searches for the benchmarks and tests:
// searches made, how many fell back on the potential and how many of those
// found the plane, and the efforts evaluations of the fallback; the
// evaluations of the section's efforts asked for, and how many of them, at
// the zero plane, were handed back as kept rather than integrated.
struct EquilibriumCounts {
  std::int64_t recherches = 0;
  std::int64_t secours = 0;
  std::int64_t secours_reussis = 0;
  std::int64_t evaluations_secours = 0;
  std::int64_t evaluations = 0;
  std::int64_t evaluations_epargnees = 0;
};

// The counts of the run; reset by assigning {}.
EquilibriumCounts& equilibrium_counts();

}  // namespace kvo
