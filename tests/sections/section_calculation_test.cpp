// The preparation of a section for a calculation: the record on sections
// whose gross centroid is worked by hand, the cables on or off, the load
// frame of the data kept, and a limit state that a material lacks.
#include "sections/section_calculation.h"

#include <array>
#include <optional>
#include <string>

#include "core/text.h"
#include "engine/store/section_interface.h"
#include "engine/store/status.h"
#include "engine/store/zone_interface.h"
#include "materials/material_lookups.h"
#include "sections/section_lookups.h"
#include "sections/sections_test_support.h"

namespace kvo::testing {
namespace {

// The reference rectangle 0.30 x 0.50 with three bars of 25 at z = -0.20, a
// T (web 0.30 x 0.40 under a flange 1.00 x 0.20) and a prestressed beam
// with one cable.
const char* const kSections =
    "SECT POUTRE TITR 'Poutre 0.30 x 0.50'\n"
    " CONT BETON TITR 'Beton' MATE B30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
    "  FERR INF TITR 'Aciers inferieurs' MATE HA500 DIAM 25\n"
    "   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN\n"
    "  FIN_FERR\n"
    " FIN_CONT\n"
    "FIN_SECT\n"
    "SECT TE TITR 'Te'\n"
    " CONT AME TITR 'Ame' MATE B30\n"
    "  POIN NUME 1 Y -0.15 Z -0.4 NUME 2 Y 0.15 Z -0.4 NUME 3 Y 0.15 Z 0 NUME 4 Y -0.15 Z 0 FIN_POIN\n"
    " FIN_CONT\n"
    " CONT TABLE TITR 'Table' MATE B30\n"
    "  POIN NUME 5 Y -0.5 Z 0 NUME 6 Y 0.5 Z 0 NUME 7 Y 0.5 Z 0.2 NUME 8 Y -0.5 Z 0.2 FIN_POIN\n"
    " FIN_CONT\n"
    "FIN_SECT\n"
    "SECT SP TITR 'Precontrainte'\n"
    " CONT C TITR 'Beton' MATE B40\n"
    "  POIN NUME 1 Y -0.2 Z -0.5 NUME 2 Y 0.2 Z -0.5 NUME 3 Y 0.2 Z 0.5 NUME 4 Y -0.2 Z 0.5 FIN_POIN\n"
    "  PREC P TITR 'Cable' MATE T15 AIRE 150 POIN NUME 5 Y 0 Z -0.4 FIN_POIN FIN_PREC\n"
    " FIN_CONT\n"
    "FIN_SECT FIN_\n";

// The situation and limit state that preparer passes in every call; the last test bypasses
// preparer to ask for a pair that gets refused.
constexpr std::string_view kServSectionCalculation = "EXPLOITATION_SERVICE";
constexpr std::string_view kEluDurable = "ELU_DURABLE";

// Resolves the zone by name, then asks it whether it is active under the section's engine number.
// A missing zone is recorded as a failure before false is returned, so an EXPECT_FALSE on a
// misspelt name cannot pass unnoticed.
bool actif_section_calculation(std::string_view section, std::string_view zone) {
  const auto* z = zone_de(KVO_GET_PT_NOM_ZONE_SECTION(section, zone));
  EXPECT_NE(z, nullptr) << zone;
  if (z == nullptr) return false;
  return z->KVO_IS_ZONE_ACTIVEE(KVO_GET_NUMERO_SC2_SECTION(section));
}

// Reads back the load frame the engine store holds, in the order y, z, angle, so a test can
// compare it with the returned record.
std::array<double, 3> repere_moteur(std::int32_t section) {
  std::array<double, 3> r{};
  SC2_STATUT statut;
  SC2_LIRE_REPERE_SOLLICITATION(section, r[0], r[1], r[2], statut);
  EXPECT_EQ(statut.code, 0);
  return r;
}

// Each test gets its own run with kSections already read, so zones activated by one test are not
// carried into the next. Sections are numbered in the order of the data: POUTRE 1, TE 2.
class SectionCalculationTest : public ::testing::Test {
 protected:
  SectionCalculationTest() : run_(kSections) { EXPECT_FALSE(run_.lire()) << run_.console(); }

  // Without repere the frame comes from the gross centroid; with it, the given y, z and angle are
  // kept. erreur_ is not reset here, so it carries over between calls of one test.
  std::optional<SectionCalculation> preparer(std::string_view section, bool avec_cables,
                                             const std::optional<std::array<double, 3>>& repere = std::nullopt) {
    return prepare_section_calculation(section, kServSectionCalculation, kEluDurable, avec_cables, "Justification impossible",
                                       erreur_, repere);
  }

  SectionsRun run_;
  bool erreur_ = false;
};

TEST_F(SectionCalculationTest, GrossCentroidOfTheRectangleLeavesTheBarsOut) {
  const std::optional<SectionCalculation> c = preparer("POUTRE", false);
  ASSERT_TRUE(c.has_value());
  EXPECT_FALSE(erreur_);
  EXPECT_EQ(c->section_number, 1);
  EXPECT_EQ(text::trim_right(c->principal_material), "B30");
  EXPECT_EQ(c->limit_state_number, KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("B30", kServSectionCalculation, kEluDurable));
  // The bars (z = -0.20) would pull the centroid down with any weight.
  EXPECT_NEAR(c->y_g, 0.0, 1e-9);
  // Three bars of 25 are about 0.00147 m2 against 0.15 m2 of concrete: counted even at weight 1
  // they would move z_g to about -0.0019, far beyond this tolerance.
  EXPECT_NEAR(c->z_g, 0.0, 1e-9);
  EXPECT_NEAR(c->angle, 0.0, 1e-9);
  const std::array<double, 3> r = repere_moteur(c->section_number);
  EXPECT_NEAR(r[0], 0.0, 1e-9);
  EXPECT_NEAR(r[1], 0.0, 1e-9);
  EXPECT_NEAR(r[2], 0.0, 1e-9);
  EXPECT_TRUE(actif_section_calculation("POUTRE", "BETON"));
  // Leaving the cables out must not switch off the ordinary bars.
  EXPECT_TRUE(actif_section_calculation("POUTRE", "INF"));
}

TEST_F(SectionCalculationTest, GrossCentroidOfTheTee) {
  const std::optional<SectionCalculation> c = preparer("TE", true);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->section_number, 2);
  // Web 0.12 m2 at z = -0.20, flange 0.20 m2 at z = 0.10:
  // z_g = (0.12 x -0.20 + 0.20 x 0.10) / 0.32 = -0.0125; y_g = 0 by symmetry,
  // and so are the principal axes.
  EXPECT_NEAR(c->y_g, 0.0, 1e-7);
  // The tolerance is wider than for the rectangle because coordinates written without D are read
  // in single precision: -0.4 is already off by about 6E-9.
  EXPECT_NEAR(c->z_g, -0.0125, 1e-7);
  EXPECT_NEAR(c->angle, 0.0, 1e-9);
  const std::array<double, 3> r = repere_moteur(c->section_number);
  EXPECT_NEAR(r[1], -0.0125, 1e-7);
}

TEST_F(SectionCalculationTest, CablesOnOrOffAsAsked) {
  ASSERT_TRUE(preparer("SP", true).has_value());
  EXPECT_TRUE(actif_section_calculation("SP", "C"));
  EXPECT_TRUE(actif_section_calculation("SP", "P"));
  // The second call works on the section the first one left with its cable active, so it proves
  // that the zone is switched off and not merely never switched on.
  const std::optional<SectionCalculation> c = preparer("SP", false);
  ASSERT_TRUE(c.has_value());
  EXPECT_TRUE(actif_section_calculation("SP", "C"));
  EXPECT_FALSE(actif_section_calculation("SP", "P"));
  EXPECT_EQ(text::trim_right(c->principal_material), "B40");
  // The concrete alone: 0.4 x 1.0 centred on the origin.
  EXPECT_NEAR(c->z_g, 0.0, 1e-9);
}

TEST_F(SectionCalculationTest, TheFrameOfTheDataIsKept) {
  const std::optional<SectionCalculation> c = preparer("TE", true, std::array<double, 3>{0.1, -0.2, 0.5});
  ASSERT_TRUE(c.has_value());
  // The tee's own centroid is z = -0.0125 with angle 0, so these values can only come from the
  // frame passed in; they must come back exactly.
  EXPECT_EQ(c->y_g, 0.1);
  EXPECT_EQ(c->z_g, -0.2);
  EXPECT_EQ(c->angle, 0.5);
  const std::array<double, 3> r = repere_moteur(c->section_number);
  EXPECT_DOUBLE_EQ(r[0], 0.1);
  EXPECT_DOUBLE_EQ(r[1], -0.2);
  EXPECT_DOUBLE_EQ(r[2], 0.5);
}

TEST_F(SectionCalculationTest, ALimitStateAMaterialLacksIsACommandErrorAndTouchesNothing) {
  // Marks the end of what the error file already holds, so only the text added by the refused call
  // is compared.
  const std::size_t lu = run_.error_file().size();
  const std::optional<SectionCalculation> c =
      prepare_section_calculation("POUTRE", "ACCIDENT", "ELS_CAR", true, "Dimensionnement impossible", erreur_);
  EXPECT_FALSE(c.has_value());
  EXPECT_TRUE(erreur_);
  EXPECT_EQ(run_.error_file().substr(lu),
            " Erreur de commande : \n"
            "      - Dimensionnement impossible - ACCIDENT-ELS_CAR: Non defini pour un des materiaux\n");
  // No earlier preparation has run in this test, so an active zone here could only come from the
  // refused call: the limit state must be checked before any zone is activated.
  EXPECT_FALSE(actif_section_calculation("POUTRE", "BETON"));
}

}  // namespace
}  // namespace kvo::testing
