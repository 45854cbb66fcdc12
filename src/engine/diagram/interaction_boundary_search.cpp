// The plane map, the inside test and the boundary search along a ray of an
// interaction diagram search (see interaction_diagram.h): the primitives on
// which every step of the polygon's construction rests.
#include "engine/diagram/interaction_diagram.h"
#include "engine/store/routine_names.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/store/context.h"
#include "engine/store/trace.h"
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

// Newton steps of a boundary point solved for directly, changes of the bound
// met, the step in t (relative to the search's tolerance) and in the plane
// (relative to its size) below which the steps have settled, and the
// overshoot of a strain bound that still counts as meeting it.
constexpr std::int32_t DGI_ITERATIONS_BORD_MAX = 30;
constexpr std::int32_t DGI_CHANGEMENTS_BORNE_MAX = 4;
constexpr double ECART_BORD_RELATIF = 1e-9;
constexpr double DEPASSEMENT_BORNE_ADMIS = 1e-12;
// Direct solves at most from the planes of a bisection's inside trials.
constexpr std::int32_t DGI_ESSAIS_BORD_DIRECT = 2;

// The share of a point by which the equilibrium search's precision may
// carry the boundary it balances beyond that of the strain bounds without
// the point being checked: within the point's own 1E-4, with room for the
// search's own precision, so that the point stays on the boundary of the
// bounds (a point moved out to the search's boundary stands beyond that one
// by as much). And the widening steps at most in which the search's
// boundary is bracketed.
constexpr double DGI_ECART_EQUILIBRE_ADMIS = 8e-5;
constexpr std::int32_t DGI_PAS_BORD_EQUILIBRE_MAX = 4;
// The farthest a point is moved out to that boundary, in units of the
// search's tolerance on each axis (1E-3 of the diagram's extent): 1E-5 of
// the extent, within the 2E-5 that a point may stand beyond the boundary.
constexpr double DGI_DEPLACEMENT_TOLERANCE = 0.01;
// Bounds whose margins differ by less than this share of the plane's size
// are met together.
constexpr double MARGE_BORNES_ENSEMBLE = 1e-9;

// A bound is met at a diagram point when its plane, the last found inside
// within the point's precision of the boundary, stands within this share
// of the plane's size from it (a few thousandths where the stiffness is
// weak, the bars all yielded); and a ray from the origin runs along the
// boundary when the point's efforts across it are within this share of
// their size, the rounding of a normal drawn through a nearly singular
// stiffness.
constexpr double MARGE_BORNE_ATTEINTE = 1e-2;
constexpr double RAYON_LE_LONG_DU_BORD = 1e-6;

// The stiffness scaled to a unit diagonal must have at least this
// determinant for its tangent to predict where the boundary lies.
constexpr double DETERMINANT_PREDICTION_MIN = 1e-8;

double LOC_NORME2_PLAN(const std::array<double, 3>& d) { return d[0] * d[0] + d[1] * d[1] + d[2] * d[2]; }

void LOC_ECHEC(std::string_view routine, std::int32_t code, SC2_STATUT& statut) {
  statut = {code, 0};
  ERR_TRAITER(routine, statut);
}

}  // namespace

const std::array<double, 20> TAB_VARIATION_INT = LOC_VARIATIONS();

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
  // The diagram is that of the planes within the strain bounds and within
  // the bound on the plane's size, as the potential search holds them.
  // Newton's search may settle on a plane beyond that size from a start
  // plane near it, where from the zero plane it would not: such an
  // equilibrium is no point of the diagram, lest a boundary point stand
  // beyond what a justification, started from the zero plane, accepts.
  const double taille_max = engine().PAR_DEFORMATION_MAX;
  const bool interieur = STATUT_EQUILIBRE.code == 0 && LOC_NORME2_PLAN(DEFORMATION) <= taille_max * taille_max;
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

// How far along the unit normal n / |n| beyond the boundary of the strain
// bounds the efforts may lie that the equilibrium search balances, times
// |n|: its residual is within the precision of the efforts' size on the
// norm and within the precision of the smaller of that size and the
// section's scale on each component (EFF_RESIDU_ADMIS), so that a plane
// within the bounds carries efforts whose excess along the normal is at
// most the residual's component along it.
double LOC_ECART_RESIDU(const Vecteur3& efforts, const Vecteur3& n) {
  const double precision = engine().PAR_PRECISION;
  const double taille = std::sqrt(LOC_NORME2_PLAN(efforts));
  const Vecteur3 echelles = EFF_ECHELLES_SECTION();
  double somme = 0.0;
  for (std::size_t i = 0; i < 3; ++i) somme += std::abs(n[i]) * precision * std::min(taille, echelles[i]);
  return std::min(precision * taille * std::sqrt(LOC_NORME2_PLAN(n)), somme);
}

// One boundary search along the ray P0 + t·D of a diagram search: what the
// search knows of the ray (the last steps t found inside and outside, the
// boundary predicted from the plane of the last inside point) and its steps,
// in the order in which they are tried. Each step that can end the search
// returns true once it has written the boundary point or a failure.
class RechercheRayon {
 public:
  RechercheRayon(DiagramSearch& r, const DiagramPoint& p0, const DiagramPoint& d, const DiagramPoint& tolerance,
                 double precision)
      : r_(r),
        p0_(p0),
        d_(d),
        tolerance_(tolerance),
        precision_(precision),
        efforts_d_{d[0] * r.VECT_X[0] + d[1] * r.VECT_Y[0], d[0] * r.VECT_X[1] + d[1] * r.VECT_Y[1],
                   d[0] * r.VECT_X[2] + d[1] * r.VECT_Y[2]} {
    // The tolerance along the direction, in its own units.
    for (std::size_t k = 0; k < 2; ++k)
      if (d[k] != 0.0) tolerance_t_ = std::min(tolerance_t_, tolerance[k] / std::abs(d[k]));
  }

  // With monotone laws the boundary point is solved for directly from the
  // start plane; one inside test just short of it confirms it.
  bool bord_resolu(DiagramPoint& q) {
    if (!r_.TESTS_DU_MODELE || !r_.LOIS_MONOTONES || !r_.BORNES_VALIDES || !std::isfinite(tolerance_t_)) return false;
    const Vecteur3 efforts_p0 = efforts_depart();
    double t_bord = 0.0;
    Vecteur3 plan{}, tangente{};
    // Where the stiffness of the start plane is singular (yielded steel,
    // cracked concrete), the zero plane, whose stiffness is the elastic one,
    // starts the steps instead.
    bool trouve = LOC_BORD_DIRECT(r_.BORNES, r_.PLAN_DEPART, efforts_p0, efforts_d_, tolerance_t_, t_bord, plan, tangente);
    if (!trouve && r_.PLAN_DEPART != Vecteur3{0.0, 0.0, 0.0})
      trouve = LOC_BORD_DIRECT(r_.BORNES, {0.0, 0.0, 0.0}, efforts_p0, efforts_d_, tolerance_t_, t_bord, plan, tangente);
    if (!trouve || !(t_bord > -tolerance_t_) || !(t_bord <= TAB_GONFLEMENT_EXT.back())) return false;
    const Vecteur3 depart = r_.PLAN_DEPART;
    const double recul = 0.5 * tolerance_t(t_bord);
    r_.PLAN_DEPART = {plan[0] - recul * tangente[0], plan[1] - recul * tangente[1], plan[2] - recul * tangente[2]};
    if (r_.LOC_EST_INTERIEUR(point(t_bord - recul))) {
      r_.DEPART_VOISIN = false;
      q = point(t_bord);
      t_q_ = t_bord;
      return true;
    }
    r_.PLAN_DEPART = depart;
    return false;
  }

  // A ray that passes through an extreme of N (within the tolerance across
  // it) leaves the diagram there, where the stiffness is singular and no
  // boundary is solved for: one inside test just short of it confirms it.
  bool extreme_sur_le_rayon(DiagramPoint& q) {
    for (std::int32_t e = 0; e < r_.NBRE_EXTREMES && r_.TESTS_DU_MODELE && std::isfinite(tolerance_t_); ++e) {
      const DiagramExtreme& extreme = r_.EXTREMES[static_cast<std::size_t>(e)];
      const DiagramPoint v = {extreme.point[0] - p0_[0], extreme.point[1] - p0_[1]};
      const double t_e = (v[0] * d_[0] + v[1] * d_[1]) / (d_[0] * d_[0] + d_[1] * d_[1]);
      if (!(t_e > tolerance_t_) || !(std::abs(v[0] - t_e * d_[0]) <= tolerance_[0]) ||
          !(std::abs(v[1] - t_e * d_[1]) <= tolerance_[1]))
        continue;
      const Vecteur3 depart = r_.PLAN_DEPART;
      r_.PLAN_DEPART = extreme.plan;
      if (r_.LOC_EST_INTERIEUR(point(t_e - 0.5 * tolerance_t_))) {
        r_.DEPART_VOISIN = false;
        q = point(t_e);
        return true;
      }
      r_.PLAN_DEPART = depart;
    }
    return false;
  }

  // From the plane of a neighbouring boundary point, the first trial is
  // where the section's linear model there meets a strain bound, just
  // inside it; the start point is tested only when that trial fails.
  void essai_depuis_voisin() {
    if (!r_.DEPART_VOISIN) return;
    r_.DEPART_VOISIN = false;
    const Vecteur3 voisin = r_.PLAN_DEPART;
    const Vecteur3 efforts_p0 = efforts_depart();
    Vecteur3 a{}, b{};
    const double t1 = LOC_PREDIRE_DEPUIS_VOISIN(voisin, efforts_p0, efforts_d_, a, b);
    if (!std::isfinite(t1) || !(t1 <= TAB_GONFLEMENT_EXT.back())) return;
    const double essai = t1 - 0.5 * tolerance_t(t1);
    r_.PLAN_DEPART = {a[0] + essai * b[0], a[1] + essai * b[1], a[2] + essai * b[2]};
    if (r_.LOC_EST_INTERIEUR(point(essai))) {
      t_in_ = essai;
      interieur_connu_ = true;
      bord_ = predire(essai);
    } else {
      t_out_ = essai;
      exterieur_connu_ = true;
      r_.PLAN_DEPART = voisin;
    }
  }

  // Brackets the boundary between a step found inside and one found
  // outside: the start point is tested unless an inside step is known, then
  // the ray is stepped outward from an inside point, inward otherwise.
  bool encadrer(DiagramPoint& q, SC2_STATUT& statut) {
    if (!interieur_connu_ && depart_interieur()) {
      t_in_ = 0.0;
      interieur_connu_ = true;
      bord_ = predire(0.0);
    }
    if (interieur_connu_ && !exterieur_connu_) return elargir(q, statut);
    if (!interieur_connu_) return reculer(statut);
    return false;
  }

  // Bisection, each trial at the predicted boundary when there is one
  // within the interval; a prediction within the tolerance of the last
  // inside point ends it. A zero tolerance on an axis that moves would never
  // be met: once the two ends are neighbouring doubles the midpoint is one
  // of them. The steps are therefore capped, far beyond what a tolerance
  // needs.
  void bissecter(DiagramPoint& q) {
    const DiagramPoint p_in = point(t_in_);
    const DiagramPoint p_out = point(t_out_);
    const DiagramPoint delta = {p_out[0] - p_in[0], p_out[1] - p_in[1]};
    const double longueur = t_out_ - t_in_;
    double a = 0.0;
    double b = 1.0;
    std::int32_t essais_directs = 0;
    for (std::int32_t pas = 0; pas < DGI_NBRE_BISSECTIONS_MAX; ++pas) {
      const double t_a = t_in_ + a * longueur;
      const DiagramPoint tolerance = tolerance_point(t_a);
      if (!(std::abs((b - a) * delta[0]) > tolerance[0]) && !(std::abs((b - a) * delta[1]) > tolerance[1])) break;
      double t = (a + b) / 2.0;
      if (std::isfinite(bord_) && longueur != 0.0) {
        const double f = (bord_ - t_in_) / longueur;
        if (f > a && f < b) {
          if (!((f - a) * longueur > tolerance_t(t_a))) break;
          const double marge = 0.5 * tolerance_t(t_a) / longueur;
          t = std::clamp(f - marge, a + 0.25 * (f - a), b);
          if (!(t < b)) t = (a + b) / 2.0;
        }
      }
      if (r_.LOC_EST_INTERIEUR({p_in[0] + t * delta[0], p_in[1] + t * delta[1]})) {
        a = t;
        bord_ = predire(t_in_ + t * longueur);
        if (essais_directs < DGI_ESSAIS_BORD_DIRECT && resoudre_depuis_interieur(a, b, longueur, q, essais_directs))
          return;
      } else {
        b = t;
      }
    }
    // The boundary point is the last trial found inside: within the
    // tolerance of the boundary, and never beyond it.
    q = a == 0.0 ? p_in : DiagramPoint{p_in[0] + a * delta[0], p_in[1] + a * delta[1]};
    t_q_ = t_in_ + a * longueur;
  }

  // Where the boundary point was not solved for directly from the start
  // plane (a plateau of the laws there: the bars all yielded and the
  // concrete cracked, or the concrete all on its plateau, where the
  // stiffness is singular), it is solved for again from the plane of the
  // last trial found inside, nearer the boundary, where the concrete still
  // carries some stiffness; one inside test just short of it confirms it,
  // as from the start plane. Found outside, that test narrows the interval
  // [a, b] of the bisection instead. True once the point is written.
  bool resoudre_depuis_interieur(double& a, double& b, double longueur, DiagramPoint& q, std::int32_t& essais) {
    if (!(precision_ > 0.0) || !r_.LOIS_MONOTONES || !r_.BORNES_VALIDES || !std::isfinite(tolerance_t_) ||
        !(longueur > 0.0))
      return false;
    double t_bord = 0.0;
    Vecteur3 plan{}, tangente{};
    if (!LOC_BORD_DIRECT(r_.BORNES, r_.PLAN_DEPART, efforts_depart(), efforts_d_, tolerance_t_, t_bord, plan, tangente))
      return false;
    const double recul = 0.5 * tolerance_t(t_bord);
    const double f = (t_bord - recul - t_in_) / longueur;
    if (!(f > a) || !(f < b)) return false;
    ++essais;
    const Vecteur3 depart = r_.PLAN_DEPART;
    r_.PLAN_DEPART = {plan[0] - recul * tangente[0], plan[1] - recul * tangente[1], plan[2] - recul * tangente[2]};
    if (r_.LOC_EST_INTERIEUR(point(t_bord - recul))) {
      q = point(t_bord);
      t_q_ = t_bord;
      return true;
    }
    r_.PLAN_DEPART = depart;
    b = f;
    return false;
  }

  // A point of the polygon stands on the boundary of the efforts that the
  // equilibrium search from the zero plane balances, as a justification
  // judges them: within 1E-4 of itself along its ray from the origin,
  // balanced at 0.9999 of itself and not at 1.0001. That search holds the
  // strain bounds and the bound on the plane's size on the plane it settles
  // on, as the inside tests do, and carries each component of the efforts
  // within the precision of its own scale: its boundary lies beyond the one
  // of the bounds by no more than its residual reaches along the
  // boundary's normal, a small share of a point whose ray crosses the
  // boundary squarely. Only where that share may pass 8E-5 of the point (a
  // ray grazing the boundary, or a normal not known) is the point checked
  // just beyond itself along the search's own ray and, balanced there,
  // moved out along that ray to that search's boundary, no farther than
  // 1E-5 of the diagram's extent beyond where it was solved. The ray from
  // the origin may run into the diagram rather than out of it (the side that
  // faces the origin of a cut at N held near a capacity of the section,
  // which leaves the origin outside), or along the boundary, where it
  // leaves the diagram again far beyond the point; the search's own ray
  // crosses the boundary outward at the point, always.
  void rejoindre_bord_equilibre(DiagramPoint& q) {
    if (!(precision_ > 0.0) || !std::isfinite(t_q_) || !r_.BORNES_VALIDES || !r_.TESTS_DU_MODELE) return;
    // The trial u along the search's own ray is the point moved out by
    // (u - 1) times the length along that ray of which the point's
    // precision is its tolerance (u = 1 the point itself). It is carried
    // out no farther than 1E-5 of the diagram's extent (each axis divided
    // by its extent): beyond the boundary of the bounds the judge balances
    // what its residual reaches, not what the section carries, and a cut
    // that lies far from the origin for its size (a small ring near a
    // capacity of the section) would stand outside the section by that
    // residual, a thousandth of its extent. Where the first trial lies
    // beyond that, the point stands where it was solved.
    const double longueur = tolerance_t(t_q_) / precision_;
    double pas_relatif = 0.0;  // a unit of u along the ray, in tolerances
    for (std::size_t k = 0; k < 2; ++k) pas_relatif = std::hypot(pas_relatif, longueur * d_[k] / tolerance_[k]);
    const double u_max = 1.0 + DGI_DEPLACEMENT_TOLERANCE / pas_relatif;
    if (!(u_max >= 1.0 + DGI_ECART_EQUILIBRE_ADMIS)) return;
    const Vecteur3 plan = r_.PLAN_DEPART;
    Vecteur3 e;
    std::array<double, 6> k;
    LOC_EFFORTS_SILENCIEUX(plan, e, k);
    // The bound nearest to being met, by its share of the plane's size: one
    // of the strain bounds, or the bound on the plane's size itself.
    const double taille_max = engine().PAR_DEFORMATION_MAX;
    const double taille = std::sqrt(LOC_NORME2_PLAN(plan));
    const auto marge_borne = [&](const BorneDeformation& b) {
      const double na = std::sqrt(LOC_NORME2_PLAN(b.a));
      return na > 0.0 ? (b.b - LOC_SCALAIRE(b.a, plan)) / (na * taille + std::abs(b.b))
                      : std::numeric_limits<double>::infinity();
    };
    const double marge_taille =
        taille_max > 0.0 ? (taille_max - taille) / taille_max : std::numeric_limits<double>::infinity();
    double marge = marge_taille;
    for (const BorneDeformation& b : r_.BORNES) marge = std::min(marge, marge_borne(b));
    const DiagramPoint p = point(t_q_);
    Vecteur3 efforts, echelle;
    for (std::size_t i = 0; i < 3; ++i) {
      echelle[i] = p[0] * r_.VECT_X[i] + p[1] * r_.VECT_Y[i];
      efforts[i] = echelle[i] + r_.VECT_FIXE[i];
    }
    // Met on a bound a·D <= b, the boundary's outward normal in the space of
    // efforts: the planes that keep the bound met give the efforts K·dD with
    // a·dD = 0, normal to K^-1·a. The bound on the plane's size, |D| at most
    // its bound, is met along a = D. Scaling the point by 1 + s about the
    // origin moves its efforts s·h across the boundary; the search balances
    // them that far out while s·h is within its residual's reach along that
    // normal (LOC_ECART_RESIDU).
    // Where several bounds are met together (the bars of a pair on either
    // side of a plane of symmetry), the boundary is their edge, whose normal
    // is the sum of theirs.
    Vecteur3 somme = {0.0, 0.0, 0.0};
    bool regulier = true;
    const auto ajouter = [&](const Vecteur3& a) {
      Vecteur3 normale;
      const double nn = EFF_RESOUDRE_RAIDEUR(k, a, normale) ? std::sqrt(LOC_NORME2_PLAN(normale)) : 0.0;
      if (!(nn > 0.0) || !std::isfinite(nn)) regulier = false;
      if (regulier)
        for (std::size_t i = 0; i < 3; ++i) somme[i] += normale[i] / nn;
    };
    for (const BorneDeformation& b : r_.BORNES)
      if (regulier && marge_borne(b) <= marge + MARGE_BORNES_ENSEMBLE) ajouter(b.a);
    if (regulier && marge_taille <= marge + MARGE_BORNES_ENSEMBLE) ajouter(plan);
    const double ns = std::sqrt(LOC_NORME2_PLAN(somme));
    const double residu = regulier && ns > 0.0 ? LOC_ECART_RESIDU(efforts, somme) / ns : 0.0;
    // Scaled about the origin, the point crosses the boundary by h: out of
    // the diagram where h > 0, into it where h < 0 (the side of a diagram
    // that faces the origin, left outside by a cut at N held near a
    // capacity of the section).
    const double h = regulier && ns > 0.0 ? LOC_SCALAIRE(somme, echelle) / ns : 0.0;
    // The normal of the bounds nearest to being met stands for the
    // boundary's where the search's own ray, which crosses the boundary
    // outward, crosses it outward by that normal too, and, for a boundary
    // that would face the origin, where that bound is met. Otherwise it is
    // not known: the point stands on a plateau of the laws, no bound met
    // (all the steel yielded; the concrete of a cut near the squash load on
    // its plateau), or at a corner of the boundary whose other side the
    // nearest bound makes, or the stiffness is singular there.
    const double traversee = regulier && ns > 0.0 ? LOC_SCALAIRE(somme, efforts_d_) / ns : 0.0;
    const bool normale_connue = traversee > 0.0 && (h > 0.0 || marge <= MARGE_BORNE_ATTEINTE);
    // Where the search's residual reaches at most 8E-5 of the point along
    // its ray from the origin, the point stands.
    if (normale_connue && std::abs(h) > RAYON_LE_LONG_DU_BORD * std::sqrt(LOC_NORME2_PLAN(echelle)) &&
        residu / std::abs(h) <= DGI_ECART_EQUILIBRE_ADMIS)
      return;
    // Otherwise the point is checked beyond itself along the search's own
    // ray, which crosses the boundary outward whichever way the boundary
    // faces and, where the ray from the origin runs along the boundary,
    // leaves the polygon's order as it stands. Along it the search's
    // residual reaches the excess estimated from the normal.
    const auto essai = [&](double u) { return point(t_q_ + (u - 1.0) * longueur); };
    const double g = normale_connue ? traversee * longueur : 0.0;
    const double depassement = g > 0.0 ? residu / g : std::numeric_limits<double>::infinity();
    if (depassement <= DGI_ECART_EQUILIBRE_ADMIS) return;
    // Balanced just beyond: the judge's boundary is bracketed, first at the
    // estimated excess (past it by the precision of a point), widening
    // from there where still balanced, then halving to the point's
    // precision. Refused just beyond, the point stands: one search.
    // Once balanced there, the point is no sure boundary point of the
    // bounds, and every verdict is the justification's whole one.
    double u_a = 1.0 + DGI_ECART_EQUILIBRE_ADMIS;
    if (!equilibre_depuis_zero(essai(u_a), (DGI_ECART_EQUILIBRE_ADMIS - DGI_PRECISION_POINT) * g)) return;
    const auto equilibre = [&](double u) { return equilibre_depuis_zero(essai(u), 0.0); };
    double pas = std::isfinite(depassement) ? std::max(depassement + DGI_PRECISION_POINT - DGI_ECART_EQUILIBRE_ADMIS,
                                                       DGI_PRECISION_POINT)
                                            : 2.0 * DGI_ECART_EQUILIBRE_ADMIS;
    double u_b = u_a;
    bool refuse = false;
    for (std::int32_t n = 0; n < DGI_PAS_BORD_EQUILIBRE_MAX && !refuse && u_a < u_max; ++n, pas *= 2.0) {
      u_b = std::min(u_a + pas, u_max);
      if (equilibre(u_b))
        u_a = u_b;
      else
        refuse = true;
    }
    for (std::int32_t n = 0; refuse && n < DGI_NBRE_BISSECTIONS_MAX && u_b - u_a > DGI_PRECISION_POINT; ++n) {
      const double u_m = (u_a + u_b) / 2.0;
      if (equilibre(u_m))
        u_a = u_m;
      else
        u_b = u_m;
    }
    q = essai(u_a);
    t_q_ = std::numeric_limits<double>::quiet_NaN();
  }

 private:
  // Outward steps from the last inside point, each to the predicted
  // boundary when there is one, until a step is outside.
  bool elargir(DiagramPoint& q, SC2_STATUT& statut) {
    double t = t_in_;
    std::size_t k = 0;
    while (!exterieur_connu_) {
      double essai = 0.0;
      if (std::isfinite(bord_) && essais_predits_ < DGI_NBRE_BISSECTIONS_MAX) {
        // The predicted boundary is within the tolerance: the last inside
        // point stands for it, on the safe side of a prediction that may
        // overshoot.
        if (!(bord_ - t_in_ > tolerance_t(t_in_))) {
          q = point(t_in_);
          t_q_ = t_in_;
          return true;
        }
        // Just inside the predicted boundary, so that the trial balances,
        // but no farther than the next outward step: a nearly singular
        // stiffness predicts far beyond the boundary.
        essai = bord_ - 0.5 * tolerance_t(bord_);
        ++essais_predits_;
        if (k < TAB_GONFLEMENT_EXT.size() && essai > t + TAB_GONFLEMENT_EXT[k]) essai = t + TAB_GONFLEMENT_EXT[k++];
      } else {
        if (k == TAB_GONFLEMENT_EXT.size()) {
          LOC_ECHEC(routine_name::LOC_Chercher_Point, ERR_NON_POINT_EXT, statut);
          return true;
        }
        essai = t + TAB_GONFLEMENT_EXT[k++];
      }
      t = essai;
      if (r_.LOC_EST_INTERIEUR(point(t))) {
        t_in_ = t;
        bord_ = predire(t);
      } else {
        t_out_ = t;
        exterieur_connu_ = true;
      }
    }
    return false;
  }

  // Inward steps from the start point, found outside, until a step is
  // inside.
  bool reculer(SC2_STATUT& statut) {
    double t = 0.0;
    for (const double f : TAB_VARIATION_INT) {
      t -= f;
      if (r_.LOC_EST_INTERIEUR(point(t))) {
        t_in_ = t;
        interieur_connu_ = true;
        break;
      }
      t_out_ = t;
    }
    if (!interieur_connu_) {
      LOC_ECHEC(routine_name::LOC_Chercher_Point, ERR_NON_POINT_INT, statut);
      return true;
    }
    bord_ = predire(t_in_);
    return false;
  }

  DiagramPoint point(double t) const { return {p0_[0] + t * d_[0], p0_[1] + t * d_[1]}; }

  // Whether the equilibrium search from the zero plane, as a justification
  // makes it, balances the plane point p. The planes
  // of the search are left as they were. `ecart` is how far beyond the
  // boundary of the bounds those efforts surely lie along its normal (0
  // when not known): where that passes the residual the minimisation of
  // the potential accepts (1E-3 of the precision on their size, twice
  // over), that minimisation, which only balances efforts some plane within
  // the bounds carries, surely refuses them, and Newton's search alone
  // decides. The check writes no trace line: the trace shows the searches
  // that find the point, not those that check it.
  bool equilibre_depuis_zero(const DiagramPoint& p, double ecart) {
    const SansTrace silence;
    for (std::size_t k = 0; k < 3; ++k) r_.EFFORTS[k] = p[0] * r_.VECT_X[k] + p[1] * r_.VECT_Y[k] + r_.VECT_FIXE[k];
    r_.DEFORMATION = {0.0, 0.0, 0.0};
    EFF_SOLLICITER_SECTION_NEWTON(r_.DEFORMATIONS_BORNEES, r_.EFFORTS, r_.DEFORMATION, r_.STATUT_EQUILIBRE);
    const double residu_potentiel =
        2.0 * EFF_RESIDU_POTENTIEL_RELATIF * engine().PAR_PRECISION * std::sqrt(LOC_NORME2_PLAN(r_.EFFORTS));
    if (r_.STATUT_EQUILIBRE.code != 0 && !(ecart > residu_potentiel)) {
      r_.DEFORMATION = {0.0, 0.0, 0.0};
      EFF_SOLLICITER_SECTION_SECOURS(r_.DEFORMATIONS_BORNEES, r_.EFFORTS, r_.DEFORMATION, r_.STATUT_EQUILIBRE);
    }
    ++r_.NBRE_TESTS;
    const bool equilibre = r_.STATUT_EQUILIBRE.code == 0;
    r_.NBRE_TESTS_INTERIEURS += equilibre;
    return equilibre;
  }

  // The tolerance of the point at t per axis: the search's own, narrowed by
  // the relative precision to the point's distance from the origin measured
  // along the ray, each axis in units of its tolerance (an axis of zero
  // tolerance adds nothing). Along the ray, because a ray across the
  // boundary stands for its normal: the distance from the origin to the
  // boundary's tangent is the share of the point that scaling it about the
  // origin moves across the boundary, small where the tangent passes near
  // the origin, however far from it the point lies.
  DiagramPoint tolerance_point(double t) const {
    if (!(precision_ > 0.0)) return tolerance_;
    const DiagramPoint p = point(t);
    double projection = 0.0;
    double longueur = 0.0;
    for (std::size_t k = 0; k < 2; ++k)
      if (tolerance_[k] > 0.0) {
        projection += p[k] / tolerance_[k] * (d_[k] / tolerance_[k]);
        longueur = std::hypot(longueur, d_[k] / tolerance_[k]);
      }
    const double r = longueur > 0.0 ? std::abs(projection) / longueur : 0.0;
    const double facteur = std::clamp(precision_ * r, DGI_PRECISION_PLANCHER, 1.0);
    return {facteur * tolerance_[0], facteur * tolerance_[1]};
  }

  // The same along the direction, in its own units.
  double tolerance_t(double t) const {
    if (!(precision_ > 0.0)) return tolerance_t_;
    const DiagramPoint tolerance = tolerance_point(t);
    double tt = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < 2; ++k)
      if (d_[k] != 0.0) tt = std::min(tt, tolerance[k] / std::abs(d_[k]));
    return tt;
  }

  // Whether the start point is inside. The equilibrium search's tolerance
  // follows the size of the efforts: from a plane far from the one that
  // balances them, small efforts may be judged unbalanced however deep
  // inside they lie. So it goes with the interior point at the origin of a
  // thin wall's diagram, tested from the plane halfway between those of two
  // boundary points (a uniform tension of several per mille): found
  // outside, its searches along N stepped inward and stopped within their
  // tolerance of it, the frame on N shrank to a ten-thousandth of the
  // diagram, the first four points fell on the Mz axis in the wrong order,
  // and the searches from the midpoints of their edges crossed the diagram
  // from side to side: the polygon went round three times, through the
  // origin. A start point found outside from another plane is therefore
  // tested again from the zero plane, where a justification starts (the
  // inside test already does so where the laws are not all monotone).
  bool depart_interieur() {
    const Vecteur3 zero = {0.0, 0.0, 0.0};
    if (r_.LOC_EST_INTERIEUR(p0_)) return true;
    if (!r_.LOIS_MONOTONES || r_.PLAN_DEPART == zero) return false;
    const Vecteur3 depart = r_.PLAN_DEPART;
    r_.PLAN_DEPART = zero;
    if (r_.LOC_EST_INTERIEUR(p0_)) return true;
    r_.PLAN_DEPART = depart;
    return false;
  }

  // The efforts of the start point.
  Vecteur3 efforts_depart() const {
    Vecteur3 e;
    for (std::size_t k = 0; k < 3; ++k) e[k] = p0_[0] * r_.VECT_X[k] + p0_[1] * r_.VECT_Y[k] + r_.VECT_FIXE[k];
    return e;
  }

  // The predicted boundary, from the plane of the last inside point found
  // by this search; infinity when there is none.
  double predire(double t_in) const {
    if (!r_.PLAN_CONNU) return std::numeric_limits<double>::infinity();
    return t_in + LOC_PREDIRE_BORD(r_.PLAN_DEPART, efforts_d_);
  }

  DiagramSearch& r_;
  const DiagramPoint p0_;
  const DiagramPoint d_;
  const DiagramPoint tolerance_;
  // The relative precision of the point found (0: the tolerance alone).
  const double precision_;
  const Vecteur3 efforts_d_;
  double tolerance_t_ = std::numeric_limits<double>::infinity();
  double t_in_ = 0.0;
  double t_out_ = 0.0;
  double bord_ = std::numeric_limits<double>::infinity();
  bool interieur_connu_ = false;
  bool exterieur_connu_ = false;
  // The step of the boundary point written on the ray; NaN when none is (an
  // extreme of N, a failure).
  double t_q_ = std::numeric_limits<double>::quiet_NaN();
  std::int32_t essais_predits_ = 0;
};

}  // namespace

void DiagramSearch::LOC_CHERCHER_POINT(const DiagramPoint& p0, const DiagramPoint& d, const DiagramPoint& tolerance,
                                       DiagramPoint& q, SC2_STATUT& statut, double precision) {
  statut = {};
  q = {0.0, 0.0};
  PLAN_CONNU = false;
  RechercheRayon rayon(*this, p0, d, tolerance, precision);
  if (rayon.bord_resolu(q)) {
    rayon.rejoindre_bord_equilibre(q);
    return;
  }
  if (rayon.extreme_sur_le_rayon(q)) return;
  rayon.essai_depuis_voisin();
  if (rayon.encadrer(q, statut)) {
    if (statut.code == 0) rayon.rejoindre_bord_equilibre(q);
    return;
  }
  rayon.bissecter(q);
  rayon.rejoindre_bord_equilibre(q);
}

}  // namespace kvo
