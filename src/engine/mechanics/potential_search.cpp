#include "engine/mechanics/potential_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/laws/law.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

using Vecteur = std::array<double, 3>;
using Matrice = std::array<double, 9>;

// A side of a law's admissible strains stands this far from zero when the
// law gives no bound: far beyond any strain a plane of admissible size makes.
constexpr double DEFORMATION_SANS_BORNE = 10.0;
// Slope of the stress below which a law is judged falling, relative to its
// largest slope term.
constexpr double PENTE_NEGATIVE_RELATIVE = 1e-9;
// The barrier is divided by this after each centring.
constexpr double REDUCTION_BARRIERE = 0.1;
// Centrings at most: the barrier then spans far more decades than the
// precision of a double.
constexpr int CENTRAGES_MAX = 24;
// Decades of the barrier over which a residual that has not fallen below
// this factor of its squared value tells that no plane balances the efforts.
constexpr int DECADES_SANS_PROGRES = 2;
constexpr double FACTEUR_PROGRES = 0.25;
// Within the search's tolerance, a stalled residual is refused early only
// when the least limit it may still fall to, its excess over the limit
// falling by at least the second factor over those decades, stands the
// first factor above the acceptance threshold.
constexpr double MARGE_REFUS_ANTICIPE = 2.0;
constexpr double CHUTE_EXCES_MIN = 10.0;
// Newton steps at most per centring (the first centring of a resumed
// search, whose plane was centred for nearly the same efforts and areas,
// has twice as many before it starts again), and line-search trials per
// step.
constexpr int PAS_PAR_CENTRAGE_MAX = 4;
constexpr int PAS_REPRISE_MAX = 8;
constexpr int ESSAIS_RECHERCHE_LINEAIRE = 8;
// Secants at most on the slope model of a step, and the part of the slope
// at the start within which the model's slope is near enough to its zero.
constexpr int SECANTES_MODELE = 60;
constexpr double MODELE_ASSEZ_PRES = 1e-6;
// Polishing steps on the section's own stiffness once close.
constexpr int PAS_FINITION_MAX = 3;
// Fraction of the way to the nearest bound that a step may go.
constexpr double FRACTION_VERS_BORNE = 0.99;
// The squared residual aimed at, relative to the search's own tolerance: the
// plane is then given to about 1e-11 of the efforts rather than 1e-5.
constexpr double TOLERANCE_FINE_RELATIVE = 1e-12;

// The squared residual of an accepted plane, relative to the search's
// tolerance (about 1e-8 of the efforts).
constexpr double TOLERANCE_ACCEPTATION_RELATIVE = EFF_RESIDU_POTENTIEL_RELATIF * EFF_RESIDU_POTENTIEL_RELATIF;

// A centred plane is kept for a search to resume from while its squared
// residual stands above this factor of the tolerance: above the residuals
// where the plain Newton steps finish a balance and where a refusal is
// decided, which the resumed search meets as the first one would.
constexpr double REPRISE_RESIDU_RELATIF = 1e4;

// The size of the efforts the first barrier weighs for zero efforts that
// the start plane balances exactly.
constexpr double BARRIERE_EFFORTS_NULS = 1e-12;

using Borne = BorneDeformation;

// The work storage, kept from one search to the next so that a warm search
// allocates nothing.
struct Stockage {
  // No bound, for the search within the bound on the size of the plane.
  std::vector<Borne> aucune;
  // Per bound, along the step of the minimisation: a·p and b - a·D.
  std::vector<std::array<double, 2>> avancees;
  EquilibriumCounts comptes;
};

// Room for the bounds of the points of any usual section, taken when the
// program starts so that no search allocates.
Stockage creer_stockage() {
  Stockage s;
  s.avancees.reserve(EFF_BORNES_RESERVEES);
  return s;
}

// Never destroyed: the end of the process frees it with the rest, without a
// separate hand-back of its memory to the system.
Stockage& stockage_du_module = *new Stockage(creer_stockage());

Stockage& stockage() { return stockage_du_module; }

// The derivative of the cubic c at x.
double LOC_PENTE(std::span<const double> c, double x) {
  double p = 0.0;
  for (std::size_t k = c.size(); k-- > 1;) p = p * x + static_cast<double>(k) * c[k];
  return p;
}

double LOC_VALEUR(std::span<const double> c, double x) {
  double v = 0.0;
  for (std::size_t k = c.size(); k-- > 0;) v = v * x + c[k];
  return v;
}

// True when the entry's law gives a stress that never falls over [basse,
// haute]: no negative slope within an interval, no downward jump at a start.
bool LOC_LOI_MONOTONE(const GBD_LOI& loi, double basse, double haute) {
  const std::vector<double>& debuts = loi.EPSILONS;
  const std::int32_t n = static_cast<std::int32_t>(debuts.size());
  if (n == 0 || loi.COEFFS.colonnes() < n) return true;
  for (std::int32_t j = 0; j < n; ++j) {
    const std::span<const double> c = loi.COEFFS.colonne(j);
    const double a = std::max(j == 0 ? basse : debuts[static_cast<std::size_t>(j)], basse);
    const double b = std::min(j + 1 < n ? debuts[static_cast<std::size_t>(j + 1)] : haute, haute);
    if (a > b) continue;
    double echelle = 0.0;
    for (std::size_t k = 1; k < c.size(); ++k) echelle = std::max(echelle, std::abs(c[k]));
    const double seuil = -PENTE_NEGATIVE_RELATIVE * echelle;
    if (LOC_PENTE(c, a) < seuil || LOC_PENTE(c, b) < seuil) return false;
    // The slope of a cubic has its extremum where its own slope vanishes.
    if (c.size() > 3 && c[3] != 0.0) {
      const double sommet = -c[2] / (3.0 * c[3]);
      if (sommet > a && sommet < b && LOC_PENTE(c, sommet) < seuil) return false;
    }
    if (j + 1 < n) {
      const double x = debuts[static_cast<std::size_t>(j + 1)];
      if (x > basse && x < haute) {
        const double saut = LOC_VALEUR(loi.COEFFS.colonne(j + 1), x) - LOC_VALEUR(c, x);
        if (saut < -PENTE_NEGATIVE_RELATIVE * (std::abs(LOC_VALEUR(c, x)) + 1.0)) return false;
      }
    }
  }
  return true;
}

// Solves H x = v for a symmetric positive semi-definite H, regularised on its
// diagonal as much as needed to be safely invertible. A zero diagonal term
// has its whole row and column zero: that component of x is 0, the least-
// squares answer. False when H has no positive diagonal term at all or is
// not finite.
bool LOC_RESOUDRE(const Matrice& h, const Vecteur& v, Vecteur& x) {
  Vecteur racine;
  std::array<bool, 3> libre{};
  bool aucun = true;
  for (std::size_t i = 0; i < 3; ++i) {
    const double d = h[4 * i];
    if (!std::isfinite(d)) return false;
    libre[i] = d > 0.0;
    racine[i] = libre[i] ? std::sqrt(d) : 1.0;
    aucun = aucun && !libre[i];
  }
  if (aucun) return false;
  Matrice s;  // H scaled to a unit diagonal, unit rows for the fixed components
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      s[3 * i + j] = libre[i] && libre[j] ? h[3 * i + j] / racine[i] / racine[j] : (i == j ? 1.0 : 0.0);
  for (double nu = 0.0; nu <= 1.0; nu = nu == 0.0 ? 1e-12 : nu * 100.0) {
    Matrice c;
    double det = 0.0;
    EFF_COFACTEURS({s[0] + nu, s[1], s[4] + nu, s[2], s[5], s[8] + nu}, c, det);
    if (!(det > 1e-13)) continue;
    Vecteur w;
    for (std::size_t i = 0; i < 3; ++i) w[i] = libre[i] ? v[i] / racine[i] : 0.0;
    x = {(c[0] * w[0] + c[1] * w[1] + c[2] * w[2]) / det / racine[0],
         (c[3] * w[0] + c[4] * w[1] + c[5] * w[2]) / det / racine[1],
         (c[6] * w[0] + c[7] * w[1] + c[8] * w[2]) / det / racine[2]};
    return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
  }
  return false;
}

// The minimisation of P plus the barrier mu·(-Σ log(b - a·D) - log(R² - |D|²)).
class Minimisation {
 public:
  // `cible` and every effort and stiffness the minimisation weighs are
  // divided by `echelle` (EFF_ECHELLE_NORMES of the efforts sought), so that
  // the slopes of the smallest efforts along a step do not underflow.
  //
  // On a section with a moment without scale (EFF_MOMENT_SANS_ECHELLE), the
  // minimisation is that of the section lying exactly on the line: that
  // moment, the rounding of the line's place, is left out of the efforts it
  // weighs and of their stiffness, as it is out of `cible`, so that the
  // plane is not turned about the line (a turn that changes no other
  // effort but by that rounding) to the bound on its size after it: the
  // steps leave the turn as it starts, the plane's own term of that moment.
  Minimisation(const Vecteur& cible, double echelle, std::size_t sans_echelle, const std::vector<Borne>& bornes,
               double r2_max, std::int64_t& evaluations, std::vector<std::array<double, 2>>& avancees)
      : cible_(cible),
        echelle_(echelle),
        sans_echelle_(sans_echelle),
        bornes_(bornes),
        r2_max_(r2_max),
        evaluations_(evaluations),
        avancees_(avancees) {
    avancees_.resize(bornes_.size());
  }

  // True when the plane lies strictly within every bound. The rooms b - a·d
  // met on the way are kept for the plane when it passes: the step that
  // follows from it takes them again.
  bool strictement_admissible(const Vecteur& d) {
    restes_valides_ = false;
    if (!(EFF_SCALAIRE(d, d) < r2_max_)) return false;
    for (std::size_t i = 0; i < bornes_.size(); ++i) {
      const Borne& c = bornes_[i];
      const double ad = EFF_SCALAIRE(c.a, d);
      if (!(ad < c.b)) return false;
      avancees_[i][1] = c.b - ad;
    }
    garder_restes(d);
    return true;
  }

  // Efforts and stiffness at the plane.
  void evaluer(const Vecteur& d, Vecteur& e, std::array<double, 6>& k) {
    EFF_EFFORTS_SECTION(d, e, &k);
    ++evaluations_;
    if (sans_echelle_ != 0) {
      // Packed (K11, K12, K22, K13, K23, K33): the row and column of the
      // moment without scale.
      e[sans_echelle_] = 0.0;
      if (sans_echelle_ == 1) k[1] = k[2] = k[4] = 0.0;
      else k[3] = k[4] = k[5] = 0.0;
    }
    if (echelle_ == 1.0) return;
    for (double& x : e) x /= echelle_;
    for (double& x : k) x /= echelle_;
  }

  // The efforts alone, where the stiffness would not be read: the same
  // efforts, for less work.
  void evaluer(const Vecteur& d, Vecteur& e) {
    EFF_EFFORTS_SECTION(d, e);
    ++evaluations_;
    if (sans_echelle_ != 0) e[sans_echelle_] = 0.0;
    if (echelle_ == 1.0) return;
    for (double& x : e) x /= echelle_;
  }

  // Gradient g and Hessian h of the barrier objective at d with the efforts
  // e and the stiffness k there (the bounds' rooms prepared for d), in one
  // pass over the bounds: each of their sums takes the bounds' terms in the
  // bounds' order.
  // Only the Hessian's upper triangle is formed, the solver reading no other
  // term; the lower one mirrors it.
  void gradient_hessien(const Vecteur& d, const Vecteur& e, const std::array<double, 6>& k, Vecteur& g,
                        Matrice& h) const {
    g = {e[0] - cible_[0], e[1] - cible_[1], e[2] - cible_[2]};
    h = {k[0], k[1], k[3], k[1], k[2], k[4], k[3], k[4], k[5]};
    for (std::size_t n = 0; n < bornes_.size(); ++n) {
      const Borne& c = bornes_[n];
      const double s = avancees_[n][1];
      const double fg = mu_ / s;
      for (std::size_t i = 0; i < 3; ++i) g[i] += fg * c.a[i];
      const double f = mu_ / (s * s);
      const double f0 = f * c.a[0];
      const double f1 = f * c.a[1];
      h[0] += f0 * c.a[0];
      h[1] += f0 * c.a[1];
      h[2] += f0 * c.a[2];
      h[4] += f1 * c.a[1];
      h[5] += f1 * c.a[2];
      h[8] += f * c.a[2] * c.a[2];
    }
    const double q = r2_max_ - EFF_SCALAIRE(d, d);
    const double f = 2.0 * mu_ / q;
    for (std::size_t i = 0; i < 3; ++i) g[i] += f * d[i];
    for (std::size_t i = 0; i < 3; ++i) {
      h[4 * i] += f;
      for (std::size_t j = i; j < 3; ++j) h[3 * i + j] += 4.0 * mu_ * d[i] * d[j] / (q * q);
    }
    h[3] = h[1];
    h[6] = h[2];
    h[7] = h[5];
  }

  // Keeps the rooms just written as those of the plane d.
  void garder_restes(const Vecteur& d) {
    restes_de_ = d;
    restes_valides_ = true;
  }

  // The room b - a·d left by every bound at d, which the gradient, the
  // Hessian, the largest step and the slope of the barrier along the step
  // all take: into the second term of each bound's products. Those kept for
  // the very same plane (the same bits) stand.
  void preparer_restes(const Vecteur& d) {
    if (restes_valides_ && std::memcmp(restes_de_.data(), d.data(), sizeof(Vecteur)) == 0) return;
    for (std::size_t i = 0; i < bornes_.size(); ++i) {
      const Borne& c = bornes_[i];
      avancees_[i][1] = c.b - EFF_SCALAIRE(c.a, d);
    }
    garder_restes(d);
  }

  // The least of `marge` and the rooms of the bounds at d.
  double marge_bornes(double marge, const Vecteur& d) {
    preparer_restes(d);
    for (const std::array<double, 2>& v : avancees_) marge = std::min(marge, v[1]);
    return marge;
  }

  // The largest step along p that stays within the bounds.
  double pas_max(const Vecteur& d, const Vecteur& p) {
    preparer_restes(d);
    return preparer_pente_barriere(d, p);
  }

  // The least of t and the largest step along p from d that stays within
  // the bound on the size of the plane.
  double t_sphere(double t, const Vecteur& d, const Vecteur& p) const {
    const double pp = EFF_SCALAIRE(p, p);
    if (pp > 0.0) {
      const double dp = EFF_SCALAIRE(d, p);
      const double dd = EFF_SCALAIRE(d, d);
      t = std::min(t, (-dp + std::sqrt(std::max(dp * dp - pp * (dd - r2_max_), 0.0))) / pp);
    }
    return t;
  }

  // One Newton step on the barrier objective from (d, e, k), with a line
  // search on its slope; false when no step could be made. Gives the Newton
  // decrement (the objective's expected fall) of the step.
  //
  // Along the step the slope is that of the efforts plus that of the
  // barrier. The barrier's is exact and cheap; the efforts' is modelled as
  // linear, from the stiffness at the start, and the model's zero, where the
  // barrier keeps the step within the bounds, is the trial. A trial whose
  // true slope is still negative, or has fallen to half its start, is kept;
  // otherwise the efforts' slope is re-measured on the trial and the model
  // solved again, below it.
  bool pas(Vecteur& d, Vecteur& e, std::array<double, 6>& k, double& decrement) {
    preparer_restes(d);
    Vecteur g;
    Matrice h;
    gradient_hessien(d, e, k, g, h);
    if (sans_echelle_ != 0) {
      // The turn about the line is held where it starts: no step along it.
      g[sans_echelle_] = 0.0;
      for (std::size_t i = 0; i < 3; ++i) h[3 * sans_echelle_ + i] = h[3 * i + sans_echelle_] = 0.0;
    }
    Vecteur p;
    if (!LOC_RESOUDRE(h, {-g[0], -g[1], -g[2]}, p)) return false;
    const double pente0 = EFF_SCALAIRE(g, p);
    decrement = -pente0;
    if (!(pente0 < 0.0)) return false;
    const double t_mur = preparer_pente_barriere(d, p);
    if (!(t_mur > 0.0)) return false;
    const Vecteur ecart0 = {e[0] - cible_[0], e[1] - cible_[1], e[2] - cible_[2]};
    const double pente_efforts0 = EFF_SCALAIRE(p, ecart0);
    // p·K·p: how fast the efforts' slope grows along the step.
    double courbure = k[0] * p[0] * p[0] + k[2] * p[1] * p[1] + k[5] * p[2] * p[2] +
                      2.0 * (k[1] * p[0] * p[1] + k[3] * p[0] * p[2] + k[4] * p[1] * p[2]);
    const double t_haut = std::min(1.0, FRACTION_VERS_BORNE * t_mur);
    // The first trial: where the model's slope vanishes, the whole step when
    // it still falls there. The barrier's slope at the trial, when the model
    // weighed it there, is taken again by the line search.
    double t = t_haut;
    double barriere_t = pente_barriere(d, p, t);
    bool barriere_t_connue = true;
    const double modele_haut = pente_efforts0 + t * courbure + barriere_t;
    if (modele_haut > 0.0) {
      // Secants on the model (Illinois: the end kept twice in a row weighs
      // half) between 0, where it falls, and t_haut, where it rises, until
      // its slope at the falling end is within a small part of the start's:
      // the trial need not be the model's zero to the last bit, the true
      // slope deciding at once whether it is kept.
      const double assez = MODELE_ASSEZ_PRES * std::abs(pente0);
      double a = 0.0, m_a = pente0, poids_a = pente0;
      double b = t_haut, poids_b = modele_haut;
      double barriere_a = 0.0;
      int cote = 0;
      for (int essai = 0; essai < SECANTES_MODELE && m_a < -assez; ++essai) {
        double c = (a * poids_b - b * poids_a) / (poids_b - poids_a);
        if (!(c > a && c < b)) c = (a + b) / 2.0;
        if (!(c > a && c < b)) break;
        const double barriere_c = pente_barriere(d, p, c);
        const double m = pente_efforts0 + c * courbure + barriere_c;
        if (m > 0.0) {
          b = c;
          poids_b = m;
          if (cote == 1) poids_a /= 2.0;
          cote = 1;
        } else {
          a = c;
          m_a = m;
          poids_a = m;
          barriere_a = barriere_c;
          if (cote == -1) poids_b /= 2.0;
          cote = -1;
        }
      }
      t = a > 0.0 ? a : b / 2.0;
      barriere_t = barriere_a;
      barriere_t_connue = a > 0.0;
    }
    // The bracket of the minimum: a falls, b rises (once met). Secants on
    // the true slope narrow it, the end that stays twice in a row having its
    // slope halved (Illinois), until a trial meets the slope sought.
    double a = 0.0, pente_a = pente0;
    double b = 0.0, pente_b = 0.0;
    bool borne_b = false;
    int cote = 0;
    Vecteur da = d, ea = e;
    std::array<double, 6> ka = k;
    Vecteur dt, et;
    std::array<double, 6> kt;
    for (int essai = 0; essai < ESSAIS_RECHERCHE_LINEAIRE; ++essai) {
      for (std::size_t i = 0; i < 3; ++i) dt[i] = d[i] + t * p[i];
      evaluer(dt, et, kt);
      const Vecteur ecart = {et[0] - cible_[0], et[1] - cible_[1], et[2] - cible_[2]};
      const double pente = EFF_SCALAIRE(p, ecart) + (barriere_t_connue ? barriere_t : pente_barriere(d, p, t));
      barriere_t_connue = false;
      const bool tout_le_pas = t == t_haut && pente <= 0.0;
      if (tout_le_pas || std::abs(pente) <= 0.5 * std::abs(pente0)) {
        if (!strictement_admissible(dt)) return false;
        d = dt;
        e = et;
        k = kt;
        return true;
      }
      if (pente < 0.0) {
        a = t;
        pente_a = pente;
        da = dt;
        ea = et;
        ka = kt;
        if (cote == -1 && borne_b) pente_b /= 2.0;
        cote = -1;
      } else {
        b = t;
        pente_b = pente;
        borne_b = true;
        if (cote == 1) pente_a /= 2.0;
        cote = 1;
      }
      if (!borne_b) break;  // still falling below the model's zero: kept
      const double marge = 0.02 * (b - a);
      t = std::clamp(a - pente_a * (b - a) / (pente_b - pente_a), a + marge, b - marge);
    }
    if (!(a > 0.0) || !strictement_admissible(da)) return false;
    d = da;
    e = ea;
    k = ka;
    return true;
  }

  // The products a·p of every bound, which the slope of the barrier along
  // p from d takes again at each of its many trials, beside the rooms
  // b - a·d prepared for d; gives pas_max(d, p) from them in the same pass.
  double preparer_pente_barriere(const Vecteur& d, const Vecteur& p) {
    double t = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < bornes_.size(); ++i) {
      std::array<double, 2>& v = avancees_[i];
      v[0] = EFF_SCALAIRE(bornes_[i].a, p);
      if (v[0] > 0.0) t = std::min(t, v[1] / v[0]);
    }
    return t_sphere(t, d, p);
  }

  // The slope of the barrier along p at d + t·p (the bounds' products
  // prepared for d and p).
  double pente_barriere(const Vecteur& d, const Vecteur& p, double t) const {
    double pente = 0.0;
    for (const std::array<double, 2>& v : avancees_) pente += v[0] / (v[1] - t * v[0]);
    const Vecteur dt = {d[0] + t * p[0], d[1] + t * p[1], d[2] + t * p[2]};
    pente += 2.0 * EFF_SCALAIRE(dt, p) / (r2_max_ - EFF_SCALAIRE(dt, dt));
    return mu_ * pente;
  }

  // True when P keeps falling all the way along its steepest descent from
  // d (efforts e there) up to the nearest bound: the slope of P is still
  // negative just short of it. Where it has turned, P has a lower point
  // within the bounds along that line, so the minimum is not on them yet.
  bool descente_jusqu_aux_bornes(const Vecteur& d, const Vecteur& e) {
    const Vecteur p = {cible_[0] - e[0], cible_[1] - e[1], cible_[2] - e[2]};
    const double t_mur = pas_max(d, p);
    if (!(t_mur > 0.0) || !std::isfinite(t_mur)) return true;
    const double t = FRACTION_VERS_BORNE * t_mur;
    const Vecteur dt = {d[0] + t * p[0], d[1] + t * p[1], d[2] + t * p[2]};
    Vecteur et;
    evaluer(dt, et);
    const Vecteur ecart = {et[0] - cible_[0], et[1] - cible_[1], et[2] - cible_[2]};
    return EFF_SCALAIRE(p, ecart) < 0.0;
  }

  double& mu() { return mu_; }

 private:
  const Vecteur& cible_;
  double echelle_;
  std::size_t sans_echelle_;
  const std::vector<Borne>& bornes_;
  double r2_max_;
  std::int64_t& evaluations_;
  std::vector<std::array<double, 2>>& avancees_;
  // The plane whose rooms the second terms of avancees_ hold, when valid.
  Vecteur restes_de_ = {0.0, 0.0, 0.0};
  bool restes_valides_ = false;
  double mu_ = 0.0;
};

double LOC_RESIDU2(const Vecteur& e, const Vecteur& f) {
  const Vecteur r = {f[0] - e[0], f[1] - e[1], f[2] - e[2]};
  return EFF_SCALAIRE(r, r);
}

}  // namespace

EquilibriumCounts& equilibrium_counts() { return stockage().comptes; }

bool EFF_LOIS_MONOTONES() {
  bool matiere = false;
  for (const ZONE_CALCUL& z : section_model().GLOB_LOC_ZONES) {
    if (!z.EST_ACTIVE) continue;
    matiere = matiere || z.C_REMPLISSAGE != 0.0;
    if (z.C_REMPLISSAGE < 0.0) return false;
    double basse = 0.0, haute = 0.0;
    bool avec_basse = false, avec_haute = false;
    EFF_DOMAINE_LOI(z, basse, haute, avec_basse, avec_haute);
    if (!avec_basse) basse = -DEFORMATION_SANS_BORNE;
    if (!avec_haute) haute = DEFORMATION_SANS_BORNE;
    if (!LOC_LOI_MONOTONE(z.LOI, basse, haute)) return false;
  }
  return matiere;
}

bool EFF_RESOUDRE_RAIDEUR(const std::array<double, 6>& k, const std::array<double, 3>& v, std::array<double, 3>& x) {
  Matrice h = {k[0], k[1], k[3], k[1], k[2], k[4], k[3], k[4], k[5]};
  // The turn about the line of a section on one line: no term, as for a
  // section exactly on an axis, whatever the rounding of its points gives.
  if (const std::size_t m = EFF_MOMENT_SANS_ECHELLE(); m != 0)
    for (std::size_t i = 0; i < 3; ++i) h[3 * m + i] = h[3 * i + m] = 0.0;
  return LOC_RESOUDRE(h, v, x);
}

namespace {

// A start strictly within the bounds (the given plane, the zero plane, or
// the uniform strain halfway between the tightest bounds of each side), its
// efforts, stiffness and residual, and the first weight of the barrier.
// False when there is none.
bool LOC_DEPART(Minimisation& m, const std::vector<Borne>& bornes, const Vecteur& efforts, const Vecteur& deformation,
                double r2_max, Vecteur& d, Vecteur& e, std::array<double, 6>& k, double& r2) {
  d = deformation;
  if (!m.strictement_admissible(d)) d = {0.0, 0.0, 0.0};
  if (!m.strictement_admissible(d)) {
    double haute = DEFORMATION_SANS_BORNE;
    double basse = -DEFORMATION_SANS_BORNE;
    // For a uniform plane a·D is ±D[0].
    for (const Borne& c : bornes) {
      if (c.a[0] > 0.0) haute = std::min(haute, c.b);
      if (c.a[0] < 0.0) basse = std::max(basse, -c.b);
    }
    d = {(basse + haute) / 2.0, 0.0, 0.0};
    if (!m.strictement_admissible(d)) return false;
  }
  m.evaluer(d, e, k);
  r2 = LOC_RESIDU2(e, efforts);
  // The first barrier weighs about a tenth of the residual over the room
  // left to the nearest bound: of the efforts' own size however small, a
  // fixed one only for zero efforts balanced already.
  const double marge = m.marge_bornes(std::sqrt(r2_max - EFF_SCALAIRE(d, d)), d);
  const double echelle = std::max(std::sqrt(r2), std::sqrt(EFF_SCALAIRE(efforts, efforts)));
  m.mu() = 0.1 * (echelle > 0.0 ? echelle : BARRIERE_EFFORTS_NULS) * marge;
  return m.mu() > 0.0;
}

// The centrings from the plane d (efforts e, stiffness k, residual r2) with
// the weight of the barrier the minimisation holds, counted from `debut`;
// each centred plane whose residual stands above REPRISE_RESIDU_RELATIF of
// the tolerance is kept in `garde`, with the weight that follows it. False
// only when the first centring of a resumed search (debut > 0) did not
// centre its plane.
bool LOC_CENTRAGES(Minimisation& m, bool bornees, const Vecteur& efforts, double tolerance, int debut, Vecteur& d,
                   Vecteur& e, std::array<double, 6>& k, double& r2, DepartPotentiel* garde) {
  const double tolerance_fine = tolerance * TOLERANCE_FINE_RELATIVE;
  // The residual after each centring: once the barrier has shrunk by
  // several decades without the residual following, the minimum lies on the
  // bounds with a slope that no plane within them cancels. A plane held on
  // a plateau of the laws (bars yielded, concrete cracked) by the barrier of
  // far bounds keeps its residual too while the barrier shrinks: it is told
  // apart by the potential, which there turns upwards before the bounds.
  //
  // Within the tolerance, a stalled residual is refused at once rather than
  // at the last centring when its limit, that of the minimum on the bounds,
  // is surely above the acceptance threshold: both residuals come from
  // centred planes (a centring cut short leaves its plane off the path), the
  // excess over the limit is taken to fall only tenfold over the decades
  // (about a hundredfold along the path), so that a limit just below the
  // threshold is not missed, and the limit must stand twice above it, for a
  // stretch where the residual lags then falls. Not without the laws' bounds:
  // the far wall on the size of the plane is reached across the laws'
  // plateaus, where the residual lags long.
  std::array<double, CENTRAGES_MAX> residus{};
  std::array<bool, CENTRAGES_MAX> centres{};
  const double seuil_anticipe = MARGE_REFUS_ANTICIPE * tolerance * TOLERANCE_ACCEPTATION_RELATIVE;
  for (int centrage = debut; centrage < CENTRAGES_MAX && r2 > tolerance_fine; ++centrage) {
    bool centre = false;
    const int pas_max = centrage == debut && debut > 0 ? PAS_REPRISE_MAX : PAS_PAR_CENTRAGE_MAX;
    for (int n = 0; n < pas_max && !centre; ++n) {
      double decrement = 0.0;
      if (!m.pas(d, e, k, decrement)) break;
      centre = decrement <= 0.5 * m.mu();
    }
    r2 = LOC_RESIDU2(e, efforts);
    if (centrage == debut && debut > 0 && !centre) return false;
    // Close to a balance that the section's own stiffness can reach: plain
    // Newton steps, kept only while they stay within the bounds and improve.
    if (r2 <= tolerance * 1e4) {
      for (int n = 0; n < PAS_FINITION_MAX && r2 > tolerance_fine; ++n) {
        const Matrice kk = {k[0], k[1], k[3], k[1], k[2], k[4], k[3], k[4], k[5]};
        Vecteur p;
        if (!LOC_RESOUDRE(kk, {efforts[0] - e[0], efforts[1] - e[1], efforts[2] - e[2]}, p)) break;
        const Vecteur dn = {d[0] + p[0], d[1] + p[1], d[2] + p[2]};
        if (!m.strictement_admissible(dn)) break;
        Vecteur en;
        std::array<double, 6> kn;
        m.evaluer(dn, en, kn);
        const double r2n = LOC_RESIDU2(en, efforts);
        if (!(r2n < r2)) break;
        d = dn;
        e = en;
        k = kn;
        r2 = r2n;
      }
    }
    m.mu() *= REDUCTION_BARRIERE;
    if (garde != nullptr && centre && r2 > REPRISE_RESIDU_RELATIF * tolerance) *garde = {d, m.mu(), centrage + 1, true};
    const std::size_t j = static_cast<std::size_t>(centrage);
    residus[j] = r2;
    centres[j] = centre;
    if (centrage < debut + DECADES_SANS_PROGRES) continue;
    const std::size_t avant = j - DECADES_SANS_PROGRES;
    if (!(r2 > FACTEUR_PROGRES * residus[avant])) continue;
    const double limite = r2 - std::max(residus[avant] - r2, 0.0) / (CHUTE_EXCES_MIN - 1.0);
    const bool refus_sur = bornees && centre && centres[avant] && limite > seuil_anticipe;
    if ((r2 > tolerance || refus_sur) && m.descente_jusqu_aux_bornes(d, e)) {
      ++stockage().comptes.secours_refus_aux_bornes;
      break;
    }
  }
  return true;
}

}  // namespace

bool EFF_MINIMISER_POTENTIEL(bool bornees, const std::array<double, 3>& efforts, std::array<double, 3>& deformation,
                             SC2_STATUT& verdict, DepartPotentiel* reprise) {
  Stockage& st = stockage();
  // The bounds that others imply are left out of the barrier: the planes
  // within the bounds are the same, the barrier's sums shorter.
  const std::vector<Borne>* utiles = bornees ? EFF_BORNES_UTILES_GARDEES() : &st.aucune;
  if (utiles == nullptr) return false;
  const std::vector<Borne>& bornes = *utiles;
  const EngineContext& moteur = engine();
  const double r2_max = moteur.PAR_DEFORMATION_MAX * moteur.PAR_DEFORMATION_MAX;
  // The efforts sought and those the minimisation weighs divided by the
  // efforts' scale (1 for a double's usual range).
  const double echelle = EFF_ECHELLE_NORMES(efforts);
  Vecteur cible = {efforts[0] / echelle, efforts[1] / echelle, efforts[2] / echelle};
  // A moment the section carries none of is sought on the section lying
  // exactly on its line (see Minimisation), from a start without the turn
  // about that line; the check of the plane found, below, holds the true
  // moment to the precision of the efforts, as the Newton search does.
  const std::size_t sans_echelle = EFF_MOMENT_SANS_ECHELLE();
  Vecteur plan_depart = deformation;
  if (sans_echelle != 0) {
    cible[sans_echelle] = 0.0;
    plan_depart[sans_echelle] = 0.0;
  }
  double tolerance = moteur.PAR_PRECISION * moteur.PAR_PRECISION * EFF_SCALAIRE(cible, cible);
  if (tolerance == 0.0) tolerance = moteur.PAR_PRECISION * moteur.PAR_PRECISION * 1e-6;

  Minimisation m(cible, echelle, sans_echelle, bornes, r2_max, st.comptes.evaluations_secours, st.avancees);
  Vecteur d;
  Vecteur e;
  std::array<double, 6> k;
  double r2 = 0.0;
  DepartPotentiel garde;
  // A resumed search goes on from the plane kept, with its weight of the
  // barrier; where its first centring does not centre it, the plane was not
  // near the path of these efforts, and the search starts again.
  bool repris = false;
  if (reprise != nullptr && reprise->valide && reprise->mu > 0.0 && reprise->centrages > 0 &&
      reprise->centrages < CENTRAGES_MAX && m.strictement_admissible(reprise->plan)) {
    d = reprise->plan;
    m.evaluer(d, e, k);
    r2 = LOC_RESIDU2(e, cible);
    m.mu() = reprise->mu;
    garde = *reprise;
    repris = LOC_CENTRAGES(m, bornees, cible, tolerance, reprise->centrages, d, e, k, r2, &garde);
  }
  bool depart = true;
  if (!repris) {
    garde = {};
    depart = LOC_DEPART(m, bornes, cible, plan_depart, r2_max, d, e, k, r2);
    if (depart) LOC_CENTRAGES(m, bornees, cible, tolerance, 0, d, e, k, r2, &garde);
  }
  if (reprise != nullptr) *reprise = garde;
  if (!depart) return false;
  // Accepted only well within the search's tolerance: efforts a hair beyond
  // what the section carries are not taken for balanced on the strength of
  // the precision alone.
  if (!(r2 <= tolerance * TOLERANCE_ACCEPTATION_RELATIVE)) return false;
  SC2_STATUT verdict_plan;
  EFF_EFFORTS_SECTION(d, e, nullptr, &verdict_plan);
  // Each component within the precision of its own scale, as the Newton
  // search holds it.
  if (!EFF_RESIDU_ADMIS(efforts, {efforts[0] - e[0], efforts[1] - e[1], efforts[2] - e[2]})) return false;
  verdict = verdict_plan;
  deformation = d;
  return true;
}

}  // namespace kvo
