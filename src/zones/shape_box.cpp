// CAIS: a single-cell box girder hanging below the middle of its top edge:
// tapered overhangs, optional haunches under their roots, two webs that may
// lean, a bottom slab, optional fillets in the four inner corners, a
// cross-fall of the top surface and an optional crest point on the axis.

#include <cmath>

#include "core/command_errors.h"
#include "zones/shape_reader.h"

namespace kvo {
namespace {

bool given(double v) { return EST_RENSEIGNE_DOUBLE(v); }
double or_zero(double v) { return given(v) ? v : 0.0; }

// The cross-fall factor: the top surface is the line z = s * y.
double cross_fall(const BoxGirderAttributes& a) { return -or_zero(a.deve) / 100.0; }

// Required attributes, then each fillet pair, in the order of their reports.
void report_missing_box(const BoxGirderAttributes& a, bool& erreur) {
  report_missing({{a.h_to, "H_TOTALE"},
                  {a.l_to, "L_TOTALE"},
                  {a.l_en, "L_ENCORBELLEMENT"},
                  {a.h_ex, "H_EXTREMITE_ENCORBELLEMENT"},
                  {a.h_or, "H_ORIGINE_ENCORBELLEMENT"},
                  {a.e_ex, "EP_EXTRADOS"},
                  {a.e_in, "EP_INTRADOS"},
                  {a.e_am, "EP_AME"}},
                 erreur);
  if (given(a.h_gi) || (given(a.l_gi) && !erreur))
    report_missing({{a.h_gi, "H_GOUSSET_INTRADOS"}, {a.l_gi, "L_GOUSSET_INTRADOS"}}, erreur);
  if (given(a.h_ge) || (given(a.l_ge) && !erreur))
    report_missing({{a.h_ge, "H_GOUSSET_EXTRADOS"}, {a.l_ge, "L_GOUSSET_EXTRADOS"}}, erreur);
}

// Cross checks of the slabs, webs and haunches, then the bottom width, which
// takes its default when not given. The fillets absent count as 0.
void check_box(BoxGirderAttributes& a, bool& erreur) {
  const double hgi = or_zero(a.h_gi);
  const double lgi = or_zero(a.l_gi);
  const double hge = or_zero(a.h_ge);
  const double lge = or_zero(a.l_ge);
  const double demi = a.l_to / 2;
  KVO_ASSERT_COMMANDE(a.h_ex <= a.h_or, "Attribut hauteur extremite encorbellement > hauteur origine encorbellement",
                      erreur);
  KVO_ASSERT_COMMANDE(
      a.h_or + a.e_in + hgi < a.h_to,
      "Attribut hauteur origine +epaisseur_intrados+hauteurs_goussets_inferieurs > hauteur totale", erreur);
  KVO_ASSERT_COMMANDE(
      a.e_in + a.e_ex + hgi + hge < a.h_to,
      "epaisseur_intrados + epaisseur_extrados+ h_goussets_intrados + h_goussets_extrados  < h_totale", erreur);
  KVO_ASSERT_COMMANDE(a.l_en + a.e_am + lgi < demi,
                      "l_encorbellement+epaisseur_ame+l_goussets_intrados >  largeur totale /2", erreur);
  KVO_ASSERT_COMMANDE(a.l_en + a.e_am + lge < demi,
                      "l_encorbellement+epaisseur_ame+l_goussets_extrados >  largeur totale /2", erreur);
  if (given(a.h_jo) || (given(a.l_jo) && !erreur)) {
    KVO_ASSERT_COMMANDE(given(a.h_jo), "Attribut hauteur joue non renseignee", erreur);
    KVO_ASSERT_COMMANDE(given(a.l_jo), "Attribut largeur joue non renseignee", erreur);
    if (!erreur) {
      KVO_ASSERT_COMMANDE(
          a.h_jo + a.h_or + a.e_in + hgi <= a.h_to,
          "h_joue+h_origine_encorbellement+epaisseur_intrados+ h_goussets_intrados> hauteur totale", erreur);
      KVO_ASSERT_COMMANDE(a.l_jo + a.l_en + a.e_am + lgi <= demi,
                          "Attribut largeurs joue + encobellement + ame + goussets intrados> largeur totale/2",
                          erreur);
      KVO_ASSERT_COMMANDE(a.l_jo + a.l_en + a.e_am + lge <= demi,
                          "Attribut largeurs joue + encobellement + ame + goussets extrados> largeur totale/2",
                          erreur);
    }
  }
  if (given(a.l_in)) {
    KVO_ASSERT_COMMANDE(a.l_in > a.e_am + lgi, "Attribut largeur intrados <= epaisseur_ame+l_goussets_intrado",
                        erreur);
    KVO_ASSERT_COMMANDE(a.l_in < a.l_to - 2.0 * a.l_en, "Attribut largeur intrados >l_totale-2*l_encorbellement",
                        erreur);
    if (given(a.l_jo))
      KVO_ASSERT_COMMANDE(a.l_in < a.l_to - 2.0 * a.l_en - 2.0 * a.l_jo,
                          "Attribut largeur intrados >l_totale-2*l_encorbellement-2*l_joue", erreur);
  } else {
    a.l_in = a.l_to - 2.0 * a.l_en - (given(a.l_jo) ? 2.0 * a.l_jo : 0.0);
  }
  if (erreur) return;
  // The bottom-width check above weighs the whole bottom width against one
  // web: thick leaning webs can still cross over, which would give a void
  // whose outline crosses itself. Both inner half widths must stay positive.
  const BoxWebFaces f = box_web_faces(a);
  KVO_ASSERT_COMMANDE(f.yi - lgi > 0.0 && f.ye - lge > 0.0,
                      "Caisson : epaisseur des ames trop grande pour la largeur intrados", erreur);
}

}  // namespace

BoxGirderAttributes read_box_girder(bool& erreur) {
  BoxGirderAttributes a;
  const AttributeRow table[] = {
      {{"H_TO"}, &a.h_to, nullptr, AttributeCheck::positive, "Attribut hauteur totale incorrecte : <=0"},
      {{"L_TO"}, &a.l_to, nullptr, AttributeCheck::positive, "Attribut largeur totale incorrecte : <=0"},
      {{"H_EX"}, &a.h_ex, nullptr, AttributeCheck::positive,
       "Attribut hauteur extremite encorbellement incorrecte : <=0"},
      {{"H_OR"}, &a.h_or, nullptr, AttributeCheck::positive,
       "Attribut hauteur origine encorbellement incorrecte : <=0"},
      {{"L_EN"}, &a.l_en, nullptr, AttributeCheck::positive, "Attribut largeur encorbellement incorrecte : <=0"},
      {{"L_JO"}, &a.l_jo, nullptr, AttributeCheck::positive, "Attribut largeur joue incorrecte : <=0"},
      {{"H_JO"}, &a.h_jo, nullptr, AttributeCheck::positive, "Attribut hauteur bandeau incorrecte : <=0"},
      {{"L_IN"}, &a.l_in, nullptr, AttributeCheck::positive, "Attribut largeur intrados incorrecte : <=0"},
      {{"CRET"}, &a.cret, nullptr, AttributeCheck::positive, "Attribut crete incorrecte : <=0"},
      {{"E_IN"}, &a.e_in, nullptr, AttributeCheck::positive, "Attribut epaisseur intrados incorrecte : <=0"},
      {{"E_EX"}, &a.e_ex, nullptr, AttributeCheck::positive, "Attribut epaisseur_extrados incorrecte : <=0"},
      {{"E_AM"}, &a.e_am, nullptr, AttributeCheck::positive, "Attribut lepaisseur_ame incorrecte : <=0"},
      {{"H_GE"}, &a.h_ge, nullptr, AttributeCheck::positive, "Attribut hauteur gousset extrados incorrecte : <=0"},
      {{"H_GI"}, &a.h_gi, nullptr, AttributeCheck::positive, "Attribut hauteur gousset intrados incorrecte : <=0"},
      {{"L_GE"}, &a.l_ge, nullptr, AttributeCheck::positive, "Attribut largeur gousset extrados incorrecte : <=0"},
      {{"L_GI"}, &a.l_gi, nullptr, AttributeCheck::positive, "Attribut largeur gousset intrados incorrecte : <=0"},
      {{"DEVE"}, &a.deve, nullptr, AttributeCheck::cross_fall, "Attribut devers incorrect : > 25%"},
  };
  if (!read_shape_attributes(table, erreur)) return a;
  report_missing_box(a, erreur);
  if (!erreur) check_box(a, erreur);
  return a;
}

BoxWebFaces box_web_faces(const BoxGirderAttributes& a) {
  const double hw = a.h_to - a.h_or - or_zero(a.h_jo);
  const double bw = a.l_to / 2 - a.l_en - or_zero(a.l_jo);
  BoxWebFaces f;
  f.t = (bw - a.l_in / 2) / hw;
  f.y0 = a.l_in / 2 - a.e_am / std::cos(std::atan(f.t));
  f.yi = f.y0 + f.t * a.e_in;
  f.ye = f.y0 + f.t * (a.h_to - a.e_ex);
  return f;
}

ShapeOutlines box_girder_outlines(const BoxGirderAttributes& a) {
  const double s = cross_fall(a);
  const double bord = a.l_to / 2;
  const double racine = bord - a.l_en;
  const double fond = a.l_in / 2;
  // A point of the top surface, the overhangs or the haunches: raised by the
  // cross-fall at its own abscissa.
  const auto incline = [s](double y, double z) { return ShapePoint{y, z + s * y}; };

  ShapeOutlines out;
  ShapeOutline& c = out.contour;
  c.push_back({0.0, or_zero(a.cret)});
  c.push_back(incline(-bord, 0.0));
  c.push_back(incline(-bord, -a.h_ex));
  c.push_back(incline(-racine, -a.h_or));
  const bool joues = given(a.l_jo);
  const double pied = racine - or_zero(a.l_jo);
  if (joues) c.push_back(incline(-pied, -a.h_or - a.h_jo));
  c.push_back({-fond, -a.h_to});
  c.push_back({fond, -a.h_to});
  if (joues) c.push_back(incline(pied, -a.h_or - a.h_jo));
  c.push_back(incline(racine, -a.h_or));
  c.push_back(incline(bord, -a.h_ex));
  c.push_back(incline(bord, 0.0));

  const BoxWebFaces f = box_web_faces(a);
  const double zb = -a.h_to + a.e_in;
  const double zg = zb + or_zero(a.h_gi);
  const double ygi = f.yi - or_zero(a.l_gi);
  const double ygi2 = f.y0 + f.t * (a.e_in + or_zero(a.h_gi));
  const double yge2 = f.ye - or_zero(a.l_ge);
  const double yge = f.y0 + f.t * (a.h_to - a.e_ex - or_zero(a.h_ge));
  const double zf = -a.e_ex - or_zero(a.h_ge);
  const bool bas = given(a.l_gi);
  const bool haut = given(a.l_ge);
  // Left half from the top down, then the right half from the bottom up;
  // without fillets yge2 = ye and ygi = yi.
  ShapeOutline& v = out.evidement;
  v.push_back(incline(-yge2, -a.e_ex));
  if (haut) v.push_back(incline(-yge, zf));
  if (bas) v.push_back({-ygi2, zg});
  v.push_back({-ygi, zb});
  v.push_back({ygi, zb});
  if (bas) v.push_back({ygi2, zg});
  if (haut) v.push_back(incline(yge, zf));
  v.push_back(incline(yge2, -a.e_ex));
  return out;
}

}  // namespace kvo
