// The design of large sets of loadings against the test's own solution.
//
// With one designable zone the design has one scalar, its area, and the
// least area of a set is the largest of the least areas of its loadings
// taken one by one. The test finds each by its own bisection on the area,
// with the tests' exact integration of the laws: concrete parabola-rectangle
// (20 MPa, 2 and 3.5 per mille, compression positive, no tension) over the
// rectangles of the section, steel plateau (E = 200000, fyd = 500/1.15)
// bounded at -25 per mille. A loading is carried by an area when its efforts
// lie in the section's ultimate domain at that area: at the axial force of
// the loading, the moments of the ultimate planes (3.5 per mille at the most
// compressed corner, or -25 per mille at the most stretched bar) around the
// neutral-axis angles bound the moments the section carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/optimiser/design_fixture.h"
#include "engine/optimiser/design_sweep_support.h"
#include "engine/optimiser/design_optimisers.h"
#include "engine/support/exact_integration.h"

namespace kvo {
namespace {

using testing::DesignFixture;
using testing::Points;
using namespace balayage;

double angle_ecart(double a, double b) {
  double d = a - b;
  while (d > std::numbers::pi) d -= 2.0 * std::numbers::pi;
  while (d <= -std::numbers::pi) d += 2.0 * std::numbers::pi;
  return d;
}

// True when the section with these areas carries the efforts. The section
// is symmetric about its z axis, so the moment region at N is symmetric in
// Mz and its extreme My lie at the angles ±π/2.
bool porte(const Modele& m, const std::vector<double>& aires, const Vecteur& e) {
  const double n_max = efforts(m, aires, {ECU, 0.0, 0.0})[0];
  const double n_min = efforts(m, aires, {-EUD, 0.0, 0.0})[0];
  if (e[0] > n_max || e[0] < n_min) return false;
  const double my_max = moments_ultimes(m, aires, std::numbers::pi / 2, e[0])[0];
  const double my_min = moments_ultimes(m, aires, -std::numbers::pi / 2, e[0])[0];
  if (e[1] > my_max || e[1] < my_min) return false;
  if (e[2] == 0.0) return true;
  // The ray from the middle of the My range towards the target meets the
  // boundary at the angle θ where the ultimate moments take its direction.
  const double c = 0.5 * (my_min + my_max);
  const double phi = std::atan2(e[2], e[1] - c);
  const auto ecart = [&](double theta) {
    const auto mu = moments_ultimes(m, aires, theta, e[0]);
    return angle_ecart(std::atan2(mu[1], mu[0] - c), phi);
  };
  constexpr int PAS = 24;
  double a = -std::numbers::pi, da = ecart(a);
  for (int k = 1; k <= PAS; ++k) {
    double b = -std::numbers::pi + 2.0 * std::numbers::pi * k / PAS;
    const double db = ecart(b);
    if (std::abs(da) < 1.5 && std::abs(db) < 1.5 && ((da <= 0.0 && db >= 0.0) || (da >= 0.0 && db <= 0.0))) {
      for (int i = 0; i < 50; ++i) {
        const double x = 0.5 * (a + b), dx = ecart(x);
        if ((dx <= 0.0) == (da <= 0.0)) {
          a = x;
          da = dx;
        } else {
          b = x;
        }
      }
      const auto mu = moments_ultimes(m, aires, 0.5 * (a + b), e[0]);
      return std::hypot(e[1] - c, e[2]) <= std::hypot(mu[0] - c, mu[1]);
    }
    a = b;
    da = db;
  }
  ADD_FAILURE() << "no neutral-axis angle for the direction of " << e[1] << ", " << e[2];
  return false;
}


// The least area of group k (the others as given) for which every loading is
// carried: the largest least area of the loadings one by one, each found by
// bisection when the largest so far does not carry it; infinite when 200 cm2
// do not carry one of them.
double aire_minimale(const Modele& m, std::vector<double> aires, std::size_t k, const std::vector<Vecteur>& set) {
  double a = 0.0;
  for (const Vecteur& e : set) {
    aires[k] = a;
    if (porte(m, aires, e)) continue;
    double lo = a, hi = AIRE_MAXI;
    aires[k] = hi;
    if (!porte(m, aires, e)) return std::numeric_limits<double>::infinity();
    while (hi - lo > 1e-7 * hi) {
      aires[k] = 0.5 * (lo + hi);
      (porte(m, aires, e) ? hi : lo) = aires[k];
    }
    a = hi;
  }
  return a;
}

// N from -0.4 to 1.5 MN, My of both signs up to my_max, and one in five
// loadings with Mz up to 0.04 MN.m.
std::vector<Vecteur> tirage(std::size_t n, unsigned graine, double my_max, bool biaxial) {
  std::mt19937 g(graine);
  std::uniform_real_distribution<double> un(0.0, 1.0);
  std::vector<Vecteur> set(n);
  for (std::size_t j = 0; j < n; ++j) {
    set[j][0] = -0.4 + 1.9 * un(g);
    set[j][1] = my_max * (2.0 * un(g) - 1.0);
    set[j][2] = biaxial && un(g) < 0.2 ? 0.04 * (2.0 * un(g) - 1.0) : 0.0;
  }
  return set;
}

const Modele POUTRE = {{{-0.15, -0.25, 0.15, 0.25}}, {{{-0.1, -0.2}, {0.1, -0.2}, {-0.1, 0.2}, {0.1, 0.2}}}};
// A T: flange 0.8 x 0.12 over a web 0.3 x 0.48, 0.6 high, centred on the
// origin; bars 0.05 from the bottom and in the flange.
const Modele TE = {{{-0.4, 0.18, 0.4, 0.3}, {-0.15, -0.3, 0.15, 0.18}},
                   {{{-0.1, -0.25}, {0.1, -0.25}, {-0.3, 0.25}, {0.3, 0.25}}}};


// The least total area of two groups for which every loading is carried:
// for each area of the first group, the second's least (aire_minimale), and
// the first's area of least total by a scan of [0, premier_maxi] and a
// golden-section search around the best point of the scan.
double total_minimal(const Modele& m, const std::vector<Vecteur>& set, double premier_maxi) {
  const auto total_pour = [&](double premier) { return premier + aire_minimale(m, {premier, 0.0}, 1, set); };
  return total_le_moins_cher(total_pour, premier_maxi);
}

class DesignProperty : public DesignSweep {};

struct Cas {
  const char* nom;
  const Modele* modele;
  std::size_t n;
  double my_max;
};

TEST_F(DesignProperty, OneZoneIsDesignedAtTheLargestLeastAreaOfItsLoadings) {
  const std::vector<Cas> cas = {{"poutre 1", &POUTRE, 1, 0.2},     {"poutre 20", &POUTRE, 20, 0.2},
                                {"poutre 200", &POUTRE, 200, 0.2}, {"poutre 1000", &POUTRE, 1000, 0.2},
                                {"te 1", &TE, 1, 0.3},             {"te 20", &TE, 20, 0.3},
                                {"te 200", &TE, 200, 0.3},         {"te 1000", &TE, 1000, 0.3}};
  unsigned graine = 7;
  for (const Cas& c : cas) {
    ++graine;
    if (!ici(c.n)) continue;
    reset_all();
    Construire(*c.modele);
    const std::vector<Vecteur> set = tirage(c.n, graine, c.my_max, true);
    const SC2_STATUT s = Dimensionner(set);
    EXPECT_EQ(s.code, 0) << c.nom;
    EXPECT_GE(s.detail, 1) << c.nom;
    const double attendue = aire_minimale(*c.modele, {0.0}, 0, set);
    ASSERT_TRUE(std::isfinite(attendue)) << c.nom;
    EXPECT_NEAR(AireGroupe(*c.modele, 0) / attendue, 1.0, 5e-4)
        << c.nom << ": " << AireGroupe(*c.modele, 0) / CM2 << " cm2 against " << attendue / CM2;
    // The programme held a few loadings, not the set.
    EXPECT_LE(dim_compteurs().sollicitations, 64) << c.nom;
  }
}

TEST_F(DesignProperty, FiveThousandLoadingsAreDesignedAtTheLargestLeastArea) {
  KVO_ICI_SEULEMENT(5000, PETIT_UNE_ZONE);
  Construire(POUTRE);
  const std::vector<Vecteur> set = tirage(5000, 5000, 0.2, true);
  const SC2_STATUT s = Dimensionner(set);
  EXPECT_EQ(s.code, 0);
  const double attendue = aire_minimale(POUTRE, {0.0}, 0, set);
  EXPECT_NEAR(AireGroupe(POUTRE, 0) / attendue, 1.0, 5e-4) << AireGroupe(POUTRE, 0) / CM2 << " cm2 against "
                                                            << attendue / CM2;
}

// The top and bottom bars of the beam as two zones: the least total area,
// the bottom's least area for each top area minimised over the top's.
TEST_F(DesignProperty, TwoZonesAreDesignedAtTheLeastTotalArea) {
  KVO_ICI_SEULEMENT(200, PETIT_UNE_ZONE);
  const Modele m = {POUTRE.beton, {{{-0.1, 0.2}, {0.1, 0.2}}, {{-0.1, -0.2}, {0.1, -0.2}}}};
  Construire(m);
  const std::vector<Vecteur> set = tirage(200, 200, 0.2, false);
  const SC2_STATUT s = Dimensionner(set);
  EXPECT_EQ(s.code, 0);
  const double total = AireGroupe(m, 0) + AireGroupe(m, 1);
  // The least total: the top area scanned, then searched by golden section.
  const double attendu = total_minimal(m, set, 0.004);
  ASSERT_TRUE(std::isfinite(attendu));
  EXPECT_NEAR(total / attendu, 1.0, 1e-3) << total / CM2 << " cm2 against " << attendu / CM2 << " (top "
                                          << AireGroupe(m, 0) / CM2 << ")";
}

// The trace gives each programme's loadings, one line each with their
// blocks, and after each solution one line for every loading checked
// outside the programme (and nothing else: not the iterations of its
// equilibrium search): the 40 loadings less those of the programme.
TEST_F(DesignProperty, TheTraceShowsEachProgrammeAndEveryLoadingCheckedOutsideIt) {
  KVO_ICI_SEULEMENT(40, PETIT_UNE_ZONE);
  Construire(POUTRE);
  OuvrirTrace();
  const std::vector<Vecteur> set = tirage(40, 40, 0.2, false);
  ASSERT_EQ(Dimensionner(set).code, 0);
  std::istringstream trace(Trace());
  std::vector<int> programmes, dans_programme, hors_programme;
  std::string ligne;
  bool hors = false;
  while (std::getline(trace, ligne)) {
    if (ligne.find("Programme : sollicitations") != std::string::npos) {
      programmes.push_back(std::stoi(ligne.substr(ligne.find("sollicitations") + 14)));
      dans_programme.push_back(0);
      hors = false;
    } else if (ligne.find("    Sollicitation :") == 1 && !dans_programme.empty()) {
      ++dans_programme.back();
    } else if (ligne.find("Controle  hors programme") != std::string::npos) {
      hors_programme.push_back(0);
      hors = true;
    } else if (ligne.find("FIN OPTIMISATION") != std::string::npos) {
      hors = false;
    } else if (hors && ligne.find("==> Controle  sous sollicitation") != std::string::npos) {
      ++hors_programme.back();
    } else if (hors && ligne.find_first_not_of(' ') != std::string::npos) {
      // Nothing else between the checks: no iterations of their searches.
      ADD_FAILURE() << "check outside the programme traced: " << ligne;
    }
  }
  ASSERT_FALSE(programmes.empty());
  EXPECT_EQ(programmes.front(), 8);
  EXPECT_EQ(programmes, dans_programme);
  ASSERT_EQ(hors_programme.size(), programmes.size());
  for (std::size_t k = 0; k < programmes.size(); ++k) EXPECT_EQ(hors_programme[k], 40 - programmes[k]) << k;
  EXPECT_EQ(dim_compteurs().sollicitations, programmes.back());

  reset_all();
  Construire(POUTRE);
  ASSERT_EQ(Dimensionner(tirage(32, 32, 0.2, false)).code, 0);
  EXPECT_EQ(dim_compteurs().sollicitations, 32);
}

// The programme's bound holds for every programme of the rounds. Per
// loading of the beam: 4 corners bounded above at 3.5 per mille and 4 bars
// bounded below at -25 per mille, 8 strain rows, and 6 equilibrium rows. The
// first programme of 8 loadings is 1 + 8 x 14 = 113 rows by 1 + 8 x 3 = 25
// columns, 22 600 bytes; a grown one of 9 loadings or more is at least
// 127 x 28 x 8 = 28 448 bytes. With the bound at 22 600 the first is solved
// and the first grown one refused; at 22 599 the first is refused. Either
// ends with 53030 and the programme's loadings, which the stop mode lets
// through, and no programme is left.
TEST_F(DesignProperty, AProgrammeBeyondTheBoundEndsTheDesignWhicheverRoundItComesIn) {
  KVO_ICI_SEULEMENT(40, PETIT_UNE_ZONE);
  const std::vector<Vecteur> set = tirage(40, 40, 0.2, false);
  Construire(POUTRE);
  ASSERT_EQ(Dimensionner(set).code, 0);
  ASSERT_GT(dim_compteurs().sollicitations, 8) << "the set must need a second programme";

  const struct {
    double borne;
    std::int32_t mini, maxi;  // the loadings of the refused programme
  } cas[] = {{22600.0, 9, 24}, {22599.0, 8, 8}};
  for (const auto& c : cas) {
    reset_all();
    Construire(POUTRE);
    SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
    dim_contexte().GLOB_TAILLE_PROGRAMME_MAXI = c.borne;
    SC2_STATUT s;
    EXPECT_NO_THROW(s = Dimensionner(set)) << c.borne;
    EXPECT_EQ(s.code, ERR_TAILLE_DIM) << c.borne;
    EXPECT_GE(s.detail, c.mini) << c.borne;
    EXPECT_LE(s.detail, c.maxi) << c.borne;
    EXPECT_EQ(testing::PileErreurs(), (std::vector<std::string>{"DIM_Dimensionner", "SC2_Dimensionner"}))
        << c.borne;
    EXPECT_TRUE(dim_contexte().GLOB_A.empty()) << c.borne;
    EXPECT_EQ(dim_contexte().GLOB_TAILLE_PROGRAMME_MAXI, DIM_TAILLE_PROGRAMME_MAXI) << c.borne;
  }
}

// A square column 0.4 x 0.4, eight bars 0.05 from its faces (corners and
// middles of the sides): one bar group.
const Modele POTEAU = {{{-0.2, -0.2, 0.2, 0.2}},
                       {{{-0.15, -0.15}, {0.0, -0.15}, {0.15, -0.15}, {0.15, 0.0},
                         {0.15, 0.15}, {0.0, 0.15}, {-0.15, 0.15}, {-0.15, 0.0}}}};

// The degenerate families: many loadings that bind together, or nearly.
enum class Famille { TRACTION, PRESQUE_TRACTION, EGAUX, MEMES_AIRES, PRESQUE_EGAUX, PRESQUE_EGAUX_TENDUS };

// The set of n loadings of a family for a model whose one group has the
// reference area `aire` (the near ties and the efforts binding together are
// at their capacity there). Pure tension: N from -aire fyd to 0.9 times it,
// no moment. Near tension: the same N with |My| <= 1 % and |Mz| <= 0.5 % of
// aire fyd times 1 m. Exact ties: one effort repeated. Efforts binding at
// the same area: N spread over [-0.2, 0.6] aire fyd, My the section's
// capacity at that N. Near ties: the same at 0.999 to 1 of the capacity, My
// of either sign, in random order. Near ties in tension: the same with N
// over [-0.9, -0.3] aire fyd, where the most stretched bars yield and the
// concrete carries nothing.
std::vector<Vecteur> famille(const Modele& m, Famille f, std::size_t n, double aire, unsigned graine) {
  std::mt19937 g(graine);
  std::uniform_real_distribution<double> un(0.0, 1.0);
  const double t = aire * FYD;  // the tension the area carries alone
  std::vector<Vecteur> set(n);
  for (std::size_t j = 0; j < n; ++j) {
    const double r = n > 1 ? static_cast<double>(j) / static_cast<double>(n - 1) : 0.0;
    switch (f) {
      case Famille::TRACTION:
        set[j] = {-t * (1.0 - 0.1 * r), 0.0, 0.0};
        break;
      case Famille::PRESQUE_TRACTION:
        set[j] = {-t * (1.0 - 0.1 * un(g)), 0.01 * t * (2.0 * un(g) - 1.0), 0.005 * t * (2.0 * un(g) - 1.0)};
        break;
      case Famille::EGAUX:
        set[j] = {0.2 * t, 0.15 * t, 0.0};
        break;
      case Famille::MEMES_AIRES:
      case Famille::PRESQUE_EGAUX:
      case Famille::PRESQUE_EGAUX_TENDUS: {
        const double n_j = f == Famille::PRESQUE_EGAUX_TENDUS
                               ? t * (-0.9 + 0.6 * un(g))
                               : t * (-0.2 + 0.8 * (f == Famille::MEMES_AIRES ? r : un(g)));
        const bool positif = f == Famille::MEMES_AIRES || un(g) < 0.5;
        const double u = f == Famille::MEMES_AIRES ? 1.0 : 0.999 + 0.001 * un(g);
        const double my = moments_ultimes(m, {aire}, positif ? std::numbers::pi / 2 : -std::numbers::pi / 2, n_j)[0];
        set[j] = {n_j, u * my, 0.0};
        break;
      }
    }
  }
  return set;
}

// Each family at 2, 20, 200 and 1 000 loadings: the design ends at the
// test's least area within 0.05 %, without a warning.
TEST_F(DesignProperty, DegenerateSetsAreDesignedAtTheirLeastArea) {
  struct CasDegenere {
    const char* nom;
    const Modele* modele;
    Famille famille;
    double aire;            // m2
    std::size_t n_maxi;     // the largest set of the family tried here
  };
  const std::vector<CasDegenere> familles = {
      {"poutre traction", &POUTRE, Famille::TRACTION, 23e-4, 1000},
      {"poutre presque traction", &POUTRE, Famille::PRESQUE_TRACTION, 23e-4, 1000},
      {"poutre egaux", &POUTRE, Famille::EGAUX, 20e-4, 1000},
      {"poutre memes aires", &POUTRE, Famille::MEMES_AIRES, 20e-4, 1000},
      {"poutre presque egaux", &POUTRE, Famille::PRESQUE_EGAUX, 20e-4, 1000},
      {"poutre presque egaux tendus", &POUTRE, Famille::PRESQUE_EGAUX_TENDUS, 20e-4, 1000},
      {"poteau traction", &POTEAU, Famille::TRACTION, 30e-4, 1000},
      {"poteau presque traction", &POTEAU, Famille::PRESQUE_TRACTION, 30e-4, 1000},
      {"poteau egaux", &POTEAU, Famille::EGAUX, 30e-4, 1000},
      {"poteau memes aires", &POTEAU, Famille::MEMES_AIRES, 30e-4, 1000},
      {"poteau presque egaux", &POTEAU, Famille::PRESQUE_EGAUX, 30e-4, 1000},
      {"poteau presque egaux tendus", &POTEAU, Famille::PRESQUE_EGAUX_TENDUS, 30e-4, 1000},
  };
  unsigned graine = 76;
  for (const CasDegenere& c : familles) {
    for (const std::size_t n : {2, 20, 200, 1000}) {
      if (n > c.n_maxi) continue;
      ++graine;
      if (!ici(n)) continue;
      const std::string nom = std::string(c.nom) + " " + std::to_string(n);
      reset_all();
      Construire(*c.modele);
      const std::vector<Vecteur> set = famille(*c.modele, c.famille, n, c.aire, graine);
      const SC2_STATUT s = Dimensionner(set);
      const double attendue = aire_minimale(*c.modele, {0.0}, 0, set);
      ASSERT_TRUE(std::isfinite(attendue)) << nom;
      if (c.famille == Famille::TRACTION) {
        // The steel alone carries pure tension: the largest |N| over fyd.
        EXPECT_NEAR(attendue / (-set[0][0] / FYD), 1.0, 1e-6) << nom;
      }
      const double aire = AireGroupe(*c.modele, 0);
      const bool optimale = s.code == 0;
      EXPECT_TRUE(optimale) << nom << ": status " << s.code << ", " << aire / CM2 << " cm2 against "
                            << attendue / CM2;
      EXPECT_NEAR(aire / attendue, 1.0, 5e-4) << nom << ": " << aire / CM2 << " cm2 against " << attendue / CM2;
    }
  }
}

// Two designable zones: the beam's three top bars and its three bottom bars,
// and the column's lower three bars with the middles of its sides (five)
// against its upper three.
const Modele POUTRE_DEUX = {POUTRE.beton,
                            {{{-0.1, 0.2}, {0.0, 0.2}, {0.1, 0.2}}, {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}}}};
const Modele POTEAU_DEUX = {POTEAU.beton,
                            {{{-0.15, -0.15}, {0.0, -0.15}, {0.15, -0.15}, {-0.15, 0.0}, {0.15, 0.0}},
                             {{-0.15, 0.15}, {0.0, 0.15}, {0.15, 0.15}}}};

// The families of two zones. Pure tension, near tension and identical
// efforts as for one zone with t the tension the total reference area
// carries alone; near ties of mixed sign: N over [-0.2, 0.6] t, My at 0.999
// to 1 of the section's capacity at the reference areas, of either sign;
// the rotating skew bending: N -0.1, My 0.05 + 0.15 cos a, Mz 0.06 sin a,
// a = 2 pi k / n, a load turning about the section.
enum class FamilleDeux { TRACTION, PRESQUE_TRACTION, EGAUX, PRESQUE_EGAUX, ROTATION };

std::vector<Vecteur> famille_deux(const Modele& m, FamilleDeux f, std::size_t n, const std::vector<double>& aires,
                                  unsigned graine) {
  std::mt19937 g(graine);
  std::uniform_real_distribution<double> un(0.0, 1.0);
  const double t = (aires[0] + aires[1]) * FYD;
  std::vector<Vecteur> set(n);
  for (std::size_t j = 0; j < n; ++j) {
    const double r = n > 1 ? static_cast<double>(j) / static_cast<double>(n - 1) : 0.0;
    switch (f) {
      case FamilleDeux::TRACTION:
        set[j] = {-t * (1.0 - 0.1 * r), 0.0, 0.0};
        break;
      case FamilleDeux::PRESQUE_TRACTION:
        set[j] = {-t * (1.0 - 0.1 * un(g)), 0.01 * t * (2.0 * un(g) - 1.0), 0.005 * t * (2.0 * un(g) - 1.0)};
        break;
      case FamilleDeux::EGAUX:
        set[j] = {0.2 * t, 0.15 * t, 0.0};
        break;
      case FamilleDeux::PRESQUE_EGAUX: {
        const double n_j = t * (-0.2 + 0.8 * un(g));
        const bool positif = un(g) < 0.5;
        const double u = 0.999 + 0.001 * un(g);
        set[j] = {n_j, u * moments_ultimes(m, aires, positif ? std::numbers::pi / 2 : -std::numbers::pi / 2, n_j)[0],
                  0.0};
        break;
      }
      case FamilleDeux::ROTATION: {
        const double a = 2.0 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(n);
        set[j] = {-0.1, 0.05 + 0.15 * std::cos(a), 0.06 * std::sin(a)};
        break;
      }
    }
  }
  return set;
}

class DesignPropertyDeux : public DesignProperty {
 protected:
  // The least total at which the engine balances every effort: for each top
  // area the least bottom area (the largest of the efforts' least, each by
  // bisection), minimised over the top area by a scan and a golden-section
  // search. Used where the test's own domain is too slow to scan (skew
  // bending); it judges the areas as a justification does.
  static double TotalMinimalJuste(const Modele& m, const std::vector<Vecteur>& set, double premier_maxi) {
    const auto total_pour = [&](double premier) {
      double b = 0.0;
      for (std::size_t j = PremierRefuse(m, {premier, b}, set); j < set.size();
           j = PremierRefuse(m, {premier, b}, set)) {
        double lo = b, hi = AIRE_MAXI;
        if (PremierRefuse(m, {premier, hi}, {set[j]}) != 1) return std::numeric_limits<double>::infinity();
        while (hi - lo > 1e-7 * hi) {
          const double mid = 0.5 * (lo + hi);
          (PremierRefuse(m, {premier, mid}, {set[j]}) == 1 ? hi : lo) = mid;
        }
        b = hi;
      }
      return premier + b;
    };
    return total_le_moins_cher(total_pour, premier_maxi);
  }
};

// Each family of two zones: the design ends without a warning at a total
// within 0.05 % of the test's least (pure tension: the largest |N| / fyd;
// identical efforts: the least of one of them in the test's own domain;
// near ties: the reference total, at which every effort is carried; skew
// bending and near tension: the least at which the engine balances every
// effort), and the designed section balances every effort. The larger
// sets of the skew bending (200 and 1 000) are checked in the test after
// this one, against the least over their binding efforts.
TEST_F(DesignPropertyDeux, TwoZoneSetsAreDesignedAtTheirLeastTotal) {
  struct CasDeux {
    const char* nom;
    const Modele* modele;
    FamilleDeux famille;
    std::vector<double> aires;  // the reference areas (m2)
    std::vector<std::size_t> tailles;
  };
  const std::vector<CasDeux> familles = {
      {"poteau traction", &POTEAU_DEUX, FamilleDeux::TRACTION, {18.75e-4, 11.25e-4}, {1, 20, 200, 1000}},
      {"poutre traction", &POUTRE_DEUX, FamilleDeux::TRACTION, {11.5e-4, 11.5e-4}, {2, 200}},
      {"poteau egaux", &POTEAU_DEUX, FamilleDeux::EGAUX, {18.75e-4, 11.25e-4}, {2, 200}},
      {"poutre egaux", &POUTRE_DEUX, FamilleDeux::EGAUX, {10e-4, 10e-4}, {2, 200}},
      {"poteau presque traction", &POTEAU_DEUX, FamilleDeux::PRESQUE_TRACTION, {18.75e-4, 11.25e-4}, {2, 20}},
      {"poteau presque egaux", &POTEAU_DEUX, FamilleDeux::PRESQUE_EGAUX, {18.75e-4, 11.25e-4}, {2, 20, 200}},
      {"poutre presque egaux", &POUTRE_DEUX, FamilleDeux::PRESQUE_EGAUX, {12e-4, 8e-4}, {2, 20, 200}},
      {"poutre rotation", &POUTRE_DEUX, FamilleDeux::ROTATION, {0.0, 0.0}, {2, 20}},
  };
  unsigned graine = 35;
  for (const CasDeux& c : familles) {
    for (const std::size_t n : c.tailles) {
      ++graine;
      if (!ici(n)) continue;
      const std::string nom = std::string(c.nom) + " " + std::to_string(n);
      reset_all();
      Construire(*c.modele);
      const std::vector<Vecteur> set = famille_deux(*c.modele, c.famille, n, c.aires, graine);
      const SC2_STATUT s = Dimensionner(set);
      const std::vector<double> aires = {AireGroupe(*c.modele, 0), AireGroupe(*c.modele, 1)};
      const double total = aires[0] + aires[1];
      const bool optimale = s.code == 0;
      EXPECT_EQ(PremierRefuse(*c.modele, aires, set), set.size()) << nom;
      double attendu = 0.0;
      switch (c.famille) {
        case FamilleDeux::TRACTION:
          attendu = -set[0][0] / FYD;
          break;
        case FamilleDeux::EGAUX:
          attendu = total_minimal(*c.modele, {set[0]}, 0.004);
          break;
        case FamilleDeux::PRESQUE_EGAUX:
          attendu = c.aires[0] + c.aires[1];
          break;
        case FamilleDeux::PRESQUE_TRACTION:
        case FamilleDeux::ROTATION:
          attendu = TotalMinimalJuste(*c.modele, set, 0.004);
          break;
      }
      ASSERT_TRUE(std::isfinite(attendu)) << nom;
      EXPECT_TRUE(optimale) << nom << ": status " << s.code << ", " << total / CM2 << " cm2 against "
                            << attendu / CM2;
      if (c.famille == FamilleDeux::PRESQUE_EGAUX) {
        // The reference areas carry every effort: the least is at most
        // their total, and the near ties bind within 0.1 % of it.
        EXPECT_LE(total / attendu, 1.0 + 5e-4) << nom << ": " << total / CM2 << " cm2 against " << attendu / CM2;
      } else {
        EXPECT_NEAR(total / attendu, 1.0, 5e-4) << nom << ": " << total / CM2 << " cm2 against " << attendu / CM2
                                                << " (" << aires[0] / CM2 << " + " << aires[1] / CM2 << ")";
      }
    }
  }
}

// The rotating skew bending of hundreds of efforts on the beam's two zones:
// designed without the warning, the designed areas balancing every effort,
// and the total within 0.05 % of the test's least.
//
// The least over the whole set (scan and bisection, effort by effort) is too
// slow at these sizes, so the test takes the least over a subset S: the
// efforts that bind at the designed areas (refused when one zone alone is
// lowered by 0.1 %) and their two neighbours on each side along the turn.
// Every pair of areas that balances the whole set balances S, so
// least(S) <= least(all) <= total, the last because the designed areas
// balance every effort. Hence total <= (1 + 5e-4) least(S) proves
// total <= (1 + 5e-4) least(all): a subset never lets an excess through, it
// can only make the bound stricter (least(S) found by the scan and the
// golden-section search as for the smaller sets, to far within 0.05 %). Lowering either zone by 0.1 % (more
// than a ten-thousandth of the total for the smaller zone) must refuse some
// effort, or that zone is not at its least.
class DesignPropertyRotation : public DesignPropertyDeux {
 protected:
  void Verifier(std::size_t n) {
    const Modele& m = POUTRE_DEUX;
    const std::string nom = "rotation " + std::to_string(n);
    Construire(m);
    const std::vector<Vecteur> set = famille_deux(m, FamilleDeux::ROTATION, n, {0.0, 0.0}, 0);
    const SC2_STATUT s = Dimensionner(set);
    const std::vector<double> aires = {AireGroupe(m, 0), AireGroupe(m, 1)};
    const double total = aires[0] + aires[1];
    EXPECT_EQ(s.code, 0) << nom << ": " << total / CM2 << " cm2";
    ASSERT_EQ(PremierRefuse(m, aires, set), set.size()) << nom;

    std::vector<bool> garde(n, false);
    for (std::size_t k = 0; k < 2; ++k) {
      std::vector<double> basses = aires;
      basses[k] *= 1.0 - 1e-3;
      const std::vector<std::size_t> liantes = Refuses(m, basses, set);
      ASSERT_FALSE(liantes.empty()) << nom << ": zone " << k << " gives up 0.1 % of " << aires[k] / CM2 << " cm2";
      for (const std::size_t j : liantes)
        for (std::size_t d = 0; d <= 4; ++d) garde[(j + n + d - 2) % n] = true;
    }
    std::vector<Vecteur> sous_ensemble;
    for (std::size_t j = 0; j < n; ++j)
      if (garde[j]) sous_ensemble.push_back(set[j]);
    const double attendu = TotalMinimalJuste(m, sous_ensemble, 0.004);
    ASSERT_TRUE(std::isfinite(attendu)) << nom;
    EXPECT_NEAR(total / attendu, 1.0, 5e-4) << nom << ": " << total / CM2 << " cm2 (" << aires[0] / CM2 << " + "
                                            << aires[1] / CM2 << ") against " << attendu / CM2 << " over "
                                            << sous_ensemble.size() << " binding efforts";
  }
};

TEST_F(DesignPropertyRotation, TwoHundredEffortsAreDesignedAtTheirLeastTotal) {
  KVO_ICI_SEULEMENT(200, PETIT_UNE_ZONE);
  Verifier(200);
}

// The same at 1 000 efforts (the angles of the 200 and four more between
// each two). The beam's rows are mirror images with equal trial areas, so
// the design adds their pair as a third variable; where both methods fail
// on its programmes, the search, moving each row's own area, must still
// reach the least (it once ended with 53020 at
// 6.744 + 12.251 cm2, where either zone gave up 0.1 % with every effort
// still balanced).
TEST_F(DesignPropertyRotation, AThousandEffortsAreDesignedAtTheirLeastTotal) {
  KVO_ICI_SEULEMENT(1000, PETIT_UNE_ZONE);
  Verifier(1000);
}

// Near ties of mixed sign on one zone: the efforts of ultimate planes of
// random neutral-axis angle and depth at 30 cm2 (N of both signs, both
// moments), each scaled by a factor drawn in [0.999, 1]. Every effort is
// carried at 30 cm2 and binds within 0.1 % of it: the design ends at
// 30 cm2 within 0.05 %, without a warning, and balances every effort.
TEST_F(DesignPropertyDeux, MixedNearTiesOfHundredsOfEffortsAreDesignedAtTheirReferenceArea) {
  KVO_ICI_SEULEMENT(500, PETIT_UNE_ZONE);
  constexpr double AIRE = 30e-4;
  for (const auto& [n, graine] : std::vector<std::pair<std::size_t, unsigned>>{{500, 1}, {500, 2}, {1000, 3}, {1000, 4}}) {
    if (!ici(n)) continue;
    const std::string nom = std::to_string(n) + " graine " + std::to_string(graine);
    reset_all();
    Construire(POUTRE);
    std::mt19937 g(graine);
    std::uniform_real_distribution<double> un(0.0, 1.0);
    std::vector<Vecteur> set(n);
    for (Vecteur& e : set) {
      const Vecteur plan = plan_ultime(POUTRE, std::numbers::pi * (2.0 * un(g) - 1.0), 2.0 * un(g));
      const double u = 0.999 + 0.001 * un(g);
      e = efforts(POUTRE, {AIRE}, plan);
      for (double& c : e) c *= u;
    }
    const SC2_STATUT s = Dimensionner(set);
    const double aire = AireGroupe(POUTRE, 0);
    EXPECT_EQ(s.code, 0) << nom;
    EXPECT_NEAR(aire / AIRE, 1.0, 5e-4) << nom << ": " << aire / CM2 << " cm2";
    EXPECT_EQ(PremierRefuse(POUTRE, {aire}, set), set.size()) << nom;
  }
}

// Three and four designable zones.
//
// The four-face column: the square 0.4 x 0.4, three bars at z = +0.15 and
// three at z = -0.15 (y = -0.15, 0, 0.15), two at y = +0.15 and two at
// y = -0.15 (z = +/-0.05), one zone per face. The box girder: 1.20 x 0.80,
// slabs 0.15 and webs 0.20 thick about the void, five bars in each slab
// (y = 0, +/-0.25, +/-0.5 at z = +/-0.33) and three in each web (y = +/-0.5,
// z = 0, +/-0.15), one zone per slab and per web. The three-row beam: the
// beam's rows of three bars at z = +/-0.2 and a third row of two bars at
// (+/-0.1, 0).
const Modele POTEAU_QUATRE = {POTEAU.beton,
                              {{{-0.15, 0.15}, {0.0, 0.15}, {0.15, 0.15}},
                               {{-0.15, -0.15}, {0.0, -0.15}, {0.15, -0.15}},
                               {{0.15, -0.05}, {0.15, 0.05}},
                               {{-0.15, -0.05}, {-0.15, 0.05}}}};
const Modele CAISSON = {{{-0.6, 0.25, 0.6, 0.4}, {-0.6, -0.4, 0.6, -0.25}, {-0.6, -0.25, -0.4, 0.25}, {0.4, -0.25, 0.6, 0.25}},
                        {{{-0.5, 0.33}, {-0.25, 0.33}, {0.0, 0.33}, {0.25, 0.33}, {0.5, 0.33}},
                         {{-0.5, -0.33}, {-0.25, -0.33}, {0.0, -0.33}, {0.25, -0.33}, {0.5, -0.33}},
                         {{-0.5, -0.15}, {-0.5, 0.0}, {-0.5, 0.15}},
                         {{0.5, -0.15}, {0.5, 0.0}, {0.5, 0.15}}}};
const Modele POUTRE_TROIS = {POUTRE.beton,
                             {{{-0.1, 0.2}, {0.0, 0.2}, {0.1, 0.2}},
                              {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}},
                              {{-0.1, 0.0}, {0.1, 0.0}}}};

// The sets of several zones: a load turning about the section, n efforts
// (N, My0 + My cos a, Mz sin a) at a = 2 pi k / n; random efforts and their
// mirror images where the section is symmetric (each effort drawn followed
// by (N, My, -Mz), and for the column (N, -My, Mz) and (N, -My, -Mz));
// pure tension of n efforts from -t to -0.9 t.
struct Rotation {
  double n, my0, my, mz;
};
std::vector<Vecteur> tournant(const Rotation& r, std::size_t n) {
  std::vector<Vecteur> set(n);
  for (std::size_t j = 0; j < n; ++j) {
    const double a = 2.0 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(n);
    set[j] = {r.n, r.my0 + r.my * std::cos(a), r.mz * std::sin(a)};
  }
  return set;
}
std::vector<Vecteur> aleatoire(std::size_t n, unsigned graine, const Vecteur& echelle, int miroirs) {
  std::mt19937 g(graine);
  std::uniform_real_distribution<double> un(-1.0, 1.0);
  std::vector<Vecteur> set;
  while (set.size() < n) {
    const Vecteur e = {echelle[0] * (0.3 + 0.7 * un(g)), echelle[1] * un(g), echelle[2] * un(g)};
    set.push_back(e);
    if (miroirs >= 1) set.push_back({e[0], e[1], -e[2]});
    if (miroirs >= 2) {
      set.push_back({e[0], -e[1], e[2]});
      set.push_back({e[0], -e[1], -e[2]});
    }
  }
  set.resize(n);
  return set;
}
std::vector<Vecteur> traction(std::size_t n, double t) {
  std::vector<Vecteur> set(n);
  for (std::size_t j = 0; j < n; ++j)
    set[j] = {-t * (1.0 - 0.1 * static_cast<double>(j) / static_cast<double>(std::max<std::size_t>(n - 1, 1))), 0.0,
              0.0};
  return set;
}

class DesignPropertyPlusieurs : public DesignPropertyDeux {};

// The images of an effort of a turning set of n under My -> My, Mz -> -Mz
// (angle -a) and, with `deux`, under My0 + My cos a -> the same with a -> pi - a
// only where My0 = 0 (the column's load): the column's set is symmetric
// about both axes, the box girder's about its z axis.
std::function<std::vector<std::size_t>(std::size_t)> images_tournant(std::size_t n, bool deux) {
  return [n, deux](std::size_t j) {
    std::vector<std::size_t> v;
    for (std::size_t d = 0; d <= 4; ++d) {
      const std::size_t k = (j + n + d - 2) % n;
      v.push_back(k);
      v.push_back((n - k) % n);
      if (deux) {
        v.push_back((n + n / 2 - k) % n);
        v.push_back((n / 2 + k) % n);
      }
    }
    return v;
  };
}
// The images of a symmetrised random set: the group of `taille` it belongs to.
std::function<std::vector<std::size_t>(std::size_t)> images_groupes(std::size_t n, std::size_t taille) {
  return [n, taille](std::size_t j) {
    std::vector<std::size_t> v;
    for (std::size_t k = (j / taille) * taille; k < (j / taille + 1) * taille && k < n; ++k) v.push_back(k);
    return v;
  };
}

// The column's rotating load N 1.0, My 0.15 cos a, Mz 0.15 sin a: the four
// faces designed at the least total of the two pairs of faces.
TEST_F(DesignPropertyPlusieurs, TheFourFaceColumnUnderARotatingLoadIsDesignedAtItsLeastTotal) {
  for (const std::size_t n : {20, 200, 1000}) {
    if (!ici(n, PETIT_PLUSIEURS)) continue;
    const std::vector<Vecteur> set = tournant({1.0, 0.0, 0.15, 0.15}, n);
    Verifier("poteau rotation " + std::to_string(n), POTEAU_QUATRE, {{0, 1}, {2, 3}}, set, 0.002,
             images_tournant(n, true));
  }
  // A stronger load, whose least areas the search from the zero plane
  // balances under some efforts only once they are raised by 1e-5.
  if (!ici(120, PETIT_PLUSIEURS)) return;
  const std::vector<Vecteur> forte = tournant({0.934385477791, 0.0, 0.181077916503, 0.185949296908}, 120);
  Verifier("poteau rotation forte 120", POTEAU_QUATRE, {{0, 1}, {2, 3}}, forte, 0.004, images_tournant(120, true));
}

// The box girder and the three-row beam: the independent least over three
// areas is the slowest to find, each model in a suite of its own so that
// their sets are checked side by side.
class DesignPropertyCaisson : public DesignPropertyPlusieurs {};
class DesignPropertyPoutreTrois : public DesignPropertyPlusieurs {};

// Random efforts on the column, symmetrised about both axes, on the box
// girder, symmetrised about its z axis (its webs share a parameter), and on
// the three-row beam as drawn.
TEST_F(DesignPropertyPlusieurs, RandomSetsOnTheFourFaceColumnAreDesignedAtTheirLeastTotal) {
  for (const std::size_t n : {20, 200, 1000}) {
    if (!ici(n, PETIT_PLUSIEURS)) continue;
    const std::vector<Vecteur> set = aleatoire(n, static_cast<unsigned>(n), {1.5, 0.2, 0.15}, 2);
    Verifier("poteau aleatoire " + std::to_string(n), POTEAU_QUATRE, {{0, 1}, {2, 3}}, set, 0.002,
             images_groupes(n, 4));
  }
}
TEST_F(DesignPropertyCaisson, RandomSetsAreDesignedAtTheirLeastTotal) {
  KVO_ICI_SEULEMENT(20, PETIT_TROIS_ZONES);
  for (const std::size_t n : {20, 200, 1000}) {
    if (!ici(n, PETIT_TROIS_ZONES)) continue;
    const std::vector<Vecteur> set = aleatoire(n, static_cast<unsigned>(n + 2), {1.0, 1.5, 0.9}, 1);
    Verifier("caisson aleatoire " + std::to_string(n), CAISSON, {{0}, {1}, {2, 3}}, set, 0.008,
             images_groupes(n, 2));
  }
}
TEST_F(DesignPropertyPoutreTrois, RandomSetsAreDesignedAtTheirLeastTotal) {
  KVO_ICI_SEULEMENT(20, PETIT_TROIS_ZONES);
  for (const std::size_t n : {20, 200, 1000}) {
    if (!ici(n, PETIT_TROIS_ZONES)) continue;
    const std::vector<Vecteur> set = aleatoire(n, static_cast<unsigned>(n + 1), {1.0, 0.2, 0.03}, 0);
    Verifier("poutre trois aleatoire " + std::to_string(n), POUTRE_TROIS, {{0}, {1}, {2}}, set, 0.003,
             images_groupes(n, 1));
  }
}

// Random efforts on the three-row beam whose sufficient areas form a long
// valley of nearly equal totals with two hollows: the least total for each
// middle-row area falls to 15.5506 cm2 at 6.5 cm2, rises by 0.003 % to
// 7.4 cm2, then falls to 15.5374 cm2 at 13.5 cm2 (top 0.4, bottom 1.6).
// With two binding efforts for three areas, the search stopped certified
// in the first hollow, 0.09 % above the least, until it searched the
// valley from its far ends.
TEST_F(DesignPropertyPoutreTrois, AValleyOfNearlyEqualTotalsIsSearchedPastItsFirstHollow) {
  KVO_ICI_SEULEMENT(60, PETIT_TROIS_ZONES);
  std::mt19937 g(91u * 7919u);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double f = 0.5 + u(g), h = 0.3 + 1.4 * u(g), k = 0.3 + 1.4 * u(g);
  const std::vector<Vecteur> set = aleatoire(60, 2091, {f, 0.2 * h, 0.03 * k}, 0);
  Verifier("poutre trois vallee 60", POUTRE_TROIS, {{0}, {1}, {2}}, set, 0.004, images_groupes(60, 1));
}

// The three-row beam under the two-zone rotating skew bending, and the box
// girder under N 0.5, My 0.3 + 1.5 cos a, Mz 0.9 sin a (its webs mirror
// images, sharing one parameter).
TEST_F(DesignPropertyPoutreTrois, RotatingLoadsAreDesignedAtTheirLeastTotal) {
  KVO_ICI_SEULEMENT(20, PETIT_TROIS_ZONES);
  for (const std::size_t n : {20, 200, 1000}) {
    if (!ici(n, PETIT_TROIS_ZONES)) continue;
    const std::vector<Vecteur> set = tournant({-0.1, 0.05, 0.15, 0.06}, n);
    Verifier("poutre trois rotation " + std::to_string(n), POUTRE_TROIS, {{0}, {1}, {2}}, set, 0.003,
             images_tournant(n, false));
  }
}
TEST_F(DesignPropertyCaisson, RotatingLoadsAreDesignedAtTheirLeastTotal) {
  KVO_ICI_SEULEMENT(20, PETIT_TROIS_ZONES);
  for (const std::size_t n : {20, 200, 1000}) {
    if (!ici(n, PETIT_TROIS_ZONES)) continue;
    const std::vector<Vecteur> set = tournant({0.5, 0.3, 1.5, 0.9}, n);
    Verifier("caisson rotation " + std::to_string(n), CAISSON, {{0}, {1}, {2, 3}}, set, 0.008,
             images_tournant(n, false));
  }
  // A load whose programme, at the least areas, promised 0.2 % by moving
  // area from one web to the other against the slabs: the binding loading
  // of the bottom slab refused the least step of that move, its capacity
  // having a kink that the differences along each zone alone did not see,
  // and the design ended "non optimale" at its least.
  if (!ici(120, PETIT_TROIS_ZONES)) return;
  const Rotation coude = {0.47114861182175, 0.10359527090916132, 0.87774322148126616, 0.87034984139846017};
  Verifier("caisson rotation coude 120", CAISSON, {{0}, {1}, {2, 3}}, tournant(coude, 120), 0.012,
           images_tournant(120, false));
}

// Pure tension: the steel alone carries it, and the least total is the
// largest |N| over fyd wherever the zones can balance its moment, which
// they can on each of these sections; designed so without a warning, never
// below it (an equilibrium accepts efforts short by its precision, 1e-5,
// which the areas must not give up) and above it by at most 2e-5.
TEST_F(DesignPropertyPlusieurs, PureTensionOnSeveralZonesIsDesignedAtTheLargestTensionOverFyd) {
  const struct {
    const char* nom;
    const Modele* modele;
  } cas[] = {{"poteau", &POTEAU_QUATRE}, {"caisson", &CAISSON}, {"poutre trois", &POUTRE_TROIS}};
  for (const auto& c : cas) {
    for (const std::size_t n : {20, 200, 1000}) {
      if (!ici(n, PETIT_PLUSIEURS)) continue;
      const std::string nom = std::string(c.nom) + " traction " + std::to_string(n);
      reset_all();
      Construire(*c.modele);
      const std::vector<Vecteur> set = traction(n, 30e-4 * FYD);
      const SC2_STATUT s = Dimensionner(set);
      double total = 0.0;
      const std::vector<double> aires = Aires(*c.modele);
      for (const double a : aires) total += a;
      EXPECT_EQ(s.code, 0) << nom;
      EXPECT_EQ(PremierRefuse(*c.modele, aires, set), set.size()) << nom;
      EXPECT_GE(total / 30e-4, 1.0 - 1e-9) << nom << ": " << total / CM2 << " cm2";
      EXPECT_LE(total / 30e-4, 1.0 + 2e-5) << nom << ": " << total / CM2 << " cm2";
    }
  }
}

}  // namespace
}  // namespace kvo
