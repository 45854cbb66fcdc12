// The neutral axis of a zone's plane, carried into the geometric frame.
#include "checks/neutral_axis.h"

#include <numbers>

#include "checks/checks_test_support.h"
#include "core/text.h"
#include "report/note_bullets.h"

namespace kvo::testing {
namespace {

// One case: a frame, two strain planes that are added together, and the bullets expected from
// them. An empty ordonnee also sets the expected bullet count to one.
struct CasAxe {
  const char* quoi;
  std::array<double, 3> repere;  // y0, z0, angle (radians)
  // Both planes are given as Ex, Ry, Rz in the turned frame.
  std::array<double, 3> zone;
  std::array<double, 3> section;
  // Left empty when only the prefix is checked: in the quarter turn, cos(pi / 2) is not exactly
  // zero in floating point, so the y coefficient may carry a rounding residue.
  std::string equation;   // the whole bullet
  std::string ordonnee;   // empty: no second bullet
};

const std::string prefixe = "Equation axe neutre (repère géométrique) : 0=";

// The equation bullet: each number in 15 characters.
std::string equation(std::string_view c, std::string_view cz, std::string_view cy) {
  return prefixe + text::fixed(c, 15) + " + " + text::fixed(cz, 15) + "z + " + text::fixed(cy, 15) + "y";
}

// C, Cz and Cy derived by hand: strain = Ex + Ry·z' − Rz·y' with
// y' = (y − y0)·c + (z − z0)·s and z' = (z − z0)·c − (y − y0)·s.
TEST(NeutralAxis, EquationAndOrdinate) {
  const std::string z_egal = "Ordonnée de l'axe neutre (repère géométrique) : z=";
  // Quarter turn traced: c = 0 and s = 1 give y' = z, so the strain is -0.001 - 0.002z, zero at z
  // = -0.5. With Cz zero or as small as 1e-8, no ordinate is expected.
  const std::vector<CasAxe> cas = {
      {"horizontal axis at z = 0.5",
       {0, 0, 0},
       {0, 0, 0},
       {-0.001, 0.002, 0},
       equation("-0.10000E-02", "0.20000E-02", "0.00000E+00"),
       z_egal + "0.50000E+00"},
      {"vertical axis: equation only",
       {0, 0, 0},
       {0, 0, 0},
       {-0.001, 0, 0.002},
       equation("-0.10000E-02", "0.00000E+00", "-0.20000E-02"),
       ""},
      {"frame turned a quarter: z = -0.5",
       {0, 0, std::numbers::pi / 2},
       {0, 0, 0},
       {-0.001, 0, 0.002},
       "",
       z_egal + "-0.50000E+00"},
      {"frame at (1, 2): C = -0.003, z = 1.5",
       {1, 2, 0},
       {0, 0, 0},
       {0.001, 0.002, 0},
       equation("-0.30000E-02", "0.20000E-02", "0.00000E+00"),
       z_egal + "0.15000E+01"},
      {"the two planes summed first",
       {1, 2, 0},
       {0.0005, 0.001, 0},
       {0.0005, 0.001, 0},
       equation("-0.30000E-02", "0.20000E-02", "0.00000E+00"),
       z_egal + "0.15000E+01"},
      {"planes that cancel: zero coefficients, no ordinate",
       {0, 0, 0},
       {0.001, -0.002, 0.003},
       {-0.001, 0.002, -0.003},
       equation("0.00000E+00", "0.00000E+00", "0.00000E+00"),
       ""},
      {"curvature at 1e-8: no ordinate",
       {0, 0, 0},
       {0, 0, 0},
       {0.001, 1e-8, 0},
       equation("0.10000E-02", "0.10000E-07", "0.00000E+00"),
       ""},
  };
  for (const CasAxe& c : cas) {
    // A fresh run for each case keeps the bullets of earlier cases out of the count below.
    ChecksRun run(kPoutre);
    run.preparer("POUTRE", c.repere[0], c.repere[1], c.repere[2]);
    UTL_02_DEBUT_PUCE();
    KVO_EDITER_AXE_NEUTRE(KVO_GET_NUMERO_SC2_SECTION("POUTRE"), c.zone, c.section);
    UTL_02_FIN_PUCE();
    const std::vector<std::string> items = puces(run.txt());
    // Fatal on a mismatch, because items[0] and items[1] are read below.
    ASSERT_EQ(items.size(), c.ordonnee.empty() ? 1U : 2U) << c.quoi << "\n" << run.txt();
    if (!c.equation.empty()) {
      EXPECT_EQ(items[0], c.equation) << c.quoi;
      // 45 for the prefix, 3 x 15 for the numbers and 8 for the separators make 98, counting
      // accented letters as one character each.
      EXPECT_EQ(text::length(items[0]), 98U) << c.quoi;
    }
    EXPECT_EQ(items[0].rfind(prefixe, 0), 0U) << c.quoi;
    if (!c.ordonnee.empty()) {
      EXPECT_EQ(items[1], c.ordonnee) << c.quoi;
    }
  }
}

}  // namespace
}  // namespace kvo::testing
