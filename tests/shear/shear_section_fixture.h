// Test support for the shear section: thin-walled sections given as points
// and walls, optionally cut to a step, copied into a shear section object
// the way the calculation driver fills it (points first, then walls).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "shear/shear_section.h"
#include "wall_fixture.h"

namespace kvo::testing {

struct PointDonne {
  double y, z;
};
struct ParoiDonnee {
  std::int32_t debut, fin;  // positions from 1
  double t1, t2;
};
struct SectionDonnee {
  std::vector<PointDonne> points;
  std::vector<ParoiDonnee> parois;
};

inline CIS_DEFINITION_SECTION_EN_PAROIS as_wall_set(const SectionDonnee& d) {
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  std::int32_t k = 0;
  for (const PointDonne& p : d.points) add_point(set, ++k, p.y, p.z);
  k = 0;
  for (const ParoiDonnee& w : d.parois) add_wall(set, ++k, w.debut, w.fin, w.t1, w.t2);
  return set;
}

// Copies every point, then every wall of the set into a new section.
inline void load(CIS_CISAILLEMENT_SECTION& section, CIS_DEFINITION_SECTION_EN_PAROIS& set) {
  const std::int32_t np = VECTOR_NOMBRE(set.M_PAROIS), nj = VECTOR_NOMBRE(set.M_POINTS_JONCTION);
  section.CIS_CREER_SECTION(np, nj);
  for (std::int32_t j = 1; j <= nj; ++j) section.CIS_SET_POINT_JONCTION(j, point_at(set, j));
  for (std::int32_t i = 1; i <= np; ++i) section.CIS_SET_PAROI(i, wall_at(set, i));
}

// The section filled from the data, cut to the step when one is given, and
// computed; the computation must succeed.
inline void compute(CIS_CISAILLEMENT_SECTION& section, const SectionDonnee& d, double pas = 0.0) {
  CIS_DEFINITION_SECTION_EN_PAROIS set = as_wall_set(d);
  if (pas > 0.0) {
    CIS_DEFINITION_SECTION_EN_PAROIS cut;
    ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, pas, cut));
    load(section, cut);
  } else {
    load(section, set);
  }
  bool erreur = true;
  section.CIS_CALCUL_CISAILLEMENT_TORSION(erreur);
  ASSERT_FALSE(erreur);
}

// Equal to 1e-9 relative, or to 1e-12 absolute for an expected zero.
inline ::testing::AssertionResult close_to(double actual, double expected, double relative = 1e-9) {
  const double tol = expected == 0.0 ? 1e-12 : relative * std::abs(expected);
  if (std::abs(actual - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

// Sections used by several suites (m).
// One wall along y, t 0.02, L 0.5.
inline SectionDonnee une_paroi() { return {{{-0.25, 0}, {0.25, 0}}, {{1, 2, 0.02, 0.02}}}; }

// I section: flanges 0.3 x 0.02 at z = +-0.25 split at the web, web 0.01;
// with the web cut at z = 0 when asked.
inline SectionDonnee section_i(bool ame_coupee = false) {
  SectionDonnee d{{{-0.15, 0.25}, {0, 0.25}, {0.15, 0.25}, {-0.15, -0.25}, {0, -0.25}, {0.15, -0.25}},
                  {{1, 2, 0.02, 0.02}, {2, 3, 0.02, 0.02}, {4, 5, 0.02, 0.02}, {5, 6, 0.02, 0.02}}};
  if (ame_coupee) {
    d.points.push_back({0, 0});
    d.parois.push_back({2, 7, 0.01, 0.01});
    d.parois.push_back({7, 5, 0.01, 0.01});
  } else {
    d.parois.push_back({2, 5, 0.01, 0.01});
  }
  return d;
}

// Channel: web (0, 0.2)-(0, -0.2), flanges to y = 0.15, t 0.01.
inline SectionDonnee section_u() {
  return {{{0.15, 0.2}, {0, 0.2}, {0, -0.2}, {0.15, -0.2}}, {{1, 2, 0.01, 0.01}, {2, 3, 0.01, 0.01}, {3, 4, 0.01, 0.01}}};
}

// Rectangular tube, mean lines 0.9 (along y) x 0.5 (along z), t 0.1.
inline SectionDonnee tube() {
  return {{{-0.45, -0.25}, {0.45, -0.25}, {0.45, 0.25}, {-0.45, 0.25}},
          {{1, 2, 0.1, 0.1}, {2, 3, 0.1, 0.1}, {3, 4, 0.1, 0.1}, {4, 1, 0.1, 0.1}}};
}

}  // namespace kvo::testing
