// The most tensile stress of a law over its admissible strains, on which
// the design's lower bound of the total area rests: the bound is only as
// sound as this least, which must be the least of every interval, at its
// ends and where a curved interval turns, and never finite where the law
// falls without end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/optimiser/design_bound.h"

namespace kvo::design_bound_test {
namespace {

// A law of the given interval starts and coefficients (one list per
// interval, from degree 0 upward, all of the same length).
GBD_LOI Loi(const std::vector<double>& debuts, const std::vector<std::vector<double>>& termes) {
  GBD_LOI loi;
  loi.EPSILONS = debuts;
  loi.COEFFS = GBD_LOI_COEFFS(static_cast<std::int32_t>(termes[0].size()), static_cast<std::int32_t>(termes.size()));
  for (std::size_t j = 0; j < termes.size(); ++j)
    for (std::size_t k = 0; k < termes[j].size(); ++k)
      loi.COEFFS(static_cast<std::int32_t>(k), static_cast<std::int32_t>(j)) = termes[j][k];
  return loi;
}

constexpr double INFINI = std::numeric_limits<double>::infinity();
// B500 at the ultimate limit state: fyd = 500 / 1.15 MPa, E = 200,000 MPa,
// yield strain fyd / E = 2.1739E-3.
const double FYD = 500.0 / 1.15;
const double EY = FYD / 200000.0;

struct Cas {
  std::string nom;
  GBD_LOI loi;
  double basse;
  bool avec_basse;
  double haute;
  bool avec_haute;
  double attendue;
};

TEST(DesignBound, TheMostTensileStressIsTheLeastOverTheAdmissibleStrains) {
  // The hardening branch below -EY: sigma = -FYD + 20,000 (eps + EY), at
  // the bound -0.045 sigma = -FYD - 20,000 x (0.045 - EY) = -434.783 -
  // 856.52 = -1291.30 MPa.
  const double durci = -FYD - 20000.0 * (0.045 - EY);
  // A cubic eps^3 - 3 eps: at -1.5 it is 1.125, at 3 it is 18; its
  // derivative 3 eps^2 - 3 vanishes at -1 (a top, 2) and at 1, where it is
  // -2.
  const std::vector<Cas> cas = {
      {"elastic perfectly plastic steel: -fyd", Loi({0.0, -EY, EY}, {{-FYD, 0.0}, {0.0, 200000.0}, {FYD, 0.0}}),
       -0.01, true, 0.01, true, -FYD},
      {"hardening steel: its stress at the tensile bound",
       Loi({0.0, -EY, EY}, {{-FYD + 20000.0 * EY, 20000.0}, {0.0, 200000.0}, {FYD - 20000.0 * EY, 20000.0}}),
       -0.045, true, 0.045, true, durci},
      {"concrete without tension, its parabola and plateau: 0",
       Loi({0.0, 0.0, 0.002}, {{0.0, 0.0, 0.0}, {0.0, 20.0 / 0.001, -20.0 / 4e-6}, {20.0, 0.0, 0.0}}), 0.0, false,
       0.0035, true, 0.0},
      {"a cubic turning inside its interval: -2", Loi({0.0}, {{0.0, -3.0, 0.0, 1.0}}), -1.5, true, 3.0, true, -2.0},
      {"the same cubic from 1.2, past its turn: 1.2^3 - 3.6 = -1.872 at that end",
       Loi({0.0}, {{0.0, -3.0, 0.0, 1.0}}), 1.2, true, 3.0, true, 1.2 * 1.2 * 1.2 - 3.6},
      {"elastic steel without bounds falls without end", Loi({0.0}, {{0.0, 200000.0}}), 0.0, false, 0.0, false,
       -INFINI},
      {"a parabola opening upwards without bounds: its vertex, -1 at 1",
       Loi({0.0}, {{0.0, -2.0, 1.0}}), 0.0, false, 0.0, false, -1.0},
      {"an interval outside the admissible strains is not read: the plateau alone, fyd",
       Loi({0.0, -EY, EY}, {{-FYD, 0.0}, {0.0, 200000.0}, {FYD, 0.0}}), 0.003, true, 0.01, true, FYD},
  };
  for (const Cas& c : cas) {
    const double s = DIM_CONTRAINTE_MINIMALE(c.loi, c.basse, c.avec_basse, c.haute, c.avec_haute);
    if (std::isinf(c.attendue))
      EXPECT_TRUE(std::isinf(s) && s < 0.0) << c.nom << ": " << s;
    else
      EXPECT_NEAR(s, c.attendue, 1e-9 * std::max(1.0, std::abs(c.attendue))) << c.nom;
  }
}

}  // namespace
}  // namespace kvo::design_bound_test
