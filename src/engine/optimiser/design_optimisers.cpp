#include "engine/optimiser/design_optimisers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "core/format.h"
#include "core/run_context.h"
#include "engine/optimiser/design_control.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_support.h"
#include "engine/optimiser/simplex.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/jacobi.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/routine_names.h"
#include "engine/store/section.h"
#include "engine/store/trace.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

using Vecteur = std::array<double, 3>;
using Liste = std::span<const std::int32_t>;
using Efforts = std::span<const std::array<double, 3>>;

DIM_COMPTEURS& LOC_COMPTEURS() {
  static DIM_COMPTEURS compteurs;
  return compteurs;
}

const bool registered = register_run_context("engine_design_counts", [] { LOC_COMPTEURS() = {}; });

// The least plane norm the plane-change test is relative to: a strain of
// 1 per mille, the scale of the laws' strains.
constexpr double PLAN_NORME_MINI = 1.0e-3;

// A step of the variables below this fraction of the trial area moves no
// area: what is left is the rounding of the programme's terms.
constexpr double AIRE_IMMOBILE = 1.0e-12;
// The width, relative to the variable's area, at which the search of the
// least area of a single variable stops: well within the 0.05 % an engineer
// would see, and many times the control pass's own precision.
constexpr double AIRE_PRECISION_RECHERCHE = 1.0e-6;
// The fraction of a variable's area above its minimum that the test of a
// stalled iteration takes away: areas that cannot lose it are the least to
// within it.
constexpr double AIRE_ECART_MINIMAL = 1.0e-4;
// A curvature (1/m) below this fraction of the plane's uniform strain is
// rounding: the plane has none.
constexpr double COURBURE_NULLE = 1.0e-9;
// Method 1 on two variables or more goes round without converging when, for
// this many iterations, its weighted area has not gone below its least value
// by AIRE_ECART_MINIMAL while it still swings by as much: its programmes
// move the areas back and forth between the variables (each solved, each
// step linearised far from the next) and the iterations that remain would
// end on their limit.
constexpr std::int32_t ITERATIONS_SANS_PROGRES = 20;

bool LOC_TRACE() { return engine().SC2_TRACE_UNITE > 0; }
// Failure records are written on any unit that is set.
bool LOC_TRACE_ECHEC() { return engine().SC2_TRACE_UNITE != 0; }

Channel& T() { return SC2_CANAL_TRACE(); }
std::string D(double x) { return fmt::list_double(x); }
std::string I(std::int64_t n) { return fmt::list_int(n); }

void LOC_TRACER_3(std::string_view texte, double a, double b, double c) { T().list({texte, D(a), D(b), D(c)}); }

// What the linearisation of one loading gives.
struct Linearisation {
  Vecteur F{};                   // efforts of the section at the plane
  std::array<double, 6> K6{};    // packed stiffness K11, K12, K22, K13, K23, K33
  Vecteur R{};                   // targets less efforts
  double vp = 0.0;               // smallest eigenvalue of the raw stiffness
  bool trop_faible = false;      // the stiffness judged too weak to be used
};

// What distinguishes the two methods in their shared steps: their start-plane
// search, their handling of a failed recall inside an iteration, and their
// trace records.
struct Methode {
  std::string_view nom;
  bool recherche_stricte;
  bool arret_sur_modele;
  std::string_view debut;
  void (*tracer_fin_initialisation)();
  void (*tracer_iteration)(std::int32_t n);
  void (*tracer_echec_initial)(std::int32_t n);
  void (*tracer_sollicitation)(const Linearisation& l, const Vecteur& cible);
  std::string_view echec_simplex;
};

// Method 1's records.
const Methode METHODE_1 = {
    routine_name::LOC_Optimiser_1, false, true, "  Debut LOC_Optimiser_1 ",
    [] {
      T().line();
      T().list({"  ==> Fin Initialisation Deformations"});
    },
    [](std::int32_t n) {
      T().line();
      T().list({"    Optimisation Iteration :", I(n)});
      T().list({"          Composantes      :", "       Ux                          Ry                       RZ"});
    },
    [](std::int32_t n) { T().list({" ==> Echec optimisation iteration ", I(n), " Echec initial "}); },
    [](const Linearisation& l, const Vecteur& cible) {
      LOC_TRACER_3("          Mat_Section      :", l.K6[0], l.K6[2], l.K6[5]);
      LOC_TRACER_3("          Efforts appliques:", cible[0], cible[1], cible[2]);
      LOC_TRACER_3("          Efforts resistant:", l.F[0], l.F[1], l.F[2]);
      LOC_TRACER_3("          Efforts Residu   :", l.R[0], l.R[1], l.R[2]);
      T().list({l.trop_faible ? "          Vp rig. min neg. :" : "          Vp rig. min pos. :", D(l.vp)});
    },
    " : Echec simplex"};

// Method 2's records.
const Methode METHODE_2 = {
    routine_name::LOC_Optimiser_2, true, false, "  Debut LOC_Optimiser_2 ",
    [] {
      T().list({"  ==> Fin Initialisation Deformations"});
      T().line();
    },
    [](std::int32_t n) {
      T().line();
      T().list({"    Optimisation Iteration :", I(n)});
    },
    [](std::int32_t n) {
      T().line();
      T().list({" ==> Echec optimisation iteration ", I(n), ": Echec initial"});
    },
    [](const Linearisation& l, const Vecteur&) {
      T().list({l.trop_faible ? "          Vp rigidite neg  :" : "          Vp rigidite pos  :", D(l.vp)});
      LOC_TRACER_3("          Mat_Section      :", l.K6[0], l.K6[2], l.K6[5]);
      LOC_TRACER_3("          Delta_Efforts    :", l.R[0], l.R[1], l.R[2]);
    },
    " : simplex en echec"};

// The section models built while it lives are counted as the methods'
// (DIM_COMPTEURS::modeles).
class CompteModeles {
 public:
  CompteModeles() : debut_(section_model().generation) {}
  ~CompteModeles() { LOC_COMPTEURS().modeles += static_cast<std::int32_t>(section_model().generation - debut_); }
  CompteModeles(const CompteModeles&) = delete;
  CompteModeles& operator=(const CompteModeles&) = delete;

 private:
  std::uint64_t debut_;
};

// The section model of a method's run, kept while it serves; none where
// the tests ask for a build at every loading (DIM_COMPTEURS::modeles_gardes).
class ModeleMethode {
 public:
  DIM_MODELE_GARDE* garde() { return gardee_ ? &garde_ : nullptr; }

 private:
  bool gardee_ = LOC_COMPTEURS().modeles_gardes;
  DIM_MODELE_GARDE garde_;
  CompteModeles compte_;
};

// The working arrays of one method.
struct Travail {
  ModeleMethode modele;
  std::vector<Vecteur> DEFORMS_DEPART;
  // Method 1: the last step was moderated, so the planes it moved by the
  // same fraction are balanced again before they are linearised.
  bool reequilibrer = false;
  std::vector<double> C;
  std::vector<std::int32_t> ILIGN;
  // Method 1: the loadings whose residual or plane change failed its test in
  // the current iteration.
  std::vector<char> hors_tolerance;
  // Method 1: the loadings whose own stiffness was too weak to be used in
  // the current iteration (the programme kept an earlier one).
  std::vector<char> rigidite_perimee;
};

// Area of variable k above its minimum, read on its first zone.
double LOC_VALEUR_VARIABLE(DIM_CONTEXTE& d, std::int32_t k) {
  const std::int32_t r = d.RANG_ZONE_VAR(1, k);
  const GBD_ZONE& zone = *d.GLOB_PT_ZONES[static_cast<std::size_t>(r - 1)];
  return GBD_ZONE_C_REMPLISSAGE(zone) * d.GLOB_SURFACES[static_cast<std::size_t>(r - 1)] -
         d.GLOB_SECT_MIN_VARS[static_cast<std::size_t>(k - 1)];
}

std::int32_t LOC_GENRE(const DIM_CONTEXTE& d, std::int32_t k) {
  return d.GLOB_SYM_VARS[static_cast<std::size_t>(k - 1)];
}

double& LOC_X(DIM_CONTEXTE& d, std::int32_t k) { return d.GLOB_X[static_cast<std::size_t>(k - 1)]; }
double& LOC_B(DIM_CONTEXTE& d, std::int32_t k) { return d.GLOB_B[static_cast<std::size_t>(k - 1)]; }

// B_D_EPS of loading j for the plane: the room left at each point row.
void LOC_B_D_EPS(DIM_CONTEXTE& d, std::size_t j, const Vecteur& plan) {
  const POINTEURS_SOLLICITATION& p = d.GLOB_POINTEURS[j];
  if (!p.A_PTS.a_une_cible()) return;
  std::span<double> b = DIM_CONTEXTE::entrees(d.GLOB_B, p.B_D_EPS);
  std::span<double> b_lim = DIM_CONTEXTE::entrees(d.GLOB_B_EPS_LIM, p.B_EPS_LIM);
  for (std::int32_t r = 1; r <= p.A_PTS.nb_lignes; ++r) {
    double s = 0.0;
    for (std::int32_t c = 1; c <= 3; ++c) s += d.A(p.A_PTS, r, c) * plan[static_cast<std::size_t>(c - 1)];
    b[static_cast<std::size_t>(r - 1)] = b_lim[static_cast<std::size_t>(r - 1)] - s;
  }
}

// Rows 1 to NV: a single-zone variable may lose its area above its minimum,
// a mirrored pair nothing yet.
void LOC_LIGNES_VARIABLES(DIM_CONTEXTE& d) {
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k)
    LOC_B(d, k) = LOC_GENRE(d, k) == 1 ? LOC_VALEUR_VARIABLE(d, k) : 0.0;
}

// The model of a loading of state `etat` and limit state `lim`, kept when
// it serves; otherwise the state recalled and the model built, also after
// a recall that failed where `sans_etat` says so (the model is then not
// kept: it is not the state's). The status of the build, or of the recall
// that failed when the model is not built after it.
void LOC_MODELE(DIM_MODELE_GARDE* garde, std::int32_t etat, std::int32_t lim, bool sans_etat, SC2_STATUT& statut) {
  if (garde != nullptr && garde->reprendre(etat, lim)) {
    statut = {};
    return;
  }
  GBD_SECT& section = *dim_contexte().GLOB_SECTION;
  GBD_SECT_RAPPELLER_ETAT(section, etat, nullptr, statut);
  const bool rappele = statut.code == 0;
  if (rappele || sans_etat) EFF_SECTION_CALCUL(section, lim, statut);
  if (garde != nullptr && rappele && statut.code == 0) garde->retenir(etat, lim);
}

// The balanced start plane of every loading, searched from the zero plane.
bool LOC_PLANS_DEPART(const Methode& m, Liste lim, Liste etat, Efforts efforts, Travail& w, SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  if (LOC_TRACE()) {
    T().line();
    T().list({"  ==> Initialisation Deformations"});
  }
  for (std::size_t j = 0; j < etat.size(); ++j) {
    LOC_MODELE(w.modele.garde(), etat[j], lim[j], false, statut);
    if (statut.code != 0) return false;
    Vecteur plan = {0.0, 0.0, 0.0};
    EFF_SOLLICITER_SECTION(m.recherche_stricte, efforts[j], plan, statut);
    if (statut.code != 0) return false;
    w.DEFORMS_DEPART[j] = plan;
    LOC_B_D_EPS(d, j, plan);
  }
  if (LOC_TRACE()) m.tracer_fin_initialisation();
  return true;
}

// The cost of the variables, 0 on the planes; the preferred first basis.
void LOC_COUT_ET_BASE(std::optional<std::int32_t> option, Travail& w) {
  DIM_CONTEXTE& d = dim_contexte();
  w.C.assign(static_cast<std::size_t>(d.GLOB_NB_COLONNES), 0.0);
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k)
    w.C[static_cast<std::size_t>(k - 1)] = d.GLOB_C[static_cast<std::size_t>(k - 1)];
  w.ILIGN.assign(static_cast<std::size_t>(d.GLOB_NB_LIGNES), 0);
  if (option) LOC_CHOISIR_UNE_BASE_PREFERENCIELLE(*option, w.ILIGN);
}

// Lowers the cost of the mirrored pairs of one kind when they carry ten times
// the area of the other kind (only with the optimiser option).
void LOC_REEQUILIBRER_COUTS(Travail& w) {
  if (!engine().PAR_OPTION_OPTIMISEUR) return;
  DIM_CONTEXTE& d = dim_contexte();
  double s2 = 0.0, s3 = 0.0;
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k) {
    if (LOC_GENRE(d, k) == 2) s2 += LOC_B(d, k);
    if (LOC_GENRE(d, k) == 3) s3 += LOC_B(d, k);
  }
  const std::int32_t genre = s2 > 10.0 * s3 ? 2 : (s3 > 10.0 * s2 ? 3 : 0);
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS && genre != 0; ++k)
    if (LOC_GENRE(d, k) == genre)
      w.C[static_cast<std::size_t>(k - 1)] = 0.9 * d.GLOB_C[static_cast<std::size_t>(k - 1)];
}

// After a moderated step, loading j's plane balanced again at the new areas
// by the search from the plane the step left: the fraction of the plane
// change applied is exact only for a linear section, and a plane left off
// balance by the rest of the change is linearised far from the equilibrium,
// where the programme may have no solution at all. A plane the search does
// not balance stays as the step left it.
void LOC_REEQUILIBRER_PLAN(const Vecteur& efforts, std::size_t j, Travail& w) {
  Vecteur plan = w.DEFORMS_DEPART[j];
  SC2_STATUT s;
  EFF_SOLLICITER_SECTION(false, efforts, plan, s);
  if (s.code != 0 && s.code != ERR_EPSILON_LIM) return;
  w.DEFORMS_DEPART[j] = plan;
  LOC_B_D_EPS(dim_contexte(), j, plan);
}

// Linearises every loading around its start plane, then solves the
// programme. `equilibre` tells whether every residual was within the
// precision. False when the method ends, with the status set.
bool LOC_LINEARISER_ET_RESOUDRE(const Methode& m, std::int32_t n, Liste lim, Liste etat, Efforts efforts,
                                Travail& w, bool& equilibre, SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  const EngineContext& e = engine();
  equilibre = true;
  w.hors_tolerance.assign(etat.size(), 0);
  w.rigidite_perimee.assign(etat.size(), 0);
  if (LOC_TRACE()) m.tracer_iteration(n);
  for (std::size_t j = 0; j < etat.size(); ++j) {
    SC2_STATUT s_etat;
    LOC_MODELE(w.modele.garde(), etat[j], lim[j], !m.arret_sur_modele, s_etat);
    if (s_etat.code != 0 && m.arret_sur_modele) {
      statut = s_etat;
      return false;
    }
    if (w.reequilibrer && s_etat.code == 0) LOC_REEQUILIBRER_PLAN(efforts[j], j, w);
    const Vecteur& plan = w.DEFORMS_DEPART[j];
    if (LOC_TRACE()) {
      T().list({"          Sollicitation    :", I(d.rang_sollicitation(j))});
      LOC_TRACER_3("          Deform_Section   :", plan[0], plan[1], plan[2]);
    }
    Linearisation l;
    EFF_EFFORTS_SECTION(plan, l.F, &l.K6);
    const POINTEURS_SOLLICITATION& p = d.GLOB_POINTEURS[j];
    for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k) {
      Vecteur s;
      LOC_MAT_ACIER(k, plan, s);
      for (std::int32_t c = 1; c <= 3; ++c) {
        d.A(p.A_VAR_POS, c, k) = s[static_cast<std::size_t>(c - 1)];
        d.A(p.A_VAR_NEG, c, k) = -s[static_cast<std::size_t>(c - 1)];
      }
    }
    const std::array<double, 6>& k6 = l.K6;
    const std::array<double, 9> K = {k6[0], k6[1], k6[3], k6[1], k6[2], k6[4], k6[3], k6[4], k6[5]};
    l.vp = EFF_VP_MINIMALE_RIGIDITE(K, e.PAR_PRECISION, e.PAR_NB_ITERATIONS_MAX, 3);
    // The equilibrium search's own test, so that a stiffness it inverted is
    // not refused here for the units of its terms.
    l.trop_faible = LOC_RIGIDITE_TROP_FAIBLE(K, l.vp, e.PAR_PRECISION, e.PAR_NB_ITERATIONS_MAX,
                                             EFF_RAIDEUR_MINIMALE(efforts[j]));
    if (l.trop_faible && n == 1) {
      if (LOC_TRACE_ECHEC()) m.tracer_echec_initial(n);
      statut = {ERR_ECHEC_OPTIM, 0};
      return false;
    }
    w.rigidite_perimee[j] = l.trop_faible ? 1 : 0;
    if (!l.trop_faible)
      for (std::int32_t r = 1; r <= 3; ++r)
        for (std::int32_t c = 1; c <= 3; ++c) {
          const double kij = K[static_cast<std::size_t>(3 * (r - 1) + c - 1)];
          d.A(p.A_MAT_POS, r, c) = kij;
          d.A(p.A_MAT_NEG, r, c) = -kij;
        }
    std::span<double> b_pos = DIM_CONTEXTE::entrees(d.GLOB_B, p.B_MAT_POS);
    std::span<double> b_neg = DIM_CONTEXTE::entrees(d.GLOB_B, p.B_MAT_NEG);
    double r2 = 0.0, f2 = 0.0;
    for (std::size_t c = 0; c < 3; ++c) {
      l.R[c] = efforts[j][c] - l.F[c];
      b_pos[c] = l.R[c];
      b_neg[c] = -l.R[c];
      r2 += l.R[c] * l.R[c];
      f2 += efforts[j][c] * efforts[j][c];
    }
    if (r2 > f2 * (e.PAR_PRECISION * e.PAR_PRECISION)) {
      equilibre = false;
      w.hors_tolerance[j] = 1;
    }
    if (LOC_TRACE()) m.tracer_sollicitation(l, efforts[j]);
  }

  double valeur = 0.0;
  std::int32_t code = 0;
  DIM_COMPTEURS& compteurs = LOC_COMPTEURS();
  if (++compteurs.programmes == 1 && compteurs.garder_premier) {
    compteurs.A = d.GLOB_A;
    compteurs.B = d.GLOB_B;
    compteurs.C = w.C;
    compteurs.I_LIGNE = w.ILIGN;
  }
  SPLX_SOLVE(d.matrice(), d.GLOB_B, w.C, d.GLOB_X, valeur, code, w.ILIGN);
  if (compteurs.panne_simplexe > 0 && compteurs.programmes == compteurs.panne_simplexe) code = SPLX_ERR_DIMENSIONS;
  if (code == SPLX_ERR_DIMENSIONS) {
    statut = {ERR_DIM_SIMPLEXE, 0};
    return false;
  }
  if (code == SPLX_ERR_ALLOCATION) {
    statut = {ERR_ALLOC, 0};
    return false;
  }
  if (code != 0) {
    // The solver's own diagnosis (rank, empty set, unbounded or pass limit)
    // follows the failure.
    if (LOC_TRACE_ECHEC()) T().list({" ==> Echec optimisation iteration ", I(n), m.echec_simplex, " : ",
                                     SPLX_ERR_MESSAGE(code)});
    statut = {ERR_ECHEC_OPTIM, 0};
    return false;
  }
  if (LOC_TRACE()) {
    T().list({"           ==> Solution optimale courante trouvee"});
    T().line();
  }
  return true;
}

// Steps shared by both methods before their iterations.
bool LOC_DEMARRER(const Methode& m, Liste lim, Liste etat, Efforts efforts, std::optional<std::int32_t> option,
                  Travail& w, SC2_STATUT& statut) {
  DIM_CONTEXTE& d = dim_contexte();
  w.DEFORMS_DEPART.assign(etat.size(), Vecteur{0.0, 0.0, 0.0});
  LOC_LIGNES_VARIABLES(d);
  if (!LOC_PLANS_DEPART(m, lim, etat, efforts, w, statut)) return false;
  LOC_COUT_ET_BASE(option, w);
  return true;
}

void LOC_CONTROLE(Liste lim, Liste etat, Efforts efforts, Travail& w, SC2_STATUT& statut) {
  ++LOC_COMPTEURS().controles;
  LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(lim, etat, efforts, w.DEFORMS_DEPART, statut, w.modele.garde());
}

void LOC_TRACER_DEBUT(const Methode& m) {
  if (!LOC_TRACE()) return;
  T().line();
  T().list({m.debut});
  T().line();
}

// True when every loading out of its tolerances has a plane without
// curvature: a uniform strain, on the flat part of the laws (steel yielded
// in tension) where its efforts depend on the areas alone, so that the
// programme's verdict on the areas is exact whatever its stale stiffness.
bool LOC_SANS_COURBURE(const Travail& w) {
  for (std::size_t j = 0; j < w.DEFORMS_DEPART.size(); ++j) {
    if (w.hors_tolerance[j] == 0) continue;
    const Vecteur& plan = w.DEFORMS_DEPART[j];
    const double limite = COURBURE_NULLE * std::fabs(plan[0]);
    if (std::fabs(plan[1]) > limite || std::fabs(plan[2]) > limite) return false;
  }
  return true;
}

// True when the zones' coefficients balance every loading within the
// bounds: the control pass, silent. It searches every plane from the zero
// plane, so the method's own planes are neither read nor changed.
bool LOC_AIRES_SUFFISANTES(Liste lim, Liste etat, Efforts efforts, ModeleMethode& modele) {
  const SansTrace silence;
  std::vector<Vecteur> plans(etat.size(), Vecteur{0.0, 0.0, 0.0});
  SC2_STATUT s;
  LOC_CONTROLE_RESULTAT_DIMENSIONNEMENT(lim, etat, efforts, plans, s, modele.garde());
  return s.code == 0;
}

// True when every loading out of its tolerances was linearised with an
// earlier stiffness, its own too weak to be used (steel yielded): the
// programme's plane changes for it are not those of the section.
bool LOC_RIGIDITES_PERIMEES(const Travail& w) {
  for (std::size_t j = 0; j < w.hors_tolerance.size(); ++j)
    if (w.hors_tolerance[j] != 0 && w.rigidite_perimee[j] == 0) return false;
  return true;
}

// True when no variable alone can give up AIRE_ECART_MINIMAL of its area
// above its minimum with every loading still balanced within the bounds
// (the silent control pass at each such area): the areas are the least to
// within that fraction. Each zone's coefficient is restored as it was. Only
// for variables of single zones, whose area the control pass reads alone.
bool LOC_AIRES_MINIMALES(Liste lim, Liste etat, Efforts efforts, ModeleMethode& modele) {
  DIM_CONTEXTE& d = dim_contexte();
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k)
    if (LOC_GENRE(d, k) != 1) return false;
  const SansTrace silence;
  const std::vector<double> coefficients = LOC_COEFFICIENTS_ZONES();
  bool minimales = true;
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS && minimales; ++k) {
    const double valeur = LOC_VALEUR_VARIABLE(d, k);
    if (valeur <= 0.0) continue;
    LOC_MODIF_C_REMPLISSAGE(k, -AIRE_ECART_MINIMAL * valeur);
    minimales = !LOC_AIRES_SUFFISANTES(lim, etat, efforts, modele);
    LOC_FIXER_COEFFICIENTS_ZONES(coefficients);
  }
  return minimales;
}

// The weighted area of the variables above their minima: what the
// programmes minimise.
double LOC_AIRE_PONDEREE() {
  DIM_CONTEXTE& d = dim_contexte();
  double total = 0.0;
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k)
    total += d.GLOB_C[static_cast<std::size_t>(k - 1)] * LOC_VALEUR_VARIABLE(d, k);
  return total;
}

// Method 1's weighted areas after each iteration, and whether they go round
// (ITERATIONS_SANS_PROGRES): the least of them not bettered for so many
// iterations, which swung by more than that betterment. Areas that settle
// (a method converging slowly) do not swing, and are left to converge.
class Progression {
 public:
  bool sans_progres(double aire) {
    if (aires_.empty() || aire < meilleure_ - AIRE_ECART_MINIMAL * std::fabs(meilleure_)) {
      meilleure_ = aire;
      rang_meilleure_ = aires_.size();
    }
    aires_.push_back(aire);
    if (aires_.size() - rang_meilleure_ <= static_cast<std::size_t>(ITERATIONS_SANS_PROGRES)) return false;
    const auto debut = aires_.end() - ITERATIONS_SANS_PROGRES;
    const auto [bas, haut] = std::minmax_element(debut, aires_.end());
    return *haut - *bas > AIRE_ECART_MINIMAL * std::fabs(meilleure_);
  }

 private:
  std::vector<double> aires_;
  double meilleure_ = 0.0;
  std::size_t rang_meilleure_ = 0;
};

// Method 1's step: every variable and plane moved by the same coefficient.
// `immobile` tells whether no variable moved beyond the rounding of the
// areas. False when the method ends (a plane too large).
bool LOC_APPLIQUER_PAS_1(double coefficient, Travail& w, bool& converge, bool& immobile, SC2_STATUT& statut,
                         std::int32_t n) {
  DIM_CONTEXTE& d = dim_contexte();
  const EngineContext& e = engine();
  double x2 = 0.0;
  immobile = true;
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k) {
    const double v = coefficient * LOC_X(d, k);
    // Measured against the table's own trial area: the steps of a set of
    // small efforts creep by as little as those of the same set at full size.
    if (std::fabs(v) > AIRE_IMMOBILE * d.GLOB_SURFACE_ESSAI / d.GLOB_ECHELLE_ESSAIS) immobile = false;
    LOC_MODIF_C_REMPLISSAGE(k, v);
    if (LOC_TRACE())
      T().list({"          Delta_valeur       :", I(k), ":", D(v), " Valeur: ", D(LOC_VALEUR_VARIABLE(d, k)),
                "Coeff Moderateur: ", D(coefficient)});
    LOC_B(d, k) += v;
    x2 += LOC_X(d, k) * LOC_X(d, k);
  }
  if (x2 > e.PAR_TOLERANCE_DIM * e.PAR_TOLERANCE_DIM) converge = false;
  for (std::size_t j = 0; j < w.DEFORMS_DEPART.size(); ++j) {
    const DIM_VUE& x = d.GLOB_POINTEURS[j].X_DEFORMS;
    Vecteur& plan = w.DEFORMS_DEPART[j];
    double d2 = 0.0, delta2 = 0.0;
    for (std::size_t c = 0; c < 3; ++c) {
      const double delta = coefficient * d.GLOB_X[static_cast<std::size_t>(x.premiere_ligne - 1) + c];
      plan[c] += delta;
      d2 += plan[c] * plan[c];
      delta2 += delta * delta;
    }
    LOC_B_D_EPS(d, j, plan);
    if (d2 > e.PAR_DEFORMATION_MAX) {
      if (LOC_TRACE_ECHEC()) T().list({" ==> Echec optimisation iteration ", I(n), " : deformation max depassee"});
      statut = {ERR_ECHEC_OPTIM, 0};
      return false;
    }
    // Relative to the plane, but never to less than a strain of the laws'
    // scale: a plane at zero (a loading its own imposed strains balance)
    // would otherwise ask a change below the rounding of its terms.
    if (delta2 > std::max(d2, PLAN_NORME_MINI * PLAN_NORME_MINI) * (e.PAR_TOLERANCE_ZONE * e.PAR_TOLERANCE_ZONE)) {
      converge = false;
      w.hors_tolerance[j] = 1;
    }
  }
  return true;
}

// Method 2's step: the variables' part halved from 1 until the control pass
// accepts it; gives the accepted coefficient, or nothing when none was.
std::optional<double> LOC_APPLIQUER_PAS_2(Liste lim, Liste etat, Efforts efforts, Travail& w) {
  DIM_CONTEXTE& d = dim_contexte();
  double m = 1.0, p = 0.0;
  for (std::int32_t t = 1;; ++t) {
    if (LOC_TRACE())
      T().list({"          Recherche du coefficient moderateur - Iteration :", I(t), " Coefficient  :", D(m)});
    for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k) {
      const double v = (m - p) * LOC_X(d, k);
      LOC_MODIF_C_REMPLISSAGE(k, v);
      if (LOC_TRACE())
        T().list({"              Delta_vale     ", I(k), ":", D(v), " Valeur: ", D(LOC_VALEUR_VARIABLE(d, k))});
    }
    SC2_STATUT s;
    LOC_CONTROLE(lim, etat, efforts, w, s);
    if (s.code == 0) break;
    p = m;
    m *= 0.5;
    if (t > engine().PAR_NB_ITERATIONS_MAX) {
      if (LOC_TRACE_ECHEC()) {
        T().line();
        T().list({" ==> Echec optimisation iteration ", I(t),
                  " : Nombre d iterations maximal depasse pour moderateur"});
        T().line();
      }
      return std::nullopt;
    }
  }
  if (LOC_TRACE()) T().list({"          Fin Recherche du coefficient moderateur", D(m)});
  return m;
}

// Records a method's failure under the method's name; the status comes back
// as it was (the solver's refusal of its arrays stays 40020), so that the
// design knows the cause from the status itself, whatever the stack holds.
void LOC_SIGNALER_ECHEC(const Methode& m, SC2_STATUT& statut) { ERR_TRAITER(m.nom, statut); }

}  // namespace

DIM_COMPTEURS& dim_compteurs() { return LOC_COMPTEURS(); }

bool LOC_AIRE_MINIMALE_UNIQUE(Liste lim, Liste etat, Efforts efforts) {
  DIM_CONTEXTE& d = dim_contexte();
  if (d.GLOB_NB_VARS != 1 || LOC_GENRE(d, 1) != 1) return false;
  const double depart = LOC_VALEUR_VARIABLE(d, 1);
  ModeleMethode modele;
  if (depart <= 0.0 || !LOC_AIRES_SUFFISANTES(lim, etat, efforts, modele)) return false;
  const SansTrace silence;
  // The coefficients of the least area that passed so far, set at the end
  // as they were tried.
  std::vector<double> retenus = LOC_COEFFICIENTS_ZONES();
  // The variable's area above its minimum set to `valeur`, then tried.
  const auto suffisante = [&](double valeur) {
    LOC_MODIF_C_REMPLISSAGE(1, valeur - LOC_VALEUR_VARIABLE(d, 1));
    if (!LOC_AIRES_SUFFISANTES(lim, etat, efforts, modele)) return false;
    retenus = LOC_COEFFICIENTS_ZONES();
    return true;
  };
  const double minimum = d.GLOB_SECT_MIN_VARS[0];
  double bas = 0.0, haut = depart;
  if (suffisante(bas)) haut = bas;
  while (haut - bas > AIRE_PRECISION_RECHERCHE * (haut + minimum)) {
    const double milieu = 0.5 * (bas + haut);
    (suffisante(milieu) ? haut : bas) = milieu;
  }
  LOC_FIXER_COEFFICIENTS_ZONES(retenus);
  return true;
}

double LOC_COEFFICIENT_MODERATEUR_1() {
  DIM_CONTEXTE& d = dim_contexte();
  double x_min = std::numeric_limits<double>::max();
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k)
    if (LOC_GENRE(d, k) == 1) x_min = std::min(x_min, LOC_X(d, k));
  const double q = -x_min;
  const double a = d.GLOB_SURFACE_ESSAI;
  return q > a / 4.0 ? a / (4.0 * q) : 1.0;
}

void LOC_OPTIMISER_1(Liste lim, Liste etat, Efforts efforts, std::optional<std::int32_t> option, SC2_STATUT& statut) {
  const Methode& m = METHODE_1;
  statut = {};
  LOC_TRACER_DEBUT(m);
  Travail w;
  bool fini = false;
  Progression progression;
  if (LOC_DEMARRER(m, lim, etat, efforts, option, w, statut)) {
    for (std::int32_t n = 1;; ++n) {
      bool converge = true;
      if (!LOC_LINEARISER_ET_RESOUDRE(m, n, lim, etat, efforts, w, converge, statut)) break;
      const double coefficient = LOC_COEFFICIENT_MODERATEUR_1();
      bool immobile = false;
      if (!LOC_APPLIQUER_PAS_1(coefficient, w, converge, immobile, statut, n)) break;
      w.reequilibrer = coefficient < 1.0;
      // An iteration that moves no area has converged when the loadings out
      // of their tolerances are in uniform strain and the areas balance every
      // loading. Such a loading on a flat part of its laws (steel yielded in
      // tension) keeps the stiffness of an earlier iteration, and its plane
      // creeps by residual / stiffness while its efforts do not change: its
      // residual and plane tests would not pass before the iteration limit.
      // Loadings with bent planes on such flat parts (steel yielded in
      // tension with a moment) are linearised with an earlier stiffness and
      // can keep creeping the same way; there the areas have converged when,
      // in addition, none can be given up.
      if (!converge && immobile) {
        const bool sans_courbure = LOC_SANS_COURBURE(w);
        converge = (sans_courbure || LOC_RIGIDITES_PERIMEES(w)) &&
                   LOC_AIRES_SUFFISANTES(lim, etat, efforts, w.modele) &&
                   (sans_courbure || LOC_AIRES_MINIMALES(lim, etat, efforts, w.modele));
      }
      if (converge) {
        if (LOC_TRACE()) {
          T().line();
          T().list({"           ==> Optimisation realisee avec succes "});
          T().line();
        }
        LOC_CONTROLE(lim, etat, efforts, w, statut);
        if (statut.code != 0) statut = {ERR_ECHEC_OPTIM, 0};
        fini = statut.code == 0;
        break;
      }
      if (n > engine().PAR_NB_ITERATIONS_MAX) {
        if (LOC_TRACE_ECHEC())
          T().list({" ==> Echec optimisation iteration ", I(n), " : Nombre d iterations maximal depasse"});
        statut = {ERR_ECHEC_OPTIM, 0};
        break;
      }
      if (dim_contexte().GLOB_NB_VARS >= 2 && progression.sans_progres(LOC_AIRE_PONDEREE())) {
        if (LOC_TRACE_ECHEC())
          T().list({" ==> Echec optimisation iteration ", I(n), " : Aires sans progres"});
        statut = {ERR_ECHEC_OPTIM, 0};
        break;
      }
      LOC_REEQUILIBRER_COUTS(w);
    }
  }
  if (!fini) LOC_SIGNALER_ECHEC(m, statut);
  if (LOC_TRACE()) {
    T().line();
    T().list({"  Fin   LOC_Optimiser_1 "});
    T().line();
  }
}

void LOC_OPTIMISER_2(Liste lim, Liste etat, Efforts efforts, std::optional<std::int32_t> option, SC2_STATUT& statut) {
  const Methode& m = METHODE_2;
  DIM_CONTEXTE& d = dim_contexte();
  const EngineContext& e = engine();
  statut = {};
  LOC_TRACER_DEBUT(m);
  LOC_FIXER_COEFFICIENTS_ZONES(d.GLOB_SAUVE_C_REMPL);
  Travail w;
  bool fini = false;
  if (LOC_DEMARRER(m, lim, etat, efforts, option, w, statut)) {
    for (std::int32_t n = 1;; ++n) {
      bool equilibre = true;
      if (!LOC_LINEARISER_ET_RESOUDRE(m, n, lim, etat, efforts, w, equilibre, statut)) break;
      const std::optional<double> coefficient = LOC_APPLIQUER_PAS_2(lim, etat, efforts, w);
      if (!coefficient) {
        statut = {ERR_ECHEC_OPTIM, 0};
        break;
      }
      double x2 = 0.0;
      for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k) {
        LOC_B(d, k) += *coefficient * LOC_X(d, k);
        x2 += LOC_X(d, k) * LOC_X(d, k);
      }
      const double variation = *coefficient * std::sqrt(x2);
      if (variation < e.PAR_TOLERANCE_DIM) {
        if (LOC_TRACE()) {
          T().line();
          T().list({"           ==> Optimisation realisee avec succes - Variation : ", D(variation)});
          T().line();
        }
        LOC_CONTROLE(lim, etat, efforts, w, statut);
        if (statut.code != 0) statut = {ERR_ECHEC_OPTIM, 0};
        fini = statut.code == 0;
        break;
      }
      if (n > e.PAR_NB_ITERATIONS_MAX) {
        if (LOC_TRACE_ECHEC())
          T().list({" ==> Echec optimisation iteration ", I(n),
                    " : Nombre d iterations maximal depasse pour optimiseur"});
        statut = {ERR_ECHEC_OPTIM, 0};
        break;
      }
      for (std::size_t j = 0; j < w.DEFORMS_DEPART.size(); ++j) LOC_B_D_EPS(d, j, w.DEFORMS_DEPART[j]);
      LOC_REEQUILIBRER_COUTS(w);
    }
  }
  if (!fini) {
    LOC_SIGNALER_ECHEC(m, statut);
    return;
  }
  if (LOC_TRACE()) {
    T().line();
    T().list({"  Fin LOC_Optimiser_2 "});
    T().line();
  }
}

}  // namespace kvo
