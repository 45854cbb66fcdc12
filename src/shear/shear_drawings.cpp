// The drawings of the thin-walled section: one result along every wall over
// the mean line, the centre of gravity, the shear centre and the axes.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/not_given.h"
#include "core/text.h"
#include "report/note_text.h"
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
// letter. The line is recorded, so that no number is written over it; the
// letter stands at the arrow's point, else beside it.
void dessiner_axe_principal(const SvgPoint& g, double h, double angle_rad, double angle_fleche,
                            std::string_view lettre) {
  const SvgPoint bout{g.x + h * std::cos(angle_rad), g.y + h * std::sin(angle_rad)};
  UTL_04_CREER_LIGNE_SVG(g, bout, COULEUR_ROUGE, 2.0);
  svg_record_line(svg_page_point(g), svg_page_point(bout));
  UTL_04_ECRIRE_FLECHE_SVG(bout, COULEUR_ROUGE, COULEUR_NOIR, angle_fleche, std::nullopt, 0.25);
  const std::array<double, 2> par_unite = svg_pixels_per_unit();
  const double px = par_unite[0] > 0.0 ? 1.0 / par_unite[0] : 0.0;
  const double pz = par_unite[1] > 0.0 ? 1.0 / par_unite[1] : 0.0;
  const std::vector<SvgPlace> places = {{bout, {0.0, 0.0}},         {bout, {6.0 * px, 14.0 * pz}},
                                        {bout, {-16.0 * px, 0.0}},  {bout, {-16.0 * px, 14.0 * pz}},
                                        {bout, {6.0 * px, -6.0 * pz}}, {bout, {-16.0 * px, -6.0 * pz}}};
  static_cast<void>(svg_place_text(lettre, places, COULEUR_ROUGE));
}

// Whether a junction point ends a wall as the data give it: one, three or
// more walls meet there, or two that turn (a fold). The points that cut a
// straight wall into its steps are not.
std::vector<bool> extremites_parois(const CIS_CISAILLEMENT_SECTION& s) {
  std::vector<bool> extremite(s.M_LES_POINTS_JONCTION.size(), true);
  for (std::size_t k = 0; k < s.M_LES_POINTS_JONCTION.size(); ++k) {
    const CIS_POINT_JONCTION_PAROIS* p = &s.M_LES_POINTS_JONCTION[k];
    std::vector<std::array<double, 2>> directions;
    for (const CIS_PAROI& w : s.M_LES_PAROIS) {
      const CIS_POINT_JONCTION_PAROIS* autre = w.PT_POINT_DEBUT_PAROI == p   ? w.PT_POINT_FIN_PAROI
                                               : w.PT_POINT_FIN_PAROI == p ? w.PT_POINT_DEBUT_PAROI
                                                                           : nullptr;
      if (autre != nullptr)
        directions.push_back({autre->COORDONNEE_Y - p->COORDONNEE_Y, autre->COORDONNEE_Z - p->COORDONNEE_Z});
    }
    if (directions.size() != 2) continue;
    const auto& [a, b] = std::pair(directions[0], directions[1]);
    const double la = std::hypot(a[0], a[1]), lb = std::hypot(b[0], b[1]);
    // Opposite directions: the point lies inside a straight wall.
    const double vectoriel = a[0] * b[1] - a[1] * b[0];
    const double scalaire = a[0] * b[0] + a[1] * b[1];
    extremite[k] = !(scalaire < 0.0 && std::fabs(vectoriel) <= 1e-6 * la * lb);
  }
  return extremite;
}

// The numbers of the junction points, after the centres and the principal
// axes: the ends of the walls first, each written whatever lies there; then
// the points inside the walls, each where a free place is found, else left
// out. Returns whether any was left out.
bool numeroter_points(const CIS_CISAILLEMENT_SECTION& s, const std::array<double, 2>& emprise_y,
                      const std::array<double, 2>& emprise_z) {
  const double sy = (emprise_y[1] - emprise_y[0]) / 50.0;
  const double sz = (emprise_z[1] - emprise_z[0]) / 50.0;
  const std::vector<bool> extremite = extremites_parois(s);
  bool omis = false;
  for (const bool extremites : {true, false})
    for (std::size_t k = 0; k < s.M_LES_POINTS_JONCTION.size(); ++k) {
      if (extremite[k] != extremites) continue;
      const CIS_POINT_JONCTION_PAROIS& p = s.M_LES_POINTS_JONCTION[k];
      const bool libre =
          dessiner_numero_point(p.NUMERO_POINT, {p.COORDONNEE_Y, p.COORDONNEE_Z}, {sy, -sz}, COULEUR_BLEU, extremites);
      omis = omis || (!extremites && !libre);
    }
  return omis;
}

// The rule by which a drawing of many points leaves numbers out.
constexpr std::string_view REGLE_NUMEROS =
    "Dessin : les numéros des extrémités des parois sont tous écrits ; ceux des points qui découpent une paroi "
    "droite sont omis là où la place manque.";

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

  // The centres, their names and the principal axes come before the
  // points' numbers, which keep off them.
  for (const CIS_PAROI& paroi : M_LES_PAROIS) CIS_DESSINER_RESULTATS_PAROI(paroi, code, echelle);
  CIS_DESSINER_LIGNE_MOYENNE(emprise_y, emprise_z, false);
  dessiner_centre("CENTRE GRAVITE", ZONE_CENTRE_GRAVITE, M_YCG, M_ZCG, emprise_y, emprise_z);
  dessiner_centre("CENTRE TORSION", ZONE_CENTRE_TORSION, M_YCT_INITIAL, M_ZCT_INITIAL, emprise_y, emprise_z);
  CIS_DESSINER_REPERE_PRINCIPAL(emprise_y, emprise_z);
  const bool omis = code == CODE_EPAISSEURS && numeroter_points(*this, emprise_y, emprise_z);
  fermer_dessin_cisaillement(emprise_y[1], emprise_z[1], dy2, dz2);
  if (omis && !large) UTL_02_ECRIRE_TEXTE(REGLE_NUMEROS);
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
