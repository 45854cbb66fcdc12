// A tie whose capacity is known by hand, for the tests of the design's
// judge and of the capacities it gives: two designable rows of two bars at
// z = +/-0.2, 5 cm2 a bar, 20 cm2 in all, so that pure tension is carried
// up to A fyd = 20e-4 x 500 / 1.15 = 0.869565 MN (the concrete carries no
// tension; the steel's plateau is its capacity).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_fixture.h"
#include "engine/store/section.h"

namespace kvo::testing {

inline const double CAPACITE = 20e-4 * FYD;  // MN, pure tension

class TirantFixture : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    Section(acier(), {Paire(0.1, 0.2), Paire(0.1, -0.2)});
    Sauver();
    // The judge runs within a design, which leaves the designable zones
    // active: one is made first, then the coefficients are set.
    ASSERT_EQ(Dimensionner({{-0.5, 0.0, 0.0}}).code, 0);
    FixerCoefficient(2, 5.0);
    FixerCoefficient(3, 5.0);
    DIM_CONTEXTE& d = dim_contexte();
    SC2_STATUT s;
    d.GLOB_SECTION = GBD_SECT_LST_CHERCHER(SECT, s);
    ASSERT_EQ(s.code, 0);
    d.GLOB_PT_ZONES.clear();
    for (GBD_ZONE* z = GBD_SECT_PREMIERE_ZONE(*d.GLOB_SECTION); z != nullptr;
         z = GBD_SECT_ZONE_SUIVANTE(*d.GLOB_SECTION))
      d.GLOB_PT_ZONES.push_back(z);
  }
  // The bars' steel: elastic and perfectly plastic, unless a case's own.
  virtual Acier acier() const { return {}; }
  // Pure tension (N < 0) of the given fractions of the capacity.
  static std::vector<std::array<double, 3>> Tractions(const std::vector<double>& parts) {
    std::vector<std::array<double, 3>> e;
    for (const double p : parts) e.push_back({-p * CAPACITE, 0.0, 0.0});
    return e;
  }
};

}  // namespace kvo::testing
