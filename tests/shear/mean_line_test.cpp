#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/svg_support.h"
#include "shear/thin_wall_geometry.h"
#include "thin_wall_fixture.h"

namespace kvo {
namespace {

using testing::lignes;
using testing::split_lines;

struct CasLigne {
  const char* nom;
  LignesBranche branche;
  std::vector<PointPlan> moyenne;
  double epaisseur;  // every segment, at both ends
  std::int32_t points_ligne_1;  // after cleaning
};

TEST(MeanLine, BranchesOfConstantWidth) {
  const std::vector<CasLigne> cas = {
      {"parallel lines", lignes({{0, 0}, {1, 0}}, {{0, 0.2}, {1, 0.2}}), {{0, 0.1}, {1, 0.1}}, 0.2, 2},
      // The bisector at (1, 0) has no y component: replaced by 1e-6, it is
      // taken as parallel to z and its foot on line 2 is (1, 0.2).
      {"bisector parallel to z", lignes({{0, 0}, {1, 0}, {2, 0}}, {{0, 0.2}, {2, 0.2}}),
       {{0, 0.1}, {1, 0.1}, {2, 0.1}}, 0.2, 3},
      // Each corner's bisector reaches the other line at its corner, within
      // 0.01 of a segment end: no foot, the corners pair.
      {"L-shaped branch", lignes({{0, 0}, {1, 0}, {1, 1}}, {{0, 0.2}, {0.8, 0.2}, {0.8, 1}}),
       {{0, 0.1}, {0.9, 0.1}, {0.9, 1}}, 0.2, 3},
      {"point 0.01 away dropped", lignes({{0, 0}, {0.01, 0}, {1, 0}}, {{0, 0.2}, {1, 0.2}}),
       {{0, 0.1}, {1, 0.1}}, 0.2, 2},
  };
  for (const CasLigne& c : cas) {
    testing::CapturedRun run;
    LignesBranche branche = c.branche, completee;
    LigneMoyenneBranche ligne;
    std::int32_t erreur = 2;
    CIS_DETERMINATION_LIGNE_MOYENNE(branche, completee, ligne, erreur);
    EXPECT_EQ(erreur, 2) << c.nom;
    EXPECT_EQ(branche.nombre(0), c.points_ligne_1) << c.nom;
    ASSERT_EQ(ligne.NB_POINTS_LIGNE_MOYENNE(), static_cast<std::int32_t>(c.moyenne.size())) << c.nom;
    for (std::size_t r = 0; r < c.moyenne.size(); ++r) {
      EXPECT_NEAR(ligne.Y_LIGNE_MOYENNE[r], c.moyenne[r].y, 1e-12) << c.nom << " point " << r;
      EXPECT_NEAR(ligne.Z_LIGNE_MOYENNE[r], c.moyenne[r].z, 1e-12) << c.nom << " point " << r;
    }
    ASSERT_EQ(ligne.EPAISSEUR_DEBUT_SEG_LIGNE_MOYENNE.size(), c.moyenne.size() - 1) << c.nom;
    for (std::size_t s = 0; s + 1 < c.moyenne.size(); ++s) {
      EXPECT_NEAR(ligne.EPAISSEUR_DEBUT_SEG_LIGNE_MOYENNE[s], c.epaisseur, 1e-12) << c.nom << " segment " << s;
      EXPECT_NEAR(ligne.EPAISSEUR_FIN_SEG_LIGNE_MOYENNE[s], c.epaisseur, 1e-12) << c.nom << " segment " << s;
    }
    EXPECT_EQ(run.console(), "") << c.nom;
  }
}

TEST(MeanLine, ConvergingSidesGiveTheBisectorPoints) {
  LignesBranche branche = lignes({{0, 0}, {1, 0}}, {{0, 0.4}, {1, 0.2}}), completee;
  LigneMoyenneBranche ligne;
  std::int32_t erreur = 0;
  CIS_DETERMINATION_LIGNE_MOYENNE(branche, completee, ligne, erreur);
  ASSERT_EQ(erreur, 0);
  ASSERT_EQ(ligne.NB_POINTS_LIGNE_MOYENNE(), 2);
  EXPECT_NEAR(ligne.Z_LIGNE_MOYENNE[0], 0.19804, 1e-5);
  EXPECT_NEAR(ligne.Z_LIGNE_MOYENNE[1], 0.09902, 1e-5);
  EXPECT_NEAR(ligne.EPAISSEUR_DEBUT_SEG_LIGNE_MOYENNE[0], 0.39805, 1e-5);
  EXPECT_NEAR(ligne.EPAISSEUR_FIN_SEG_LIGNE_MOYENNE[0], 0.19903, 1e-5);
}

struct CasEchec {
  const char* nom;
  LignesBranche branche;
  std::vector<std::string> entete;  // the header lines written before the coordinates
};

TEST(MeanLine, FailuresAddOneAndWriteTheirHeaders) {
  const std::vector<CasEchec> cas = {
      {"F1: a line of two points 0.01 apart", lignes({{0, 0}, {0.01, 0}}, {{0, 0.2}, {1, 0.2}}),
       {"  - Nombre Insuffisant De Points Sur Ligne De Branche Reduite", "     0.000000     0.000000"}},
      // A dent of line 1 away from line 2: the bisectors at (1, -1) and
      // (1.2, -1) cross before line 2 (z = 3), the second foot (y = -0.457)
      // lying before the first (y = 2.657).
      {"F3: two feet backwards on one segment",
       lignes({{0, 0}, {1, -1}, {1.2, -1}, {2.2, 0}}, {{-5, 3}, {8, 3}}),
       {"  - Quadrilatere De Branche Reduit A Un Triangle"}},
      {"F2: the second foot on an earlier segment",
       lignes({{0, 0}, {1, -1}, {1.2, -1}, {2.2, 0}}, {{-5, 3}, {1, 3}, {8, 3}}),
       {"  - Projections De Bissectrices", " de Ligne De Branche Dans Le Mauvais Ordre"}},
      {"F4: a side of 0 points", lignes({{0, 0}, {1, 0}}, {}),
       {"  - Determination De Ligne Moyenne De Branche Impossible",
        " ligne 1 Completee / Points De Rencontre Des Bissectrices Menees De Ligne 2",
        " et Ligne 2 Completee / Points De Rencontre Des Bissectrices Menees De Ligne 1",
        " ayant Des Nombres De Points Differents     2     0",
        " - coordonnees Des Points Des 2 Lignes Delimitant La Branche Initiale ..."}},
      // Lines 10 long run in opposite senses, their slopes 0 and -0.006
      // within the parallel tolerance: the mean segment joins the midpoints
      // (5, 0.5) and (5, 0.53) across both lines, so the cut through its
      // start never meets line 1 and no thickness comes out.
      {"a mean segment across both lines", lignes({{0, 0}, {10, 0}}, {{10, 1}, {0, 1.06}}),
       {"  - Ligne Moyenne De Branche Indeterminee", "     0.000000     0.000000    10.000000     0.000000",
        "    10.000000     1.000000     0.000000     1.060000"}},
  };
  for (const CasEchec& c : cas) {
    testing::CapturedRun run;
    LignesBranche branche = c.branche, completee;
    LigneMoyenneBranche ligne;
    std::int32_t erreur = 5;
    CIS_DETERMINATION_LIGNE_MOYENNE(branche, completee, ligne, erreur);
    EXPECT_EQ(erreur, 6) << c.nom;
    const auto lines = split_lines(run.console());
    ASSERT_GE(lines.size(), c.entete.size()) << c.nom;
    for (std::size_t i = 0; i < c.entete.size(); ++i) EXPECT_EQ(lines[i], c.entete[i]) << c.nom;
  }
}

TEST(MeanLine, TwoPointsCloserThanOneCentimetreAcrossAreRefused) {
  testing::CapturedRun run;
  LignesBranche branche = lignes({{0, 0}, {1, 0}}, {{0, 0.005}, {1, 0.2}}), completee;
  LigneMoyenneBranche ligne;
  std::int32_t erreur = 0;
  CIS_DETERMINATION_LIGNE_MOYENNE(branche, completee, ligne, erreur);
  EXPECT_EQ(erreur, 1);
  EXPECT_EQ(split_lines(run.console()).at(0), "  - Points De Lignes De Branche Confondus");
}

TEST(BranchListing, SixValuesALineEachLineOnItsOwnLines) {
  testing::CapturedRun run;
  CIS_EDITER_COORDONNEES_BRANCHES(lignes({{1, 2}, {3, 4}, {5, 6}, {-7.5, 8}}, {{0.25, 0}, {10, -1}}));
  const auto lines = split_lines(run.console());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "     1.000000     2.000000     3.000000     4.000000     5.000000     6.000000");
  EXPECT_EQ(lines[1], "    -7.500000     8.000000");
  EXPECT_EQ(lines[2], "     0.250000     0.000000    10.000000    -1.000000");
}

}  // namespace
}  // namespace kvo
