// The determination of equivalent thin walls from the contours of a solid
// section and their shear morphology (nodes and hanging branches).
//
// The contours go in as plain tables, one entry per contour vertex, the
// vertices numbered contour after contour (the outer contour first, then its
// voids), each contour in its stored order. The determination proper works on
// these tables only: node polygons and shifted contours, the walls of the
// branches between two nodes and of the hanging branches, then the star of
// walls of each node. Its walls come out as tables of points and walls, which
// the transfer turns into a wall set.
//
// The state of one determination is one object, created by the
// initialisation and passed explicitly; it lives for one call of the driver.
// A failure is reported by the error flag and console diagnostics only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/not_given.h"
#include "sections/morphology.h"
#include "shear/wall_set.h"

namespace kvo {

// The contour tables. Per contour: its number of vertices. Per vertex: its
// coordinates (m); the rank (from 1) of the vertex in the point list of the
// node it belongs to, 1 for the tip of a hanging branch, 0 otherwise; the
// node (from 1) it belongs to, 0 for a free vertex.
struct TablesContours {
  std::vector<std::int32_t> NB_SOMMETS_CONTOURS;
  std::vector<double> Y_SOMMETS_CONTOURS;
  std::vector<double> Z_SOMMETS_CONTOURS;
  std::vector<std::int32_t> IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR;
  std::vector<std::int32_t> IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR;
};

// The wall tables: wall points (m), then per wall the positions (from 1) of
// its start and end points and its thicknesses there (m).
struct TablesParois {
  std::vector<double> Y_PAROIS_MINCES;
  std::vector<double> Z_PAROIS_MINCES;
  std::vector<std::int32_t> IX_POINT_DEBUT_PAROI;
  std::vector<std::int32_t> IX_POINT_FIN_PAROI;
  std::vector<double> EPAISSEUR_DEBUT_PAROI;
  std::vector<double> EPAISSEUR_FIN_PAROI;
};

// The state of one determination.
struct ThinWallState {
  std::int32_t NB_CONTOURS = 0;
  std::int32_t NB_TOTAL_SOMMETS_CONTOURS = 0;
  // Ten entries per contour vertex: the room reserved for each wall table.
  // The tables grow beyond it when a section needs more.
  std::int32_t DIMENSION_TABLEAUX = 0;
  std::int32_t NB_POINTS_PAROIS_MINCES = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t NB_PAROIS_MINCES = HUGE_NON_RENSEIGNE<std::int32_t>;
  TablesContours contours;
  TablesParois parois;
};

// Determines the equivalent thin walls of the contours and appends them to
// the wall set, which comes in empty; the flag comes back true, and the set
// untouched, when the determination fails.
void CIS_DETERMINATION_PAROIS_MINCES(TablesContours contours, CIS_DEFINITION_SECTION_EN_PAROIS& parois,
                                     bool& erreur);

// The same from the shear morphology of a section: its contours, nodes and
// hanging branches turned into contour tables first. The morphology is read
// in place and left unchanged.
void CIS_DETERMINATION_PAROIS_MINCES(const CIS_MORPHOLOGIE_SECTION& morphologie,
                                     CIS_DEFINITION_SECTION_EN_PAROIS& parois, bool& erreur);

// The contour tables of a morphology: its contours in order, each point a
// vertex; the r-th point of node k (k its position in the node list) marked
// (r, k), a hanging-branch point (1, 0), any other (0, 0). A position of a
// node or branch point outside its contour list, or outside its contour's
// points, is a broken invariant of the caller (the MORP reader refuses
// them) and stops the run.
TablesContours tables_contours_morphologie(const CIS_MORPHOLOGIE_SECTION& morphologie);

// Creates the state from the contour tables: the counts, the reserve of the
// wall tables, both wall counts not given. Tables whose sizes or marks do not
// agree (a rank outside its node, a rank given twice, a node without vertex)
// are a broken invariant of the caller and stop the run.
ThinWallState CIS_INITIALISATION_DETERMINATION_PAROIS_MINCES(TablesContours contours);

// Creates the state from the contour tables of the morphology.
ThinWallState CIS_INITIALISATION_DETERMINATION_PAROIS_MINCES(const CIS_MORPHOLOGIE_SECTION& morphologie);

// The determination proper: fills the wall tables and counts of the state;
// the flag is set false on entry and true on failure.
void CIS_DETERMINATION_PAROIS_MINCES_EQUIVALENTES(ThinWallState& etat, bool& erreur);

// The transfer: appends one junction point per wall point (numbered from 1,
// at the same positions) and then one wall per wall of the state, aimed at
// those points.
void CIS_RECUPERATION_PAROIS_MINCES_EQUIVALENTES(const ThinWallState& etat, CIS_DEFINITION_SECTION_EN_PAROIS& parois);

// Frees the tables of the state; the scalars keep their values.
void CIS_CLOTURE_DETERMINATION_PAROIS_MINCES(ThinWallState& etat);

}  // namespace kvo
