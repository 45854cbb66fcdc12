// Shear and torsion characteristics of thin-walled sections, each expected
// value worked by thin-walled theory with G = 1.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "core/stop.h"
#include "shear_section_fixture.h"
#include "support/capture.h"

namespace kvo {
namespace {

using testing::close_to;
using testing::compute;
using testing::SectionDonnee;

// Integral of q^2/t of a section with two flanges of width b and thickness
// tf at distance h, joined by webs of thickness tw at the flanges' middles
// (one web: I section) or at their ends (two webs: tube), for a shear force
// across the flanges with q = S (force equal to minus the inertia). The flow
// is zero at the flanges' middles.
double energie_caisson(double tf, double b, double h, double tw, int ames) {
  const double semelles = tf * h * h * b * b * b / 24.0;
  const double a = tf * b * h / (2.0 * ames) + tw * h * h / 8.0;
  return semelles + ames * (a * a * h - a * tw * h * h * h / 12.0 + tw * tw * std::pow(h, 5) / 320.0) / tw;
}

TEST(ShearCharacteristics, OneWall) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::une_paroi());
  const double t = 0.02, l = 0.5;
  EXPECT_TRUE(close_to(s.M_IZ, t * l * l * l / 12.0));
  EXPECT_TRUE(close_to(s.M_IY, 0.0));
  EXPECT_TRUE(close_to(s.M_AZ, 0.0));
  EXPECT_TRUE(close_to(s.M_AY, 5.0 / 6.0 * t * l));
  EXPECT_TRUE(close_to(s.M_K0, l * t * t * t / 3.0));
  EXPECT_TRUE(close_to(s.M_KT, l * t * t * t / 3.0));
  EXPECT_NEAR(s.M_K1, 0.0, 1e-12 * s.M_KT);
  EXPECT_TRUE(close_to(s.M_TORSION_UNITAIRE, -3.0 / (l * t * t * t)));
  EXPECT_TRUE(close_to(s.M_LES_PAROIS[0].CONTRAINTE_TOR_ANTISYME_UNITAIRE, -3.0 / (l * t * t)));
  EXPECT_TRUE(close_to(s.M_IW, 0.0));
  EXPECT_TRUE(close_to(s.M_IPT, 0.0));
  EXPECT_TRUE(close_to(s.M_YCT, 0.0));
  EXPECT_TRUE(close_to(s.M_ZCT, 0.0));
  // Direction 2 skipped: its flows stay 0.
  EXPECT_EQ(s.M_LES_PAROIS[0].FLUX_CISAILLEMENT_UNITAIRE_ORI_Z, 0.0);
  EXPECT_EQ(s.M_LES_PAROIS[0].FLUX_CISAILLEMENT_UNITAIRE_EXT_Z, 0.0);
}

TEST(ShearCharacteristics, ISection) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::section_i());
  const double b = 0.3, tf = 0.02, h = 0.5, tw = 0.01;
  const double iy = 2 * b * tf * (h / 2) * (h / 2) + tw * h * h * h / 12;
  EXPECT_TRUE(close_to(s.M_AIRE, 0.017));
  EXPECT_TRUE(close_to(s.M_IY, iy));
  EXPECT_TRUE(close_to(s.M_IZ, 2 * tf * b * b * b / 12));
  EXPECT_TRUE(close_to(s.M_ANGLE_PRINCIPAL, 0.0));
  EXPECT_TRUE(close_to(s.M_YCT_INITIAL, 0.0));
  EXPECT_TRUE(close_to(s.M_ZCT_INITIAL, 0.0));
  EXPECT_TRUE(close_to(s.M_AY, 5.0 / 6.0 * 2 * b * tf));
  EXPECT_TRUE(close_to(s.M_AZ, iy * iy / energie_caisson(tf, b, h, tw, 1)));
  EXPECT_TRUE(close_to(s.M_AZ, 4.8006626e-3, 1e-7));
  EXPECT_TRUE(close_to(s.M_K0, (2 * b * tf * tf * tf + h * tw * tw * tw) / 3));
  EXPECT_TRUE(close_to(s.M_IW, tf * b * b * b * h * h / 24));
  EXPECT_TRUE(close_to(s.M_IPT, 7.5e-4));
  // Flange tips (points 1, 3, 4, 6): +-b h / 4.
  for (int j : {0, 2, 3, 5})
    EXPECT_TRUE(close_to(std::abs(s.M_LES_POINTS_JONCTION[j].AIRE_SECTORIELLE_PRINCIPALE), b * h / 4));
}

TEST(ShearCharacteristics, Channel) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::section_u());
  const double b = 0.15, h = 0.4, t = 0.01;
  EXPECT_TRUE(close_to(s.M_YCT_INITIAL, -3 * b * b / (h + 6 * b)));
  EXPECT_TRUE(close_to(s.M_ZCT_INITIAL, 0.0));
  EXPECT_TRUE(close_to(s.M_YCG, b * b / (h + 2 * b)));
  EXPECT_TRUE(close_to(s.M_IY, t * h * h * h / 12 + 2 * b * t * (h / 2) * (h / 2)));
  EXPECT_TRUE(close_to(s.M_IZ, 1.5267857e-5, 1e-7));
  EXPECT_TRUE(close_to(s.M_IW, t * h * h * b * b * b * (3 * b + 2 * h) / (12 * (6 * b + h))));
}

TEST(ShearCharacteristics, EqualLegAngle) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, SectionDonnee{{{0.1, 0}, {0, 0}, {0, 0.1}}, {{1, 2, 0.01, 0.01}, {2, 3, 0.01, 0.01}}});
  const double t = 0.01, a = 0.1;
  EXPECT_TRUE(close_to(s.M_ANGLE_PRINCIPAL, 45.0));
  EXPECT_TRUE(close_to(s.M_IY, t * a * a * a / 3));
  EXPECT_TRUE(close_to(s.M_IZ, t * a * a * a / 12));
  EXPECT_TRUE(close_to(s.M_YCT_INITIAL, 0.0));
  EXPECT_TRUE(close_to(s.M_ZCT_INITIAL, 0.0));
  EXPECT_NEAR(s.M_IW, 0.0, 1e-18);
}

TEST(ShearCharacteristics, RectangularTube) {
  CIS_CISAILLEMENT_SECTION s;
  compute(s, testing::tube());
  const double bm = 0.9, hm = 0.5, t = 0.1, am = bm * hm;
  const double k1 = 4 * am * am / (2 * (bm + hm) / t), k0 = 2 * (bm + hm) * t * t * t / 3;
  EXPECT_TRUE(close_to(s.M_IY, 2 * bm * t * (hm / 2) * (hm / 2) + 2 * t * hm * hm * hm / 12));
  EXPECT_TRUE(close_to(s.M_IZ, 0.0324));
  EXPECT_TRUE(close_to(s.M_K1, k1));
  EXPECT_TRUE(close_to(s.M_K0, k0));
  EXPECT_TRUE(close_to(s.M_KT, k0 + k1));
  for (const CIS_PAROI& p : s.M_LES_PAROIS) {
    EXPECT_TRUE(close_to(std::abs(p.FLUX_TORSION_UNITAIRE), (k1 / (k0 + k1)) / (2 * am)));
    EXPECT_TRUE(close_to(p.CONTRAINTE_TOR_ANTISYME_UNITAIRE, -t / (k0 + k1)));
  }
  EXPECT_TRUE(close_to(s.M_AZ, s.M_IY * s.M_IY / energie_caisson(t, bm, hm, t, 2)));
  EXPECT_TRUE(close_to(s.M_AY, s.M_IZ * s.M_IZ / energie_caisson(t, hm, bm, t, 2)));
  EXPECT_TRUE(close_to(s.M_AZ, 0.0698309, 1e-6));
  EXPECT_TRUE(close_to(s.M_AY, 0.1635675, 1e-6));
  EXPECT_TRUE(close_to(s.M_IW, am * am * t * (bm - hm) * (bm - hm) / (24 * (bm + hm))));
  EXPECT_TRUE(close_to(s.M_IPT, 0.0315));
  EXPECT_TRUE(close_to(s.M_YCT, 0.0));
  EXPECT_TRUE(close_to(s.M_ZCT, 0.0));
}

TEST(ShearCharacteristics, TreeCarriesNoClosedFlow) {
  for (const SectionDonnee& d : {testing::section_i(), testing::section_u(), testing::section_i(true)}) {
    CIS_CISAILLEMENT_SECTION s;
    compute(s, d);
    EXPECT_NEAR(s.M_K1, 0.0, 1e-12 * s.M_KT);
    // No closed cell: the flows are zero, not the rounding of zero.
    for (const CIS_PAROI& p : s.M_LES_PAROIS) EXPECT_EQ(p.FLUX_TORSION_UNITAIRE, 0.0);
    EXPECT_EQ(s.M_MAX_FLUX_TORSION, 0.0);
  }
  // An I-section whose web runs 1,000 m between its flanges: the solution's
  // rounding once left flows of 1E-11 that the note printed.
  CIS_CISAILLEMENT_SECTION s;
  compute(s, SectionDonnee{{{-0.15, -500.0}, {0.0, -500.0}, {0.15, -500.0}, {-0.15, 500.0}, {0.0, 500.0}, {0.15, 500.0}},
                           {{1, 2, 0.02, 0.02}, {2, 3, 0.02, 0.02}, {4, 5, 0.02, 0.02}, {5, 6, 0.02, 0.02},
                            {2, 5, 0.01, 0.01}}});
  for (const CIS_PAROI& p : s.M_LES_PAROIS) EXPECT_EQ(p.FLUX_TORSION_UNITAIRE, 0.0);
  EXPECT_EQ(s.M_MAX_FLUX_TORSION, 0.0);
}

TEST(ShearCharacteristics, OneCellWithATailKeepsBredt) {
  // The tube, walls listed in another order, with an open flange hanging
  // from a corner: K1 is still that of the cell.
  SectionDonnee d{{{-0.45, -0.25}, {0.45, -0.25}, {0.45, 0.25}, {-0.45, 0.25}, {0.75, 0.25}},
                  {{3, 4, 0.1, 0.1}, {3, 5, 0.05, 0.05}, {1, 2, 0.1, 0.1}, {4, 1, 0.1, 0.1}, {2, 3, 0.1, 0.1}}};
  CIS_CISAILLEMENT_SECTION s;
  compute(s, d);
  const double am = 0.45, k1 = 4 * am * am / (2 * 1.4 / 0.1);
  EXPECT_TRUE(close_to(s.M_K1, k1));
  EXPECT_NEAR(s.M_LES_PAROIS[1].FLUX_TORSION_UNITAIRE, 0.0, 1e-12);
}

// Two 5 mm walls between the same two points act as one 10 mm web for the
// shear flows; their plates twist separately.
TEST(ShearCharacteristics, DoubledWebActsAsTheSingleWeb) {
  CIS_CISAILLEMENT_SECTION simple, double_ame;
  compute(simple, testing::section_i());
  SectionDonnee d = testing::section_i();
  d.parois.back() = {2, 5, 0.005, 0.005};
  d.parois.push_back({2, 5, 0.005, 0.005});
  compute(double_ame, d);
  for (double CIS_CISAILLEMENT_SECTION::*champ :
       {&CIS_CISAILLEMENT_SECTION::M_IY, &CIS_CISAILLEMENT_SECTION::M_IZ, &CIS_CISAILLEMENT_SECTION::M_YCT_INITIAL,
        &CIS_CISAILLEMENT_SECTION::M_ZCT_INITIAL, &CIS_CISAILLEMENT_SECTION::M_AY, &CIS_CISAILLEMENT_SECTION::M_AZ,
        &CIS_CISAILLEMENT_SECTION::M_IW, &CIS_CISAILLEMENT_SECTION::M_IPT})
    EXPECT_TRUE(close_to(double_ame.*champ, simple.*champ));
  EXPECT_NEAR(double_ame.M_K1, 0.0, 1e-12 * double_ame.M_KT);
  const double k0 = (2 * 0.3 * 0.02 * 0.02 * 0.02 + 2 * 0.5 * 0.005 * 0.005 * 0.005) / 3;
  EXPECT_TRUE(close_to(double_ame.M_K0, k0));
  EXPECT_TRUE(close_to(double_ame.M_KT, k0));
  EXPECT_TRUE(close_to(double_ame.M_TORSION_UNITAIRE, -1 / k0));
  const CIS_PAROI& ame = simple.M_LES_PAROIS[4];
  for (int i : {4, 5}) {
    const CIS_PAROI& moitie = double_ame.M_LES_PAROIS[static_cast<std::size_t>(i)];
    EXPECT_TRUE(close_to(moitie.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z, ame.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z / 2));
    EXPECT_TRUE(close_to(moitie.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z, ame.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z / 2));
    EXPECT_TRUE(close_to(moitie.CONTRAINTE_TOR_ANTISYME_UNITAIRE, -0.005 / k0));
  }
}

// The characteristics compared between two computations of one section.
void expect_same_characteristics(const CIS_CISAILLEMENT_SECTION& a, const CIS_CISAILLEMENT_SECTION& b,
                                 double relative) {
  const double echelle = std::abs(a.M_IY) + std::abs(a.M_IZ);
  int rang = 0;
  for (double CIS_CISAILLEMENT_SECTION::*champ :
       {&CIS_CISAILLEMENT_SECTION::M_AIRE, &CIS_CISAILLEMENT_SECTION::M_YCG, &CIS_CISAILLEMENT_SECTION::M_ZCG,
        &CIS_CISAILLEMENT_SECTION::M_IY, &CIS_CISAILLEMENT_SECTION::M_IZ, &CIS_CISAILLEMENT_SECTION::M_YCT_INITIAL,
        &CIS_CISAILLEMENT_SECTION::M_ZCT_INITIAL, &CIS_CISAILLEMENT_SECTION::M_AY, &CIS_CISAILLEMENT_SECTION::M_AZ,
        &CIS_CISAILLEMENT_SECTION::M_KT, &CIS_CISAILLEMENT_SECTION::M_K0, &CIS_CISAILLEMENT_SECTION::M_IW,
        &CIS_CISAILLEMENT_SECTION::M_IPT}) {
    const double attendu = a.*champ;
    // Coordinates near 0 are compared with the section's size.
    const double tol = std::max(relative * std::abs(attendu), 1e-12 * std::max(1.0, echelle));
    EXPECT_NEAR(b.*champ, attendu, tol) << "characteristic " << rang;
    ++rang;
  }
  EXPECT_NEAR(b.M_K1, a.M_K1, std::max(relative * std::abs(a.M_K1), 1e-12 * a.M_KT));
}

TEST(ShearCharacteristics, CuttingWallsKeepsEveryCharacteristic) {
  // The flange tapered from 0.02 to 0.01 stays tapered in every segment.
  SectionDonnee evasee{{{0.15, 0.2}, {0, 0.2}, {0, -0.2}, {0.15, -0.2}},
                       {{1, 2, 0.01, 0.02}, {2, 3, 0.01, 0.01}, {3, 4, 0.02, 0.01}}};
  for (const SectionDonnee& d : {testing::tube(), testing::section_i(), testing::section_u(), evasee}) {
    CIS_CISAILLEMENT_SECTION entier;
    compute(entier, d);
    for (double pas : {0.25, 0.125, 0.05}) {
      SCOPED_TRACE(pas);
      CIS_CISAILLEMENT_SECTION coupe;
      compute(coupe, d, pas);
      expect_same_characteristics(entier, coupe, 1e-9);
    }
  }
}

TEST(ShearCharacteristics, SlightlyTaperedSegmentsBecomeConstant) {
  // A web of 0.0100 to 0.0104: 4 % over the wall, 0.5 % over each segment of
  // 0.05 m, which are then of constant thickness.
  SectionDonnee d{{{0.15, 0.2}, {0, 0.2}, {0, -0.2}, {0.15, -0.2}},
                  {{1, 2, 0.01, 0.01}, {2, 3, 0.0100, 0.0104}, {3, 4, 0.01, 0.01}}};
  CIS_CISAILLEMENT_SECTION entier;
  compute(entier, d);
  EXPECT_EQ(entier.M_LES_PAROIS[1].TYPE_EPAISSEUR_PAROI, 2);
  CIS_CISAILLEMENT_SECTION coupe;
  compute(coupe, d, 0.05);
  EXPECT_EQ(coupe.M_LES_PAROIS[4].TYPE_EPAISSEUR_PAROI, 1);
  // The start thickness of each constant segment makes its static moment 0.25 %
  // short: the shear flows, hence AY and the shear centre, move by more
  // than the global characteristics, which keep 1e-3.
  for (double CIS_CISAILLEMENT_SECTION::*champ :
       {&CIS_CISAILLEMENT_SECTION::M_AIRE, &CIS_CISAILLEMENT_SECTION::M_IY, &CIS_CISAILLEMENT_SECTION::M_IZ,
        &CIS_CISAILLEMENT_SECTION::M_AZ, &CIS_CISAILLEMENT_SECTION::M_KT, &CIS_CISAILLEMENT_SECTION::M_K0,
        &CIS_CISAILLEMENT_SECTION::M_IW, &CIS_CISAILLEMENT_SECTION::M_IPT})
    EXPECT_TRUE(close_to(coupe.*champ, entier.*champ, 1e-3));
  EXPECT_TRUE(close_to(coupe.M_AY, entier.M_AY, 1e-2));
  EXPECT_NEAR(coupe.M_YCT_INITIAL, entier.M_YCT_INITIAL, 1e-3);
  EXPECT_NEAR(coupe.M_ZCT_INITIAL, entier.M_ZCT_INITIAL, 1e-3);
}

TEST(ShearCharacteristics, WorkArraysAreSizedOncePerCall) {
  // The pipeline allocates as often for 500 points as for 28: nothing in
  // its loops.
  long allocations[2] = {0, 0};
  const double pas[2] = {0.1, 0.005};
  for (int k = 0; k < 2; ++k) {
    CIS_DEFINITION_SECTION_EN_PAROIS set = testing::as_wall_set(testing::tube()), coupe;
    ASSERT_TRUE(CIS_DISCRETISER_PAROIS(set, pas[k], coupe));
    CIS_CISAILLEMENT_SECTION s;
    testing::load(s, coupe);
    bool erreur = false;
    const long avant = testing::allocations_so_far();
    s.CIS_CALCUL_CISAILLEMENT_TORSION(erreur);
    allocations[k] = testing::allocations_so_far() - avant;
    ASSERT_FALSE(erreur);
  }
  EXPECT_EQ(allocations[0], allocations[1]);
}

// ---------------------------------------------------------------------------
// Connectivity.

struct CasConnexite {
  const char* nom;
  SectionDonnee section;
  const char* avertissement;  // null when connected
};

const char* const NON_CONNEXE =
    " Avertissement:\n   -Cisaillement/Torsion - Erreur dans la definition des parois: Non connexite detectee\n";
const char* const PAROI_NULLE =
    " Avertissement:\n   -Cisaillement/Torsion - Erreur dans la definition des parois: paroi de longueur ou d "
    "epaisseur nulle\n";

TEST(ShearConnectivity, VerdictAndWarning) {
  const CasConnexite cas[] = {
      {"single wall", testing::une_paroi(), nullptr},
      {"cell in any order",
       {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{3, 4, 0.1, 0.1}, {1, 2, 0.1, 0.1}, {2, 3, 0.1, 0.1}, {3, 1, 0.1, 0.1}}},
       nullptr},
      {"unused point", {{{0, 0}, {5, 5}, {1, 0}}, {{1, 3, 0.1, 0.1}}}, nullptr},
      {"repeated walls", {{{0, 0}, {1, 0}, {2, 0}}, {{1, 2, 0.1, 0.1}, {1, 2, 0.1, 0.1}, {2, 1, 0.1, 0.1},
                                                     {2, 3, 0.1, 0.1}}}, nullptr},
      {"A-B plus C-D", {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{1, 2, 0.1, 0.1}, {3, 4, 0.1, 0.1}}}, NON_CONNEXE},
      {"two groups", {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}, {{1, 2, 0.1, 0.1}, {4, 5, 0.1, 0.1}, {2, 3, 0.1, 0.1}}},
       NON_CONNEXE},
      {"zero length", {{{0, 0}, {0, 0}, {1, 0}}, {{1, 2, 0.1, 0.1}, {2, 3, 0.1, 0.1}}}, PAROI_NULLE},
      {"zero thickness", {{{0, 0}, {1, 0}}, {{1, 2, 0.1, 0.0}}}, PAROI_NULLE},
      {"negative thickness", {{{0, 0}, {1, 0}}, {{1, 2, -0.1, -0.1}}}, PAROI_NULLE},
  };
  for (const CasConnexite& c : cas) {
    SCOPED_TRACE(c.nom);
    testing::CapturedRun run;
    CIS_CISAILLEMENT_SECTION s;
    CIS_DEFINITION_SECTION_EN_PAROIS set = testing::as_wall_set(c.section);
    testing::load(s, set);
    bool erreur = false;
    s.CIS_VERIFICATION_CONNEXITE_SECTION_A_PAROIS(erreur);
    EXPECT_EQ(erreur, c.avertissement != nullptr);
    EXPECT_EQ(run.console(), c.avertissement ? c.avertissement : "");
    EXPECT_EQ(run.error_file(), run.console());
    if (c.avertissement == nullptr) continue;
    // The pipeline stops at the check: nothing is computed.
    erreur = false;
    s.CIS_CALCUL_CISAILLEMENT_TORSION(erreur);
    EXPECT_TRUE(erreur);
    EXPECT_EQ(s.M_AIRE, HUGE_NON_RENSEIGNE<double>);
    EXPECT_EQ(s.M_LES_PAROIS[0].LONGUEUR_PAROI, HUGE_NON_RENSEIGNE<double>);
  }
}

// ---------------------------------------------------------------------------
// Cholesky factor and the stops of the object.

TEST(ShearCholesky, FactorInPlace) {
  std::vector<double> a{4, 2, 5, 0, 1, 3};
  EXPECT_TRUE(CIS_FACTORISATION_CHOLESKI(a, 3, 1e-10));
  const double attendu[] = {2, 1, 2, 0, 0.5, std::sqrt(2.75)};
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_TRUE(close_to(a[k], attendu[k], 1e-15)) << k;
}

TEST(ShearCholesky, SingularOrNegativePivotIsReported) {
  testing::CapturedRun run;
  // [1 1; 1 1] has a zero second pivot; [1 2; 2 1] a negative one; the
  // tolerance is relative to the diagonal entry: 1 - 0.99999999999^2 < 1e-10.
  const std::vector<std::vector<double>> singulieres = {
      {1, 1, 1}, {1, 2, 1}, {1, 0.99999999999, 1}};
  for (std::vector<double> a : singulieres)
    EXPECT_FALSE(CIS_FACTORISATION_CHOLESKI(a, 2, 1e-10)) << a[1];
  std::vector<double> juste{1, 0.9999, 1};
  EXPECT_TRUE(CIS_FACTORISATION_CHOLESKI(juste, 2, 1e-10));
  EXPECT_EQ(run.console(), "") << "the caller reports it";
}

TEST(ShearCholesky, PointWithoutWallStopsThePipeline) {
  // Connected walls, but point 2 carries none: its row of the shear system
  // is empty.
  testing::CapturedRun run;
  CIS_CISAILLEMENT_SECTION s;
  CIS_DEFINITION_SECTION_EN_PAROIS set =
      testing::as_wall_set(SectionDonnee{{{0, 0}, {5, 5}, {1, 0}}, {{1, 3, 0.1, 0.1}}});
  testing::load(s, set);
  bool erreur = false;
  EXPECT_FALSE(s.CIS_CALCUL_CISAILLEMENT_TORSION(erreur));
  EXPECT_FALSE(erreur);
  EXPECT_EQ(run.console(), "");
}

TEST(ShearCholesky, WallsTooThinForTheirExtentCannotBeSolved) {
  // An open I section of uniform walls: its torsion stiffness K0 grows as
  // t^3 while the other terms grow as t, so that below some thickness the
  // torsion system loses it within the tolerance. 10 mm walls solve, 1 um
  // walls do not; the thinnest wall is the one named.
  struct Cas {
    double epaisseur;
    bool resolue;
  };
  for (const Cas c : {Cas{0.01, true}, Cas{1e-6, false}}) {
    testing::CapturedRun run;
    CIS_CISAILLEMENT_SECTION s;
    const double t = c.epaisseur;
    CIS_DEFINITION_SECTION_EN_PAROIS set = testing::as_wall_set(SectionDonnee{
        {{-0.15, 0.25}, {0, 0.25}, {0.15, 0.25}, {-0.15, -0.25}, {0, -0.25}, {0.15, -0.25}},
        {{1, 2, t, t}, {2, 3, t, t}, {4, 5, t, t}, {5, 6, t, t}, {5, 2, t, t / 2}}});
    testing::load(s, set);
    bool erreur = false;
    EXPECT_EQ(s.CIS_CALCUL_CISAILLEMENT_TORSION(erreur), c.resolue) << t;
    EXPECT_FALSE(erreur);
    ASSERT_NE(s.CIS_PAROI_LA_PLUS_MINCE(), nullptr);
    EXPECT_EQ(s.CIS_PAROI_LA_PLUS_MINCE()->NUMERO_PAROI, 5);
  }
}

TEST(ShearCholesky, TheFailedSystemAndTheWallThickerThanLongAreKnown) {
  // Which system could not be solved, and the wall thicker than long that
  // the message then names.
  const auto section_i = [](double semelle, double ame) {
    const double f = semelle, w = ame;
    return SectionDonnee{{{-0.15, 0.25}, {0, 0.25}, {0.15, 0.25}, {-0.15, -0.25}, {0, -0.25}, {0.15, -0.25}},
                         {{1, 2, f, f}, {2, 3, f, f}, {4, 5, f, f}, {5, 6, f, f}, {5, 2, w, w}}};
  };
  struct Cas {
    const char* nom;
    SectionDonnee section;
    bool resolue, echec_cisaillement;
    std::int32_t epaisse;  // 0: none
  };
  const Cas cas[] = {
      // K0 grows as t^3, the other terms of the torsion system as t.
      {"I de 1 um", section_i(1e-6, 1e-6), false, false, 0},
      // The web adds 1E-13 / 0.5 to the flanges' 0.02 / 0.15 at its ends:
      // 1.5E-12 of the diagonal, below 1E-10; every wall longer than thick.
      {"ame de 1E-13 m", section_i(0.02, 1e-13), false, true, 0},
      // A leg 1000 m thick and 0.15 m long on a web 10 mm thick and 2E6 m
      // long: conductances 6667 and 5E-9 at the corner.
      {"aile de 1000 m",
       SectionDonnee{{{-0.15, 0}, {0, 0}, {0, -2e6}}, {{1, 2, 1000, 1000}, {2, 3, 0.01, 0.01}}}, false, true, 1},
      // The same leg on a web of 0.5 m: 0.02 against 6667, solved; the leg
      // is still thicker than long, named only after a failure.
      {"aile de 1000 m, ame de 0.5 m",
       SectionDonnee{{{-0.15, 0}, {0, 0}, {0, -0.5}}, {{1, 2, 1000, 1000}, {2, 3, 0.01, 0.01}}}, true, false, 1},
  };
  for (const Cas& c : cas) {
    testing::CapturedRun run;
    CIS_CISAILLEMENT_SECTION s;
    CIS_DEFINITION_SECTION_EN_PAROIS set = testing::as_wall_set(c.section);
    testing::load(s, set);
    bool erreur = false;
    EXPECT_EQ(s.CIS_CALCUL_CISAILLEMENT_TORSION(erreur), c.resolue) << c.nom;
    EXPECT_FALSE(erreur) << c.nom;
    EXPECT_EQ(s.M_ECHEC_SYSTEME_CISAILLEMENT, c.echec_cisaillement) << c.nom;
    const CIS_PAROI* epaisse = s.CIS_PAROI_PLUS_EPAISSE_QUE_LONGUE();
    EXPECT_EQ(epaisse != nullptr ? epaisse->NUMERO_PAROI : 0, c.epaisse) << c.nom;
  }
}

TEST(ShearSection, PositionsOutsideTheirRangeStop) {
  CIS_CISAILLEMENT_SECTION s;
  CIS_DEFINITION_SECTION_EN_PAROIS set = testing::as_wall_set(testing::une_paroi());
  s.CIS_CREER_SECTION(1, 2);
  const CIS_POINT_JONCTION_PAROIS point = testing::point_at(set, 1);
  const CIS_PAROI paroi = testing::wall_at(set, 1);
  struct Cas {
    std::function<void()> appel;
    const char* message;
  };
  const Cas cas[] = {
      {[&] { s.CIS_SET_POINT_JONCTION(3, point); }, "Cis_Set_point_jonction: Cas non prevu"},
      {[&] { s.CIS_SET_POINT_JONCTION(0, point); }, "Cis_Set_point_jonction: Cas non prevu"},
      {[&] { s.CIS_GET_PT_POINT_JONCTION(3); }, "Cis_Get_pt_point_jonction: Cas non prevu"},
      {[&] { s.CIS_SET_PAROI(2, paroi); }, "Cis_Set_Paroi: Cas non prevu"},
      {[&] { s.CIS_GET_PT_PAROI(0); }, "Cis_Get_pt_Paroi: Cas non prevu"},
      // The wall's start point is not stored yet.
      {[&] { s.CIS_SET_PAROI(1, paroi); }, " Cis_Set_Paroi : cas non prevu"},
  };
  for (const Cas& c : cas) {
    testing::CapturedRun run;
    EXPECT_RUN_STOP(c.appel(), EXIT_ABNORMAL);
    // The console writes each record after one blank.
    EXPECT_EQ(run.console(), " " + std::string(c.message) + "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  }
}

TEST(ShearSection, WallsPointIntoTheObjectAndDestructionEmptiesIt) {
  CIS_CISAILLEMENT_SECTION s;
  CIS_DEFINITION_SECTION_EN_PAROIS set = testing::as_wall_set(testing::tube());
  testing::load(s, set);
  EXPECT_EQ(s.M_MATRICE_SYMETRIQUE_CISAILLEMENT.size(), 6u);
  EXPECT_EQ(s.M_MATRICE_SYMETRIQUE_TORSION.size(), 10u);
  EXPECT_EQ(s.CIS_GET_PT_PAROI(4)->PT_POINT_DEBUT_PAROI, s.CIS_GET_PT_POINT_JONCTION(4));
  EXPECT_EQ(s.CIS_GET_PT_PAROI(4)->PT_POINT_FIN_PAROI, s.CIS_GET_PT_POINT_JONCTION(1));
  s.M_MAX_TAU = 3.0;
  s.CIS_DETRUIRE_SECTION();
  EXPECT_EQ(s.M_NB_PAROIS, 0);
  EXPECT_TRUE(s.M_LES_PAROIS.empty() && s.M_LES_POINTS_JONCTION.empty() && s.M_MATRICE_SYMETRIQUE_TORSION.empty());
  // A second block starts its drawing scales from 0.
  s.CIS_CREER_SECTION(1, 2);
  EXPECT_EQ(s.M_MAX_TAU, 0.0);
}

}  // namespace
}  // namespace kvo
