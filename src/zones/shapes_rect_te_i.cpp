// RECT, TE, I_SY, I_NO and TE_E: shapes that give a contour only. RECT is
// centred on the origin; the others hang below the middle of their top edge.

#include <algorithm>
#include <cmath>

#include "core/command_errors.h"
#include "zones/shape_reader.h"

namespace kvo {
namespace {

bool given_rect_te_i(double v) { return EST_RENSEIGNE_DOUBLE(v); }

constexpr std::string_view kHauteurTotale = "Attribut hauteur totale incorrecte : <=0";
constexpr std::string_view kLargeurTotale = "Attribut largeur totale incorrecte : <=0";
constexpr std::string_view kLargeurAme = "Attribut largeur ame incorrecte : <=0";
constexpr std::string_view kHauteurJoue = "Attribut hauteur joue incorrecte : <=0";
constexpr std::string_view kLargeurJoue = "Attribut largeur joue incorrecte : <=0";
constexpr std::string_view kHauteurTable = "Attribut hauteur table incorrecte : <=0";
constexpr std::string_view kLargeurTable = "Attribut largeur table incorrecte : <=0";

// The ten dimensions of an I, both tables and haunches apart.
struct IDimensions {
  // Both callers fill these by position, so the order matters. A final s marks the top and i the
  // bottom: ls and hs are the width and height of the top table, ljs and hjs those of its haunch;
  // h is the total height and la the web width.
  double h, ls, li, hs, hi, la, hjs, hji, ljs, lji;
  bool avec_largeur_joue;
};

// 12 points with sloped haunches, or 16 with triangular haunches of given_rect_te_i
// widths; from the top left corner, counterclockwise.
ShapeOutline i_outline(const IDimensions& d) {
  // Heights go down from the top edge at z = 0. With h 1.0, tables of 0.2 and haunches of 0.1, the
  // straight part of the web runs from -0.3 to -0.7.
  const double haut_ame = -d.hs - d.hjs;
  const double bas_ame = -d.h + d.hi + d.hji;
  // Without widths the haunch slopes from the edge of the table to the web. With zero haunch
  // heights the same 12 points give plain rectangular tables, since haut_ame is then -hs and
  // bas_ame is -h + hi.
  if (!d.avec_largeur_joue) {
    return {{-d.ls / 2, 0.0},          {-d.ls / 2, -d.hs},       {-d.la / 2, haut_ame},
            {-d.la / 2, bas_ame},      {-d.li / 2, -d.h + d.hi}, {-d.li / 2, -d.h},
            {d.li / 2, -d.h},          {d.li / 2, -d.h + d.hi},  {d.la / 2, bas_ame},
            {d.la / 2, haut_ame},      {d.ls / 2, -d.hs},        {d.ls / 2, 0.0}};
  }
  // The four extra points are the haunch feet on the tables. With la 0.2 and ljs 0.1 the top ones
  // are at y = -0.2 and 0.2.
  return {{-d.ls / 2, 0.0},
          {-d.ls / 2, -d.hs},
          {-d.la / 2 - d.ljs, -d.hs},
          {-d.la / 2, haut_ame},
          {-d.la / 2, bas_ame},
          {-d.la / 2 - d.lji, -d.h + d.hi},
          {-d.li / 2, -d.h + d.hi},
          {-d.li / 2, -d.h},
          {d.li / 2, -d.h},
          {d.li / 2, -d.h + d.hi},
          {d.la / 2 + d.lji, -d.h + d.hi},
          {d.la / 2, bas_ame},
          {d.la / 2, haut_ame},
          {d.la / 2 + d.ljs, -d.hs},
          {d.ls / 2, -d.hs},
          {d.ls / 2, 0.0}};
}

// The haunch group of an I: the tested haunch height and width, and for
// I_NO the bottom haunch width checked against the bottom table.
void check_i(double la, double l_max, double h_joue, double l_joue, bool symetrique, double somme_tables, double h,
             double somme_joues, double ls, double la_lji, double li, bool& erreur) {
  KVO_ASSERT_COMMANDE(la < l_max, "Attribut largeur ame >= largeur totale", erreur);
  // The haunch height decides the case. Without it a haunch width is refused, and the tables alone
  // must stay strictly below the total height so that some web remains.
  if (!given_rect_te_i(h_joue)) {
    KVO_ASSERT_COMMANDE(!given_rect_te_i(l_joue), "Attribut largeur joue interdit si hauteur joue non renseignee", erreur);
    KVO_ASSERT_COMMANDE(somme_tables < h,
                        symetrique ? "Attribut 2*hauteur table >= hauteur totale"
                                   : "Attribut hauteurs tables >= hauteur totale",
                        erreur);
    return;
  }
  // Tables and haunches together must leave a straight web: tables of 0.2 and haunches of 0.1 give
  // 0.4 + 0.2, which passes for a height of 1.0. For I_NO a missing bottom haunch arrives as the
  // largest double in somme_joues and fails here.
  KVO_ASSERT_COMMANDE(somme_tables + somme_joues < h, "Attribut hauteur table +joue >= hauteur totale", erreur);
  if (given_rect_te_i(l_joue)) {
    KVO_ASSERT_COMMANDE(la + 2.0 * l_joue <= ls, "Attribut largeur ame + 2*l_joue >= largeur totale", erreur);
    // I_SY passes zeros for la_lji and li because its bottom equals its top, so they are compared
    // for I_NO alone.
    if (!symetrique)
      KVO_ASSERT_COMMANDE(la_lji <= li, "Attribut largeur ame + 2*l_joue >= largeur totale", erreur);
  }
}

}  // namespace

RectangleAttributes read_rectangle(bool& erreur) {
  RectangleAttributes a;
  const AttributeRow table[] = {
      {{"HAUT"}, &a.haut, nullptr, AttributeCheck::positive, "Attribut hauteur incorrect : <=0"},
      {{"LARG"}, &a.larg, nullptr, AttributeCheck::positive, "Attribut largeur incorrect : <=0"},
  };
  if (read_shape_attributes(table, erreur)) report_missing({{a.haut, "HAUT"}, {a.larg, "LARG"}}, erreur);
  return a;
}

ShapeOutline rectangle_outline(const RectangleAttributes& a) {
  // LARG runs along y and HAUT along z, halved because the origin is the centre: 0.4 by 0.6 starts
  // at (0.2, 0.3) and goes counterclockwise.
  const double y = a.larg / 2;
  const double z = a.haut / 2;
  return {{y, z}, {-y, z}, {-y, -z}, {y, -z}};
}

TeAttributes read_te(bool& erreur) {
  TeAttributes a;
  const AttributeRow table[] = {
      {{"H_TO"}, &a.h_to, nullptr, AttributeCheck::positive, kHauteurTotale},
      {{"L_TO"}, &a.l_to, nullptr, AttributeCheck::positive, kLargeurTotale},
      {{"H_AM"}, &a.h_am, nullptr, AttributeCheck::positive, "Attribut hauteur ame incorrecte : <=0"},
      {{"L_AM"}, &a.l_am, nullptr, AttributeCheck::positive, kLargeurAme},
  };
  if (!read_shape_attributes(table, erreur)) return a;
  report_missing({{a.h_to, "H_TOTALE"}, {a.l_to, "L_TOTALE"}, {a.h_am, "H_AME"}, {a.l_am, "L_AME"}}, erreur);
  if (erreur) return a;
  KVO_ASSERT_COMMANDE(a.l_am < a.l_to, "Attribut largeur ame >= largeur totale", erreur);
  KVO_ASSERT_COMMANDE(a.h_am < a.h_to, "Attribut hauteur ame >= hauteur totale", erreur);
  return a;
}

ShapeOutline te_outline(const TeAttributes& a) {
  // The flange height is what the web leaves of the total: h_to 1.0 and h_am 0.8 give 0.2. The
  // strict checks of read_te keep f positive and m below t, which the 8 corners need to stay
  // distinct.
  const double f = a.h_to - a.h_am;
  const double t = a.l_to / 2;
  const double m = a.l_am / 2;
  return {{-t, 0.0}, {-t, -f}, {-m, -f}, {-m, -a.h_to}, {m, -a.h_to}, {m, -f}, {t, -f}, {t, 0.0}};
}

ISymmetricAttributes read_i_symmetric(bool& erreur) {
  ISymmetricAttributes a;
  const AttributeRow table[] = {
      {{"H_TO"}, &a.h_to, nullptr, AttributeCheck::positive, kHauteurTotale},
      {{"L_TO"}, &a.l_to, nullptr, AttributeCheck::positive, kLargeurTotale},
      {{"H_TA"}, &a.h_ta, nullptr, AttributeCheck::positive, kHauteurTable},
      {{"H_JO"}, &a.h_jo, nullptr, AttributeCheck::positive, kHauteurJoue},
      {{"L_JO"}, &a.l_jo, nullptr, AttributeCheck::positive, kLargeurJoue},
      {{"L_AM"}, &a.l_am, nullptr, AttributeCheck::positive, kLargeurAme},
  };
  if (!read_shape_attributes(table, erreur)) return a;
  report_missing({{a.h_to, "H_TOTALE"}, {a.l_to, "L_TOTALE"}, {a.h_ta, "H_TABLE"}, {a.l_am, "L_AME"}}, erreur);
  if (erreur) return a;
  const double joues = given_rect_te_i(a.h_jo) ? 2.0 * a.h_jo : 0.0;
  check_i(a.l_am, a.l_to, a.h_jo, a.l_jo, true, 2.0 * a.h_ta, a.h_to, joues, a.l_to, 0.0, 0.0, erreur);
  return a;
}

ShapeOutline i_symmetric_outline(const ISymmetricAttributes& a) {
  // Missing haunch values become 0 before they reach the geometry, where the not-given marker
  // would be taken as a length. check_i refuses L_JO without H_JO, so avec_largeur implies a real
  // haunch height.
  const double hj = given_rect_te_i(a.h_jo) ? a.h_jo : 0.0;
  const bool avec_largeur = given_rect_te_i(a.l_jo);
  const double lj = avec_largeur ? a.l_jo : 0.0;
  return i_outline({a.h_to, a.l_to, a.l_to, a.h_ta, a.h_ta, a.l_am, hj, hj, lj, lj, avec_largeur});
}

IUnsymmetricAttributes read_i_unsymmetric(bool& erreur) {
  IUnsymmetricAttributes a;
  const AttributeRow table[] = {
      {{"H_TO"}, &a.h_to, nullptr, AttributeCheck::positive, kHauteurTotale},
      {{"LT_S"}, &a.lt_s, nullptr, AttributeCheck::positive, kLargeurTable},
      {{"LT_I"}, &a.lt_i, nullptr, AttributeCheck::positive, kLargeurTable},
      {{"HT_S"}, &a.ht_s, nullptr, AttributeCheck::positive, kHauteurTable},
      {{"HT_I"}, &a.ht_i, nullptr, AttributeCheck::positive, kHauteurTable},
      {{"HJ_S"}, &a.hj_s, nullptr, AttributeCheck::positive, kHauteurJoue},
      {{"HJ_I"}, &a.hj_i, nullptr, AttributeCheck::positive, kHauteurJoue},
      {{"LJ_S"}, &a.lj_s, nullptr, AttributeCheck::positive, kLargeurJoue},
      {{"LJ_I"}, &a.lj_i, nullptr, AttributeCheck::positive, kLargeurJoue},
      {{"L_AM"}, &a.l_am, nullptr, AttributeCheck::positive, kLargeurAme},
  };
  if (!read_shape_attributes(table, erreur)) return a;
  report_missing({{a.h_to, "H_TOTALE"},
                  {a.lt_s, "L_TABLE"},
                  {a.lt_i, "L_TABLE"},
                  {a.ht_s, "H_TABLE"},
                  {a.ht_i, "H_TABLE"},
                  {a.l_am, "L_AME"}},
                 erreur);
  if (erreur) return a;
  // A bottom haunch value not given_rect_te_i counts as the largest double, so that a
  // top haunch without its bottom one fails the checks; kept in doubles that
  // do not overflow to infinity.
  const double hji = given_rect_te_i(a.hj_i) ? a.hj_i : kNotGiven;
  // The top haunch decides: without HJ_S the sum is 0 and HJ_I plays no part. Given both, 0.1 and
  // 0.15 make 0.25; with HJ_S alone the sum is the largest double and check_i refuses the shape.
  const double joues = given_rect_te_i(a.hj_s) ? (given_rect_te_i(hji) ? a.hj_s + hji : kNotGiven) : 0.0;
  // check_i compares this with LT_I when HJ_S and LJ_S are both given. L_AM 0.2 and LJ_I 0.1 make
  // 0.4, while a missing LJ_I exceeds the table width and is refused.
  const double la_lji = given_rect_te_i(a.lj_i) ? a.l_am + 2.0 * a.lj_i : kNotGiven;
  check_i(a.l_am, std::max(a.lt_s, a.lt_i), a.hj_s, a.lj_s, false, a.ht_s + a.ht_i, a.h_to, joues, a.lt_s, la_lji,
          a.lt_i, erreur);
  return a;
}

ShapeOutline i_unsymmetric_outline(const IUnsymmetricAttributes& a) {
  // The top values switch the bottom ones on, in step with read_i_unsymmetric, whose checks ensure
  // that HJ_I and LJ_I are given when their top counterparts are.
  const bool avec_hauteur = given_rect_te_i(a.hj_s);
  const bool avec_largeur = given_rect_te_i(a.lj_s);
  return i_outline({a.h_to, a.lt_s, a.lt_i, a.ht_s, a.ht_i, a.l_am, avec_hauteur ? a.hj_s : 0.0,
                    avec_hauteur ? a.hj_i : 0.0, avec_largeur ? a.lj_s : 0.0, avec_largeur ? a.lj_i : 0.0,
                    avec_largeur});
}

TeOverhangAttributes read_te_overhang(bool& erreur) {
  TeOverhangAttributes a;
  const AttributeRow table[] = {
      {{"H_TO"}, &a.h_to, nullptr, AttributeCheck::positive, kHauteurTotale},
      {{"L_TO"}, &a.l_to, nullptr, AttributeCheck::positive, kLargeurTotale},
      {{"H_EX"}, &a.h_ex, nullptr, AttributeCheck::positive,
       "Attribut hauteur extremite encorbellement incorrecte : <=0"},
      {{"H_OR"}, &a.h_or, nullptr, AttributeCheck::positive,
       "Attribut hauteur origine encorbellement incorrecte : <=0"},
      {{"L_EN"}, &a.l_en, nullptr, AttributeCheck::positive, "Attribut largeur encorbellement incorrecte : <=0"},
      {{"L_JO"}, &a.l_jo, nullptr, AttributeCheck::positive, kLargeurJoue},
      {{"H_JO"}, &a.h_jo, nullptr, AttributeCheck::positive, "Attribut hauteur bandeau incorrecte : <=0"},
  };
  if (!read_shape_attributes(table, erreur)) return a;
  report_missing({{a.h_to, "H_TOTALE"},
                  {a.l_to, "L_TOTALE"},
                  {a.l_en, "L_ENCORBELLEMENT"},
                  {a.h_ex, "H_EXTREMITE_ENCORBELLEMENT"},
                  {a.h_or, "H_ORIGINE_ENCORBELLEMENT"}},
                 erreur);
  if (erreur) return a;
  KVO_ASSERT_COMMANDE(a.h_ex < a.h_to, "Attribut hauteur extremite > hauteur totale", erreur);
  // Strict, so that the part between the two overhangs keeps a positive width: an l_to of 2.0
  // needs an l_en below 1.0.
  KVO_ASSERT_COMMANDE(2.0 * a.l_en < a.l_to, "Attribut largeur encorbellement >  largeur totale /2", erreur);
  KVO_ASSERT_COMMANDE(a.h_or <= a.h_to, "Attribut hauteur origine > hauteur totale", erreur);
  KVO_ASSERT_COMMANDE(a.h_ex <= a.h_or, "Attribut hauteur origine < hauteur extremite", erreur);
  // H_JO and L_JO go together: giving one makes the other required, and giving neither skips the
  // block. A lone L_JO is not looked at once an earlier check has failed.
  if (given_rect_te_i(a.h_jo) || (given_rect_te_i(a.l_jo) && !erreur)) {
    KVO_ASSERT_COMMANDE(given_rect_te_i(a.h_jo), "Attribut hauteur joue non renseignee", erreur);
    KVO_ASSERT_COMMANDE(given_rect_te_i(a.l_jo), "Attribut largeur joue non renseignee", erreur);
    if (!erreur) {
      KVO_ASSERT_COMMANDE(a.h_jo + a.h_or <= a.h_to, "Attribut hauteur origine + hauteur joue > hauteur totale",
                          erreur);
      KVO_ASSERT_COMMANDE(a.l_jo + a.l_en <= a.l_to / 2, "Attribut largeurs joue + encobellement> largeur totale/2",
                          erreur);
    }
  }
  return a;
}

ShapeOutline te_overhang_outline(const TeOverhangAttributes& a) {
  // Distances from the vertical axis: l_to 2.0 and l_en 0.6 put the edge at 1.0 and the root at
  // 0.4. The points go down the left side and come back up the right in mirror order.
  const double bord = a.l_to / 2;
  const double racine = bord - a.l_en;
  ShapeOutline p = {{-bord, 0.0}, {-bord, -a.h_ex}, {-racine, -a.h_or}};
  if (!given_rect_te_i(a.l_jo)) {
    // The bottom corners are left out when the roots lie on the bottom fibre.
    if (std::fabs(a.h_or - a.h_to) > kShapeTolerance) {
      p.push_back({-racine, -a.h_to});
      p.push_back({racine, -a.h_to});
    }
  } else {
    // The haunch goes from the root inwards by l_jo and down by h_jo: with a root at 0.4, h_or
    // 0.3, l_jo 0.1 and h_jo 0.2, its foot is at y = 0.3, z = -0.5.
    const double pied = racine - a.l_jo;
    const double z_joue = -a.h_or - a.h_jo;
    p.push_back({-pied, z_joue});
    // When the foot is already on the bottom fibre, the corners would repeat the foot points, and
    // the numbering of this shape does not check for duplicates. The tolerance is needed because a
    // sum such as 0.1 + 0.2 is not exactly 0.3 in doubles. The outline has 10 points with the
    // corners and 8 without.
    if (std::fabs(a.h_jo + a.h_or - a.h_to) > kShapeTolerance) {
      p.push_back({-pied, -a.h_to});
      p.push_back({pied, -a.h_to});
    }
    p.push_back({pied, z_joue});
  }
  p.push_back({racine, -a.h_or});
  p.push_back({bord, -a.h_ex});
  p.push_back({bord, 0.0});
  return p;
}

}  // namespace kvo
