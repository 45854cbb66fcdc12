#include "engine/optimiser/design.h"

#include <cmath>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_inequalities.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/optimiser/design_setup.h"
#include "engine/interface/interface_facade.h"
#include "engine/store/context.h"
#include "engine/store/routine_names.h"
#include "engine/store/section.h"
#include "engine/store/trace.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

// The coefficient of the designable zones when no loading has any bound to
// keep: 1 % of their reference area.
constexpr double C_REMPLISSAGE_SANS_INEGALITE = 0.01;
// Coefficients below this after the optimisation are exactly 0.
constexpr double C_REMPLISSAGE_NUL = 1.0e-9;

// Releases the design data on every way out of a design, a run stop
// included; the trial area of the set-up stays until the next design.
class LiberationDonnees {
 public:
  LiberationDonnees() = default;
  ~LiberationDonnees() {
    const double essai = dim_contexte().GLOB_SURFACE_ESSAI;
    dim_reset();
    dim_contexte().GLOB_SURFACE_ESSAI = essai;
  }
  LiberationDonnees(const LiberationDonnees&) = delete;
  LiberationDonnees& operator=(const LiberationDonnees&) = delete;
};

void LOC_TRACER_TITRE(std::string_view titre) {
  if (engine().SC2_TRACE_UNITE <= 0) return;
  SC2_CANAL_TRACE().line();
  SC2_CANAL_TRACE().list({titre});
  SC2_CANAL_TRACE().line();
}

// Allocates a table, turning a refusal into (40010, 0).
template <class Remplir>
bool LOC_ALLOUER(SC2_STATUT& statut, Remplir&& remplir) {
  try {
    remplir();
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  statut = {ERR_ALLOC, 0};
  return false;
}

// The design itself, up to its end step; the caller reports the status.
void LOC_DIMENSIONNER(GBD_SECT& section, std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                      std::span<const std::array<double, 3>> efforts, std::optional<std::int32_t> option,
                      SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  d.GLOB_SECTION = &section;
  d.GLOB_NB_ZONES = GBD_SECT_NBRE_ZONES(section);
  d.GLOB_NB_SOLLS = static_cast<std::int32_t>(lim.size());
  const auto NZ = static_cast<std::size_t>(d.GLOB_NB_ZONES);
  const auto NE = static_cast<std::size_t>(d.GLOB_NB_SOLLS);

  GBD_SECT_CREER_ETAT(section, ENGINE_ETAT_TRAVAIL, nullptr, statut);
  if (statut.code != 0) return;
  if (!LOC_ALLOUER(statut, [&] {
        d.GLOB_PT_ZONES.assign(NZ, nullptr);
        d.GLOB_SURFACES.assign(NZ, 0.0);
        d.GLOB_SAUVE_C_REMPL.assign(NZ, 0.0);
      }))
    return;
  GBD_ZONE* zone = GBD_SECT_PREMIERE_ZONE(section);
  for (std::size_t i = 0; i < NZ && zone != nullptr; ++i, zone = GBD_SECT_ZONE_SUIVANTE(section))
    d.GLOB_PT_ZONES[i] = zone;

  LOC_SURFACE_ZONES(lim, etat, statut);
  if (statut.code != 0) return;
  LOC_INIT_C_REMPLISSAGE(lim, etat, efforts, statut);
  if (statut.code != 0) return;

  std::vector<std::int32_t> sym_vars_ini, rangs_ini;
  const std::size_t nb_max = NZ * (NZ + 1) / 2;
  if (!LOC_ALLOUER(statut, [&] {
        sym_vars_ini.assign(nb_max, 0);
        rangs_ini.assign(2 * nb_max, 0);
      }))
    return;
  std::int32_t nv = 0;
  LOC_INIT_VARS(lim[0], nv, sym_vars_ini, rangs_ini, statut);
  if (statut.code != 0) return;
  const auto NV = static_cast<std::size_t>(nv);
  if (!LOC_ALLOUER(statut, [&] {
        d.GLOB_SYM_VARS.assign(sym_vars_ini.begin(), sym_vars_ini.begin() + static_cast<std::ptrdiff_t>(NV));
        d.GLOB_RANGS_ZONES_VARS.assign(rangs_ini.begin(), rangs_ini.begin() + static_cast<std::ptrdiff_t>(2 * NV));
        d.GLOB_SECT_MIN_VARS.assign(NV, 0.0);
      }))
    return;
  d.GLOB_NB_VARS = nv;
  sym_vars_ini = {};
  rangs_ini = {};

  std::size_t NP = 0;
  for (const GBD_ZONE* z : d.GLOB_PT_ZONES) NP += 2 * static_cast<std::size_t>(GBD_ZONE_NBRE_POINTS(*z));
  std::vector<double> a_ineg, b_ineg;
  std::vector<std::int32_t> nbre_ineg;
  if (!LOC_ALLOUER(statut, [&] {
        a_ineg.assign(NP * 3 * NE, 0.0);
        b_ineg.assign(NP * NE, 0.0);
        nbre_ineg.assign(NE, 0);
      }))
    return;
  for (std::size_t k = 0; k < NE; ++k) {
    LOC_INEGALITES(lim[k], etat[k], std::span<double>(a_ineg).subspan(k * NP * 3, NP * 3),
                   std::span<double>(b_ineg).subspan(k * NP, NP), nbre_ineg[k], statut);
    if (statut.code != 0) return;
  }

  DIM_DISPOSER_PROGRAMME(nbre_ineg, statut);
  if (statut.code != 0) return;
  std::int32_t total = 0;
  for (std::size_t k = 0; k < NE; ++k) {
    const POINTEURS_SOLLICITATION& p = d.GLOB_POINTEURS[k];
    const std::int32_t n = nbre_ineg[k];
    total += n;
    std::span<double> b_lim = DIM_CONTEXTE::entrees(d.GLOB_B_EPS_LIM, p.B_EPS_LIM);
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::size_t ligne = k * NP * 3 + 3 * static_cast<std::size_t>(r - 1);
      for (std::int32_t c = 1; c <= 3; ++c) d.A(p.A_PTS, r, c) = a_ineg[ligne + static_cast<std::size_t>(c - 1)];
      b_lim[static_cast<std::size_t>(r - 1)] = b_ineg[k * NP + static_cast<std::size_t>(r - 1)];
    }
  }
  const EngineContext& e = engine();
  for (std::size_t v = 0; v < NV; ++v) {
    const std::int32_t genre = d.GLOB_SYM_VARS[v];
    d.GLOB_C[v] = genre == 1 ? 1.0 : (genre == 2 ? e.PAR_COEF_DIM_2 : e.PAR_COEF_DIM_1);
  }

  if (total == 0) {
    // Nothing bounds the strains: the designable zones get 1 % of steel.
    // Fixed reinforcement and voids keep their own coefficients.
    for (std::size_t i = 0; i < NZ; ++i)
      if (GBD_ZONE_EST_DIMENSIONNABLE(*d.GLOB_PT_ZONES[i]))
        GBD_ZONE_FIXER_C_REMPLISSAGE(*d.GLOB_PT_ZONES[i], C_REMPLISSAGE_SANS_INEGALITE);
    statut = {0, 0};
  } else {
    LOC_OPTIMISER_1(lim, etat, efforts, option, statut);
    if (statut.code == 0) {
      statut = {0, 1};
    } else if (statut.code == ERR_ECHEC_OPTIM) {
      LOC_OPTIMISER_2(lim, etat, efforts, option, statut);
      if (statut.code == 0) statut = {0, 2};
      else if (statut.code != ERR_ECHEC_OPTIM) return;
    } else {
      return;
    }
    for (GBD_ZONE* z : d.GLOB_PT_ZONES)
      if (std::abs(GBD_ZONE_C_REMPLISSAGE(*z)) < C_REMPLISSAGE_NUL) GBD_ZONE_FIXER_C_REMPLISSAGE(*z, 0.0);
  }
  // The recall's own status does not change the design's.
  SC2_STATUT s_rappel;
  GBD_SECT_RAPPELLER_ETAT(section, ENGINE_ETAT_TRAVAIL, nullptr, s_rappel);
}

}  // namespace

void DIM_DIMENSIONNER(GBD_SECT& section, std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                      std::span<const std::int32_t> TAB_NUM_ETAT, std::span<const std::array<double, 3>> TAB_EFFORTS,
                      std::optional<std::int32_t> option, SC2_STATUT& statut) {
  statut = {};
  // An empty request designs nothing and changes nothing.
  if (TAB_NUM_ETAT_LIM.empty()) return;
  DIM_COMPTEURS& compteurs = dim_compteurs();
  compteurs.programmes = 0;
  compteurs.controles = 0;
  LOC_TRACER_TITRE("                              DEBUT OPTIMISATION ");
  {
    LiberationDonnees liberation;
    LOC_DIMENSIONNER(section, TAB_NUM_ETAT_LIM, TAB_NUM_ETAT, TAB_EFFORTS, option, statut);
    if (statut.code != 0) ERR_TRAITER(routine_name::DIM_Dimensionner, statut);
  }
  LOC_TRACER_TITRE("                               FIN OPTIMISATION ");
}

void SC2_DIMENSIONNER(std::int32_t num_section, std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                      std::span<const std::int32_t> TAB_NUM_ETAT, const DiagramTable& EFFORTS_SECTION,
                      std::optional<std::int32_t> option, SC2_STATUT& statut) {
  facade::LOC_SUR_SECTION(num_section, routine_name::SC2_Dimensionner, statut, [&](GBD_SECT& section, SC2_STATUT& s) {
    const auto n = TAB_NUM_ETAT_LIM.size();
    if (TAB_NUM_ETAT.size() != n || static_cast<std::size_t>(EFFORTS_SECTION.colonnes()) != n) {
      s = {ERR_DIM_TAB, 0};
      return;
    }
    if (EFFORTS_SECTION.lignes() != 3) {
      s = {ERR_DIM_EFFORT, EFFORTS_SECTION.lignes()};
      return;
    }
    std::vector<std::array<double, 3>> efforts(n);
    for (std::size_t j = 0; j < n; ++j)
      for (std::int32_t c = 0; c < 3; ++c)
        efforts[j][static_cast<std::size_t>(c)] = EFFORTS_SECTION(c, static_cast<std::int32_t>(j));
    DIM_DIMENSIONNER(section, TAB_NUM_ETAT_LIM, TAB_NUM_ETAT, efforts, option, s);
  });
}

}  // namespace kvo
