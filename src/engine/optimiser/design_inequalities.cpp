/*
 * Turns the strain bounds of the zones' laws into rows of a linear programme on a loading's plane.
 * One pass recalls the state, goes through the zones that bear bounds and packs their rows one
 * after another, three coefficients in A and one right-hand side in B. For each zone, a critical
 * point gives one row per bound that the law sets. A trace helper prints a law's bounds and
 * intervals.
 */
#include "engine/optimiser/design_inequalities.h"

#include <array>
#include <string>
#include <vector>

#include "core/format.h"
#include "engine/optimiser/design_data.h"
#include "engine/laws/law.h"
#include "engine/store/context.h"
#include "engine/store/routine_names.h"
#include "engine/store/section.h"
#include "engine/store/trace.h"
#include "engine/store/zone.h"

namespace kvo {

void LOC_INEGALITES(std::int32_t num_etat_lim, std::int32_t num_etat, std::span<double> A, std::span<double> B,
                    std::int32_t& nb_lignes, SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  // The state comes first, since the zones' strains and points are then read from the section. On
  // failure nb_lignes is not written.
  GBD_SECT_RAPPELLER_ETAT(*d.GLOB_SECTION, num_etat, nullptr, statut);
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::LOC_Inegalites, statut);
    return;
  }
  std::size_t r = 0;  // rows written
  for (std::int32_t i = 1; i <= d.GLOB_NB_ZONES; ++i) {
    const GBD_ZONE& zone = *d.GLOB_PT_ZONES[static_cast<std::size_t>(i - 1)];
    const std::int32_t materiau = GBD_ZONE_NUM_MATERIAU(zone);
    if (!GBD_ZONE_EST_ACTIVE(zone) || materiau == ENGINE_MATERIAU_ABSENT || GBD_ZONE_C_REMPLISSAGE(zone) == 0.0 ||
        GBD_ZONE_TYPE_DEFORM(zone) != TYPE_DEFORM_AJOUTEE)
      continue;
    SC2_STATUT s_loi;
    const GBD_LOI* loi = GBD_LOI_LST_CHERCHER(materiau, num_etat_lim, s_loi);
    // Without a law the zone has no bound to keep (the search has reported it).
    if (loi == nullptr) continue;
    std::int32_t n = 0;
    // A zone writes from the start of the spans it is given: after 4 rows, the next zone starts at
    // A[12] and B[4].
    LOC_INEGALITES_ZONE(zone, *loi, A.subspan(3 * r), B.subspan(r), n);
    r += static_cast<std::size_t>(n);
  }
  nb_lignes = static_cast<std::int32_t>(r);
}

void LOC_INEGALITES_ZONE(const GBD_ZONE& zone, const GBD_LOI& loi, std::span<double> A, std::span<double> B,
                         std::int32_t& nb_lignes) {
  double e_min = 0.0, e_max = 0.0;
  GBD_LOI_LIRE_BORNES(loi, e_min, e_max);
  const bool avec_min = e_min != ENGINE_NON_DONNE;
  const bool avec_max = e_max != ENGINE_NON_DONNE;
  const std::int32_t nc = GBD_ZONE_NBRE_CRITIQUES(zone);
  // The count comes from the zone, while the rows below follow its points' flags: the two must
  // agree for the next zone's rows to follow on. Five critical points with both bounds give 10
  // rows.
  nb_lignes = (avec_min ? nc : 0) + (avec_max ? nc : 0);
  if (nb_lignes == 0) return;

  double e1 = 0.0, e2 = 0.0;
  GBD_ZONE_LIRE_EPSILON_M_Z(zone, e1, e2);
  // The offset e2 is taken off the bounds once instead of being added to each point's strain: an
  // upper bound of 0.0035 with e2 = 0.001 becomes 0.0025.
  const double min_decale = e_min - e2;
  const double max_decale = e_max - e2;
  const double tau = engine().PAR_TOLERANCE_ZONE;
  // Taken off each right-hand side, so that a plane at a row's limit stays inside the law's bound
  // by this much: a tolerance of 0.001 gives 1e-6.
  const double marge = tau * tau;

  GBD_SECT& section = *dim_contexte().GLOB_SECTION;
  const std::array<double, 3> D = GBD_SECT_DEFORM_ZONE(section, zone);
  const std::int32_t np = GBD_ZONE_NBRE_POINTS(zone);
  std::vector<double> yz(2 * static_cast<std::size_t>(np));
  SC2_STATUT s_points;
  GBD_SECT_YZ_ZONE_COURANT(section, zone, yz, s_points);
  const std::vector<std::int32_t>& critiques = GBD_ZONE_PT_CRITIQUES(zone);

  std::size_t r = 0;
  const auto ligne = [&](const std::array<double, 3>& v, double b) {
    for (std::size_t c = 0; c < 3; ++c) A[3 * r + c] = v[c];
    B[r] = b;
    ++r;
  };
  for (std::size_t p = 0; p < static_cast<std::size_t>(np); ++p) {
    // Only a point whose lowest flag bit is set bears rows; one past the end of the flags has
    // none.
    if (p >= critiques.size() || (critiques[p] & 1) == 0) continue;
    const double y = yz[2 * p], z = yz[2 * p + 1];
    const std::array<double, 3> V = {1.0, z, -y};
    const double propre = D[0] * V[0] + D[1] * V[1] + D[2] * V[2];
    // The signs are turned so that the lower bound is also an upper limit: V·x + propre >=
    // min_decale + marge becomes -V·x <= propre - min_decale - marge.
    if (avec_min) ligne({-V[0], -V[1], -V[2]}, (propre - min_decale) - marge);
    // With max_decale = 0.0025 and propre = 0.0005, the plane may add at most 0.002 less the
    // margin.
    if (avec_max) ligne(V, (max_decale - propre) - marge);
  }
}

void LOC_EDIT_ZONE(const GBD_ZONE&, const GBD_LOI& loi) {
  double e_min = 0.0, e_max = 0.0;
  GBD_LOI_LIRE_BORNES(loi, e_min, e_max);
  SC2_CANAL_TRACE().list({"         ZONE Epsmin :", fmt::list_double(e_min), " Epsmax :", fmt::list_double(e_max),
                          " type trou : ", fmt::list_int(GBD_LOI_TYPE_TROU(loi))});
  const std::vector<double>& debuts = GBD_LOI_PT_EPSILONS(loi);
  const GBD_LOI_COEFFS& coeffs = GBD_LOI_PT_COEFFS(loi);
  for (std::int32_t n = 0; n < GBD_LOI_NBRE_INTERV(loi); ++n) {
    const std::string debut = fmt::list_double(debuts[static_cast<std::size_t>(n)]);
    std::string valeurs;
    // Strung together so that an interval takes a single trace entry.
    for (const double c : coeffs.colonne(n)) valeurs += fmt::list_double(c);
    SC2_CANAL_TRACE().list({"              Intervalle - Epsilon:", debut, " coefficients: ", valeurs});
  }
}

}  // namespace kvo
