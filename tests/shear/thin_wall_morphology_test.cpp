// The thin-wall determination started from the shear morphology of a
// section: the contour tables made of it, and the walls of the hand-worked
// sections read from SECT blocks with their MORP sub-block.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sections/section_lookups.h"
#include "sections/sections_test_support.h"
#include "sections/shear_contours.h"
#include "shear/thin_wall_determination.h"
#include "thin_wall_examples.h"

namespace kvo::testing {
namespace {

// The tube's outer contour, points 1 to 12, and its void, points 21 to 24,
// both counter-clockwise (the SECT block refuses a void of negative area).
const char* const ZONES_TUBE =
    " CONT C TITR 'Tube' MATE B30\n"
    "  POIN NUME 1 Y -0.5 Z -0.3 NUME 2 Y -0.4 Z -0.3 NUME 3 Y 0.4 Z -0.3 NUME 4 Y 0.5 Z -0.3\n"
    "   NUME 5 Y 0.5 Z -0.2 NUME 6 Y 0.5 Z 0.2 NUME 7 Y 0.5 Z 0.3 NUME 8 Y 0.4 Z 0.3\n"
    "   NUME 9 Y -0.4 Z 0.3 NUME 10 Y -0.5 Z 0.3 NUME 11 Y -0.5 Z 0.2 NUME 12 Y -0.5 Z -0.2 FIN_POIN\n"
    "  EVID V TITR 'Vide'\n"
    "   POIN NUME 21 Y -0.4 Z -0.2 NUME 22 Y 0.4 Z -0.2 NUME 23 Y 0.4 Z 0.2 NUME 24 Y -0.4 Z 0.2 FIN_POIN\n"
    "  FIN_EVID\n"
    " FIN_CONT\n";

// The tube's four corner squares, node 1 counter-clockwise or clockwise.
std::string noeuds_tube(bool noeud_1_horaire = false) {
  return std::string(noeud_1_horaire ? "NOEU 1 CONT C POIN 1 CONT C POIN 12 CONT V POIN 21 CONT C POIN 2 FIN_NOEU\n"
                                     : "NOEU 1 CONT C POIN 1 CONT C POIN 2 CONT V POIN 21 CONT C POIN 12 FIN_NOEU\n") +
         "  NOEU 2 CONT C POIN 3 CONT C POIN 4 CONT C POIN 5 CONT V POIN 22 FIN_NOEU\n"
         "  NOEU 3 CONT C POIN 6 CONT C POIN 7 CONT C POIN 8 CONT V POIN 23 FIN_NOEU\n"
         "  NOEU 4 CONT C POIN 9 CONT C POIN 10 CONT C POIN 11 CONT V POIN 24 FIN_NOEU\n";
}

const char* const ZONES_TE =
    " CONT T TITR 'Te' MATE B30\n"
    "  POIN NUME 1 Y -0.05 Z -0.5 NUME 2 Y 0.05 Z -0.5 NUME 3 Y 0.05 Z 0.4 NUME 4 Y 0.5 Z 0.4\n"
    "   NUME 5 Y 0.5 Z 0.5 NUME 6 Y 0.05 Z 0.5 NUME 7 Y -0.05 Z 0.5 NUME 8 Y -0.5 Z 0.5\n"
    "   NUME 9 Y -0.5 Z 0.4 NUME 10 Y -0.05 Z 0.4 FIN_POIN\n"
    " FIN_CONT\n";
const char* const NOEUD_TE = "NOEU 1 CONT T POIN 10 CONT T POIN 3 CONT T POIN 6 CONT T POIN 7 FIN_NOEU\n";

// A SECT block named S of the zones and the MORP sub-block.
std::string section(const std::string& zones, const std::string& morphologie) {
  return "SECT S TITR 'Essai'\n" + zones + " MORP " + morphologie + " FIN_MORP\nFIN_SECT\nFIN_\n";
}

// The morphology of section S once the data are read (the run must live).
const CIS_MORPHOLOGIE_SECTION& lire_morphologie(SectionsRun& run) {
  EXPECT_FALSE(run.lire()) << run.console();
  return KVO_GET_PT_MORPHOLOGIE("S");
}

// A 2 x 1 rectangle C and a triangle V inside it; nodes numbered 10 and -3,
// (C 1, C 2, V 15) and (C 3, C 4, V 16), and a tip at V 11.
const char* const ZONES_RECTANGLE =
    " CONT C TITR 'Rectangle' MATE B30\n"
    "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 2 Z 0 NUME 3 Y 2 Z 1 NUME 4 Y 0 Z 1 FIN_POIN\n"
    "  EVID V TITR 'Vide' POIN NUME 11 Y 0.5 Z 0.25 NUME 15 Y 1 Z 0.25 NUME 16 Y 1 Z 0.75 FIN_POIN FIN_EVID\n"
    " FIN_CONT\n";
const char* const MORPHOLOGIE_RECTANGLE =
    "NOEU 10 CONT C POIN 1 CONT C POIN 2 CONT V POIN 15 FIN_NOEU\n"
    "  NOEU -3 CONT C POIN 3 CONT C POIN 4 CONT V POIN 16 FIN_NOEU BRAN CONT V POIN 11 FIN_BRAN";

// The determination run on the morphology of section S read from the data:
// the wall set (filled in place: its walls point at its own points), the
// flag (given on entry) and what it wrote on the console.
struct Determination {
  Determination(const std::string& donnees, bool erreur_entree) : erreur(erreur_entree) {
    SectionsRun run(donnees);
    const CIS_MORPHOLOGIE_SECTION& morphologie = lire_morphologie(run);
    const std::size_t debut = run.console().size();
    CIS_DETERMINATION_PAROIS_MINCES(morphologie, set, erreur);
    console = run.console().substr(debut);
  }
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  bool erreur;
  std::string console;
};

// The tables with their coordinates as the reader keeps reals read from
// data: in single precision.
TablesContours simple_precision(TablesContours t) {
  for (double& y : t.Y_SOMMETS_CONTOURS) y = static_cast<double>(static_cast<float>(y));
  for (double& z : t.Z_SOMMETS_CONTOURS) z = static_cast<double>(static_cast<float>(z));
  return t;
}

void expect_tables(const TablesContours& t, const TablesContours& attendu, const std::string& nom) {
  EXPECT_EQ(t.NB_SOMMETS_CONTOURS, attendu.NB_SOMMETS_CONTOURS) << nom;
  EXPECT_EQ(t.Y_SOMMETS_CONTOURS, attendu.Y_SOMMETS_CONTOURS) << nom;
  EXPECT_EQ(t.Z_SOMMETS_CONTOURS, attendu.Z_SOMMETS_CONTOURS) << nom;
  EXPECT_EQ(t.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR, attendu.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR) << nom;
  EXPECT_EQ(t.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR, attendu.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR) << nom;
}

// Each vertex carries its rank in its node and the node's position in the
// node list (not its number); a tip carries rank 1 of no node.
TEST(ThinWallMorphology, ContourTablesOfTheMorphology) {
  struct Cas {
    const char* nom;
    std::string donnees;
    TablesContours attendu;
  };
  const std::vector<Cas> cas = {
      {"tube", section(ZONES_TUBE, noeuds_tube()), tables_contours({tube_exterieur(), tube_vide()})},
      {"T", section(ZONES_TE, std::string(NOEUD_TE) + "BRAN CONT T POIN 4 CONT T POIN 8 CONT T POIN 1 FIN_BRAN"),
       tables_contours({contour_te()})},
      {"nodes numbered 10 and -3, tip on the void", section(ZONES_RECTANGLE, MORPHOLOGIE_RECTANGLE),
       tables_contours({{{0, 0, 1, 1}, {2, 0, 2, 1}, {2, 1, 1, 2}, {0, 1, 2, 2}},
                        {{0.5, 0.25, 1, 0}, {1, 0.25, 3, 1}, {1, 0.75, 3, 2}}})},
  };
  for (const Cas& c : cas) {
    SectionsRun run(c.donnees);
    expect_tables(tables_contours_morphologie(lire_morphologie(run)), simple_precision(c.attendu), c.nom);
  }
}

// The sections read from their data: the walls worked out by hand, points
// numbered 1 to n at positions 1 to n, the area of the solid kept.
TEST(ThinWallMorphology, HandWorkedSectionsFromTheirData) {
  struct Cas {
    const char* nom;
    std::string donnees;
    const std::vector<ParoiAttendue>& parois;
    std::int32_t points;
    double aire_pleine;
    bool liaisons_tube;
  };
  const std::vector<Cas> cas = {
      {"tube", section(ZONES_TUBE, noeuds_tube()), PAROIS_TUBE, 12, 1.0 * 0.6 - 0.8 * 0.4, true},
      {"tube, node 1 listed clockwise", section(ZONES_TUBE, noeuds_tube(true)), PAROIS_TUBE, 12, 0.28, true},
      {"T, one BRAN block", section(ZONES_TE, std::string(NOEUD_TE) + "BRAN CONT T POIN 4 CONT T POIN 8 CONT T POIN 1 FIN_BRAN"),
       PAROIS_TE, 7, 1.0 * 0.1 + 0.9 * 0.1, false},
      {"T, three BRAN blocks",
       section(ZONES_TE, std::string(NOEUD_TE) +
                             "BRAN CONT T POIN 4 FIN_BRAN BRAN CONT T POIN 8 FIN_BRAN BRAN CONT T POIN 1 FIN_BRAN"),
       PAROIS_TE, 7, 0.19, false},
  };
  for (const Cas& c : cas) {
    Determination d(c.donnees, true);
    CIS_DEFINITION_SECTION_EN_PAROIS& set = d.set;
    ASSERT_FALSE(d.erreur) << c.nom << "\n" << d.console;
    ASSERT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), c.points) << c.nom;
    for (std::int32_t p = 1; p <= c.points; ++p) EXPECT_EQ(point_at(set, p).NUMERO_POINT, p) << c.nom;
    expect_walls(set, c.parois, c.nom, 1e-7);
    for (std::int32_t w = 1; w <= VECTOR_NOMBRE(set.M_PAROIS); ++w) {
      const CIS_PAROI& p = wall_at(set, w);
      EXPECT_EQ(p.NUMERO_PAROI, w) << c.nom;
      EXPECT_EQ(p.PT_POINT_DEBUT_PAROI, &point_at(set, p.NUMERO_POINT_DEBUT_PAROI)) << c.nom << " wall " << w;
      EXPECT_EQ(p.PT_POINT_FIN_PAROI, &point_at(set, p.NUMERO_POINT_FIN_PAROI)) << c.nom << " wall " << w;
    }
    if (c.liaisons_tube) {
      for (std::size_t i = 0; i < LIAISONS_TUBE.size(); ++i) {
        const CIS_PAROI& p = wall_at(set, static_cast<std::int32_t>(5 + i));
        EXPECT_EQ(p.NUMERO_POINT_DEBUT_PAROI, LIAISONS_TUBE[i].first) << c.nom << " node wall " << i + 1;
        EXPECT_EQ(p.NUMERO_POINT_FIN_PAROI, LIAISONS_TUBE[i].second) << c.nom << " node wall " << i + 1;
      }
    }
    EXPECT_NEAR(aire_parois(set), c.aire_pleine, 1e-7) << c.nom;
    EXPECT_EQ(d.console, "") << c.nom;
  }
}

// A morphology the determination cannot use: its diagnostic on the console,
// the flag set, nothing added to the wall set.
TEST(ThinWallMorphology, FailuresSetTheFlagAndLeaveTheSetEmpty) {
  struct Cas {
    const char* nom;
    std::string donnees;
    std::vector<std::string> console;  // the first lines written by the determination
  };
  const std::vector<Cas> cas = {
      {"hanging branches only", section(ZONES_TUBE, "BRAN CONT C POIN 1 CONT V POIN 23 FIN_BRAN"),
       {"  - Contour Sans Sommet De Noeud", "     1"}},
      {"hanging branch without tip", section(ZONES_TE, std::string(NOEUD_TE) + "BRAN CONT T POIN 8 CONT T POIN 1 FIN_BRAN"),
       {"  - Determination De Ligne Moyenne De Branche Impossible"}},
  };
  for (const Cas& c : cas) {
    Determination d(c.donnees, false);
    EXPECT_TRUE(d.erreur) << c.nom;
    EXPECT_EQ(VECTOR_NOMBRE(d.set.M_POINTS_JONCTION), 0) << c.nom;
    EXPECT_EQ(VECTOR_NOMBRE(d.set.M_PAROIS), 0) << c.nom;
    const auto lines = split_lines(d.console);
    ASSERT_GE(lines.size(), c.console.size()) << c.nom << "\n" << d.console;
    for (std::size_t i = 0; i < c.console.size(); ++i) EXPECT_EQ(lines[i], c.console[i]) << c.nom;
  }
}

}  // namespace
}  // namespace kvo::testing
