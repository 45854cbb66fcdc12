// The least-steel design of sets of near ties over several designable zones:
// an inverted-L edge beam of three zones and a wall of four layers of bars.
//
// Every effort of a set is drawn on the boundary of the section's ultimate
// domain at reference areas (the test's own exact integration of the laws,
// an ultimate plane: 3.5 per mille at the most compressed corner or -25 per
// mille at the most stretched bar), then drawn in by a factor of 0.999 to 1:
// the reference areas carry every effort, and every effort binds within
// 0.1 % of them, so the least areas of the efforts nearly tie. The design
// must list areas at which the engine's strict equilibrium, as a
// justification judges it, balances every effort; their total must not
// pass the reference total, nor (where the test's own search over the
// binding efforts finds a least) that least, by more than 0.05 %.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/optimiser/design_sweep_support.h"

namespace kvo::design_mixed_ties_test {
namespace {

using namespace balayage;

// The inverted-L edge beam: a web 0.30 wide and 0.52 high under a slab
// 0.90 wide and 0.18 thick that overhangs on the side of +y; three bars at
// the bottom of the web, two at the top of the web, three in the overhang.
// The rectangles give the test's integration, the outline the engine's
// contour (the same six corners).
const Modele POUTRE_L = {{{-0.3, -0.44, 0.0, 0.08}, {-0.3, 0.08, 0.6, 0.26}},
                         {{{-0.25, -0.39}, {-0.15, -0.39}, {-0.05, -0.39}},
                          {{-0.25, 0.21}, {-0.05, 0.21}},
                          {{0.15, 0.13}, {0.35, 0.13}, {0.55, 0.13}}}};
const Points CONTOUR_L = {{-0.3, -0.44}, {0.0, -0.44}, {0.0, 0.08}, {0.6, 0.08}, {0.6, 0.26}, {-0.3, 0.26}};

// The wall 2.00 x 0.25 with two faces of bars at z = +/-0.075 in four
// designable layers along y: four bars at the left end, two at y = -0.40,
// two at y = 0.30, two at the right end.
const Modele MUR = {{{-1.0, -0.125, 1.0, 0.125}},
                    {{{-0.94, -0.075}, {-0.94, 0.075}, {-0.84, -0.075}, {-0.84, 0.075}},
                     {{-0.4, -0.075}, {-0.4, 0.075}},
                     {{0.3, -0.075}, {0.3, 0.075}},
                     {{0.92, -0.075}, {0.92, 0.075}}}};

// The families of near ties, efforts at 0.999 to 1 of the boundary at the
// reference areas, in random order:
// - angles: ultimate planes of any neutral-axis angle and depth (N of both
//   signs, both moments), the whole effort drawn in;
// - axes: N over [-0.2, 0.6] of the tension the reference areas carry
//   alone, the neutral axis parallel to one of the section's axes on either
//   side, the moments drawn in at that N;
// - tension: the same as angles with N over [-0.9, -0.3] of that tension,
//   where the most stretched layers yield and the concrete carries little.
enum class Famille { ANGLES, AXES, TRACTION };

std::vector<Vecteur> quasi_egalites(const Modele& m, const std::vector<double>& aires, Famille f, std::size_t n,
                                    unsigned graine) {
  std::mt19937 g(graine);
  std::uniform_real_distribution<double> un(0.0, 1.0);
  double total = 0.0;
  for (const double a : aires) total += a;
  const double t = total * FYD;
  std::vector<Vecteur> set(n);
  for (Vecteur& e : set) {
    switch (f) {
      case Famille::ANGLES: {
        const Vecteur plan = plan_ultime(m, std::numbers::pi * (2.0 * un(g) - 1.0), 2.0 * un(g));
        const double u = 0.999 + 0.001 * un(g);
        e = efforts(m, aires, plan);
        for (double& c : e) c *= u;
        break;
      }
      case Famille::AXES: {
        const double n_e = t * (-0.2 + 0.8 * un(g));
        const double theta = std::numbers::pi / 2.0 * std::floor(4.0 * un(g));
        const double u = 0.999 + 0.001 * un(g);
        const auto mu = moments_ultimes(m, aires, theta, n_e);
        e = {n_e, u * mu[0], u * mu[1]};
        break;
      }
      case Famille::TRACTION: {
        const double n_e = t * (-0.9 + 0.6 * un(g));
        const double u = 0.999 + 0.001 * un(g);
        const auto mu = moments_ultimes(m, aires, std::numbers::pi * (2.0 * un(g) - 1.0), n_e);
        e = {u * n_e, u * mu[0], u * mu[1]};
        break;
      }
    }
  }
  return set;
}

class DesignMixedTies : public DesignSweep {
 protected:
  // Designs the set, then judges the areas: every effort balanced, the
  // total no higher than the reference total by more than 0.05 %, and with
  // `moindre`, no higher than the test's least over the binding efforts by
  // more than 0.05 % (each zone its own parameter, scanned over
  // [0, maxi]).
  void Verifier(const std::string& nom, const Modele& m, const Points& contour, const std::vector<double>& reference,
                const std::vector<Vecteur>& set, bool moindre, double maxi) {
    reset_all();
    Construire(m, contour);
    const SC2_STATUT s = Dimensionner(set);
    const std::vector<double> aires = Aires(m);
    double total = 0.0, total_reference = 0.0;
    std::ostringstream detail;
    for (const double a : aires) {
      total += a;
      detail << " " << a / CM2;
    }
    for (const double a : reference) total_reference += a;
    const std::string designe = std::to_string(total / CM2) + " cm2 (" + detail.str() + " )";
    EXPECT_EQ(s.code, 0) << nom << ": " << designe;
    const std::vector<std::size_t> refuses = Refuses(m, aires, set);
    ASSERT_TRUE(refuses.empty()) << nom << ": " << refuses.size() << " efforts refused at " << designe
                                 << ", the first " << refuses.front();
    EXPECT_LE(total / total_reference, 1.0 + 5e-4)
        << nom << ": " << designe << " against the reference " << total_reference / CM2;
    if (!moindre) return;
    std::vector<std::vector<std::size_t>> parametres;
    for (std::size_t k = 0; k < m.groupes.size(); ++k) parametres.push_back({k});
    const std::vector<Vecteur> liants = Liants(m, aires, set, [](std::size_t j) { return std::vector<std::size_t>{j}; });
    ASSERT_FALSE(liants.empty()) << nom;
    const double attendu = TotalMinimal(m, parametres, liants, maxi);
    ASSERT_TRUE(std::isfinite(attendu)) << nom;
    EXPECT_LE(total / attendu, 1.0 + 5e-4)
        << nom << ": " << designe << " against " << attendu / CM2 << " over " << liants.size() << " binding efforts";
  }
};

// Each section in a suite of its own, so that their sets are checked side
// by side.
class DesignMixedTiesPoutreL : public DesignMixedTies {};
class DesignMixedTiesMur : public DesignMixedTies {};

struct Jeu {
  const char* nom;
  Famille famille;
  std::size_t n;
  unsigned graine;
  bool moindre;  // the L beam's total checked against the least too
};

// The sets of each section: the sanitizer build designs the sets of 20
// efforts, the program of the large sweeps those of 1 000. Near ties bind
// nearly all together (500 to 700 of 1 000 efforts are refused when the
// areas give up 0.1 %), so the least over three areas takes a minute a
// set: two sets are checked against it.
const std::vector<Jeu> JEUX = {
    {"angles", Famille::ANGLES, 20, 11, false},      {"axes", Famille::AXES, 20, 12, false},
    {"traction", Famille::TRACTION, 20, 13, false},  {"angles", Famille::ANGLES, 1000, 21, false},
    {"angles", Famille::ANGLES, 1000, 22, false},    {"axes", Famille::AXES, 1000, 23, true},
    {"axes", Famille::AXES, 1000, 24, false},        {"traction", Famille::TRACTION, 1000, 25, true},
    {"traction", Famille::TRACTION, 1000, 26, false},
};

// The L beam at 12, 5 and 6 cm2 (web bottom, web top, overhang): checked
// against the reference total, and for two large sets against the least
// over the binding efforts (three areas, each scanned up to 30 cm2).
TEST_F(DesignMixedTiesPoutreL, NearTiesOnTheInvertedLBeamAreDesignedSafeAtTheirLeastTotal) {
  const std::vector<double> reference = {12e-4, 5e-4, 6e-4};
  for (const Jeu& j : JEUX) {
    if (!ici(j.n, PETIT_PLUSIEURS)) continue;
    const std::string nom = std::string("poutre L ") + j.nom + " " + std::to_string(j.n) + " graine " +
                            std::to_string(j.graine);
    Verifier(nom, POUTRE_L, CONTOUR_L, reference, quasi_egalites(POUTRE_L, reference, j.famille, j.n, j.graine),
             j.moindre, 30e-4);
  }
}

// The wall at 10, 3, 4 and 8 cm2 (left end, left middle, right middle,
// right end): checked against the reference total.
TEST_F(DesignMixedTiesMur, NearTiesOnTheWallOfFourLayersAreDesignedSafeWithinTheirReferenceTotal) {
  const std::vector<double> reference = {10e-4, 3e-4, 4e-4, 8e-4};
  for (const Jeu& j : JEUX) {
    if (!ici(j.n, PETIT_PLUSIEURS)) continue;
    const std::string nom =
        std::string("mur ") + j.nom + " " + std::to_string(j.n) + " graine " + std::to_string(j.graine);
    Verifier(nom, MUR, {}, reference, quasi_egalites(MUR, reference, j.famille, j.n, j.graine), false, 0.0);
  }
}

}  // namespace
}  // namespace kvo::design_mixed_ties_test
