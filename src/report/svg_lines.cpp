/*
 * Formats straight lines and multi-point paths as SVG text on the drawing channel. Both methods
 * settle their defaults and test the colours before their first write, so a refused colour leaves
 * no half-written element. World points go through LOC_X_GLOB and LOC_Y_GLOB, so the drawing's
 * frame must be set up beforehand.
 */
#include "report/svg_lines.h"

#include <string>

#include "core/channel.h"
#include "report/svg_internal.h"

namespace kvo {

using svg_detail::colour_text;
using svg_detail::field_f;
using svg_detail::page_text;

namespace {

constexpr Colour NOIR_TRAIT{0, 0, 0};
constexpr Colour BLANC{255, 255, 255};
constexpr double LARGEUR_DEFAUT = 2.0;

}  // namespace

void UTL_04_CREER_LIGNE_SVG(const SvgPoint& point1, const SvgPoint& point2, const std::optional<Colour>& couleur,
                            std::optional<double> largeur, std::optional<bool> page) {
  const Colour c = couleur.value_or(NOIR_TRAIT);
  if (!svg_detail::colour_valid(c)) svg_detail::stop_bad_colour("UTL_04_Creer_Ligne_SVG : couleur incorrecte");
  const double w = largeur.value_or(LARGEUR_DEFAUT);
  const bool en_page = page.value_or(false);
  // Page points bypass the conversion that flips y, so their y must already run down the page.
  const double x1 = en_page ? point1.x : LOC_X_GLOB(point1.x);
  const double y1 = en_page ? point1.y : LOC_Y_GLOB(point1.y);
  const double x2 = en_page ? point2.x : LOC_X_GLOB(point2.x);
  const double y2 = en_page ? point2.y : LOC_Y_GLOB(point2.y);
  svg_detail::drawing().line("  <line x1='" + page_text(x1) + "' y1='" + page_text(y1) + "' x2='" + page_text(x2) +
                             "' y2='" + page_text(y2) + "' style='stroke:rgb(" + colour_text(c) +
                             ");stroke-width:" + field_f(w, 8, 3) + "' />");
}

void UTL_04_CREER_CHEMIN_SVG(const SvgTable& points, const std::optional<Colour>& couleur_trait,
                             const std::optional<Colour>& couleur_remplissage, std::optional<double> largeur,
                             std::optional<std::int32_t> pointille, std::optional<double> opacite) {
  const Colour trait = couleur_trait.value_or(NOIR_TRAIT);
  const bool rempli = couleur_remplissage.has_value();
  // White only lets the shared colour test pass when no fill is given; it is not written in that
  // case.
  const Colour fond = couleur_remplissage.value_or(BLANC);
  if (!svg_detail::colour_valid(trait) || !svg_detail::colour_valid(fond))
    svg_detail::stop_bad_colour("UTL_04_Creer_Chemin_SVG : couleur incorrecte");
  const double w = largeur.value_or(LARGEUR_DEFAUT);
  // This comes after the colour test, so a bad colour stops the run even for an empty table.
  if (points.rows() == 0 || points.columns() < 2) return;

  Channel& out = svg_detail::drawing();
  out.line("  <path d=\"M" + page_text(LOC_X_GLOB(points(0, 0))) + " " + page_text(LOC_Y_GLOB(points(0, 1))));
  for (std::size_t i = 1; i < points.rows(); ++i)
    out.line("  L" + page_text(LOC_X_GLOB(points(i, 0))) + " " + page_text(LOC_Y_GLOB(points(i, 1))));
  // Ends the d attribute and its line. The attributes below share one last line: 3 points give M,
  // L, L, this line and that one, 5 in all.
  out.line(rempli ? "  Z\"" : "  \"");
  if (rempli)
    out.put("   fill=\"rgb(" + colour_text(fond) + ")\" ");
  else
    out.put("  fill=\"none\"");
  out.put("  stroke=\"rgb(" + colour_text(trait) + ")\"");
  // The gap stays 15 whatever the dash: 5 gives "  5,15".
  if (pointille) out.put("  stroke-dasharray=\"" + svg_detail::field_i3(*pointille) + ",15\"");
  // Applies to the stroke alone; a fill stays opaque.
  if (opacite) out.put(" stroke-opacity=\"" + field_f(*opacite, 5, 2) + "\" ");
  out.line("  stroke-width=\"" + field_f(w, 6, 3) + "\" />");
}

}  // namespace kvo
