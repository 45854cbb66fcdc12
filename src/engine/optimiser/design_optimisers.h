// The two optimisation methods of a design request. Both start from the
// coefficients of the set-up and improve the areas of the design variables
// by successive linear programmes: around the current plane of every loading
// they linearise its equilibrium (K·δ + Σ Sk·xk = R) and the strain bounds of
// its critical points, let the solver find the change of least weighted
// area, apply it and check the result by the control pass.
//
// Method 1 scales each step so that no single-zone variable loses more than a
// quarter of the trial area, moves the planes with the step and converges on
// residuals, step and plane changes. Method 2, run when method 1 ends with
// 53020, restarts from the set-up's coefficients, halves the step until the
// control pass accepts it and converges on the size of the applied step.
//
// Status: 0 on success; 53020 when the method failed; 40020 when the solver
// refused its arrays, 40010 its storage; or the status of a failed recall,
// model build or start-plane search. Failures are recorded under
// "LOC_Optimiser_1" or "LOC_Optimiser_2".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/store/status.h"

namespace kvo {

void LOC_OPTIMISER_1(std::span<const std::int32_t> TAB_NUM_ETAT_LIM, std::span<const std::int32_t> TAB_NUM_ETAT,
                     std::span<const std::array<double, 3>> TAB_EFFORTS, std::optional<std::int32_t> option,
                     SC2_STATUT& statut);

void LOC_OPTIMISER_2(std::span<const std::int32_t> TAB_NUM_ETAT_LIM, std::span<const std::int32_t> TAB_NUM_ETAT,
                     std::span<const std::array<double, 3>> TAB_EFFORTS, std::optional<std::int32_t> option,
                     SC2_STATUT& statut);

// With one design variable of single zones, whose areas balance every
// loading within the bounds (method 2's), the least area that still does so,
// found by halving between its minimum and its present area with the silent
// control pass, and set on its zones. The control pass decides each area as
// it decides the result of either method, so the area set balances every
// loading. False, nothing changed, when the design has other variables or
// the present area does not pass.
bool LOC_AIRE_MINIMALE_UNIQUE(std::span<const std::int32_t> TAB_NUM_ETAT_LIM, std::span<const std::int32_t> TAB_NUM_ETAT,
                              std::span<const std::array<double, 3>> TAB_EFFORTS);

// Method 1's moderating coefficient for the solution in GLOB_X: a / (4 q)
// when the largest decrease q asked of a single-zone variable exceeds a / 4
// (a the trial area of the set-up), otherwise 1.
double LOC_COEFFICIENT_MODERATEUR_1();

// A certifying search's outcome forced for the tests of its reports.
enum class DIM_PANNE_RECHERCHE {
  AUCUNE,          // the search runs
  SANS_AIRES,      // no areas its judge accepts: the zones keep the areas it is given
  NON_CERTIFIEE,   // the areas it is given kept, not certified the least
};

// The number of linear programmes and of control passes of the last design
// request, and on request a copy of its first programme as handed to the
// solver (for the benchmark's report).
struct DIM_COMPTEURS {
  std::int32_t programmes = 0;
  std::int32_t controles = 0;
  std::int32_t sollicitations = 0;  // loadings in the last programme
  bool garder_premier = false;
  std::vector<double> A, B, C;  // A row-major, B.size() rows, C.size() columns
  std::vector<std::int32_t> I_LIGNE;
  // Faults forced for the tests of their reports: the n-th section model
  // that the certifying search builds fails with 40000 (0: none); the
  // solver refuses the n-th programme of a method as it refuses arrays with
  // values that are not numbers (0: none); the certifying search of the
  // next design ends as said, without running; the n-th state that the
  // check of the methods' areas recalls is one no section holds (0: none).
  std::int32_t panne_modele_recherche = 0;
  std::int32_t panne_simplexe = 0;
  DIM_PANNE_RECHERCHE panne_recherche = DIM_PANNE_RECHERCHE::AUCUNE;
  std::int32_t panne_rappel_controle = 0;
  // The methods keep their section model while the loadings' state and
  // limit state are the model's, the zones' coefficients set in it in
  // place; false: built again for every loading, as the tests that compare
  // the two ask.
  bool modeles_gardes = true;
  // The section models built (each build releases the model before it, as
  // does a setting in place refused) while the methods of the last design
  // request ran: their programmes, control passes and searches of a single
  // variable's least area.
  std::int32_t modeles = 0;
};
DIM_COMPTEURS& dim_compteurs();

}  // namespace kvo
