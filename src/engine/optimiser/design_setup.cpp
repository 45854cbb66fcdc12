#include "engine/optimiser/design_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "core/format.h"
#include "engine/optimiser/design_data.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/optimiser_terms.h"
#include "engine/mechanics/section_model.h"
#include "engine/mechanics/zone_areas.h"
#include "engine/store/context.h"
#include "engine/store/routine_names.h"
#include "engine/store/section.h"
#include "engine/store/trace.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

// A measured area still to be taken.
constexpr double SURFACE_A_MESURER = -1.0;
// Trial areas of the earlier search.
constexpr std::int32_t NB_ESSAIS_OLD = 25;

// Sign of each packed stiffness term (K11, K12, K22, K13, K23, K33) when a
// zone is mirrored: z -> -z (kind 2) and y -> -y (kind 3).
constexpr std::array<double, 6> MIROIR_Z = {1, -1, 1, 1, -1, 1};
constexpr std::array<double, 6> MIROIR_Y = {1, 1, 1, -1, -1, 1};

bool LOC_TRACE() { return engine().SC2_TRACE_UNITE > 0; }

GBD_ZONE& LOC_ZONE(DIM_CONTEXTE& d, std::int32_t i) { return *d.GLOB_PT_ZONES[static_cast<std::size_t>(i - 1)]; }
double& LOC_SURFACE(DIM_CONTEXTE& d, std::int32_t i) { return d.GLOB_SURFACES[static_cast<std::size_t>(i - 1)]; }

// Recalls the loading's state and builds its model.
void LOC_ETAT_ET_MODELE(DIM_CONTEXTE& d, std::int32_t num_etat_lim, std::int32_t num_etat, SC2_STATUT& statut) {
  GBD_SECT_RAPPELLER_ETAT(*d.GLOB_SECTION, num_etat, nullptr, statut);
  if (statut.code == 0) EFF_SECTION_CALCUL(*d.GLOB_SECTION, num_etat_lim, statut);
}

// Gives every active zone of non-zero area the current trial area.
void LOC_FIXER_ESSAI(DIM_CONTEXTE& d, bool trace_coefficient) {
  for (std::int32_t i = 1; i <= d.GLOB_NB_ZONES; ++i) {
    GBD_ZONE& zone = LOC_ZONE(d, i);
    if (LOC_SURFACE(d, i) == 0.0 || !GBD_ZONE_EST_ACTIVE(zone)) continue;
    const double c = d.GLOB_SURFACE_ESSAI / LOC_SURFACE(d, i);
    if (trace_coefficient)
      SC2_CANAL_TRACE().list({" (init) GBD_ZONE_Fixer_C_Remplissage ", fmt::list_double(c)});
    GBD_ZONE_FIXER_C_REMPLISSAGE(zone, c);
  }
}

void LOC_SAUVER_COEFFICIENTS(DIM_CONTEXTE& d) {
  for (std::int32_t i = 1; i <= d.GLOB_NB_ZONES; ++i)
    d.GLOB_SAUVE_C_REMPL[static_cast<std::size_t>(i - 1)] = GBD_ZONE_C_REMPLISSAGE(LOC_ZONE(d, i));
}

void LOC_TRACER_FIN(std::string_view texte) {
  SC2_CANAL_TRACE().list({texte, fmt::list_double(dim_contexte().GLOB_SURFACE_ESSAI)});
  SC2_CANAL_TRACE().line();
  SC2_CANAL_TRACE().list({" FIN LOC_Init_C_Remplissage"});
  SC2_CANAL_TRACE().line();
}

void LOC_TRACER_ESSAI(std::int32_t k, double echelle) {
  SC2_CANAL_TRACE().list({" Augmentation: ", fmt::list_int(k), "   Section acier: ",
                          fmt::list_double(TAB_SECT_ACIER_MAX(k) * echelle)});
}

// True when the efforts are balanced within the law bounds from the zero plane.
bool LOC_EQUILIBRE(const std::array<double, 3>& efforts) {
  std::array<double, 3> plan = {0.0, 0.0, 0.0};
  SC2_STATUT equilibre;
  EFF_SOLLICITER_SECTION(true, efforts, plan, equilibre);
  return equilibre.code == 0;
}

// The start of the search and of each loading's passes.
void LOC_TRACER_DEBUT_RECHERCHE() {
  if (!LOC_TRACE()) return;
  SC2_CANAL_TRACE().line();
  SC2_CANAL_TRACE().list({"DEBUT_LOC_Init_C_Remplissage"});
}

void LOC_DEBUT_SOLLICITATION(DIM_CONTEXTE& d, std::size_t j, std::int32_t num_etat, SC2_STATUT& statut) {
  if (LOC_TRACE())
    SC2_CANAL_TRACE().list({"  Num_Sollicitation : ", fmt::list_int(static_cast<std::int64_t>(j + 1))});
  GBD_SECT_RAPPELLER_ETAT(*d.GLOB_SECTION, num_etat, nullptr, statut);
}

// True when the search succeeded; a failure is recorded.
bool LOC_FIN_RECHERCHE(DIM_CONTEXTE& d, SC2_STATUT& statut) {
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::LOC_Init_C_Remplissage, statut);
    return false;
  }
  LOC_SAUVER_COEFFICIENTS(d);
  return true;
}

// True when the pair (i, k) matches under the sign pattern within t.
bool LOC_MIROIR(const std::array<double, 6>& ri, const std::array<double, 6>& rk,
                const std::array<double, 6>& signes, double t) {
  for (std::size_t m = 0; m < 6; ++m)
    if (!(std::abs(ri[m] - signes[m] * rk[m]) < t)) return false;
  return true;
}

}  // namespace

double DIM_PLUS_GRAND_EFFORT(std::span<const std::array<double, 3>> efforts) {
  double plus_grand = 0.0;
  for (const std::array<double, 3>& e : efforts)
    for (const double c : e) plus_grand = std::max(plus_grand, std::abs(c));
  return plus_grand;
}

double DIM_ECHELLE_ESSAIS(std::span<const std::array<double, 3>> efforts) {
  const double plus_grand = DIM_PLUS_GRAND_EFFORT(efforts);
  return plus_grand > 0.0 && plus_grand < DIM_EFFORT_ESSAIS ? plus_grand / DIM_EFFORT_ESSAIS : 1.0;
}

double TAB_SECT_ACIER_MAX(std::int32_t k) {
  if (k <= 1) return 1e-20;
  return 1.5e-6 * std::pow(1.5, k - 2);
}

void LOC_SURFACE_ZONES(std::span<const std::int32_t> TAB_NUM_ETAT_LIM, std::span<const std::int32_t> TAB_NUM_ETAT,
                       SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  statut = {};
  for (std::int32_t i = 1; i <= d.GLOB_NB_ZONES; ++i) {
    GBD_ZONE& zone = LOC_ZONE(d, i);
    if (GBD_ZONE_EST_DIMENSIONNABLE(zone)) {
      LOC_SURFACE(d, i) = SURFACE_A_MESURER;
      GBD_ZONE_FIXER_C_REMPLISSAGE(zone, 0.0);
    } else {
      LOC_SURFACE(d, i) = 0.0;
    }
  }
  // The states and limit states of the loadings measured since a zone was
  // last given matter: a loading of one of them would build the same model
  // again and find every zone it activates measured.
  std::vector<std::pair<std::int32_t, std::int32_t>> mesurees;
  for (std::size_t j = 0; j < TAB_NUM_ETAT.size() && statut.code == 0; ++j) {
    const std::pair<std::int32_t, std::int32_t> etats(TAB_NUM_ETAT_LIM[j], TAB_NUM_ETAT[j]);
    if (std::find(mesurees.begin(), mesurees.end(), etats) != mesurees.end()) continue;
    mesurees.push_back(etats);
    LOC_ETAT_ET_MODELE(d, TAB_NUM_ETAT_LIM[j], TAB_NUM_ETAT[j], statut);
    for (std::int32_t i = 1; i <= d.GLOB_NB_ZONES && statut.code == 0; ++i) {
      GBD_ZONE& zone = LOC_ZONE(d, i);
      if (LOC_SURFACE(d, i) != SURFACE_A_MESURER || !GBD_ZONE_EST_ACTIVE(zone)) continue;
      double s = EFF_SURFACE_RANG_ZONE(i);
      const std::int32_t type = GBD_ZONE_TYPE(zone);
      if (s == 0.0 && (type == ZONE_TYPE_PROFIL || type == ZONE_TYPE_NUAGE) && GBD_ZONE_P_MATIERE(zone) == 0.0) {
        // A cloud or profile given without matter: one bar of 1 cm² per point.
        SC2_STATUT s_matiere;
        GBD_ZONE_FIXER_P_MATIERE(zone, 10.0 * engine().PAR_TOLERANCE_DIM, s_matiere);
        mesurees.assign(1, etats);
        EFF_SECTION_CALCUL(*d.GLOB_SECTION, TAB_NUM_ETAT_LIM[j], statut);
        if (statut.code != 0) break;
        s = EFF_SURFACE_RANG_ZONE(i);
      }
      if (s > 0.0)
        LOC_SURFACE(d, i) = s;
      else
        statut = {ERR_SURFACE_ZONE, GBD_ZONE_NUM_ZONE(zone)};
    }
  }
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::LOC_Surface_Zones, statut);
    return;
  }
  for (double& s : d.GLOB_SURFACES)
    if (s == SURFACE_A_MESURER) s = 0.0;
}

void LOC_INIT_C_REMPLISSAGE(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                            std::span<const std::int32_t> TAB_NUM_ETAT,
                            std::span<const std::array<double, 3>> TAB_EFFORTS, SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  statut = {};
  std::int32_t k = 1;
  d.GLOB_SURFACE_ESSAI = 0.0;
  const double echelle = DIM_ECHELLE_ESSAIS(TAB_EFFORTS);
  d.GLOB_ECHELLE_ESSAIS = echelle;
  // Trial areas scaled down with the efforts go on, where none balances,
  // up to the largest unscaled one: under efforts many orders below the
  // section's strength, the concrete compressed on a sliver too thin for
  // the strains' rounding balances them only beside areas far above their
  // scale.
  const std::int32_t essais =
      DIM_NB_ESSAIS + (echelle < 1.0 ? static_cast<std::int32_t>(std::ceil(-std::log(echelle) / std::log(1.5))) : 0);
  LOC_TRACER_DEBUT_RECHERCHE();
  if (LOC_TRACE()) LOC_TRACER_ESSAI(k, echelle);
  // The model of the last loading serves the next one of the same state and
  // limit state at the same trial area: its state recalled and the trial
  // area set again, the zones are those it was built from.
  struct {
    std::int32_t lim = 0, etat = 0, essai = 0;
    std::uint64_t generation = 0;
    bool existe = false;
  } modele;
  for (std::size_t j = 0; j < TAB_NUM_ETAT.size() && statut.code == 0; ++j) {
    LOC_DEBUT_SOLLICITATION(d, j, TAB_NUM_ETAT[j], statut);
    for (bool premier = true; statut.code == 0; premier = false) {
      if (!premier) {
        if (++k > essais) {
          statut = {ERR_DIM_ACIERS, 0};
          if (LOC_TRACE()) LOC_TRACER_FIN(" Equilibre non atteint avec Aire :");
          break;
        }
        if (LOC_TRACE()) LOC_TRACER_ESSAI(k, echelle);
      }
      d.GLOB_SURFACE_ESSAI = TAB_SECT_ACIER_MAX(k) * echelle;
      LOC_FIXER_ESSAI(d, true);
      if (!(modele.existe && modele.lim == TAB_NUM_ETAT_LIM[j] && modele.etat == TAB_NUM_ETAT[j] &&
            modele.essai == k && modele.generation == section_model().generation)) {
        EFF_SECTION_CALCUL(*d.GLOB_SECTION, TAB_NUM_ETAT_LIM[j], statut);
        modele = {TAB_NUM_ETAT_LIM[j], TAB_NUM_ETAT[j], k, section_model().generation, statut.code == 0};
      }
      if (statut.code != 0 || LOC_EQUILIBRE(TAB_EFFORTS[j])) break;
    }
  }
  if (LOC_FIN_RECHERCHE(d, statut) && LOC_TRACE()) LOC_TRACER_FIN(" Equilibre atteint avec Aire :");
}

void LOC_INIT_C_REMPLISSAGE_OLD(std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                                std::span<const std::int32_t> TAB_NUM_ETAT,
                                std::span<const std::array<double, 3>> TAB_EFFORTS, SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  statut = {};
  std::int32_t k = 0;
  LOC_TRACER_DEBUT_RECHERCHE();
  for (std::size_t j = 0; j < TAB_NUM_ETAT.size() && statut.code == 0; ++j) {
    LOC_DEBUT_SOLLICITATION(d, j, TAB_NUM_ETAT[j], statut);
    while (statut.code == 0) {
      EFF_SECTION_CALCUL(*d.GLOB_SECTION, TAB_NUM_ETAT_LIM[j], statut);
      if (statut.code != 0 || LOC_EQUILIBRE(TAB_EFFORTS[j])) break;
      if (++k > NB_ESSAIS_OLD) {
        statut = {ERR_DIM_ACIERS, 0};
        break;
      }
      d.GLOB_SURFACE_ESSAI = 1.5e-3 * std::pow(1.5, k - 1);
      if (LOC_TRACE())
        SC2_CANAL_TRACE().list({"   Section acier: ", fmt::list_double(d.GLOB_SURFACE_ESSAI), " Augmentation: ",
                                fmt::list_int(k)});
      LOC_FIXER_ESSAI(d, false);
    }
  }
  if (LOC_FIN_RECHERCHE(d, statut) && LOC_TRACE()) {
    SC2_CANAL_TRACE().list({"FIN LOC_Init_C_Remplissage"});
    SC2_CANAL_TRACE().line();
  }
}

void LOC_INIT_VARS(std::int32_t num_etat_lim, std::int32_t& nb_vars, std::span<std::int32_t> SYM_VARS,
                   std::span<std::int32_t> RANGS_ZONES, SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  std::fill(SYM_VARS.begin(), SYM_VARS.end(), 0);
  std::fill(RANGS_ZONES.begin(), RANGS_ZONES.end(), 0);
  for (std::int32_t i = 1; i <= d.GLOB_NB_ZONES; ++i) GBD_ZONE_FIXER_ACTIVATION(LOC_ZONE(d, i), true);
  EFF_SECTION_CALCUL(*d.GLOB_SECTION, num_etat_lim, statut);
  if (statut.code != 0) {
    ERR_TRAITER(routine_name::LOC_Init_Vars, statut);
    return;
  }
  std::vector<std::array<double, 6>> R_MATS(static_cast<std::size_t>(d.GLOB_NB_ZONES));
  const auto ajouter = [&](std::int32_t& v, std::int32_t kind, std::int32_t r1, std::int32_t r2) {
    ++v;
    SYM_VARS[static_cast<std::size_t>(v - 1)] = kind;
    RANGS_ZONES[2 * static_cast<std::size_t>(v - 1)] = r1;
    RANGS_ZONES[2 * static_cast<std::size_t>(v - 1) + 1] = r2;
  };
  std::int32_t v = 0;
  for (std::int32_t i = 1; i <= d.GLOB_NB_ZONES; ++i) {
    if (LOC_SURFACE(d, i) == 0.0) continue;
    ajouter(v, 1, i, 0);
    std::array<double, 6>& ri = R_MATS[static_cast<std::size_t>(i - 1)];
    EFF_MAT_ZONE(ri, i);
    const double t = engine().PAR_PAS_DIM * ri[0];
    for (std::int32_t k = 1; k < i; ++k) {
      if (LOC_SURFACE(d, k) == 0.0) continue;
      const std::array<double, 6>& rk = R_MATS[static_cast<std::size_t>(k - 1)];
      if (LOC_MIROIR(ri, rk, MIROIR_Z, t))
        ajouter(v, 2, i, k);
      else if (LOC_MIROIR(ri, rk, MIROIR_Y, t))
        ajouter(v, 3, i, k);
    }
  }
  nb_vars = v;
}

}  // namespace kvo
