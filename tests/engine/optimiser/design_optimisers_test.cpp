#include "engine/optimiser/design_optimisers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "engine/optimiser/design.h"
#include "engine/optimiser/design_data.h"
#include "engine/optimiser/design_fixture.h"
#include "engine/store/context.h"

namespace kvo::design_optimisers_test {
namespace {

class ModeratingCoefficient : public ::testing::Test {
 protected:
  void SetUp() override { reset_all(); }
  void TearDown() override { reset_all(); }
  // Two variables, a single zone and a mirrored pair, with their steps.
  static double Coefficient(double a, double x1, double x2) {
    DIM_CONTEXTE& d = dim_contexte();
    d.GLOB_SURFACE_ESSAI = a;
    d.GLOB_NB_VARS = 2;
    d.GLOB_SYM_VARS = {1, 2};
    d.GLOB_X = {x1, x2, 0.0, 0.0, 0.0};
    return LOC_COEFFICIENT_MODERATEUR_1();
  }
};

TEST_F(ModeratingCoefficient, NoSingleZoneVariableLosesMoreThanAQuarterOfTheTrialArea) {
  const double a = 2.2e-3;
  // A decrease of 0.6·a: a / (4 · 0.6·a) = 1/2.4.
  EXPECT_DOUBLE_EQ(Coefficient(a, -0.6 * a, 0.0), 1.0 / 2.4);
  // The pair's decrease does not count; a quarter of a exactly is whole.
  EXPECT_EQ(Coefficient(a, 0.3 * a, -5.0 * a), 1.0);
  EXPECT_EQ(Coefficient(a, -0.25 * a, 0.0), 1.0);
}

}  // namespace
}  // namespace kvo::design_optimisers_test

namespace kvo::design_optimisers_test {
namespace {

using testing::Acier;
using testing::Paire;

// The records of the methods, read back from the trace in their order.
class Optimisers : public testing::DesignFixture {
 protected:
  // The lines of the trace that start with one of the texts, in trace order,
  // as the text that matched.
  std::vector<std::string> Releve(const std::vector<std::string>& textes) {
    std::istringstream trace(Trace());
    std::vector<std::string> vus;
    for (std::string l; std::getline(trace, l);)
      for (const std::string& t : textes)
        if (l.rfind(" " + t, 0) == 0) {
          vus.push_back(t);
          break;
        }
    return vus;
  }
};

TEST_F(Optimisers, MethodOneWritesItsRecordsInOrder) {
  Section(Acier{465.928863, 0.045}, {{{-0.1, -0.2}, {0.1, -0.2}, {-0.1, 0.2}, {0.1, 0.2}}});
  Sauver();
  OuvrirTrace();
  ASSERT_EQ(Dimensionner({{-1.0, 0.0, 0.0}}).detail, 1);
  const std::vector<std::string> textes = {
      "  Debut LOC_Optimiser_1 ",
      "  ==> Initialisation Deformations",
      "  ==> Fin Initialisation Deformations",
      "    Optimisation Iteration :",
      "          Composantes      :       Ux                          Ry                       RZ",
      "          Sollicitation    :",
      "          Deform_Section   :",
      "          Mat_Section      :",
      "          Efforts appliques:",
      "          Efforts resistant:",
      "          Efforts Residu   :",
      "          Vp rig. min pos. :",
      "           ==> Solution optimale courante trouvee",
      " (modif) GBD_ZONE_Fixer_C_Remplissage ",
      "          Delta_valeur       :",
      "           ==> Optimisation realisee avec succes ",
      "  Fin   LOC_Optimiser_1 "};
  const std::vector<std::string> vus = Releve(textes);
  // The first iteration in full, then the last records.
  ASSERT_GE(vus.size(), textes.size());
  EXPECT_EQ(std::vector<std::string>(vus.begin(), vus.begin() + 15),
            std::vector<std::string>(textes.begin(), textes.begin() + 15));
  EXPECT_EQ(std::vector<std::string>(vus.end() - 2, vus.end()),
            std::vector<std::string>(textes.end() - 2, textes.end()));
}

TEST_F(Optimisers, AStiffnessTheSearchAcceptsIsNotRefusedForItsUnits) {
  // A concrete square of 5 mm: its bending terms E·b·h³/12 are about 1e-6,
  // so the raw smallest eigenvalue lies below the precision 1e-5 while the
  // stiffness scaled to a unit diagonal is the identity. The equilibrium
  // search inverts it; the methods must not fail on it ("Echec initial").
  SC2_STATUT s;
  SC2_LOI_PARABOLE_RECTANGLE(testing::MAT_BETON, testing::ELS, 20.0, 0.002, 0.0035, s);
  SC2_LOI_PASSIF_PALIER(testing::MAT_ACIER, testing::ELS, 200000.0, testing::FYD, std::nullopt, std::nullopt,
                        true, s);
  testing::SectionBuilder b(testing::SECT);
  b.zone(1, ZONE_TYPE_CONTOUR, testing::MAT_BETON, testing::RectangleCentre(0.005, 0.005));
  b.zone(2, ZONE_TYPE_NUAGE, testing::MAT_ACIER, Paire(0.001, -0.001));
  SC2_FIXER_DIMENSIONNABLE(testing::SECT, 2, true, s);
  Sauver();
  OuvrirTrace();
  // 2e-4 MN on 2.5e-5 m²: 8 MPa, taken by the concrete alone.
  const SC2_STATUT r = Dimensionner({{2e-4, 0.0, 0.0}});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.detail, 1);
  const std::vector<std::string> vus = Releve({"          Vp rig. min pos. :", "          Vp rig. min neg. :",
                                               " ==> Echec optimisation iteration "});
  ASSERT_FALSE(vus.empty());
  EXPECT_EQ(vus[0], "          Vp rig. min pos. :");
}

TEST_F(Optimisers, MethodTwoFinishesADesignThatMethodOneCannotConverge) {
  // Without tolerance on the plane changes method 1 never converges: 201
  // programmes, then 53020 with its iteration-limit record. Method 2 starts
  // again from the set-up's coefficients and converges on its step alone:
  // the area is no less than the bending area of the parabola-rectangle
  // block (14.522994 cm², the strict control pass forbids less) and within
  // the bound of its step, 1e-5 m² = 0.1 cm².
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  engine().PAR_TOLERANCE_ZONE = 0.0;
  OuvrirTrace();
  const SC2_STATUT s = Dimensionner({{0.0, 0.25, 0.0}});
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 2);
  EXPECT_GE(Aire(2, 2) / 1e-4, 14.522994 - 0.001);
  EXPECT_LE(Aire(2, 2) / 1e-4, 14.522994 + 0.1);
  EXPECT_GE(dim_compteurs().programmes, 202);
  const std::vector<std::string> textes = {
      " ==> Echec optimisation iteration ",
      "  Fin   LOC_Optimiser_1 ",
      "  Debut LOC_Optimiser_2 ",
      "  ==> Initialisation Deformations",
      "  ==> Fin Initialisation Deformations",
      "    Optimisation Iteration :",
      "          Sollicitation    :",
      "          Deform_Section   :",
      "          Vp rigidite pos  :",
      "          Mat_Section      :",
      "          Delta_Efforts    :",
      "           ==> Solution optimale courante trouvee",
      "          Recherche du coefficient moderateur - Iteration :",
      " (modif) GBD_ZONE_Fixer_C_Remplissage ",
      "              Delta_vale     ",
      "          Fin Recherche du coefficient moderateur",
      "           ==> Optimisation realisee avec succes - Variation : ",
      "  Fin LOC_Optimiser_2 "};
  const std::string trace = Trace();
  // Method 1 fails after its 201st programme.
  EXPECT_NE(trace.find("\n  ==> Echec optimisation iteration          201 : Nombre d iterations maximal depasse\n"),
            std::string::npos);
  std::ofstream(chemin_) << trace;
  const std::vector<std::string> vus = Releve(textes);
  const auto debut = std::find(vus.begin(), vus.end(), textes[0]);
  ASSERT_GE(vus.end() - debut, static_cast<std::ptrdiff_t>(textes.size()));
  // The first iteration up to its first trial of the moderating coefficient.
  EXPECT_EQ(std::vector<std::string>(debut, debut + 15), std::vector<std::string>(textes.begin(), textes.begin() + 15));
  EXPECT_NE(std::find(debut, vus.end(), textes[15]), vus.end());
  // Method 2 ends on its success; method 1 then starts again from its areas
  // and cannot converge either (the area set then is checked below).
  const auto succes = std::find(debut, vus.end(), textes[16]);
  ASSERT_NE(succes, vus.end());
  EXPECT_EQ(*(succes + 1), textes[17]);
  EXPECT_NE(trace.find("  Debut LOC_Optimiser_1 ", trace.find(" Fin LOC_Optimiser_2 ")), std::string::npos);
}

// The rotating skew bending on two zones (three bars at z = 0.2, three at
// z = -0.2, each row a zone) under 40 efforts N -0.10, My 0.05 + 0.15 cos t,
// Mz 0.06 sin t: every programme of the methods is solved, or its set is
// empty (a loading linearised where its steel has yielded): none ends on the
// pass limit nor on the rank. The areas balance every effort, and neither
// zone can give up a ten-thousandth of the total.
TEST_F(Optimisers, TheProgrammesOfARotatingLoadOnTwoZonesAreSolvedOrEmpty) {
  Section(Acier{}, {{{-0.1, 0.2}, {0.0, 0.2}, {0.1, 0.2}}, {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}}});
  Sauver();
  OuvrirTrace();
  std::vector<std::array<double, 3>> efforts;
  constexpr int n = 40;
  for (int k = 0; k < n; ++k) {
    const double t = 2.0 * 3.14159265358979323846 * k / n;
    efforts.push_back({-0.10, 0.05 + 0.15 * std::cos(t), 0.06 * std::sin(t)});
  }
  const SC2_STATUT s = Dimensionner(efforts);
  ASSERT_EQ(s.code, 0);
  const std::string trace = Trace();
  EXPECT_EQ(trace.find("Boucle infinie"), std::string::npos);
  EXPECT_EQ(trace.find("Rang de la matrice"), std::string::npos);
  std::array<double, 3> plan;
  for (const auto& e : efforts) EXPECT_EQ(Solliciter(e, plan).code, 0) << e[1] << " " << e[2];
  const double total = Aire(2, 3) + Aire(3, 3);
  for (const std::int32_t zone : {2, 3}) {
    const double c = Coefficient(zone);
    FixerCoefficient(zone, c * (1.0 - 1e-4 * total / Aire(zone, 3)));
    bool refuse = false;
    for (const auto& e : efforts) refuse = refuse || Solliciter(e, plan).code != 0;
    EXPECT_TRUE(refuse) << "zone " << zone;
    FixerCoefficient(zone, c);
  }
}

// Where method 1 cannot confirm method 2's areas, a single variable is
// brought down to the least area the control pass accepts, and two
// variables to a total the search certifies: neither design is said to be
// above the optimum.
TEST_F(Optimisers, AnUnconfirmedAreaIsBroughtDownToTheLeastForOneVariableAndForTwo) {
  // The beam of the test above: method 2 alone leaves up to 0.1 cm2 above
  // the bending area of the parabola-rectangle block, 14.522994 cm2; the
  // search stops within a millionth of the area above it.
  Section(Acier{}, {Paire(0.1, -0.2)});
  Sauver();
  engine().PAR_TOLERANCE_ZONE = 0.0;
  SC2_STATUT s = Dimensionner({{0.0, 0.25, 0.0}});
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 2);
  EXPECT_NEAR(Aire(2, 2) / 1e-4, 14.522994, 3e-5);

  // Two bar pairs of their own, at z = -0.2 and z = 0.15: two variables.
  reset_all();
  Section(Acier{}, {Paire(0.1, -0.2), Paire(0.05, 0.15)});
  Sauver();
  engine().PAR_TOLERANCE_ZONE = 0.0;
  s = Dimensionner({{0.0, 0.25, 0.0}});
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.detail, 2);
  // The bottom pair alone carries the moment at 14.522994 cm2, so the least
  // total is at most that; the designed areas balance the moment.
  const double total = Aire(2, 2) + Aire(3, 2);
  EXPECT_LE(total / 1e-4, 14.522994 * (1.0 + 1e-4)) << Aire(2, 2) / 1e-4 << " + " << Aire(3, 2) / 1e-4;
  std::array<double, 3> plan;
  EXPECT_EQ(Solliciter({0.0, 0.25, 0.0}, plan).code, 0);
  // No area can be given up: a ten-thousandth less on the bottom pair is
  // refused.
  const double bas = Coefficient(2);
  FixerCoefficient(2, bas * (1.0 - 1e-4 * total / Aire(2, 2)));
  EXPECT_NE(Solliciter({0.0, 0.25, 0.0}, plan).code, 0);
}

}  // namespace
}  // namespace kvo::design_optimisers_test
