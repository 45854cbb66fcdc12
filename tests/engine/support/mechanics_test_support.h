// Test support for the section mechanics: a fixture with a fresh engine and
// no calculation model, a small builder of engine sections, and a brute-force
// integration of a law over rectangles to check the closed forms against.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/store/context.h"
#include "engine/laws/law.h"
#include "engine/store/section_interface.h"
#include "engine/mechanics/section_model.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"
#include "engine/store/zone_interface.h"
#include "engine/support/law_test_support.h"

namespace kvo::testing {

class MechanicsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    EFF_VIDER();
  }
  void TearDown() override {
    EFF_VIDER();
    engine_reset();
  }
};

using Points = std::vector<std::array<double, 2>>;

// Builds engine section `numero` zone by zone; points are numbered in the
// order they are given, from 1.
class SectionBuilder {
 public:
  explicit SectionBuilder(std::int32_t numero = 1) : numero_(numero) {
    SC2_STATUT s;
    SC2_CREER_SECTION(numero_, s);
    EXPECT_EQ(s.code, 0);
  }

  // Adds a zone on new points; active by default.
  SectionBuilder& zone(std::int32_t num_zone, std::int32_t type, std::int32_t materiau, const Points& points,
                       bool active = true) {
    std::vector<std::int32_t> numeros;
    SC2_STATUT s;
    for (const auto& p : points) {
      SC2_CREER_POINT(numero_, ++dernier_point_, p[0], p[1], s);
      EXPECT_EQ(s.code, 0);
      numeros.push_back(dernier_point_);
    }
    SC2_CREER_ZONE(numero_, num_zone, type, materiau, numeros, s);
    EXPECT_EQ(s.code, 0) << "zone " << num_zone;
    if (active) activer(num_zone, true);
    return *this;
  }
  SectionBuilder& mere(std::int32_t num_zone, std::int32_t num_mere) {
    SC2_STATUT s;
    SC2_FIXER_NUM_ZONE_MERE(numero_, num_zone, num_mere, s);
    EXPECT_EQ(s.code, 0);
    return *this;
  }
  SectionBuilder& parametres(std::int32_t num_zone, double matiere, double encombrement) {
    SC2_STATUT s;
    SC2_FIXER_PARAM_ZONE(numero_, num_zone, matiere, encombrement, s);
    EXPECT_EQ(s.code, 0);
    return *this;
  }
  SectionBuilder& remplissage(std::int32_t num_zone, double c) {
    SC2_STATUT s;
    SC2_FIXER_C_REMPLISSAGE(numero_, num_zone, c, s);
    EXPECT_EQ(s.code, 0);
    return *this;
  }
  SectionBuilder& activer(std::int32_t num_zone, bool active) {
    SC2_STATUT s;
    SC2_ACTIVER_ZONE(numero_, num_zone, active, false, s);
    EXPECT_EQ(s.code, 0);
    return *this;
  }
  SectionBuilder& deformation(std::int32_t num_zone, std::int32_t type, std::array<double, 3> plan) {
    SC2_STATUT s;
    SC2_FIXER_DEFORM_ZONE(numero_, num_zone, false, type, plan, s);
    EXPECT_EQ(s.code, 0);
    return *this;
  }
  GBD_SECT& section() {
    SC2_STATUT s;
    return *GBD_SECT_LST_CHERCHER(numero_, s);
  }
  // Builds the calculation model for the limit state; gives the status.
  SC2_STATUT modele(std::int32_t etat_lim) {
    SC2_STATUT s;
    EFF_SECTION_CALCUL(section(), etat_lim, s);
    return s;
  }

 private:
  std::int32_t numero_;
  std::int32_t dernier_point_ = 0;
};

// The corners of the rectangle [y0, y1] x [z0, z1], counter-clockwise.
inline Points Rectangle(double y0, double z0, double y1, double z1) {
  return {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}};
}

// A rectangle b x h centred on (yc, zc), counter-clockwise.
inline Points RectangleCentre(double b, double h, double yc = 0.0, double zc = 0.0) {
  return Rectangle(yc - b / 2, zc - h / 2, yc + b / 2, zc + h / 2);
}

struct Boite {
  double y0, z0, y1, z1;
};

// Efforts (N, My, Mz) of the stress function over axis-aligned boxes by
// Gauss-Legendre rules of three points on a grid of n x n cells per box.
inline std::array<double, 3> BruteForce(const std::vector<Boite>& boites, const std::function<double(double)>& sigma,
                                        const std::array<double, 3>& plan, int n = 200) {
  const double x[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)};
  const double w[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  std::array<double, 3> e = {0.0, 0.0, 0.0};
  for (const Boite& b : boites) {
    const double hy = (b.y1 - b.y0) / n;
    const double hz = (b.z1 - b.z0) / n;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int a = 0; a < 3; ++a)
          for (int c = 0; c < 3; ++c) {
            const double y = b.y0 + hy * (i + 0.5 + 0.5 * x[a]);
            const double z = b.z0 + hz * (j + 0.5 + 0.5 * x[c]);
            const double poids = w[a] * w[c] * hy * hz / 4.0;
            const double s = sigma(plan[0] + plan[1] * z - plan[2] * y) * poids;
            e[0] += s;
            e[1] += s * z;
            e[2] -= s * y;
          }
  }
  return e;
}

// The stored law of a pair.
inline const GBD_LOI& LoiStockee(std::int32_t materiau, std::int32_t etat_lim) {
  const GBD_LOI* loi = Loi(materiau, etat_lim);
  EXPECT_NE(loi, nullptr);
  return *loi;
}

}  // namespace kvo::testing
