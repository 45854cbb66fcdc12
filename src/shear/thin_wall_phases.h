// The work of one thin-wall determination, shared by its phases: node
// polygons and shifted contours, branch walls, node walls; and the console
// writers of its diagnostics. Internal to the shear folder.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "shear/thin_wall_determination.h"
#include "shear/thin_wall_geometry.h"

namespace kvo::parois_minces {

// One column of a shifted closed contour polygon: the vertex's rank (from 1)
// within its contour, and its node (0 for a free vertex).
struct Colonne {
  std::int32_t rang = 0;
  std::int32_t noeud = 0;
};

// A link: a wall point (from 1) where a branch meets a node.
struct Liaison {
  std::int32_t noeud = 0;
  std::int32_t point = 0;
};

// The work tables of one determination. Positions of columns, nodes and
// contours below are counted from 0; vertex ranks, node numbers and wall
// points keep their numbering from 1.
struct Travail {
  explicit Travail(ThinWallState& e) : etat(e) {}

  ThinWallState& etat;
  std::int32_t NB_NOEUDS = 0;
  // Node polygons, node after node, each closed by a copy of its first vertex.
  std::vector<std::int32_t> NB_SOMMETS_NOEUDS;
  std::vector<std::int32_t> IX_DEBUTS_NOEUDS_SUR_COORDONNEES;
  std::vector<double> Y_SOMMETS_NOEUDS;
  std::vector<double> Z_SOMMETS_NOEUDS;
  // Shifted closed polygons: contour c owns the columns B(c) to E(c).
  std::vector<Colonne> colonnes;
  std::vector<std::int32_t> B;
  std::vector<std::int32_t> E;
  std::vector<std::int32_t> IX_DEBUT_SUR_POLYGONES_OUVERTS;  // first vertex (from 0) of each contour
  // Runs already taken as a face of a branch, by their first column.
  std::vector<bool> face_prise;
  std::vector<std::int32_t> NB_SOMMETS_LIAISON_AJOUTES_SUR_NOEUDS;
  std::vector<std::array<std::int32_t, 2>> INCIDENCES_BRANCHES_NOEUDS;
  std::vector<Liaison> liaisons;
  LignesBranche branche;
  LignesBranche completee;
  LigneMoyenneBranche ligne;
  std::int32_t ERREUR_LIGNE_MOYENNE = 0;

  // The contour vertex (from 0) that column k of contour c designates.
  std::int32_t sommet(std::int32_t c, std::int32_t k) const {
    return IX_DEBUT_SUR_POLYGONES_OUVERTS[c] + colonnes[k].rang - 1;
  }
  PointPlan point_colonne(std::int32_t c, std::int32_t k) const {
    const std::int32_t v = sommet(c, k);
    return {etat.contours.Y_SOMMETS_CONTOURS[v], etat.contours.Z_SOMMETS_CONTOURS[v]};
  }
  std::int32_t noeud(std::int32_t k) const { return colonnes[k].noeud; }
};

// Phase 1: node polygons and shifted contours. False, with its diagnostic,
// for a contour without node vertex.
bool polygones_noeuds_et_contours_decales(Travail& t);

// Phases 2 and 3: branch walls, then hanging-branch walls. False on failure.
bool parois_branches(Travail& t);
bool parois_branches_pendantes(Travail& t);

// Phase 4: node walls. False, with its diagnostic, for a degenerate node.
bool parois_noeuds(Travail& t);

// Appends a wall point and returns its number (from 1).
std::int32_t ajouter_point(ThinWallState& etat, double y, double z);

// Appends a wall between two wall points.
void ajouter_paroi(ThinWallState& etat, std::int32_t debut, std::int32_t fin, double e1, double e2);

// Console diagnostics: a header line (a blank, then the text); reals as a
// blank and an F12.6 field, six a line (one empty line for none); integers
// as a blank and an I5 field on one line.
void ecrire_entete(std::string_view texte);
void ecrire_reels(std::span<const double> valeurs);
void ecrire_reels(std::initializer_list<double> valeurs);
void ecrire_entiers(std::initializer_list<std::int32_t> valeurs);

}  // namespace kvo::parois_minces
