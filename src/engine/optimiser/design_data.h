// The data that every routine of one design request shares: the counts, the
// zone table, the design variables, the linear programme and, per loading,
// the views of its blocks in that programme.
//
// They exist only while a design runs: the design driver lays them out and
// fills their fixed parts, the set-up, the inequalities and the optimisers
// fill the rest, and dim_reset() releases them all. Indices count from 1, as
// zone ranks and variable numbers do; a rank of 0 means "no zone".
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/optimiser/design_bound.h"
#include "engine/optimiser/simplex.h"
#include "engine/store/status.h"

namespace kvo {

struct GBD_SECT;
struct GBD_ZONE;

// A view of one block of the programme: rows premiere_ligne to
// premiere_ligne + nb_lignes - 1 and columns premiere_colonne to
// premiere_colonne + nb_colonnes - 1 of GLOB_A. A view of a vector (GLOB_X,
// GLOB_B, GLOB_B_EPS_LIM) uses the rows as its index range and one column.
// A view without target has no row.
struct DIM_VUE {
  std::int32_t premiere_ligne = 0;
  std::int32_t nb_lignes = 0;
  std::int32_t premiere_colonne = 0;
  std::int32_t nb_colonnes = 0;

  bool a_une_cible() const { return nb_lignes > 0; }
};

// The blocks of one loading k, whose plane unknowns are columns J1 to J2:
// its point rows P1 to P2 (none when it has no inequality) and its positive
// (Q to Q+2) and negative (Q+3 to Q+5) equilibrium rows.
struct POINTEURS_SOLLICITATION {
  DIM_VUE X_DEFORMS;  // GLOB_X(J1..J2)
  DIM_VUE A_PTS;      // GLOB_A(P1..P2, J1..J2)
  DIM_VUE B_D_EPS;    // GLOB_B(P1..P2)
  DIM_VUE B_EPS_LIM;  // GLOB_B_EPS_LIM(P1..P2)
  DIM_VUE A_VAR_POS;  // GLOB_A(Q..Q+2, 1..NV)
  DIM_VUE A_MAT_POS;  // GLOB_A(Q..Q+2, J1..J2)
  DIM_VUE B_MAT_POS;  // GLOB_B(Q..Q+2)
  DIM_VUE A_VAR_NEG;  // GLOB_A(Q+3..Q+5, 1..NV)
  DIM_VUE A_MAT_NEG;  // GLOB_A(Q+3..Q+5, J1..J2)
  DIM_VUE B_MAT_NEG;  // GLOB_B(Q+3..Q+5)
};

// The largest linear programme a design builds (bytes of GLOB_A).
inline constexpr double DIM_TAILLE_PROGRAMME_MAXI = 268435456.0;  // 2^28

struct DIM_CONTEXTE {
  GBD_SECT* GLOB_SECTION = nullptr;   // the section being designed (borrowed)
  std::int32_t GLOB_NB_ZONES = 0;     // NZ: zones of the section
  std::int32_t GLOB_NB_SOLLS = 0;     // NE: loadings designed together
  std::int32_t GLOB_NB_VARS = 0;      // NV: design variables
  std::int32_t GLOB_NB_LIGNES = 0;    // NL: rows of the programme
  std::int32_t GLOB_NB_COLONNES = 0;  // NC: columns of the programme
  double GLOB_SURFACE_ESSAI = 0.0;    // current trial area of the initial-coefficient search
  double GLOB_ECHELLE_ESSAIS = 1.0;   // the trial table's factor for the set (DIM_ECHELLE_ESSAIS)
  // The largest programme the design lays out (bytes of GLOB_A); a larger
  // one ends the design with ERR_TAILLE_DIM. Back to the bound at each release.
  double GLOB_TAILLE_PROGRAMME_MAXI = DIM_TAILLE_PROGRAMME_MAXI;

  // Per zone rank (NZ).
  std::vector<GBD_ZONE*> GLOB_PT_ZONES;  // borrowed from the section's zone list
  std::vector<double> GLOB_SURFACES;     // net area, positive exactly for the zones of variables
  std::vector<double> GLOB_SAUVE_C_REMPL;
  // Per design variable (NV).
  std::vector<std::int32_t> GLOB_SYM_VARS;          // 1 one zone; 2 or 3 a mirrored pair
  std::vector<std::int32_t> GLOB_RANGS_ZONES_VARS;  // 2 x NV, column v at 2(v - 1)
  std::vector<double> GLOB_SECT_MIN_VARS;
  // The linear programme: GLOB_A is NL x NC, row-major.
  std::vector<double> GLOB_A;
  std::vector<double> GLOB_B;                           // NL
  std::vector<double> GLOB_B_EPS_LIM;                   // NL
  std::vector<double> GLOB_X;                           // NC
  std::vector<double> GLOB_C;                           // NV
  std::vector<POINTEURS_SOLLICITATION> GLOB_POINTEURS;  // NE
  // Rank (from 1) in the design request of each loading of the programme,
  // which holds only the loadings that bind or nearly bind; empty when the
  // programme holds them all in their own order.
  std::vector<std::int32_t> GLOB_RANGS_SOLLS;

  // What the bound by virtual planes and the proof beyond the plastic reach
  // keep while the design runs (design_bound.h): forgotten with the rest.
  DIM_MEMOIRE_BORNES GLOB_MEMOIRE_BORNES;

  // The rank in the design request of the programme's loading j (from 0).
  std::int64_t rang_sollicitation(std::size_t j) const {
    return j < GLOB_RANGS_SOLLS.size() ? GLOB_RANGS_SOLLS[j] : static_cast<std::int64_t>(j + 1);
  }

  // Element (i, j) of GLOB_A.
  double& A(std::int32_t i, std::int32_t j) {
    return GLOB_A[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(GLOB_NB_COLONNES) +
                  static_cast<std::size_t>(j - 1)];
  }
  // Element (i, j) of a block of GLOB_A, both counted from 1 inside the block.
  double& A(const DIM_VUE& vue, std::int32_t i, std::int32_t j) {
    return A(vue.premiere_ligne + i - 1, vue.premiere_colonne + j - 1);
  }
  // The entries of a vector that a one-dimensional view covers.
  static std::span<double> entrees(std::vector<double>& vecteur, const DIM_VUE& vue) {
    if (!vue.a_une_cible()) return {};
    return std::span<double>(vecteur).subspan(static_cast<std::size_t>(vue.premiere_ligne - 1),
                                              static_cast<std::size_t>(vue.nb_lignes));
  }
  // Rank of the k-th zone (k = 1 or 2) of design variable v; 0 for none.
  std::int32_t& RANG_ZONE_VAR(std::int32_t k, std::int32_t v) {
    return GLOB_RANGS_ZONES_VARS[2 * static_cast<std::size_t>(v - 1) +
                                 static_cast<std::size_t>(k - 1)];
  }
  // GLOB_A as the solver reads it.
  SPLX_MATRICE matrice() const { return {GLOB_A, GLOB_NB_LIGNES, GLOB_NB_COLONNES}; }
};

// The design data of the run.
DIM_CONTEXTE& dim_contexte();

// Releases every design datum: no array, all counts 0.
void dim_reset();

// Bytes of GLOB_A for nb_vars variables and one loading per count of
// inequality rows: 8 NL NC, NL = nb_vars + the rows + 6 per loading, NC =
// nb_vars + 3 per loading.
double DIM_TAILLE_PROGRAMME(std::int32_t nb_vars, std::span<const std::int32_t> TAB_NBRE_INEG);

// Lays out the programme for GLOB_NB_VARS variables and GLOB_NB_SOLLS
// loadings whose inequality rows number TAB_NBRE_INEG(k): NL and NC; GLOB_A
// (all 0 but -1.0 on the first NV diagonal places), GLOB_B, GLOB_B_EPS_LIM,
// GLOB_X and GLOB_C all 0; the block views of every loading. The inequality
// rows are then written through A_PTS and B_EPS_LIM. Refusals: a list of
// another size than GLOB_NB_SOLLS or a negative count (42000, 0); memory
// not obtained, or a programme of more than DIM_TAILLE_PROGRAMME_MAXI bytes
// (40010, 0), nothing of the programme then being left.
void DIM_DISPOSER_PROGRAMME(std::span<const std::int32_t> TAB_NBRE_INEG, SC2_STATUT& statut);

}  // namespace kvo
