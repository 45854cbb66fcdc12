// The note chapter of a shear morphology and the point and wall lists.
#include "shear/morphology_edition.h"

#include <string>

#include "core/element_records.h"
#include "core/not_given.h"
#include "core/text.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "shear/wall_records.h"

namespace kvo {
namespace {

// The decimal text of a number ending a zone name, without blanks.
std::string numero_zone(std::int32_t n) { return std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(n))); }

}  // namespace

// Titles sit at level 4, below the level 3 title of CIS_EDITER_MORPHOLOGIE_PAROIS. An empty list
// still gets its title, so a caller that wants none must test first.
void CIS_EDITION_ZONE(std::string_view nom_zone, const UEF_VECTOR& points) {
  UTL_02_ECRIRE_TITRE("Zone : " + std::string(text::trim_right(nom_zone)), 4);
  UTL_02_DEBUT_PUCE();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(points); ++i) {
    const auto* p = records::exact<CIS_POINT_CONTOUR>(points.element(i));
    if (p == nullptr) continue;
    // The number is the one stored in the point, not its rank, so a skipped element does not shift
    // those after it.
    UTL_02_ECRIRE_PUCE("Point : " + KVO_CHAINE_NUMERIQUE_ENTIER(p->NUMERO) + " Y:" +
                       KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(p->Y) + " Z:" + KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(p->Z));
  }
  UTL_02_FIN_PUCE();
}

// Each wall names its two ends by point number, so the list reads together with a list of points.
// Thickness is given per end because the two may differ.
void CIS_EDITION_PAROIS(const UEF_VECTOR& parois) {
  UTL_02_DEBUT_PUCE();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois); ++i) {
    const auto* w = records::exact<CIS_PAROI>(parois.element(i));
    if (w == nullptr) continue;
    UTL_02_ECRIRE_PUCE("Paroi : " + KVO_CHAINE_NUMERIQUE_ENTIER(w->NUMERO_PAROI) +
                       " Pt Ori : " + KVO_CHAINE_NUMERIQUE_ENTIER(w->NUMERO_POINT_DEBUT_PAROI) +
                       " Pt Ext : " + KVO_CHAINE_NUMERIQUE_ENTIER(w->NUMERO_POINT_FIN_PAROI) +
                       " Ep Ori : " + KVO_CHAINE_NUMERIQUE_DOUBLE(w->EPAISSEUR_DEBUT_PAROI) +
                       " Ep Ext : " + KVO_CHAINE_NUMERIQUE_DOUBLE(w->EPAISSEUR_FIN_PAROI));
  }
  UTL_02_FIN_PUCE();
}

void CIS_EDITER_MORPHOLOGIE_PAROIS(const CIS_MORPHOLOGIE_SECTION& morphologie) {
  const std::string nom(text::trim_right(morphologie.NOM_SECTION));
  // Under the chapter heading of the calculation, which the driver writes.
  UTL_02_ECRIRE_TITRE("Morphologie Section : " + nom, 3);
  // Zones keep the names and order used by CIS_DESSINER_MORPHOLOGIE_PAROIS, so note and drawing
  // can be matched; change both together.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(morphologie.LES_CONTOURS); ++i) {
    const auto* c = records::exact<CIS_CONTOUR>(morphologie.LES_CONTOURS.element(i));
    if (c == nullptr) continue;
    CIS_EDITION_ZONE(i == 1 ? std::string("CONTOUR EXTERIEUR") : "CONTOUR INTERIEUR " + numero_zone(i - 1),
                     c->LES_POINTS);
  }
  UEF_VECTOR points;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(morphologie.LES_NOEUDS); ++i) {
    const auto* n = records::exact<CIS_NOEUD_MORPHOLOGIE>(morphologie.LES_NOEUDS.element(i));
    if (n == nullptr) continue;
    n->CIS_GET_POINTS_CONTOUR_NOEUD(points, morphologie.LES_CONTOURS);
    // A node is titled by its own NUMERO, whereas an inner contour is titled by its position less
    // one.
    CIS_EDITION_ZONE("NOEUD MORPHOLOGIE " + numero_zone(n->NUMERO), points);
  }
  morphologie.CIS_GET_POINTS_BRANCHES_PENDANTES(points, morphologie.LES_CONTOURS);
  // Tested here because CIS_EDITION_ZONE would write a title even without points.
  if (VECTOR_NOMBRE(points) > 0) CIS_EDITION_ZONE("POINTS BRANCHES", points);
}

}  // namespace kvo
