// Test support for the design optimiser: the reinforced rectangle of its
// hand-derived cases and a design trace read back as text.
//
// Concrete 0.3 x 0.5 centred on the origin (zone 1, material 1), the
// parabola-rectangle law 20 MPa, 2 ‰, 3.5 ‰; steel (material 2) the plateau
// law E = 200000, fyd = 500 / 1.15 (single precision), hole type 2002.
// Designable bar clouds (zones 2, 3, ...) given without matter, so that the
// set-up gives 1e-4 per bar; one saved state (1) in which every zone is
// active; limit state 1.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "engine/interface/calculation_interface.h"
#include "engine/optimiser/design.h"
#include "engine/optimiser/design_data.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/laws/law_builders.h"
#include "engine/store/state_interface.h"
#include "engine/store/trace.h"
#include "engine/store/zone_interface.h"
#include "engine/support/engine_test_support.h"
#include "engine/support/mechanics_test_support.h"

namespace kvo::testing {

inline constexpr std::int32_t SECT = 1;
inline constexpr std::int32_t MAT_BETON = 1;
inline constexpr std::int32_t MAT_ACIER = 2;
inline constexpr std::int32_t ELS = 1;  // the limit state of every loading
inline constexpr std::int32_t ETAT = 1; // the saved state of every loading
inline const double FYD = 500.0 / double(1.15f);

// The steel of a case: ultimate stress and strain, compressed steel working.
struct Acier {
  std::optional<double> fu;
  std::optional<double> eu;
  bool comprimes = true;
};

// Fresh engine and design data; the trace file, when asked, in a temporary
// file read back by Trace().
class DesignFixture : public ::testing::Test {
 protected:
  void SetUp() override { reset_all(); }
  void TearDown() override {
    SC2_CLORE_TRACE_DIMENSIONNEMENT();
    if (!chemin_.empty()) std::filesystem::remove(chemin_);
    reset_all();
  }

  // The rectangle with the given designable clouds (points of each cloud).
  SectionBuilder Section(const Acier& acier, const std::vector<Points>& nuages) {
    SC2_STATUT s;
    SC2_LOI_PARABOLE_RECTANGLE(MAT_BETON, ELS, 20.0, 0.002, 0.0035, s);
    EXPECT_EQ(s.code, 0);
    SC2_LOI_PASSIF_PALIER(MAT_ACIER, ELS, 200000.0, FYD, acier.fu, acier.eu, acier.comprimes, s);
    EXPECT_EQ(s.code, 0);
    SectionBuilder b(SECT);
    b.zone(1, ZONE_TYPE_CONTOUR, MAT_BETON, RectangleCentre(0.3, 0.5));
    for (std::size_t k = 0; k < nuages.size(); ++k) {
      const auto z = static_cast<std::int32_t>(k + 2);
      b.zone(z, ZONE_TYPE_NUAGE, MAT_ACIER, nuages[k]);
      SC2_FIXER_DIMENSIONNABLE(SECT, z, true, s);
      EXPECT_EQ(s.code, 0);
    }
    return b;
  }
  static void Sauver(std::int32_t etat = ETAT) {
    SC2_STATUT s;
    const std::array<double, 3> zero = {0.0, 0.0, 0.0};
    SC2_CREER_ETAT(SECT, etat, zero, s);
    ASSERT_EQ(s.code, 0);
  }
  // Designs the section for one loading per column of efforts.
  static SC2_STATUT Dimensionner(const std::vector<std::array<double, 3>>& efforts,
                                 std::optional<std::int32_t> option = 1) {
    const std::vector<std::int32_t> lim(efforts.size(), ELS), etats(efforts.size(), ETAT);
    DiagramTable table(3, static_cast<std::int32_t>(efforts.size()));
    for (std::size_t j = 0; j < efforts.size(); ++j)
      for (std::int32_t c = 0; c < 3; ++c)
        table(c, static_cast<std::int32_t>(j)) = efforts[j][static_cast<std::size_t>(c)];
    SC2_STATUT s;
    SC2_DIMENSIONNER(SECT, lim, etats, table, option, s);
    return s;
  }
  static double Coefficient(std::int32_t zone) {
    double c = -1.0;
    SC2_STATUT s;
    SC2_LIRE_C_REMPLISSAGE(SECT, zone, c, s);
    EXPECT_EQ(s.code, 0);
    return c;
  }
  static void FixerCoefficient(std::int32_t zone, double c) {
    SC2_STATUT s;
    SC2_FIXER_C_REMPLISSAGE(SECT, zone, c, s);
    ASSERT_EQ(s.code, 0);
  }
  // The steel area of a designed cloud of n bars (m²).
  static double Aire(std::int32_t zone, int barres) { return Coefficient(zone) * barres * 1e-4; }

  // The strict solicitation of the efforts under the current coefficients.
  static SC2_STATUT Solliciter(const std::array<double, 3>& efforts, std::array<double, 3>& plan) {
    SC2_STATUT s;
    plan = {0.0, 0.0, 0.0};
    SC2_SOLLICITER_SECTION(true, SECT, ELS, efforts, plan, s);
    return s;
  }

  void OuvrirTrace() {
    chemin_ = std::filesystem::temp_directory_path() /
              ("kvo_dim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(std::random_device{}()) + ".tra");
    SC2_STATUT s;
    SC2_FIXER_TRACE_DIMENSIONNEMENT(99, chemin_.string(), true, false, s);
    ASSERT_EQ(s.code, 0);
  }
  std::string Trace() {
    SC2_CLORE_TRACE_DIMENSIONNEMENT();
    std::ifstream f(chemin_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  std::filesystem::path chemin_;
};

// The bars at (±y, z).
inline Points Paire(double y, double z) { return {{-y, z}, {y, z}}; }

// The two beam rows at z = +/-0.2 as two zones under a skew set: two
// variables, so the design ends on the search over every loading.
class DeuxRangees : public DesignFixture {
 protected:
  void Construire() {
    Section(Acier{}, {Points{{-0.1, 0.2}, {0.1, 0.2}}, Points{{-0.1, -0.2}, {0.1, -0.2}}});
    Sauver();
  }
  static std::vector<std::array<double, 3>> Efforts() {
    return {{-0.1, 0.2, 0.03}, {0.3, -0.1, -0.02}, {-0.2, 0.05, 0.04}, {0.5, 0.15, 0.0}};
  }
};

}  // namespace kvo::testing
