// What the design's trace says of its areas holds, over single random
// efforts on three sections of design_sweep_support.h: a column 0.30 x 0.60
// with four unequal faces (one bar north, two south, three east, two west,
// as the confined column of the shared cases), a circular column of radius
// 0.25 with three arcs of bars, and a box girder (two slabs, two webs).
// Where the trace says "Aires certifiees minimales", no split of the areas
// that a justification accepts totals 0.9999 of the design's total or less:
// the test's own polls from the design's areas (each move judged by the
// engine's strict equilibrium from the zero plane, as a justification
// judges) find none. Every design balances its effort; none is said not
// optimal on a gap that nothing proved ("ecart estime").
//
// The sanitizer build of `make test` designs a small sample of each
// section; the program of the large sweeps (label "sweeps") the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/optimiser/design_sweep_support.h"

namespace kvo::balayage {
namespace {

// The column of four faces, 0.30 x 0.60.
const Modele POTEAU_FACES = {{{-0.15, -0.3, 0.15, 0.3}},
                             {{{0.0, 0.25}},
                              {{-0.04, -0.25}, {0.04, -0.25}},
                              {{0.1, -0.125}, {0.1, 0.0}, {0.1, 0.125}},
                              {{-0.1, -0.0625}, {-0.1, 0.0625}}}};

// The circle of radius 0.25 as a polygon of 48 sides, and three arcs of
// bars on the radius 0.20: four bars each, the arcs a third of a turn apart.
Points Cercle() {
  Points p;
  for (int i = 0; i < 48; ++i) {
    const double a = 2.0 * std::numbers::pi * i / 48.0;
    p.push_back({0.25 * std::cos(a), 0.25 * std::sin(a)});
  }
  return p;
}
Modele PoteauCirculaire() {
  Modele m;
  m.beton = {{-0.25, -0.25, 0.25, 0.25}};  // unused: the contour is the circle
  for (int arc = 0; arc < 3; ++arc) {
    Points barres;
    for (int i = 0; i < 4; ++i) {
      const double a = 2.0 * std::numbers::pi * arc / 3.0 + (i - 1.5) * 0.3;
      barres.push_back({0.2 * std::cos(a), 0.2 * std::sin(a)});
    }
    m.groupes.push_back(barres);
  }
  return m;
}

const Modele CAISSON_QUATRE = {
    {{-0.6, 0.25, 0.6, 0.4}, {-0.6, -0.4, 0.6, -0.25}, {-0.6, -0.25, -0.4, 0.25}, {0.4, -0.25, 0.6, 0.25}},
    {{{-0.5, 0.33}, {-0.25, 0.33}, {0.0, 0.33}, {0.25, 0.33}, {0.5, 0.33}},
     {{-0.5, -0.33}, {-0.25, -0.33}, {0.0, -0.33}, {0.25, -0.33}, {0.5, -0.33}},
     {{-0.5, -0.15}, {-0.5, 0.0}, {-0.5, 0.15}},
     {{0.5, -0.15}, {0.5, 0.0}, {0.5, 0.15}}}};

// The efforts drawn in the sample, and those of the large sweep after them.
constexpr std::size_t ECHANTILLON = 3;
constexpr std::size_t BALAYAGE = 40;

class DesignCertificateProperty : public DesignSweep {
 protected:
  // Designs each effort alone and checks what the trace says.
  void Verifier(const std::string& nom, const Modele& m, const Points& contour, const Vecteur& echelles,
                unsigned graine) {
    std::mt19937 g(graine);
    std::uniform_real_distribution<double> un(-1.0, 1.0);
    const std::size_t debut = BALAYAGE_LARGE ? ECHANTILLON : 0;
    const std::size_t fin = BALAYAGE_LARGE ? ECHANTILLON + BALAYAGE : ECHANTILLON;
    int certifies = 0;
    for (std::size_t i = 0; i < fin; ++i) {
      // Tension or compression with both bendings.
      const Vecteur e = {echelles[0] * (0.2 + un(g)), echelles[1] * un(g), echelles[2] * un(g)};
      if (i < debut) continue;
      const std::string cas = nom + " " + std::to_string(i) + " (" + std::to_string(e[0]) + ", " +
                              std::to_string(e[1]) + ", " + std::to_string(e[2]) + ")";
      reset_all();
      Construire(m, contour);
      OuvrirTrace();
      const SC2_STATUT s = Dimensionner({e});
      const std::string trace = Trace();
      std::filesystem::remove(chemin_);
      chemin_.clear();
      if (s.code == ERR_DIM_ACIERS) continue;  // beyond what the bars can carry
      EXPECT_TRUE(s.code == 0 || s.code == ERR_ECHEC_OPTIM) << cas << ": " << s.code;
      EXPECT_EQ(trace.find("ecart estime"), std::string::npos) << cas;
      const std::vector<double> aires = Aires(m);
      double total = 0.0;
      for (const double a : aires) total += a;
      ASSERT_EQ(PremierRefuse(m, aires, {e}), 1u) << cas;
      if (trace.find("==> Aires certifiees minimales") == std::string::npos || !(total > 0.0)) continue;
      ++certifies;
      const double poli = MoindrePoli(m, aires, {e}, false);
      EXPECT_GE(poli, total * (1.0 - 1e-4))
          << cas << ": certified at " << total / CM2 << " cm2, a split at " << poli / CM2 << " cm2 accepted";
    }
    RecordProperty(nom + "_certifies", certifies);
  }
};

TEST_F(DesignCertificateProperty, TheConfinedColumnIsCertifiedOnlyAtItsLeast) {
  Verifier("poteau faces", POTEAU_FACES, {}, {1.5, 0.7, 0.3}, 1301u);
}

TEST_F(DesignCertificateProperty, TheCircularColumnIsCertifiedOnlyAtItsLeast) {
  Verifier("poteau circulaire", PoteauCirculaire(), Cercle(), {2.0, 0.3, 0.3}, 1303u);
}

TEST_F(DesignCertificateProperty, TheBoxIsCertifiedOnlyAtItsLeast) {
  Verifier("caisson", CAISSON_QUATRE, {}, {3.0, 1.5, 0.9}, 1307u);
}

}  // namespace
}  // namespace kvo::balayage
