#include "engine/optimiser/design_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/optimiser/design_support.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/context.h"
#include "engine/store/section.h"
#include "engine/store/zone.h"

namespace kvo {

namespace {

using Vecteur = std::array<double, 3>;

// The fraction of the total area that no variable, nor pair of variables,
// may be able to give up at certified areas.
constexpr double ECART_CERTIFICAT = 1.0e-4;
// The raises of the other variable of a pair in the certificate, in units
// of the amount to give up: exchanges at the rates 1/2, 4/5, 16/17, ...
// 1024/1025 of the raise to the lowering.
constexpr std::array<double, 6> ECHANGES = {1.0, 4.0, 16.0, 64.0, 256.0, 1024.0};
// The judge's calls a search may make: far more than a search of a few
// variables needs, a bound on one of many variables.
constexpr std::int64_t NB_APPELS_MAXI = 20000;

// The judge: every loading solicited from the zero plane with strict law
// bounds under the zones' current coefficients. The loading that failed last
// is tried first: a refused area is most often refused by the same loading.
// The model is built again for each loading whose state or limit state
// differs from the one before, and for the first of each call.
class Juge {
 public:
  Juge(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat, std::span<const Vecteur> efforts)
      : lim_(lim), etat_(etat), efforts_(efforts) {}

  bool accepte() {
    ++dim_compteurs().controles;
    const SansTrace silence;
    GBD_SECT& section = *dim_contexte().GLOB_SECTION;
    const std::size_t n = lim_.size();
    std::size_t precedent = n;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = i == 0 ? premier_ : (i <= premier_ ? i - 1 : i);
      if (precedent == n || lim_[k] != lim_[precedent] || etat_[k] != etat_[precedent]) {
        SC2_STATUT s_etat;
        GBD_SECT_RAPPELLER_ETAT(section, etat_[k], nullptr, s_etat);
        EFF_SECTION_CALCUL(section, lim_[k], s_etat);
      }
      precedent = k;
      Vecteur plan = {0.0, 0.0, 0.0};
      SC2_STATUT s;
      EFF_SOLLICITER_SECTION(true, efforts_[k], plan, s);
      if (s.code != 0) {
        premier_ = k;
        return false;
      }
    }
    return true;
  }

 private:
  std::span<const std::int32_t> lim_, etat_;
  std::span<const Vecteur> efforts_;
  std::size_t premier_ = 0;
};

// The area of variable k (from 0) above its minimum, read on its zone.
double LOC_VALEUR(const DIM_CONTEXTE& d, std::size_t k) {
  const std::int32_t r = d.GLOB_RANGS_ZONES_VARS[2 * k];
  const GBD_ZONE& zone = *d.GLOB_PT_ZONES[static_cast<std::size_t>(r - 1)];
  return GBD_ZONE_C_REMPLISSAGE(zone) * d.GLOB_SURFACES[static_cast<std::size_t>(r - 1)] - d.GLOB_SECT_MIN_VARS[k];
}

// A pattern search over the variables' areas x (above their minimums): a
// poll tries, from the current areas, every move that gives up the amount h
// of the total: each variable lowered by h, each pair lowered by h / 2 each,
// and each ordered pair exchanged, the first lowered by h + s and the second
// raised by s for s = h, 4 h, ... 1 024 h. The first move the judge accepts
// is taken, then doubled as long as it is accepted; a poll that finds none
// divides h by 4, down to the certificate's amount, whose poll failing
// certifies the areas.
class Recherche {
 public:
  // The coordinates are the variables of one zone: every designable zone
  // has one, and a variable shared by two mirrored zones only adds to their
  // coefficients, which these variables read and set whole.
  explicit Recherche(Juge& juge) : juge_(juge), d_(dim_contexte()) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(d_.GLOB_NB_VARS); ++k) {
      if (d_.GLOB_SYM_VARS[k] != 1) continue;
      variables_.push_back(k);
      x_.push_back(std::max(0.0, LOC_VALEUR(d_, k)));
      minimum_ += d_.GLOB_SECT_MIN_VARS[k];
    }
  }

  double total() const {
    double t = minimum_;
    for (const double v : x_) t += v;
    return t;
  }

  // True when a poll of amount h found a move; the move is taken.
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

  // The areas certified least (the poll of the certificate's amount finds
  // no move), after polls of amounts from a quarter of the total down to
  // it. False when the judge's calls reach their limit first.
  bool chercher(bool& abaissee) {
    const double depart = total();
    const double ecart = ECART_CERTIFICAT * depart;
    double h = ecart;
    // A poll at the certificate's amount first: certified areas are left
    // as they are at the cost of one poll.
    if (!sonder(h)) return true;
    abaissee = true;
    h = std::max(ecart, 0.25 * (depart - minimum_));
    while (appels_ < NB_APPELS_MAXI) {
      if (sonder(h)) continue;
      if (h <= ecart) return true;
      h = std::max(ecart, 0.25 * h);
    }
    return false;
  }

  // The current areas set on the zones again.
  void retablir() { fixer(x_); }

 private:
  // The move `pas` from the current areas (areas below 0 taken at 0), taken
  // when the judge accepts it and it gives up at least half of h; then
  // doubled as long as the judge accepts it.
  bool deplacer(std::vector<double> pas, double h) {
    if (!essayer(pas, h)) return false;
    for (int k = 0; k < 60 && appels_ < NB_APPELS_MAXI; ++k) {
      for (double& p : pas) p *= 2.0;
      if (!essayer(pas, h)) break;
    }
    return true;
  }
  bool essayer(const std::vector<double>& pas, double h) {
    std::vector<double> y = x_;
    double gain = 0.0;
    for (std::size_t k = 0; k < y.size(); ++k) {
      const double v = std::max(0.0, y[k] + pas[k]);
      gain += y[k] - v;
      y[k] = v;
    }
    if (gain < 0.5 * h) return false;
    fixer(y);
    ++appels_;
    if (!juge_.accepte()) return false;
    x_ = y;
    return true;
  }
  void fixer(const std::vector<double>& y) {
    for (std::size_t i = 0; i < y.size(); ++i) {
      const std::size_t k = variables_[i];
      const std::int32_t r = d_.GLOB_RANGS_ZONES_VARS[2 * k];
      GBD_ZONE& zone = *d_.GLOB_PT_ZONES[static_cast<std::size_t>(r - 1)];
      GBD_ZONE_FIXER_C_REMPLISSAGE(
          zone, std::max(0.0, (y[i] + d_.GLOB_SECT_MIN_VARS[k]) / d_.GLOB_SURFACES[static_cast<std::size_t>(r - 1)]));
    }
  }

  Juge& juge_;
  DIM_CONTEXTE& d_;
  std::vector<std::size_t> variables_;  // the variables of one zone (from 0)
  std::vector<double> x_;
  double minimum_ = 0.0;
  std::int64_t appels_ = 0;
};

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

DIM_RECHERCHE LOC_RECHERCHE_AIRES_MINIMALES(std::span<const std::int32_t> lim, std::span<const std::int32_t> etat,
                                            std::span<const Vecteur> efforts, std::string& raison) {
  DIM_CONTEXTE& d = dim_contexte();
  raison.clear();
  if (!LOC_RECHERCHE_POSSIBLE()) {
    raison = "variables sans zone propre : recherche des aires minimales non conduite";
    return DIM_RECHERCHE::ECHEC;
  }
  Juge juge(lim, etat, efforts);
  if (!juge.accepte()) {
    const std::vector<double> presents = LOC_COEFFICIENTS_ZONES();
    LOC_FIXER_COEFFICIENTS_ZONES(d.GLOB_SAUVE_C_REMPL);
    if (!juge.accepte()) {
      LOC_FIXER_COEFFICIENTS_ZONES(presents);
      raison = "aucune aire acceptee par le controle";
      return DIM_RECHERCHE::ECHEC;
    }
  }
  Recherche r(juge);
  bool abaissee = false;
  const bool certifiee = r.chercher(abaissee);
  r.retablir();
  if (!certifiee) {
    raison = "limite des essais de la recherche atteinte avant le certificat";
    return DIM_RECHERCHE::ECHEC;
  }
  return abaissee ? DIM_RECHERCHE::ABAISSEE : DIM_RECHERCHE::INUTILE;
}

}  // namespace kvo
