// The section's evaluation at the zero plane, kept per model and per set of
// fill coefficients: what it hands back is the fresh integration, bit for
// bit, after every kind of change of the model, and the integrations it
// spares are counted.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/equilibrium.h"
#include "engine/mechanics/potential_search.h"
#include "engine/mechanics/section_model.h"
#include "engine/support/mechanics_test_support.h"

namespace kvo {
namespace {

using testing::RectangleCentre;
using testing::SectionBuilder;

using Efforts = std::array<double, 3>;
using Raideur = std::array<double, 6>;

constexpr Efforts PLAN_NUL = {0.0, 0.0, 0.0};

struct Evaluation {
  Efforts e{};
  Raideur k{};
  SC2_STATUT s;
};

Evaluation Evaluer(const Efforts& plan = PLAN_NUL) {
  Evaluation v;
  EFF_EFFORTS_SECTION(plan, v.e, &v.k, &v.s);
  return v;
}

template <std::size_t N>
bool MemesBitsKeptEvaluation(const std::array<double, N>& a, const std::array<double, N>& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
  return true;
}

// Linear laws: concrete E = 1000 (material 1), steel E = 200000 within the
// bounds (-0.001, 0.002) (material 2). Zone 1: the plain rectangle 1 x 2
// centred on the origin. Zone 2: two bars of 1e-3 at (0, +-0.5) in zone 1,
// taking their bulk 1e-3 off it, with their own strain 0.003 added to the
// plane: beyond the upper bound at the zero plane. Zone 3: the designable
// square 1 x 1 centred on (3, 0).
class ZeroPlaneEvaluation : public testing::MechanicsFixture {
 protected:
  void SetUp() override {
    MechanicsFixture::SetUp();
    SC2_STATUT s;
    SC2_LOI_LIN_BILIN(1, 1, LOI_LINEAIRE, 1000.0, std::nullopt, std::nullopt, TYPE_TROU_ENCOMBREMENT, s);
    SC2_LOI_LIN_BILIN(2, 1, LOI_LINEAIRE, 200000.0, std::nullopt, std::nullopt, TYPE_TROU_ENCOMBREMENT, s);
    SC2_FIXER_BORNES_LOI(2, 1, -0.001, 0.002, s);
    ASSERT_EQ(s.code, 0);
    sb_.emplace();  // the section made on the engine just reset
    sb_->zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(1.0, 2.0))
        .zone(2, ZONE_TYPE_NUAGE, 2, {{0.0, 0.5}, {0.0, -0.5}})
        .parametres(2, 1e-3, 1e-3)
        .mere(2, 1)
        .deformation(2, TYPE_DEFORM_AJOUTEE, {0.003, 0.0, 0.0})
        .zone(3, ZONE_TYPE_CONTOUR_DIMENSIONNABLE, 1, RectangleCentre(1.0, 1.0, 3.0, 0.0));
    ASSERT_EQ(sb_->modele(1).code, 0);
    equilibrium_counts() = {};
  }

  static bool Fixer(double c2, double c3) {
    const std::vector<std::int32_t> rangs = {2, 3};
    const std::vector<double> coefficients = {c2, c3};
    return EFF_FIXER_REMPLISSAGES(rangs, coefficients);
  }

  std::optional<SectionBuilder> sb_;
};

// Each step changes the model, then the zero-plane evaluation that follows
// (kept or not) must give the hand values of the new model and the fresh
// integration's doubles. The fresh one of a step is kept in turn, so that a
// kept evaluation of the model before the change is what the next step would
// wrongly find.
TEST_F(ZeroPlaneEvaluation, WhatIsHandedBackIsTheFreshIntegrationAfterEveryChange) {
  struct Pas {
    const char* quoi;
    std::function<void()> changer;
    double c2, c3;   // fill coefficients of the bars and of the designable square
    double propre;   // the bars' own strain
  };
  const std::vector<Pas> pas = {
      {"built", [] {}, 1.0, 1.0, 0.003},
      {"coefficients set in place", [] { ASSERT_TRUE(Fixer(0.5, 0.25)); }, 0.5, 0.25, 0.003},
      {"the bars at 0", [] { ASSERT_TRUE(Fixer(0.0, 0.25)); }, 0.0, 0.25, 0.003},
      {"the bars back", [] { ASSERT_TRUE(Fixer(0.5, 0.25)); }, 0.5, 0.25, 0.003},
      // Built again on other data with the coefficients of the first build:
      // the same coefficients, bit for bit, on another model.
      {"built again",
       [this] {
         sb_->deformation(2, TYPE_DEFORM_AJOUTEE, {0.001, 0.0, 0.0});
         ASSERT_EQ(sb_->modele(1).code, 0);
       },
       1.0, 1.0, 0.001},
      {"an entry's own strain changed in place",
       [] {
         section_model().entree(2).DEFORM_ZONE = {0.003, 0.0, 0.0};
         EFF_MODELE_MODIFIE();
       },
       1.0, 1.0, 0.003},
  };
  for (const Pas& p : pas) {
    p.changer();
    const Evaluation gardee = Evaluer();
    // By hand: the bars carry 200000 x propre x 1e-3 each and stiffen by
    // 200000 x 1e-3 each, at z = +-0.5 (K22 = 200000 x 1e-3 x 2 x 0.25);
    // the concrete 1000 x (2 - c2 x 2e-3), K22 = 1000 x (8/12 - c2 x 2e-3 x
    // 0.25), K33 = 1000 x 2/12; the square 1000 x c3, K22 = 1000 x c3 / 12,
    // K33 = 1000 x c3 x (1/12 + 9).
    EXPECT_NEAR(gardee.e[0], p.c2 * 200000.0 * p.propre * 2e-3, 1e-12) << p.quoi;
    EXPECT_EQ(gardee.e[1], 0.0) << p.quoi;
    EXPECT_NEAR(gardee.k[0], p.c2 * 400.0 + 1000.0 * (2.0 - p.c2 * 2e-3) + 1000.0 * p.c3, 1e-9) << p.quoi;
    EXPECT_NEAR(gardee.k[2], p.c2 * 100.0 + 1000.0 * (8.0 / 12.0 - p.c2 * 5e-4) + 1000.0 * p.c3 / 12.0, 1e-9)
        << p.quoi;
    EXPECT_NEAR(gardee.k[5], 1000.0 * p.c3 * (1.0 / 12.0 + 9.0) + 1000.0 * 2.0 / 12.0, 1e-9) << p.quoi;
    const bool au_dela = p.c2 != 0.0 && p.propre > 0.002;
    EXPECT_EQ(gardee.s.code, au_dela ? ERR_EPSILON_LIM : 0) << p.quoi;
    EXPECT_EQ(gardee.s.detail, au_dela ? 2 : 0) << p.quoi;

    EFF_MODELE_MODIFIE();
    const Evaluation fraiche = Evaluer();
    EXPECT_TRUE(MemesBitsKeptEvaluation(gardee.e, fraiche.e)) << p.quoi;
    EXPECT_TRUE(MemesBitsKeptEvaluation(gardee.k, fraiche.k)) << p.quoi;
    EXPECT_EQ(gardee.s.code, fraiche.s.code) << p.quoi;
    EXPECT_EQ(gardee.s.detail, fraiche.s.detail) << p.quoi;
    // And kept: the next one is handed back, the same doubles again.
    const std::int64_t epargnees = equilibrium_counts().evaluations_epargnees;
    const Evaluation encore = Evaluer();
    EXPECT_EQ(equilibrium_counts().evaluations_epargnees, epargnees + 1) << p.quoi;
    EXPECT_TRUE(MemesBitsKeptEvaluation(encore.e, fraiche.e) && MemesBitsKeptEvaluation(encore.k, fraiche.k)) << p.quoi;
  }
}

// A caller that asks for less than the whole evaluation gets the same
// doubles as one that asks for all of it, kept or not; no caller's status
// is left unwritten.
TEST_F(ZeroPlaneEvaluation, PartialRequestsGetTheSameDoubles) {
  Efforts seul;
  EFF_EFFORTS_SECTION(PLAN_NUL, seul);  // integrated whole and kept
  const Evaluation tout = Evaluer();    // handed back
  EXPECT_EQ(equilibrium_counts().evaluations_epargnees, 1);
  EXPECT_TRUE(MemesBitsKeptEvaluation(seul, tout.e));
  SC2_STATUT s = {1, 1};
  Efforts e;
  EFF_EFFORTS_SECTION(PLAN_NUL, e, nullptr, &s);
  EXPECT_EQ(s.code, ERR_EPSILON_LIM);
  EXPECT_EQ(s.detail, 2);
  ASSERT_TRUE(Fixer(0.0, 1.0));
  s = {1, 1};
  EFF_EFFORTS_SECTION(PLAN_NUL, e, nullptr, &s);  // integrated: no verdict left from before
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(e[0], 0.0);
}

// Two sets of coefficients are kept: the one met last stays when a third
// comes. Only the zero plane (+0, +0, +0) is kept.
TEST_F(ZeroPlaneEvaluation, TheTwoSetsMetLastAreKept) {
  struct Cas {
    double c2, c3;
    bool epargnee;
  };
  const std::vector<Cas> suite = {{1.0, 1.0, false}, {0.5, 0.5, false}, {1.0, 1.0, true},  {0.5, 0.5, true},
                                  {1.0, 1.0, true},  {0.2, 0.2, false}, {1.0, 1.0, true},  {0.5, 0.5, false},
                                  {0.2, 0.2, false}, {0.5, 0.5, true}};
  for (std::size_t i = 0; i < suite.size(); ++i) {
    ASSERT_TRUE(Fixer(suite[i].c2, suite[i].c3));
    const std::int64_t avant = equilibrium_counts().evaluations_epargnees;
    const Evaluation v = Evaluer();
    EXPECT_EQ(equilibrium_counts().evaluations_epargnees - avant, suite[i].epargnee ? 1 : 0) << "step " << i;
    EXPECT_NEAR(v.k[0], suite[i].c2 * 400.0 + 1000.0 * (2.0 - suite[i].c2 * 2e-3) + 1000.0 * suite[i].c3, 1e-9)
        << "step " << i;
  }
  const std::int64_t avant = equilibrium_counts().evaluations_epargnees;
  for (const Efforts& plan : std::vector<Efforts>{{-0.0, 0.0, 0.0}, {0.0, -0.0, 0.0}, {0.0, 0.0, 1e-300}}) Evaluer(plan);
  EXPECT_EQ(equilibrium_counts().evaluations_epargnees, avant);
  EXPECT_EQ(equilibrium_counts().evaluations, static_cast<std::int64_t>(suite.size()) + 3);
}

// Every Newton search from the zero plane after the first on a model starts
// from the kept evaluation, and finds the same plane as without it.
TEST_F(ZeroPlaneEvaluation, NewtonSearchesFromTheZeroPlaneSpareTheirFirstEvaluation) {
  ASSERT_TRUE(Fixer(0.0, 1.0));  // no bar beyond its bound
  const std::vector<Efforts> cibles = {{1.0, 0.2, 0.0}, {-0.5, 0.0, 0.3}, {2.0, -0.1, 0.1}, {0.7, 0.05, -0.2}};
  std::vector<Efforts> plans;
  for (const Efforts& cible : cibles) {
    Efforts d = PLAN_NUL;
    SC2_STATUT s;
    EFF_SOLLICITER_SECTION_NEWTON(true, cible, d, s);
    ASSERT_EQ(s.code, 0);
    plans.push_back(d);
  }
  const EquilibriumCounts comptes = equilibrium_counts();
  EXPECT_EQ(comptes.recherches, 4);
  EXPECT_EQ(comptes.evaluations_epargnees, 3);
  // The same searches, each on a model whose kept evaluation is forgotten.
  for (std::size_t i = 0; i < cibles.size(); ++i) {
    EFF_MODELE_MODIFIE();
    Efforts d = PLAN_NUL;
    SC2_STATUT s;
    EFF_SOLLICITER_SECTION_NEWTON(true, cibles[i], d, s);
    EXPECT_TRUE(MemesBitsKeptEvaluation(d, plans[i])) << i;
  }
  EXPECT_EQ(equilibrium_counts().evaluations_epargnees, 3);
  // By hand, the first (1, 0.2, 0): N = 3000 D0 - 3000 D2 (the square's
  // area 1 at y = 3), Mz = -3000 D0 + 1000 (2/12 + 1/12 + 9) D2 = 0, so
  // D2 = 3000 D0 / 9250 and D0 = 9250 / 18.75e6; My = 1000 (8/12 + 1/12) D1
  // = 0.2.
  EXPECT_NEAR(plans[0][0], 9250.0 / 18.75e6, 1e-12);
  EXPECT_NEAR(plans[0][1], 0.2 / 750.0, 1e-12);
  EXPECT_NEAR(plans[0][2], 3000.0 / 18.75e6, 1e-12);
}

}  // namespace
}  // namespace kvo
