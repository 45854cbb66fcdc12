#include "engine/optimiser/design.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <stdexcept>
#include <vector>

#include "engine/optimiser/design_at_bound.h"
#include "engine/optimiser/design_bound.h"
#include "engine/optimiser/design_control.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_inequalities.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/optimiser/design_search.h"
#include "engine/optimiser/design_setup.h"
#include "engine/optimiser/design_support.h"
#include "core/format.h"
#include "engine/interface/interface_facade.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/optimiser_terms.h"
#include "engine/mechanics/section_model.h"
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
// After the optimisation, a designable zone whose area is below this
// fraction of the designed total is given none, and any other zone whose
// coefficient is below it gets exactly 0. Relative to the total, so that a
// set of the smallest efforts keeps every area its design needs: under a
// tension of 1E-9 MN a zone of 3 HA25 carries half of 2.3E-12 m2 at a
// coefficient of 7.8E-10.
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

using Vecteur = std::array<double, 3>;

// Loadings of the first programme: those whose critical strains are nearest
// their bounds at the starting areas; up to NB_SOLLS_TOUTES, all of them.
constexpr std::size_t NB_SOLLS_DEPART = 8;
constexpr std::size_t NB_SOLLS_TOUTES = 32;
// Loadings found violated at a solution that enter the programme at once,
// the most violated first.
constexpr std::size_t NB_SOLLS_AJOUTEES = 16;
// The programmes solved before the search ends a design of several
// variables over every loading.
constexpr int NB_TOURS_AVANT_RECHERCHE = 3;

// The strain-inequality rows of every loading of the request, one loading
// after the other: rows debut[k] to debut[k + 1] - 1 are loading k's.
struct Inegalites {
  std::vector<double> A;  // 3 values a row
  std::vector<double> B;
  std::vector<std::size_t> debut;

  std::int32_t nombre(std::size_t k) const { return static_cast<std::int32_t>(debut[k + 1] - debut[k]); }
};

// The rows of every loading, gathered through one scratch block of NP rows.
bool LOC_TOUTES_INEGALITES(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat, std::size_t NP,
                           Inegalites& ineg, SC2_STATUT& statut) {
  std::vector<double> a, b;
  if (!LOC_ALLOUER(statut, [&] {
        a.assign(NP * 3, 0.0);
        b.assign(NP, 0.0);
        ineg.debut.assign(lim.size() + 1, 0);
      }))
    return false;
  for (std::size_t k = 0; k < lim.size(); ++k) {
    std::int32_t n = 0;
    LOC_INEGALITES(lim[k], etat[k], a, b, n, statut);
    if (statut.code != 0) return false;
    const auto nn = static_cast<std::size_t>(n);
    if (!LOC_ALLOUER(statut, [&] {
          ineg.A.insert(ineg.A.end(), a.begin(), a.begin() + static_cast<std::ptrdiff_t>(3 * nn));
          ineg.B.insert(ineg.B.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(nn));
        }))
      return false;
    ineg.debut[k + 1] = ineg.debut[k] + nn;
  }
  return true;
}

// The least room of loading k's critical strains to their bounds at the
// plane (strain; negative beyond a bound); the largest double without rows.
double LOC_MARGE(const Inegalites& ineg, std::size_t k, const Vecteur& plan) {
  double marge = std::numeric_limits<double>::max();
  for (std::size_t r = ineg.debut[k]; r < ineg.debut[k + 1]; ++r) {
    const double s = ineg.A[3 * r] * plan[0] + ineg.A[3 * r + 1] * plan[1] + ineg.A[3 * r + 2] * plan[2];
    marge = std::min(marge, ineg.B[r] - s);
  }
  return marge;
}

// The state recalled for a loading of state `etat` by the check of the
// methods' areas: its own, or, where the tests force the recall to fail
// (DIM_COMPTEURS::panne_rappel_controle), a number no state bears.
std::int32_t LOC_ETAT_A_RAPPELER(std::int32_t etat) {
  DIM_COMPTEURS& c = dim_compteurs();
  if (c.panne_rappel_controle > 0 && --c.panne_rappel_controle == 0) return ENGINE_INDEFINI;
  return etat;
}

// Solicits loadings one by one with the zones' current coefficients: the
// model is rebuilt only when the loading's state or limit state differs
// from the last one's.
class Verification {
 public:
  // True when loading k balances within the bounds of the laws; its margin
  // (the largest negative double when no plane balances it). False with
  // `statut` the model's status when the loading's model cannot be had
  // (the control pass's rule, LOC_MODELE_SOLLICITATION: the recall's
  // status when the recall fails, else the build's); `statut` is 0
  // otherwise.
  bool verifier(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                std::span<const Vecteur> efforts, const Inegalites& ineg, std::size_t k, double& marge,
                SC2_STATUT& statut) {
    // A check writes its one line of the trace (the caller's), nothing of
    // its equilibrium search: thousands of loadings are checked after each
    // solution.
    const SansTrace silence;
    DIM_CONTEXTE& d = dim_contexte();
    statut = {};
    if (!modele_ || lim[k] != lim_ || etat[k] != etat_) {
      modele_ = false;
      LOC_MODELE_SOLLICITATION(*d.GLOB_SECTION, LOC_ETAT_A_RAPPELER(etat[k]), lim[k], statut);
      if (statut.code != 0) {
        marge = -std::numeric_limits<double>::max();
        return false;
      }
      modele_ = true;
      lim_ = lim[k];
      etat_ = etat[k];
    }
    Vecteur plan = {0.0, 0.0, 0.0};
    SC2_STATUT s;
    EFF_SOLLICITER_SECTION(false, efforts[k], plan, s);
    if (s.code == 0 || s.code == ERR_EPSILON_LIM) {
      marge = LOC_MARGE(ineg, k, plan);
    } else {
      marge = -std::numeric_limits<double>::max();
    }
    return s.code == 0;
  }

 private:
  bool modele_ = false;
  std::int32_t lim_ = 0;
  std::int32_t etat_ = 0;
};

// The loadings of the first programme, in rank order: the NB_SOLLS_DEPART
// whose critical strains are nearest their bounds at the starting areas, or
// all of them when they are few. A loading whose model cannot be had ends
// the choice: none, `statut` that model's status (else 0).
std::vector<std::int32_t> LOC_SOLLICITATIONS_DEPART(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                                                    std::span<const Vecteur> efforts, const Inegalites& ineg,
                                                    SC2_STATUT& statut) {
  const std::size_t NE = lim.size();
  statut = {};
  std::vector<std::int32_t> choix;
  if (NE <= NB_SOLLS_TOUTES) {
    for (std::size_t k = 0; k < NE; ++k) choix.push_back(static_cast<std::int32_t>(k));
    return choix;
  }
  std::vector<std::pair<double, std::int32_t>> marges(NE);
  Verification v;
  for (std::size_t k = 0; k < NE; ++k) {
    double marge = 0.0;
    v.verifier(lim, etat, efforts, ineg, k, marge, statut);
    if (statut.code != 0) return {};
    marges[k] = {marge, static_cast<std::int32_t>(k)};
  }
  const std::size_t n = std::min(NE, NB_SOLLS_DEPART);
  std::partial_sort(marges.begin(), marges.begin() + static_cast<std::ptrdiff_t>(n), marges.end());
  for (std::size_t i = 0; i < n; ++i) choix.push_back(marges[i].second);
  std::sort(choix.begin(), choix.end());
  return choix;
}

// Lays out and fills the programme of the loadings `actifs` (ranks from 0):
// their inequality rows, the variables' costs.
void LOC_PROGRAMME(const std::vector<std::int32_t>& actifs, const Inegalites& ineg, SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  d.GLOB_NB_SOLLS = static_cast<std::int32_t>(actifs.size());
  std::vector<std::int32_t> nombres;
  nombres.reserve(actifs.size());
  for (const std::int32_t k : actifs) nombres.push_back(ineg.nombre(static_cast<std::size_t>(k)));
  // Beyond the bound the set is too large for the design, whichever
  // programme of the rounds reaches it: not a failure of memory.
  if (DIM_TAILLE_PROGRAMME(d.GLOB_NB_VARS, nombres) > d.GLOB_TAILLE_PROGRAMME_MAXI) {
    statut = {ERR_TAILLE_DIM, d.GLOB_NB_SOLLS};
    return;
  }
  DIM_DISPOSER_PROGRAMME(nombres, statut);
  if (statut.code != 0) return;
  d.GLOB_RANGS_SOLLS.clear();
  for (std::size_t j = 0; j < actifs.size(); ++j) {
    const auto k = static_cast<std::size_t>(actifs[j]);
    d.GLOB_RANGS_SOLLS.push_back(actifs[j] + 1);
    const POINTEURS_SOLLICITATION& p = d.GLOB_POINTEURS[j];
    std::span<double> b_lim = DIM_CONTEXTE::entrees(d.GLOB_B_EPS_LIM, p.B_EPS_LIM);
    for (std::int32_t r = 1; r <= nombres[j]; ++r) {
      const std::size_t ligne = ineg.debut[k] + static_cast<std::size_t>(r - 1);
      for (std::int32_t c = 1; c <= 3; ++c) d.A(p.A_PTS, r, c) = ineg.A[3 * ligne + static_cast<std::size_t>(c - 1)];
      b_lim[static_cast<std::size_t>(r - 1)] = ineg.B[ligne];
    }
  }
  const EngineContext& e = engine();
  for (std::size_t v = 0; v < static_cast<std::size_t>(d.GLOB_NB_VARS); ++v) {
    const std::int32_t genre = d.GLOB_SYM_VARS[v];
    d.GLOB_C[v] = genre == 1 ? 1.0 : (genre == 2 ? e.PAR_COEF_DIM_2 : e.PAR_COEF_DIM_1);
  }
  if (engine().SC2_TRACE_UNITE > 0) {
    SC2_CANAL_TRACE().line();
    SC2_CANAL_TRACE().list({"  Programme : sollicitations", fmt::list_int(static_cast<std::int64_t>(actifs.size())),
                            " lignes", fmt::list_int(d.GLOB_NB_LIGNES), " colonnes", fmt::list_int(d.GLOB_NB_COLONNES)});
    for (std::size_t j = 0; j < actifs.size(); ++j) {
      const POINTEURS_SOLLICITATION& p = d.GLOB_POINTEURS[j];
      SC2_CANAL_TRACE().list({"    Sollicitation :", fmt::list_int(actifs[j] + 1), " colonnes",
                              fmt::list_int(p.X_DEFORMS.premiere_ligne), " lignes points",
                              fmt::list_int(p.A_PTS.nb_lignes), " lignes equilibre",
                              fmt::list_int(p.A_VAR_POS.premiere_ligne)});
    }
  }
}

// A method's failure that the data cause: a loading without equilibrium
// (ERR_EQUILIBRE, ERR_EPSILON_LIM) or a programme with values that are not
// numbers (the simplex's refusal of its arrays, 40020) becomes
// ERR_DIM_NON_CALCULABLE; any other status stays.
void LOC_STATUT_NON_CALCULABLE(SC2_STATUT& statut) {
  const std::int32_t code = statut.code;
  if (code == ERR_EQUILIBRE || code == ERR_EPSILON_LIM || code == ERR_DIM_SIMPLEXE) statut = {ERR_DIM_NON_CALCULABLE, 0};
}

// The steel area of the designable zones (m2): their coefficients times
// their areas.
double LOC_AIRE_TOTALE() {
  const DIM_CONTEXTE& d = dim_contexte();
  const std::vector<double> coefficients = LOC_COEFFICIENTS_ZONES();
  double total = 0.0;
  for (std::size_t i = 0; i < coefficients.size() && i < d.GLOB_SURFACES.size(); ++i)
    total += coefficients[i] * d.GLOB_SURFACES[i];
  return total;
}

// The search's outcome in the design trace: areas lowered, with the totals
// before and after, and what their certificate checked; or, on any unit
// that is set, that the areas are not certified the least (the design not
// optimal where `non_optimale`, the reason said), or that no areas balance
// every loading.
void LOC_TRACER_RECHERCHE(const DIM_RESULTAT_RECHERCHE& r, double avant, bool non_optimale) {
  const bool changees = r.issue == DIM_RECHERCHE::ABAISSEE || (r.relevee && r.issue == DIM_RECHERCHE::INUTILE);
  if (engine().SC2_TRACE_UNITE > 0 && changees) {
    SC2_CANAL_TRACE().line();
    // Areas the control refused were raised first: the line says so, and
    // the total after can exceed the total before.
    SC2_CANAL_TRACE().list({r.relevee ? (r.issue == DIM_RECHERCHE::ABAISSEE
                                             ? "           ==> Aires relevees jusqu a l acceptation par le controle, "
                                               "puis abaissees jusqu au minimum accepte"
                                             : "           ==> Aires relevees jusqu a l acceptation par le controle")
                                      : "           ==> Aires abaissees jusqu au minimum accepte par le controle"});
    SC2_CANAL_TRACE().list({"               Aire totale avant :", fmt::list_double(avant), " apres :",
                            fmt::list_double(LOC_AIRE_TOTALE())});
  }
  // What the certificate of the areas set checked, where they are certified.
  if (engine().SC2_TRACE_UNITE > 0 && r.issue != DIM_RECHERCHE::ECHEC && r.certificat.pris()) {
    if (!changees) SC2_CANAL_TRACE().line();
    SC2_CANAL_TRACE().list({DIM_TEXTE_CERTIFICAT(r.certificat)});
  }
  if (engine().SC2_TRACE_UNITE != 0 && r.issue == DIM_RECHERCHE::ECHEC) {
    SC2_CANAL_TRACE().line();
    if (r.sans_aires)
      SC2_CANAL_TRACE().list({" ==> Echec du dimensionnement : ", r.raison});
    else if (non_optimale)
      SC2_CANAL_TRACE().list({" ==> Solution non optimale : ", r.raison});
    else
      SC2_CANAL_TRACE().list({"           ==> Aires non certifiees minimales : les moindres acceptees par le controle "
                              "parmi les deplacements essayes"});
  }
}

// The areas left by the rounding of the optimisation made exactly 0 (see
// C_REMPLISSAGE_NUL).
void LOC_ANNULER_AIRES_RESIDUELLES() {
  const DIM_CONTEXTE& d = dim_contexte();
  const double seuil = C_REMPLISSAGE_NUL * LOC_AIRE_TOTALE();
  for (std::size_t i = 0; i < d.GLOB_PT_ZONES.size(); ++i) {
    GBD_ZONE& z = *d.GLOB_PT_ZONES[i];
    const double c = std::abs(GBD_ZONE_C_REMPLISSAGE(z));
    const double surface = i < d.GLOB_SURFACES.size() ? d.GLOB_SURFACES[i] : 0.0;
    const bool residuelle = surface > 0.0 ? c * surface < seuil : c < C_REMPLISSAGE_NUL;
    if (residuelle) GBD_ZONE_FIXER_C_REMPLISSAGE(z, 0.0);
  }
}

// A design whose areas are all but nothing beside the designable zones'
// own (below C_REMPLISSAGE_NEGLIGEABLE of them): the methods' rounding
// leaves some 1E-17 of a coefficient where the concrete and the fixed
// zones carry every loading. Where the judge accepts the designable zones
// without any area, they get exactly 0; otherwise they keep their areas.
constexpr double C_REMPLISSAGE_NEGLIGEABLE = 1.0e-6;
void LOC_ANNULER_AIRES_INUTILES(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                                std::span<const Vecteur> efforts) {
  const DIM_CONTEXTE& d = dim_contexte();
  double reference = 0.0;
  for (const double s : d.GLOB_SURFACES) reference += std::max(0.0, s);
  const double total = LOC_AIRE_TOTALE();
  if (!(total > 0.0) || !(total < C_REMPLISSAGE_NEGLIGEABLE * reference)) return;
  const std::vector<double> coefficients = LOC_COEFFICIENTS_ZONES();
  for (std::size_t i = 0; i < d.GLOB_PT_ZONES.size() && i < d.GLOB_SURFACES.size(); ++i)
    if (d.GLOB_SURFACES[i] > 0.0) GBD_ZONE_FIXER_C_REMPLISSAGE(*d.GLOB_PT_ZONES[i], 0.0);
  DIM_JUGE juge(lim, etat, efforts);
  if (!juge.accepte()) LOC_FIXER_COEFFICIENTS_ZONES(coefficients);
}

// The certifying search over every loading, or the outcome the tests force
// on the next design (the search does not run: the zones keep their areas).
DIM_RESULTAT_RECHERCHE LOC_CHERCHER_AIRES(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                                          std::span<const Vecteur> efforts) {
  DIM_COMPTEURS& compteurs = dim_compteurs();
  const DIM_PANNE_RECHERCHE panne = std::exchange(compteurs.panne_recherche, DIM_PANNE_RECHERCHE::AUCUNE);
  if (panne == DIM_PANNE_RECHERCHE::AUCUNE) return LOC_RECHERCHE_AIRES_MINIMALES(lim, etat, efforts);
  DIM_RESULTAT_RECHERCHE r;
  r.issue = DIM_RECHERCHE::ECHEC;
  r.sans_aires = panne == DIM_PANNE_RECHERCHE::SANS_AIRES;
  r.raison = r.sans_aires ? "aucune aire acceptee par le controle" : "aire totale non certifiee minimale";
  return r;
}

// The design's status after the search: (53010, DIM_SANS_AIRES_EQUILIBRANTES)
// without areas that balance every loading (the zones keep the areas the
// search was given); its areas, certified or not, (0, methode): areas the
// search could not certify are the least it found among its moves, which
// shows no lower total; (53020, methode) only where both methods failed
// (`echec_methodes`) and the search certified nothing either; a section
// model it could not build, that model's status.
SC2_STATUT LOC_STATUT_RECHERCHE(const DIM_RESULTAT_RECHERCHE& r, std::int32_t methode, double avant,
                                bool echec_methodes) {
  if (r.issue == DIM_RECHERCHE::ERREUR) return r.statut;
  const bool non_optimale = r.issue == DIM_RECHERCHE::ECHEC && echec_methodes;
  LOC_TRACER_RECHERCHE(r, avant, non_optimale);
  if (r.sans_aires) return {ERR_DIM_ACIERS, DIM_SANS_AIRES_EQUILIBRANTES};
  return {non_optimale ? ERR_ECHEC_OPTIM : 0, methode};
}

// What the methods left on the programme of a round.
struct Methodes {
  std::int32_t methode = 0;    // 1 or 2: the method whose areas are set; 0 none
  bool ecartees = false;       // the methods are not run on larger programmes
  bool non_optimale = false;   // a single variable's unconfirmed areas not brought to the least
  bool echec = false;          // both methods failed on the last programme they were run on
};

// The two methods on the programme as it stands: method 2 after a failure
// of method 1, then method 1 again from method 2's areas. Status: 0 with
// areas set; 53020 when both failed; any other the failing method's, made
// ERR_DIM_NON_CALCULABLE where the data cause it. The methods are set aside
// for the larger programmes that follow once they fail: with several
// variables after method 1 fails, in any design after both do.
void LOC_METHODES(const std::vector<std::int32_t>& actifs, std::span<const std::int32_t> lim,
                  std::span<const std::int32_t> etat, std::span<const Vecteur> efforts,
                  std::optional<std::int32_t> option, Methodes& m, SC2_STATUT& statut) {
  std::vector<std::int32_t> lim_p, etat_p;
  std::vector<Vecteur> efforts_p;
  for (const std::int32_t k : actifs) {
    const auto i = static_cast<std::size_t>(k);
    lim_p.push_back(lim[i]);
    etat_p.push_back(etat[i]);
    efforts_p.push_back(efforts[i]);
  }
  m.methode = 0;
  m.non_optimale = false;
  m.echec = false;
  if (dim_contexte().GLOB_ECHELLE_ESSAIS < 1.0 && dim_contexte().GLOB_NB_VARS >= 2 && LOC_RECHERCHE_POSSIBLE()) {
    // A set of efforts below DIM_EFFORT_ESSAIS: the methods' tests of
    // convergence are absolute (a step of 1E-5 m2, the rounding of areas of
    // the table's size), so that they stop at once or go round to their
    // limit of iterations about areas of 1E-12 m2 (a tension of 1E-9 MN:
    // 403 iterations, its areas short of the least). The search, whose
    // measures are relative to the total, designs from the set-up's areas.
    m.ecartees = true;
    statut = {ERR_ECHEC_OPTIM, 0};
    return;
  }
  LOC_OPTIMISER_1(lim_p, etat_p, efforts_p, option, statut);
  if (statut.code == 0) {
    m.methode = 1;
    statut = {0, 1};
    return;
  }
  LOC_STATUT_NON_CALCULABLE(statut);
  if (statut.code != ERR_ECHEC_OPTIM) return;
  // Method 1 failed: its programmes on this set have no solution the solver
  // finds, and larger ones fare worse; with several variables the larger
  // programmes are left to the search.
  if (dim_contexte().GLOB_NB_VARS >= 2 && LOC_RECHERCHE_POSSIBLE()) m.ecartees = true;
  LOC_OPTIMISER_2(lim_p, etat_p, efforts_p, option, statut);
  if (statut.code == ERR_ECHEC_OPTIM) {
    m.ecartees = true;
    m.echec = true;
    return;
  }
  LOC_STATUT_NON_CALCULABLE(statut);
  if (statut.code != 0) return;
  m.methode = 2;
  statut = {0, 2};
  // Method 2 stops when its accepted step is small, which the halving of a
  // step that overshoots makes happen above the optimum. Its areas balance
  // every loading within the bounds, so method 1, whose moderated steps went
  // below the optimum from the set-up's areas, starts there close to the
  // optimum and reaches it; when it fails, method 2's areas stay.
  const std::vector<double> coefficients = LOC_COEFFICIENTS_ZONES();
  SC2_STATUT s1;
  LOC_OPTIMISER_1(lim_p, etat_p, efforts_p, option, s1);
  if (s1.code == 0) return;
  // Method 2's areas that method 1 cannot even balance are no design.
  LOC_STATUT_NON_CALCULABLE(s1);
  if (s1.code == ERR_DIM_NON_CALCULABLE) {
    statut = s1;
    return;
  }
  LOC_FIXER_COEFFICIENTS_ZONES(coefficients);
  // A single variable's least area is found by the control pass alone, on
  // the programme's loadings as the methods' areas are (the loadings
  // outside it are checked after); where the search ends the design it
  // lowers these areas over every loading.
  if (dim_contexte().GLOB_NB_VARS < 2 || !LOC_RECHERCHE_POSSIBLE())
    m.non_optimale = !LOC_AIRE_MINIMALE_UNIQUE(lim_p, etat_p, efforts_p);
}

// Where the design ends, over every loading of the request, after the
// methods' last programme (status 0 with their areas, or 53020 without).
// Several variables that the search can move: the search lowers the areas
// and says what it proved of them (see design_search.h); a search that
// cannot certify them leaves the least areas it found that balance every
// loading, said not certified in the trace, and the design is not optimal
// (53020) only where both methods failed before it; a search that finds no
// areas balancing every loading
// ends the design as a failure (53010); a section model it cannot build
// ends the design with that model's status. Other designs keep the methods'
// verdict: one variable's areas are its least when method 1 found them or
// the halving brought method 2's down to it, otherwise not optimal; both
// methods failing on one variable are followed by the search alone, and
// where the search cannot move the variables, the design has failed
// (ERR_ECHEC_METHODES): no areas were shown to balance every loading.
void LOC_TERMINER(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                  std::span<const Vecteur> efforts, const Methodes& m, SC2_STATUT& statut) {
  const bool cherchable = LOC_RECHERCHE_POSSIBLE();
  if (dim_contexte().GLOB_NB_VARS < 2 || !cherchable) {
    if (statut.code == 0 && m.non_optimale) statut = {ERR_ECHEC_OPTIM, m.methode};
    if (statut.code == ERR_ECHEC_OPTIM && m.methode == 0) {
      if (!cherchable) {
        statut = {ERR_ECHEC_METHODES, 0};
        return;
      }
      // Both methods failed on a single variable: the search alone.
      const double avant = LOC_AIRE_TOTALE();
      statut = LOC_STATUT_RECHERCHE(LOC_CHERCHER_AIRES(lim, etat, efforts), 2, avant, m.echec);
    }
    return;
  }
  const double avant = LOC_AIRE_TOTALE();
  statut = LOC_STATUT_RECHERCHE(LOC_CHERCHER_AIRES(lim, etat, efforts), m.methode != 0 ? m.methode : 2, avant,
                                m.echec);
}

// The loadings outside the programme that the zones' current coefficients
// do not balance within the bounds, the most violated first (ranks from 0);
// one trace line each. A loading whose model cannot be had ends the check,
// its line " Non OK": none, `statut` that model's status (else 0).
std::vector<std::int32_t> LOC_SOLLICITATIONS_VIOLEES(const std::vector<char>& dans, std::span<const std::int32_t> lim,
                                                     std::span<const std::int32_t> etat,
                                                     std::span<const Vecteur> efforts, const Inegalites& ineg,
                                                     SC2_STATUT& statut) {
  statut = {};
  const bool trace = engine().SC2_TRACE_UNITE > 0;
  if (trace) {
    SC2_CANAL_TRACE().line();
    SC2_CANAL_TRACE().list({"                                             Controle  hors programme"});
  }
  std::vector<std::pair<double, std::int32_t>> violees;
  Verification v;
  for (std::size_t k = 0; k < lim.size(); ++k) {
    if (dans[k] != 0) continue;
    double marge = 0.0;
    const bool ok = v.verifier(lim, etat, efforts, ineg, k, marge, statut);
    if (trace)
      SC2_CANAL_TRACE().list({"               ==> Controle  sous sollicitation  :",
                              fmt::list_int(static_cast<std::int64_t>(k + 1)), ok ? " ok" : " Non OK"});
    if (statut.code != 0) return {};
    if (!ok) violees.emplace_back(marge, static_cast<std::int32_t>(k));
  }
  std::stable_sort(violees.begin(), violees.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::int32_t> ranks;
  for (const auto& [marge, k] : violees) ranks.push_back(k);
  return ranks;
}

// The efforts the design took as zero (below DIM_EFFORT_EVANESCENT of the
// largest): their ranks, each raised to that floor along its own direction,
// and whether the designed areas were found not to carry them.
struct Evanescents {
  std::vector<std::size_t> rangs;
  std::vector<Vecteur> releves;
  bool refuses = false;
};

// True where the zones' areas carry every effort the design took as zero,
// each judged raised to the floor: the concrete and the steel carry so small
// an effort as they carry its direction, so that the steel designed for the
// others is shown to carry it too. A pure moment on a section that needs no
// steel for the other efforts is carried by no area at all, and the design
// is then made again with it (DIM_DIMENSIONNER).
bool LOC_EVANESCENTS_PORTES(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                            const Evanescents& evanescents) {
  if (evanescents.rangs.empty()) return true;
  std::vector<std::int32_t> lim_e, etat_e;
  for (const std::size_t k : evanescents.rangs) {
    lim_e.push_back(lim[k]);
    etat_e.push_back(etat[k]);
  }
  DIM_JUGE juge(lim_e, etat_e, evanescents.releves);
  return juge.accepte();
}

// The design itself, up to its end step; the caller reports the status.
// The programme holds the loadings that bind or nearly bind: after each
// solution every other loading is solicited at the new areas, and those the
// areas do not balance within the bounds enter the programme, which is then
// solved again from the starting areas. The areas are those of the programme
// of every loading, at the cost of the few loadings that decide them.
void LOC_DIMENSIONNER(GBD_SECT& section, std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                      std::span<const std::array<double, 3>> efforts, std::optional<std::int32_t> option,
                      SC2_STATUT& statut, Evanescents& evanescents) {
  DIM_CONTEXTE& d = dim_contexte();
  d.GLOB_SECTION = &section;
  d.GLOB_NB_ZONES = GBD_SECT_NBRE_ZONES(section);
  d.GLOB_NB_SOLLS = static_cast<std::int32_t>(lim.size());
  const auto NZ = static_cast<std::size_t>(d.GLOB_NB_ZONES);
  const std::size_t NE = lim.size();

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
  Inegalites ineg;
  if (!LOC_TOUTES_INEGALITES(lim, etat, NP, ineg, statut)) return;

  if (ineg.B.empty()) {
    // Nothing bounds the strains: the designable zones get 1 % of steel.
    // Fixed reinforcement and voids keep their own coefficients.
    for (std::size_t i = 0; i < NZ; ++i)
      if (GBD_ZONE_EST_DIMENSIONNABLE(*d.GLOB_PT_ZONES[i]))
        GBD_ZONE_FIXER_C_REMPLISSAGE(*d.GLOB_PT_ZONES[i], C_REMPLISSAGE_SANS_INEGALITE);
    statut = {0, 0};
  } else {
    std::vector<std::int32_t> actifs = LOC_SOLLICITATIONS_DEPART(lim, etat, efforts, ineg, statut);
    if (statut.code != 0) return;
    std::vector<char> dans(NE, 0);
    for (const std::int32_t k : actifs) dans[static_cast<std::size_t>(k)] = 1;
    // Once the methods fail on a programme they fare no better on the
    // larger ones that follow, which hold more loadings binding together:
    // the design then ends on the search over every loading.
    Methodes m;
    const bool recherche_finale = d.GLOB_NB_VARS >= 2 && LOC_RECHERCHE_POSSIBLE();
    // Areas at the set's lower bound end the design: the methods are not run.
    const bool a_la_borne = recherche_finale && DIM_AIRES_A_LA_BORNE(lim, etat, efforts, statut);
    if (statut.code != 0) return;
    if (a_la_borne) statut = {ERR_ECHEC_OPTIM, 0};
    int tours = 0;
    for (; !a_la_borne;) {
      // Every programme starts from the coefficients of the set-up, as the
      // programme of every loading would.
      LOC_FIXER_COEFFICIENTS_ZONES(d.GLOB_SAUVE_C_REMPL);
      LOC_PROGRAMME(actifs, ineg, statut);
      if (statut.code != 0) return;
      dim_compteurs().sollicitations = static_cast<std::int32_t>(actifs.size());
      LOC_METHODES(actifs, lim, etat, efforts, option, m, statut);
      if (statut.code != 0 && statut.code != ERR_ECHEC_OPTIM) return;
      if (m.ecartees || statut.code != 0 || actifs.size() == NE) break;
      // Where the search ends the design, over every loading, the
      // programme only brings the areas near their least: a few rounds.
      if (recherche_finale && ++tours >= NB_TOURS_AVANT_RECHERCHE) break;
      // The methods' status (and method) stands unless a loading's model
      // cannot be had, which ends the design with that model's status.
      SC2_STATUT s_controle;
      const std::vector<std::int32_t> violees = LOC_SOLLICITATIONS_VIOLEES(dans, lim, etat, efforts, ineg, s_controle);
      if (s_controle.code != 0) {
        statut = s_controle;
        return;
      }
      if (violees.empty()) break;
      // The programme grows by the loadings that the areas violate most.
      // Where the search ends the design, a few at a time: those that bind
      // at the least areas are few, and a set turning about the section
      // violates hundreds of neighbours of each of them at once. Otherwise
      // at most as many as the programme holds already (and 16): the rounds
      // stay few however many loadings a round finds violated.
      const std::size_t ajout = recherche_finale ? NB_SOLLS_AJOUTEES : std::max(NB_SOLLS_AJOUTEES, actifs.size());
      for (std::size_t i = 0; i < violees.size() && i < ajout; ++i) {
        actifs.push_back(violees[i]);
        dans[static_cast<std::size_t>(violees[i])] = 1;
      }
      std::sort(actifs.begin(), actifs.end());
    }
    LOC_TERMINER(lim, etat, efforts, m, statut);
    // Without areas that balance every loading the design fails, the
    // section's state recalled as for a design that ends.
    if (statut.code != 0 && statut.code != ERR_ECHEC_OPTIM && statut.code != ERR_DIM_ACIERS &&
        statut.code != ERR_ECHEC_METHODES)
      return;
    if (statut.code == 0 || statut.code == ERR_ECHEC_OPTIM) LOC_ANNULER_AIRES_INUTILES(lim, etat, efforts);
    LOC_ANNULER_AIRES_RESIDUELLES();
    if (statut.code == 0 || statut.code == ERR_ECHEC_OPTIM)
      evanescents.refuses = !LOC_EVANESCENTS_PORTES(lim, etat, evanescents);
  }
  // The recall's own status does not change the design's.
  SC2_STATUT s_rappel;
  GBD_SECT_RAPPELLER_ETAT(section, ENGINE_ETAT_TRAVAIL, nullptr, s_rappel);
}

}  // namespace

std::vector<std::array<double, 3>> DIM_EFFORTS_SANS_EVANESCENTS(std::span<const std::array<double, 3>> efforts) {
  const double plus_grand = DIM_PLUS_GRAND_EFFORT(efforts);
  std::vector<std::array<double, 3>> retenus(efforts.begin(), efforts.end());
  for (Vecteur& e : retenus)
    if (std::max({std::abs(e[0]), std::abs(e[1]), std::abs(e[2])}) < DIM_EFFORT_EVANESCENT * plus_grand)
      e = {0.0, 0.0, 0.0};
  return retenus;
}

void DIM_DIMENSIONNER(GBD_SECT& section, std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                      std::span<const std::int32_t> TAB_NUM_ETAT, std::span<const std::array<double, 3>> TAB_EFFORTS,
                      std::optional<std::int32_t> option, SC2_STATUT& statut) {
  statut = {};
  // An empty request designs nothing and changes nothing.
  if (TAB_NUM_ETAT_LIM.empty()) return;
  std::vector<std::array<double, 3>> efforts = DIM_EFFORTS_SANS_EVANESCENTS(TAB_EFFORTS);
  Evanescents evanescents;
  const double plancher = DIM_EFFORT_EVANESCENT * DIM_PLUS_GRAND_EFFORT(TAB_EFFORTS);
  for (std::size_t k = 0; k < efforts.size(); ++k) {
    const Vecteur& e = TAB_EFFORTS[k];
    const double plus_grande = std::max({std::abs(e[0]), std::abs(e[1]), std::abs(e[2])});
    if (efforts[k] != e && plus_grande > 0.0) {
      evanescents.rangs.push_back(k);
      evanescents.releves.push_back({e[0] / plus_grande * plancher, e[1] / plus_grande * plancher,
                                     e[2] / plus_grande * plancher});
    }
  }
  DIM_COMPTEURS& compteurs = dim_compteurs();
  compteurs.programmes = 0;
  compteurs.controles = 0;
  compteurs.sollicitations = 0;
  compteurs.modeles = 0;
  LOC_TRACER_TITRE("                              DEBUT OPTIMISATION ");
  {
    LiberationDonnees liberation;
    LOC_DIMENSIONNER(section, TAB_NUM_ETAT_LIM, TAB_NUM_ETAT, efforts, option, statut, evanescents);
  }
  // An effort taken as zero that the areas do not carry is designed after
  // all, raised to the floor: the steel its direction asks is kept.
  if (evanescents.refuses) {
    if (engine().SC2_TRACE_UNITE > 0) {
      SC2_CANAL_TRACE().line();
      SC2_CANAL_TRACE().list({" ==> Effort evanescent refuse par le controle : dimensionnement repris avec cet "
                              "effort au seuil d evanescence"});
    }
    for (std::size_t j = 0; j < evanescents.rangs.size(); ++j) efforts[evanescents.rangs[j]] = evanescents.releves[j];
    Evanescents aucun;
    LiberationDonnees liberation;
    LOC_DIMENSIONNER(section, TAB_NUM_ETAT_LIM, TAB_NUM_ETAT, efforts, option, statut, aucun);
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::DIM_Dimensionner, statut);
  LOC_TRACER_TITRE("                               FIN OPTIMISATION ");
}

void SC2_DIMENSIONNER(std::int32_t num_section, std::span<const std::int32_t> TAB_NUM_ETAT_LIM,
                      std::span<const std::int32_t> TAB_NUM_ETAT, const DiagramTable& EFFORTS_SECTION,
                      std::optional<std::int32_t> option, SC2_STATUT& statut) {
  // Worked about a point of the section, each effort carried from the frame
  // of its state.
  const auto travail = [&](GBD_SECT& section, const GBD_SECT_REPERE_CALCUL& repere, SC2_STATUT& s) {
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
    for (std::size_t j = 0; j < n; ++j) efforts[j] = repere.efforts_etat_vers_calcul(TAB_NUM_ETAT[j], efforts[j]);
    DIM_DIMENSIONNER(section, TAB_NUM_ETAT_LIM, TAB_NUM_ETAT, efforts, option, s);
  };
  facade::LOC_CALCUL_SUR_SECTION(num_section, routine_name::SC2_Dimensionner, statut, travail, true);
}

}  // namespace kvo
