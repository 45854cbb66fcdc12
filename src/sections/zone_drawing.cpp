#include "sections/zone_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "core/cable_records.h"
#include "core/element_records.h"
#include "core/format.h"
#include "core/text.h"
#include "engine/engine.h"
#include "report/svg_colours.h"
#include "report/svg_lines.h"
#include "report/svg_shapes.h"
#include "report/svg_text.h"
#include "zones/zone_tree.h"

namespace kvo {
namespace {

// The zone colours, row 1 first: an engine zone k takes row (k mod 20) + 1.
constexpr std::array<Colour, 20> COULEURS{
    COULEUR_ROUGE,        COULEUR_VERT,  COULEUR_BLEU,   COULEUR_OR,         COULEUR_VIOLET,
    COULEUR_ORANGE_FONCE, COULEUR_BRUN_FONCE, COULEUR_ROSE, COULEUR_BRIQUE,  COULEUR_VERT_FONCE,
    COULEUR_BLEU_ROI,     COULEUR_PRUNE, COULEUR_ORANGE_VIF, COULEUR_BRUN,   COULEUR_ROUGE_CLAIR,
    COULEUR_VERT_CLAIR,   COULEUR_BLEU_CIEL, COULEUR_VERT_POMME, COULEUR_ORANGE, COULEUR_BRUN_ROUX};

constexpr std::int32_t LARGEUR_DISQUE = 5;
constexpr std::int32_t LARGEUR_BARRE = 1;
// The weight the numbers are written in.
constexpr std::string_view GRAISSE_ETIQUETTE = "100";

SvgPoint ligne(const SvgTable& points, std::size_t rang) { return {points(rang, 0), points(rang, 1)}; }

// One disc on every point of the zone (the rows but the closing one).
void disques(const SvgTable& points, double rayon, const Colour& couleur) {
  for (std::size_t i = 0; i + 1 < points.rows(); ++i)
    UTL_04_CREER_CERCLE_SVG(ligne(points, i), rayon, couleur, couleur, std::nullopt, LARGEUR_DISQUE);
}

void contour(const SvgTable& points, const Colour& remplissage) {
  UTL_04_CREER_CHEMIN_SVG(points, std::nullopt, remplissage);
}

EtiquettesZone cables(const KVO_PRECONTRAINTE& zone, const SvgTable& points) {
  EtiquettesZone e;
  // 3.14 in single precision, not pi: a disc of about the cable's area.
  e.rayon = std::sqrt(zone.m_l_aire / static_cast<double>(3.14f));
  if (const auto* cable = VECTOR_NOMBRE(zone.m_les_cables) > 0
                              ? records::exact<KVO_CABLE>(zone.m_les_cables.element(1))
                              : nullptr)
    e.couleur = couleur_zone(cable->m_le_numero_zone_sc2);
  disques(points, e.rayon, e.couleur);
  return e;
}

EtiquettesZone gaines(const KVO_GAINES& zone, const SvgTable& points) {
  EtiquettesZone e{couleur_zone(zone.GET_NUMERO_ZONE_SC2()), zone.m_le_diametre / 2.0};
  disques(points, e.rayon, e.couleur);
  return e;
}

// The g bars of each group side by side along y, touching, centred on the
// point.
EtiquettesZone barres(const KVO_FERRAILLAGE& zone, const SvgTable& points) {
  const double d = zone.m_le_diametre;
  const std::int32_t g = zone.m_le_nombre_barres_groupe;
  EtiquettesZone e{couleur_zone(zone.GET_NUMERO_ZONE_SC2()), d / 2.0};
  for (std::size_t i = 0; i + 1 < points.rows(); ++i)
    for (std::int32_t j = 1; j <= g; ++j) {
      const SvgPoint centre{points(i, 0) + d * (1 - g) / 2.0 + (j - 1) * d, points(i, 1)};
      UTL_04_CREER_CERCLE_SVG(centre, e.rayon, e.couleur, e.couleur, std::nullopt, LARGEUR_BARRE);
    }
  return e;
}

}  // namespace

Colour couleur_zone(std::int32_t numero_zone_sc2) {
  const std::int32_t rang = ((numero_zone_sc2 % 20) + 20) % 20;
  return COULEURS[static_cast<std::size_t>(rang)];
}

SvgTable tableau_y_z(const KVO_ZONE& zone) {
  const std::int32_t n = VECTOR_NOMBRE(zone.m_les_points);
  if (n == 0) return SvgTable(0, 2);
  SvgTable t(static_cast<std::size_t>(n) + 1, 2);
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_POINT p = KVO_CP_POINT(*zone.m_les_points.element(i));
    t(static_cast<std::size_t>(i - 1), 0) = p.m_le_y;
    t(static_cast<std::size_t>(i - 1), 1) = p.m_le_z;
  }
  t(static_cast<std::size_t>(n), 0) = t(0, 0);
  t(static_cast<std::size_t>(n), 1) = t(0, 1);
  return t;
}

EtiquettesZone dessiner_figure_zone(const KVO_ZONE& zone, const SvgTable& points) {
  if (points.rows() == 0) return {};
  switch (zone.kind()) {
    case ZoneKind::Contour:
      contour(points, COULEUR_GRIS_MOYEN);
      break;
    case ZoneKind::Precontrainte:
      return cables(static_cast<const KVO_PRECONTRAINTE&>(zone), points);
    case ZoneKind::Gaines:
      return gaines(static_cast<const KVO_GAINES&>(zone), points);
    case ZoneKind::Ferraillage:
      return barres(static_cast<const KVO_FERRAILLAGE&>(zone), points);
    case ZoneKind::Evidement:
      contour(points, COULEUR_BLANC);
      break;
    case ZoneKind::Charpente: {
      const UEF_VECTOR& profils = static_cast<const KVO_CHARPENTE&>(zone).m_les_profils;
      for (std::int32_t i = 1; i <= VECTOR_NOMBRE(profils); ++i)
        dessiner_ligne_profil(points, KVO_CP_PROFIL(*profils.element(i)));
      break;
    }
  }
  return {};
}

void dessiner_ligne_profil(const SvgTable& points, const KVO_PROFIL& profil) {
  const auto rang = [&](std::int32_t position) {
    KVO_ASSERT(position >= 1 && static_cast<std::size_t>(position) < points.rows(),
               "KVO_Dessin_recursif : Cas impossible");
    return static_cast<std::size_t>(position - 1);
  };
  UTL_04_CREER_LIGNE_SVG(ligne(points, rang(profil.m_la_position_origine)),
                         ligne(points, rang(profil.m_la_position_extremite)), COULEUR_BRUN_FONCE,
                         std::max(5.0, profil.m_l_epaisseur));
}

std::array<double, 2> coordonnees_moteur(std::int32_t numero_section, const KVO_POINT& point) {
  std::array<double, 2> yz{0.0, 0.0};
  SC2_STATUT statut;
  SC2_LIRE_POINT(numero_section, point.m_le_numero_sc2, yz[0], yz[1], statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_POINT");
  return yz;
}

std::string texte_etiquette(std::int32_t numero) {
  return std::string(text::trim_right(fmt::edit_i(numero, 5)));
}

MarquePoint marque_point(const KVO_ZONE& zone, std::int32_t rang, const std::array<double, 2>& position) {
  const SvgPoint c = svg_page_point({position[0], position[1]});
  const std::array<double, 2> par_unite = svg_pixels_per_unit();
  const double echelle = std::max(std::fabs(par_unite[0]), std::fabs(par_unite[1]));
  // The disc's page radius as the circle writer takes it, and half of its
  // outline; a group of g bars spans g - 1 diameters between its outer
  // centres along y.
  double rayon = 0.0;
  double etendue = 0.0;
  switch (zone.kind()) {
    case ZoneKind::Precontrainte:
      rayon = echelle * std::sqrt(static_cast<const KVO_PRECONTRAINTE&>(zone).m_l_aire / static_cast<double>(3.14f)) +
              LARGEUR_DISQUE / 2.0;
      break;
    case ZoneKind::Gaines:
      rayon = echelle * zone.m_le_diametre / 2.0 + LARGEUR_DISQUE / 2.0;
      break;
    case ZoneKind::Ferraillage: {
      const std::int32_t g = static_cast<const KVO_FERRAILLAGE&>(zone).m_le_nombre_barres_groupe;
      rayon = echelle * zone.m_le_diametre / 2.0 + LARGEUR_BARRE / 2.0;
      etendue = std::fabs(par_unite[0]) * zone.m_le_diametre * std::max(g - 1, 0) / 2.0;
      break;
    }
    default:
      break;
  }
  if (!std::isfinite(rayon)) rayon = 0.0;
  if (!std::isfinite(etendue)) etendue = 0.0;
  return {{c.x - etendue - rayon, c.x + etendue + rayon, c.y - rayon, c.y + rayon}, &zone, rang, rayon};
}

double distance_boites(const SvgTextBox& a, const SvgTextBox& b) {
  const double dx = std::max({0.0, a.x0 - b.x1, b.x0 - a.x1});
  const double dy = std::max({0.0, a.y0 - b.y1, b.y0 - a.y1});
  return std::hypot(dx, dy);
}

namespace {

// The marks of the zone's points and of its sub-zones', depth first.
void ajouter_marques(const KVO_ZONE& zone, std::vector<MarquePoint>& marques) {
  const std::int32_t n = VECTOR_NOMBRE(zone.m_les_points);
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_POINT p = KVO_CP_POINT(*zone.m_les_points.element(i));
    marques.push_back(marque_point(zone, i, {p.m_le_y, p.m_le_z}));
  }
  pour_chaque_sous_zone_de(zone, [&](const KVO_ZONE& sous_zone) { ajouter_marques(sous_zone, marques); });
}

// A page coordinate in half pixels, as a key.
std::int64_t demi_pixels(double v) {
  const double d = std::round(2.0 * v);
  return std::isfinite(d) && std::fabs(d) < 9.0e18 ? static_cast<std::int64_t>(d) : std::int64_t{0};
}

}  // namespace

std::vector<MarquePoint> marques_section(const KVO_ZONE& zone) {
  std::vector<MarquePoint> marques;
  if (zone.m_la_section != nullptr)
    pour_chaque_sous_zone_de(*zone.m_la_section, [&](const KVO_ZONE& z) { ajouter_marques(z, marques); });
  else
    ajouter_marques(zone, marques);
  return marques;
}

std::vector<SvgPlace> places_etiquette(std::string_view texte, const SvgTextBox& marque) {
  const double px = svg_font_size_px(TAILLE_ETIQUETTE);
  const double largeur = svg_text_width(texte, px);
  // The box of a text about its anchor (the start of its base line): its
  // glyphs from 1 em above the base line to 0.3 em below, and the outline's
  // half pixel around them.
  const double o = SVG_TEXT_OUTLINE_PX;
  const double montee = SVG_TEXT_ASCENT_EM * px + o;
  const double descente = SVG_TEXT_DESCENT_EM * px + o;
  const double cx = 0.5 * (marque.x0 + marque.x1);
  const double cy = 0.5 * (marque.y0 + marque.y1);
  std::vector<SvgPlace> places;
  const auto place = [&](double gauche, double bas) { places.push_back({{gauche + o, bas - descente}, {0.0, 0.0}, true, 0}); };
  constexpr int ANNEAUX = 6;
  for (int k = 0; k < ANNEAUX; ++k) {
    const double e = ECART_ETIQUETTE_PX + k * PAS_ANNEAU_ETIQUETTE_PX;
    // The box's left side and bottom in each place: centred above and
    // below, level beside, corner to corner at the diagonals.
    const double h = montee + descente;
    const double w = largeur + 2.0 * o;
    const double d = e / std::numbers::sqrt2;
    place(cx - 0.5 * w, marque.y0 - e);
    place(cx - 0.5 * w, marque.y1 + e + h);
    place(marque.x1 + e, cy + 0.5 * h);
    place(marque.x0 - e - w, cy + 0.5 * h);
    place(marque.x1 + d, marque.y0 - d);
    place(marque.x0 - d - w, marque.y0 - d);
    place(marque.x1 + d, marque.y1 + d + h);
    place(marque.x0 - d - w, marque.y1 + d + h);
  }
  return places;
}

namespace {

// How far apart, in pixels beyond the mark and the number's half diagonal,
// the rings of places apart reach: a number farther off on its leader
// would be looked for among the texts of the whole drawing. The rings
// within it bound the places a number tries, and the page's covers answer
// most of them without looking at the texts and marks.
constexpr double PORTEE_RENVOI_PX = 120.0;

}  // namespace

NumeroPlace dessiner_etiquette_point(const KVO_ZONE& zone, const KVO_POINT& point, std::int32_t rang,
                                     const std::array<double, 2>& position,
                                     const std::vector<SvgTextBox>& meme_place) {
  // The number is written in black whatever the zone's colour: in a light
  // zone colour (gold, light green) it could not be read over its bars and
  // the grey of the contour; the discs keep the zone's colour.
  const std::string numero = texte_etiquette(point.m_le_numero);
  const SvgTextBox propre = marque_point(zone, rang, position).boite;
  std::vector<SvgTextBox> propres = meme_place;
  propres.push_back(propre);
  // The cheaper looks first: beside a text of the row, then free.
  const auto convient = [&](const SvgTextBox& b) {
    return svg_inside_image(b) && svg_row_spaced(b) && svg_box_free(b);
  };
  SvgPlaceRule regle;
  regle.obligatoire = false;
  // Beside its mark: the first place free that reads as its own.
  // The number's box about its anchor, as the writer sets it where it need
  // not be moved inside the drawing (its glyphs from the ascent above the
  // base line to the descent below, and the outline); a box past the image
  // is the writer's own, moved inside.
  const double px = svg_font_size_px(TAILLE_ETIQUETTE);
  const bool gras = svg_bold(GRAISSE_ETIQUETTE);
  const double o = SVG_TEXT_OUTLINE_PX;
  const double largeur = svg_text_width(numero, px, gras);
  const auto boite_a = [&](const SvgPlace& p) -> std::optional<SvgTextBox> {
    const SvgPoint& a = p.point;
    const SvgPoint& d = p.decalage;
    const SvgTextBox b{(a.x + d.x) - o, (a.x + (d.x + largeur)) + o, (a.y + (d.y - SVG_TEXT_ASCENT_EM * px)) - o,
                       (a.y + (d.y + SVG_TEXT_DESCENT_EM * px)) + o};
    if (svg_inside_image(b)) return b;
    return svg_place_box(numero, p, TAILLE_ETIQUETTE, GRAISSE_ETIQUETTE);
  };
  // The marks within a couple of pixels of its own, not drawn on its spot:
  // where marks crowd, those are the first a place beside it reads as near.
  std::vector<SvgTextBox> voisines;
  constexpr double VOISINAGE_PX = 2.0;
  svg_marks_meeting({propre.x0 - VOISINAGE_PX, propre.x1 + VOISINAGE_PX, propre.y0 - VOISINAGE_PX,
                     propre.y1 + VOISINAGE_PX},
                    voisines);
  std::erase_if(voisines, [&propres](const SvgTextBox& m) {
    return std::any_of(propres.begin(), propres.end(), [&m](const SvgTextBox& q) { return svg_same_box(m, q); });
  });
  // A bar drawn within the reading tie of another (a row of bars closer
  // than a pixel) is told apart from it by no reader: its number, beside
  // either, would read as the other's as well; it goes apart on a leader.
  if (svg_marks_told_apart(propres, voisines))
    for (const SvgPlace& p : places_etiquette(numero, propre)) {
      const std::optional<SvgTextBox> b = boite_a(p);
      if (b && !svg_box_surely_taken(*b) &&
          svg_reads_as_own_mark(*b, svg_least_box(*b, numero, px, gras), propres, voisines) && convient(*b) &&
          svg_place_block({{numero, COULEUR_NOIR}}, 0.0, {p}, regle, TAILLE_ETIQUETTE, GRAISSE_ETIQUETTE))
        return NumeroPlace::pres;
    }
  // Apart, on rings around the mark nearest first, joined to its centre by
  // a leader the placer keeps clear of the texts, the other marks and the
  // other leaders.
  const SvgPoint centre{0.5 * (propre.x0 + propre.x1), 0.5 * (propre.y0 + propre.y1)};
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return NumeroPlace::omis;
  const double hauteur = (SVG_TEXT_ASCENT_EM + SVG_TEXT_DESCENT_EM) * px;
  const SvgPoint centrage{-0.5 * largeur, 0.5 * (SVG_TEXT_ASCENT_EM - SVG_TEXT_DESCENT_EM) * px};
  const double pas = 0.5 * hauteur;
  const double depart = 0.5 * std::max(propre.x1 - propre.x0, propre.y1 - propre.y0) +
                        0.5 * std::hypot(largeur, hauteur) + pas;
  regle.trait_degage = true;
  // The number's box about a place apart, as the writer sets it where it
  // need not be moved inside the drawing (its glyphs from the ascent above
  // the base line to the descent below, and the outline): the page's
  // covers tell most places taken from it alone.
  const SvgTextBox forme{centrage.x - o, centrage.x + largeur + o, centrage.y - SVG_TEXT_ASCENT_EM * px - o,
                         centrage.y + SVG_TEXT_DESCENT_EM * px + o};
  const std::vector<SvgLine> lignes{{numero, COULEUR_NOIR}};
  // What a leader from the centre surely runs through within reach (texts,
  // other marks, other leaders): a place whose leader reaches past it is
  // passed over from its box alone, the box as the writer moves it inside
  // the drawing, the leader ending on its least glyphs.
  const double moindre_largeur = svg_text_least_width(numero, px, gras);
  const std::array<double, 2> taille_dessin = svg_drawing_size();
  const SvgLeaderReach portee =
      svg_leader_reach(centre, depart + PORTEE_RENVOI_PX + std::hypot(largeur, hauteur) + 2.0 * o);
  const auto renvoi_barre = [&](const SvgTextBox& t) {
    const double sx = svg_shift_inside(t.x0, t.x1, taille_dessin[0]);
    const double sy = svg_shift_inside(t.y0, t.y1, taille_dessin[1]);
    const double x0 = t.x0 + sx + o, y0 = t.y0 + sy + o;
    const double x1 = std::max(x0, std::min(t.x1 + sx - o, x0 + moindre_largeur));
    const double y1 = std::max(y0, t.y1 + sy - o);
    return portee.bloque({std::clamp(centre.x, x0, x1), std::clamp(centre.y, y0, y1)});
  };
  std::vector<SvgPlace> une(1);
  bool place = false;
  static_cast<void>(svg_each_ring(centre, depart, depart + PORTEE_RENVOI_PX, pas, centrage, 0,
                                  [&](const std::vector<SvgPlace>& anneau) {
                                    for (const SvgPlace& p : anneau) {
                                      const SvgTextBox t{forme.x0 + p.point.x, forme.x1 + p.point.x,
                                                         forme.y0 + p.point.y, forme.y1 + p.point.y};
                                      if (renvoi_barre(t) || (svg_inside_image(t) && svg_box_surely_taken(t)))
                                        continue;
                                      const std::optional<SvgTextBox> b =
                                          svg_place_box(numero, p, TAILLE_ETIQUETTE, GRAISSE_ETIQUETTE);
                                      if (!b || !convient(*b)) continue;
                                      une[0] = p;
                                      if (svg_place_block(lignes, 0.0, une, regle, TAILLE_ETIQUETTE,
                                                          GRAISSE_ETIQUETTE, centre, {true}, COULEUR_NOIR))
                                        return place = true;
                                    }
                                    return false;
                                  }));
  return place ? NumeroPlace::renvoi : NumeroPlace::omis;
}

NumerotationSection::NumerotationSection(const KVO_ZONE& zone) : NumerotationSection(marques_section(zone)) {}

NumerotationSection::NumerotationSection(const KVO_ZONE_GENERALISEE& section)
    : NumerotationSection([&section] {
        std::vector<MarquePoint> marques;
        pour_chaque_sous_zone_de(section, [&](const KVO_ZONE& z) { ajouter_marques(z, marques); });
        return marques;
      }()) {}

NumerotationSection::NumerotationSection(std::vector<MarquePoint> marques) : marques_(std::move(marques)) {
  // Every point's mark is a mark of the drawing, its disc or the point: no
  // text is written over a disc, and a number reads by the marks around.
  for (const MarquePoint& m : marques_) {
    svg_record_mark(m.boite);
    par_place_[{demi_pixels(0.5 * (m.boite.x0 + m.boite.x1)), demi_pixels(0.5 * (m.boite.y0 + m.boite.y1))}]
        .push_back(m.boite);
  }
}

NumeroPlace NumerotationSection::ecrire(const KVO_ZONE& zone, const KVO_POINT& point, std::int32_t rang,
                                        const std::array<double, 2>& position) {
  // A point named by two zones on one spot is numbered once; the marks
  // drawn on its spot are its own.
  const SvgPoint c = svg_page_point({position[0], position[1]});
  const std::pair<std::int64_t, std::int64_t> place{demi_pixels(c.x), demi_pixels(c.y)};
  if (!ecrits_.insert({point.m_le_numero, place.first, place.second}).second) return NumeroPlace::pres;
  const auto ici = par_place_.find(place);
  const NumeroPlace p = dessiner_etiquette_point(zone, point, rang, position,
                                                 ici != par_place_.end() ? ici->second : std::vector<SvgTextBox>{});
  if (p == NumeroPlace::omis) omis_.push_back(point.m_le_numero);
  return p;
}

void NumerotationSection::ecrire_zone(const KVO_ZONE& zone) {
  const std::int32_t section = zone.GET_NUMERO_SECTION_SC2();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone.m_les_points); ++i) {
    const KVO_POINT p = KVO_CP_POINT(*zone.m_les_points.element(i));
    static_cast<void>(ecrire(zone, p, i, coordonnees_moteur(section, p)));
  }
  pour_chaque_sous_zone_de(zone, [&](const KVO_ZONE& sous_zone) { ecrire_zone(sous_zone); });
}

std::string ligne_numeros_omis(std::string_view dessin, const std::vector<std::int32_t>& omis) {
  std::string ligne = std::string(dessin) + " : les numéros des points";
  for (std::size_t k = 0; k < omis.size(); ++k)
    ligne += (k == 0 ? " " : ", ") + std::string(text::trim(fmt::edit_i(omis[k], 11)));
  ligne += " sont omis : aucune place libre près de leur point ne se lit comme la leur, ni à l'écart avec un trait "
           "de rappel.";
  return ligne;
}

void KVO_DESSIN_RECURSIF(const KVO_ZONE& zone, const std::array<double, 2>& emprise_y,
                         const std::array<double, 2>& emprise_z) {
  static_cast<void>(dessiner_figure_zone(zone, tableau_y_z(zone)));
  pour_chaque_sous_zone_de(zone, [&](const KVO_ZONE& sous_zone) {
    KVO_DESSIN_RECURSIF(sous_zone, emprise_y, emprise_z);
  });
}

}  // namespace kvo
