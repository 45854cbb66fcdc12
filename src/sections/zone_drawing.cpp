#include "sections/zone_drawing.h"

#include <algorithm>
#include <cmath>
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

double ecart_etiquette(double rayon, const std::array<double, 2>& emprise_z) {
  return std::max(0.02 * (emprise_z[1] - emprise_z[0]), static_cast<double>(1.2f) * rayon);
}

std::string taille_etiquette(std::int32_t nombre_points, const std::array<double, 2>& emprise_y) {
  double echelle = 0.0;
  UTL_04_ECHELLE_SVG(echelle);
  const double h = (emprise_y[1] - emprise_y[0]) / std::sqrt(static_cast<double>(std::max(nombre_points, 8)));
  // The size is taken in double and bounded before it becomes an integer: a
  // section whose width and height differ by orders of magnitude (a point
  // given at 1E70) would otherwise overflow the conversion. Past 9999 the
  // four-character field shows its asterisks either way.
  double grandeur = 5.0 + 0.05 * echelle * h;
  if (!(grandeur > 5.0)) grandeur = 5.0;
  const auto taille = static_cast<std::int64_t>(std::min(grandeur, 1.0e9));
  return std::string(text::trim(fmt::edit_i(taille, 4))) + "px";
}

void dessiner_etiquette_point(const KVO_POINT& point, const std::array<double, 2>& position,
                              std::int32_t nombre_points, const EtiquettesZone& etiquettes,
                              const std::array<double, 2>& emprise_y, const std::array<double, 2>& emprise_z) {
  const std::string taille = taille_etiquette(nombre_points, emprise_y);
  // The number is written in black whatever the zone's colour: in a light
  // zone colour (gold, light green) it could not be read over its bars and
  // the grey of the contour; the discs keep the zone's colour.
  // Above its point; where that place is taken by the number of a point
  // nearby, below it, then right or left of it, then a line further up or
  // down, then two or three widths to the left (page pixels turned into
  // world lengths: a positive offset along y points down the page).
  const std::string numero = texte_etiquette(point.m_le_numero);
  const double ecart = ecart_etiquette(etiquettes.rayon, emprise_z);
  const double par_unite_x = svg_pixels_per_unit()[0];
  const double par_unite_y = svg_pixels_per_unit()[1];
  const double px = svg_font_size_px(taille);
  const double hauteur = par_unite_y > 0.0 ? SVG_TEXT_ASCENT_EM * px / par_unite_y : 0.0;
  const double largeur = par_unite_x > 0.0 ? svg_text_width(numero, px) / par_unite_x : 0.0;
  const SvgPoint p{position[0], position[1]};
  svg_write_text_apart(numero,
                       {{{p, {0.0, -ecart}}}, {{p, {0.0, ecart + hauteur}}}, {{p, {ecart, 0.35 * hauteur}}},
                        {{p, {-ecart - largeur, 0.35 * hauteur}}}, {{p, {0.0, -ecart - hauteur}}},
                        {{p, {0.0, ecart + 2.0 * hauteur}}}, {{p, {-2.0 * (ecart + largeur), 0.35 * hauteur}}},
                        {{p, {-3.0 * (ecart + largeur), 0.35 * hauteur}}}},
                       COULEUR_NOIR, taille, "100");
}

void KVO_DESSIN_RECURSIF(const KVO_ZONE& zone, const std::array<double, 2>& emprise_y,
                         const std::array<double, 2>& emprise_z) {
  const SvgTable points = tableau_y_z(zone);
  const EtiquettesZone etiquettes = dessiner_figure_zone(zone, points);
  const std::int32_t n = VECTOR_NOMBRE(zone.m_les_points);
  const std::int32_t section = zone.GET_NUMERO_SECTION_SC2();
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_POINT p = KVO_CP_POINT(*zone.m_les_points.element(i));
    dessiner_etiquette_point(p, coordonnees_moteur(section, p), n, etiquettes, emprise_y, emprise_z);
  }
  pour_chaque_sous_zone_de(zone, [&](const KVO_ZONE& sous_zone) {
    KVO_DESSIN_RECURSIF(sous_zone, emprise_y, emprise_z);
  });
}

}  // namespace kvo
