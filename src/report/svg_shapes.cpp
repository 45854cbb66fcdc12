/*
 * Writes closed outlines, circles, rectangles and reusable groups as SVG elements on the current
 * drawing unit. Outlines are built from separate line calls, while circles and rectangles write
 * their geometry first and then share one helper for stroke, fill and opacity. World coordinates
 * pass through the frame held in the shared drawing state, so the unit and the frame must be set
 * beforehand. Groups and definitions are opened and closed by separate calls, which the caller has
 * to pair and nest correctly.
 */
#include "report/svg_shapes.h"

#include <algorithm>
#include <string>

#include "core/channel.h"
#include "core/text.h"
#include "report/html_escape.h"
#include "report/svg_internal.h"
#include "report/svg_lines.h"

namespace kvo {

using svg_detail::colour_text;
using svg_detail::field_f;
using svg_detail::page_text;

namespace {

constexpr Colour NOIR_FORME{0, 0, 0};
constexpr std::int32_t LARGEUR_FORME_DEFAUT = 20;

// Lines 2 to 4 of a circle or a rectangle: stroke, width, fill and opacity;
// the last line is left open.
void attributs_forme(const Colour& trait, const Colour& fond, std::optional<double> opacite, std::int32_t largeur,
                         bool transparent) {
  Channel& out = svg_detail::drawing();
  out.line(" stroke=\"rgb(");
  out.line(colour_text(trait) + ")\" stroke-width=\"" + field_f(static_cast<double>(largeur), 5, 2) + "\"  fill=\"");
  // The transparent switch wins over the fill colour, which is then left out of the element.
  std::string ligne = transparent ? std::string("transparent\" ") : "rgb(" + colour_text(fond) + ")\" ";
  // The opacity applies to the stroke and leaves the fill as it is; when absent, the attribute is
  // omitted.
  if (opacite) ligne += "stroke-opacity=\"" + field_f(*opacite, 5, 2) + "\" ";
  out.put(ligne + "/>");
}

// A group name as an id: without leading and trailing blanks, and escaped so
// that the drawing stays well-formed ASCII whatever the name holds.
std::string nom_groupe(std::string_view nom) { return escape_html(text::trim(nom)); }

}  // namespace

// The points must follow each other round the outline: swapping two neighbours makes two of the
// sides cross.
void UTL_04_CREER_CONTOUR_RECTANGLE_SVG(const SvgPoint& point1, const SvgPoint& point2, const SvgPoint& point3,
                                        const SvgPoint& point4) {
  UTL_04_CREER_LIGNE_SVG(point1, point2);
  UTL_04_CREER_LIGNE_SVG(point2, point3);
  UTL_04_CREER_LIGNE_SVG(point3, point4);
  UTL_04_CREER_LIGNE_SVG(point4, point1);
}

void UTL_04_CREER_TRIANGLE_SVG(const SvgPoint& point1, const SvgPoint& point2, const SvgPoint& point3) {
  UTL_04_CREER_LIGNE_SVG(point1, point2);
  UTL_04_CREER_LIGNE_SVG(point2, point3);
  UTL_04_CREER_LIGNE_SVG(point3, point1);
}

void UTL_04_CREER_CERCLE_SVG(const SvgPoint& centre, double rayon, const std::optional<Colour>& couleur_trait,
                             const std::optional<Colour>& couleur_remplissage, std::optional<double> opacite,
                             std::optional<std::int32_t> largeur, std::optional<bool> transparent) {
  // With scales of 15 and 30 pixels per unit, a radius of 2 gives max(30, 60) = 60, so the shape
  // stays a circle when the axes differ in scale.
  const double r = std::max(LOC_DISTX_GLOB(rayon), LOC_DISTY_GLOB(rayon));
  svg_detail::drawing().line("  <circle cx='" + page_text(LOC_X_GLOB(centre.x)) + "' cy='" +
                             page_text(LOC_Y_GLOB(centre.y)) + "' r='" + page_text(r) + "'");
  const Colour trait = couleur_trait.value_or(NOIR_FORME);
  const Colour fond = couleur_remplissage.value_or(NOIR_FORME);
  // The fill is tested even when the transparent switch would keep it from being written.
  if (!svg_detail::colour_valid(trait) || !svg_detail::colour_valid(fond))
    svg_detail::stop_bad_colour("UTL_04_Creer_Cercle_SVG : couleur incorrecte");
  attributs_forme(trait, fond, opacite, largeur.value_or(LARGEUR_FORME_DEFAUT), transparent.value_or(false));
}

void UTL_04_CREER_RECTANGLE_SVG(const SvgPoint& coin, double largeur_rectangle, double hauteur_rectangle,
                                const std::optional<Colour>& couleur_trait,
                                const std::optional<Colour>& couleur_remplissage, std::optional<double> opacite,
                                std::optional<std::int32_t> largeur, std::optional<bool> transparent) {
  // The corner is mapped as a position, the sides as lengths without the frame's origin. In a 300
  // by 300 image with bounds -10 to 10, corner (-10, 10) with sides 5 and 4 gives x 0, y 0, width
  // 75, height 60.
  svg_detail::drawing().line("  <rect x='" + page_text(LOC_X_GLOB(coin.x)) + "' y='" + page_text(LOC_Y_GLOB(coin.y)) +
                             "' width='" + page_text(LOC_DISTX_GLOB(largeur_rectangle)) + "' height='" +
                             page_text(LOC_DISTY_GLOB(hauteur_rectangle)) + "'");
  attributs_forme(couleur_trait.value_or(NOIR_FORME), couleur_remplissage.value_or(NOIR_FORME), opacite,
                      largeur.value_or(LARGEUR_FORME_DEFAUT), transparent.value_or(false));
}

void UTL_04_ENCAPSULER_FIGURE_DEBUT(std::string_view nom) {
  svg_detail::drawing().line(" <g id=\"" + nom_groupe(nom) + "\"> ");
}

void UTL_04_ENCAPSULER_FIGURE_FIN() { svg_detail::drawing().line(" </g> "); }

void UTL_04_LISTE_DEFINITIONS_DEBUT() { svg_detail::drawing().line("<defs> "); }

void UTL_04_LISTE_DEFINITIONS_FIN() { svg_detail::drawing().line(" </defs> "); }

// The name goes through the same trimming and escaping as the group's id, so the reference matches
// the name the group was opened with.
void UTL_04_ECRIRE_GROUPE(std::string_view nom, double dx, double dy) {
  svg_detail::drawing().line(" <use xlink:href=\"#" + nom_groupe(nom) + "\" x=\"" +
                             field_f(LOC_DISTX_GLOB(dx), 7, 2) + "\" y=\"" + field_f(LOC_DISTY_GLOB(dy), 7, 2) +
                             "\" />");
}

}  // namespace kvo
