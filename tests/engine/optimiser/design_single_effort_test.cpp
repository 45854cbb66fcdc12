// Single efforts drawn at random, each designed alone on three sections of
// three or four designable zones, and checked against the test's own
// search: the design must balance its effort, a design said not optimal
// (53020) must stand above a total that the test's polls reach (a lower
// total exists), and a certified design must not stand above it by more
// than the certificate's 1E-4 (the programme's certificate of a T beam
// under N 1.91 MY -0.38 stood 2.5E-4 above what the polls reach, until the
// planes' search turned its moves between rounds).
//
// The sections: a column 0.30 x 0.60 with four designable faces (one bar
// at z = 0.25, two at z = -0.25, three at y = 0.10, two at y = -0.10);
// the inverted-L edge beam of the mixed ties (three layers); a T (flange
// 0.8 x 0.12 over a web 0.3 x 0.48) with its two bottom bars, and each
// flange bar, a zone. Efforts from strong compression with both moments
// (where the compressed face reaches its strain bound and the bars their
// plateau: kinks of the capacities that the programme over the areas does
// not see) to tension. The polls: each zone's area raised or lowered, or
// moved to another zone, by a step of the total from 1 % down to 1E-5 of
// it, the areas then scaled until the effort balances; each candidate is
// judged as a justification judges it.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/optimiser/design_sweep_support.h"

namespace kvo {
namespace {

using namespace balayage;

const Modele POTEAU = {{{-0.15, -0.3, 0.15, 0.3}},
                       {{{0.0, 0.25}},
                        {{-0.04, -0.25}, {0.04, -0.25}},
                        {{0.1, -0.125}, {0.1, 0.0}, {0.1, 0.125}},
                        {{-0.1, -0.0625}, {-0.1, 0.0625}}}};
const Modele POUTRE_L = {{{-0.3, -0.44, 0.0, 0.08}, {-0.3, 0.08, 0.6, 0.26}},
                         {{{-0.25, -0.39}, {-0.15, -0.39}, {-0.05, -0.39}},
                          {{-0.25, 0.21}, {-0.05, 0.21}},
                          {{0.15, 0.13}, {0.35, 0.13}, {0.55, 0.13}}}};
const Points CONTOUR_L = {{-0.3, -0.44}, {0.0, -0.44}, {0.0, 0.08}, {0.6, 0.08}, {0.6, 0.26}, {-0.3, 0.26}};
const Modele TE = {{{-0.4, 0.18, 0.4, 0.3}, {-0.15, -0.3, 0.15, 0.18}},
                   {{{-0.1, -0.25}, {0.1, -0.25}}, {{-0.3, 0.25}}, {{0.3, 0.25}}}};

struct Essai {
  const char* nom;
  const Modele* modele;
  const Points* contour;
  // The ranges of the efforts drawn: N (MN, compression positive), |My|,
  // |Mz| (MN.m).
  double n_min, n_max, my_max, mz_max;
  unsigned graine;
};

const std::vector<Essai> SECTIONS = {
    {"column", &POTEAU, nullptr, -1.5, 6.0, 0.4, 0.2, 31},
    {"L beam", &POUTRE_L, &CONTOUR_L, -0.8, 4.0, 0.5, 0.3, 32},
    {"T beam", &TE, nullptr, -0.8, 4.0, 0.6, 0.3, 33},
};

// The efforts of each section: the sanitizer build designs a few, the
// program of the large sweeps many.
constexpr std::size_t NB_EFFORTS = BALAYAGE_LARGE ? 120 : 3;

class DesignSingleEffort : public DesignSweep {};

TEST_F(DesignSingleEffort, NoDesignIsSaidNotOptimalWhereNoLowerTotalIsFound) {
  for (const Essai& sec : SECTIONS) {
    std::mt19937 alea(sec.graine);
    std::uniform_real_distribution<double> un(-1.0, 1.0);
    int non_optimales = 0, certifiees = 0;
    for (std::size_t k = 0; k < NB_EFFORTS; ++k) {
      const Vecteur e = {sec.n_min + 0.5 * (un(alea) + 1.0) * (sec.n_max - sec.n_min), sec.my_max * un(alea),
                         sec.mz_max * un(alea)};
      std::ostringstream nom;
      nom << sec.nom << ", effort " << k << " (N " << e[0] << " MY " << e[1] << " MZ " << e[2] << ")";
      reset_all();
      Construire(*sec.modele, sec.contour != nullptr ? *sec.contour : Points{});
      OuvrirTrace();
      const SC2_STATUT s = Dimensionner({e});
      // What the search's trace says of its areas, for the messages.
      std::string certificat;
      {
        std::istringstream trace(Trace());
        for (std::string l; std::getline(trace, l);)
          if (l.find("==> Aires certifiees") != std::string::npos || l.find("non optimale") != std::string::npos)
            certificat = l;
      }
      // An effort beyond what any area on these bars carries: no design.
      if (s.code != 0 && s.code != ERR_ECHEC_OPTIM) continue;
      const std::vector<double> aires = Aires(*sec.modele);
      double total = 0.0;
      for (const double a : aires) total += a;
      ASSERT_EQ(PremierRefuse(*sec.modele, aires, {e}), 1u) << nom.str();
      if (!(total > 0.0)) continue;
      const double moindre = MoindrePoli(*sec.modele, aires, {e}, false);
      if (s.code == ERR_ECHEC_OPTIM) {
        ++non_optimales;
        EXPECT_LT(moindre, total * (1.0 - 1e-4))
            << nom.str() << ": said not optimal at " << total / CM2 << " cm2, no lower total found ("
            << moindre / CM2 << ")" << certificat;
      } else {
        ++certifiees;
        EXPECT_GE(moindre, total * (1.0 - 1e-4))
            << nom.str() << ": certified at " << total / CM2 << " cm2, the polls reach " << moindre / CM2 << certificat;
      }
    }
    std::cout << sec.nom << ": " << certifiees << " designs certified, " << non_optimales << " not optimal\n";
  }
}


// A beam 0.30 x 0.50 of two zones (two bars at z = 0.2, three at z = -0.2)
// under N 0.01 MY 0.10, with a second effort MY 1E-180 beside it: the
// design takes the second as zero (below 1E-100 of the largest, where its
// residuals' squares underflow), so that it designs the set at the first
// effort's own areas where it refused it ("no equilibrium that can be
// computed"); a justification of both at those areas balances each.
TEST_F(DesignSingleEffort, AnEffortVanishingBesideTheOtherIsDesignedAsZero) {
  const Modele poutre = {{{-0.15, -0.25, 0.15, 0.25}}, {{{-0.1, 0.2}, {0.1, 0.2}}, {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}}}};
  const Vecteur e1 = {0.01, 0.10, 0.0};
  reset_all();
  Construire(poutre);
  ASSERT_EQ(Dimensionner({e1}).code, 0);
  const std::vector<double> seul = Aires(poutre);
  for (const double evanescent : {1e-180, 4.9e-324}) {
    reset_all();
    Construire(poutre);
    const std::vector<Vecteur> set = {e1, {0.0, evanescent, 0.0}};
    ASSERT_EQ(Dimensionner(set).code, 0) << evanescent;
    const std::vector<double> aires = Aires(poutre);
    for (std::size_t k = 0; k < aires.size(); ++k) EXPECT_NEAR(aires[k], seul[k], 1e-6 * (seul[0] + seul[1])) << k;
    EXPECT_EQ(PremierRefuse(poutre, aires, set), set.size()) << evanescent;
  }
}

}  // namespace
}  // namespace kvo
