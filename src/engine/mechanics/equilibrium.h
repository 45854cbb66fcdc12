// The search of the strain plane that balances given efforts over the
// current calculation model: a Newton iteration on the section's tangent
// stiffness, inverted by cofactors.
//
// Efforts (N, My, Mz) in MN and MN·m; strain plane (D[0], D[1], D[2]) with the
// strain D[0] + D[1] z - D[2] y. The plane goes in as the start plane and
// comes out as the equilibrium plane, or as the last plane tried after a
// failure. The status is (0, 0); (49010, zone number) for an equilibrium
// whose strains pass a law's admissible bounds; (49020, 0) for no
// equilibrium. Nothing is recorded on the error stack: callers do. Progress
// goes to the design trace file. Nothing is allocated while the trace is off.
// On a section whose matter lies on one line, every plane turned about that
// line balances the same efforts: the equilibrium plane given is the one
// without that turn (EFF_PLAN_SANS_TOUR), its verdict the search's.
#pragma once

#include <array>
#include <cstdint>

#include "engine/store/status.h"

namespace kvo {

struct DepartPotentiel;

// The search with its safeguards: increments divided by 2, 4, 8 and 16 on
// restarts from the best plane met, at most five successive iterations on
// the last good inverse when the stiffness is not positive enough. With
// `deformations_bornees` an equilibrium beyond a bound is refused (49020);
// without, it is reported as (49010, zone number).
void EFF_SOLLICITER_SECTION(bool deformations_bornees, const std::array<double, 3>& efforts,
                            std::array<double, 3>& deformation, SC2_STATUT& statut);

// The search with its safeguards as above, without the minimisation of the
// potential that decides after a failure: a quicker refusal where a caller
// judges many nearly balanced efforts and a refusal of this search costs it
// no more than one of the full search would.
void EFF_SOLLICITER_SECTION_NEWTON(bool deformations_bornees, const std::array<double, 3>& efforts,
                                   std::array<double, 3>& deformation, SC2_STATUT& statut);

// The section's efforts, stiffness and bound verdict at one plane of the
// current model, as a search weighed them.
struct PlanPese {
  std::array<double, 3> plan{};
  std::array<double, 3> efforts{};
  std::array<double, 6> rigidite{};
  SC2_STATUT verdict;
  bool valide = false;
};

// The same, telling in `equilibre_atteint` whether the search converged on
// a plane: `deformation` then holds the equilibrium, though beyond a bound
// when the status refuses it (EFF_ECART_BORNES measures by how much).
// `fin`, where given, receives the weighing of the plane a converged search
// ends on (not valid otherwise); `debut`, where valid and its plane is bit
// for bit the start plane, stands for the first iteration's weighing, which
// is then not made again: a search of other efforts from the plane where
// the last one ended, on the same model and coefficients, as the caller
// sees to. The trace, when on, shows every weighing: it is made again then.
void EFF_SOLLICITER_SECTION_NEWTON(bool deformations_bornees, const std::array<double, 3>& efforts,
                                   std::array<double, 3>& deformation, SC2_STATUT& statut, bool& equilibre_atteint,
                                   PlanPese* fin = nullptr, const PlanPese* debut = nullptr);

// What the search with its safeguards adds after Newton's search alone
// (EFF_SOLLICITER_SECTION_NEWTON) ended with `statut` from `deformation`
// (the start plane it was given): the minimisation of the potential where
// that status asks for it, so that both calls together decide as
// EFF_SOLLICITER_SECTION does, without Newton's search run twice. With
// `reprise`, the minimisation within the bounds resumes from it and keeps
// its own there (see EFF_MINIMISER_POTENTIEL).
void EFF_SOLLICITER_SECTION_SECOURS(bool deformations_bornees, const std::array<double, 3>& efforts,
                                    std::array<double, 3>& deformation, SC2_STATUT& statut,
                                    DepartPotentiel* reprise = nullptr);

// The plain Newton search with the stiffness check but without reduction of
// the increments and restarts; an equilibrium beyond a bound gives (49010,
// zone number) when `deformations_bornees`, (0, 0) otherwise.
void EFF_SOLLICITER_SECTION_SANS_REDUCTION(bool deformations_bornees, const std::array<double, 3>& efforts,
                                           std::array<double, 3>& deformation, SC2_STATUT& statut);

// The plain Newton search without stiffness check: a singular stiffness moves
// the curvatures once to ten times the strain at the origin. Zero target
// efforts converge only on an exact balance. Bounds as the search above.
void EFF_SOLLICITER_SECTION_SIMPLE(bool deformations_bornees, const std::array<double, 3>& efforts,
                                   std::array<double, 3>& deformation, SC2_STATUT& statut);

// The power of two by which the searches divide efforts and their
// residuals before summing their squares: 1 for efforts whose largest
// component lies between 2^-256 and 2^256, the binary order of that
// component outside, so that the squared norms of efforts down to the
// denormals, and of their residuals, neither underflow to 0 nor overflow.
// A power of two changes no digit of a quotient that stays a normal double.
double EFF_ECHELLE_NORMES(const std::array<double, 3>& efforts);

// The smallest eigenvalue of the section's stiffness below which the
// searches of `efforts` may judge it too weak to be inverted: the
// precision times the size of the efforts (their norm, in MN and MN·m),
// the precision itself for efforts of a unit and more. Along the weakest
// direction of a stiffness of that eigenvalue, a plane of a unit's norm
// (the bound on a plane's norm) changes the efforts by no more than the
// residual the search accepts: that direction carries nothing the search
// can see. Relative to the efforts, so that efforts and areas scaled alike
// meet the same verdicts: under the smallest efforts, whose section is a
// concrete sliver beside bars of the smallest areas, the stiffness scales
// with them. Zero efforts stand for the size of their own tolerance.
double EFF_RAIDEUR_MINIMALE(const std::array<double, 3>& efforts);

// The section's scale in each component of the efforts (N, My, Mz), for the
// current model and its fill coefficients: the largest of that component
// over the six planes that go from the zero plane along one term of the
// plane (a uniform strain, a curvature about y, about z), either way, to the
// first admissible strain bound met (to the bound on the plane's size where
// none stops them). What the section carries in that component at its
// strain bounds: its capacity in it, to a small factor. A component that no
// such plane gives (no matter, nothing finite) has an infinite scale, and so
// has a moment whose scale is below 1E-6 of the other's and 1E-5 m of the
// normal effort's (EFF_MOMENT_SANS_ECHELLE_RELATIF, EFF_BRAS_SANS_MATIERE):
// a section on one line along an axis, to the rounding of its points. Kept
// for the last two sets of fill coefficients it was found with; the six
// planes, and each entry's efforts over them, for the last sets of entries
// carrying matter (PLANS_ECHELLES), the same doubles.
std::array<double, 3> EFF_ECHELLES_SECTION();

// The share of the other moment's scale below which a moment has none
// (EFF_ECHELLES_SECTION): a section of real thickness stands at its
// thickness over its length, far above.
inline constexpr double EFF_MOMENT_SANS_ECHELLE_RELATIF = 1e-6;
// And the lever (m), its scale over the normal effort's, below which it is
// the rounding of the section's points rather than any thickness of matter
// (ten micrometres; the single-precision rounding of a point 1,000 m away
// is some 3E-5 m, of one within 100 m ten times less).
inline constexpr double EFF_BRAS_SANS_MATIERE = 1e-5;

// The moment (1 My, 2 Mz) that the current section carries none of, its
// matter lying on one line along the other moment's axis to the rounding of
// its points (no scale in EFF_ECHELLES_SECTION while the other has one); 0
// when it carries both, or neither.
std::size_t EFF_MOMENT_SANS_ECHELLE();

// The line the current model's matter lies on, to no length of matter:
// every point of its active zones within EFF_BRAS_SANS_MATIERE of the line
// through their mean point along their longest spread, and within 1E-5 of
// their extent along it (the single-precision rounding of points 100 m
// away off a section 1 m long). Gives that mean
// point (y, z) and the line's unit direction (exactly an axis's for points
// on a parallel to it); false for matter with a width, or on one point.
bool EFF_LIGNE_SECTION(std::array<double, 2>& point, std::array<double, 2>& direction);

// The plane `plan` less its turn about the line of a section on one line
// (EFF_LIGNE_SECTION): the plane that strains that line alike, its gradient
// along the line only. Such a section carries no moment about its line, and
// every plane turned about it gives the same efforts: the turn a search
// leaves is free, the plane without it the one the efforts give. Unchanged
// bit for bit for a section of any other shape, or a plane without turn.
std::array<double, 3> EFF_PLAN_SANS_TOUR(const std::array<double, 3>& plan);

// True when the residual `residu` of a plane under `efforts` is within the
// precision of each component's own scale: |residu[i]| at most the precision
// times the smaller of the size of the efforts (their norm, the size of its
// tolerance for zero efforts) and the section's scale in that component
// (EFF_ECHELLES_SECTION). The tolerance on the norm alone follows the
// largest component: under a large N it would let a plane at a strain bound
// fall short of a moment the section does not carry. A residual within
// 1E-5 of the precision of the efforts' size passes without the scales
// being sought (a component whose scale is smaller still is one the
// section carries nothing of beside those efforts).
bool EFF_RESIDU_ADMIS(const std::array<double, 3>& efforts, const std::array<double, 3>& residu);

// True when the full 3 x 3 stiffness k (row by row), whose smallest
// eigenvalue is vp_min, is too weak to be inverted: vp_min below `seuil`
// and the smallest eigenvalue of k scaled to a unit diagonal below the
// precision (limite: rotations of that eigenvalue analysis). The searches
// give as `seuil` the precision, or less under efforts smaller than a unit
// (the smallest stiffness that still carries their residual, see
// equilibrium.cpp).
bool LOC_RIGIDITE_TROP_FAIBLE(const std::array<double, 9>& k, double vp_min, double precision,
                              std::int32_t limite, double seuil);

}  // namespace kvo
