// The room an equilibrium within the bounds leaves to its verdict: how far
// its efforts and the section's points may move before Newton's search,
// started from its plane, could find a plane of another bound verdict.
//
// At the equilibrium plane D of efforts F, on the current model, every
// strain limit is a linear form of the plane: a law's admissible bound at a
// point (a·D <= b, the room b - a·D), and, where the stiffness would jump, an
// interval start of a law at a point of a cloud or near the strains of a
// contour (the room being the distance of the strain to that start, or the
// spread of the contour's strains, which bounds the share of its area a
// small move carries across). Efforts changed by dF move the plane by
// K^-1·dF to first order (K the tangent stiffness at D, symmetric), and so
// the strain of such a form by (K^-1·a)·dF; a point moved by h changes its
// strain by at most (|D1| + |D2|)·h, and the section's efforts at D by at
// most what the stresses over the moved edges and bars give. While the sum
// of those moves takes no more than 1/EFF_MARGE_VERDICT_SECURITE of the
// room of any form, no bound is reached and the stiffness stays within a
// small part of K: the search, from D, finds the plane of the moved problem
// beside D, within the bounds, as it found D.
#pragma once

#include <array>

namespace kvo {

struct PlanPese;

// The share of the room of every strain limit that the moves may take at
// most: the first-order estimate stays far inside what a law's polynomial
// or a stiffness that changes by that share would bend.
inline constexpr double EFF_MARGE_VERDICT_SECURITE = 1000.0;

// What an equilibrium within the bounds leaves to its verdict, in the frame
// of the computation (efforts about its origin).
struct MargeVerdict {
  bool valide = false;
  // For each component of the efforts (N, My, Mz), per unit of its change:
  // the largest share of a limit's room that the first-order move of the
  // plane takes.
  std::array<double, 3> par_effort{0.0, 0.0, 0.0};
  // Per metre that the section's points move: the largest share of a
  // limit's room that the strain at a moved point changes by.
  double par_deplacement = 0.0;
  // Per metre that the section's points move: at most how much the
  // section's efforts at the plane change, component by component.
  std::array<double, 3> efforts_par_deplacement{0.0, 0.0, 0.0};
};

// Asks (or no longer asks) the next EFF_SOLLICITER_SECTION for the margin of
// its verdict; the margin held is forgotten either way.
void EFF_DEMANDER_MARGE_VERDICT(bool demandee);

// The margin weighed by the last search that was asked for it: valid only
// for a search that Newton's iteration converged on, within the bounds, on
// a stiffness surely invertible with room to spare, the plane well within
// the bound on its size and no turn taken off it, on a section of contours
// and clouds (no profile, no daughter contour with daughters of its own)
// whose entries' own planes do not turn.
const MargeVerdict& EFF_MARGE_VERDICT();

// Whether the verdict of the equilibrium whose margin is given stays that
// of efforts changed by `ecart` (its components' sizes about the origin of
// the computation) on a section whose points moved by `deplacement` (m) at
// most: the moves together take at most 1/EFF_MARGE_VERDICT_SECURITE of
// the room of every limit. False for a margin not valid.
bool EFF_VERDICT_GARDE(const MargeVerdict& marge, const std::array<double, 3>& ecart, double deplacement);

// For the search (equilibrium.cpp): whether a margin is asked for, the
// request being taken; and the weighing of the margin at the plane the
// search ended on, whose stiffness it already judged surely invertible.
bool EFF_MARGE_VERDICT_DEMANDEE();
void EFF_PESER_MARGE_VERDICT(const PlanPese& fin);

}  // namespace kvo
