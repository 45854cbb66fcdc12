// The pivot-C check: the strain of each concrete contour at the centroid of
// the active section against the pivot-C strain of its concrete.
#include "checks/pivot_c.h"

#include <cmath>

#include "checks/checks_test_support.h"
#include "materials/concrete.h"
#include "sections/section_activation.h"

namespace kvo::testing {
namespace {

// A steel frame alone (the I of the shear data).
const char* const kProfilI =
    "SECT IPE TITR 'Profil en I' CHAR PROFIL TITR 'Charpente' MATE S355\n"
    " POIN NUME 1 Y -0.15 Z 0.25 NUME 2 Y 0 Z 0.25 NUME 3 Y 0.15 Z 0.25\n"
    "  NUME 4 Y -0.15 Z -0.25 NUME 5 Y 0 Z -0.25 NUME 6 Y 0.15 Z -0.25 FIN_POIN\n"
    " PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 NUME 2 ORIG 2 EXTR 3 EPAI 20 NUME 3 ORIG 4 EXTR 5 EPAI 20\n"
    "  NUME 4 ORIG 5 EXTR 6 EPAI 20 NUME 5 ORIG 5 EXTR 2 EPAI 10 FIN_PROF FIN_CHAR FIN_SECT\n";

// Two contours: a web of B30 (0.3 x 0.4, centroid z = -0.2) under a slab
// of prestressed concrete (1.0 x 0.2, centroid z = 0.1); the centroid of the
// whole is at z = (0.12·(-0.2) + 0.2·0.1) / 0.32 = -0.0125.
const char* const kTe =
    "SECT TE TITR 'Te'\n"
    "  CONT AME TITR 'Ame' MATE B30\n"
    "    POIN NUME 1 Y -0.15 Z -0.4 NUME 2 Y 0.15 Z -0.4 NUME 3 Y 0.15 Z 0 NUME 4 Y -0.15 Z 0 FIN_POIN\n"
    "  FIN_CONT\n"
    "  CONT DALLE TITR 'Dalle' MATE BP30\n"
    "    POIN NUME 5 Y -0.5 Z 0 NUME 6 Y 0.5 Z 0 NUME 7 Y 0.5 Z 0.2 NUME 8 Y -0.5 Z 0.2 FIN_POIN\n"
    "  FIN_CONT\n"
    "FIN_SECT\n";

struct Verdict {
  std::int32_t indicateur = 7;
};

Verdict pivot(const std::string& section, const std::array<double, 3>& plan) {
  Verdict v;
  KVO_JUSTIFIER_PIVOT_C(section, KVO_GET_NUMERO_SC2_SECTION(section), kServ, plan, v.indicateur);
  return v;
}

TEST(PivotC, ReferenceBeamRespectsTheLimit) {
  ChecksRun run(kPoutre);
  run.preparer("POUTRE");
  // The bars have no weight in the centroid: it is the rectangle's, (0, 0),
  // where the strain is Ex.
  const Verdict v = pivot("POUTRE", {-3.086154533907498e-4, 5.090932729393571e-3, 0});
  EXPECT_EQ(v.indicateur, 0);
  EXPECT_NE(run.html().find("<h4 id='1'>1. Justification du pivot C : BETON</h4>"), std::string::npos) << run.html();
  EXPECT_EQ(puces(run.txt()), (std::vector<std::string>{"Résultat : Pivot C Respecte",
                                                        "Valeur deformation au cdg :-0.30862E-03",
                                                        "Valeur deformation limite :0.20000E-02"}));
  EXPECT_TRUE(ligne_console(run, "==> Pivot C - BETON : justifie")) << run.console();
  EXPECT_TRUE(ChecksRun::puces_fermees());
  EXPECT_EQ(run.erreurs(), "");
}

TEST(PivotC, StrictlyAboveTheLimitExceeds) {
  double limite = 0.0;
  {
    ChecksRun run(kPoutre);
    limite = dynamic_cast<const KVO_SITUATION_BETON_EC&>(KVO_GET_PT_SITUATION_MATERIAU("B30", kServ)).defo_elu_bili_pic;
  }
  EXPECT_NEAR(limite, 0.002, 1e-9);
  struct Cas {
    double ex;
    std::int32_t indicateur;
    std::string resultat;
    std::string console;
  };
  for (const Cas& c : std::vector<Cas>{
           {0.0021, 1, "Résultat : Pivot C Depasse", "==> Pivot C -BETON : Non justifie"},
           {0.002, 0, "Résultat : Pivot C Respecte", "==> Pivot C - BETON : justifie"},
           {limite, 0, "Résultat : Pivot C Respecte", "==> Pivot C - BETON : justifie"},
           {std::nextafter(limite, 1.0), 1, "Résultat : Pivot C Depasse", "==> Pivot C -BETON : Non justifie"},
       }) {
    ChecksRun run(kPoutre);
    run.preparer("POUTRE");
    const Verdict v = pivot("POUTRE", {c.ex, 0, 0});
    EXPECT_EQ(v.indicateur, c.indicateur) << c.ex;
    const std::vector<std::string> items = puces(run.txt());
    ASSERT_EQ(items.size(), 3U) << c.ex;
    EXPECT_EQ(items[0], c.resultat) << c.ex;
    EXPECT_EQ(items[2], "Valeur deformation limite :0.20000E-02") << c.ex;
    EXPECT_TRUE(ligne_console(run, c.console)) << run.console();
  }
}

TEST(PivotC, SectionWithoutConcreteContourWritesNothing) {
  ChecksRun run(kProfilI);
  run.preparer("IPE");
  const std::size_t console = run.console().size();
  const Verdict v = pivot("IPE", {0.01, 0, 0});
  EXPECT_EQ(v.indicateur, 0);
  EXPECT_EQ(run.txt(), "");
  EXPECT_EQ(run.html(), "");
  EXPECT_EQ(run.console().size(), console);
}

TEST(PivotC, EveryContourAtTheCentroidOfTheWholeSection) {
  ChecksRun run(kTe);
  run.preparer("TE");
  // Strain 0.003 + 0.04·z: at the centroid z = -0.0125 it is 0.0025, above
  // eps_c2 = 0.002 for both concretes, although the web's own centroid
  // (z = -0.2) would give -0.005.
  const Verdict v = pivot("TE", {0.003, 0.04, 0});
  EXPECT_EQ(v.indicateur, 1);
  EXPECT_TRUE(dans_l_ordre(run.txt(), {"Justification du pivot C : AME", "Pivot C Depasse",
                                       "Valeur deformation au cdg :0.25000E-02",
                                       "Justification du pivot C : DALLE", "Pivot C Depasse",
                                       "Valeur deformation au cdg :0.25000E-02"}))
      << run.txt();
  EXPECT_TRUE(dans_l_ordre(run.console(), {" ==> Pivot C -AME : Non justifie", " ==> Pivot C -DALLE : Non justifie"}));
}

// A contour not active in the engine (a phase that has not built it yet)
// is not examined: no paragraph, no console line, no verdict; the active
// one is checked at the centroid of what is active. Strain 0.003 + 0.04·z:
// the web alone has its centroid at z = -0.2 (-0.005, respected), the slab
// alone at z = 0.1 (0.007, exceeded).
TEST(PivotC, OnlyActiveContoursAreExamined) {
  struct Cas {
    const char* active;
    const char* inactive;
    std::int32_t indicateur;
    std::vector<std::string> puces;
    std::string console;
  };
  const std::vector<Cas> cas = {
      {"AME", "DALLE", 0,
       {"Résultat : Pivot C Respecte", "Valeur deformation au cdg :-0.50000E-02",
        "Valeur deformation limite :0.20000E-02"},
       "==> Pivot C - AME : justifie"},
      {"DALLE", "AME", 1,
       {"Résultat : Pivot C Depasse", "Valeur deformation au cdg :0.70000E-02",
        "Valeur deformation limite :0.20000E-02"},
       "==> Pivot C -DALLE : Non justifie"},
  };
  for (const Cas& c : cas) {
    ChecksRun run(kTe);
    run.preparer("TE");
    const std::vector<std::string> phase = {text::fixed(c.active, 32)};
    KVO_ACTIVER_RECURSIVEMENT_ZONES_PHASE("TE", false, phase);
    const Verdict v = pivot("TE", {0.003, 0.04, 0});
    EXPECT_EQ(v.indicateur, c.indicateur) << c.active;
    EXPECT_EQ(puces(run.txt()), c.puces) << run.txt();
    EXPECT_NE(run.txt().find(std::string("Justification du pivot C : ") + c.active), std::string::npos);
    EXPECT_EQ(run.txt().find(std::string("Justification du pivot C : ") + c.inactive), std::string::npos)
        << run.txt();
    EXPECT_TRUE(ligne_console(run, c.console)) << run.console();
    EXPECT_EQ(run.console().find(std::string("Pivot C -") + c.inactive), std::string::npos) << run.console();
    EXPECT_EQ(run.console().find(std::string("Pivot C - ") + c.inactive), std::string::npos) << run.console();
    EXPECT_TRUE(ChecksRun::puces_fermees());
  }
}

// A contour inside a void of another contour is examined like the others,
// in the order of the zone list (the nested one first).
TEST(PivotC, ContourNestedInAVoid) {
  ChecksRun run(
      "SECT CR TITR 'Creux'\n"
      "  CONT EXT TITR 'e' MATE B30\n"
      "    POIN NUME 1 Y -0.5 Z -0.5 NUME 2 Y 0.5 Z -0.5 NUME 3 Y 0.5 Z 0.5 NUME 4 Y -0.5 Z 0.5 FIN_POIN\n"
      "    EVID V TITR 'v'\n"
      "      POIN NUME 5 Y -0.3 Z -0.3 NUME 6 Y 0.3 Z -0.3 NUME 7 Y 0.3 Z 0.3 NUME 8 Y -0.3 Z 0.3 FIN_POIN\n"
      "      CONT NOYAU TITR 'n' MATE B30\n"
      "        POIN NUME 9 Y -0.1 Z -0.1 NUME 10 Y 0.1 Z -0.1 NUME 11 Y 0.1 Z 0.1 NUME 12 Y -0.1 Z 0.1 FIN_POIN\n"
      "      FIN_CONT\n"
      "    FIN_EVID\n"
      "  FIN_CONT\n"
      "FIN_SECT\n");
  run.preparer("CR");
  const Verdict v = pivot("CR", {0.001, 0, 0});
  EXPECT_EQ(v.indicateur, 0);
  EXPECT_TRUE(dans_l_ordre(run.txt(), {"Justification du pivot C : NOYAU", "Valeur deformation au cdg :0.10000E-02",
                                       "Justification du pivot C : EXT", "Valeur deformation au cdg :0.10000E-02"}))
      << run.txt();
}

}  // namespace
}  // namespace kvo::testing
