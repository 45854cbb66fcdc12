// The note entry of a limit-state law: the texts of its polynomials and
// bounds, the points of its graph, and the law of a default C30 read back
// from the engine; a law the engine cannot give stops the run, naming the
// read.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.h"
#include "core/uef_utilities.h"
#include "engine/laws/law_interface.h"
#include "materials/concrete_test_support.h"
#include "materials/law_listing.h"
#include "support/capture.h"

namespace kvo::testing {
namespace {

// Coefficients of one interval per inner list, ascending powers.
GBD_LOI_COEFFS coefficients(const std::vector<std::vector<double>>& intervalles) {
  const auto lignes = static_cast<std::int32_t>(intervalles.front().size());
  GBD_LOI_COEFFS c(lignes, static_cast<std::int32_t>(intervalles.size()));
  for (std::size_t j = 0; j < intervalles.size(); ++j)
    for (std::size_t k = 0; k < intervalles[j].size(); ++k)
      c(static_cast<std::int32_t>(k), static_cast<std::int32_t>(j)) = intervalles[j][k];
  return c;
}

TEST(LawListing, IntervalTexts) {
  struct Cas {
    std::vector<double> c;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {{5.0}, "5.0000"},
      {{-0.25}, "-0.25000"},
      {{0.0, 2.5}, "0.0000 +2.5000x"},
      {{1.0, 2.0, 3.0}, "1.0000 +2.0000x  +3.0000x2"},
      {{0.0, 20000.0, -5.0e6}, "0.0000 +20000.x  +-0.50000E+07x2"},
      {{1.0, -2.0, 0.0, 4.0}, "1.0000 +-2.0000x  +0.0000x2 +4.0000x3"},
      {{0.0, 0.0, 0.0, 0.0}, "0.0000 +0.0000x  +0.0000x2 +0.0000x3"},
  };
  for (const Cas& c : cas) EXPECT_EQ(texte_loi_intervalle(coefficients({c.c}), 0), c.texte);
  // The interval chosen is the one asked for.
  EXPECT_EQ(texte_loi_intervalle(coefficients({{1.0, 0.0}, {2.0, 3.0}}), 1), "2.0000 +3.0000x");
}

TEST(LawListing, BulletsOfHoleTypesAndBounds) {
  LoiLue loi;
  loi.epsilons = {0.0};
  loi.coeffs = coefficients({{0.0, 200000.0}});
  loi.type_trou = TYPE_TROU_BRUT;
  EXPECT_EQ(puces_loi(loi),
            (std::vector<std::string>{"type de trou : BRUT",
                                      "Deformation     :0.0000 - Loi : 0.0000 +0.20000E+06x"}));
  loi.type_trou = TYPE_TROU_MATERIAU;
  EXPECT_EQ(puces_loi(loi).front(), "type de trou : MATERIAU");
  loi.type_trou = TYPE_TROU_SANS_TROU;
  EXPECT_EQ(puces_loi(loi).front(), "type de trou : SANS_TROU");

  // A hole type without text starts with the bound bullets.
  loi.type_trou = 1999;
  loi.borne_basse = -0.0035;
  loi.sigma_min = -700.0;
  loi.borne_haute = 0.01;
  loi.sigma_max = 2000.0;
  EXPECT_EQ(puces_loi(loi), (std::vector<std::string>{
                                "Deformation min :-0.35000E-02 - Contrainte min :-700.00",
                                "Deformation max :0.10000E-01 - Contrainte max :2000.0",
                                "Deformation     :0.0000 - Loi : 0.0000 +0.20000E+06x",
                            }));
}

// The graph points as the sampling rule gives them, computed apart from the
// code under test: a plain sum of powers for each polynomial.
struct PointLawListing {
  double x, sigma, limite;
};

double somme_puissances(const std::vector<double>& c, double e) {
  double s = 0.0;
  for (std::size_t k = 0; k < c.size(); ++k) s += c[k] * std::pow(e, static_cast<double>(k));
  return s;
}

std::vector<PointLawListing> points_attendus(const std::vector<double>& debuts,
                                   const std::vector<std::vector<double>>& polys,
                                   const double* basse, double sigma_min, const double* haute,
                                   double sigma_max) {
  const std::size_t n = debuts.size();
  double lo = 0.0, hi = 0.0;
  for (std::size_t i = 1; i < n; ++i) {
    lo = i == 1 ? debuts[i] : std::min(lo, debuts[i]);
    hi = i == 1 ? debuts[i] : std::max(hi, debuts[i]);
  }
  if (basse) lo = std::min(lo, *basse);
  if (haute) hi = std::max(hi, *haute);
  lo -= 0.001;
  hi += 0.001;
  std::vector<PointLawListing> p;
  double limite = basse ? sigma_min : 0.0;
  double e = lo;
  for (std::size_t i = 0; i < n; ++i) {
    const bool dernier = i + 1 == n;
    const double pas = ((dernier ? hi : debuts[i + 1]) - e) / 10.0;
    for (int k = 0; k < (dernier ? 11 : 10); ++k) {
      // Past a bound, the law is drawn at the bound's stress.
      const double sigma = basse && e < *basse   ? sigma_min
                           : haute && e > *haute ? sigma_max
                                                 : somme_puissances(polys[i], e);
      p.push_back({1000.0 * e, sigma, limite});
      if (basse && e <= *basse && *basse < e + pas) {
        const double sb = somme_puissances(polys[i], *basse);
        p.push_back({1000.0 * *basse, sb, limite});
        p.push_back({1000.0 * *basse + 0.009999999776482582, sb, 0.0});
        limite = 0.0;
      }
      if (haute && e <= *haute && *haute < e + pas) {
        const double sb = somme_puissances(polys[i], *haute);
        p.push_back({1000.0 * *haute, sb, limite});
        p.push_back({1000.0 * *haute + 0.009999999776482582, sb, sigma_max});
        limite = sigma_max;
      }
      e += pas;
    }
  }
  return p;
}

void comparer(const PointsLoi& obtenus, const std::vector<PointLawListing>& attendus) {
  ASSERT_EQ(obtenus.abscisses.size(), attendus.size());
  ASSERT_EQ(obtenus.ordonnees.rows(), attendus.size());
  ASSERT_EQ(obtenus.ordonnees.columns(), 2u);
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    EXPECT_NEAR(obtenus.abscisses[i], attendus[i].x, 1e-9) << i;
    EXPECT_NEAR(obtenus.ordonnees(i, 0), attendus[i].sigma,
                1e-9 * (1.0 + std::fabs(attendus[i].sigma)))
        << i;
    EXPECT_EQ(obtenus.ordonnees(i, 1), attendus[i].limite) << i;
  }
}

TEST(LawListing, GraphOfOneIntervalWithoutBounds) {
  LoiLue loi;
  loi.epsilons = {-1.0};
  loi.coeffs = coefficients({{1.0, 3000.0}});
  const PointsLoi p = points_graphe_loi(loi);
  const std::vector<PointLawListing> attendus =
      points_attendus({-1.0}, {{1.0, 3000.0}}, nullptr, 0.0, nullptr, 0.0);
  ASSERT_EQ(attendus.size(), 11u);
  comparer(p, attendus);
  EXPECT_NEAR(p.abscisses.front(), -1.0, 1e-12);
  EXPECT_NEAR(p.abscisses.back(), 1.0, 1e-12);
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(p.ordonnees(i, 1), 0.0);
}

TEST(LawListing, GraphOfParabolaRectangleWithUpperBound) {
  const double eps_c2 = double(0.002f);
  const std::vector<std::vector<double>> polys = {
      {0.0, 0.0, 0.0}, {0.0, 40.0 / eps_c2, -20.0 / (eps_c2 * eps_c2)}, {20.0, 0.0, 0.0}};
  LoiLue loi;
  loi.epsilons = {-1.0, 0.0, 0.002};
  loi.coeffs = coefficients(polys);
  loi.borne_haute = 0.0035;
  loi.sigma_max = 20.0;
  const PointsLoi p = points_graphe_loi(loi);
  const std::vector<PointLawListing> attendus =
      points_attendus(loi.epsilons, polys, nullptr, 0.0, &loi.borne_haute, 20.0);
  ASSERT_EQ(attendus.size(), 33u);
  comparer(p, attendus);
  EXPECT_NEAR(p.abscisses.front(), -1.0, 1e-12);
  EXPECT_NEAR(p.abscisses.back(), 4.5, 1e-12);
  // The step of the limit line: 0 up to the point at the bound, 20 from the
  // point just after it.
  std::size_t marche = 0;
  while (marche < 33 && p.abscisses[marche] != 3.5) ++marche;
  ASSERT_LT(marche + 1, 33u);
  EXPECT_EQ(p.abscisses[marche + 1], 3.5 + double(0.01f));
  for (std::size_t i = 0; i <= marche; ++i) EXPECT_EQ(p.ordonnees(i, 1), 0.0) << i;
  for (std::size_t i = marche + 1; i < 33; ++i) EXPECT_EQ(p.ordonnees(i, 1), 20.0) << i;
}

TEST(LawListing, GraphWithLowerBound) {
  const std::vector<std::vector<double>> polys = {{0.0, 200000.0}};
  LoiLue loi;
  loi.epsilons = {-1.0};
  loi.coeffs = coefficients(polys);
  loi.borne_basse = -0.01;
  loi.sigma_min = -2000.0;
  const PointsLoi p = points_graphe_loi(loi);
  const std::vector<PointLawListing> attendus =
      points_attendus(loi.epsilons, polys, &loi.borne_basse, -2000.0, nullptr, 0.0);
  ASSERT_EQ(attendus.size(), 13u);
  comparer(p, attendus);
  EXPECT_EQ(p.ordonnees(0, 1), -2000.0);
  EXPECT_EQ(p.ordonnees(12, 1), 0.0);
}

TEST(LawListing, BoundOutsideTheRangeGivesOnlyTheFilledRows) {
  // A lower bound above the upper one lies in no sampling window.
  LoiLue loi;
  loi.epsilons = {-1.0};
  loi.coeffs = coefficients({{0.0, 1.0}});
  loi.borne_basse = 0.5;
  loi.borne_haute = 0.0;
  const PointsLoi p = points_graphe_loi(loi);
  EXPECT_LT(p.abscisses.size(), 15u);
  EXPECT_EQ(p.ordonnees.rows(), p.abscisses.size());
}

TEST(LawListing, DrawingLabel) {
  EXPECT_EQ(label_dessin_loi(2, 3010), "Loi_23010");
  EXPECT_EQ(label_dessin_loi(1, 1010), "Loi_11010");
}

TEST(LawListing, UltimateLawOfDefaultC30) {
  reset_all();
  MaterialsRun run(std::string(kBetonC30) + "FIN_\n");
  ASSERT_FALSE(run.blocks()) << run.console();
  const LoiLue loi = lire_loi_moteur(1, 1010);
  EXPECT_EQ(puces_loi(loi), (std::vector<std::string>{
                                "type de trou : EMCOMBREMENT",
                                "Deformation max :0.35000E-02 - Contrainte max :20.000",
                                "Deformation     :-1.0000 - Loi : 0.0000 +0.0000x  +0.0000x2",
                                "Deformation     :0.0000 - Loi : 0.0000 +20000.x  +-0.50000E+07x2",
                                "Deformation     :0.20000E-02 - Loi : 20.000 +0.0000x  +0.0000x2",
                            }));
  // 2 f / eps_c2 and -f / eps_c2^2 with f = 20 and eps_c2 = 0.002 in single
  // precision.
  EXPECT_TRUE(Proche(loi.coeffs(1, 1), 19999.99905));
  EXPECT_TRUE(Proche(loi.coeffs(2, 1), -4999999.525));
}

TEST(LawListing, HoleTypeOfAnEngineLaw) {
  reset_all();
  CapturedRun capture;
  SC2_STATUT statut;
  const std::vector<double> debuts = {0.0};
  SC2_CREER_LOI(7, 1002, debuts, coefficients({{0.0, 1.0}}), statut);
  ASSERT_EQ(statut.code, 0);
  SC2_FIXER_TYPE_TROU(7, 1002, TYPE_TROU_BRUT, statut);
  ASSERT_EQ(statut.code, 0);
  EXPECT_EQ(puces_loi(lire_loi_moteur(7, 1002)).front(), "type de trou : BRUT");
}

// A law the engine cannot give is never read as an empty one: the failed
// read names itself and the engine's status, on the console and in the
// error file, and the run stops as for any status no caller expects. A law
// never made and a law the engine no longer holds alike.
TEST(LawListing, ALawTheEngineCannotGiveStopsTheRunNamingTheRead) {
  struct Cas {
    std::string quoi;
    bool creee_puis_supprimee;
  };
  const std::vector<Cas> cas = {{"never made", false}, {"made, then removed", true}};
  for (const Cas& c : cas) {
    reset_all();
    CapturedRun capture;
    if (c.creee_puis_supprimee) {
      SC2_STATUT statut;
      const std::vector<double> debuts = {0.0};
      SC2_CREER_LOI(7, 1002, debuts, coefficients({{0.0, 1.0}}), statut);
      ASSERT_EQ(statut.code, 0);
      SC2_SUPPRIMER_LOI(7, 1002, statut);
      ASSERT_EQ(statut.code, 0);
    }
    EXPECT_RUN_STOP(lire_loi_moteur(7, 1002), EXIT_ABNORMAL);
    for (const std::string& sortie : {capture.console(), capture.error_file()}) {
      EXPECT_EQ(sortie,
                " Erreur dans Procedure :SC2_LIRE_TYPE_TROU\n Erreur : ERR_NON_LOI\n" + std::string(ARRET_GESTIONNAIRE) + "\n")
          << c.quoi;
    }
  }
}

}  // namespace
}  // namespace kvo::testing
