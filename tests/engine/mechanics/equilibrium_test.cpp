#include "engine/mechanics/equilibrium.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/format.h"
#include "engine/laws/curved_law_builders.h"
#include "engine/mechanics/efforts.h"
#include "engine/mechanics/jacobi.h"
#include "engine/laws/law_builders.h"
#include "engine/laws/law_interface.h"
#include "engine/mechanics/mechanics_fixture.h"
#include "engine/mechanics/potential_search.h"

namespace kvo {
namespace {

using testing::AIRE_BARRE;
using testing::AjouterForce;
using testing::Boite;
using testing::BruteForce;
using testing::DeformationAuPoint;
using testing::RectangleCentre;
using testing::SectionBuilder;

using Vecteur = std::array<double, 3>;

const std::vector<std::array<double, 2>> BARRES = {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}, {-0.1, 0.0},
                                                   {0.1, 0.0},   {-0.1, 0.2}, {0.0, 0.2},  {0.1, 0.2}};

class Equilibrium : public testing::MechanicsFixture {
 protected:
  // The reference section: 0.3 x 0.5 of parabola-rectangle concrete
  // (f = 17, 2 and 3.5 per mille) with eight bars of steel material
  // `acier`: 2 is the plateau law (435 MPa, bound -0.01), 3 linear.
  void Reference(std::int32_t acier) {
    testing::LoisBetonAcierPalier();
    testing::LoiLineaire(3, 200000.0, TYPE_TROU_SANS_TROU);
    SectionBuilder sb;
    testing::PoutreReference(sb, BARRES, acier);
    ASSERT_EQ(sb.modele(1).code, 0);
    acier_ = acier;
  }
  // Concrete of E = 30000 (the law's own hole type) over 0.3 x 0.5: a
  // linear section.
  void RectangleLineaire() {
    testing::LoiLineaire(1, 30000.0, std::nullopt);
    ASSERT_EQ(testing::ModeleRectangle(0.3, 0.5).code, 0);
  }
  // A square 1 x 1 centred on the origin under the law of material 1 whose
  // intervals start at `debuts`, one polynomial each.
  void CarreSousLoi(const std::vector<double>& debuts, const std::vector<std::vector<double>>& polynomes) {
    SC2_STATUT s;
    SC2_CREER_LOI(1, 1, debuts, testing::Table(polynomes), s);
    ASSERT_EQ(s.code, 0);
    ASSERT_EQ(testing::ModeleRectangle(1.0, 1.0).code, 0);
  }
  // The section's efforts by brute force, from the stored laws.
  Vecteur ForceBrute(const Vecteur& d) const {
    const GBD_LOI& beton = testing::LoiStockee(1, 1);
    const GBD_LOI& acier = testing::LoiStockee(acier_, 1);
    Vecteur e = BruteForce({Boite{-0.15, -0.25, 0.15, 0.25}}, [&](double eps) { return testing::Sigma(beton, eps); },
                           d, 100);
    for (const auto& b : BARRES) AjouterForce(e, AIRE_BARRE * testing::Sigma(acier, DeformationAuPoint(d, b)), b);
    return e;
  }
  StringChannel& Trace(bool active) {
    StringChannel& trace = units().open_string(UNIT_TRACE);
    engine().SC2_TRACE_UNITE = UNIT_TRACE;
    engine().SC2_TRACE_ACTIVE = active;
    return trace;
  }
  static double Norme(const Vecteur& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
  static int Compter(const std::string& texte, const std::string& motif) {
    int n = 0;
    for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
  }

  std::int32_t acier_ = 2;
};

// The plane found for the efforts of a known plane is that plane, and its
// efforts integrated by brute force are the target to the search's precision.
TEST_F(Equilibrium, ARoundTripThroughKnownPlanes) {
  Reference(2);
  for (const Vecteur& d0 : std::vector<Vecteur>{{0.0005, 0.008, 0.002}, {0.0002, 0.006, -0.003}, {0.0015, 0.001, 0.0}}) {
    const Vecteur cible = ForceBrute(d0);
    Vecteur d = {0.0, 0.0, 0.0};
    SC2_STATUT s{7, 7};
    EFF_SOLLICITER_SECTION(true, cible, d, s);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.detail, 0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(d[i], d0[i], 1e-6) << i;
    const Vecteur e = ForceBrute(d);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(e[i], cible[i], 2e-5 * Norme(cible)) << i;
  }
}

TEST_F(Equilibrium, ABendingTargetAndZeroTargets) {
  Reference(2);
  Vecteur d = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  EFF_SOLLICITER_SECTION(true, {0.0, 0.15, 0.0}, d, s);
  EXPECT_EQ(s.code, 0);
  // Within the search's tolerance by the engine's integration, and within
  // that plus the brute force's own error (about 1e-5 of the compression).
  std::array<double, 3> e;
  EFF_EFFORTS_SECTION(d, e);
  EXPECT_LE(Norme({e[0], e[1] - 0.15, e[2]}), 1e-5 * 0.15);
  e = ForceBrute(d);
  EXPECT_NEAR(e[0], 0.0, 5e-5 * 0.15);
  EXPECT_NEAR(e[1], 0.15, 5e-5 * 0.15);
  EXPECT_NEAR(e[2], 0.0, 5e-5 * 0.15);
  EXPECT_GT(d[1], 0.0);
  // Zero targets from the zero plane: the zero plane.
  d = {0.0, 0.0, 0.0};
  EFF_SOLLICITER_SECTION(true, {0.0, 0.0, 0.0}, d, s);
  EXPECT_EQ(s.code, 0);
  for (const double v : d) EXPECT_NEAR(v, 0.0, 1e-15);
}

// Zero targets with bars prestrained by -0.004: the concrete balances them.
TEST_F(Equilibrium, ZeroTargetsWithAnImposedStrain) {
  testing::LoiLineaire(1, 30000.0, TYPE_TROU_SANS_TROU);
  testing::LoiLineaire(2, 200000.0, TYPE_TROU_SANS_TROU);
  SectionBuilder sb;
  testing::BetonArme(sb, 0.3, 0.5, 2, {{0.0, -0.2}}, 1e-3, 1e-3)
      .deformation(2, TYPE_DEFORM_AJOUTEE, {-0.004, 0.0, 0.0});
  ASSERT_EQ(sb.modele(1).code, 0);
  Vecteur d = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  EFF_SOLLICITER_SECTION(true, {0.0, 0.0, 0.0}, d, s);
  EXPECT_EQ(s.code, 0);
  // Transformed section: the bar's force P = Es As (strain - 0.004) acts at
  // z = -0.2 on a linear section; N = 0 and My = 0 give the plane by hand.
  const double ec = 30000.0, es = 200000.0, a = 0.15, i = 0.3 * 0.125 / 12, as = 1e-3, zb = -0.2;
  // Unknowns e0, k: ec a e0 + es as (e0 + k zb - 0.004) = 0 and
  // ec i k + es as zb (e0 + k zb - 0.004) = 0.
  const double a11 = ec * a + es * as, a12 = es * as * zb, a22 = ec * i + es * as * zb * zb;
  const double b1 = es * as * 0.004, b2 = es * as * zb * 0.004;
  const double det = a11 * a22 - a12 * a12;
  EXPECT_NEAR(d[0], (b1 * a22 - a12 * b2) / det, 1e-10);
  EXPECT_NEAR(d[1], (a11 * b2 - a12 * b1) / det, 1e-10);
  EXPECT_NEAR(d[2], 0.0, 1e-12);
}

TEST_F(Equilibrium, ATargetBeyondTheCapacityFails) {
  Reference(2);
  StringChannel& trace = Trace(false);
  Vecteur d = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  EFF_SOLLICITER_SECTION(false, {0.0, 1.0, 0.0}, d, s);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
  EXPECT_EQ(s.detail, 0);
  EXPECT_EQ(trace.text().find("Equilibre atteint"), std::string::npos);
  EXPECT_NE(trace.text().find("               ==> Echec_equilibre"), std::string::npos);
}

// Uniform compression with unbounded linear bars: N = 17 b h + Es As e has
// its equilibrium at e = 0.005, beyond the concrete's bound of 3.5 per mille.
TEST_F(Equilibrium, AStrainBeyondABoundByTheSwitch) {
  Reference(3);
  const Vecteur cible = {17.0 * 0.15 + 200000.0 * 8 * AIRE_BARRE * 0.005, 0.0, 0.0};
  const std::string ligne = " " + std::string("               ==> Equilibre atteint  -  Residu    :");
  struct Cas {
    bool bornees;
    SC2_STATUT attendu;
    std::string suite;
  };
  for (const Cas& c : std::vector<Cas>{
           {false, {ERR_EPSILON_LIM, 1}, " mais Bornes de deformations depassees et  acceptees"},
           {true, {ERR_EQUILIBRE, 0}, " mais Bornes de deformations depassees et non acceptees (non equilibre)"}}) {
    StringChannel& trace = Trace(false);
    Vecteur d = {0.0, 0.0, 0.0};
    SC2_STATUT s;
    EFF_SOLLICITER_SECTION(c.bornees, cible, d, s);
    EXPECT_EQ(s.code, c.attendu.code);
    EXPECT_EQ(s.detail, c.attendu.detail);
    EXPECT_NEAR(d[0], 0.005, 1e-8);
    EXPECT_NEAR(d[1], 0.0, 1e-8);
    EXPECT_NEAR(d[2], 0.0, 1e-8);
    // The switch off: the verdict line only, then an empty line.
    const std::string& t = trace.text();
    EXPECT_EQ(t.rfind(ligne, 0), 0u) << t;
    ASSERT_GE(t.size(), c.suite.size() + 2);
    EXPECT_EQ(t.substr(t.size() - c.suite.size() - 2), c.suite + "\n\n") << t;
    EXPECT_EQ(Compter(t, "\n"), 2);
    units().close(UNIT_TRACE);
  }
}

TEST_F(Equilibrium, TheProgressLinesOfTheTrace) {
  Reference(2);
  StringChannel& trace = Trace(true);
  Vecteur d = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  EFF_SOLLICITER_SECTION(true, {0.5, 0.1, 0.0}, d, s);
  ASSERT_EQ(s.code, 0);
  const std::string& t = trace.text();
  const std::string debut = "\n " + std::string("     Recherche equilibre   : ") + "\n " + "          Deformations ini :" +
                            fmt::list_double(0.0) + fmt::list_double(0.0) + fmt::list_double(0.0) + "\n " +
                            "          Efforts_Section  :" + fmt::list_double(0.5) + fmt::list_double(0.1) +
                            fmt::list_double(0.0) + "\n " + "     Iteration       :" + fmt::list_int(1) +
                            " - Inc def : " + fmt::list_double(0.0) + "\n";
  EXPECT_EQ(t.substr(0, debut.size()), debut);
  const int iterations = Compter(t, "     Iteration       :");
  EXPECT_GE(iterations, 2);
  EXPECT_EQ(Compter(t, "          Deformations Inc :"), iterations);
  EXPECT_EQ(Compter(t, "          Deformations Cum :"), iterations);
  EXPECT_EQ(Compter(t, "          Residu_Efforts   :"), iterations);
  EXPECT_EQ(Compter(t, "          Val spectrale min:"), iterations);
  EXPECT_EQ(Compter(t, " - Res cou : "), iterations);
  EXPECT_EQ(Compter(t, " - res max : "), iterations);
  EXPECT_EQ(Compter(t, "Matrice contour"), iterations);
  EXPECT_EQ(Compter(t, "               ==> Equilibre atteint  -  Residu    :"), 1);
}

// A linear problem is solved by one Newton step: the first iteration's step
// is a full one, and the search converges at the second evaluation.
TEST_F(Equilibrium, TheFirstStepIsAFullNewtonStep) {
  RectangleLineaire();
  SC2_STATUT s;
  StringChannel& trace = Trace(true);
  const Vecteur cible = {2.0, 0.15, -0.04};
  Vecteur d = {0.0, 0.0, 0.0};
  EFF_SOLLICITER_SECTION(true, cible, d, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(Compter(trace.text(), "     Iteration       :"), 2);
  const double e = 30000.0, a = 0.15, izz = 0.3 * 0.125 / 12, iyy = 0.5 * 0.027 / 12;
  EXPECT_NEAR(d[0], cible[0] / (e * a), 1e-15);
  EXPECT_NEAR(d[1], cible[1] / (e * izz), 1e-13);
  EXPECT_NEAR(d[2], cible[2] / (e * iyy), 1e-13);
}

// The mechanical characteristics of a section 0.1 x 0.1 (unit law): its
// stiffness diag(0.01, 8.3e-6, 8.3e-6) is perfectly sound although its
// smallest eigenvalue lies below the precision 1e-5.
TEST_F(Equilibrium, ASmallSectionUnderTheUnitLaw) {
  SectionBuilder sb;
  sb.zone(1, ZONE_TYPE_CONTOUR, 5, RectangleCentre(0.1, 0.1));
  ASSERT_EQ(sb.modele(ETAT_LIM_MECA).code, 0);
  std::array<double, 3> e;
  std::array<double, 6> k;
  EFF_EFFORTS_SECTION({0.0, 0.0, 0.0}, e, &k);
  const std::vector<double> m = {k[0], k[1], k[3], k[1], k[2], k[4], k[3], k[4], k[5]};
  EXPECT_LT(EFF_VP_MINIMALE_RIGIDITE(m, 1e-5, 200, 3), 1e-5);
  for (auto& mode : {EFF_SOLLICITER_SECTION, EFF_SOLLICITER_SECTION_SANS_REDUCTION}) {
    Vecteur d = {0.0, 0.0, 0.0};
    SC2_STATUT s;
    mode(true, {1e-5, 2e-8, -1e-8}, d, s);
    EXPECT_EQ(s.code, 0);
    EXPECT_NEAR(d[0], 1e-5 / 0.01, 1e-12);
    EXPECT_NEAR(d[1], 2e-8 / (1e-4 / 12), 1e-10);
    EXPECT_NEAR(d[2], -1e-8 / (1e-4 / 12), 1e-10);
  }
}

// Four bars of elastic steel (E = 200000) at (+-0.1, +-0.2) in 0.3 x 0.5 of
// parabola-rectangle concrete, all stretched: the concrete carries nothing,
// so that efforts and areas scaled alike keep the plane. By hand, for
// D = (-1e-3, -2e-3, -1e-3) the bars' strains D0 + z.D1 - y.D2 are -1.3e-3 at
// (0.1, 0.2), -1.5e-3 at (-0.1, 0.2), -0.5e-3 at (0.1, -0.2) and -0.7e-3 at
// (-0.1, -0.2), every concrete corner stretched too; with 5 cm2 a bar the
// forces are -0.13, -0.15, -0.05, -0.07 MN: N = -0.40, My = 0.2 x (-0.28) -
// 0.2 x (-0.12) = -0.032, Mz = -(0.1 x (-0.13 + 0.05) - 0.1 x (-0.15 +
// 0.07)) = -0.004. The efforts and the areas a billion and a million
// million times smaller give the same plane, the concrete's stiffness at
// the start being then a billion times that of the bars.
TEST_F(Equilibrium, EffortsAndAreasScaledAlikeKeepThePlane) {
  const Vecteur plan = {-1e-3, -2e-3, -1e-3};
  const Vecteur efforts = {-0.40, -0.032, -0.004};
  for (const double echelle : {1.0, 1e-9, 1e-12}) {
    testing::NouveauMoteur();
    testing::BetonParaboleRectangle(17.0);
    testing::LoiLineaire(2, 200000.0, TYPE_TROU_SANS_TROU);
    SectionBuilder sb;
    testing::BetonArme(sb, 0.3, 0.5, 2, {{0.1, 0.2}, {-0.1, 0.2}, {0.1, -0.2}, {-0.1, -0.2}}, 5e-4 * echelle,
                       5e-4 * echelle);
    ASSERT_EQ(sb.modele(1).code, 0);
    Vecteur d = {0.0, 0.0, 0.0};
    SC2_STATUT s{7, 7};
    EFF_SOLLICITER_SECTION(true, {efforts[0] * echelle, efforts[1] * echelle, efforts[2] * echelle}, d, s);
    EXPECT_EQ(s.code, 0) << echelle;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(d[i], plan[i], 1e-6 * Norme(plan)) << echelle << " " << i;
  }
}

TEST_F(Equilibrium, AStiffnessTooWeakAtTheStartFailsAtOnce) {
  Reference(2);
  SectionBuilder sb(2);
  sb.zone(1, ZONE_TYPE_CONTOUR, 1, RectangleCentre(0.3, 0.5), false);
  ASSERT_EQ(sb.modele(1).code, 0);
  StringChannel& trace = Trace(false);
  Vecteur d = {0.001, 0.0, 0.0};
  SC2_STATUT s;
  EFF_SOLLICITER_SECTION(false, {1.0, 0.0, 0.0}, d, s);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
  EXPECT_EQ(d, (Vecteur{0.001, 0.0, 0.0}));
  EXPECT_EQ(trace.text(),
            " " + std::string("               ==> Echec_equilibre par valeur spectrale minimale trop faible a la "
                              "premiere iteration:") +
                fmt::list_double(0.0) + "\n");
  units().close(UNIT_TRACE);
  // The plain search without stiffness check moves the curvatures once,
  // then fails on the singular stiffness again.
  d = {0.001, 0.0, 0.0};
  EFF_SOLLICITER_SECTION_SIMPLE(false, {1.0, 0.0, 0.0}, d, s);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
  EXPECT_EQ(d, (Vecteur{0.001, 0.01, 0.01}));
  d = {0.001, 0.0, 0.0};
  EFF_SOLLICITER_SECTION_SANS_REDUCTION(false, {1.0, 0.0, 0.0}, d, s);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
}

// A square 1 x 1 centred on the origin under a law of three intervals:
// 1000 e below 1 per mille, then a plateau rising by 1e-3 MPa per unit of
// strain, then no stress at all from 0.5 on. The target N = 2 lies beyond
// the plateau. The full first step reaches e = 0.002 (residual 0.999999);
// the next one, 999.999 / f on a modulus of 1e-3, leaves the plateau for
// the stressless interval with a plane far above 1: the search goes back
// to e = 0.002 with f = 2, 4, 8 and 16, and the fifth too large plane,
// 0.002 + 999.999 / 16, ends it in 11 evaluations.
TEST_F(Equilibrium, APlaneGrowingTooLargeRestartsFourTimesThenFails) {
  CarreSousLoi({-1.0, 0.001, 0.5}, {{0.0, 1000.0}, {1.0 - 1e-6, 1e-3}, {0.0, 0.0}});
  SC2_STATUT s;
  StringChannel& trace = Trace(false);
  Vecteur d = {0.0, 0.0, 0.0};
  EFF_SOLLICITER_SECTION(false, {2.0, 0.0, 0.0}, d, s);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
  EXPECT_EQ(s.detail, 0);
  EXPECT_NEAR(d[0], 0.002 + 999.999 / 16, 1e-9);
  EXPECT_NEAR(d[1], 0.0, 1e-15);
  EXPECT_NEAR(d[2], 0.0, 1e-15);
  const std::string& t = trace.text();
  EXPECT_EQ(Compter(t, "               ==> Echec_equilibre par deformee absolue depassee : "), 5);
  std::string facteurs;
  for (const double f : {2.0, 4.0, 8.0, 16.0})
    facteurs += " " + std::string("               ==> Nouveau facteur de reduction des increments  :") +
                fmt::list_double(f) + "\n";
  EXPECT_EQ(Compter(t, "Nouveau facteur"), 4);
  // The restart lines, in order, each after its too large plane.
  std::string restants;
  for (std::size_t p = t.find(" ", 0); p < t.size();) {
    const std::size_t fin = t.find('\n', p);
    const std::string ligne = t.substr(p, fin - p + 1);
    if (ligne.find("Nouveau facteur") != std::string::npos) restants += ligne;
    p = fin + 1;
  }
  EXPECT_EQ(restants, facteurs);
  // The last line is the fifth plane-size line, then an empty line.
  const std::string fin = " " + std::string("               ==> Echec_equilibre par deformee absolue depassee : ") +
                          fmt::list_double(std::sqrt(d[0] * d[0])) + "\n\n";
  ASSERT_GE(t.size(), fin.size());
  EXPECT_EQ(t.substr(t.size() - fin.size()), fin);
  units().close(UNIT_TRACE);
}

// The same square under 1000 e up to 1 per mille and 1 MPa flat beyond: the
// target N = 2 is out of reach. From e = 0.002 on the stiffness is zero: five
// iterations step on with the first inverse (e = 0.003 ... 0.007), the
// sixth restarts from the best plane e = 0.002, and as the count is not
// reset each later iteration restarts at once, until the restart at f = 16
// is refused at the tenth.
TEST_F(Equilibrium, IterationsWithoutStiffnessStepOnTheLastInverseThenRestart) {
  CarreSousLoi({-1.0, 0.001}, {{0.0, 1000.0}, {1.0, 0.0}});
  SC2_STATUT s;
  StringChannel& trace = Trace(false);
  Vecteur d = {0.0, 0.0, 0.0};
  EFF_SOLLICITER_SECTION(false, {2.0, 0.0, 0.0}, d, s);
  EXPECT_EQ(s.code, ERR_EQUILIBRE);
  EXPECT_EQ(s.detail, 0);
  EXPECT_NEAR(d[0], 0.002, 1e-15);
  const auto sans_raideur = [](int c) {
    return " " + std::string("          ==> ") + fmt::list_int(c) + "eme iteration sans changement de raideur\n";
  };
  const auto facteur = [](double f) {
    return " " + std::string("               ==> Nouveau facteur de reduction des increments  :") +
           fmt::list_double(f) + "\n";
  };
  std::string attendu;
  for (int c = 1; c <= 6; ++c) attendu += sans_raideur(c);
  attendu += facteur(2.0);
  attendu += sans_raideur(7) + facteur(4.0) + sans_raideur(8) + facteur(8.0) + sans_raideur(9) + facteur(16.0);
  attendu += sans_raideur(10) + " " +
             "               ==> Echec_equilibre par Iterations negatives successives max depassees : " +
             fmt::list_int(10) + "\n\n";
  EXPECT_EQ(trace.text(), attendu);
  units().close(UNIT_TRACE);
}

// A start plane that already balances its target still takes a step (of
// nothing) and is accepted at the second evaluation.
TEST_F(Equilibrium, ABalancedStartPlaneIsAcceptedAtTheSecondEvaluation) {
  RectangleLineaire();
  SC2_STATUT s;
  const Vecteur d0 = {0.0004, 0.002, -0.001};
  std::array<double, 3> cible;
  EFF_EFFORTS_SECTION(d0, cible);
  StringChannel& trace = Trace(true);
  Vecteur d = d0;
  EFF_SOLLICITER_SECTION(true, cible, d, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(Compter(trace.text(), "     Iteration       :"), 2);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(d[i], d0[i], 1e-15);
  units().close(UNIT_TRACE);
}

// A search of efforts raised by the precision from the plane where the
// search of the efforts themselves ended, handed the weighing that search
// made there, ends as the same search weighing that plane again: the same
// plane bit for bit, status and convergence, with one integration of the
// section fewer. A weighing of another plane is not taken. The efforts
// are those of a known plane.
void VerifierRepriseDeLaPesee(const Vecteur& plan_connu, const char* nom) {
  const auto memes_bits = [](const Vecteur& a, const Vecteur& b) {
    for (std::size_t i = 0; i < 3; ++i)
      if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
    return true;
  };
  Vecteur efforts;
  EFF_EFFORTS_SECTION(plan_connu, efforts);
  Vecteur d = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  bool atteint = false;
  PlanPese pese;
  EFF_SOLLICITER_SECTION_NEWTON(true, efforts, d, s, atteint, &pese);
  ASSERT_EQ(s.code, 0) << nom;
  ASSERT_TRUE(atteint && pese.valide) << nom;
  EXPECT_TRUE(memes_bits(pese.plan, d)) << nom;
  // The weighing is the section's at that plane.
  Vecteur e;
  std::array<double, 6> k;
  SC2_STATUT v;
  EFF_EFFORTS_SECTION(d, e, &k, &v);
  EXPECT_TRUE(memes_bits(e, pese.efforts)) << nom;
  EXPECT_EQ(v.code, pese.verdict.code) << nom;
  const Vecteur releve = {efforts[0] * (1.0 + 1e-5), efforts[1] * (1.0 + 1e-5), efforts[2] * (1.0 + 1e-5)};
  struct Issue {
    Vecteur plan;
    SC2_STATUT statut;
    bool atteint = false;
    std::int64_t evaluations = 0;
  };
  const auto chercher = [&](const PlanPese* debut) {
    Issue r;
    r.plan = d;
    equilibrium_counts() = {};
    EFF_SOLLICITER_SECTION_NEWTON(true, releve, r.plan, r.statut, r.atteint, nullptr, debut);
    r.evaluations = equilibrium_counts().evaluations;
    return r;
  };
  const Issue pesee = chercher(nullptr);
  const Issue reprise = chercher(&pese);
  EXPECT_TRUE(memes_bits(reprise.plan, pesee.plan)) << nom;
  EXPECT_EQ(reprise.statut.code, pesee.statut.code) << nom;
  EXPECT_EQ(reprise.atteint, pesee.atteint) << nom;
  EXPECT_EQ(reprise.evaluations, pesee.evaluations - 1) << nom;
  PlanPese ailleurs = pese;
  ailleurs.plan[0] = std::nextafter(ailleurs.plan[0], 1.0);
  const Issue autre = chercher(&ailleurs);
  EXPECT_TRUE(memes_bits(autre.plan, pesee.plan)) << nom;
  EXPECT_EQ(autre.evaluations, pesee.evaluations) << nom;
}

// The reference section, its bars within the steel's elastic range
// (435 / 200 000), then the upper ones beyond it; the linear section.
TEST_F(Equilibrium, ASearchFromTheLastWeighedPlaneTakesItsWeighing) {
  Reference(2);
  VerifierRepriseDeLaPesee({-0.0005, 0.001, 0.0005}, "reference, elastic");
  VerifierRepriseDeLaPesee({0.0005, 0.009, 0.001}, "reference, bars yielded");
}

TEST_F(Equilibrium, ASearchFromTheLastWeighedPlaneTakesItsWeighingOnALinearSection) {
  RectangleLineaire();
  VerifierRepriseDeLaPesee({0.0004, 0.002, -0.001}, "linear");
}

// The two plain searches read the bound switch the other way.
TEST_F(Equilibrium, ThePlainSearchesAndTheBounds) {
  Reference(3);
  const Vecteur cible = {17.0 * 0.15 + 200000.0 * 8 * AIRE_BARRE * 0.005, 0.0, 0.0};
  for (auto& mode : {EFF_SOLLICITER_SECTION_SANS_REDUCTION, EFF_SOLLICITER_SECTION_SIMPLE}) {
    Vecteur d = {0.0, 0.0, 0.0};
    SC2_STATUT s;
    mode(false, cible, d, s);
    EXPECT_EQ(s.code, 0);
    EXPECT_NEAR(d[0], 0.005, 1e-8);
    d = {0.0, 0.0, 0.0};
    mode(true, cible, d, s);
    EXPECT_EQ(s.code, ERR_EPSILON_LIM);
    EXPECT_EQ(s.detail, 1);
  }
  // Zero targets: the plain search converges only on an exact balance.
  Vecteur d = {0.0, 0.0, 0.0};
  SC2_STATUT s;
  EFF_SOLLICITER_SECTION_SIMPLE(true, {0.0, 0.0, 0.0}, d, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(d, (Vecteur{0.0, 0.0, 0.0}));
}

}  // namespace
}  // namespace kvo
