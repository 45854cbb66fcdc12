/*
 * Holds the one set of design data that the design's routines share and lays out the linear
 * programme in it. The counts of variables and loadings must be set first; the layout then sizes
 * and zeroes the arrays and gives each loading the views of its blocks. A reset assigns defaults
 * to the same object, so a reference to it stays valid.
 */
#include "engine/optimiser/design_data.h"

#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "core/run_context.h"

namespace kvo {

namespace {

std::unique_ptr<DIM_CONTEXTE>& LOC_CONTEXTE() {
  static std::unique_ptr<DIM_CONTEXTE> contexte = std::make_unique<DIM_CONTEXTE>();
  return contexte;
}

const bool registered = register_run_context("engine_design", &dim_reset);

// Drops the programme's arrays and views, with their sizes.
void LOC_LIBERER_PROGRAMME(DIM_CONTEXTE& d) {
  d.GLOB_NB_LIGNES = 0;
  d.GLOB_NB_COLONNES = 0;
  d.GLOB_A = {};
  d.GLOB_B = {};
  d.GLOB_B_EPS_LIM = {};
  d.GLOB_X = {};
  d.GLOB_C = {};
  d.GLOB_POINTEURS = {};
}

}  // namespace

DIM_CONTEXTE& dim_contexte() { return *LOC_CONTEXTE(); }

// In place, without allocating: the design's release (a destructor) calls it
// on every way out, memory exhausted included.
void dim_reset() { *LOC_CONTEXTE() = DIM_CONTEXTE{}; }

double DIM_TAILLE_PROGRAMME(std::int32_t nb_vars, std::span<const std::int32_t> TAB_NBRE_INEG) {
  // Counted in doubles, so that no integer product overflows before the size is compared. Two
  // variables and one loading of 4 rows give 12 rows by 5 columns, 480 bytes.
  double lignes = static_cast<double>(nb_vars);
  for (const std::int32_t n : TAB_NBRE_INEG) lignes += static_cast<double>(n) + 6.0;
  const double colonnes = static_cast<double>(nb_vars) + 3.0 * static_cast<double>(TAB_NBRE_INEG.size());
  return 8.0 * lignes * colonnes;
}

void DIM_DISPOSER_PROGRAMME(std::span<const std::int32_t> TAB_NBRE_INEG, SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  statut = {};
  const std::int32_t NV = d.GLOB_NB_VARS;
  const std::int32_t NE = d.GLOB_NB_SOLLS;
  std::int64_t lignes_points = 0;
  for (const std::int32_t n : TAB_NBRE_INEG) {
    if (n < 0) statut = {ERR_DIM_TAB, 0};
    lignes_points += n;
  }
  if (static_cast<std::int64_t>(TAB_NBRE_INEG.size()) != NE || NV < 0) statut = {ERR_DIM_TAB, 0};
  // Refusals up to here leave the previous programme as it was; past this point a failure leaves
  // it empty.
  if (statut.code != 0) return;

  const std::int64_t NL = NV + lignes_points + 6 * static_cast<std::int64_t>(NE);
  const std::int64_t NC = NV + 3 * static_cast<std::int64_t>(NE);
  LOC_LIBERER_PROGRAMME(d);
  try {
    // The views hold 32-bit ranks. NC needs no test of its own, being at most NL: both start from
    // NV, and a loading adds 3 columns but at least 6 rows.
    if (NL > std::numeric_limits<std::int32_t>::max() ||
        DIM_TAILLE_PROGRAMME(NV, TAB_NBRE_INEG) > DIM_TAILLE_PROGRAMME_MAXI)
      throw std::bad_alloc();
    d.GLOB_A.assign(static_cast<std::size_t>(NL) * static_cast<std::size_t>(NC), 0.0);
    d.GLOB_B.assign(static_cast<std::size_t>(NL), 0.0);
    d.GLOB_B_EPS_LIM.assign(static_cast<std::size_t>(NL), 0.0);
    d.GLOB_X.assign(static_cast<std::size_t>(NC), 0.0);
    d.GLOB_C.assign(static_cast<std::size_t>(NV), 0.0);
    d.GLOB_POINTEURS.assign(static_cast<std::size_t>(NE), POINTEURS_SOLLICITATION{});
  } catch (const std::bad_alloc&) {
    statut = {ERR_ALLOC, 0};
  } catch (const std::length_error&) {
    statut = {ERR_ALLOC, 0};
  }
  if (statut.code != 0) {
    LOC_LIBERER_PROGRAMME(d);
    return;
  }
  // Set before the first use of `A(i, j)`, which multiplies by GLOB_NB_COLONNES: at 0, all rows
  // would fall on the first.
  d.GLOB_NB_LIGNES = static_cast<std::int32_t>(NL);
  d.GLOB_NB_COLONNES = static_cast<std::int32_t>(NC);

  for (std::int32_t i = 1; i <= NV; ++i) d.A(i, i) = -1.0;

  // Loading after loading: its point rows, then its six equilibrium rows.
  std::int32_t r = NV;
  for (std::int32_t k = 1; k <= NE; ++k) {
    POINTEURS_SOLLICITATION& p = d.GLOB_POINTEURS[static_cast<std::size_t>(k - 1)];
    // With NV = 2 and counts 4 and 0, loading 1 takes columns 3 to 5, point rows 3 to 6 and
    // equilibrium rows 7 to 12; loading 2 takes columns 6 to 8 and rows 13 to 18, the last being
    // NL.
    const std::int32_t J1 = NV + 3 * (k - 1) + 1;
    p.X_DEFORMS = {J1, 3, 1, 1};
    const std::int32_t n = TAB_NBRE_INEG[static_cast<std::size_t>(k - 1)];
    // Without point rows these three views keep 0 rows, which `a_une_cible` reads as no target,
    // and `r` does not move.
    if (n > 0) {
      const std::int32_t P1 = r + 1;
      p.A_PTS = {P1, n, J1, 3};
      p.B_D_EPS = {P1, n, 1, 1};
      p.B_EPS_LIM = {P1, n, 1, 1};
      r = P1 + n - 1;
    }
    std::int32_t Q = r + 1;
    p.A_VAR_POS = {Q, 3, 1, NV};
    p.A_MAT_POS = {Q, 3, J1, 3};
    p.B_MAT_POS = {Q, 3, 1, 1};
    r = Q + 2;
    Q = r + 1;
    p.A_VAR_NEG = {Q, 3, 1, NV};
    p.A_MAT_NEG = {Q, 3, J1, 3};
    p.B_MAT_NEG = {Q, 3, 1, 1};
    r = Q + 2;
  }
}

}  // namespace kvo
