#include "engine/optimiser/design_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "core/format.h"
#include "engine/optimiser/design_capacity.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_judge.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/optimiser/design_start.h"
#include "engine/optimiser/design_support.h"
#include "engine/optimiser/design_valley.h"
#include "engine/optimiser/simplex.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

using Vecteur = std::array<double, 3>;

// The fraction of the total area that no move may be able to give up at
// certified areas.
constexpr double ECART_CERTIFICAT = 1.0e-4;
// The fraction of the total below which a move along the programme's
// direction is not worth another one: the search goes on past the
// certificate's amount, so that its total is the least to well within it.
constexpr double GAIN_NEGLIGEABLE = 1.0e-7;
// The rate of the programme's direction (the fraction of the total its
// move gives up per unit of move) below which it is not followed: the
// areas are then the least to within the rounding of the capacities.
constexpr double DIRECTION_NEGLIGEABLE = 2.0e-6;
// The raises of the other variable of a pair in the poll, in units of the
// amount to give up: exchanges at the rates 1/2, 4/5, 16/17, ... 1024/1025
// of the raise to the lowering.
constexpr std::array<double, 6> ECHANGES = {1.0, 4.0, 16.0, 64.0, 256.0, 1024.0};
// The judge's calls a search may make: far more than a search of a few
// variables needs, a bound on one of many variables.
constexpr std::int64_t NB_APPELS_MAXI = 20000;
// The programmes of the binding loadings a search may solve.
constexpr int NB_DIRECTIONS_MAXI = 200;
// A loading binds when its capacity is below this; at most so many binding
// loadings enter the programme at first (the least capacities), more when
// the judge refuses a move for one outside it.
constexpr double CAPACITE_LIANTE = 2.0e-3;
constexpr std::size_t NB_LIANTES_DEPART = 8;
// The loadings refused by a move that enter the programme at once, and
// that become witnesses (judged before the whole set).
constexpr std::size_t NB_REFUSEES_AJOUTEES = 4;
constexpr std::size_t NB_TEMOINS_AJOUTES = 32;
// The difference of area, as a fraction of the total, by which the slopes
// of the capacities are taken.
constexpr double PAS_DIFFERENCE = 1.0e-4;
constexpr double PAS_DIFFERENCE_MINI = 1.0e-7;
// The rise of every binding capacity asked per unit of move (in units of
// the total) where capacities bend, at first and at least.
constexpr double INCLINAISON = 0.2;
constexpr double INCLINAISON_MINI = 2.0e-4;
// The amounts of the polls that lower certified areas further, as
// fractions of the total, and the moves they may make.
constexpr std::array<double, 2> AFFINAGES = {1.0e-5, 1.0e-6};
constexpr int NB_AFFINAGES = 24;
// The planes beyond a kink that a move may add to the programme, where a
// binding loading refuses the least step its slopes promised.
constexpr int NB_COUPES = 4;
// The halvings of the step along a direction that the judge refuses.
constexpr int NB_DEMI_PAS = 12;

// The area of variable k (from 0) above its minimum, read on its zone.
double LOC_VALEUR(const DIM_CONTEXTE& d, std::size_t k) {
  const std::int32_t r = d.GLOB_RANGS_ZONES_VARS[2 * k];
  const GBD_ZONE& zone = *d.GLOB_PT_ZONES[static_cast<std::size_t>(r - 1)];
  return GBD_ZONE_C_REMPLISSAGE(zone) * d.GLOB_SURFACES[static_cast<std::size_t>(r - 1)] - d.GLOB_SECT_MIN_VARS[k];
}

// A binding loading in the programme: its capacity at the present areas and
// the slopes of that capacity (per unit of the total area) as each
// variable's area rises and as it falls. Capacities have kinks where the
// part of the section that limits them changes (a row of bars that yields):
// the two slopes see both sides.
struct Plan {
  std::vector<double> x;  // the areas where it was taken
  double difference = 0.0;  // the difference of area its slopes were taken by
  double capacite = 0.0;
  std::vector<double> hausse, baisse;
};
struct Liante {
  Liante(std::size_t k_, double c) : k(k_), capacite(c) {}
  std::size_t k;
  double capacite;
  Plan plan;  // the present plane
  // The planes taken at the areas before: on either side of a kink they
  // are the sides' own, and the programme keeps the areas on the ridge.
  std::vector<Plan> anciens;
};
// The planes of one loading kept from the areas before.
constexpr std::size_t NB_PLANS_ANCIENS = 2;

// The search over the variables' areas x (above their minimums).
class Recherche {
 public:
  // The coordinates are the variables of one zone: every designable zone
  // has one, and a variable shared by two mirrored zones only adds to their
  // coefficients, which these variables read and set whole.
  explicit Recherche(DIM_JUGE& juge) : juge_(juge), d_(dim_contexte()) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(d_.GLOB_NB_VARS); ++k) {
      if (d_.GLOB_SYM_VARS[k] != 1) continue;
      variables_.push_back(k);
      x_.push_back(std::max(0.0, LOC_VALEUR(d_, k)));
      minimum_ += d_.GLOB_SECT_MIN_VARS[k];
    }
  }

  double total() const { return total(x_); }
  double total(const std::vector<double>& y) const {
    double t = minimum_;
    for (const double v : y) t += v;
    return t;
  }

  // The areas certified least (see design_search.h), after moves along the
  // programme's directions and the polls. False when the search stops
  // first: on the limits of its calls, on a programme the solver fails, or
  // on a direction that the judge refuses though the programme still
  // expects a gain (`ecart` then that gain, as a fraction of the total).
  //
  // With `descente_seule`, only the programme's moves are made, and the
  // search stops uncertified where the polls would begin: a quick descent
  // that tells where the full search is worth running.
  bool chercher(bool& abaissee, double& ecart, bool descente_seule = false) {
    const double depart = total();
    ecart = 0.0;
    if (depart <= 0.0) return true;
    reperer_liantes();
    bool certifiee = false;
    // At the present areas: the plain programme's move refused by the
    // judge at every fraction of it, and the inclined programme's rate
    // (negative when not found).
    bool refus_plan = false;
    double attendu_incline = -1.0;
    const auto deplacees = [&] {
      refus_plan = false;
      attendu_incline = -1.0;
      difference_ = PAS_DIFFERENCE;
    };
    for (int n = 0; n < NB_DIRECTIONS_MAXI && appels_ < NB_APPELS_MAXI && !juge_.en_panne(); ++n) {
      // Every area lowered to its minimum (the concrete alone carries the
      // set): no area can give up more, these are the least.
      if (std::all_of(x_.begin(), x_.end(), [](double v) { return v <= 0.0; })) {
        certifiee = true;
        break;
      }
      const double avant = total();
      double attendu = 0.0;
      bool resolu = direction(attendu);
      if (inclinaison_ != 0.0) attendu_incline = resolu ? attendu : -1.0;
      if (juge_.en_panne()) break;
      if (resolu && attendu > DIRECTION_NEGLIGEABLE && suivre()) {
        if (total() < avant) abaissee = true;
        // A move that gave up far less than its plane promised ran along a
        // bending capacity: the next ones lean inwards.
        inclinaison_ = avant - total() < 0.1 * attendu * avant ? INCLINAISON : 0.0;
        deplacees();
        continue;
      }
      if (juge_.en_panne()) break;
      if (resolu && attendu > DIRECTION_NEGLIGEABLE && inclinaison_ == 0.0) {
        refus_plan = true;
        inclinaison_ = INCLINAISON;
        continue;
      }
      // The inclined programme's move was negligible or refused: the
      // capacities bend less than it leans. It leans ten times less, down
      // to INCLINAISON_MINI, before the polls: along a curved valley (area
      // moved from a box girder's webs to its slabs) the polls alone crawl
      // by a ten-thousandth of the total a move.
      if (resolu && inclinaison_ > INCLINAISON_MINI) {
        inclinaison_ *= 0.1;
        continue;
      }
      // A move the judge refuses though the slopes promised it: the areas
      // may lie at a kink of a capacity, closer than the differences. The
      // slopes are taken again over shorter differences, which see the two
      // sides of the kink apart.
      if (resolu && attendu > DIRECTION_NEGLIGEABLE && difference_ > PAS_DIFFERENCE_MINI) {
        difference_ *= 0.01;
        continue;
      }
      if (descente_seule) break;
      // The programme sees no gain worth a move, or its move is refused:
      // the poll of the certificate's amount decides.
      bool deplacee = false;
      while (!juge_.en_panne() && appels_ < NB_APPELS_MAXI && sonder(ECART_CERTIFICAT * total())) deplacee = true;
      if (juge_.en_panne()) break;
      if (deplacee) {
        abaissee = true;
        deplacees();
        continue;
      }
      // The certificate: the plain programme gives up less than its
      // amount; or, where the capacities bend, the inclined programme does
      // and the judge refused every fraction of the plain programme's move.
      double plan = attendu;
      bool plan_resolu = resolu;
      if (inclinaison_ != 0.0) {
        inclinaison_ = 0.0;
        plan_resolu = direction(plan);
        if (plan_resolu && plan > ECART_CERTIFICAT && !refus_plan) continue;
      }
      certifiee = plan_resolu && (plan <= ECART_CERTIFICAT ||
                                  (refus_plan && attendu_incline >= 0.0 && attendu_incline <= ECART_CERTIFICAT));
      // Polls of smaller amounts then lower the total further where a
      // capacity's kink is closer than the slopes can see (a few moves);
      // uncertified areas that they move are searched again.
      int affinages = 0;
      for (const double f : AFFINAGES)
        while (affinages < NB_AFFINAGES && !juge_.en_panne() && appels_ < NB_APPELS_MAXI && sonder(f * total())) {
          ++affinages;
          abaissee = true;
        }
      if (juge_.en_panne()) break;
      if (!certifiee && affinages > 0) {
        deplacees();
        continue;
      }
      ecart = plan_resolu ? plan : 0.0;
      break;
    }
    retablir();
    return certifiee;
  }

  // The current areas set on the zones again.
  void retablir() { fixer(x_); }

  // The far ends of the valley of nearly equal totals about the present
  // areas (see design_valley.h), from the binding capacities' planes taken
  // afresh; the zones keep the present areas.
  std::vector<std::vector<double>> bouts_de_vallee() {
    const double t = total();
    if (x_.size() < 2 || t <= 0.0 || juge_.en_panne()) return {};
    difference_ = PAS_DIFFERENCE;
    inclinaison_ = 0.0;
    pentes();
    if (juge_.en_panne()) return {};
    std::vector<DIM_PENTES_LIANTE> liees;
    for (const Liante& l : liantes_) liees.push_back({l.capacite, &l.plan.hausse, &l.plan.baisse});
    std::vector<std::vector<double>> bouts = DIM_BOUTS_DE_VALLEE(
        x_, minimum_, liees,
        [&](const std::vector<double>& y) {
          fixer(y);
          ++appels_;
          return juge_.accepte();
        },
        [&] { return juge_.en_panne(); });
    fixer(x_);
    return bouts;
  }
  const std::vector<double>& aires() const { return x_; }
  // The areas `y` set on the zones (a search then reads them).
  void placer(const std::vector<double>& y) { fixer(y); }

 private:
  // Loading k's capacity at the areas set on the zones (see
  // design_capacity.h), sought about `guess`.
  double capacite(std::size_t k, double guess) { return DIM_CAPACITE(juge_, k, guess); }

  // The loadings whose capacity at the present areas is below
  // CAPACITE_LIANTE, the NB_LIANTES_DEPART least of them in the programme;
  // all of them judged first.
  void reperer_liantes() {
    fixer(x_);
    const SansTrace silence;
    std::vector<std::size_t> proches;
    for (std::size_t k = 0; k < juge_.taille(); ++k)
      if (!juge_.porte(k, 1.0 + CAPACITE_LIANTE)) proches.push_back(k);
    // Narrowed while they are many: a set turning about the section has
    // hundreds of near neighbours of its few binding loadings.
    for (double seuil = 0.25 * CAPACITE_LIANTE; proches.size() > 16 * NB_LIANTES_DEPART && seuil > 1e-6;
         seuil *= 0.25) {
      std::vector<std::size_t> plus_proches;
      for (const std::size_t k : proches)
        if (!juge_.porte(k, 1.0 + seuil)) plus_proches.push_back(k);
      if (plus_proches.size() < NB_LIANTES_DEPART) break;
      proches = std::move(plus_proches);
    }
    std::vector<std::pair<double, std::size_t>> capacites;
    for (const std::size_t k : proches) capacites.emplace_back(capacite(k, 0.5 * CAPACITE_LIANTE), k);
    std::sort(capacites.begin(), capacites.end());
    std::vector<std::size_t> ordre;
    for (const auto& [c, k] : capacites) {
      ordre.push_back(k);
      if (ordre.size() <= 8 * NB_LIANTES_DEPART) temoin(k);
      if (liantes_.size() < NB_LIANTES_DEPART) liantes_.emplace_back(k, c);
    }
    juge_.prioriser(ordre);
  }

  // The capacities of the programme's loadings and their planes at the
  // present areas (see `prendre_pentes`); a plane taken at other areas is
  // kept among the loading's planes before.
  void pentes() {
    const SansTrace silence;
    fixer(x_);
    // Loadings that no longer bind leave the programme; the judge brings
    // them back if a move makes them bind again.
    // A plane taken at the present areas by the present difference is
    // kept as it is: the capacities and slopes are those it holds.
    const auto a_jour = [&](const Liante& l) {
      return !l.plan.hausse.empty() && l.plan.x == x_ && l.plan.difference == difference_;
    };
    for (Liante& l : liantes_)
      if (!a_jour(l)) l.capacite = capacite(l.k, l.capacite);
    std::erase_if(liantes_, [](const Liante& l) { return l.capacite >= DIM_CAPACITE_MAXI; });
    std::vector<std::pair<std::size_t, Plan*>> plans;
    for (Liante& l : liantes_) {
      if (a_jour(l)) continue;
      if (!l.plan.hausse.empty() && l.plan.x != x_) {
        l.anciens.push_back(l.plan);
        if (l.anciens.size() > NB_PLANS_ANCIENS) l.anciens.erase(l.anciens.begin());
      }
      l.plan.capacite = l.capacite;
      plans.emplace_back(l.k, &l.plan);
    }
    prendre_pentes(x_, plans);
  }

  // The plane of loading k at the areas y: its capacity there (sought
  // about c) and its slopes, taken as `pentes` takes them. The zones keep
  // the present areas.
  Plan plan_en(std::size_t k, double c, const std::vector<double>& y) {
    Plan p;
    {
      const SansTrace silence;
      fixer(y);
      p.capacite = capacite(k, c);
    }
    prendre_pentes(y, {{k, &p}});
    return p;
  }

  // The slopes at the areas y of the planes given, each with its loading
  // and already holding that loading's capacity at y, by differences of
  // `difference_` of the total (less where an area is smaller); one setting
  // of the zones' areas serves every plane. A slope as an area falls is
  // taken no lower than the one as it rises, so that no move both raises
  // and lowers one area to gain capacity from the rounding of the
  // differences. The zones keep the present areas.
  void prendre_pentes(const std::vector<double>& y, const std::vector<std::pair<std::size_t, Plan*>>& plans) {
    const SansTrace silence;
    const double t = total();
    const double h = difference_ * t;
    for (const auto& [k, p] : plans) {
      p->x = y;
      p->difference = difference_;
      p->hausse.assign(y.size(), 0.0);
      p->baisse.assign(y.size(), 0.0);
    }
    for (std::size_t i = 0; i < y.size(); ++i) {
      std::vector<double> z = y;
      z[i] += h;
      fixer(z);
      for (const auto& [k, p] : plans) p->hausse[i] = (capacite(k, p->capacite) - p->capacite) * t / h;
      const double bas = std::min(h, y[i]);
      if (bas > 0.0) {
        z[i] = y[i] - bas;
        fixer(z);
        for (const auto& [k, p] : plans) p->baisse[i] = (p->capacite - capacite(k, p->capacite)) * t / bas;
      }
      for (const auto& [k, p] : plans) p->baisse[i] = bas > 0.0 ? std::max(p->baisse[i], p->hausse[i]) : p->hausse[i];
    }
    fixer(x_);
  }

  // The programme of the binding loadings: over the moves of the areas, up
  // u and down v (in units of the total, each within [0, 1], never below 0
  // area), the move that lowers the total most while every binding
  // capacity stays at or above 0 on its slopes (c + rises·u - falls·v >= 0),
  // or, where capacities bend (a move along their plane loses them), above
  // the inclination times the length of the move.
  // Sets the direction u - v and `attendu`, the fraction of the total it
  // gives up; false when the solver fails.
  bool direction(double& attendu) {
    pentes();
    if (juge_.en_panne()) return false;
    const std::size_t nv = x_.size();
    // The rows of the binding loadings: each one's present plane and its
    // planes kept from before, moved to the present areas along their own
    // slopes (those far from binding there left out).
    lignes_.clear();
    for (const Liante& l : liantes_) {
      lignes_.push_back({&l.plan.hausse, &l.plan.baisse, l.capacite});
      for (const Plan& p : l.anciens) {
        double c = p.capacite;
        for (std::size_t i = 0; i < nv; ++i) {
          const double dx = (x_[i] - p.x[i]) / total();
          c += dx * (dx > 0.0 ? p.hausse[i] : p.baisse[i]);
        }
        // A plane of a concave capacity lies above it everywhere: one that
        // lies below the capacity found here is no plane of it.
        if (c < CAPACITE_LIANTE && c >= l.capacite - 2.0 * DIM_CAPACITE_PRECISION)
          lignes_.push_back({&p.hausse, &p.baisse, c});
      }
    }
    const std::size_t nl = lignes_.size() + 4 * nv;
    const std::size_t nc = 2 * nv;
    std::vector<double> A(nl * nc, 0.0), B(nl, 0.0), C(nc, 0.0), X(nc, 0.0);
    std::vector<std::int32_t> lignes(nl, 0);
    const double t = total();
    std::size_t r = 0;
    for (const auto& l : lignes_) {
      for (std::size_t i = 0; i < nv; ++i) {
        A[r * nc + i] = -(*l.hausse)[i] + inclinaison_;
        A[r * nc + nv + i] = (*l.baisse)[i] + inclinaison_;
      }
      B[r] = std::max(0.0, l.capacite);
      ++r;
    }
    for (std::size_t i = 0; i < nv; ++i) {
      A[r * nc + i] = 1.0;
      B[r++] = 1.0;
      A[r * nc + i] = -1.0;
      B[r++] = 0.0;
      A[r * nc + nv + i] = 1.0;
      B[r++] = std::min(1.0, x_[i] / t);
      A[r * nc + nv + i] = -1.0;
      B[r++] = 0.0;
    }
    // The total's change, and of the moves that change it most the
    // shortest.
    for (std::size_t i = 0; i < nv; ++i) {
      C[i] = 1.0 + 1.0e-6;
      C[nv + i] = -1.0 + 1.0e-6;
    }
    double valeur = 0.0;
    std::int32_t code = 0;
    SPLX_SOLVE({A, static_cast<std::int32_t>(nl), static_cast<std::int32_t>(nc)}, B, C, X, valeur, code, lignes);
    if (code != 0) return false;
    direction_.assign(nv, 0.0);
    for (std::size_t i = 0; i < nv; ++i) direction_[i] = X[i] - X[nv + i];
    attendu = 0.0;
    for (std::size_t i = 0; i < nv; ++i) attendu -= direction_[i];
    attendu = std::max(0.0, attendu);
    return true;
  }

  // The step along the direction where the first binding capacity is spent
  // on its slopes, at most 1 (the programme's own bound).
  double pas_lineaire() const {
    double pas = 1.0;
    for (const auto& l : lignes_) {
      double s = 0.0;
      for (std::size_t i = 0; i < x_.size(); ++i)
        s += direction_[i] * (direction_[i] > 0.0 ? (*l.hausse)[i] : (*l.baisse)[i]);
      if (s < 0.0) pas = std::min(pas, std::max(0.0, l.capacite) / -s);
    }
    return pas;
  }

  // Moves along the direction: the step of the linearised capacities,
  // halved while the programme's loadings refuse it, lengthened while they
  // accept it, then narrowed between the last accepted and the first
  // refused; the whole set judges the step found. A loading outside the
  // programme that refuses it enters the programme and the direction is
  // found again. True when the areas were lowered.
  bool suivre() {
    const double t = total();
    const std::size_t nv = x_.size();
    const auto point = [&](double p) {
      std::vector<double> y = x_;
      for (std::size_t i = 0; i < nv; ++i) y[i] = std::max(0.0, y[i] + p * direction_[i] * t);
      return y;
    };
    for (const Liante& l : liantes_) temoin(l.k);
    const auto accepte = [&](double p) {
      fixer(point(p));
      ++appels_;
      return juge_.accepte(&temoins_);
    };
    int coupes = 0;
    for (int essai = 0; essai < 8 && !juge_.en_panne(); ++essai) {
      // The longest step that leaves no area below 0.
      double p_maxi = 4.0;
      for (std::size_t i = 0; i < nv; ++i)
        if (direction_[i] < 0.0) p_maxi = std::min(p_maxi, x_[i] / (-direction_[i] * t));
      double bas = 0.0, haut = 0.0;
      double p = std::min(p_maxi, std::max(pas_lineaire(), 1e-6));
      if (accepte(p)) {
        bas = p;
        for (int k = 0; k < 4 && bas < p_maxi; ++k) {
          const double plus = std::min(p_maxi, 2.0 * bas);
          if (!accepte(plus)) {
            haut = plus;
            break;
          }
          bas = plus;
        }
      } else {
        haut = p;
        for (int k = 0; k < NB_DEMI_PAS && bas == 0.0 && !juge_.en_panne(); ++k) {
          p *= 0.5;
          (accepte(p) ? bas : haut) = p;
        }
      }
      if (juge_.en_panne()) return false;
      if (bas == 0.0) {
        const std::size_t k = juge_.refusee();
        const auto liante = std::find_if(liantes_.begin(), liantes_.end(), [k](const Liante& l) { return l.k == k; });
        if (liante != liantes_.end()) {
          // A binding loading whose slopes promised the move refuses its
          // least step: its capacity has a kink at the areas that the
          // differences along each area alone do not see (it falls along
          // the move though it rises along each of its parts). Its plane
          // where the least refused step leads, beyond the kink, joins the
          // programme beside its present one, and the direction is found
          // again.
          if (coupes >= NB_COUPES) return false;
          ++coupes;
          liante->anciens.push_back(plan_en(k, liante->capacite, point(haut)));
          double attendu = 0.0;
          if (!direction(attendu) || attendu <= DIRECTION_NEGLIGEABLE) return false;
          continue;
        }
        // Refused at every step by a witness outside the programme: it
        // enters the programme and the direction is found again.
        fixer(x_);
        liantes_.emplace_back(k, capacite(k, 0.0));
        double attendu = 0.0;
        if (!direction(attendu) || attendu <= DIRECTION_NEGLIGEABLE) return false;
        continue;
      }
      for (int k = 0; k < 8 && haut > 0.0; ++k) {
        const double m = 0.5 * (bas + haut);
        (accepte(m) ? bas : haut) = m;
      }
      if (juge_.en_panne()) return false;
      const std::vector<double> y = point(bas);
      if (total(y) > total() - GAIN_NEGLIGEABLE * t) return false;
      fixer(y);
      ++appels_;
      if (juge_.accepte()) {
        x_ = y;
        return true;
      }
      if (juge_.en_panne()) return false;
      // Refused by loadings outside the programme: they become witnesses,
      // and a few of them, spread over those refused, enter the programme
      // with their capacities and slopes; the direction is found again.
      std::vector<std::size_t> refusees = juge_.refusees();
      if (refusees.empty()) refusees.push_back(juge_.refusee());
      // A load turning about the section refuses a long move by thousands
      // of its loadings: witnesses spread over them stand for the others
      // (a move they accept is judged by the whole set anyway), so that the
      // witnesses stay few.
      const std::size_t pas_temoins = std::max<std::size_t>(1, refusees.size() / NB_TEMOINS_AJOUTES);
      for (std::size_t j = 0; j < refusees.size(); j += pas_temoins) temoin(refusees[j]);
      fixer(x_);
      const std::size_t pas_refusees = std::max<std::size_t>(1, refusees.size() / NB_REFUSEES_AJOUTEES);
      for (std::size_t j = 0; j < refusees.size(); j += pas_refusees) {
        const std::size_t k = refusees[j];
        if (std::none_of(liantes_.begin(), liantes_.end(), [k](const Liante& l) { return l.k == k; }))
          liantes_.emplace_back(k, capacite(k, 0.0));
      }
      double attendu = 0.0;
      if (!direction(attendu) || attendu <= DIRECTION_NEGLIGEABLE) return false;
    }
    return false;
  }

  // True when a poll of amount h found a move; the move is taken. The poll
  // tries, from the current areas, every move that gives up the amount h of
  // the total: each variable lowered by h, each pair lowered by h / 2 each,
  // and each ordered pair exchanged, the first lowered by h + s and the
  // second raised by s for s = h, 4 h, ... 1 024 h; the first the judge
  // accepts is taken, then doubled as long as it is accepted.
  bool sonder(double h) {
    const std::size_t nv = x_.size();
    std::vector<double> pas(nv, 0.0);
    for (std::size_t k = 0; k < nv; ++k) {
      std::fill(pas.begin(), pas.end(), 0.0);
      pas[k] = -h;
      if (deplacer(pas, h)) return true;
    }
    for (std::size_t i = 0; i < nv; ++i)
      for (std::size_t j = i + 1; j < nv; ++j) {
        std::fill(pas.begin(), pas.end(), 0.0);
        pas[i] = pas[j] = -0.5 * h;
        if (deplacer(pas, h)) return true;
      }
    for (const double e : ECHANGES)
      for (std::size_t i = 0; i < nv; ++i)
        for (std::size_t j = 0; j < nv; ++j) {
          if (i == j || x_[i] < h) continue;
          std::fill(pas.begin(), pas.end(), 0.0);
          pas[i] = -(h + e * h);
          pas[j] = e * h;
          if (deplacer(pas, h)) return true;
        }
    return false;
  }
  // The move `pas` from the current areas (areas below 0 taken at 0), taken
  // when the judge accepts it and it gives up at least half of h; then
  // doubled as long as the judge accepts it.
  //
  // The doubling is judged on the witnesses first (the loadings that bound
  // or refused a move so far), then the whole set judges the longest move
  // they accept, halved while a loading outside them refuses it (which then
  // joins them): a move costs the whole set once or twice, not at each
  // doubling.
  bool deplacer(const std::vector<double>& pas, double h) {
    if (!essayer(pas, 1.0, h)) return false;
    double f = 1.0;
    for (int k = 0; k < 60 && appels_ < NB_APPELS_MAXI && essayer(pas, 2.0 * f, h); ++k) f *= 2.0;
    for (; f >= 1.0 && !juge_.en_panne(); f *= 0.5) {
      if (!essayer(pas, f, h)) continue;
      ++appels_;
      if (juge_.accepte()) {
        x_ = point_pas(pas, f);
        return true;
      }
      temoin(juge_.refusee());
    }
    fixer(x_);
    return false;
  }
  // The areas of the move `pas` times f (areas below 0 taken at 0).
  std::vector<double> point_pas(const std::vector<double>& pas, double f) const {
    std::vector<double> y = x_;
    for (std::size_t k = 0; k < y.size(); ++k) y[k] = std::max(0.0, y[k] + f * pas[k]);
    return y;
  }
  // True when the witnesses accept the move `pas` times f and it gives up
  // at least half of h.
  bool essayer(const std::vector<double>& pas, double f, double h) {
    if (juge_.en_panne() || appels_ >= NB_APPELS_MAXI) return false;
    const std::vector<double> y = point_pas(pas, f);
    if (total() - total(y) < 0.5 * h) return false;
    fixer(y);
    ++appels_;
    if (juge_.accepte(&temoins_)) return true;
    return false;
  }
  // Loading k made a witness.
  void temoin(std::size_t k) {
    if (std::find(temoins_.begin(), temoins_.end(), k) == temoins_.end()) temoins_.push_back(k);
  }
  void fixer(const std::vector<double>& y) {
    for (std::size_t i = 0; i < y.size(); ++i) {
      const std::size_t k = variables_[i];
      const std::int32_t r = d_.GLOB_RANGS_ZONES_VARS[2 * k];
      GBD_ZONE& zone = *d_.GLOB_PT_ZONES[static_cast<std::size_t>(r - 1)];
      GBD_ZONE_FIXER_C_REMPLISSAGE(
          zone, std::max(0.0, (y[i] + d_.GLOB_SECT_MIN_VARS[k]) / d_.GLOB_SURFACES[static_cast<std::size_t>(r - 1)]));
    }
    juge_.perimer();
  }

  DIM_JUGE& juge_;
  DIM_CONTEXTE& d_;
  std::vector<std::size_t> variables_;  // the variables of one zone (from 0)
  std::vector<double> x_;
  std::vector<double> direction_;
  std::vector<Liante> liantes_;
  // The programme's rows of the last direction: views of the planes.
  struct LigneProgramme {
    const std::vector<double>* hausse;
    const std::vector<double>* baisse;
    double capacite;
  };
  std::vector<LigneProgramme> lignes_;
  // The loadings that bound or refused a move so far: moves are judged on
  // them before the whole set.
  std::vector<std::size_t> temoins_;
  double difference_ = PAS_DIFFERENCE;
  double inclinaison_ = 0.0;  // the rise of capacity asked per unit of move  // the present difference of area, a fraction of the total
  double minimum_ = 0.0;
  std::int64_t appels_ = 0;
};

// Certified areas in a valley of nearly equal totals (see
// `Recherche::bouts_de_vallee`): the programme's moves alone descend from
// the valley's far ends kept; where the lowest descent ends below the
// certified total plus the certificate's amount, the full search runs again
// from there, and its areas replace the certified ones when they are
// certified too and lower by more than the certificate's amount. The zones
// hold the areas kept; `abaissee` tells whether they changed. False when a
// section model could not be built (the judge's status says why).
bool LOC_DESCENDRE_LA_VALLEE(DIM_JUGE& juge, std::unique_ptr<Recherche>& recherche, bool& abaissee) {
  const std::vector<std::vector<double>> bouts = recherche->bouts_de_vallee();
  if (juge.en_panne()) return false;
  double plus_bas = recherche->total() * (1.0 + ECART_CERTIFICAT);
  std::vector<double> depart;
  for (const auto& y : bouts) {
    recherche->placer(y);
    Recherche descente(juge);
    bool descente_abaissee = false;
    double descente_ecart = 0.0;
    (void)descente.chercher(descente_abaissee, descente_ecart, true);
    if (juge.en_panne()) return false;
    if (descente.total() < plus_bas) {
      plus_bas = descente.total();
      depart = descente.aires();
    }
  }
  if (!depart.empty()) {
    recherche->placer(depart);
    auto relance = std::make_unique<Recherche>(juge);
    bool relance_abaissee = false;
    double relance_ecart = 0.0;
    const bool relance_certifiee = relance->chercher(relance_abaissee, relance_ecart);
    if (juge.en_panne()) return false;
    if (relance_certifiee && relance->total() < recherche->total() * (1.0 - ECART_CERTIFICAT)) {
      recherche = std::move(relance);
      abaissee = true;
    }
  }
  recherche->retablir();
  return true;
}

}  // namespace

bool LOC_RECHERCHE_POSSIBLE() {
  DIM_CONTEXTE& d = dim_contexte();
  if (d.GLOB_NB_VARS < 1) return false;
  for (std::int32_t k = 1; k <= d.GLOB_NB_VARS; ++k) {
    const std::int32_t genre = d.GLOB_SYM_VARS[static_cast<std::size_t>(k - 1)];
    if (genre == 1 ? d.RANG_ZONE_VAR(2, k) != 0 : (genre != 2 && genre != 3)) return false;
  }
  return true;
}

DIM_RESULTAT_RECHERCHE LOC_RECHERCHE_AIRES_MINIMALES(std::span<const std::int32_t> lim,
                                                     std::span<const std::int32_t> etat,
                                                     std::span<const Vecteur> efforts) {
  DIM_RESULTAT_RECHERCHE r;
  if (!LOC_RECHERCHE_POSSIBLE()) {
    r.raison = "variables sans zone propre : recherche des aires minimales non conduite";
    return r;
  }
  DIM_JUGE juge(lim, etat, efforts);
  const auto panne = [&] {
    r.issue = DIM_RECHERCHE::ERREUR;
    r.statut = juge.statut();
    return r;
  };
  switch (DIM_AIRES_DE_DEPART(juge)) {
    case DIM_DEPART::ACCEPTEES:
      break;
    case DIM_DEPART::RELEVEES:
      r.relevee = true;
      break;
    case DIM_DEPART::AUCUNE:
      r.raison = "aucune aire acceptee par le controle";
      r.sans_aires = true;
      return r;
    case DIM_DEPART::PANNE:
      return panne();
  }
  auto recherche = std::make_unique<Recherche>(juge);
  bool abaissee = false;
  double ecart = 0.0;
  const bool certifiee = recherche->chercher(abaissee, ecart);
  if (juge.en_panne()) return panne();
  if (certifiee && !LOC_DESCENDRE_LA_VALLEE(juge, recherche, abaissee)) return panne();
  if (!certifiee) {
    r.ecart = ecart;
    r.raison = ecart > 0.0 ? "aire totale non certifiee minimale : ecart estime " +
                                 fmt::list_double(100.0 * ecart) + " % de l aire totale"
                           : "aire totale non certifiee minimale : ecart inconnu";
    return r;
  }
  r.issue = abaissee ? DIM_RECHERCHE::ABAISSEE : DIM_RECHERCHE::INUTILE;
  return r;
}

}  // namespace kvo
