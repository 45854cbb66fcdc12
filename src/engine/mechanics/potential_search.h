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

#include "engine/mechanics/strain_bounds.h"
#include "engine/store/status.h"

namespace kvo {

// True when some active entry of the current calculation model carries
// matter (a fill coefficient other than 0) and every active entry has a fill
// coefficient of at least 0 and a law whose stress does not fall with the
// strain over the strains its bounds admit: the potential is then convex. A
// section without active matter balances nothing.
bool EFF_LOIS_MONOTONES();

// Where a minimisation of the potential may resume (see
// EFF_MINIMISER_POTENTIEL): a plane it centred, the barrier's weight that
// follows it, and the centrings made before it, which the resumed search
// counts on.
struct DepartPotentiel {
  std::array<double, 3> plan = {0.0, 0.0, 0.0};
  double mu = 0.0;
  int centrages = 0;
  bool valide = false;
};

// The residual of a plane the minimisation accepts, relative to the
// equilibrium's precision times the size of the efforts (their norm): the
// square root of its tolerance on the squared residual, about 1e-8 of the
// efforts.
inline constexpr double EFF_RESIDU_POTENTIEL_RELATIF = 1e-3;

// Looks for the plane that balances `efforts` within the laws' admissible
// strain bounds (`bornees`) or within the bound on the size of the plane
// alone, starting from `deformation` when it lies strictly within them, else
// from the zero plane or a uniform strain. True when found, to the precision
// of the equilibrium search: `deformation` then holds the plane and `verdict`
// the bound verdict of its efforts; otherwise neither is changed. The laws
// must be monotone (EFF_LOIS_MONOTONES). Allocates nothing once warm.
//
// With `reprise` valid, the search starts from its plane and its weight of
// the barrier instead, as though it went on from there: where its first
// centring (of up to twice the Newton steps of the others) does not centre
// the plane, it starts again as without it. Either way `reprise` then
// holds the last plane centred while the residual was still far above the
// tolerance (REPRISE_RESIDU_RELATIF of it), with the weight that follows
// it, for a search of nearly the same efforts on nearly the same section to
// start from; invalid when there is none.
bool EFF_MINIMISER_POTENTIEL(bool bornees, const std::array<double, 3>& efforts, std::array<double, 3>& deformation,
                             SC2_STATUT& verdict, DepartPotentiel* reprise = nullptr);

// Solves K·x = v for a packed stiffness K (K11, K12, K22, K13, K23, K33),
// symmetric and positive semi-definite, regularised on its diagonal as much
// as needed to be safely invertible, so that a singular K gives a least-
// squares step. False when a diagonal term of K is not positive. On a
// section with a moment without scale (EFF_MOMENT_SANS_ECHELLE), K's row and
// column of that moment count as none: x has no term along the turn about
// the section's line, and v none of that moment, its rounding.
bool EFF_RESOUDRE_RAIDEUR(const std::array<double, 6>& k, const std::array<double, 3>& v, std::array<double, 3>& x);

// Counts kept by the equilibrium searches for the benchmarks and tests:
// searches made, how many fell back on the potential and how many of those
// found the plane, and the efforts evaluations of the fallback; the
// evaluations of the section's efforts asked for, and how many of them, at
// the zero plane, were handed back as kept rather than integrated; and how
// many fallbacks refused the efforts on finding the potential's minimum on
// the bounds, its slope towards them unspent (a proof that no plane within
// them balances the efforts, where the others stopped on their limits).
struct EquilibriumCounts {
  std::int64_t recherches = 0;
  std::int64_t secours = 0;
  std::int64_t secours_reussis = 0;
  std::int64_t secours_refus_aux_bornes = 0;
  std::int64_t evaluations_secours = 0;
  std::int64_t evaluations = 0;
  std::int64_t evaluations_epargnees = 0;
};

// The counts of the run; reset by assigning {}.
EquilibriumCounts& equilibrium_counts();

}  // namespace kvo
