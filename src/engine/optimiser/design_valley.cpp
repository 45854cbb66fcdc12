#include "engine/optimiser/design_valley.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace kvo {

namespace {

// v less its parts along the orthonormal vectors of `base`; the length of
// what is left.
double LOC_PROJETER(std::vector<double>& v, const std::vector<std::vector<double>>& base) {
  for (const auto& b : base) {
    const double p = std::inner_product(v.begin(), v.end(), b.begin(), 0.0);
    for (std::size_t j = 0; j < v.size(); ++j) v[j] -= p * b[j];
  }
  return std::sqrt(std::inner_product(v.begin(), v.end(), v.begin(), 0.0));
}

double LOC_TOTAL(const std::vector<double>& y, double minimum) {
  return std::accumulate(y.begin(), y.end(), minimum);
}

// The free variables of x (above DIM_VARIABLE_LIBRE of the total) into
// `libres`, and the binding capacities' slopes over them (the mean of the
// rising and falling ones), made orthonormal, into `liees`. False when
// fewer than two variables are free or the slopes leave no room.
bool LOC_LIEES(const std::vector<double>& x, double total, const std::vector<DIM_PENTES_LIANTE>& liantes,
               std::vector<std::size_t>& libres, std::vector<std::vector<double>>& liees) {
  libres.clear();
  liees.clear();
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i] > DIM_VARIABLE_LIBRE * total) libres.push_back(i);
  const std::size_t nl = libres.size();
  if (nl < 2) return false;
  for (const DIM_PENTES_LIANTE& l : liantes) {
    if (l.capacite > DIM_CAPACITE_ACTIVE) continue;
    std::vector<double> g(nl);
    for (std::size_t j = 0; j < nl; ++j)
      g[j] = 0.5 * ((*l.hausse)[libres[j]] + (*l.baisse)[libres[j]]);
    const double norme = std::sqrt(std::inner_product(g.begin(), g.end(), g.begin(), 0.0));
    if (norme <= 0.0) continue;
    if (const double reste = LOC_PROJETER(g, liees); reste > 1.0e-3 * norme) {
      for (double& v : g) v /= reste;
      liees.push_back(std::move(g));
    }
    if (liees.size() >= nl) return false;
  }
  return true;
}

// The precision of a far end's raise: ten halvings of [0, 1].
constexpr double PAS_RELEVEMENT = 1.0 / 1024.0;

}  // namespace

std::vector<std::vector<double>> DIM_DIRECTIONS_DE_VALLEE(
    const std::vector<double>& x, double total, const std::vector<DIM_PENTES_LIANTE>& liantes,
    std::vector<std::size_t>& libres) {
  std::vector<std::vector<double>> liees;
  if (!LOC_LIEES(x, total, liantes, libres, liees)) return {};
  const std::size_t nl = libres.size();
  std::vector<std::vector<double>> vallee;
  for (std::size_t j = 0; j < nl && vallee.size() < DIM_NB_VALLEES; ++j) {
    std::vector<double> v(nl, 0.0);
    v[j] = 1.0;
    std::vector<std::vector<double>> base = liees;
    base.insert(base.end(), vallee.begin(), vallee.end());
    const double reste = LOC_PROJETER(v, base);
    if (reste < 0.1) continue;
    for (double& c : v) c /= reste;
    vallee.push_back(std::move(v));
  }
  return vallee;
}

std::vector<std::vector<double>> DIM_DIRECTIONS_DE_SOMMET(
    const std::vector<double>& x, double total, const std::vector<DIM_PENTES_LIANTE>& liantes,
    std::vector<std::size_t>& libres) {
  std::vector<std::vector<double>> liees;
  if (!LOC_LIEES(x, total, liantes, libres, liees)) return {};
  const std::size_t nl = libres.size();
  std::vector<std::vector<double>> sommets(nl);
  for (std::size_t j = 0; j < nl; ++j) {
    std::vector<double> v(nl, 0.0);
    v[j] = -1.0;
    if (LOC_PROJETER(v, liees) < 0.1 || v[j] > -0.1) continue;
    sommets[j] = std::move(v);
  }
  return sommets;
}

std::vector<std::vector<double>> DIM_BOUTS_DE_VALLEE(
    const std::vector<double>& x, double minimum, const std::vector<DIM_PENTES_LIANTE>& liantes,
    const std::function<bool(const std::vector<double>&)>& accepte,
    const std::function<bool()>& en_panne, std::size_t gardes) {
  std::vector<std::vector<double>> bouts;
  const std::size_t nv = x.size();
  const double t = LOC_TOTAL(x, minimum);
  if (nv < 2 || t <= 0.0 || en_panne()) return bouts;
  std::vector<std::size_t> libres;
  const std::vector<std::vector<double>> vallee = DIM_DIRECTIONS_DE_VALLEE(x, t, liantes, libres);
  const std::size_t nl = libres.size();
  // The areas moved to the far ends, and to the valley's vertices.
  std::vector<std::vector<double>> loin;
  const auto aller = [&](const std::vector<double>& v, double s) {
    std::vector<double> y = x;
    for (std::size_t j = 0; j < nl; ++j) y[libres[j]] = std::max(0.0, x[libres[j]] + s * v[j]);
    loin.push_back(std::move(y));
  };
  for (const auto& v : vallee)
    for (const double sens : {1.0, -1.0}) {
      double s = std::numeric_limits<double>::infinity();
      for (std::size_t j = 0; j < nl; ++j)
        if (sens * v[j] < 0.0) s = std::min(s, x[libres[j]] / (-sens * v[j]));
      if (!std::isfinite(s)) continue;
      aller(v, sens * s);
    }
  // A vertex: one free zone emptied along the valley (the fall of its own
  // area less its parts along the binding slopes), the others taken no
  // lower than 0 on the way.
  const std::vector<std::vector<double>> sommets = DIM_DIRECTIONS_DE_SOMMET(x, t, liantes, libres);
  for (std::size_t j = 0; j < sommets.size(); ++j)
    if (!sommets[j].empty()) aller(sommets[j], x[libres[j]] / -sommets[j][j]);
  // A vertex that is also a far end (to a billionth of the total in every
  // area) is raised once.
  std::vector<std::vector<double>> uniques;
  for (auto& y : loin) {
    const auto meme = [&](const std::vector<double>& u) {
      for (std::size_t i = 0; i < nv; ++i)
        if (std::abs(u[i] - y[i]) > 1.0e-9 * t) return false;
      return true;
    };
    if (std::none_of(uniques.begin(), uniques.end(), meme)) uniques.push_back(std::move(y));
  }
  // A far end is left as soon as its total, raised by the least step
  // refused so far, exceeds the total beyond which it leaves the valley or
  // that of the `gardes`-th least raised so far: its own can only be
  // higher.
  const double t_maxi = (1.0 + DIM_RELEVEMENT_MAXI) * t;
  std::vector<double> totaux_gardes;
  const auto hors_jeu = [&](double total) {
    return total > t_maxi ||
           (gardes > 0 && totaux_gardes.size() >= gardes && total > totaux_gardes[gardes - 1]);
  };
  for (const std::vector<double>& y : uniques) {
    const auto releve = [&](double l) {
      std::vector<double> z = y;
      for (std::size_t i = 0; i < nv; ++i) z[i] += l * x[i];
      return z;
    };
    const auto accepte_releve = [&](double l) { return accepte(releve(l)); };
    const auto laisse = [&](double l) { return hors_jeu(LOC_TOTAL(releve(l), minimum)); };
    if (hors_jeu(LOC_TOTAL(y, minimum))) continue;
    double haut = 0.0;
    if (!accepte_releve(0.0)) {
      // The least raise accepted on the grid of PAS_RELEVEMENT: sought
      // upwards by doubling, then by halving the last doubling. A raise
      // refused most often costs the judgement of the loading refused last
      // and an accepted one that of every loading, and the raise sought is
      // most often some hundredths: the halving of [0, 1] would judge the
      // whole set at 1, 1/2, 1/4 ... on its way down. Wherever the verdicts
      // rise with the raise, the raise found is the halving's. Areas at
      // least the present ones everywhere (a raise of 1), which the judge
      // accepted, are accepted as a rule; where they are not, this end is
      // left, as it is once a raise refused puts its total out of play.
      double bas = 0.0;
      haut = PAS_RELEVEMENT;
      bool hors = false;
      while (!accepte_releve(haut)) {
        bas = haut;
        hors = en_panne() || haut >= 1.0 || laisse(bas);
        if (hors) break;
        haut *= 2.0;
      }
      while (!hors && haut - bas > PAS_RELEVEMENT) {
        const double m = 0.5 * (bas + haut);
        if (accepte_releve(m)) {
          haut = m;
        } else {
          bas = m;
          hors = laisse(bas);
        }
        hors = hors || en_panne();
      }
      if (hors && !en_panne()) continue;
    }
    if (en_panne()) return {};
    bouts.push_back(releve(haut));
    totaux_gardes.push_back(LOC_TOTAL(bouts.back(), minimum));
    std::sort(totaux_gardes.begin(), totaux_gardes.end());
  }
  if (en_panne()) return {};
  // The far ends raised least first, the valley bending least that way;
  // those raised far above the present total leave the valley (pure
  // tension, whose least any split of the area between the zones reaches
  // where their moment is balanced, is raised to nearly twice its area).
  std::erase_if(bouts, [&](const std::vector<double>& y) {
    return LOC_TOTAL(y, minimum) > (1.0 + DIM_RELEVEMENT_MAXI) * t;
  });
  std::sort(bouts.begin(), bouts.end(),
            [&](const std::vector<double>& a, const std::vector<double>& b) {
              return LOC_TOTAL(a, minimum) < LOC_TOTAL(b, minimum);
            });
  if (bouts.size() > gardes) bouts.resize(gardes);
  return bouts;
}

}  // namespace kvo
