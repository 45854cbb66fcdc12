// Test support for the calculation and cable interface: the prestressed
// rectangle that the cable tests and the characteristics tests share, with
// all its laws linear.
//
// Concrete 0.3 x 0.5 centred on the origin (zone 1, material 1, E = 30000
// under limit state A, 10000 under B); one cable (zone 2, material 2, daughter
// of zone 1) at (0, -0.15) of area 1.5e-3, E = 195000 under A and 190000
// under B, its laws taking nothing off the concrete.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"
#include "engine/support/mechanics_test_support.h"
#include "engine/store/status.h"
#include "engine/store/zone.h"

namespace kvo::testing {

inline constexpr std::int32_t SECTION = 1;
inline constexpr std::int32_t BETON = 1;
inline constexpr std::int32_t ACIER = 2;
inline constexpr std::int32_t ETAT_A = 6;
inline constexpr std::int32_t ETAT_B = 4;
inline constexpr std::int32_t ZONE_BETON = 1;
inline constexpr std::int32_t ZONE_CABLE = 2;

// A linear law E·strain for the material and limit state.
inline void LoiLineaire(std::int32_t materiau, std::int32_t etat, double module,
                        std::optional<std::int32_t> trou = std::nullopt,
                        std::optional<double> sigma_min = std::nullopt,
                        std::optional<double> sigma_max = std::nullopt) {
  SC2_STATUT s;
  SC2_LOI_LIN_BILIN(materiau, etat, LOI_LINEAIRE, module, sigma_min, sigma_max, trou, s);
  ASSERT_EQ(s.code, 0);
}

// The prestressed rectangle, its cable active but not tensioned.
inline void SectionPrecontrainte(bool cable_actif = true) {
  LoiLineaire(BETON, ETAT_A, 30000.0);
  LoiLineaire(BETON, ETAT_B, 10000.0);
  LoiLineaire(ACIER, ETAT_A, 195000.0, TYPE_TROU_SANS_TROU);
  LoiLineaire(ACIER, ETAT_B, 190000.0, TYPE_TROU_SANS_TROU);
  SectionBuilder(SECTION)
      .zone(ZONE_BETON, ZONE_TYPE_CONTOUR, BETON, RectangleCentre(0.3, 0.5))
      .zone(ZONE_CABLE, ZONE_TYPE_NUAGE, ACIER, {{0.0, -0.15}}, cable_actif)
      .mere(ZONE_CABLE, ZONE_BETON)
      .parametres(ZONE_CABLE, 1.5e-3, 1.5e-3);
}

// The law modification and reference strains of a zone.
struct EtatZone {
  std::array<double, 4> modif;
  std::array<double, 2> epsilon_m_z;
};

inline EtatZone LireEtat(std::int32_t num_zone, std::int32_t num_section = SECTION) {
  EtatZone e{};
  SC2_STATUT s;
  SC2_LIRE_MODIF_LOIS_ZONE(num_section, num_zone, e.modif[0], e.modif[1], e.modif[2], e.modif[3],
                           e.epsilon_m_z[0], e.epsilon_m_z[1], s);
  EXPECT_EQ(s.code, 0);
  return e;
}

// Relative closeness for values derived by hand to seven digits.
inline ::testing::AssertionResult Proche(double vu, double attendu, double relatif = 1e-6) {
  if (std::abs(vu - attendu) <= relatif * std::abs(attendu)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << vu << " instead of " << attendu;
}

}  // namespace kvo::testing
