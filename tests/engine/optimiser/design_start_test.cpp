// The areas the design's search starts from, on the tie of
// design_tie_fixture.h (four bars of c cm2 each carry 4 c x 1e-4 x fyd in
// pure tension): the set-up's coefficient S given by hand, a tension of
// 1.2 A fyd at 5 cm2 a bar needs c >= 6 a bar.
#include "engine/optimiser/design_start.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/optimiser/design_support.h"
#include "engine/optimiser/design_tie_fixture.h"
#include "engine/store/zone.h"

namespace kvo::design_start_test {
namespace {

class DesignStart : public testing::TirantFixture {
 protected:
  // Each designable zone's reference area is one bar of 1 cm2 and its
  // set-up coefficient `sauve`; the concrete's are left as they are.
  static void Depart(double sauve) {
    DIM_CONTEXTE& d = dim_contexte();
    d.GLOB_SURFACES.clear();
    d.GLOB_SAUVE_C_REMPL = LOC_COEFFICIENTS_ZONES();
    for (std::size_t i = 0; i < d.GLOB_PT_ZONES.size(); ++i) {
      const bool acier = GBD_ZONE_EST_DIMENSIONNABLE(*d.GLOB_PT_ZONES[i]);
      d.GLOB_SURFACES.push_back(acier ? 1e-4 : 0.0);
      if (acier) d.GLOB_SAUVE_C_REMPL[i] = sauve;
    }
  }
  static void Attendre(double c) {
    EXPECT_NEAR(Coefficient(2), c, 1e-12);
    EXPECT_NEAR(Coefficient(3), c, 1e-12);
  }
};

TEST_F(DesignStart, TheFirstCoefficientsTheJudgeAcceptsAreSet) {
  const struct {
    double part;   // the tension, a fraction of A fyd at 5 cm2 a bar
    double sauve;  // the set-up's coefficient
    DIM_DEPART issue;
    double c;  // the coefficient set
  } cas[] = {
      // Carried as it stands.
      {0.9, 8.0, DIM_DEPART::ACCEPTEES, 5.0},
      // Towards the set-up's 8: 5 + 3 part reaches 6 at the half way.
      {1.2, 8.0, DIM_DEPART::RELEVEES, 6.5},
      // The set-up's 5.5 falls short: 5.5 raised by 1.1 is the first to
      // reach 6.
      {1.2, 5.5, DIM_DEPART::RELEVEES, 6.05},
      // Not even 4 x 5.5 carries 10 A fyd (c >= 50): 16 x 5.5 is the
      // first raise to carry it.
      {10.0, 5.5, DIM_DEPART::RELEVEES, 88.0},
      // Nor 1E6 x 5.5 a tension of 2E6 A fyd (c >= 1E7): the zones keep
      // their 5.
      {2.0e6, 5.5, DIM_DEPART::AUCUNE, 5.0},
  };
  for (const auto& k : cas) {
    FixerCoefficient(2, 5.0);
    FixerCoefficient(3, 5.0);
    Depart(k.sauve);
    const auto efforts = Tractions({k.part});
    const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT);
    DIM_JUGE juge(lim, etat, efforts);
    EXPECT_EQ(DIM_AIRES_DE_DEPART(juge), k.issue) << k.part << " " << k.sauve;
    Attendre(k.c);
  }
}

// A loading whose state the section does not hold ends the start with the
// judge's failure.
TEST_F(DesignStart, AFailedModelEndsTheStart) {
  Depart(8.0);
  const auto efforts = Tractions({0.5});
  const std::vector<std::int32_t> lim(1, testing::ELS), etat(1, testing::ETAT + 999);
  DIM_JUGE juge(lim, etat, efforts);
  EXPECT_EQ(DIM_AIRES_DE_DEPART(juge), DIM_DEPART::PANNE);
  EXPECT_NE(juge.statut().code, 0);
  Attendre(5.0);
}

}  // namespace
}  // namespace kvo::design_start_test
