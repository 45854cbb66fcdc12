#include "engine/mechanics/equilibrium.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/format.h"
#include "engine/store/context.h"
#include "engine/mechanics/detail.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium_norms.h"
#include "engine/mechanics/jacobi.h"
#include "engine/mechanics/potential_search.h"
#include "engine/mechanics/section_model.h"
#include "engine/mechanics/strain_bounds.h"
#include "engine/mechanics/verdict_margin.h"
#include "engine/store/trace.h"

namespace kvo {

namespace {

using Matrice = std::array<double, 9>;
using Vecteur = std::array<double, 3>;

// The best plane qualifies below this many times the squared target.
constexpr double FACTEUR_MEILLEUR_RESIDU = 10000.0;
// Successive iterations allowed on the last good inverse.
constexpr int ITERATIONS_SANS_RAIDEUR_MAX = 5;
// A restart is refused once the reduction factor reaches this.
constexpr double FACTEUR_REDUCTION_MAX = 10.0;

constexpr std::string_view LIGNE_EQUILIBRE = "               ==> Equilibre atteint  -  Residu    :";

Matrice LOC_DEPLIER(const std::array<double, 6>& k) {
  return {k[0], k[1], k[3], k[1], k[2], k[4], k[3], k[4], k[5]};
}

// The increment C·R / determinant / f.
Vecteur LOC_INCREMENT(const Matrice& c, double determinant, const Vecteur& r, double f) {
  Vecteur d;
  for (std::size_t i = 0; i < 3; ++i)
    d[i] = (c[3 * i] * r[0] + c[3 * i + 1] * r[1] + c[3 * i + 2] * r[2]) / determinant / f;
  return d;
}

// Lines of the design trace.

void LOC_TRACER_VECTEUR(std::string_view texte, const Vecteur& v) {
  SC2_CANAL_TRACE().list({texte, fmt::list_double(v[0]), fmt::list_double(v[1]), fmt::list_double(v[2])});
}

void LOC_TRACER_DEBUT(const Vecteur& deformation, const Vecteur& efforts) {
  SC2_CANAL_TRACE().line();
  SC2_CANAL_TRACE().list({"     Recherche equilibre   : "});
  LOC_TRACER_VECTEUR("          Deformations ini :", deformation);
  LOC_TRACER_VECTEUR("          Efforts_Section  :", efforts);
}

void LOC_TRACER_ECHEC(std::string_view texte) {
  SC2_CANAL_TRACE().list({texte});
  SC2_CANAL_TRACE().line();
}

void LOC_TRACER_EQUILIBRE(double r2, const SC2_STATUT& statut, bool deformations_bornees,
                          std::string_view refus) {
  std::string_view suite;
  if (statut.code == ERR_EPSILON_LIM)
    suite = deformations_bornees ? refus : " mais Bornes de deformations depassees et  acceptees";
  SC2_CANAL_TRACE().list({LIGNE_EQUILIBRE, fmt::list_double(r2), suite});
  SC2_CANAL_TRACE().line();
}

// The working state shared by the three searches. Squared norms of the
// target and of the residuals are taken divided by `echelle`
// (EFF_ECHELLE_NORMES of the target), as are the tolerances on them.
struct Recherche {
  Vecteur cible;
  double echelle = 1.0;
  double f2 = 0.0;           // squared norm of the target
  double tolerance = 0.0;    // on the squared residual
  double precision = 0.0;
  // The smallest eigenvalue below which the stiffness may be too weak to be
  // inverted (see EFF_RAIDEUR_MINIMALE).
  double raideur_min = 0.0;
  std::int32_t iterations_max = 0;
  double deformation_max = 0.0;
  bool unite_trace = false;  // a trace unit is set
  bool unite_positive = false;
  bool progression = false;  // the progress lines are written

  Recherche(const Vecteur& efforts, bool tolerance_nulle_admise) : cible(efforts) {
    const EngineContext& e = engine();
    precision = e.PAR_PRECISION;
    iterations_max = e.PAR_NB_ITERATIONS_MAX;
    deformation_max = e.PAR_DEFORMATION_MAX;
    unite_trace = e.SC2_TRACE_UNITE != 0;
    unite_positive = e.SC2_TRACE_UNITE > 0;
    progression = unite_positive && e.SC2_TRACE_ACTIVE;
    echelle = EFF_ECHELLE_NORMES(efforts);
    f2 = LOC_NORME2(efforts, echelle);
    const double indiscernable = LOC_RESIDU_INDISCERNABLE(echelle);
    tolerance = precision * precision * f2 + indiscernable * indiscernable;
    if (tolerance == 0.0 && !tolerance_nulle_admise) tolerance = precision * precision * FACTEUR_TOLERANCE_NULLE;
    raideur_min = EFF_RAIDEUR_MINIMALE(efforts);
  }

  // A squared norm of the search's scale as its efforts' own.
  double sans_echelle(double norme2) const { return echelle == 1.0 ? norme2 : norme2 * echelle * echelle; }
};

// The values of one iteration of a search: the efforts and the stiffness at
// the plane, its cofactors and determinant, the bound verdict and the
// residual.
struct Iteration {
  Vecteur e;
  std::array<double, 6> k;
  Matrice cof{};
  double determinant = 0.0;
  SC2_STATUT verdict;
  Vecteur r;
  double r2 = 0.0;

  // Efforts, stiffness and bound verdict at the plane; the residual and its
  // squared norm.
  void evaluer(const Recherche& rch, const Vecteur& d) {
    EFF_EFFORTS_SECTION(d, e, &k, &verdict);
    residu(rch);
  }

  // The same with the efforts of another model.
  void evaluer(const Recherche& rch, const Vecteur& d, EffortsNewton& section) {
    section.evaluer(d, e, k, verdict);
    residu(rch);
  }

  // The same from a weighing made before at the plane.
  void reprendre(const Recherche& rch, const PlanPese& pese) {
    e = pese.efforts;
    k = pese.rigidite;
    verdict = pese.verdict;
    residu(rch);
  }

  void residu(const Recherche& rch) {
    for (std::size_t i = 0; i < 3; ++i) r[i] = rch.cible[i] - e[i];
    r2 = LOC_NORME2(r, rch.echelle);
  }

  // Moves the plane by the increment C·R / determinant / f; the increment.
  Vecteur avancer(double f, Vecteur& d, double& d2) const {
    const Vecteur increment = LOC_INCREMENT(cof, determinant, r, f);
    for (std::size_t i = 0; i < 3; ++i) d[i] += increment[i];
    d2 = LOC_NORME2(d);
    return increment;
  }
};

// The squared residual at which a converged plane is left as it is,
// relative to the search's tolerance: the plane then gives the efforts to
// about 1e-10 of their size instead of the search's precision.
constexpr double FACTEUR_AFFINAGE = 1e-10;
// Steps at most: where the balance is degenerate (a compressed zone shrinking
// to nothing, say) Newton only halves the residual at each step.
constexpr int PAS_AFFINAGE_MAX = 40;

// Once converged, more Newton steps on the stiffness in hand, regularised
// where it is singular, make the plane exact to rounding: one or two where
// the balance is regular. Each is kept only when it lowers the residual,
// and, with `meme_verdict`, without changing the bound verdict. Nothing is
// traced.
void LOC_AFFINER(const Recherche& rch, Vecteur& d, Iteration& it, bool meme_verdict) {
  const TraceSuspendue silence;
  for (int pas = 0; pas < PAS_AFFINAGE_MAX && it.r2 > rch.tolerance * FACTEUR_AFFINAGE; ++pas) {
    Vecteur increment;
    if (!EFF_RESOUDRE_RAIDEUR(it.k, it.r, increment)) return;
    const Vecteur essai = {d[0] + increment[0], d[1] + increment[1], d[2] + increment[2]};
    Iteration suivante;
    suivante.evaluer(rch, essai);
    if (!(suivante.r2 < it.r2) || (meme_verdict && suivante.verdict.code != it.verdict.code)) return;
    d = essai;
    it = suivante;
  }
}

// The trace lines of a search stopped after too many successive iterations
// on a stiffness too weak to be inverted.
void LOC_TRACER_SANS_RAIDEUR(const Recherche& rch, int sans_raideur) {
  if (!rch.unite_trace) return;
  SC2_CANAL_TRACE().list({"               ==> Echec_equilibre par Iterations negatives successives max depassees : ",
                          fmt::list_int(sans_raideur)});
  SC2_CANAL_TRACE().line();
}

}  // namespace

// True when the stiffness is not positive enough to be inverted: its
// smallest eigenvalue below `seuil` (EFF_RAIDEUR_MINIMALE: the precision
// under efforts of a unit and more, less under smaller ones). That
// eigenvalue mixes the units of its terms (MN, MN·m, MN·m²), so
// that a small section, or the unit laws of the mechanical characteristics,
// have a perfectly sound stiffness whose eigenvalue lies below that
// threshold. The eigenvalue is then taken again on the stiffness scaled to a
// unit diagonal, which no choice of units changes; the stiffness is too weak
// only when that one is below the precision too.
bool LOC_RIGIDITE_TROP_FAIBLE(const std::array<double, 9>& k, double vp_min, double precision, std::int32_t limite,
                              double seuil) {
  if (vp_min >= seuil) return false;
  std::array<double, 3> racines;
  for (std::size_t i = 0; i < 3; ++i) {
    const double diagonale = k[4 * i];
    if (!(diagonale > 0.0) || !std::isfinite(diagonale)) return true;
    racines[i] = std::sqrt(diagonale);
  }
  std::array<double, 9> unitaire;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) unitaire[3 * i + j] = k[3 * i + j] / racines[i] / racines[j];
  return !(EFF_VP_MINIMALE_RIGIDITE(unitaire, precision, limite, 3) >= precision);
}

namespace {

// Rotations of the eigenvalue analysis within which it surely converges on a
// matrix of order 3, and the margin, relative to the size of the stiffness,
// by which its eigenvalues must stand above the threshold for its computed
// smallest eigenvalue to stand above it too, whatever its rounding.
constexpr std::int32_t ROTATIONS_CONVERGENCE_SURE = 200;
constexpr double MARGE_VALEUR_PROPRE_RELATIVE = 1e-6;

// True when every eigenvalue of the stiffness k (3 x 3, row by row) surely
// exceeds `seuil` (the search's EFF_RAIDEUR_MINIMALE), so that the
// eigenvalue analysis limited to `limite` rotations finds its smallest one
// above it: the factorisation of k - s·I, s being the threshold plus the
// margin, meets only positive pivots. Such a factorisation is the exact one of a matrix within a few
// units of the last place of k, which the margin dwarfs.
bool LOC_RIGIDITE_SURE(const Matrice& k, double seuil, std::int32_t limite) {
  if (limite < ROTATIONS_CONVERGENCE_SURE) return false;
  double norme2 = 0.0;
  for (const double x : k) norme2 += x * x;
  if (!std::isfinite(norme2)) return false;
  const double s = seuil + MARGE_VALEUR_PROPRE_RELATIVE * std::sqrt(norme2);
  const double d1 = k[0] - s;
  if (!(d1 > 0.0)) return false;
  const double l21 = k[3] / d1;
  const double l31 = k[6] / d1;
  const double d2 = (k[4] - s) - l21 * k[3];
  if (!(d2 > 0.0)) return false;
  const double c32 = k[7] - l31 * k[3];
  return (k[8] - s) - l31 * k[6] - c32 / d2 * c32 > 0.0;
}

// The first iteration takes a full Newton step. Shrinking its residual to the
// tolerance, as a small first step would, moves the plane by less than the
// tolerance's worth of effort: the step is lost and the search pays one more
// evaluation for nothing.
// `atteint`, when given, tells whether the search converged on a plane (its
// status then 0, or its bound verdict): the plane that comes out is then the
// equilibrium, within the bounds or not.
void LOC_NEWTON(bool deformations_bornees, const std::array<double, 3>& efforts, std::array<double, 3>& deformation,
                SC2_STATUT& statut, bool* atteint = nullptr, PlanPese* fin = nullptr,
                const PlanPese* debut = nullptr) {
  if (fin != nullptr) fin->valide = false;
  if (atteint != nullptr) *atteint = false;
  const Recherche rch(efforts, false);
  Vecteur& d = deformation;
  double facteur = 1.0;
  Vecteur meilleur = {0.0, 0.0, 0.0};
  double r2_meilleur = FACTEUR_MEILLEUR_RESIDU * rch.f2;
  Vecteur increment = {0.0, 0.0, 0.0};
  double increment2 = 0.0;
  double d2 = 0.0;
  int sans_raideur = 0;
  Iteration it;
  // The weighing of the best plane, for a restart from it.
  Iteration it_meilleur;
  bool meilleur_evalue = false;
  bool reprise_evaluee = false;
  if (rch.progression) LOC_TRACER_DEBUT(d, efforts);

  const auto echec = [&](std::string_view ligne) {
    if (rch.unite_trace && !ligne.empty()) LOC_TRACER_ECHEC(ligne);
    statut = {ERR_EQUILIBRE, 0};
  };
  // Back to the best plane with the increments halved; false when refused.
  const auto redemarrer = [&]() {
    if (!(facteur < FACTEUR_REDUCTION_MAX)) return false;
    facteur *= 2.0;
    increment = {0.0, 0.0, 0.0};
    increment2 = 0.0;
    d = meilleur;
    d2 = LOC_NORME2(d);
    reprise_evaluee = meilleur_evalue;
    if (rch.unite_positive)
      SC2_CANAL_TRACE().list(
          {"               ==> Nouveau facteur de reduction des increments  :", fmt::list_double(facteur)});
    return true;
  };

  for (std::int32_t n = 1;; ++n) {
    if (rch.progression) {
      SC2_CANAL_TRACE().list({"     Iteration       :", fmt::list_int(n), " - Inc def : ",
                              fmt::list_double(std::sqrt(increment2))});
      LOC_TRACER_VECTEUR("          Deformations Inc :", increment);
      LOC_TRACER_VECTEUR("          Deformations Cum :", d);
    }
    // A restart from the best plane finds it as it was weighed (the inverse
    // in hand staying that of the last iteration), unless the trace, which
    // shows every weighing, wants it weighed again.
    if (reprise_evaluee && !rch.progression) {
      it.e = it_meilleur.e;
      it.k = it_meilleur.k;
      it.verdict = it_meilleur.verdict;
      it.r = it_meilleur.r;
      it.r2 = it_meilleur.r2;
    } else if (n == 1 && debut != nullptr && debut->valide && !rch.progression && LOC_MEME_PLAN(debut->plan, d)) {
      it.reprendre(rch, *debut);
    } else {
      it.evaluer(rch, d);
    }
    reprise_evaluee = false;
    if (n > 1 && it.r2 < r2_meilleur) {
      meilleur = d;
      r2_meilleur = it.r2;
      it_meilleur = it;
      meilleur_evalue = true;
    }
    const Matrice k9 = LOC_DEPLIER(it.k);
    // The smallest eigenvalue serves the trace and the stiffness check: a
    // converged iteration without trace needs it not, and a stiffness whose
    // eigenvalues are all surely above the precision passes the check
    // without it.
    double vp = 0.0;
    bool vp_calculee = false;
    const auto valeur_propre = [&]() {
      if (!vp_calculee) vp = EFF_VP_MINIMALE_RIGIDITE(k9, rch.precision, rch.iterations_max, 3);
      vp_calculee = true;
      return vp;
    };
    if (rch.progression) {
      valeur_propre();
      LOC_TRACER_VECTEUR("          Residu_Efforts   :", it.r);
      SC2_CANAL_TRACE().list({"          Val spectrale min:", fmt::list_float(static_cast<float>(vp)), " - Res cou : ",
                              fmt::list_float(static_cast<float>(std::sqrt(it.r2) * rch.echelle)), " - res max : ",
                              fmt::list_float(static_cast<float>(std::sqrt(rch.tolerance) * rch.echelle))});
    }

    if (n > 1 && it.r2 <= rch.tolerance) {
      // Refined within its bound verdict, the plane carries the efforts to
      // rounding unless a strain bound stops it short: it must then carry
      // each component within the precision of its own scale. Where it
      // does not, the efforts lie beyond what the plane at the bound
      // carries by more than the section's precision, and the plane is
      // refined on across the bound to the equilibrium, whose verdict
      // tells.
      const double r2_converge = it.r2;
      const SC2_STATUT verdict_converge = it.verdict;
      LOC_AFFINER(rch, d, it, true);
      bool franchie = false;
      if (!EFF_RESIDU_ADMIS(efforts, it.r)) {
        LOC_AFFINER(rch, d, it, false);
        franchie = true;
        if (!EFF_RESIDU_ADMIS(efforts, it.r)) {
          echec({});
          return;
        }
      }
      // The bound on the plane's size holds on the plane the search settles
      // on as on its way: an equilibrium beyond it is none, as the
      // minimisation of the potential, which decides after, holds it.
      if (LOC_NORME2(d) > rch.deformation_max * rch.deformation_max) {
        if (rch.unite_trace) {
          SC2_CANAL_TRACE().list({"               ==> Echec_equilibre par deformee absolue depassee : ",
                                  fmt::list_double(std::sqrt(LOC_NORME2(d)))});
          SC2_CANAL_TRACE().line();
        }
        statut = {ERR_EQUILIBRE, 0};
        return;
      }
      if (rch.unite_positive)
        LOC_TRACER_EQUILIBRE(rch.sans_echelle(franchie ? it.r2 : r2_converge), franchie ? it.verdict : verdict_converge,
                             deformations_bornees,
                             " mais Bornes de deformations depassees et non acceptees (non equilibre)");
      if (fin != nullptr) *fin = {d, it.e, it.k, it.verdict, true};
      if (atteint != nullptr) *atteint = true;
      statut = it.verdict;
      if (statut.code == ERR_EPSILON_LIM && deformations_bornees) statut = {ERR_EQUILIBRE, 0};
      return;
    }

    const bool trop_d_iterations = n > rch.iterations_max;
    if (trop_d_iterations || d2 > rch.deformation_max * rch.deformation_max) {
      if (trop_d_iterations) {
        echec("               ==> Echec_equilibre par nombre max iterations depasse");
        return;
      }
      if (rch.unite_trace) {
        SC2_CANAL_TRACE().list({"               ==> Echec_equilibre par deformee absolue depassee : ",
                                fmt::list_double(std::sqrt(d2))});
        SC2_CANAL_TRACE().line();
      }
      if (redemarrer()) continue;
      echec({});
      return;
    }

    const bool trop_faible =
        !LOC_RIGIDITE_SURE(k9, rch.raideur_min, rch.iterations_max) &&
        LOC_RIGIDITE_TROP_FAIBLE(k9, valeur_propre(), rch.precision, rch.iterations_max, rch.raideur_min);
    if (trop_faible && n == 1) {
      if (rch.unite_trace)
        SC2_CANAL_TRACE().list({"               ==> Echec_equilibre par valeur spectrale minimale trop faible a la "
                                "premiere iteration:",
                                fmt::list_double(vp)});
      statut = {ERR_EQUILIBRE, 0};
      return;
    }
    if (!trop_faible) {
      sans_raideur = 0;
      EFF_COFACTEURS(it.k, it.cof, it.determinant);
      if (it.determinant == 0.0) {
        echec("               ==> Echec_equilibre par determinant nul");
        return;
      }
    } else {
      ++sans_raideur;
      if (rch.unite_positive)
        SC2_CANAL_TRACE().list(
            {"          ==> ", fmt::list_int(sans_raideur), "eme iteration sans changement de raideur"});
      if (sans_raideur > ITERATIONS_SANS_RAIDEUR_MAX) {
        if (redemarrer()) continue;
        LOC_TRACER_SANS_RAIDEUR(rch, sans_raideur);
        statut = {ERR_EQUILIBRE, 0};
        return;
      }
    }

    increment = it.avancer(facteur, d, d2);
    increment2 = LOC_NORME2(increment);
  }
}

// After a Newton search that ended without an equilibrium within the bounds
// (failed, or balanced only beyond a bound), the minimisation of the
// potential decides when the laws allow it: within the bounds first; when
// the bounds are not enforced and Newton found nothing at all, beyond them
// too. A plane it finds replaces Newton's result; otherwise that result
// stands. One trace line tells the outcome. True when it found a plane.
bool LOC_SECOURS(bool deformations_bornees, const std::array<double, 3>& efforts, const Vecteur& depart,
                 std::array<double, 3>& deformation, SC2_STATUT& statut, DepartPotentiel* reprise = nullptr) {
  if (!EFF_LOIS_MONOTONES()) return false;
  EquilibriumCounts& comptes = equilibrium_counts();
  ++comptes.secours;
  Vecteur d = depart;
  SC2_STATUT verdict;
  bool trouve = false;
  {
    const TraceSuspendue silence;
    trouve = EFF_MINIMISER_POTENTIEL(true, efforts, d, verdict, reprise);
    if (!trouve && !deformations_bornees && statut.code == ERR_EQUILIBRE) {
      d = depart;
      trouve = EFF_MINIMISER_POTENTIEL(false, efforts, d, verdict);
    }
  }
  const EngineContext& e = engine();
  const bool progression = e.SC2_TRACE_UNITE > 0 && e.SC2_TRACE_ACTIVE;
  if (!trouve) {
    if (progression) SC2_CANAL_TRACE().list({"               ==> Echec_equilibre par minimisation du potentiel"});
    return false;
  }
  ++comptes.secours_reussis;
  deformation = d;
  statut = verdict;
  if (statut.code == ERR_EPSILON_LIM && deformations_bornees) statut = {ERR_EQUILIBRE, 0};
  if (progression) LOC_TRACER_VECTEUR("               ==> Equilibre par minimisation du potentiel :", d);
  return true;
}

// The equilibrium plane `deformation` of `efforts` less its turn about the
// line of a section on one line (EFF_PLAN_SANS_TOUR), where the plane
// without it carries the efforts as the search holds them (each component
// within the precision of its scale) and meets the same bound verdict: the
// verdict found stands, and the plane given is the one without the turn,
// which a turn left by the search only rounds away from.
void LOC_OTER_TOUR(const std::array<double, 3>& efforts, std::array<double, 3>& deformation) {
  const Vecteur sans_tour = EFF_PLAN_SANS_TOUR(deformation);
  if (sans_tour == deformation) return;
  Vecteur e;
  SC2_STATUT verdict;
  EFF_EFFORTS_SECTION(deformation, e, nullptr, &verdict);
  SC2_STATUT verdict_sans_tour;
  EFF_EFFORTS_SECTION(sans_tour, e, nullptr, &verdict_sans_tour);
  if (verdict_sans_tour.code != verdict.code || verdict_sans_tour.detail != verdict.detail) return;
  if (!EFF_RESIDU_ADMIS(efforts, {efforts[0] - e[0], efforts[1] - e[1], efforts[2] - e[2]})) return;
  deformation = sans_tour;
}

// True for a status that comes with an equilibrium plane.
bool LOC_PLAN_D_EQUILIBRE(const SC2_STATUT& statut) { return statut.code == 0 || statut.code == ERR_EPSILON_LIM; }

}  // namespace

namespace {

// Stiffness surely invertible with room: its eigenvalues above four times
// the threshold of the search of `efforts` and a thousandth of its size, so
// that a stiffness within the small part of it that the moves of the
// verdict's margin admit passes the first iteration's check too.
constexpr double RAIDEUR_MARGE_RELATIVE = 1e-3;
// A plane within this share of the bound on a plane's size.
constexpr double TAILLE_MARGE_RELATIVE = 0.5;

// Whether the margin of the verdict may be weighed at the end of a search
// that Newton's iteration ended on `fin` within the bounds, the plane
// handed being `deformation`: the plane that weighing was made at (no turn
// taken off it, on a section whose matter has a width), well within the
// bound on a plane's size, on a stiffness surely invertible with room.
bool LOC_MARGE_PESABLE(const std::array<double, 3>& efforts, const std::array<double, 3>& deformation,
                       const PlanPese& fin) {
  if (!fin.valide || fin.verdict.code != 0 || !LOC_MEME_PLAN(fin.plan, deformation)) return false;
  const EngineContext& e = engine();
  const double taille_max = TAILLE_MARGE_RELATIVE * e.PAR_DEFORMATION_MAX;
  if (!(LOC_NORME2(fin.plan) <= taille_max * taille_max)) return false;
  std::array<double, 2> point;
  std::array<double, 2> direction;
  if (EFF_LIGNE_SECTION(point, direction)) return false;
  const Matrice k9 = LOC_DEPLIER(fin.rigidite);
  double norme2 = 0.0;
  for (const double x : k9) norme2 += x * x;
  if (!std::isfinite(norme2)) return false;
  const double seuil = 4.0 * EFF_RAIDEUR_MINIMALE(efforts) + RAIDEUR_MARGE_RELATIVE * std::sqrt(norme2);
  return LOC_RIGIDITE_SURE(k9, seuil, e.PAR_NB_ITERATIONS_MAX);
}

}  // namespace

void EFF_SOLLICITER_SECTION(bool deformations_bornees, const std::array<double, 3>& efforts,
                            std::array<double, 3>& deformation, SC2_STATUT& statut) {
  ++equilibrium_counts().recherches;
  const bool marge = EFF_MARGE_VERDICT_DEMANDEE();
  const Vecteur depart = deformation;
  PlanPese fin;
  LOC_NEWTON(deformations_bornees, efforts, deformation, statut, nullptr, marge ? &fin : nullptr);
  if (statut.code == ERR_EQUILIBRE || statut.code == ERR_EPSILON_LIM)
    LOC_SECOURS(deformations_bornees, efforts, depart, deformation, statut);
  if (LOC_PLAN_D_EQUILIBRE(statut)) LOC_OTER_TOUR(efforts, deformation);
  if (marge && statut.code == 0 && LOC_MARGE_PESABLE(efforts, deformation, fin)) EFF_PESER_MARGE_VERDICT(fin);
}

namespace {

// End of an iteration of the two alternative searches: converged (the
// verdict of the last evaluation is kept, a bound exceeded being accepted
// when the strains are not bounded) or failed past the iteration or strain
// limits. True when the search ends, with its status.
bool LOC_FIN_ALTERNATIVE(const Recherche& rch, std::int32_t n, double r2, double d2, const SC2_STATUT& verdict,
                         bool deformations_bornees, SC2_STATUT& statut) {
  if (n > 1 && r2 <= rch.tolerance) {
    if (rch.unite_positive)
      LOC_TRACER_EQUILIBRE(rch.sans_echelle(r2), verdict, deformations_bornees,
                           " mais Bornes de deformations depassees et non acceptees");
    statut = verdict;
    if (statut.code == ERR_EPSILON_LIM && !deformations_bornees) statut = {};
    return true;
  }
  if (n > rch.iterations_max || d2 > rch.deformation_max) {
    if (rch.unite_trace)
      LOC_TRACER_ECHEC(n > rch.iterations_max ? "               ==> Echec_equilibre par nombre iterations max depasses"
                                              : "               ==> Echec_equilibre par deformee max depassee");
    statut = {ERR_EQUILIBRE, 0};
    return true;
  }
  return false;
}

}  // namespace

void EFF_SOLLICITER_SECTION_NEWTON(bool deformations_bornees, const std::array<double, 3>& efforts,
                                   std::array<double, 3>& deformation, SC2_STATUT& statut) {
  ++equilibrium_counts().recherches;
  LOC_NEWTON(deformations_bornees, efforts, deformation, statut);
  if (LOC_PLAN_D_EQUILIBRE(statut)) LOC_OTER_TOUR(efforts, deformation);
}

void EFF_SOLLICITER_SECTION_NEWTON(bool deformations_bornees, const std::array<double, 3>& efforts,
                                   std::array<double, 3>& deformation, SC2_STATUT& statut, bool& equilibre_atteint,
                                   PlanPese* fin, const PlanPese* debut) {
  ++equilibrium_counts().recherches;
  LOC_NEWTON(deformations_bornees, efforts, deformation, statut, &equilibre_atteint, fin, debut);
  if (equilibre_atteint) LOC_OTER_TOUR(efforts, deformation);
}

void EFF_SOLLICITER_SECTION_SECOURS(bool deformations_bornees, const std::array<double, 3>& efforts,
                                    std::array<double, 3>& deformation, SC2_STATUT& statut,
                                    DepartPotentiel* reprise) {
  if (statut.code != ERR_EQUILIBRE && statut.code != ERR_EPSILON_LIM) return;
  const Vecteur depart = deformation;
  if (LOC_SECOURS(deformations_bornees, efforts, depart, deformation, statut, reprise))
    LOC_OTER_TOUR(efforts, deformation);
}

namespace {

// The efforts of the calculation model.
class EffortsCalcul final : public EffortsNewton {
 public:
  void evaluer(const std::array<double, 3>& plan, std::array<double, 3>& efforts, std::array<double, 6>& rigidite,
               SC2_STATUT& verdict) override {
    EFF_EFFORTS_SECTION(plan, efforts, &rigidite, &verdict);
  }
};

}  // namespace

void EFF_SOLLICITER_SECTION_SANS_REDUCTION(bool deformations_bornees, const std::array<double, 3>& efforts,
                                           std::array<double, 3>& deformation, SC2_STATUT& statut) {
  EffortsCalcul section;
  LOC_SOLLICITER_SANS_REDUCTION(deformations_bornees, efforts, deformation, statut, section, true);
  if (LOC_PLAN_D_EQUILIBRE(statut)) LOC_OTER_TOUR(efforts, deformation);
}

void LOC_SOLLICITER_SANS_REDUCTION(bool deformations_bornees, const std::array<double, 3>& efforts,
                                   std::array<double, 3>& deformation, SC2_STATUT& statut, EffortsNewton& section,
                                   bool lignes_debut) {
  const Recherche rch(efforts, false);
  Vecteur& d = deformation;
  double increment2 = 1.0;
  double d2 = 0.0;
  int sans_raideur = 0;
  Iteration it;
  if (rch.progression && lignes_debut) LOC_TRACER_DEBUT(d, efforts);

  for (std::int32_t n = 1;; ++n) {
    it.evaluer(rch, d, section);
    const Matrice k9 = LOC_DEPLIER(it.k);
    const double vp = EFF_VP_MINIMALE_RIGIDITE(k9, rch.precision, rch.iterations_max, 3);
    if (rch.progression) {
      SC2_CANAL_TRACE().list({"     Iteration       :", fmt::list_int(n), " - vp min :", fmt::list_double(vp),
                              " - ite neg/nul :", fmt::list_int(sans_raideur), " - Residu : ",
                              fmt::list_double(rch.sans_echelle(it.r2)),
                              " - Inc def : ", fmt::list_double(increment2)});
      LOC_TRACER_VECTEUR("          Deformations     :", d);
      LOC_TRACER_VECTEUR("          Delta_Efforts    :", it.r);
    }

    if (LOC_FIN_ALTERNATIVE(rch, n, it.r2, d2, it.verdict, deformations_bornees, statut)) return;

    const bool trop_faible = LOC_RIGIDITE_TROP_FAIBLE(k9, vp, rch.precision, rch.iterations_max, rch.raideur_min);
    if (trop_faible && n == 1) {
      if (rch.unite_trace) SC2_CANAL_TRACE().list({"               ==> Echec_equilibre par determinant nul"});
      statut = {ERR_EQUILIBRE, 0};
      return;
    }
    if (!trop_faible) {
      sans_raideur = 0;
      EFF_COFACTEURS(it.k, it.cof, it.determinant);
      if (it.determinant == 0.0) {
        if (rch.unite_trace) LOC_TRACER_ECHEC("               ==> Echec_equilibre par determinant nul");
        statut = {ERR_EQUILIBRE, 0};
        return;
      }
    } else if (++sans_raideur > ITERATIONS_SANS_RAIDEUR_MAX) {
      LOC_TRACER_SANS_RAIDEUR(rch, sans_raideur);
      statut = {ERR_EQUILIBRE, 0};
      return;
    }

    increment2 = LOC_NORME2(it.avancer(1.0, d, d2));
  }
}

void EFF_SOLLICITER_SECTION_SIMPLE(bool deformations_bornees, const std::array<double, 3>& efforts,
                                   std::array<double, 3>& deformation, SC2_STATUT& statut) {
  const Recherche rch(efforts, true);
  Vecteur& d = deformation;
  double d2 = 0.0;
  bool singuliere = false;  // the last stiffness was singular and the plane moved
  Iteration it;
  if (rch.progression) LOC_TRACER_DEBUT(d, efforts);

  for (std::int32_t n = 1;; ++n) {
    it.evaluer(rch, d);
    if (LOC_FIN_ALTERNATIVE(rch, n, it.r2, d2, it.verdict, deformations_bornees, statut)) {
      if (LOC_PLAN_D_EQUILIBRE(statut)) LOC_OTER_TOUR(efforts, deformation);
      return;
    }
    EFF_COFACTEURS(it.k, it.cof, it.determinant);
    if (it.determinant == 0.0) {
      if (singuliere) {
        statut = {ERR_EQUILIBRE, 0};
        return;
      }
      // One try elsewhere: curvatures of ten times the strain at the origin.
      singuliere = true;
      d[1] = 10.0 * d[0];
      d[2] = d[1];
      d2 = LOC_NORME2(d);
      continue;
    }
    singuliere = false;
    it.avancer(1.0, d, d2);
  }
}

}  // namespace kvo
