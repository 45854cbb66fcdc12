// REC_: a rectangle hanging below the middle of its top edge, with an inner
// void of given wall thicknesses and optional straight fillets in its four
// corners; and the name of the void that the shapes with an inner outline
// create in their zone.

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/text.h"
#include "zones/shape_reader.h"

namespace kvo {

std::string shape_void_name(std::string_view nom_zone) {
  std::string nom(text::trim_right(nom_zone));
  nom += "_E";
  return text::fixed(nom, LONGUEUR_NOM);
}

HollowRectangleAttributes read_hollow_rectangle(bool& erreur) {
  HollowRectangleAttributes a;
  // The four words of the top thickness, and the two of the bottom one, fill
  // one attribute each: a second word of the same attribute is a repetition.
  const AttributeRow table[] = {
      {{"HAUT"}, &a.haut, nullptr, AttributeCheck::positive, "Attribut hauteur incorrect : <=0"},
      {{"LARG"}, &a.larg, nullptr, AttributeCheck::positive, "Attribut largeur incorrect : <=0"},
      {{"EP_S", "EP_E", "E_SU", "E_EX"}, &a.ep_s, nullptr, AttributeCheck::positive,
       "Attribut epaisseur sup incorrect : <=0"},
      {{"EP_I", "E_IN"}, &a.ep_i, nullptr, AttributeCheck::positive, "Attribut epaisseur inf incorrect : <=0"},
      {{"EP_L"}, &a.ep_l, nullptr, AttributeCheck::positive, "Attribut epaisseur laterale incorrect : <=0"},
      {{"L_GO"}, &a.l_go, nullptr, AttributeCheck::positive, "Attribut largeur gousset incorrect : <=0"},
      {{"H_GO"}, &a.h_go, nullptr, AttributeCheck::positive, "Attribut hauteur gousset incorrect : <=0"},
  };
  if (!read_shape_attributes(table, erreur)) return a;
  report_missing({{a.haut, "HAUT"}, {a.larg, "LARG"}, {a.ep_s, "EP_S"}, {a.ep_i, "EP_I"}, {a.ep_l, "EP_L"}},
                 erreur);
  const bool goussets = EST_RENSEIGNE_DOUBLE(a.l_go) || EST_RENSEIGNE_DOUBLE(a.h_go);
  if (goussets) report_missing({{a.l_go, "L_GO"}, {a.h_go, "H_GO"}}, erreur);
  if (erreur) return a;
  KVO_ASSERT_COMMANDE(a.ep_s + a.ep_i < a.haut, "Epaisseurs superieures à  la hauteur", erreur);
  KVO_ASSERT_COMMANDE(2.0 * a.ep_l < a.larg, "Epaisseurs superieures à la largeur", erreur);
  if (goussets) {
    KVO_ASSERT_COMMANDE(a.ep_s + a.ep_i + 2.0 * a.h_go < a.haut, "Epaisseurs superieures à la hauteur", erreur);
    KVO_ASSERT_COMMANDE(2.0 * (a.ep_l + a.l_go) < a.larg, "Epaisseurs superieures à la largeur", erreur);
  }
  return a;
}

ShapeOutlines hollow_rectangle_outlines(const HollowRectangleAttributes& a) {
  const double b = a.larg / 2;
  const double c = b - a.ep_l;
  const double haut = -a.ep_s;
  const double bas = -a.haut + a.ep_i;
  ShapeOutlines out;
  out.contour = {{b, 0.0}, {-b, 0.0}, {-b, -a.haut}, {b, -a.haut}};
  if (!EST_RENSEIGNE_DOUBLE(a.l_go)) {
    out.evidement = {{c, haut}, {-c, haut}, {-c, bas}, {c, bas}};
  } else {
    const double lg = a.l_go;
    const double hg = a.h_go;
    out.evidement = {{c, haut - hg},  {c - lg, haut}, {-c + lg, haut}, {-c, haut - hg},
                     {-c, bas + hg},  {-c + lg, bas}, {c - lg, bas},   {c, bas + hg}};
  }
  return out;
}

}  // namespace kvo
