#include "shear/zone_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/element_records.h"
#include "report/svg_colours.h"
#include "report/svg_lines.h"
#include "report/svg_page.h"
#include "report/svg_shapes.h"
#include "report/svg_text.h"
#include "sections/morphology.h"
#include "sections/zone_drawing.h"

namespace kvo {
namespace {

// What each zone code draws; a code outside the table draws labels only.
struct FigureZone {
  std::int32_t code;
  enum class Forme { polygone, croix, cercle, parois } forme;
  Colour couleur;  // the fill of a polygon, otherwise the colour of the shape and labels
};

constexpr FigureZone FIGURES[] = {
    {ZONE_CONTOUR_EXTERIEUR, FigureZone::Forme::polygone, COULEUR_GRIS_MOYEN},
    {ZONE_CONTOUR_INTERIEUR, FigureZone::Forme::polygone, COULEUR_BLANC},
    {ZONE_NOEUD_MORPHOLOGIE, FigureZone::Forme::polygone, COULEUR_BLEU_CIEL},
    {ZONE_POINTS_BRANCHES, FigureZone::Forme::croix, COULEUR_VERT},
    {ZONE_LIGNE_MOYENNE, FigureZone::Forme::parois, COULEUR_BLEU},
    {ZONE_CENTRE_TORSION, FigureZone::Forme::croix, COULEUR_BLEU},
    {ZONE_CENTRE_GRAVITE, FigureZone::Forme::cercle, COULEUR_ROUGE},
};

const FigureZone* figure(std::int32_t code) {
  for (const FigureZone& f : FIGURES)
    if (f.code == code) return &f;
  return nullptr;
}

// The circle of the centre of gravity: 0.08 m across, held in single
// precision.
const double RAYON_CENTRE_GRAVITE = static_cast<double>(0.08f) / 2.0;

// The coordinates of a junction point or a contour point; none for another
// element.
bool coordonnees(const UEF_VECTOR_ELEMENT* e, SvgPoint& p) {
  if (const auto* j = records::exact<CIS_POINT_JONCTION_PAROIS>(e)) {
    p = {j->COORDONNEE_Y, j->COORDONNEE_Z};
    return true;
  }
  if (const auto* c = records::exact<CIS_POINT_CONTOUR>(e)) {
    p = {c->Y, c->Z};
    return true;
  }
  return false;
}

// The outline through the points, back to the first one.
void dessiner_polygone(const std::vector<SvgPoint>& points, const Colour& remplissage) {
  if (points.empty()) return;
  SvgTable tableau(points.size() + 1, 2);
  for (std::size_t j = 0; j <= points.size(); ++j) {
    const SvgPoint& p = points[j % points.size()];
    tableau(j, 0) = p.x;
    tableau(j, 1) = p.y;
  }
  UTL_04_CREER_CHEMIN_SVG(tableau, std::nullopt, remplissage);
}

// The page box of a mark of half-extents demi (world) at the point, a pixel
// around the shape; none where the page point is not finite.
std::optional<SvgTextBox> boite_marque(const SvgPoint& p, const std::array<double, 2>& demi) {
  const SvgPoint a = svg_page_point({p.x - demi[0], p.y - demi[1]});
  const SvgPoint b = svg_page_point({p.x + demi[0], p.y + demi[1]});
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return std::nullopt;
  return SvgTextBox{std::min(a.x, b.x) - 1.0, std::max(a.x, b.x) + 1.0, std::min(a.y, b.y) - 1.0,
                    std::max(a.y, b.y) + 1.0};
}

// Records the page box of a mark of half-extents demi (world) at the point,
// so that no label is written over it and a label reads by it.
void enregistrer_marque(const SvgPoint& p, const std::array<double, 2>& demi) {
  if (const std::optional<SvgTextBox> m = boite_marque(p, demi)) svg_record_mark(*m);
}

void dessiner_croix(const SvgPoint& p, const std::array<double, 2>& demi, const Colour& couleur) {
  const double hy = demi[0], hz = demi[1];
  UTL_04_CREER_LIGNE_SVG({p.x - hy, p.y - hz}, {p.x + hy, p.y + hz}, couleur);
  UTL_04_CREER_LIGNE_SVG({p.x + hy, p.y - hz}, {p.x - hy, p.y + hz}, couleur);
}

}  // namespace

std::array<double, 2> demi_branches_croix(const std::array<double, 2>& emprise_y,
                                          const std::array<double, 2>& emprise_z) {
  const double dy = (emprise_y[1] - emprise_y[0]) / 100.0;
  const double dz = (emprise_z[1] - emprise_z[0]) / 100.0;
  const double l = std::sqrt(dy * dy + dz * dz);
  double sy = 1.0, sz = 1.0;
  if (dz / dy > dy / dz)
    sz = std::max(0.2, dy / dz);
  else
    sy = std::max(0.2, dz / dy);
  return {l * sy * dy / dz, l * sz};
}

void dessiner_ligne_paroi(const CIS_PAROI& paroi, const Colour& couleur) {
  const CIS_POINT_JONCTION_PAROIS* debut = paroi.PT_POINT_DEBUT_PAROI;
  const CIS_POINT_JONCTION_PAROIS* fin = paroi.PT_POINT_FIN_PAROI;
  if (debut == nullptr || fin == nullptr) return;
  UTL_04_CREER_LIGNE_SVG({debut->COORDONNEE_Y, debut->COORDONNEE_Z}, {fin->COORDONNEE_Y, fin->COORDONNEE_Z}, couleur,
                         2.0);
}

void dessiner_point_jonction(const SvgPoint& point, const Colour& couleur) {
  UTL_04_CREER_CERCLE_SVG(point, RAYON_POINT_JONCTION, couleur, couleur, std::nullopt, 2);
  enregistrer_marque(point, {RAYON_POINT_JONCTION, RAYON_POINT_JONCTION});
}

namespace {

// The places of a label of a point, nearest first: at its offset, or,
// where a text, a mark or a line already lies there (the number of a point
// nearby, a centre, a principal axis), mirrored to the other side of the
// point across, then along, then both, then right or left of the point;
// then, for a point drawn as a dot (rayon_marque, world units), just clear
// of the dot on each side and corner, and a line further out; then at twice
// and three times the offset. A positive offset along z points down the
// page.
std::vector<SvgPlace> places_etiquette(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage,
                                       double rayon_marque) {
  const std::array<double, 2> par_unite = svg_pixels_per_unit();
  const double taille = svg_font_size_px(std::nullopt);
  const double largeur = par_unite[0] > 0.0 ? svg_text_width(texte, taille) / par_unite[0] : 0.0;
  const double hauteur = par_unite[1] > 0.0 ? SVG_TEXT_ASCENT_EM * taille / par_unite[1] : 0.0;
  const double descente = par_unite[1] > 0.0 ? SVG_TEXT_DESCENT_EM * taille / par_unite[1] : 0.0;
  // The other side across the point: a base line above it goes below it by
  // the glyphs' height, and the other way round.
  const double en_face = decalage.y < 0.0 ? -decalage.y + hauteur : -decalage.y - hauteur;
  const double a_gauche = -decalage.x - largeur;
  const double milieu = 0.35 * hauteur;
  std::vector<SvgPlace> places = {{point, decalage}, {point, {decalage.x, en_face}}, {point, {a_gauche, decalage.y}},
                                  {point, {a_gauche, en_face}}, {point, {decalage.x, milieu}},
                                  {point, {a_gauche, milieu}}};
  // Around a dot: the dot is drawn with the larger of its two radii in
  // pixels and a stroke of 2 pixels; a label keeps 2 pixels off it.
  if (rayon_marque > 0.0 && par_unite[0] > 0.0 && par_unite[1] > 0.0) {
    const double r_px = std::max(par_unite[0], par_unite[1]) * rayon_marque + 1.0 + 2.0;
    for (const double pas : {0.0, 1.0}) {
      // A second ring one line of text further out.
      const double ax = r_px / par_unite[0] + pas * hauteur * par_unite[1] / par_unite[0];
      const double az = r_px / par_unite[1] + pas * hauteur;
      const double droite = ax, gauche = -ax - largeur, centre = -0.5 * largeur;
      const double dessus = -az - descente, dessous = az + hauteur;
      for (const SvgPoint& d : {SvgPoint{droite, -az}, SvgPoint{droite, az + hauteur}, SvgPoint{gauche, -az},
                                SvgPoint{gauche, az + hauteur}, SvgPoint{droite, milieu}, SvgPoint{gauche, milieu},
                                SvgPoint{centre, dessus}, SvgPoint{centre, dessous}})
        places.push_back({point, d});
    }
  }
  for (const double f : {2.0, 3.0}) {
    const double haut = decalage.y < 0.0 ? f * decalage.y : en_face - (f - 1.0) * (hauteur + std::fabs(decalage.y));
    const double bas = decalage.y < 0.0 ? en_face + (f - 1.0) * (hauteur + std::fabs(decalage.y)) : f * decalage.y;
    places.push_back({point, {decalage.x, haut}});
    places.push_back({point, {decalage.x, bas}});
    places.push_back({point, {a_gauche, haut}});
    places.push_back({point, {a_gauche, bas}});
  }
  return places;
}

// Writes a label of a point at the first free one of its places
// (places_etiquette). A label that must be written goes, when no place is
// free, where it covers the least; another is left out. Returns whether it
// was written at a free place.
bool ecrire_etiquette_a_part(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage,
                             const Colour& couleur, bool obligatoire = true, double rayon_marque = 0.0) {
  return svg_place_text(texte, places_etiquette(texte, point, decalage, rayon_marque), couleur, std::nullopt,
                        std::nullopt, obligatoire)
      .has_value();
}

// Writes the number of a point whose mark has half-extents demi (world; a
// point without shape, none) by the page's rule: at the first of its places
// (places_etiquette) that is free and where it reads as its mark's
// (svg_reads_as_own_mark, at its least width too). Where no such place is,
// at the first free one; a number that must be written goes, when no place
// is free, where it covers the least; another is left out. Returns whether
// it was written at a free place.
bool ecrire_numero_a_sa_marque(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage,
                               const Colour& couleur, bool obligatoire, double rayon_marque,
                               const std::array<double, 2>& demi) {
  const std::vector<SvgPlace> places = places_etiquette(texte, point, decalage, rayon_marque);
  // The number already written at one of its places (a point of two
  // zones) stands there once; written in another colour (a point marked as
  // the end of a hanging branch) it is written over it, in its colour.
  for (const SvgPlace& p : places) {
    const std::optional<SvgTextBox> b = svg_place_box(texte, p);
    if (!b || !svg_text_written_at(texte, *b, 0.5)) continue;
    if (couleur != Colour{0, 0, 0})
      UTL_04_ECRIRE_TEXTE_SVG(texte, p.point, p.decalage, p.page, couleur, std::nullopt, std::nullopt, p.rotation);
    return true;
  }
  if (const std::optional<SvgTextBox> propre = boite_marque(point, demi)) {
    const std::vector<SvgTextBox> propres{*propre};
    const double taille = svg_font_size_px(std::nullopt);
    SvgPlaceRule regle;
    regle.obligatoire = false;
    for (const SvgPlace& p : places) {
      const std::optional<SvgTextBox> b = svg_place_box(texte, p);
      if (b && svg_box_free(*b) && svg_reads_as_own_mark(*b, svg_least_box(*b, texte, taille), propres) &&
          svg_place_block({{std::string(texte), couleur}}, 0.0, {p}, regle))
        return true;
    }
  }
  return svg_place_text(texte, places, couleur, std::nullopt, std::nullopt, obligatoire).has_value();
}

}  // namespace

void enregistrer_marques_points(const UEF_VECTOR& points) {
  for (std::int32_t j = 1; j <= VECTOR_NOMBRE(points); ++j) {
    SvgPoint p;
    if (coordonnees(points.element(j), p)) enregistrer_marque(p, {0.0, 0.0});
  }
}

bool dessiner_numero_point(std::int32_t numero, const SvgPoint& point, const SvgPoint& decalage,
                           const Colour& couleur, bool obligatoire, double rayon_marque) {
  return ecrire_numero_a_sa_marque(texte_etiquette(numero), point, decalage, couleur, obligatoire, rayon_marque,
                                   {rayon_marque, rayon_marque});
}

NumeroEcrit dessiner_numero_jonction(std::int32_t numero, std::size_t rang, const std::vector<SvgPoint>& points,
                                     const SvgPoint& decalage, const Colour& couleur, bool avec_renvoi) {
  NumerotationJonctions numerotation(points);
  return numerotation.ecrire(numero, rang, decalage, couleur, avec_renvoi);
}


// What the numbering keeps: the points, their page points and their grid;
// what the drawing holds is the page's own model (report/svg_page.h).
struct NumerotationJonctions::Etat {
  std::vector<SvgPoint> points;
  std::vector<SvgPoint> points_page;
  // The page box of each point's dot, as dessiner_point_jonction records
  // it: the mark its number reads by.
  std::vector<std::optional<SvgTextBox>> marques_points;
  // Whether another point's dot is drawn at the very box of the point's: a
  // number beside it would read as either point's.
  std::vector<bool> partage_son_point;
  // The own marks of the number weighed, kept from one look to the next.
  std::vector<SvgTextBox> propres;
  SvgPageGrid grille_points;
  // The lines the drawing held when the numbering began (the principal
  // axes).
  std::size_t traits_avant_les_numeros = 0;

  Etat(const std::vector<SvgPoint>& p, const std::array<double, 2>& page)
      : points(p), grille_points(page[0], page[1]) {}

  // Whether the page's mark of the rank is the dot of one of the points
  // (its centre on the point's page point), not a centre's mark.
  bool marque_d_un_point(std::size_t k) const {
    const std::vector<SvgTextBox>& marques = UTL_04_ETAT_DESSIN().marques_placees;
    if (k >= marques.size()) return false;
    const SvgTextBox& m = marques[k];
    const SvgPoint c{0.5 * (m.x0 + m.x1), 0.5 * (m.y0 + m.y1)};
    constexpr double SUR_LE_POINT = 0.01;
    return std::isfinite(c.x) && std::isfinite(c.y) &&
           grille_points.dans_boite({c.x - SUR_LE_POINT, c.x + SUR_LE_POINT, c.y - SUR_LE_POINT, c.y + SUR_LE_POINT},
                                    [&](std::uint32_t q) {
                                      return std::fabs(points_page[q].x - c.x) < SUR_LE_POINT &&
                                             std::fabs(points_page[q].y - c.y) < SUR_LE_POINT;
                                    });
  }

  // Whether the leader from the mark to its end reads clear by the page's
  // rule: through no text, not through its own box, through no mark but
  // those it starts from, across no recorded line but those it starts on;
  // with par_dessus_les_points, over the other points' dots and across the
  // lines drawn before the numbers (the principal axes), but across no
  // other leader.
  bool trait_libre(const SvgPoint& marque, const SvgPoint& bout, const SvgTextBox& boite,
                   bool par_dessus_les_points) const {
    SvgLeaderAllowance permis;
    if (par_dessus_les_points) {
      permis.marque_permise = [this](std::size_t k) { return marque_d_un_point(k); };
      permis.traits_permis = traits_avant_les_numeros;
    }
    return svg_leader_reads_clear(marque, bout, boite, permis);
  }
};

NumerotationJonctions::NumerotationJonctions(const std::vector<SvgPoint>& points)
    : etat_(std::make_unique<Etat>(points, svg_drawing_size())) {
  etat_->points_page.reserve(points.size());
  etat_->marques_points.reserve(points.size());
  for (const SvgPoint& p : points) {
    etat_->points_page.push_back(svg_page_point(p));
    etat_->marques_points.push_back(boite_marque(p, {RAYON_POINT_JONCTION, RAYON_POINT_JONCTION}));
  }
  for (std::size_t k = 0; k < etat_->points_page.size(); ++k)
    etat_->grille_points.ajouter_point(etat_->points_page[k], static_cast<std::uint32_t>(k));
  etat_->partage_son_point.assign(points.size(), false);
  for (std::size_t k = 0; k < etat_->points_page.size(); ++k) {
    const std::optional<SvgTextBox>& m = etat_->marques_points[k];
    if (!m) continue;
    const SvgPoint& c = etat_->points_page[k];
    static_cast<void>(etat_->grille_points.dans_boite({c.x, c.x, c.y, c.y}, [&](std::uint32_t q) {
      if (q == k || !etat_->marques_points[q] || !svg_same_box(*etat_->marques_points[q], *m)) return false;
      etat_->partage_son_point[k] = true;
      return true;
    }));
  }
  etat_->traits_avant_les_numeros = UTL_04_ETAT_DESSIN().traits_places.size();
}

NumerotationJonctions::~NumerotationJonctions() = default;

bool NumerotationJonctions::lu_comme_sien(std::string_view texte, const SvgTextBox& boite, std::size_t rang) const {
  if (rang >= etat_->marques_points.size() || !etat_->marques_points[rang] || etat_->partage_son_point[rang])
    return false;
  const SvgTextBox moindre = svg_least_box(boite, texte, svg_font_size_px(std::nullopt));
  etat_->propres.assign(1, *etat_->marques_points[rang]);
  return svg_reads_as_own_mark(boite, moindre, etat_->propres);
}

NumeroEcrit NumerotationJonctions::ecrire(std::int32_t numero, std::size_t rang, const SvgPoint& decalage,
                                          const Colour& couleur, bool avec_renvoi) {
  Etat& e = *etat_;
  if (rang >= e.points.size()) return NumeroEcrit::omis;
  const std::string texte = texte_etiquette(numero);
  const SvgPoint ici = e.points_page[rang];
  if (!std::isfinite(ici.x) || !std::isfinite(ici.y)) return NumeroEcrit::omis;
  // Places kept for texts to come change the placer's order of choice: it
  // is then handed all the places at once.
  const bool tout_au_placeur = !UTL_04_ETAT_DESSIN().places_reservees.empty();

  // Beside the point: only the places where the number reads as its own,
  // the first free one.
  SvgPlaceRule regle;
  regle.obligatoire = false;
  std::vector<SvgPlace> pres;
  for (const SvgPlace& p : places_etiquette(texte, e.points[rang], decalage, RAYON_POINT_JONCTION)) {
    const std::optional<SvgTextBox> b = svg_place_box(texte, p);
    if (!b) continue;
    if (tout_au_placeur) {
      if (lu_comme_sien(texte, *b, rang)) pres.push_back(p);
    } else if (svg_box_free(*b) && lu_comme_sien(texte, *b, rang) && svg_place_block({{texte, couleur}}, 0.0, {p}, regle)) {
      return NumeroEcrit::pres;
    }
  }
  if (!pres.empty() && svg_place_block({{texte, couleur}}, 0.0, pres, regle)) return NumeroEcrit::pres;
  if (!avec_renvoi) return NumeroEcrit::omis;
  return ecrire_a_l_ecart(texte, ici, couleur, tout_au_placeur, false);
}

NumeroEcrit NumerotationJonctions::ecrire_par_dessus_les_points(std::int32_t numero, std::size_t rang,
                                                                const Colour& couleur) {
  Etat& e = *etat_;
  if (rang >= e.points.size()) return NumeroEcrit::omis;
  const SvgPoint ici = e.points_page[rang];
  if (!std::isfinite(ici.x) || !std::isfinite(ici.y)) return NumeroEcrit::omis;
  // The placer, handed every place at once where places are kept for texts
  // to come, would weigh the leader over the dots as not clear.
  if (!UTL_04_ETAT_DESSIN().places_reservees.empty()) return NumeroEcrit::omis;
  return ecrire_a_l_ecart(texte_etiquette(numero), ici, couleur, false, true);
}

NumeroEcrit NumerotationJonctions::ecrire_a_l_ecart(const std::string& texte, const SvgPoint& ici,
                                                    const Colour& couleur, bool tout_au_placeur,
                                                    bool par_dessus_les_points) {
  Etat& e = *etat_;
  SvgPlaceRule regle;
  regle.obligatoire = false;
  // Farther, on rings around the point, nearest first, joined to it by a
  // leader that runs through no text, no other point and no other line
  // (over other points' dots: the leader is then weighed here, and the
  // placer asked only that it runs through no text).
  regle.trait_degage = !par_dessus_les_points;
  const double taille = svg_font_size_px(std::nullopt);
  const double largeur = svg_text_width(texte, taille);
  const double moindre = svg_text_least_width(texte, taille);
  const double hauteur = (SVG_TEXT_ASCENT_EM + SVG_TEXT_DESCENT_EM) * taille;
  // The base line that centres the glyphs' box on the ring's point.
  const SvgPoint centrage{-0.5 * largeur, 0.5 * (SVG_TEXT_ASCENT_EM - SVG_TEXT_DESCENT_EM) * taille};
  const std::array<double, 2> image = svg_drawing_size();
  const double rayon_max = std::hypot(image[0], image[1]);
  const double pas = 0.5 * hauteur;
  const bool renvoi = svg_each_ring(
      ici, 0.5 * std::hypot(largeur, hauteur) + pas, rayon_max, pas, centrage, 0,
      [&](const std::vector<SvgPlace>& anneau) {
        if (tout_au_placeur)
          return svg_place_block({{texte, couleur}}, 0.0, anneau, regle, std::nullopt, std::nullopt, ici,
                                 std::vector<bool>(anneau.size(), true), couleur)
              .has_value();
        for (const SvgPlace& p : anneau) {
          // The box as the placer writes it, moved inside the drawing where it
          // would cross an edge, and the box every font draws at least, on
          // which the leader ends at the point nearest to the mark.
          const double x0 = p.point.x + p.decalage.x - SVG_TEXT_OUTLINE_PX;
          const double x1 = p.point.x + (p.decalage.x + largeur) + SVG_TEXT_OUTLINE_PX;
          const double y0 = p.point.y + (p.decalage.y - SVG_TEXT_ASCENT_EM * taille) - SVG_TEXT_OUTLINE_PX;
          const double y1 = p.point.y + (p.decalage.y + SVG_TEXT_DESCENT_EM * taille) + SVG_TEXT_OUTLINE_PX;
          const double sx = svg_shift_inside(x0, x1, image[0]), sy = svg_shift_inside(y0, y1, image[1]);
          const SvgTextBox boite{x0 + sx, x1 + sx, y0 + sy, y1 + sy};
          if (!svg_box_free(boite)) continue;
          const double dx = p.decalage.x + sx, dy = p.decalage.y + sy;
          const SvgTextBox dessine{p.point.x + dx, p.point.x + (dx + moindre),
                                   p.point.y + (dy - SVG_TEXT_ASCENT_EM * taille),
                                   p.point.y + (dy + SVG_TEXT_DESCENT_EM * taille)};
          const SvgPoint bout{std::clamp(ici.x, dessine.x0, dessine.x1), std::clamp(ici.y, dessine.y0, dessine.y1)};
          if (!e.trait_libre(ici, bout, boite, par_dessus_les_points)) continue;
          if (svg_place_block({{texte, couleur}}, 0.0, {p}, regle, std::nullopt, std::nullopt, ici, {true}, couleur))
            return true;
        }
        return false;
      });
  return renvoi ? NumeroEcrit::renvoi : NumeroEcrit::omis;
}

void CIS_DESSIN_ZONE(std::string_view, std::int32_t code, const UEF_VECTOR& points,
                     const std::array<double, 2>& emprise_y, const std::array<double, 2>& emprise_z,
                     const UEF_VECTOR* parois) {
  Colour couleur = COULEUR_NOIR;
  std::vector<SvgPoint> sommets;
  for (std::int32_t j = 1; j <= VECTOR_NOMBRE(points); ++j) {
    SvgPoint p;
    if (coordonnees(points.element(j), p)) sommets.push_back(p);
  }

  const FigureZone* f = figure(code);
  if (f != nullptr) {
    switch (f->forme) {
      case FigureZone::Forme::polygone:
        dessiner_polygone(sommets, f->couleur);
        break;
      case FigureZone::Forme::croix: {
        const std::array<double, 2> demi = demi_branches_croix(emprise_y, emprise_z);
        for (const SvgPoint& p : sommets) {
          couleur = f->couleur;
          dessiner_croix(p, demi, couleur);
          enregistrer_marque(p, demi);
        }
        break;
      }
      case FigureZone::Forme::cercle:
        for (const SvgPoint& p : sommets) {
          couleur = f->couleur;
          UTL_04_CREER_CERCLE_SVG(p, RAYON_CENTRE_GRAVITE, couleur, COULEUR_BLANC, std::nullopt, 1);
          enregistrer_marque(p, {RAYON_CENTRE_GRAVITE, RAYON_CENTRE_GRAVITE});
        }
        break;
      case FigureZone::Forme::parois:
        couleur = f->couleur;
        if (parois != nullptr)
          for (std::int32_t i = 1; i <= VECTOR_NOMBRE(*parois); ++i)
            if (const auto* w = records::exact<CIS_PAROI>(parois->element(i))) dessiner_ligne_paroi(*w, couleur);
        break;
    }
  }

  // Labels over the shapes.
  const double ly = (emprise_y[1] - emprise_y[0]) / 50.0;
  const double lz = (emprise_z[1] - emprise_z[0]) / 50.0;
  for (std::int32_t j = 1; j <= VECTOR_NOMBRE(points); ++j) {
    const UEF_VECTOR_ELEMENT* e = points.element(j);
    if (const auto* jonction = records::exact<CIS_POINT_JONCTION_PAROIS>(e)) {
      const SvgPoint p{jonction->COORDONNEE_Y, jonction->COORDONNEE_Z};
      if (code == ZONE_CENTRE_TORSION)
        ecrire_etiquette_a_part("Cct", p, {ly, -lz}, couleur);
      else if (code == ZONE_CENTRE_GRAVITE)
        ecrire_etiquette_a_part("Cg", p, {ly, 2.0 * lz}, couleur);
      else
        dessiner_point_jonction(p, couleur);
    } else if (const auto* contour = records::exact<CIS_POINT_CONTOUR>(e)) {
      // The number reads by the point's mark: its cross, else the vertex.
      const bool croix = f != nullptr && f->forme == FigureZone::Forme::croix;
      static_cast<void>(ecrire_numero_a_sa_marque(texte_etiquette(contour->NUMERO), {contour->Y, contour->Z},
                                                  {ly, -lz}, couleur, true, 0.0,
                                                  croix ? demi_branches_croix(emprise_y, emprise_z)
                                                        : std::array<double, 2>{0.0, 0.0}));
    }
  }
}

}  // namespace kvo
