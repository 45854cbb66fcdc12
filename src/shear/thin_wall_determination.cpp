/*
 * Turns the contours of a section into equivalent thin walls. The contour tables are checked and
 * moved into one ThinWallState, four phases work on that state in a fixed order, and the points
 * and walls it then holds are copied into the section definition. Points and walls are numbered
 * from 1, while their tables are indexed from 0. The last function runs the whole sequence:
 * initialise, determine, retrieve on success, close.
 */
#include "shear/thin_wall_determination.h"

#include <algorithm>
#include <utility>

#include "core/uef_utilities.h"
#include "shear/thin_wall_phases.h"

namespace kvo {

namespace parois_minces {

// Returns the number of the new point, not its index: the first point gets number 1 and lies at
// index 0. The count must grow with both tables, since the retrieval loops on the count.
std::int32_t ajouter_point(ThinWallState& etat, double y, double z) {
  etat.parois.Y_PAROIS_MINCES.push_back(y);
  etat.parois.Z_PAROIS_MINCES.push_back(z);
  return ++etat.NB_POINTS_PAROIS_MINCES;
}

// debut and fin are point numbers counted from 1, as ajouter_point returns them.
void ajouter_paroi(ThinWallState& etat, std::int32_t debut, std::int32_t fin, double e1, double e2) {
  etat.parois.IX_POINT_DEBUT_PAROI.push_back(debut);
  etat.parois.IX_POINT_FIN_PAROI.push_back(fin);
  etat.parois.EPAISSEUR_DEBUT_PAROI.push_back(e1);
  etat.parois.EPAISSEUR_FIN_PAROI.push_back(e2);
  ++etat.NB_PAROIS_MINCES;
}

namespace {

// The four phases in order; false on the first failure.
bool determiner(Travail& t) {
  // The && stops at the first phase that returns false, so no later phase runs on an incomplete
  // result.
  return polygones_noeuds_et_contours_decales(t) && parois_branches(t) && parois_branches_pendantes(t) &&
         parois_noeuds(t);
}

// The marks must describe nodes numbered 1 to their count, each with the
// ranks 1 to its number of vertices once each, and tips marked 1.
bool marques_coherentes(const TablesContours& tc) {
  const auto& noeud = tc.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR;
  const auto& rang = tc.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR;
  std::int32_t nb_noeuds = 0;
  for (std::size_t v = 0; v < noeud.size(); ++v) {
    // Node 0 means a vertex of no node, which may carry only rank 0 or 1. Refusing negatives here
    // keeps the counts and indexes below valid.
    if (noeud[v] < 0 || rang[v] < 0 || (noeud[v] == 0 && rang[v] > 1)) return false;
    nb_noeuds = std::max(nb_noeuds, noeud[v]);
  }
  std::vector<std::int32_t> nombre(static_cast<std::size_t>(nb_noeuds), 0);
  for (std::int32_t k : noeud)
    if (k > 0) ++nombre[k - 1];
  std::vector<std::vector<bool>> vu(nombre.size());
  for (std::size_t k = 0; k < nombre.size(); ++k) {
    // A gap in the numbering is refused: with nodes 1 and 3 only, the count of node 2 is 0.
    if (nombre[k] == 0) return false;
    vu[k].assign(static_cast<std::size_t>(nombre[k]), false);
  }
  for (std::size_t v = 0; v < noeud.size(); ++v) {
    if (noeud[v] == 0) continue;
    const auto k = static_cast<std::size_t>(noeud[v] - 1);
    // The range test comes before the lookup it protects. With n vertices, ranks within 1 to n and
    // no repeat, every rank is present, so no last pass is needed: ranks 1, 3, 3 fail at the
    // second 3.
    if (rang[v] < 1 || rang[v] > nombre[k] || vu[k][rang[v] - 1]) return false;
    vu[k][rang[v] - 1] = true;
  }
  return true;
}

}  // namespace

}  // namespace parois_minces

ThinWallState CIS_INITIALISATION_DETERMINATION_PAROIS_MINCES(TablesContours contours) {
  ThinWallState etat;
  etat.NB_CONTOURS = static_cast<std::int32_t>(contours.NB_SOMMETS_CONTOURS.size());
  // Summed in 64 bits so that the 32-bit counts do not wrap before the comparison with the table
  // sizes.
  std::int64_t total = 0;
  for (std::int32_t n : contours.NB_SOMMETS_CONTOURS) {
    UEF_ASSERT(n >= 0, "CIS_Initialisation_Determination_Parois_Minces : nombre de sommets negatif");
    total += n;
  }
  const auto taille = static_cast<std::size_t>(total);
  // Sizes are compared before the marks are checked, because marques_coherentes indexes both mark
  // tables by the size of one.
  UEF_ASSERT(contours.Y_SOMMETS_CONTOURS.size() == taille && contours.Z_SOMMETS_CONTOURS.size() == taille &&
                 contours.IX_SOMMET_NOEUD_ASSOCIE_A_SOMMET_CONTOUR.size() == taille &&
                 contours.IX_NOEUD_ASSOCIE_A_SOMMET_CONTOUR.size() == taille,
             "CIS_Initialisation_Determination_Parois_Minces : tables de contours de tailles differentes");
  UEF_ASSERT(parois_minces::marques_coherentes(contours),
             "CIS_Initialisation_Determination_Parois_Minces : marques de noeuds incoherentes");
  etat.NB_TOTAL_SOMMETS_CONTOURS = static_cast<std::int32_t>(total);
  etat.DIMENSION_TABLEAUX = 10 * etat.NB_TOTAL_SOMMETS_CONTOURS;
  etat.contours = std::move(contours);
  // Capacity only: the tables stay empty, and 4 vertices reserve 40 entries in each.
  const auto reserve = static_cast<std::size_t>(etat.DIMENSION_TABLEAUX);
  etat.parois.Y_PAROIS_MINCES.reserve(reserve);
  etat.parois.Z_PAROIS_MINCES.reserve(reserve);
  etat.parois.IX_POINT_DEBUT_PAROI.reserve(reserve);
  etat.parois.IX_POINT_FIN_PAROI.reserve(reserve);
  etat.parois.EPAISSEUR_DEBUT_PAROI.reserve(reserve);
  etat.parois.EPAISSEUR_FIN_PAROI.reserve(reserve);
  return etat;
}

void CIS_DETERMINATION_PAROIS_MINCES_EQUIVALENTES(ThinWallState& etat, bool& erreur) {
  parois_minces::Travail travail(etat);
  erreur = !parois_minces::determiner(travail);
}

// Appends to parois without emptying it, with numbers starting at 1. All points go in before the
// first wall, so reaim receives the complete list.
void CIS_RECUPERATION_PAROIS_MINCES_EQUIVALENTES(const ThinWallState& etat, CIS_DEFINITION_SECTION_EN_PAROIS& parois) {
  const TablesParois& tp = etat.parois;
  for (std::int32_t p = 1; p <= etat.NB_POINTS_PAROIS_MINCES; ++p) {
    CIS_POINT_JONCTION_PAROIS point;
    point.NUMERO_POINT = p;
    point.COORDONNEE_Y = tp.Y_PAROIS_MINCES[p - 1];
    point.COORDONNEE_Z = tp.Z_PAROIS_MINCES[p - 1];
    VECTOR_AJOUTER(parois.M_POINTS_JONCTION, point);
  }
  for (std::int32_t w = 1; w <= etat.NB_PAROIS_MINCES; ++w) {
    VECTOR_AJOUTER(parois.M_PAROIS, CIS_PAROI{});
    auto& paroi = static_cast<CIS_PAROI&>(VECTOR_POINTER_DERNIER(parois.M_PAROIS));
    paroi.NUMERO_PAROI = w;
    paroi.EPAISSEUR_DEBUT_PAROI = tp.EPAISSEUR_DEBUT_PAROI[w - 1];
    paroi.EPAISSEUR_FIN_PAROI = tp.EPAISSEUR_FIN_PAROI[w - 1];
    paroi.NUMERO_POINT_DEBUT_PAROI = tp.IX_POINT_DEBUT_PAROI[w - 1];
    paroi.NUMERO_POINT_FIN_PAROI = tp.IX_POINT_FIN_PAROI[w - 1];
    reaim(paroi, parois.M_POINTS_JONCTION);
  }
}

// The counts keep their values, so the state must not be retrieved from after this.
void CIS_CLOTURE_DETERMINATION_PAROIS_MINCES(ThinWallState& etat) {
  etat.contours = TablesContours{};
  etat.parois = TablesParois{};
}

void CIS_DETERMINATION_PAROIS_MINCES(TablesContours contours, CIS_DEFINITION_SECTION_EN_PAROIS& parois,
                                     bool& erreur) {
  ThinWallState etat = CIS_INITIALISATION_DETERMINATION_PAROIS_MINCES(std::move(contours));
  CIS_DETERMINATION_PAROIS_MINCES_EQUIVALENTES(etat, erreur);
  // On failure parois is left as it was given.
  if (!erreur) CIS_RECUPERATION_PAROIS_MINCES_EQUIVALENTES(etat, parois);
  CIS_CLOTURE_DETERMINATION_PAROIS_MINCES(etat);
}

}  // namespace kvo
