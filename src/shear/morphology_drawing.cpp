/*
 * Draws one section's morphology into a numbered SVG file. The extent of the outer contour is
 * computed first, since the page, the bounds and every zone depend on it. The drawing is then
 * opened, filled with contours, nodes, hanging-branch points and, if the walls were determined,
 * the mean line, and closed at the end. The zone calls name no file, so they belong between the
 * opening and the closing.
 */
#include "shear/morphology_drawing.h"

#include <string>

#include "core/element_records.h"
#include "core/not_given.h"
#include "core/text.h"
#include "core/uef_utilities.h"
#include "shear/drawing_frame.h"
#include "shear/shear_driver.h"
#include "shear/zone_drawing.h"

namespace kvo {
namespace {

std::string numero_texte(std::int32_t n) { return std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(n))); }

}  // namespace

void CIS_DESSINER_MORPHOLOGIE_PAROIS(CIS_MORPHOLOGIE_SECTION& morphologie,
                                     const CIS_DEFINITION_SECTION_EN_PAROIS& parois, bool erreur_parois, bool large,
                                     bool& erreur) {
  // Counted before the extent check and the opening, so a drawing that fails still uses up its
  // number.
  const std::int32_t numero = ++shear_context().compteur_dessins_morphologie;
  morphologie.CIS_CALCUL_EMPRISE_CONTOUR();
  const std::array<double, 2> emprise_y{morphologie.Y_MIN, morphologie.Y_MAX};
  const std::array<double, 2> emprise_z{morphologie.Z_MIN, morphologie.Z_MAX};
  const double dy = emprise_y[1] - emprise_y[0];
  const double dz = emprise_z[1] - emprise_z[0];
  // The strict comparisons also reject a NaN extent.
  UEF_ASSERT(dy > 0.0 && dz > 0.0, " Dessin section impossible : une dimension est nulle");

  const std::string fichier = std::string(text::trim_right(morphologie.NOM_SECTION)) + numero_texte(numero) +
                              (large ? "_Morphologie_D.svg" : "_Morphologie.svg");
  // A margin of one fifth on each side: an extent from 0 to 10 gives bounds from -2 to 12. The two
  // forms can differ in the last bit (3 / 5.0 is 0.6, 0.2 * 3 is 0.6000000000000001), so merging
  // them may change written digits.
  const std::array<double, 2> bornes_y =
      large ? std::array<double, 2>{emprise_y[0] - dy / 5.0, emprise_y[1] + dy / 5.0}
            : std::array<double, 2>{emprise_y[0] - 0.2 * dy, emprise_y[1] + 0.2 * dy};
  const std::array<double, 2> bornes_z =
      large ? std::array<double, 2>{emprise_z[0] - dz / 5.0, emprise_z[1] + dz / 5.0}
            : std::array<double, 2>{emprise_z[0] - 0.2 * dz, emprise_z[1] + 0.2 * dz};
  if (!ouvrir_dessin_cisaillement(fichier, large, page_dessin(dy, dz), bornes_y, bornes_z, std::nullopt, erreur))
    return;

  // The marks of every contour point first: each number then reads by the
  // points of the contours drawn after its own too.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(morphologie.LES_CONTOURS); ++i)
    if (const auto* c = records::exact<CIS_CONTOUR>(morphologie.LES_CONTOURS.element(i)))
      enregistrer_marques_points(c->LES_POINTS);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(morphologie.LES_CONTOURS); ++i) {
    const auto* c = records::exact<CIS_CONTOUR>(morphologie.LES_CONTOURS.element(i));
    if (c == nullptr) continue;
    // The position in the list decides the role: the first is the outer contour, the third is
    // CONTOUR INTERIEUR 2. A skipped element leaves a gap in the numbers.
    if (i == 1)
      CIS_DESSIN_ZONE("CONTOUR EXTERIEUR", ZONE_CONTOUR_EXTERIEUR, c->LES_POINTS, emprise_y, emprise_z);
    else
      CIS_DESSIN_ZONE("CONTOUR INTERIEUR " + numero_texte(i - 1), ZONE_CONTOUR_INTERIEUR, c->LES_POINTS, emprise_y,
                      emprise_z);
  }
  // Reused for each node and then for the hanging branches, which relies on each getter replacing
  // the previous content.
  UEF_VECTOR points;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(morphologie.LES_NOEUDS); ++i) {
    const auto* n = records::exact<CIS_NOEUD_MORPHOLOGIE>(morphologie.LES_NOEUDS.element(i));
    if (n == nullptr) continue;
    n->CIS_GET_POINTS_CONTOUR_NOEUD(points, morphologie.LES_CONTOURS);
    CIS_DESSIN_ZONE("NOEUD MORPHOLOGIE " + numero_texte(n->NUMERO), ZONE_NOEUD_MORPHOLOGIE, points, emprise_y,
                    emprise_z);
  }
  morphologie.CIS_GET_POINTS_BRANCHES_PENDANTES(points, morphologie.LES_CONTOURS);
  if (VECTOR_NOMBRE(points) > 0)
    CIS_DESSIN_ZONE("POINTS BRANCHES", ZONE_POINTS_BRANCHES, points, emprise_y, emprise_z);
  // The walls and their junction points are read only when their determination succeeded.
  if (!erreur_parois)
    CIS_DESSIN_ZONE("LIGNE MOYENNE", ZONE_LIGNE_MOYENNE, parois.M_POINTS_JONCTION, emprise_y, emprise_z,
                    &parois.M_PAROIS);
  fermer_dessin_cisaillement(emprise_y[1], emprise_z[1], dy, dz);
  dire_graduations_omises_cisaillement(large);
}

}  // namespace kvo
