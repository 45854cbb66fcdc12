/*
 * Draws arrows and curved arcs into the current drawing. An arrow goes to UTL_04_CREER_CHEMIN_SVG
 * as a head and an optional shaft, in drawing coordinates. An arc is converted to page coordinates
 * and written directly as an SVG path, then the arrow function adds the heads asked for. The arc
 * scale lives in the shared drawing state.
 */
#include "report/svg_arrows.h"

#include <cmath>
#include <string>

#include "core/channel.h"
#include "core/text.h"
#include "report/svg_internal.h"
#include "report/svg_lines.h"

namespace kvo {

namespace {

const double PI = std::acos(-1.0);

// A page coordinate of an arc: 7 characters, 2 decimals, no leading blanks.
std::string coord_arc(double value) { return std::string(text::trim_left(svg_detail::field_f(value, 7, 2))); }

}  // namespace

void UTL_04_ECRIRE_FLECHE_SVG(const SvgPoint& pointe, const std::optional<Colour>& couleur_trait,
                              const std::optional<Colour>& couleur_remplissage, double angle,
                              std::optional<double> largeur, std::optional<double> echelle,
                              std::optional<double> longueur_tige) {
  const double s = echelle.value_or(1.0);
  const double a = angle * PI / 180.0;
  const double l = 0.1 * s;
  const double sin_a = std::sin(a);
  const double cos_a = std::cos(a);
  // At angle 0 the base lies at a larger y than the tip, so the arrow points toward decreasing y;
  // at 90 it points toward increasing x.
  const SvgPoint base{pointe.x + l * -sin_a, pointe.y + l * cos_a};

  SvgTable tete(4, 2);
  tete(0, 0) = pointe.x;
  tete(0, 1) = pointe.y;
  tete(1, 0) = base.x + l * cos_a;
  tete(1, 1) = base.y + l * sin_a;
  tete(2, 0) = base.x;
  tete(2, 1) = base.y;
  tete(3, 0) = base.x - l * cos_a;
  tete(3, 1) = base.y - l * sin_a;
  UTL_04_CREER_CHEMIN_SVG(tete, couleur_trait, couleur_remplissage, largeur);

  if (longueur_tige) {
    // The shaft starts at the head's base, so the full length is 0.1 plus longueur_tige, times the
    // scale: 0.5 at scale 2 ends 1.2 from the tip.
    const double t = *longueur_tige * s;
    SvgTable tige(2, 2);
    tige(0, 0) = base.x;
    tige(0, 1) = base.y;
    tige(1, 0) = base.x + t * -sin_a;
    tige(1, 1) = base.y + t * cos_a;
    UTL_04_CREER_CHEMIN_SVG(tige, couleur_trait, couleur_remplissage, largeur);
  }
}

void UTL_04_ECRIRE_ARC_SVG(const SvgPoint& centre, const std::optional<Colour>& couleur, double angle,
                           std::optional<double> largeur, std::optional<double> echelle,
                           std::optional<bool> fleche_debut, std::optional<bool> fleche_fin) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  // A given scale stays in the state and serves later arcs that give none.
  if (echelle) st.GLB_ECHELLE_ARC = *echelle;
  const Colour c = couleur.value_or(Colour{0, 0, 0});
  const double w = largeur.value_or(2.0);

  const double r = 1.0 * st.GLB_ECHELLE_ARC;
  const double phi = (180.0 - angle) * PI * 0.005555555555555556;
  const double cos_phi = std::cos(phi);
  const double sin_phi = std::sin(phi);
  // Start, control point and end of one quadratic curve over a quarter turn: for centre (0, 0),
  // radius 1 and angle 0 they are (1, 0), (1, -1) and (0, -1).
  const SvgPoint p1{centre.x - r * cos_phi, centre.y - r * sin_phi};
  const SvgPoint p2{p1.x + r * -sin_phi, p1.y + r * cos_phi};
  const SvgPoint p3{p2.x + r * cos_phi, p2.y + r * sin_phi};

  Channel& out = svg_detail::drawing();
  // The d attribute opens here and closes in the last of these four writes, so nothing else may
  // reach the channel between them.
  out.line("  <path d=\"M" + coord_arc(LOC_X_GLOB(p1.x)) + ", " + coord_arc(LOC_Y_GLOB(p1.y)) + " ");
  out.line("  Q" + coord_arc(LOC_X_GLOB(p2.x)) + ", " + coord_arc(LOC_Y_GLOB(p2.y)) + " ");
  out.line(coord_arc(LOC_X_GLOB(p3.x)) + ", " + coord_arc(LOC_Y_GLOB(p3.y)) + " ");
  out.line("  \" fill=\"none\"  stroke=\"rgb(" + svg_detail::colour_text(c) + ")\"  stroke-width=\"" +
           svg_detail::field_f(w, 6, 3) + "\" />");

  // The heads point along the arc's tangent: away from the arc at its start,
  // in the direction of travel at its end.
  if (fleche_debut.value_or(false)) UTL_04_ECRIRE_FLECHE_SVG(p1, c, c, -angle - 180.0, w, st.GLB_ECHELLE_ARC);
  if (fleche_fin.value_or(false)) UTL_04_ECRIRE_FLECHE_SVG(p3, c, c, -angle - 90.0, w, st.GLB_ECHELLE_ARC);
}

}  // namespace kvo
