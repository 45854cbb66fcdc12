/*
 * Checks the reduction of a section, given as contours of marked vertices, to numbered junction
 * points and the walls that join them, with a thickness at each end. Whole runs go from the
 * contours to the filled set and are judged on walls, total area, error flag and console; two
 * further tests enter lower down, at the listing of contour vertices and at the transfer from the
 * working state to the set. A vertex is written y, z, rank, node: ranks order the vertices of one
 * node across all contours, and a rank with node 0 marks the tip of a hanging branch. The outer
 * contour and the void share their node numbers, so their marks must be changed together.
 */
#include "shear/thin_wall_determination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "shear/thin_wall_phases.h"
#include "thin_wall_examples.h"

namespace kvo {
namespace {

using testing::point_at;
using testing::Sommet;
using testing::split_lines;
using testing::tables_contours;
using testing::wall_at;
using testing::aire_parois;
using testing::contour_te;
using testing::expect_walls;
using testing::LIAISONS_TUBE;
using testing::ParoiAttendue;
using testing::PAROIS_TE;
using testing::PAROIS_TUBE;
using testing::tube_exterieur;
using testing::tube_vide;

// Node 1 takes its four vertices from two contours: ranks 1, 2 and 4 are set here and rank 3 on
// the void, so this contour is usable only with tube_vide_noeud_1_horaire. Followed by rank, the
// node goes up the left side, right, then down, which is clockwise.
std::vector<Sommet> tube_noeud_1_horaire() {
  auto ext = tube_exterieur();
  ext[0].rang = 1;   // (-0.5, -0.3)
  ext[11].rang = 2;  // (-0.5, -0.2)
  ext[1].rang = 4;   // (-0.4, -0.3)
  return ext;
}
std::vector<Sommet> tube_vide_noeud_1_horaire() {
  auto vide = tube_vide();
  vide[0].rang = 3;  // (-0.4, -0.2)
  return vide;
}

struct CasSection {
  const char* nom;
  TablesContours contours;
  const std::vector<ParoiAttendue>& parois;
  std::int32_t points;
  double aire_pleine;
};

TEST(ThinWallDetermination, HandWorkedSections) {
  const std::vector<CasSection> cas = {
      {"tube", tables_contours({tube_exterieur(), tube_vide()}), PAROIS_TUBE, 12, 1.0 * 0.6 - 0.8 * 0.4},
      {"tube, node 1 listed clockwise", tables_contours({tube_noeud_1_horaire(), tube_vide_noeud_1_horaire()}),
       PAROIS_TUBE, 12, 0.28},
      {"T", tables_contours({contour_te()}), PAROIS_TE, 7, 1.0 * 0.1 + 0.9 * 0.1},
  };
  for (const CasSection& c : cas) {
    testing::CapturedRun run;
    CIS_DEFINITION_SECTION_EN_PAROIS set;
    // The flag starts raised, so the call has to clear it itself for the case to pass.
    bool erreur = true;
    CIS_DETERMINATION_PAROIS_MINCES(c.contours, set, erreur);
    ASSERT_FALSE(erreur) << c.nom << "\n" << run.console();
    EXPECT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), c.points) << c.nom;
    expect_walls(set, c.parois, c.nom);
    // The walls must add up to the solid area, so material counted twice or left out where walls
    // meet a node shows here even if each wall looks plausible.
    EXPECT_NEAR(aire_parois(set), c.aire_pleine, 1e-12) << c.nom;
    EXPECT_EQ(run.console(), "") << c.nom;
  }
}

TEST(ThinWallDetermination, TubeNodePointsFollowTheMeanLinePoints) {
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  bool erreur = false;
  CIS_DETERMINATION_PAROIS_MINCES(tables_contours({tube_exterieur(), tube_vide()}), set, erreur);
  ASSERT_FALSE(erreur);
  const auto& liaisons = LIAISONS_TUBE;
  for (std::size_t i = 0; i < liaisons.size(); ++i) {
    // The node walls are numbered after the four mean line walls, hence 5 for the first; an added
    // or reordered mean line wall would shift every index read here.
    const CIS_PAROI& p = wall_at(set, static_cast<std::int32_t>(5 + i));
    EXPECT_EQ(p.NUMERO_POINT_DEBUT_PAROI, liaisons[i].first) << "node wall " << i + 1;
    EXPECT_EQ(p.NUMERO_POINT_FIN_PAROI, liaisons[i].second) << "node wall " << i + 1;
  }
}

// Faults: each gives its diagnostic, sets the flag and adds nothing.
struct CasFaute {
  const char* nom;
  TablesContours contours;
  std::vector<std::string> console;  // the first lines of the console
};

// The contour is taken by value, so the caller's copy keeps its tip. Only the rank is cleared; the
// vertex keeps its place and its node number.
std::vector<Sommet> sans_pointe(std::vector<Sommet> contour, std::size_t i) {
  contour[i].rang = 0;
  return contour;
}

TEST(ThinWallDetermination, FaultsSetTheFlagAndLeaveTheSetEmpty) {
  std::vector<Sommet> vide_sans_noeud = tube_vide();
  // Position is kept and both marks are cleared, so the void no longer touches any node.
  for (Sommet& s : vide_sans_noeud) s = {s.y, s.z, 0, 0};
  auto ext_sans_vide = tube_exterieur();
  // In node 1 the void's vertex holds rank 3, between outer ranks, while in the other nodes it
  // holds the last one, 4. Without the void only node 1 would have a gap in its ranks, so its last
  // outer vertex moves down to 3.
  ext_sans_vide[11].rang = 3;  // node 1 made of outer points only
  // The corners keep the ranks and nodes that match the outer contour; only the order of listing
  // changes, up the left side first. The void in vide_deux runs the other way round.
  std::vector<Sommet> vide_horaire = {{-0.4, -0.2, 3, 1}, {-0.4, 0.2, 4, 4}, {0.4, 0.2, 4, 3}, {0.4, -0.2, 4, 2}};
  // Two nodes, the left and right ends of the tube: joined by two walls.
  std::vector<Sommet> ext_deux = {{-0.5, -0.3, 1, 1}, {-0.4, -0.3, 2, 1}, {0.4, -0.3, 1, 2}, {0.5, -0.3, 2, 2},
                                  {0.5, -0.2, 3, 2},  {0.5, 0.2, 4, 2},   {0.5, 0.3, 5, 2},  {0.4, 0.3, 6, 2},
                                  {-0.4, 0.3, 3, 1},  {-0.5, 0.3, 4, 1},  {-0.5, 0.2, 5, 1}, {-0.5, -0.2, 6, 1}};
  // Ranks 1 to 6 of each node lie on the outer contour, so the void continues with 7 and 8. The
  // bottom and the top of the tube then both run from node 1 to node 2.
  std::vector<Sommet> vide_deux = {{-0.4, -0.2, 7, 1}, {0.4, -0.2, 7, 2}, {0.4, 0.2, 8, 2}, {-0.4, 0.2, 8, 1}};
  // The T's node listed as a bow tie: no area.
  auto te_noeud_plat = contour_te();
  // The two loops of a bow tie are run in opposite senses, so their signed areas cancel although
  // the four vertices are distinct.
  te_noeud_plat[9].rang = 1;
  te_noeud_plat[5].rang = 2;
  te_noeud_plat[2].rang = 3;
  te_noeud_plat[6].rang = 4;

  const std::vector<CasFaute> cas = {
      {"void without node vertex", tables_contours({ext_sans_vide, vide_sans_noeud}),
       {"  - Contour Sans Sommet De Noeud", "     2"}},
      {"void stored clockwise", tables_contours({tube_exterieur(), vide_horaire}),
       {"  - Face Opposee De Branche Introuvable", "     1     2"}},
      {"two walls between the same nodes", tables_contours({ext_deux, vide_deux}),
       {"  - Deux Branches Entre Les Memes Noeuds", "     1     2"}},
      {"node without area", tables_contours({te_noeud_plat}), {"  - Noeud De Morphologie Degenere", "     1"}},
      {"hanging branch without tip", tables_contours({sans_pointe(contour_te(), 3)}),
       {"  - Determination De Ligne Moyenne De Branche Impossible"}},
      {"contours of hanging branches only", tables_contours({{{0, 0, 1, 0}, {1, 0}, {1, 1}, {0, 1}}}),
       {"  - Contour Sans Sommet De Noeud", "     1"}},
  };
  for (const CasFaute& c : cas) {
    testing::CapturedRun run;
    CIS_DEFINITION_SECTION_EN_PAROIS set;
    // Lowered beforehand, the reverse of the successful cases, so that a raised flag can only come
    // from the call.
    bool erreur = false;
    CIS_DETERMINATION_PAROIS_MINCES(c.contours, set, erreur);
    EXPECT_TRUE(erreur) << c.nom;
    EXPECT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), 0) << c.nom;
    EXPECT_EQ(VECTOR_NOMBRE(set.M_PAROIS), 0) << c.nom;
    const auto lines = split_lines(run.console());
    // Stops before the loop below would read past the last line. Console lines beyond the expected
    // ones are accepted.
    ASSERT_GE(lines.size(), c.console.size()) << c.nom << "\n" << run.console();
    for (std::size_t i = 0; i < c.console.size(); ++i) EXPECT_EQ(lines[i], c.console[i]) << c.nom;
  }
}

// Vertex 1 carries no mark, so the listing has to start at vertex 2, go on to 6, wrap to 1 and
// repeat 2 to close the contour: seven columns for six vertices. The node row follows the same
// shift, 0 standing for the unmarked vertices 4 and 1.
TEST(ThinWallDetermination, ShiftedContourStartsAtItsFirstNodeVertex) {
  ThinWallState etat = CIS_INITIALISATION_DETERMINATION_PAROIS_MINCES(tables_contours(
      {{{0, 0, 0, 0}, {1, 0, 1, 1}, {2, 0, 2, 1}, {2, 1, 0, 0}, {1, 1, 1, 2}, {0, 1, 2, 2}}}));
  parois_minces::Travail t(etat);
  ASSERT_TRUE(parois_minces::polygones_noeuds_et_contours_decales(t));
  const std::vector<std::int32_t> sommets = {2, 3, 4, 5, 6, 1, 2};
  const std::vector<std::int32_t> noeuds = {1, 1, 0, 2, 2, 0, 1};
  ASSERT_EQ(t.colonnes.size(), sommets.size());
  for (std::size_t k = 0; k < sommets.size(); ++k) {
    EXPECT_EQ(t.colonnes[k].rang, sommets[k]) << "column " << k + 1;
    EXPECT_EQ(t.colonnes[k].noeud, noeuds[k]) << "column " << k + 1;
  }
  EXPECT_EQ(t.E[0], 6);
}

TEST(ThinWallDetermination, TransferAimsEachWallAtItsNumberedPoints) {
  ThinWallState etat = CIS_INITIALISATION_DETERMINATION_PAROIS_MINCES(TablesContours{});
  // Both counters are put to zero before anything is added, so that the points and walls take the
  // numbers 1, 2, 3 that the checks rely on.
  etat.NB_POINTS_PAROIS_MINCES = 0;
  etat.NB_PAROIS_MINCES = 0;
  parois_minces::ajouter_point(etat, 0.0, 0.0);
  parois_minces::ajouter_point(etat, 1.0, 0.5);
  parois_minces::ajouter_point(etat, -2.0, 3.0);
  // Wall 1 runs from point 3 back to point 1, so ends paired merely in order of creation would be
  // caught.
  parois_minces::ajouter_paroi(etat, 3, 1, 0.1, 0.2);
  parois_minces::ajouter_paroi(etat, 2, 3, 0.3, 0.4);
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  CIS_RECUPERATION_PAROIS_MINCES_EQUIVALENTES(etat, set);
  ASSERT_EQ(VECTOR_NOMBRE(set.M_POINTS_JONCTION), 3);
  for (std::int32_t p = 1; p <= 3; ++p) EXPECT_EQ(point_at(set, p).NUMERO_POINT, p);
  EXPECT_EQ(point_at(set, 3).COORDONNEE_Y, -2.0);
  EXPECT_EQ(point_at(set, 3).COORDONNEE_Z, 3.0);
  struct Attendu {
    std::int32_t debut, fin;
    double e1, e2;
  };
  const Attendu attendu[] = {{3, 1, 0.1, 0.2}, {2, 3, 0.3, 0.4}};
  for (std::int32_t w = 1; w <= 2; ++w) {
    const CIS_PAROI& p = wall_at(set, w);
    const Attendu& a = attendu[w - 1];
    EXPECT_EQ(p.NUMERO_PAROI, w);
    EXPECT_EQ(p.NUMERO_POINT_DEBUT_PAROI, a.debut);
    EXPECT_EQ(p.NUMERO_POINT_FIN_PAROI, a.fin);
    // Addresses are compared, not coordinates: a wall must aim at the point held by this very set,
    // and a pointer to an equal copy fails.
    EXPECT_EQ(p.PT_POINT_DEBUT_PAROI, &point_at(set, a.debut));
    EXPECT_EQ(p.PT_POINT_FIN_PAROI, &point_at(set, a.fin));
    EXPECT_EQ(p.EPAISSEUR_DEBUT_PAROI, a.e1);
    EXPECT_EQ(p.EPAISSEUR_FIN_PAROI, a.e2);
  }
}

// Random node and tip marks on the tube: every call returns, either with the
// flag or with walls of finite points, positive lengths and thicknesses.
TEST(ThinWallDetermination, RandomMarkingsOfTheTubeAlwaysReturn) {
  // The fixed seed repeats the same trials from run to run with a given standard library; the
  // distributions, unlike the generator, may draw differently under another one.
  std::mt19937 aleas(20240611u);
  for (int essai = 0; essai < 200; ++essai) {
    std::vector<Sommet> ext = tube_exterieur(), vide = tube_vide();
    // These pointers reach into both vectors, so neither may grow or be reassigned until the marks
    // are written. The outer vertices come first, hence take the lower ranks of a node shared with
    // the void.
    std::vector<Sommet*> tous;
    for (Sommet& s : ext) tous.push_back(&s);
    for (Sommet& s : vide) tous.push_back(&s);
    const int nb_noeuds = std::uniform_int_distribution<int>(1, 4)(aleas);
    std::vector<std::int32_t> tirage;
    for (std::size_t i = 0; i < tous.size(); ++i) tirage.push_back(std::uniform_int_distribution<int>(0, nb_noeuds)(aleas));
    // Nodes renumbered 1, 2, ... in order of first use; ranks in vertex order.
    std::vector<std::int32_t> numero(static_cast<std::size_t>(nb_noeuds) + 1, 0), rangs;
    std::int32_t suivant = 0;
    for (std::size_t i = 0; i < tous.size(); ++i) {
      std::int32_t k = tirage[i];
      if (k > 0) {
        // Drawn numbers that never come up would leave gaps, so nodes are numbered at first use:
        // draws 3, 0, 3, 1 give nodes 1, 0, 1, 2, with ranks 1 and 2 in node 1 and rank 1 in node
        // 2.
        if (numero[k] == 0) numero[k] = ++suivant;
        k = numero[k];
        if (rangs.size() < static_cast<std::size_t>(k)) rangs.resize(k, 0);
        tous[i]->noeud = k;
        tous[i]->rang = ++rangs[k - 1];
      } else {
        tous[i]->noeud = 0;
        // Outside the nodes a rank of 1 makes the vertex a tip, for about three in ten of them.
        tous[i]->rang = std::bernoulli_distribution(0.3)(aleas) ? 1 : 0;
      }
    }
    testing::CapturedRun run;
    CIS_DEFINITION_SECTION_EN_PAROIS set;
    bool erreur = false;
    CIS_DETERMINATION_PAROIS_MINCES(tables_contours({ext, vide}), set, erreur);
    if (erreur) {
      EXPECT_EQ(VECTOR_NOMBRE(set.M_PAROIS), 0) << "trial " << essai;
      continue;
    }
    for (std::int32_t w = 1; w <= VECTOR_NOMBRE(set.M_PAROIS); ++w) {
      const CIS_PAROI& p = wall_at(set, w);
      const auto& a = *p.PT_POINT_DEBUT_PAROI;
      const auto& b = *p.PT_POINT_FIN_PAROI;
      // Finiteness is tested apart from the length, since an infinite coordinate can give an
      // infinite distance, which would pass the check for a positive one.
      EXPECT_TRUE(std::isfinite(a.COORDONNEE_Y) && std::isfinite(a.COORDONNEE_Z) && std::isfinite(b.COORDONNEE_Y) &&
                  std::isfinite(b.COORDONNEE_Z))
          << "trial " << essai << " wall " << w;
      EXPECT_GT(distance_points_jonction(a, b), 0.0) << "trial " << essai << " wall " << w;
      EXPECT_GT(p.EPAISSEUR_DEBUT_PAROI, 0.0) << "trial " << essai << " wall " << w;
      EXPECT_GT(p.EPAISSEUR_FIN_PAROI, 0.0) << "trial " << essai << " wall " << w;
    }
  }
}

}  // namespace
}  // namespace kvo
