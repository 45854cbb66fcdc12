// Test support for the prestressed justifications and their steps: a
// prestressed concrete C30/37, T15 strands (E 195000) and wires F16 (E
// 205000), and the beam SBP 0.30 x 0.50 centred on the origin holding the
// strand CAB (600 mm2 at z = -0.08, point 1) and the wire FIL (200 mm2 at
// z = 0.1, point 2), read by the real decoders with the blocks given.
//
// Hand values: Ecm = 22000·3.8^0.3 = 32836.57 MPa; the strand's ELS law is
// elastic to its tensions here, so a tension T lies at the strain -T/Ep.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "checks/justification_test_support.h"
#include "engine/store/status.h"
#include "engine/store/zone_interface.h"
#include "sections/section_calculation.h"
#include "sections/section_queries.h"

namespace kvo::testing {

// The concrete (with the coating coefficient given, when asked, for ELS_CAR
// in service), the strand and the wire.
inline std::string materiaux_precontrainte(bool coefficient_enrobage = false) {
  return std::string("MATE BETO C30P TITR 'C30/37 BP' FCK 30 PREC OUI FATI TOUS NON\n") +
         (coefficient_enrobage ? "  SITU EXPL SERV TITR 'S' PARA COEF ELS CARA ENRO 0.1 FIN_PARA FIN_SITU\n" : "") +
         "FIN_MATE\n"
         "MATE PREC T15 TITR 'Torons' FP01 1640 FPK 1860 FIN_MATE\n"
         "MATE PREC F16 TITR 'Fils' FP01 1500 FPK 1770 TYPE FIL FIN_MATE\n";
}

inline const char* const kPoutreBP =
    "SECT SBP TITR 'Poutre BP'\n"
    " CONT BETON TITR 'Beton' MATE C30P RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
    "  PREC CAB TITR 'Cable' MATE T15 AIRE 600 POIN NUME 1 Y 0.0 Z -0.08 FIN_POIN FIN_PREC\n"
    "  PREC FIL TITR 'Fils' MATE F16 AIRE 200 POIN NUME 2 Y 0.0 Z 0.1 FIN_POIN FIN_PREC\n"
    " FIN_CONT\n"
    "FIN_SECT\n";

inline constexpr double kEcm = 32836.57;
inline constexpr double kEpToron = 195000.0;
inline constexpr double kEpFil = 205000.0;

// The law modification and reference strains of a cable, and its activity.
struct EtatCable {
  double m1 = 0.0, m2 = 0.0, m3 = 0.0, m4 = 0.0, e1 = 0.0, e2 = 0.0;
  bool active = false;
};

inline EtatCable lire_cable(std::int32_t section, std::int32_t zone) {
  EtatCable c;
  SC2_STATUT statut;
  SC2_LIRE_MODIF_LOIS_ZONE(section, zone, c.m1, c.m2, c.m3, c.m4, c.e1, c.e2, statut);
  EXPECT_EQ(statut.code, 0);
  SC2_ACTIVITE_ZONE(section, zone, c.active, statut);
  return c;
}

// The engine zones of the two cables of SBP.
inline std::int32_t zone_cab() { return KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "CAB", 1); }
inline std::int32_t zone_fil() { return KVO_GET_NUMERO_SC2_CABLE_SECTION("SBP", "FIL", 2); }

// SBP prepared under the limit state of service, its cables off, the
// geometric frame; its engine numbers.
inline SectionCalculation preparer_sbp(std::string_view etat_limite = "ELS_CAR") {
  bool erreur = false;
  const std::optional<SectionCalculation> calcul =
      prepare_section_calculation("SBP", "EXPLOITATION_SERVICE", etat_limite, false, "Justification impossible",
                                  erreur, std::array<double, 3>{0.0, 0.0, 0.0});
  EXPECT_TRUE(calcul.has_value());
  return calcul.value_or(SectionCalculation{});
}

}  // namespace kvo::testing
