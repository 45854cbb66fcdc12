// Test support for the creep mechanics: a fixture starting from reset_all,
// the linear laws of SC2_LOI_LIN_BILIN, creep switches on zones, and the
// stage rule worked out on uniform strains to derive the expected planes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/run_context.h"
#include "engine/creep/creep_model.h"
#include "engine/laws/law_builders.h"
#include "engine/store/zone_interface.h"
#include "engine/support/mechanics_test_support.h"

namespace kvo::testing {

// Resets every module state at construction, before the members of a
// derived fixture build their sections, and again at the end.
class CreepFixture : public ::testing::Test {
 protected:
  CreepFixture() { reset_all(); }
  void TearDown() override { reset_all(); }
};

// A law of SC2_LOI_LIN_BILIN (type 10010 E·ε or 10020 0 below zero, E·ε
// above), with an optional upper stress limit (strain bound limit / E).
inline void LoiLin(std::int32_t materiau, std::int32_t etat, std::int32_t type, double module,
                   std::optional<std::int32_t> trou = std::nullopt, std::optional<double> sigma_max = std::nullopt) {
  SC2_STATUT s;
  SC2_LOI_LIN_BILIN(materiau, etat, type, module, std::nullopt, sigma_max, trou, s);
  ASSERT_EQ(s.code, 0);
}

// Makes the zone creep with the coefficient.
inline void Fluante(std::int32_t num_zone, double c_fluage, std::int32_t num_section = 1) {
  SC2_STATUT s;
  SC2_FIXER_FLUANTE(num_section, num_zone, true, s);
  ASSERT_EQ(s.code, 0);
  SC2_FIXER_C_FLUAGE(num_section, num_zone, c_fluage, s);
  ASSERT_EQ(s.code, 0);
}

// Builds the creep model of the builder's section; its status.
inline SC2_STATUT ModeleFluage(SectionBuilder& b, std::int32_t etat) {
  SC2_STATUT s;
  creep::EFF_G_SECTION_CALCUL(b.section(), etat, s);
  return s;
}

// The stage rule on a uniform strain: the creep strain of stage k is phi
// times the mechanical strains of stages 1 to k - 1 weighted 1/2^(k-2) for
// the first and 1/2^(k-i) for the others.
inline double FluageEtape(const std::vector<double>& meca, double phi) {
  const int k = static_cast<int>(meca.size()) + 1;
  double s = 0.0;
  for (int i = 1; i < k; ++i) s += std::pow(0.5, i == 1 ? k - 2 : k - i) * meca[static_cast<std::size_t>(i - 1)];
  return phi * s;
}

// The mechanical strains of the stages whose total strains are given.
inline std::vector<double> Mecaniques(const std::vector<double>& totales, double phi) {
  std::vector<double> meca;
  for (const double t : totales) meca.push_back(t - (meca.empty() ? 0.0 : FluageEtape(meca, phi)));
  return meca;
}

// The uniform strain of the next stage after the given ones that balances n
// over a creeping part of stiffness ea_c and a part of stiffness ea_s that
// does not creep: ea_c (e - creep) + ea_s e = n.
inline double EtapeSuivante(const std::vector<double>& precedentes, double phi, double ea_c, double ea_s, double n) {
  const double fluage = precedentes.empty() ? 0.0 : FluageEtape(Mecaniques(precedentes, phi), phi);
  return (n + ea_c * fluage) / (ea_c + ea_s);
}

// The permanent passes on uniform strains from the zero plane: the strains
// found pass after pass, at most ten, until one changes by no more than 0.001.
inline std::vector<double> PassesPermanentes(double phi, double ea_c, double ea_s, double n) {
  std::vector<double> plans;
  double plan = 0.0;
  double variation = 1.0;
  while (variation > double(0.001f) && plans.size() < 10) {
    const double ancien = plan;
    plan = EtapeSuivante(plans, phi, ea_c, ea_s, n);
    plans.push_back(plan);
    variation = std::abs(plan - ancien) / std::abs(plan);
  }
  return plans;
}

}  // namespace kvo::testing
