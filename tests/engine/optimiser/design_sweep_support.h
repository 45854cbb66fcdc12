// The shared ground of the design's property tests: the test's own exact
// integration of the laws over a section of rectangles and bar groups, its
// ultimate planes, the sizes each build checks, and the fixture that builds
// the engine's section of a model, sets areas on its zones, judges every
// effort at those areas as a justification does (strict equilibrium search
// from the zero plane within the law bounds) and finds the least total over
// the binding efforts by its own search.
//
// Laws: concrete parabola-rectangle (20 MPa, 2 and 3.5 per mille,
// compression positive, no tension), steel plateau (E = 200000,
// fyd = 500/1.15) bounded at -25 per mille.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/optimiser/design_fixture.h"
#include "engine/support/exact_integration.h"

namespace kvo::balayage {

using testing::Points;
using Vecteur = std::array<double, 3>;

constexpr double FCD = 20.0;
constexpr double EC2 = 0.002;
constexpr double ECU = 0.0035;
constexpr double ES = 200000.0;
constexpr double EUD = 0.025;
inline const double FYD = 500.0 / double(1.15f);
constexpr double CM2 = 1e-4;

struct Rect {
  double y0, z0, y1, z1;
};

// A section of the test: concrete rectangles, disjoint, and bar groups of
// one area each (shared equally by the group's bars).
struct Modele {
  std::vector<Rect> beton;
  std::vector<Points> groupes;
};

inline double sigma_beton(double e) {
  if (e <= 0.0) return 0.0;
  if (e >= EC2) return FCD;
  const double r = e / EC2;
  return FCD * (2.0 * r - r * r);
}

inline double sigma_acier(double e) { return std::clamp(ES * e, -FYD, FYD); }

// Efforts (N, My, Mz) of the plane (e0, kz, ky), strain e0 + kz z - ky y,
// with the areas of the bar groups (m2).
inline Vecteur efforts(const Modele& m, const std::vector<double>& aires, const Vecteur& plan) {
  Vecteur f = {0.0, 0.0, 0.0};
  for (const Rect& r : m.beton)
    testing::AjouterPolygone(testing::Rectangle(r.y0, r.z0, r.y1, r.z1), plan, sigma_beton, {0.0, EC2}, f);
  for (std::size_t k = 0; k < m.groupes.size(); ++k) {
    const double a = aires[k] / static_cast<double>(m.groupes[k].size());
    for (const auto& p : m.groupes[k]) testing::AjouterBarre(p[0], p[1], a, plan, sigma_acier, f);
  }
  return f;
}

// The ultimate plane of neutral-axis angle θ (compression towards
// (cos θ, sin θ)) and parameter t: from 0 (3.5 per mille everywhere) through
// 1 (3.5 at the top corner, -25 at the lowest bar) to 2 (-25 everywhere).
inline Vecteur plan_ultime(const Modele& m, double theta, double t) {
  const double uy = std::cos(theta), uz = std::sin(theta);
  double haut = -1e300, bas = 1e300;
  for (const Rect& r : m.beton)
    for (const double y : {r.y0, r.y1})
      for (const double z : {r.z0, r.z1}) haut = std::max(haut, uy * y + uz * z);
  for (const Points& g : m.groupes)
    for (const auto& p : g) bas = std::min(bas, uy * p[0] + uz * p[1]);
  const double e_haut = t <= 1.0 ? ECU : ECU - (t - 1.0) * (ECU + EUD);
  const double e_bas = t <= 1.0 ? ECU - t * (ECU + EUD) : -EUD;
  const double g = (e_haut - e_bas) / (haut - bas);
  return {e_haut - g * haut, g * uz, -g * uy};
}

// The moments (My, Mz) of the ultimate plane at angle θ that carries the
// axial force n.
inline std::array<double, 2> moments_ultimes(const Modele& m, const std::vector<double>& aires, double theta, double n) {
  double lo = 0.0, hi = 2.0;  // N decreases with t
  for (int i = 0; i < 60; ++i) {
    const double t = 0.5 * (lo + hi);
    if (efforts(m, aires, plan_ultime(m, theta, t))[0] > n)
      lo = t;
    else
      hi = t;
  }
  const Vecteur f = efforts(m, aires, plan_ultime(m, theta, 0.5 * (lo + hi)));
  return {f[1], f[2]};
}

// The sets of each check are shared between two builds of this file: the
// sanitizer build of `make test` checks the small sets, the program of the
// large sweeps (engine_sweeps, optimised and without the sanitizers, built
// and run by `make sweeps` under the label "sweeps") the large ones;
// between them every set of every check is designed and checked against
// the same least.
#ifdef KVO_LARGE_SWEEPS
constexpr bool BALAYAGE_LARGE = true;
#else
constexpr bool BALAYAGE_LARGE = false;
#endif
#ifndef KVO_PETIT_UNE_ZONE
#define KVO_PETIT_UNE_ZONE 20
#endif
#ifndef KVO_PETIT_PLUSIEURS
#define KVO_PETIT_PLUSIEURS 20
#endif
// The largest small set: of one or two zones, and of the four-face column,
// whose independent least is slower to find. The least of the box girder
// and of the three-row beam, over three areas, takes half a minute under
// the sanitizers whatever the size of the set (20 loadings or 1 000): the
// optimised program checks all their sets.
constexpr std::size_t PETIT_UNE_ZONE = KVO_PETIT_UNE_ZONE;
constexpr std::size_t PETIT_PLUSIEURS = KVO_PETIT_PLUSIEURS;
constexpr std::size_t PETIT_TROIS_ZONES = 0;
// Whether this build checks a set of n loadings (small up to `petit`).
inline bool ici(std::size_t n, std::size_t petit = PETIT_UNE_ZONE) { return (n > petit) == BALAYAGE_LARGE; }
#define KVO_ICI_SEULEMENT(n, petit) \
  if (!ici(n, petit)) GTEST_SKIP() << "set of " << (n) << " loadings: checked by the other build"

constexpr double AIRE_MAXI = 0.02;  // 200 cm2, more than any set here needs

// The least of total_pour(premier) over [0, premier_maxi]: a scan of 20
// parts (or as many as given), then a golden-section search around the
// best point of the scan.
template <typename F>
inline double total_le_moins_cher(const F& total_pour, double premier_maxi, int PARTS = 20) {
  const double pas = premier_maxi / PARTS;
  double meilleur = 0.0, valeur = total_pour(0.0);
  for (int k = 1; k <= PARTS; ++k) {
    const double v = total_pour(k * pas);
    if (v < valeur) {
      valeur = v;
      meilleur = k * pas;
    }
  }
  const double r = (std::sqrt(5.0) - 1.0) / 2.0;
  double a = std::max(0.0, meilleur - pas), b = meilleur + pas;
  double x1 = b - r * (b - a), x2 = a + r * (b - a);
  double f1 = total_pour(x1), f2 = total_pour(x2);
  while (b - a > 1e-6 * premier_maxi) {
    if (f1 < f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - r * (b - a);
      f1 = total_pour(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + r * (b - a);
      f2 = total_pour(x2);
    }
  }
  return std::min({valeur, f1, f2});
}

class DesignSweep : public testing::DesignFixture {
 protected:
  // The engine's section of the model: one concrete contour, one designable
  // cloud per bar group (zones 2, 3, ...), bars of 1 cm2 each at first. The
  // contour is the rectangle, the T of two rectangles, or the one given
  // (the outline of the model's rectangles); separate rectangles otherwise.
  void Construire(const Modele& m, const Points& donne = {}) {
    SC2_STATUT s;
    SC2_LOI_PARABOLE_RECTANGLE(testing::MAT_BETON, testing::ELS, FCD, EC2, ECU, s);
    ASSERT_EQ(s.code, 0);
    SC2_LOI_PASSIF_PALIER(testing::MAT_ACIER, testing::ELS, ES, FYD, std::nullopt, EUD, true, s);
    ASSERT_EQ(s.code, 0);
    testing::SectionBuilder b(testing::SECT);
    Points contour = donne;
    if (contour.empty() && m.beton.size() != 2) {
      contour = testing::Rectangle(m.beton[0].y0, m.beton[0].z0, m.beton[0].y1, m.beton[0].z1);
    } else if (contour.empty()) {
      const Rect& a = m.beton[0];  // flange
      const Rect& w = m.beton[1];  // web
      contour = {{w.y0, w.z0}, {w.y1, w.z0}, {w.y1, a.z0}, {a.y1, a.z0},
                 {a.y1, a.z1}, {a.y0, a.z1}, {a.y0, a.z0}, {w.y0, a.z0}};
    }
    if (m.beton.size() <= 2 || !donne.empty()) {
      b.zone(1, ZONE_TYPE_CONTOUR, testing::MAT_BETON, contour);
    } else {
      // Separate rectangles (a box): one concrete contour each.
      for (std::size_t r = 0; r < m.beton.size(); ++r) {
        const Rect& c = m.beton[r];
        b.zone(static_cast<std::int32_t>(100 + r), ZONE_TYPE_CONTOUR, testing::MAT_BETON,
               testing::Rectangle(c.y0, c.z0, c.y1, c.z1));
      }
    }
    for (std::size_t k = 0; k < m.groupes.size(); ++k) {
      const auto z = static_cast<std::int32_t>(k + 2);
      b.zone(z, ZONE_TYPE_NUAGE, testing::MAT_ACIER, m.groupes[k]);
      SC2_FIXER_DIMENSIONNABLE(testing::SECT, z, true, s);
      ASSERT_EQ(s.code, 0);
    }
    Sauver();
  }
  static double AireGroupe(const Modele& m, std::size_t k) {
    return Aire(static_cast<std::int32_t>(k + 2), static_cast<int>(m.groupes[k].size()));
  }
  // The groups' areas set on the engine's zones.
  static void FixerAires(const Modele& m, const std::vector<double>& aires) {
    for (std::size_t k = 0; k < aires.size(); ++k)
      FixerCoefficient(static_cast<std::int32_t>(k + 2), aires[k] / (static_cast<double>(m.groupes[k].size()) * 1e-4));
  }
  // The first effort of the set that the engine does not balance within the
  // law bounds at the areas (strict search from the zero plane, as a
  // justification does); the set's size when it balances every one.
  static std::size_t PremierRefuse(const Modele& m, const std::vector<double>& aires, const std::vector<Vecteur>& set) {
    FixerAires(m, aires);
    for (std::size_t j = 0; j < set.size(); ++j) {
      Vecteur plan;
      if (Solliciter(set[j], plan).code != 0) return j;
    }
    return set.size();
  }
  // The least factor f (to 1e-7 of it) such that the areas f p balance
  // every effort of the set; infinite when 4 p does not.
  static double Facteur(const Modele& m, const std::vector<double>& p, const std::vector<Vecteur>& set) {
    const auto balance = [&](double f) {
      std::vector<double> a = p;
      for (double& v : a) v *= f;
      return PremierRefuse(m, a, set) == set.size();
    };
    double bas = 0.25, haut = 4.0;
    if (!balance(haut)) return std::numeric_limits<double>::infinity();
    if (balance(bas)) return bas;
    while (haut - bas > 1e-7 * haut) {
      const double f = 0.5 * (bas + haut);
      (balance(f) ? haut : bas) = f;
    }
    return haut;
  }
  // The least total from the areas `depart` by the test's own polls:
  // each zone's area raised or lowered, or moved to another zone, by a step
  // of the total, the areas then scaled until every effort balances; a move
  // is kept when it lowers the total, the step halved when none does, from
  // 1 % of the total to 1e-5 of it. With `ajuster`, the start is first
  // scaled to its least balancing factor (infinite when none); else the
  // polls start from the total of `depart` as it stands.
  static double MoindrePoli(const Modele& m, const std::vector<double>& depart, const std::vector<Vecteur>& set,
                            bool ajuster) {
    std::vector<double> p = depart;
    double meilleur = 0.0;
    for (const double v : p) meilleur += v;
    if (ajuster) {
      meilleur *= Facteur(m, p, set);
      if (!std::isfinite(meilleur)) return meilleur;
    }
    const std::size_t n = p.size();
    for (double pas = 1e-2; pas >= 1e-5; pas *= 0.5) {
      for (bool trouve = true; trouve;) {
        trouve = false;
        for (std::size_t i = 0; i < n && !trouve; ++i)
          for (std::size_t j = 0; j <= n && !trouve; ++j) {
            if (j == i) continue;
            for (const double sens : {1.0, -1.0}) {
              // j == n: area i alone raised or lowered; else moved to j.
              if (j < n && sens < 0.0) continue;
              std::vector<double> q = p;
              q[i] = std::max(0.0, q[i] - sens * pas * meilleur);
              if (j < n) q[j] += p[i] - q[i];
              double somme = 0.0;
              for (const double v : q) somme += v;
              if (!(somme > 0.0)) continue;
              // Judged first at a total just below the best: only a move
              // that gains is scaled exactly.
              std::vector<double> r = q;
              for (double& v : r) v *= meilleur * (1.0 - 1e-7) / somme;
              if (PremierRefuse(m, r, set) != set.size()) continue;
              const double f = Facteur(m, q, set);
              if (f * somme < meilleur * (1.0 - 1e-7)) {
                for (double& v : q) v *= f;
                r = q;
              }
              p = r;
              meilleur = std::min(meilleur * (1.0 - 1e-7), f * somme);
              trouve = true;
              break;
            }
          }
      }
    }
    return meilleur;
  }
  // Every effort of the set that the engine does not balance at the areas.
  static std::vector<std::size_t> Refuses(const Modele& m, const std::vector<double>& aires,
                                          const std::vector<Vecteur>& set) {
    FixerAires(m, aires);
    std::vector<std::size_t> refuses;
    for (std::size_t j = 0; j < set.size(); ++j) {
      Vecteur plan;
      if (Solliciter(set[j], plan).code != 0) refuses.push_back(j);
    }
    return refuses;
  }
  // The least total over the parameters, each the common area of some bar
  // groups (a face and its mirror image share one): for each area of the
  // first parameter the least total of the others, minimised by a scan and
  // a golden-section search; the last parameter's least area by bisection,
  // effort by effort, each candidate judged by the engine's equilibrium
  // with strict bounds as a justification judges it. Where the set is
  // symmetric, so is its least (its set of sufficient areas is convex), and
  // mirror faces share a parameter.
  static double TotalMinimal(const Modele& m, const std::vector<std::vector<std::size_t>>& parametres,
                             const std::vector<Vecteur>& set, double maxi) {
    std::vector<double> aires(m.groupes.size(), 0.0);
    return niveau(m, parametres, 0, aires, set, maxi);
  }

  // The design's total and areas; the design must balance every effort.
  std::vector<double> Aires(const Modele& m) {
    std::vector<double> a;
    for (std::size_t k = 0; k < m.groupes.size(); ++k) a.push_back(AireGroupe(m, k));
    return a;
  }

  // The efforts that bind at the areas: refused when one zone alone gives
  // up 0.1 % of its area, or when every zone gives up 0.05 % together, with
  // the images that `images` gives of each.
  static std::vector<Vecteur> Liants(const Modele& m, const std::vector<double>& aires, const std::vector<Vecteur>& set,
                                     const std::function<std::vector<std::size_t>(std::size_t)>& images) {
    std::vector<bool> garde(set.size(), false);
    std::vector<std::vector<double>> essais;
    for (std::size_t k = 0; k < aires.size(); ++k) {
      if (aires[k] <= 0.0) continue;
      std::vector<double> basses = aires;
      basses[k] *= 1.0 - 1e-3;
      essais.push_back(basses);
    }
    std::vector<double> toutes = aires;
    for (double& a : toutes) a *= 1.0 - 5e-4;
    essais.push_back(toutes);
    for (const auto& e : essais)
      for (const std::size_t j : Refuses(m, e, set))
        for (const std::size_t i : images(j)) garde[i] = true;
    std::vector<Vecteur> s;
    for (std::size_t j = 0; j < set.size(); ++j)
      if (garde[j]) s.push_back(set[j]);
    return s;
  }

  // Designs the set, checks that the areas balance it without a warning,
  // and that their total is within 0.05 % of the least over the binding
  // efforts (a lower bound of the least over the whole set).
  void Verifier(const std::string& nom, const Modele& m, const std::vector<std::vector<std::size_t>>& parametres,
                const std::vector<Vecteur>& set, double maxi,
                const std::function<std::vector<std::size_t>(std::size_t)>& images) {
    reset_all();
    Construire(m);
    const SC2_STATUT s = Dimensionner(set);
    const std::vector<double> aires = Aires(m);
    double total = 0.0;
    std::ostringstream detail;
    for (const double a : aires) {
      total += a;
      detail << " " << a / CM2;
    }
    EXPECT_EQ(s.code, 0) << nom << ": " << total / CM2 << " cm2 (" << detail.str() << ")";
    ASSERT_EQ(PremierRefuse(m, aires, set), set.size()) << nom;
    const std::vector<Vecteur> liants = Liants(m, aires, set, images);
    ASSERT_FALSE(liants.empty()) << nom;
    const double attendu = TotalMinimal(m, parametres, liants, maxi);
    ASSERT_TRUE(std::isfinite(attendu)) << nom;
    EXPECT_LE(total / attendu, 1.0 + 5e-4) << nom << ": " << total / CM2 << " cm2 (" << detail.str() << ") against "
                                           << attendu / CM2 << " over " << liants.size() << " binding efforts";
  }

 private:
  static double niveau(const Modele& m, const std::vector<std::vector<std::size_t>>& parametres, std::size_t p,
                       std::vector<double>& aires, const std::vector<Vecteur>& set, double maxi) {
    const auto fixer = [&](double a) {
      for (const std::size_t g : parametres[p]) aires[g] = a;
    };
    const double nombre = static_cast<double>(parametres[p].size());
    if (p + 1 == parametres.size()) {
      double b = 0.0;
      fixer(b);
      for (std::size_t j = PremierRefuse(m, aires, set); j < set.size(); j = PremierRefuse(m, aires, set)) {
        double lo = b, hi = AIRE_MAXI;
        fixer(hi);
        if (PremierRefuse(m, aires, {set[j]}) != 1) return std::numeric_limits<double>::infinity();
        while (hi - lo > 1e-7 * hi) {
          const double mid = 0.5 * (lo + hi);
          fixer(mid);
          (PremierRefuse(m, aires, {set[j]}) == 1 ? hi : lo) = mid;
        }
        b = hi;
        fixer(b);
      }
      return nombre * b;
    }
    const auto total_pour = [&](double a) {
      fixer(a);
      const double reste = niveau(m, parametres, p + 1, aires, set, maxi);
      fixer(a);
      return nombre * a + reste;
    };
    // The nested levels scan 10 parts: the totals are convex in each area.
    return total_le_moins_cher(total_pour, maxi, p == 0 ? 12 : 10);
  }
};

}  // namespace kvo::balayage
