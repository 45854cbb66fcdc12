// The N-Mz diagram of a thin wall bent about its weak axis, as the INTE
// block computes it, against the judge of a justification: a wall 0.05 x 3
// (C30/37, or C35/45) with 26 bars of 8 mm (or 10 mm) in two layers at
// y = +-0.012, the bars 0.25 m apart from z = -1.45 and the last pair at
// z = 1.45. Its planes need curvatures near the bound on the size of the
// strain plane (1): 3.5 per mille of concrete at y = -0.025 and 22.5 of
// steel at y = 0.012 is a curvature of 0.70.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/interaction_record.h"
#include "checks/interaction_test_support.h"
#include "engine/engine.h"

namespace kvo {
namespace {

using testing::InteractionRun;

std::string Voile(const std::string& fck, int diametre, const std::string& nappe = "0.012") {
  std::string points;
  int numero = 1;
  for (int k = 0; k < 13; ++k) {
    const double z = k < 12 ? -1.45 + 0.25 * k : 1.45;
    for (const std::string& y : {"-" + nappe, nappe})
      points += " NUME " + std::to_string(numero++) + " Y " + y + " Z " + std::to_string(z);
    points += "\n";  // lines of at most 200 characters
  }
  return "MATE BETO C TITR 'Beton' FCK " + fck + " PREC NON FIN_MATE\n" +
         "MATE ACIE B500 TITR 'B500' FYK 500 CONF OUI FIN_MATE\n"
         "SECT VOILE TITR 'Voile 0,05 x 3'\n"
         "  CONT BETON TITR 'Beton' MATE C RECT HAUT 3.0 LARG 0.05 FIN_RECT\n"
         "    FERR NAP TITR 'Nappes' MATE B500 DIAM " +
         std::to_string(diametre) + "\n      POIN" + points +
         " FIN_POIN\n"
         "    FIN_FERR\n"
         "  FIN_CONT\n"
         "FIN_SECT\n"
         "FIN_\n";
}

// The number of times the closed polygon goes round the point c.
double Tours(const DiagramTable& xy, double cx, double cy) {
  double angle = 0.0;
  const std::int32_t n = xy.colonnes();
  for (std::int32_t j = 0; j < n; ++j) {
    const std::int32_t m = (j + 1) % n;
    const double ax = xy(0, j) - cx, ay = xy(1, j) - cy, bx = xy(0, m) - cx, by = xy(1, m) - cy;
    angle += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  }
  return angle / (2.0 * std::numbers::pi);
}

class InteractionOnceRound : public testing::NoteFolderTest {
 protected:
  void TearDown() override {
    run_.reset();
    testing::NoteFolderTest::TearDown();
  }
  std::unique_ptr<InteractionRun> run_;
};

// Each of its 100 points lies on the boundary: the equilibrium search from
// the zero plane, as a justification makes it, balances the point's efforts
// scaled by 0.9999 and refuses them scaled by 1.0001 and just outside. The
// polygon goes round the origin, which the zero plane balances, once, and no
// point lies at it (the search used to go round three times, two points at
// the origin). With bars of 8 and 10 mm, in C35/45, and with the layers at
// y = +-0.013.
TEST_F(InteractionOnceRound, ThinWallBentAboutItsWeakAxis) {
  struct Variante {
    const char* fck;
    int diametre;
    const char* nappe;
  };
  for (const Variante& v : {Variante{"30", 8, "0.012"}, Variante{"30", 10, "0.012"}, Variante{"35", 8, "0.012"},
                            Variante{"30", 8, "0.013"}}) {
    const std::string nom = std::string("C") + v.fck + " HA" + std::to_string(v.diametre) + " y " + v.nappe;
    run_ = std::make_unique<InteractionRun>(Voile(v.fck, v.diametre, v.nappe));
    ASSERT_FALSE(run_->blocks()) << run_->console();
    const testing::NumerosMoteur n = testing::preparer_section("VOILE", "EXPLOITATION_SERVICE", "ELU_DURABLE");
    const PlanInteraction plan = KVO_PLAN_INTERACTION("MY");
    DiagramTable xy(2, 100);
    SC2_STATUT s;
    SC2_DIAGRAMME_INTERACTION(true, n.section, n.etat_limite, plan.MAT_PLAN, 0.0, xy, s);
    ASSERT_EQ(s.code, 0) << nom;
    EXPECT_NEAR(Tours(xy, 0.0, 0.0), 1.0, 1e-9) << nom;
    // The judge: the equilibrium search of a justification from the zero
    // plane on the efforts of the plane point (x, y).
    const auto equilibre = [&](double x, double y) {
      std::array<double, 3> efforts = {0.0, 0.0, 0.0};
      efforts[static_cast<std::size_t>(plan.composante_abscisse)] = x;
      efforts[static_cast<std::size_t>(plan.composante_ordonnee)] = y;
      std::array<double, 3> deformee = {0.0, 0.0, 0.0};
      SC2_STATUT verdict;
      SC2_SOLLICITER_SECTION(true, n.section, n.etat_limite, efforts, deformee, verdict);
      return verdict.code == 0;
    };
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (std::int32_t j = 0; j < 100; ++j) {
      xmin = std::min(xmin, xy(0, j));
      xmax = std::max(xmax, xy(0, j));
      ymin = std::min(ymin, xy(1, j));
      ymax = std::max(ymax, xy(1, j));
    }
    const double ex = xmax - xmin, ey = ymax - ymin;
    for (std::int32_t j = 0; j < 100; ++j) {
      const double x = xy(0, j), y = xy(1, j);
      EXPECT_FALSE(x == 0.0 && y == 0.0) << nom << " point " << j;
      EXPECT_TRUE(equilibre(0.9999 * x, 0.9999 * y)) << nom << " point " << j << " (" << x << ", " << y << ")";
      // Refused once moved out along the polygon's normal by three times the
      // tolerance of a boundary point (0.1 % of the extent on each axis).
      const std::int32_t a = (j + 99) % 100, b = (j + 1) % 100;
      const double ux = (xy(0, b) - xy(0, a)) / ex, uy = (xy(1, b) - xy(1, a)) / ey;
      const double l = std::hypot(ux, uy);
      EXPECT_FALSE(equilibre(x + 0.003 * uy / l * ex, y - 0.003 * ux / l * ey))
          << nom << " point " << j << " (" << x << ", " << y << ")";
      EXPECT_FALSE(equilibre(1.0001 * x, 1.0001 * y)) << nom << " point " << j << " (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace kvo
