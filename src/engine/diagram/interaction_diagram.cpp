#include "engine/diagram/interaction_diagram.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/store/context.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/potential_search.h"
#include "engine/mechanics/section_model.h"

namespace kvo {

namespace {

// Every power of 1.3 is the exact power of the double nearest 1.3, rounded
// once: the products are exact in long double for these small powers.
std::array<double, 20> LOC_VARIATIONS() {
  std::array<double, 20> t{};
  double demi = 1.0;
  long double puissance = 1.0L;
  for (std::size_t k = 0; k < 10; ++k) {
    demi *= 0.5;
    puissance *= static_cast<long double>(1.3);
    t[2 * k] = demi;
    t[2 * k + 1] = static_cast<double>(puissance);
  }
  return t;
}

// Directions of the interior-point search, single precision (order of the
// table of trials).
constexpr std::array<float, 8> DIR_X = {1.0f, 0.5f, 0.5f, 0.0f, 0.0f, -0.5f, -0.5f, -1.0f};
constexpr std::array<float, 8> DIR_Y = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.5f, -0.5f, 0.0f};

// Refinement directions, in opposite pairs.
constexpr std::array<int, 8> AMELIORATION_IX = {1, -1, 0, 0, 1, -1, -1, 1};
constexpr std::array<int, 8> AMELIORATION_IY = {0, 0, 1, -1, 1, -1, 1, -1};

// Directions of the first four points: +x, +y, -x, -y.
constexpr std::array<int, 4> PREMIERS_IX = {1, 0, -1, 0};
constexpr std::array<int, 4> PREMIERS_IY = {0, 1, 0, -1};

// Newton steps of a boundary point solved for directly, changes of the bound
// met, the step in t (relative to the search's tolerance) and in the plane
// (relative to its size) below which the steps have settled, and the
// overshoot of a strain bound that still counts as meeting it.
constexpr std::int32_t DGI_ITERATIONS_BORD_MAX = 30;
constexpr std::int32_t DGI_CHANGEMENTS_BORNE_MAX = 4;
constexpr double ECART_BORD_RELATIF = 1e-9;
constexpr double DEPASSEMENT_BORNE_ADMIS = 1e-12;

// The stiffness scaled to a unit diagonal must have at least this
// determinant for its tangent to predict where the boundary lies.
constexpr double DETERMINANT_PREDICTION_MIN = 1e-8;

// Margin by which an edge must beat the longest so far, for a polygon whose
// frame is 2 x 2 (the unit square around the origin). The squared lengths
// compared are the frame-scaled ones times the square of the frame's
// product, so the margin goes with that square: a fixed margin would make
// every edge of a diagram of a few kN·m a near tie of the first, which would
// then be split again and again.
constexpr double MARGE_ARETE = 1e-8;
constexpr double PRODUIT_CADRE_UNITE = 4.0;

void LOC_ECHEC(std::string_view routine, std::int32_t code, SC2_STATUT& statut) {
  statut = {code, 0};
  ERR_TRAITER(routine, statut);
}

// Largest minus smallest coordinate over the first n columns.
DiagramPoint LOC_CADRE_POLYGONE(const DiagramTable& xy, std::int32_t n) {
  DiagramPoint c{};
  for (std::int32_t k = 0; k < 2; ++k) {
    double mini = xy(k, 0);
    double maxi = xy(k, 0);
    for (std::int32_t j = 1; j < n; ++j) {
      mini = std::min(mini, xy(k, j));
      maxi = std::max(maxi, xy(k, j));
    }
    c[static_cast<std::size_t>(k)] = maxi - mini;
  }
  return c;
}

}  // namespace

const std::array<double, 20> TAB_VARIATION_INT = LOC_VARIATIONS();

DiagramTable::DiagramTable(std::int32_t lignes, std::int32_t colonnes)
    : lignes_(std::max(lignes, 0)),
      colonnes_(std::max(colonnes, 0)),
      valeurs_(static_cast<std::size_t>(lignes_) * static_cast<std::size_t>(colonnes_), 0.0) {}

void DiagramTable::annuler() { std::fill(valeurs_.begin(), valeurs_.end(), 0.0); }

void DiagramSearch::LOC_INVERSER_MAT_PLAN(const DiagramTable& m, double valeur_fixe, SC2_STATUT& statut) {
  const auto a = [&m](int i, int j) { return m(i - 1, j - 1); };
  const double c11 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const double c12 = a(2, 3) * a(3, 1) - a(3, 3) * a(2, 1);
  const double c13 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const double c21 = a(3, 2) * a(1, 3) - a(1, 2) * a(3, 3);
  const double c22 = a(3, 3) * a(1, 1) - a(1, 3) * a(3, 1);
  const double c23 = a(3, 1) * a(1, 2) - a(1, 1) * a(3, 2);
  const double c31 = a(1, 2) * a(2, 3) - a(2, 2) * a(1, 3);
  const double c32 = a(1, 3) * a(2, 1) - a(2, 3) * a(1, 1);
  const double c33 = a(1, 1) * a(2, 2) - a(2, 1) * a(1, 2);
  const double det = a(1, 1) * c11 + a(2, 1) * c21 + a(3, 1) * c31;
  if (det == 0.0) {
    LOC_ECHEC(routine_name::LOC_Inverser_Mat_Plan, ERR_MAT_PLAN, statut);
    return;
  }
  VECT_X = {c11 / det, c12 / det, c13 / det};
  VECT_Y = {c21 / det, c22 / det, c23 / det};
  VECT_FIXE = {valeur_fixe * c31 / det, valeur_fixe * c32 / det, valeur_fixe * c33 / det};
  statut = {};
}

bool DiagramSearch::LOC_EST_INTERIEUR(const DiagramPoint& p) {
  for (std::size_t k = 0; k < 3; ++k) EFFORTS[k] = p[0] * VECT_X[k] + p[1] * VECT_Y[k] + VECT_FIXE[k];
  DEFORMATION = PLAN_DEPART;
  EFF_SOLLICITER_SECTION(DEFORMATIONS_BORNEES, EFFORTS, DEFORMATION, STATUT_EQUILIBRE);
  ++NBRE_TESTS;
  TESTS_DU_MODELE = true;
  // A Newton search may fail from one plane and succeed from another when a
  // law falls: the zero plane, where every search used to start, is tried
  // too.
  if (STATUT_EQUILIBRE.code != 0 && !LOIS_MONOTONES && PLAN_DEPART != std::array<double, 3>{0.0, 0.0, 0.0}) {
    DEFORMATION = {0.0, 0.0, 0.0};
    EFF_SOLLICITER_SECTION(DEFORMATIONS_BORNEES, EFFORTS, DEFORMATION, STATUT_EQUILIBRE);
  }
  const bool interieur = STATUT_EQUILIBRE.code == 0;
  if (interieur) {
    ++NBRE_TESTS_INTERIEURS;
    PLAN_DEPART = DEFORMATION;
    PLAN_CONNU = true;
  }
  return interieur;
}

namespace {

// The plane x that solves K·x = v for the packed stiffness k, K scaled to a
// unit diagonal to judge it regular whatever the units; false when K is
// singular there, so that no prediction is made from it.
bool LOC_RESOUDRE_TANGENTE(const std::array<double, 6>& k, const std::array<double, 3>& v, std::array<double, 3>& x) {
  std::array<double, 3> racine;
  const std::array<double, 3> diagonale = {k[0], k[2], k[5]};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!(diagonale[i] > 0.0)) return false;
    racine[i] = std::sqrt(diagonale[i]);
  }
  const double s12 = k[1] / racine[0] / racine[1];
  const double s13 = k[3] / racine[0] / racine[2];
  const double s23 = k[4] / racine[1] / racine[2];
  const double c11 = 1.0 - s23 * s23, c12 = s23 * s13 - s12, c13 = s12 * s23 - s13;
  const double c22 = 1.0 - s13 * s13, c23 = s13 * s12 - s23, c33 = 1.0 - s12 * s12;
  const double det = c11 + s12 * c12 + s13 * c13;
  if (!(det > DETERMINANT_PREDICTION_MIN)) return false;
  const std::array<double, 3> w = {v[0] / racine[0], v[1] / racine[1], v[2] / racine[2]};
  x = {(c11 * w[0] + c12 * w[1] + c13 * w[2]) / det / racine[0],
       (c12 * w[0] + c22 * w[1] + c23 * w[2]) / det / racine[1],
       (c13 * w[0] + c23 * w[1] + c33 * w[2]) / det / racine[2]};
  return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
}

// The efforts and the stiffness of a plane, without trace lines.
void LOC_EFFORTS_SILENCIEUX(const std::array<double, 3>& plan, std::array<double, 3>& e, std::array<double, 6>& k) {
  const TraceSuspendue silence;
  EFF_EFFORTS_SECTION(plan, e, &k);
}

// The step t (in units of the direction) from the plane of the last inside
// point at which that plane, moved along the tangent of the balanced planes,
// reaches a strain bound; infinity when the stiffness there is singular or no
// bound stops it.
double LOC_PREDIRE_BORD(const std::array<double, 3>& plan, const std::array<double, 3>& efforts_direction) {
  std::array<double, 3> e;
  std::array<double, 6> k;
  LOC_EFFORTS_SILENCIEUX(plan, e, k);
  std::array<double, 3> tangente;
  if (!LOC_RESOUDRE_TANGENTE(k, efforts_direction, tangente)) return std::numeric_limits<double>::infinity();
  return EFF_PAS_ADMISSIBLE(plan, tangente);
}

// From a plane near the boundary that balances no point of the ray, the
// linear model of the section there: the planes a + t·b balance, to first
// order, the efforts of the start point plus t times those of the direction.
// The step t at which that line of planes reaches a strain bound; infinity
// when the stiffness is singular or no bound stops it.
double LOC_PREDIRE_DEPUIS_VOISIN(const std::array<double, 3>& plan, const std::array<double, 3>& efforts_depart,
                                 const std::array<double, 3>& efforts_direction, std::array<double, 3>& a,
                                 std::array<double, 3>& b) {
  std::array<double, 3> e;
  std::array<double, 6> k;
  LOC_EFFORTS_SILENCIEUX(plan, e, k);
  const std::array<double, 3> residu = {efforts_depart[0] - e[0], efforts_depart[1] - e[1], efforts_depart[2] - e[2]};
  std::array<double, 3> correction;
  if (!LOC_RESOUDRE_TANGENTE(k, residu, correction) || !LOC_RESOUDRE_TANGENTE(k, efforts_direction, b))
    return std::numeric_limits<double>::infinity();
  a = {plan[0] + correction[0], plan[1] + correction[1], plan[2] + correction[2]};
  return EFF_PAS_ADMISSIBLE(a, b);
}

using Vecteur3 = std::array<double, 3>;

double LOC_SCALAIRE(const Vecteur3& a, const Vecteur3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The boundary point of the ray solved for directly: the plane D and the step
// t such that D balances the efforts of the start point plus t times those
// of the direction while one strain bound is met exactly, by Newton steps on
// those four equations from the linear model of the section at the start
// plane. The bound met is the first one that the model's line of planes
// reaches; when the converged plane passes another bound, that one is met
// instead. False when the stiffness is singular on the way, no bound stops
// the ray, or the steps do not settle.
bool LOC_BORD_DIRECT(const std::vector<BorneDeformation>& bornes, const Vecteur3& depart, const Vecteur3& efforts_p0,
                     const Vecteur3& efforts_d, double tolerance_t, double& t, Vecteur3& plan, Vecteur3& tangente) {
  Vecteur3 e;
  std::array<double, 6> k;
  Vecteur3 u;
  LOC_EFFORTS_SILENCIEUX(depart, e, k);
  const Vecteur3 residu = {efforts_p0[0] - e[0], efforts_p0[1] - e[1], efforts_p0[2] - e[2]};
  if (!EFF_RESOUDRE_RAIDEUR(k, residu, u) || !EFF_RESOUDRE_RAIDEUR(k, efforts_d, tangente)) return false;
  const Vecteur3 a = {depart[0] + u[0], depart[1] + u[1], depart[2] + u[2]};
  std::size_t j = bornes.size();
  t = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < bornes.size(); ++i) {
    const double vitesse = LOC_SCALAIRE(bornes[i].a, tangente);
    if (!(vitesse > 0.0)) continue;
    const double ti = (bornes[i].b - LOC_SCALAIRE(bornes[i].a, a)) / vitesse;
    if (ti < t) {
      t = ti;
      j = i;
    }
  }
  if (j == bornes.size()) return false;
  plan = {a[0] + t * tangente[0], a[1] + t * tangente[1], a[2] + t * tangente[2]};
  std::int32_t changements = 0;
  for (std::int32_t n = 0; n < DGI_ITERATIONS_BORD_MAX; ++n) {
    LOC_EFFORTS_SILENCIEUX(plan, e, k);
    const Vecteur3 r = {efforts_p0[0] + t * efforts_d[0] - e[0], efforts_p0[1] + t * efforts_d[1] - e[1],
                        efforts_p0[2] + t * efforts_d[2] - e[2]};
    if (!EFF_RESOUDRE_RAIDEUR(k, r, u) || !EFF_RESOUDRE_RAIDEUR(k, efforts_d, tangente)) return false;
    const BorneDeformation& c = bornes[j];
    const double vitesse = LOC_SCALAIRE(c.a, tangente);
    if (!(vitesse > 0.0)) return false;
    const double dt = (c.b - LOC_SCALAIRE(c.a, plan) - LOC_SCALAIRE(c.a, u)) / vitesse;
    double pas = 0.0;
    double taille = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
      const double di = u[i] + dt * tangente[i];
      plan[i] += di;
      pas = std::max(pas, std::abs(di));
      taille = std::max(taille, std::abs(plan[i]));
    }
    t += dt;
    if (!std::isfinite(t) || !std::isfinite(taille)) return false;
    if (!(std::abs(dt) <= ECART_BORD_RELATIF * tolerance_t) || !(pas <= ECART_BORD_RELATIF * taille)) continue;
    // Settled on bound j: every other bound must hold too.
    std::size_t pire = bornes.size();
    double depassement = DEPASSEMENT_BORNE_ADMIS;
    for (std::size_t i = 0; i < bornes.size(); ++i) {
      const double x = LOC_SCALAIRE(bornes[i].a, plan) - bornes[i].b;
      if (x > depassement) {
        depassement = x;
        pire = i;
      }
    }
    if (pire == bornes.size()) return true;
    if (++changements > DGI_CHANGEMENTS_BORNE_MAX) return false;
    j = pire;
  }
  return false;
}

}  // namespace

void DiagramSearch::LOC_CHERCHER_POINT(const DiagramPoint& p0, const DiagramPoint& d, const DiagramPoint& tolerance,
                                       DiagramPoint& q, SC2_STATUT& statut) {
  statut = {};
  q = {0.0, 0.0};
  PLAN_CONNU = false;
  const std::array<double, 3> efforts_d = {d[0] * VECT_X[0] + d[1] * VECT_Y[0], d[0] * VECT_X[1] + d[1] * VECT_Y[1],
                                           d[0] * VECT_X[2] + d[1] * VECT_Y[2]};
  // The tolerance along the direction, in its own units.
  double tolerance_t = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < 2; ++k)
    if (d[k] != 0.0) tolerance_t = std::min(tolerance_t, tolerance[k] / std::abs(d[k]));
  const auto point = [&](double t) { return DiagramPoint{p0[0] + t * d[0], p0[1] + t * d[1]}; };
  // The predicted boundary, from the plane of the last inside point found
  // by this search; infinity when there is none.
  const auto predire = [&](double t_in) {
    if (!PLAN_CONNU) return std::numeric_limits<double>::infinity();
    return t_in + LOC_PREDIRE_BORD(PLAN_DEPART, efforts_d);
  };
  std::int32_t essais_predits = 0;

  double t_in = 0.0;
  double t_out = 0.0;
  double bord = std::numeric_limits<double>::infinity();
  bool interieur_connu = false;
  bool exterieur_connu = false;
  // With monotone laws the boundary point is solved for directly from the
  // start plane; one inside test just short of it confirms it.
  if (TESTS_DU_MODELE && LOIS_MONOTONES && BORNES_VALIDES && std::isfinite(tolerance_t)) {
    std::array<double, 3> efforts_p0;
    for (std::size_t k = 0; k < 3; ++k) efforts_p0[k] = p0[0] * VECT_X[k] + p0[1] * VECT_Y[k] + VECT_FIXE[k];
    double t_bord = 0.0;
    std::array<double, 3> plan{}, tangente{};
    // Where the stiffness of the start plane is singular (yielded steel,
    // cracked concrete), the zero plane, whose stiffness is the elastic one,
    // starts the steps instead.
    bool trouve = LOC_BORD_DIRECT(BORNES, PLAN_DEPART, efforts_p0, efforts_d, tolerance_t, t_bord, plan, tangente);
    if (!trouve && PLAN_DEPART != std::array<double, 3>{0.0, 0.0, 0.0})
      trouve = LOC_BORD_DIRECT(BORNES, {0.0, 0.0, 0.0}, efforts_p0, efforts_d, tolerance_t, t_bord, plan, tangente);
    if (trouve && t_bord > -tolerance_t && t_bord <= TAB_GONFLEMENT_EXT.back()) {
      const std::array<double, 3> depart = PLAN_DEPART;
      const double recul = 0.5 * tolerance_t;
      PLAN_DEPART = {plan[0] - recul * tangente[0], plan[1] - recul * tangente[1], plan[2] - recul * tangente[2]};
      if (LOC_EST_INTERIEUR(point(t_bord - recul))) {
        DEPART_VOISIN = false;
        q = point(t_bord);
        return;
      }
      PLAN_DEPART = depart;
    }
  }
  // A ray that passes through an extreme of N (within the tolerance across
  // it) leaves the diagram there, where the stiffness is singular and no
  // boundary is solved for: one inside test just short of it confirms it.
  for (std::int32_t e = 0; e < NBRE_EXTREMES && TESTS_DU_MODELE && std::isfinite(tolerance_t); ++e) {
    const DiagramExtreme& extreme = EXTREMES[static_cast<std::size_t>(e)];
    const DiagramPoint v = {extreme.point[0] - p0[0], extreme.point[1] - p0[1]};
    const double t_e = (v[0] * d[0] + v[1] * d[1]) / (d[0] * d[0] + d[1] * d[1]);
    if (!(t_e > tolerance_t) || !(std::abs(v[0] - t_e * d[0]) <= tolerance[0]) ||
        !(std::abs(v[1] - t_e * d[1]) <= tolerance[1]))
      continue;
    const std::array<double, 3> depart = PLAN_DEPART;
    PLAN_DEPART = extreme.plan;
    if (LOC_EST_INTERIEUR(point(t_e - 0.5 * tolerance_t))) {
      DEPART_VOISIN = false;
      q = point(t_e);
      return;
    }
    PLAN_DEPART = depart;
  }
  // From the plane of a neighbouring boundary point, the first trial is
  // where the section's linear model there meets a strain bound, just
  // inside it; the start point is tested only when that trial fails.
  if (DEPART_VOISIN) {
    DEPART_VOISIN = false;
    const std::array<double, 3> voisin = PLAN_DEPART;
    std::array<double, 3> efforts_p0;
    for (std::size_t k = 0; k < 3; ++k) efforts_p0[k] = p0[0] * VECT_X[k] + p0[1] * VECT_Y[k] + VECT_FIXE[k];
    std::array<double, 3> a{}, b{};
    const double t1 = LOC_PREDIRE_DEPUIS_VOISIN(voisin, efforts_p0, efforts_d, a, b);
    if (std::isfinite(t1) && t1 <= TAB_GONFLEMENT_EXT.back()) {
      const double essai = t1 - 0.5 * tolerance_t;
      PLAN_DEPART = {a[0] + essai * b[0], a[1] + essai * b[1], a[2] + essai * b[2]};
      if (LOC_EST_INTERIEUR(point(essai))) {
        t_in = essai;
        interieur_connu = true;
        bord = predire(essai);
      } else {
        t_out = essai;
        exterieur_connu = true;
        PLAN_DEPART = voisin;
      }
    }
  }
  if (!interieur_connu && LOC_EST_INTERIEUR(p0)) {
    t_in = 0.0;
    interieur_connu = true;
    bord = predire(0.0);
  }
  if (interieur_connu && !exterieur_connu) {
    double t = t_in;
    std::size_t k = 0;
    while (!exterieur_connu) {
      double essai = 0.0;
      if (std::isfinite(bord) && essais_predits < DGI_NBRE_BISSECTIONS_MAX) {
        // The predicted boundary is within the tolerance: the last inside
        // point stands for it, on the safe side of a prediction that may
        // overshoot.
        if (!(bord - t_in > tolerance_t)) {
          q = point(t_in);
          return;
        }
        // Just inside the predicted boundary, so that the trial balances,
        // but no farther than the next outward step: a nearly singular
        // stiffness predicts far beyond the boundary.
        essai = bord - 0.5 * tolerance_t;
        ++essais_predits;
        if (k < TAB_GONFLEMENT_EXT.size() && essai > t + TAB_GONFLEMENT_EXT[k]) essai = t + TAB_GONFLEMENT_EXT[k++];
      } else {
        if (k == TAB_GONFLEMENT_EXT.size()) {
          LOC_ECHEC(routine_name::LOC_Chercher_Point, ERR_NON_POINT_EXT, statut);
          return;
        }
        essai = t + TAB_GONFLEMENT_EXT[k++];
      }
      t = essai;
      if (LOC_EST_INTERIEUR(point(t))) {
        t_in = t;
        bord = predire(t);
      } else {
        t_out = t;
        exterieur_connu = true;
      }
    }
  } else if (!interieur_connu) {
    double t = 0.0;
    for (const double f : TAB_VARIATION_INT) {
      t -= f;
      if (LOC_EST_INTERIEUR(point(t))) {
        t_in = t;
        interieur_connu = true;
        break;
      }
      t_out = t;
    }
    if (!interieur_connu) {
      LOC_ECHEC(routine_name::LOC_Chercher_Point, ERR_NON_POINT_INT, statut);
      return;
    }
    bord = predire(t_in);
  }
  const DiagramPoint p_in = point(t_in);
  const DiagramPoint p_out = point(t_out);

  // Bisection, each trial at the predicted boundary when there is one
  // within the interval; a prediction within the tolerance of the last
  // inside point ends it. A zero tolerance on an axis that moves would never
  // be met: once the two ends are neighbouring doubles the midpoint is one
  // of them. The steps are therefore capped, far beyond what a tolerance
  // needs.
  const DiagramPoint delta = {p_out[0] - p_in[0], p_out[1] - p_in[1]};
  const double longueur = t_out - t_in;
  double a = 0.0;
  double b = 1.0;
  for (std::int32_t pas = 0; pas < DGI_NBRE_BISSECTIONS_MAX; ++pas) {
    if (!(std::abs((b - a) * delta[0]) > tolerance[0]) && !(std::abs((b - a) * delta[1]) > tolerance[1])) break;
    double t = (a + b) / 2.0;
    if (std::isfinite(bord) && longueur != 0.0) {
      const double f = (bord - t_in) / longueur;
      if (f > a && f < b) {
        if (!((f - a) * longueur > tolerance_t)) break;
        const double marge = 0.5 * tolerance_t / longueur;
        t = std::clamp(f - marge, a + 0.25 * (f - a), b);
        if (!(t < b)) t = (a + b) / 2.0;
      }
    }
    if (LOC_EST_INTERIEUR({p_in[0] + t * delta[0], p_in[1] + t * delta[1]})) {
      a = t;
      bord = predire(t_in + t * longueur);
    } else {
      b = t;
    }
  }
  // The boundary point is the last trial found inside: within the tolerance
  // of the boundary, and never beyond it.
  q = a == 0.0 ? p_in : DiagramPoint{p_in[0] + a * delta[0], p_in[1] + a * delta[1]};
}

void DiagramSearch::LOC_ESTIMER_CADRE_XY(const DiagramTable& mat_plan, DiagramPoint& cadre) {
  const double a = engine().PAR_DEFORMATION_MAX / 100.0;
  const double s = (a - (-a)) / 10.0;
  cadre = {0.0, 0.0};
  for (int i = 1; i <= 10; ++i) {
    const double epsilon = -a + s * (i - 1);
    const std::array<double, 3> plan = {epsilon, (epsilon + s) / 5.0, (epsilon + s) / 5.0};
    std::array<double, 3> f;
    EFF_EFFORTS_SECTION(plan, f);
    for (std::int32_t k = 0; k < 2; ++k) {
      const double xy = mat_plan(k, 0) * f[0] + mat_plan(k, 1) * f[1] + mat_plan(k, 2) * f[2];
      cadre[static_cast<std::size_t>(k)] = std::max(cadre[static_cast<std::size_t>(k)], std::abs(xy));
    }
  }
  cadre = {cadre[0] / 10.0, cadre[1] / 10.0};
}

bool DiagramSearch::LOC_CHERCHER_PT_INTERIEUR(const DiagramPoint& cadre, DiagramPoint& pt, SC2_STATUT& statut) {
  statut = {};
  pt = {0.0, 0.0};
  if (LOC_EST_INTERIEUR(pt)) return true;
  for (std::size_t i = 0; i < DIR_X.size(); ++i) {
    const DiagramPoint d = {cadre[0] * double(DIR_X[i]), cadre[1] * double(DIR_Y[i])};
    for (int j = 1; j <= 10; ++j) {
      pt = {j * d[0], j * d[1]};
      if (LOC_EST_INTERIEUR(pt)) return true;
    }
  }
  // The frame comes from strains far beyond the bounds of a serviceability
  // law: such a diagram can lie off the origin and well within the first
  // step of every direction. The same directions are then tried at halved
  // steps, d/2 down to d/1024.
  for (std::size_t i = 0; i < DIR_X.size(); ++i) {
    DiagramPoint d = {cadre[0] * double(DIR_X[i]), cadre[1] * double(DIR_Y[i])};
    for (int k = 1; k <= 10; ++k) {
      d = {d[0] / 2.0, d[1] / 2.0};
      pt = d;
      if (LOC_EST_INTERIEUR(pt)) return true;
    }
  }
  LOC_ECHEC(routine_name::LOC_Chercher_Pt_Interieur, ERR_NON_POINT_INT, statut);
  return false;
}

void DiagramSearch::LOC_AMELIORER_PT_ET_CADRE(DiagramPoint& cadre, DiagramPoint& pt, SC2_STATUT& statut) {
  statut = {};
  const DiagramPoint tolerance = {0.001 * cadre[0], 0.001 * cadre[1]};
  std::array<DiagramPoint, 8> delta;
  for (std::size_t i = 0; i < delta.size(); ++i)
    delta[i] = {AMELIORATION_IX[i] * cadre[0], AMELIORATION_IY[i] * cadre[1]};
  cadre = {0.0, 0.0};
  bool atteint = false;
  bool paire_de_plus = false;
  DiagramPoint a{};
  std::array<double, 3> plan_a = PLAN_DEPART;
  std::array<double, 3> plan_interieur = PLAN_DEPART;
  // The rounds go on until the pair after the first one at which both
  // extents pass the tolerance. A diagram that stays within the tolerance on
  // one axis would never get there: it is flat, and has no interior.
  for (std::int32_t tour = 1;; ++tour) {
    if (tour > DGI_NBRE_TOURS_MAX && !atteint) {
      LOC_ECHEC(routine_name::LOC_Ameliorer_Pt_Et_Cadre, ERR_NON_POINT_INT, statut);
      return;
    }
    for (std::size_t i = 0; i < delta.size(); ++i) {
      DiagramPoint q;
      PLAN_DEPART = plan_interieur;
      LOC_CHERCHER_POINT(pt, delta[i], tolerance, q, statut);
      if (statut.code != 0) {
        ERR_TRAITER(routine_name::LOC_Ameliorer_Pt_Et_Cadre, statut);
        return;
      }
      if (i % 2 == 0) {
        a = q;
        plan_a = PLAN_DEPART;
        continue;
      }
      // Each end of a chord lies within its tolerance of the boundary, on
      // either side. A chord within twice the tolerance on both axes may be
      // one boundary point found twice, a tip of the diagram, whose middle
      // can then stand outside, from where no further search would find the
      // diagram. The interior point then stays where the chord was searched
      // from, which balanced.
      if (std::abs(q[0] - a[0]) > 2.0 * tolerance[0] || std::abs(q[1] - a[1]) > 2.0 * tolerance[1]) {
        pt = {(a[0] + q[0]) / 2.0, (a[1] + q[1]) / 2.0};
        // The next searches start from the plane halfway between the chord's
        // ends, as the interior point lies halfway between them.
        for (std::size_t k = 0; k < 3; ++k) PLAN_DEPART[k] = (plan_a[k] + PLAN_DEPART[k]) / 2.0;
        plan_interieur = PLAN_DEPART;
      }
      for (std::size_t k = 0; k < 2; ++k) cadre[k] = std::max(cadre[k], std::abs(q[k] - a[k]));
      if (cadre[0] > tolerance[0] && cadre[1] > tolerance[1]) atteint = true;
      if (atteint) {
        if (paire_de_plus) {
          PLAN_DEPART = plan_interieur;
          return;
        }
        paire_de_plus = true;
      }
    }
  }
}

void DiagramSearch::LOC_CHERCHER_4_PREMIERS_POINTS(const DiagramPoint& cadre, const DiagramPoint& pt, DiagramTable& xy,
                                                   SC2_STATUT& statut) {
  statut = {};
  const DiagramPoint tolerance = {0.001 * cadre[0], 0.001 * cadre[1]};
  std::array<DiagramPoint, 4> points;
  std::array<std::array<double, 3>, 4> plans;
  const std::array<double, 3> plan_interieur = PLAN_DEPART;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DiagramPoint d = {cadre[0] * PREMIERS_IX[i] / 10.0, cadre[1] * PREMIERS_IY[i] / 10.0};
    PLAN_DEPART = plan_interieur;
    LOC_CHERCHER_POINT(pt, d, tolerance, points[i], statut);
    plans[i] = PLAN_DEPART;
    if (statut.code != 0) {
      ERR_TRAITER(routine_name::LOC_Chercher_4_Premiers_Points, statut);
      return;
    }
  }
  PLANS.assign(static_cast<std::size_t>(std::max(xy.colonnes(), 4)), plan_interieur);
  for (std::int32_t j = 0; j < 4; ++j) {
    xy(0, j) = points[static_cast<std::size_t>(j)][0];
    xy(1, j) = points[static_cast<std::size_t>(j)][1];
    PLANS[static_cast<std::size_t>(j)] = plans[static_cast<std::size_t>(j)];
  }
}

void DiagramSearch::LOC_CHERCHER_PTS_SUIVANTS(DiagramTable& xy, SC2_STATUT& statut) {
  statut = {};
  const std::int32_t nbre = xy.colonnes();
  // Edge vectors and their squared scaled lengths, kept for every pass.
  std::vector<DiagramPoint> v(static_cast<std::size_t>(std::max(nbre, 0)));
  std::vector<double> d2(v.size());
  for (std::int32_t n = 4; n < nbre; ++n) {
    const DiagramPoint c = LOC_CADRE_POLYGONE(xy, n);
    const DiagramPoint tolerance = {0.001 * c[0], 0.001 * c[1]};
    const DiagramPoint echelle = {c[1], c[0]};
    for (std::int32_t j = 0; j < n; ++j) {
      const std::int32_t m = j + 1 < n ? j + 1 : 0;
      auto& vj = v[static_cast<std::size_t>(j)];
      vj = {(xy(0, m) - xy(0, j)) * echelle[0], (xy(1, m) - xy(1, j)) * echelle[1]};
      d2[static_cast<std::size_t>(j)] = vj[0] * vj[0] + vj[1] * vj[1];
    }
    const double echelle_marge = c[0] * c[1] / PRODUIT_CADRE_UNITE;
    const double marge = MARGE_ARETE * echelle_marge * echelle_marge;
    std::int32_t i = 0;
    for (std::int32_t j = 1; j < n; ++j)
      if (d2[static_cast<std::size_t>(j)] > d2[static_cast<std::size_t>(i)] + marge) i = j;
    const std::int32_t m = i + 1 < n ? i + 1 : 0;
    const DiagramPoint milieu = {(xy(0, i) + xy(0, m)) / 2.0, (xy(1, i) + xy(1, m)) / 2.0};
    const auto& vi = v[static_cast<std::size_t>(i)];
    const DiagramPoint d = {vi[1] / echelle[0] * 0.05, -vi[0] / echelle[1] * 0.05};
    for (std::int32_t j = n; j > i + 1; --j) {
      xy(0, j) = xy(0, j - 1);
      xy(1, j) = xy(1, j - 1);
    }
    // The search starts from the plane halfway between those of the edge's
    // ends: the boundary's planes change little along a short edge.
    if (PLANS.size() < static_cast<std::size_t>(nbre)) PLANS.resize(static_cast<std::size_t>(nbre), PLAN_DEPART);
    const auto& plan_i = PLANS[static_cast<std::size_t>(i)];
    const auto& plan_m = PLANS[static_cast<std::size_t>(m)];
    const std::array<double, 3> plan_milieu = {(plan_i[0] + plan_m[0]) / 2.0, (plan_i[1] + plan_m[1]) / 2.0,
                                               (plan_i[2] + plan_m[2]) / 2.0};
    for (std::int32_t j = n; j > i + 1; --j) PLANS[static_cast<std::size_t>(j)] = PLANS[static_cast<std::size_t>(j - 1)];
    PLAN_DEPART = plan_milieu;
    DEPART_VOISIN = TESTS_DU_MODELE;
    DiagramPoint q;
    LOC_CHERCHER_POINT(milieu, d, tolerance, q, statut);
    PLANS[static_cast<std::size_t>(i + 1)] = PLAN_DEPART;
    if (statut.code != 0) {
      // The midpoint keeps the polygon closed, but it is no boundary point:
      // the failure goes back to the caller.
      xy(0, i + 1) = milieu[0];
      xy(1, i + 1) = milieu[1];
      ERR_TRAITER(routine_name::LOC_Chercher_Pts_Suivants, statut);
      return;
    }
    xy(0, i + 1) = q[0];
    xy(1, i + 1) = q[1];
  }
}

void DiagramSearch::LOC_CHERCHER_PTS_SUR_RAYONS(DiagramTable& xy, SC2_STATUT& statut) {
  statut = {};
  const std::int32_t nbre = xy.colonnes();
  if (nbre <= 0) return;
  const DiagramPoint c = LOC_CADRE_POLYGONE(xy, nbre);
  const DiagramPoint tolerance = {0.001 * c[0], 0.001 * c[1]};
  const DiagramPoint echelle = {c[1], c[0]};
  const double r = c[0] * c[0] + c[1] * c[1];
  DiagramPoint centre = {0.0, 0.0};
  for (std::int32_t j = 0; j < nbre; ++j) {
    centre[0] += xy(0, j);
    centre[1] += xy(1, j);
  }
  for (std::size_t k = 0; k < 2; ++k) {
    centre[k] /= nbre;
    if (std::abs(centre[k]) < double(0.01f) * c[k]) centre[k] = 0.0;
  }
  const double pas = double(4.0f * std::acos(0.0f) / static_cast<float>(nbre));
  double angle = -pas;
  for (std::int32_t j = 0; j < nbre; ++j) {
    angle += pas;
    const DiagramPoint d = {r * std::cos(angle) / echelle[0] * 0.05, r * std::sin(angle) / echelle[1] * 0.05};
    DiagramPoint q;
    LOC_CHERCHER_POINT(centre, d, tolerance, q, statut);
    if (statut.code != 0) {
      xy(0, j) = centre[0];
      xy(1, j) = centre[1];
      ERR_TRAITER(routine_name::LOC_Chercher_Pts_Sur_Rayons, statut);
      return;
    }
    xy(0, j) = q[0];
    xy(1, j) = q[1];
  }
}

namespace {

// The extremes of N of a section of monotone laws that lie in the diagram's
// plane: N is greatest when every strain is, and least when every strain is
// least, on the uniform planes at the tightest bound of each side. Their
// count, 0 to 2.
std::int32_t LOC_EXTREMES_N(const DiagramTable& mat_plan, double valeur_fixe, std::array<DiagramExtreme, 2>& extremes) {
  std::int32_t n = 0;
  for (const double sens : {1.0, -1.0}) {
    const double epsilon = EFF_PAS_ADMISSIBLE({0.0, 0.0, 0.0}, {sens, 0.0, 0.0});
    if (!std::isfinite(epsilon)) continue;
    const std::array<double, 3> plan = {sens * epsilon, 0.0, 0.0};
    std::array<double, 3> f;
    {
      const TraceSuspendue silence;
      EFF_EFFORTS_SECTION(plan, f);
    }
    std::array<double, 3> v{};
    for (std::int32_t k = 0; k < 3; ++k) v[static_cast<std::size_t>(k)] =
        mat_plan(k, 0) * f[0] + mat_plan(k, 1) * f[1] + mat_plan(k, 2) * f[2];
    // Only an extreme that lies in the diagram's plane is a point of it.
    const double norme = std::abs(f[0]) + std::abs(f[1]) + std::abs(f[2]);
    if (!(std::abs(v[2] - valeur_fixe) <= 1e-9 * std::max(norme, 1e-300))) continue;
    extremes[static_cast<std::size_t>(n++)] = {{v[0], v[1]}, plan};
  }
  return n;
}

}  // namespace

void DiagramSearch::DGI_INTERACTION(bool deformations_bornees, GBD_SECT& section, std::int32_t num_etat_lim,
                                    const DiagramTable& mat_plan, double valeur_fixe, DiagramTable& xy,
                                    SC2_STATUT& statut) {
  statut = {};
  xy.annuler();
  DEFORMATIONS_BORNEES = deformations_bornees;
  const auto echec = [&]() {
    xy.annuler();
    ERR_TRAITER(routine_name::DGI_Interaction, statut);
  };
  if (mat_plan.lignes() != 3 || mat_plan.colonnes() != 3 || xy.lignes() != 2) {
    statut = {ERR_DIM_TAB, 0};
    echec();
    return;
  }
  if (xy.colonnes() < 4) {
    statut = {ERR_NBRE_PTS_DGI, 0};
    echec();
    return;
  }
  LOC_INVERSER_MAT_PLAN(mat_plan, valeur_fixe, statut);
  if (statut.code == 0) EFF_SECTION_CALCUL(section, num_etat_lim, statut);
  PLAN_DEPART = {0.0, 0.0, 0.0};
  PLANS.clear();
  if (statut.code == 0) LOIS_MONOTONES = EFF_LOIS_MONOTONES();
  BORNES_VALIDES = statut.code == 0 && EFF_BORNES_PLAN(BORNES);
  NBRE_EXTREMES = statut.code == 0 && LOIS_MONOTONES ? LOC_EXTREMES_N(mat_plan, valeur_fixe, EXTREMES) : 0;
  DiagramPoint cadre{};
  DiagramPoint pt_interieur{};
  if (statut.code == 0) {
    LOC_ESTIMER_CADRE_XY(mat_plan, cadre);
    LOC_CHERCHER_PT_INTERIEUR(cadre, pt_interieur, statut);
  }
  if (statut.code == 0) LOC_AMELIORER_PT_ET_CADRE(cadre, pt_interieur, statut);
  if (statut.code == 0) LOC_CHERCHER_4_PREMIERS_POINTS(cadre, pt_interieur, xy, statut);
  if (statut.code == 0) LOC_CHERCHER_PTS_SUIVANTS(xy, statut);
  if (statut.code == 0) LOC_PLACER_EXTREMES_N(xy);
  if (statut.code != 0) echec();
}

void DiagramSearch::LOC_PLACER_EXTREMES_N(DiagramTable& xy) {
  // Four points are the four axis points and nothing else. The extremes are
  // those taken when the model was built (none unless the laws are monotone).
  const std::int32_t nbre = xy.colonnes();
  if (NBRE_EXTREMES == 0 || nbre <= 4) return;
  const DiagramPoint c = LOC_CADRE_POLYGONE(xy, nbre);
  if (!(c[0] > 0.0) || !(c[1] > 0.0)) return;
  for (std::int32_t e = 0; e < NBRE_EXTREMES; ++e) {
    const DiagramPoint& v = EXTREMES[static_cast<std::size_t>(e)].point;
    const std::array<double, 3>& plan = EXTREMES[static_cast<std::size_t>(e)].plan;
    std::int32_t plus_proche = 0;
    double d2_min = std::numeric_limits<double>::infinity();
    for (std::int32_t j = 0; j < nbre; ++j) {
      const double dx = (xy(0, j) - v[0]) / c[0];
      const double dy = (xy(1, j) - v[1]) / c[1];
      if (dx * dx + dy * dy < d2_min) {
        d2_min = dx * dx + dy * dy;
        plus_proche = j;
      }
    }
    xy(0, plus_proche) = v[0];
    xy(1, plus_proche) = v[1];
    if (static_cast<std::size_t>(plus_proche) < PLANS.size()) PLANS[static_cast<std::size_t>(plus_proche)] = plan;
  }
}

void DGI_INTERACTION(bool deformations_bornees, GBD_SECT& section, std::int32_t num_etat_lim,
                     const DiagramTable& mat_plan, double valeur_fixe, DiagramTable& xy_points, SC2_STATUT& statut) {
  DiagramSearch recherche;
  recherche.DGI_INTERACTION(deformations_bornees, section, num_etat_lim, mat_plan, valeur_fixe, xy_points, statut);
}

}  // namespace kvo
