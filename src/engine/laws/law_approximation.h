// The piecewise-affine approximation of a stress-strain law, for the creep
// mechanics, which integrate creeping zones with affine pieces only.
//
// A law of degree 0 or 1 is copied. A curved law is replaced, interval by
// interval, by chords of its polynomials: each interval is cut from its start
// by successive halvings until the area between the polynomial and its chord
// over the piece is at most 1e-5 (stress times strain). The approximated
// range of an interval runs from its start to the next one; the first one
// starts at the law's first interval start, or lower at its lower strain
// bound, and the last one ends at its upper strain bound. A side without
// bound accepts only an affine outer interval, given a range of one strain
// unit. At most 1000 pieces make one law.
#pragma once

#include <cstdint>
#include <span>

#include "engine/laws/law.h"
#include "engine/store/status.h"

namespace kvo {

// The largest number of pieces of an approximating law.
inline constexpr std::int32_t APPROX_NBRE_MORCEAUX_MAX = 1000;

// Makes loi_approximante the piecewise-affine copy of the law: its material
// number, limit-state number -1, no bounds, hole type 2000. Refusals, each
// recorded under "Creation_Loi_Approximation_Aff_Par_Mor" with the output
// left empty: an outer interval not affine on a side without bound (56000,
// detail 1 or the number of intervals); an interval that cannot be
// approximated, for more than 1000 pieces or a chord that is not a number
// (56010); a result refused by GBD_LOI_CREER (56020).
void CREATION_LOI_APPROXIMATION_AFF_PAR_MOR(const GBD_LOI& loi, GBD_LOI& loi_approximante, SC2_STATUT& statut);

// Appends the pieces of the polynomial coeffs (constant first) over
// [debut, fin] to the piece tables: one piece for an affine polynomial,
// chords by halving for a curved one; a curved range not longer than 1e-5
// gets none. nbre_morceaux counts the pieces written so far; the tables hold
// as many pieces as the smaller of their sizes (starts; columns of two rows:
// constant, slope). A piece beyond them writes " erreur approx 1" (affine)
// or " erreur approx 2" (curved) on the console and gives 56030; a chord that
// cannot be computed (a value that is not a number or infinite) gives 56010;
// both are recorded under "Approximation_Aff_Par_Mor_Intervalle".
void APPROXIMATION_AFF_PAR_MOR_INTERVALLE(double debut, double fin, std::span<const double> coeffs,
                                          std::int32_t& nbre_morceaux, std::span<double> epsilons_loi_approximante,
                                          GBD_LOI_COEFFS& coeffs_loi_approximante, SC2_STATUT& statut);

// The absolute value of the integral from a to b of the polynomial c
// (constant first).
double CALCUL_INTEGRALE(std::span<const double> c, double a, double b);

}  // namespace kvo
