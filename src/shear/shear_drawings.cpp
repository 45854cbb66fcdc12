// The drawings of the thin-walled section: one result along every wall over
// the mean line, the centre of gravity, the shear centre and the axes.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/not_given.h"
#include "core/text.h"
#include "report/svg_arrows.h"
#include "report/svg_colours.h"
#include "report/svg_lines.h"
#include "report/svg_text.h"
#include "shear/drawing_frame.h"
#include "shear/shear_driver.h"
#include "shear/shear_section.h"
#include "shear/zone_drawing.h"

namespace kvo {
namespace {

// The result drawings with a scale: the field holding the largest result
// and the floor that stands for it when it is smaller (or zero).
struct EchelleResultat {
  std::int32_t code;
  double CIS_CISAILLEMENT_SECTION::*maximum;
  double plancher;
};

constexpr EchelleResultat ECHELLES[] = {
    {7, &CIS_CISAILLEMENT_SECTION::M_MAX_AIRE_SECTORIELLE, 1.0},
    {8, &CIS_CISAILLEMENT_SECTION::M_MAX_FLUX_TORSION, 0.0001},
    {9, &CIS_CISAILLEMENT_SECTION::M_MAX_FLUX_CISAILLEMENT_Y, 0.0001},
    {10, &CIS_CISAILLEMENT_SECTION::M_MAX_FLUX_CISAILLEMENT_Z, 0.0001},
    {13, &CIS_CISAILLEMENT_SECTION::M_MAX_TAU, 0.0001},
};

constexpr std::int32_t CODE_EPAISSEURS = 6;
constexpr std::int32_t CODE_TAU_MAXIMAL = 13;

// Single-precision values of the principal axes' angles (not pi).
const double PI_REPERE = static_cast<double>(3.14f);
const double QUART_TOUR_REPERE = static_cast<double>(1.57078f);

// A centre drawn as a zone of one junction point.
void dessiner_centre(std::string_view titre, std::int32_t code, double y, double z,
                     const std::array<double, 2>& emprise_y, const std::array<double, 2>& emprise_z) {
  CIS_POINT_JONCTION_PAROIS centre;
  centre.COORDONNEE_Y = y;
  centre.COORDONNEE_Z = z;
  UEF_VECTOR points;
  VECTOR_AJOUTER(points, centre);
  CIS_DESSIN_ZONE(titre, code, points, emprise_y, emprise_z);
}

// One principal axis from the centre of gravity: its line, arrow head and
// letter.
void dessiner_axe_principal(const SvgPoint& g, double h, double angle_rad, double angle_fleche,
                            std::string_view lettre) {
  const SvgPoint bout{g.x + h * std::cos(angle_rad), g.y + h * std::sin(angle_rad)};
  UTL_04_CREER_LIGNE_SVG(g, bout, COULEUR_ROUGE, 2.0);
  UTL_04_ECRIRE_FLECHE_SVG(bout, COULEUR_ROUGE, COULEUR_NOIR, angle_fleche, std::nullopt, 0.25);
  UTL_04_ECRIRE_TEXTE_SVG(lettre, bout, {0.0, 0.0}, std::nullopt, COULEUR_ROUGE);
}

}  // namespace

void CIS_CISAILLEMENT_SECTION::CIS_DESSINER_CARACTERISTIQUES_PAROIS_MINCES(std::string_view nom_section,
                                                                          std::int32_t code, std::string_view nom,
                                                                          bool large, bool& erreur) const {
  const std::int32_t numero = ++shear_context().compteur_dessins_caracteristiques;

  // The walls' own extent, wherever they are drawn.
  constexpr double INFINI = std::numeric_limits<double>::infinity();
  std::array<double, 2> emprise_y{INFINI, -INFINI}, emprise_z{INFINI, -INFINI};
  for (const CIS_PAROI& paroi : M_LES_PAROIS)
    for (const CIS_POINT_JONCTION_PAROIS* p : {paroi.PT_POINT_DEBUT_PAROI, paroi.PT_POINT_FIN_PAROI}) {
      if (p == nullptr) continue;
      emprise_y = {std::min(emprise_y[0], p->COORDONNEE_Y), std::max(emprise_y[1], p->COORDONNEE_Y)};
      emprise_z = {std::min(emprise_z[0], p->COORDONNEE_Z), std::max(emprise_z[1], p->COORDONNEE_Z)};
    }
  if (emprise_y[0] > emprise_y[1]) emprise_y = emprise_z = {0.0, 0.0};
  const double dy = std::max(emprise_y[1] - emprise_y[0], 0.1);
  const double dz = std::max(emprise_z[1] - emprise_z[0], 0.1);

  // The largest result is drawn as a tenth of the larger side.
  double echelle = 0.0;
  for (const EchelleResultat& e : ECHELLES)
    if (e.code == code) echelle = std::max(dy, dz) / 10.0 / std::max(this->*(e.maximum), e.plancher);

  const double marge = std::max(dy, dz) / 10.0;
  emprise_y = {emprise_y[0] - marge, emprise_y[1] + marge};
  emprise_z = {emprise_z[0] - marge, emprise_z[1] + marge};
  const double dy2 = std::max(emprise_y[1] - emprise_y[0], 0.1);
  const double dz2 = std::max(emprise_z[1] - emprise_z[0], 0.1);

  const std::string fichier = std::string(text::trim_right(nom_section)) +
                              std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(numero))) + "_" + std::string(nom) +
                              (large ? "_D.svg" : ".svg");
  const TitreDessin titre{"Dessin " + std::string(nom), code == CODE_TAU_MAXIMAL ? 4 : 3};
  if (!ouvrir_dessin_cisaillement(fichier, large, page_dessin(dy2, dz2),
                                  {emprise_y[0] - dy2 / 5.0, emprise_y[1] + dy2 / 5.0},
                                  {emprise_z[0] - dz2 / 5.0, emprise_z[1] + dz2 / 5.0}, titre, erreur))
    return;

  for (const CIS_PAROI& paroi : M_LES_PAROIS) CIS_DESSINER_RESULTATS_PAROI(paroi, code, echelle);
  CIS_DESSINER_LIGNE_MOYENNE(emprise_y, emprise_z, code == CODE_EPAISSEURS);
  dessiner_centre("CENTRE GRAVITE", ZONE_CENTRE_GRAVITE, M_YCG, M_ZCG, emprise_y, emprise_z);
  dessiner_centre("CENTRE TORSION", ZONE_CENTRE_TORSION, M_YCT_INITIAL, M_ZCT_INITIAL, emprise_y, emprise_z);
  CIS_DESSINER_REPERE_PRINCIPAL(emprise_y, emprise_z);
  fermer_dessin_cisaillement(emprise_y[1], emprise_z[1], dy2, dz2);
}

void CIS_CISAILLEMENT_SECTION::CIS_DESSINER_LIGNE_MOYENNE(const std::array<double, 2>& emprise_y,
                                                          const std::array<double, 2>& emprise_z,
                                                          bool numerote) const {
  for (const CIS_PAROI& paroi : M_LES_PAROIS) dessiner_ligne_paroi(paroi, COULEUR_BLEU);
  const double sy = (emprise_y[1] - emprise_y[0]) / 50.0;
  const double sz = (emprise_z[1] - emprise_z[0]) / 50.0;
  for (const CIS_POINT_JONCTION_PAROIS& p : M_LES_POINTS_JONCTION) {
    const SvgPoint point{p.COORDONNEE_Y, p.COORDONNEE_Z};
    dessiner_point_jonction(point, COULEUR_BLEU);
    if (numerote) dessiner_numero_point(p.NUMERO_POINT, point, {sy, -sz}, COULEUR_BLEU);
  }
}

void CIS_CISAILLEMENT_SECTION::CIS_DESSINER_REPERE_PRINCIPAL(const std::array<double, 2>& emprise_y,
                                                             const std::array<double, 2>& emprise_z) const {
  const double h = std::min(emprise_y[1] - emprise_y[0], emprise_z[1] - emprise_z[0]) / 2.0;
  const double a = PI_REPERE * M_ANGLE_PRINCIPAL / 180.0;
  const SvgPoint g{M_YCG, M_ZCG};
  dessiner_axe_principal(g, h, a, 90.0 + M_ANGLE_PRINCIPAL, "Y");
  dessiner_axe_principal(g, h, a + QUART_TOUR_REPERE, 180.0 + M_ANGLE_PRINCIPAL, "Z");
}

}  // namespace kvo
