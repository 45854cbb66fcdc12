/*
 * Turns the per-vertex contour tables into the two layouts the thin wall phases work on: closed
 * node polygons, and contours unrolled into columns that start and end on a node vertex. Once both
 * are built, the wall tables, links and counters are emptied for the later phases to fill.
 * parois_noeuds then reads the polygons through the starts and counts set here.
 */
#include <algorithm>

#include "shear/thin_wall_phases.h"

namespace kvo::parois_minces {

namespace {

// Node polygons: each node's vertices in the order of their ranks, the
// polygon closed by a copy of its first vertex.
void polygones_noeuds(Travail& t) {
  const TablesContours& tc = t.etat.contours;
  const std::int32_t nv = t.etat.NB_TOTAL_SOMMETS_CONTOURS;
  t.NB_NOEUDS = 0;
  // Node numbers start at 1 and 0 means no node, so the highest number gives the count.
  for (std::int32_t v = 0; v < nv; ++v) t.NB_NOEUDS = std::max(t.NB_NOEUDS, tc.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[v]);
  const auto nn = static_cast<std::size_t>(t.NB_NOEUDS);
  t.NB_SOMMETS_NOEUDS.assign(nn, 0);
  t.NB_SOMMETS_LIAISON_AJOUTES_SUR_NOEUDS.assign(nn, 0);
  for (std::int32_t v = 0; v < nv; ++v)
    if (const std::int32_t k = tc.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[v]; k >= 1) ++t.NB_SOMMETS_NOEUDS[k - 1];
  t.IX_DEBUTS_NOEUDS_SUR_COORDONNEES.assign(nn, 0);
  std::int32_t slots = 0;
  for (std::size_t k = 0; k < nn; ++k) {
    // Nodes of 3 and 4 vertices start at slots 0 and 4, for 9 slots in all.
    t.IX_DEBUTS_NOEUDS_SUR_COORDONNEES[k] = slots;
    slots += t.NB_SOMMETS_NOEUDS[k] + 1;  // one slot more to close the polygon
  }
  t.Y_SOMMETS_NOEUDS.assign(static_cast<std::size_t>(slots), 0.0);
  t.Z_SOMMETS_NOEUDS.assign(static_cast<std::size_t>(slots), 0.0);
  for (std::int32_t v = 0; v < nv; ++v) {
    const std::int32_t k = tc.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[v];
    // Tested on the node, not the rank: tables_contours_morphologie gives a hanging-branch tip
    // rank 1 but no node.
    if (k < 1) continue;
    const std::int32_t s = t.IX_DEBUTS_NOEUDS_SUR_COORDONNEES[k - 1] + tc.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[v] - 1;
    t.Y_SOMMETS_NOEUDS[s] = tc.Y_SOMMETS_CONTOURS[v];
    t.Z_SOMMETS_NOEUDS[s] = tc.Z_SOMMETS_CONTOURS[v];
  }
  for (std::size_t k = 0; k < nn; ++k) {
    const std::int32_t premier = t.IX_DEBUTS_NOEUDS_SUR_COORDONNEES[k];
    // The area loop of parois_noeuds reads slot s + 1, so its last edge needs this copy.
    t.Y_SOMMETS_NOEUDS[premier + t.NB_SOMMETS_NOEUDS[k]] = t.Y_SOMMETS_NOEUDS[premier];
    t.Z_SOMMETS_NOEUDS[premier + t.NB_SOMMETS_NOEUDS[k]] = t.Z_SOMMETS_NOEUDS[premier];
  }
}

}  // namespace

bool polygones_noeuds_et_contours_decales(Travail& t) {
  polygones_noeuds(t);

  // Shifted closed contours: each contour from its first node vertex round to
  // that vertex again, so that every run lies between two node columns.
  const TablesContours& tc = t.etat.contours;
  t.colonnes.clear();
  t.B.clear();
  t.E.clear();
  t.IX_DEBUT_SUR_POLYGONES_OUVERTS.clear();
  std::int32_t F = 0;
  for (std::int32_t c = 0; c < t.etat.NB_CONTOURS; ++c) {
    const std::int32_t n = tc.NB_SOMMETS_CONTOURS[c];
    const std::int32_t L = F + n - 1;
    std::int32_t f = F;
    while (f <= L && tc.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[f] == 0) ++f;
    // Without a node vertex there is no place to cut the contour. The wall tables are not yet
    // reset at this point.
    if (f > L) {
      ecrire_entete(" - Contour Sans Sommet De Noeud");
      ecrire_entiers({c + 1});
      return false;
    }
    t.IX_DEBUT_SUR_POLYGONES_OUVERTS.push_back(F);
    t.B.push_back(static_cast<std::int32_t>(t.colonnes.size()));
    // With 5 vertices and the first node vertex at rank 3, the ranks are 3, 4, 5, then 1, 2, 3:
    // one column more than vertices. B and E hold the first and last column, both included.
    for (std::int32_t v = f; v <= L; ++v) t.colonnes.push_back({v - F + 1, tc.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[v]});
    for (std::int32_t v = F; v <= f; ++v) t.colonnes.push_back({v - F + 1, tc.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR[v]});
    t.E.push_back(static_cast<std::int32_t>(t.colonnes.size()) - 1);
    F += n;
  }
  t.face_prise.assign(t.colonnes.size(), false);
  TablesParois& tp = t.etat.parois;
  tp.Y_PAROIS_MINCES.clear();
  tp.Z_PAROIS_MINCES.clear();
  tp.IX_POINT_DEBUT_PAROI.clear();
  tp.IX_POINT_FIN_PAROI.clear();
  tp.EPAISSEUR_DEBUT_PAROI.clear();
  tp.EPAISSEUR_FIN_PAROI.clear();
  // parois_noeuds takes the wall count it finds as the number of branch walls, so counting must
  // restart from zero with the tables.
  t.etat.NB_POINTS_PAROIS_MINCES = 0;
  t.etat.NB_PAROIS_MINCES = 0;
  t.INCIDENCES_BRANCHES_NOEUDS.clear();
  t.liaisons.clear();
  return true;
}

}  // namespace kvo::parois_minces
