#include "report/svg_document.h"

#include <string>

#include "core/channel.h"
#include "core/format.h"
#include "core/text.h"
#include "report/svg_axes.h"
#include "report/svg_colours.h"
#include "report/svg_internal.h"
#include "report/svg_text.h"

namespace kvo {

namespace {

// Width of the fixed pieces of the prologue.
constexpr std::size_t LARGEUR_PIECE = 54;

// A size of the svg element: the image size plus the 10-pixel strip (and
// the legend band below the image, as svg_drawing_size gives it).
std::string taille(double pixels) {
  return std::string(text::trim(fmt::edit_i(static_cast<std::int64_t>(pixels), 6)));
}

}  // namespace

void UTL_04_ENTETE_SVG(const std::optional<Colour>& couleur_fond) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  st.GLB_COULEUR_FOND = couleur_fond.value_or(COULEUR_BLANC);
  Channel& out = svg_detail::drawing();
  out.put(text::fixed("<?xml version='1.0' standalone='no'?>", LARGEUR_PIECE));
  out.line(text::fixed("<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN'", LARGEUR_PIECE));
  out.put(text::fixed("'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>", LARGEUR_PIECE));
  const std::array<double, 2> dessin = svg_drawing_size();
  out.line("<svg height='" + taille(dessin[1]) + "' width='" + taille(dessin[0]) +
           "' preserveAspectRatio='xMidYMid meet'" + std::string(14, ' '));
  out.put(text::fixed("xmlns='http://www.w3.org/2000/svg'", LARGEUR_PIECE));
  out.line(text::fixed("xmlns:xlink='http://www.w3.org/1999/xlink'", LARGEUR_PIECE));
  out.put(text::fixed("version='1.1'>", LARGEUR_PIECE));
  if (st.GLB_AVEC_GRILLE) UTL_04_AFFICHER_GRILLE_SVG();
  if (st.GLB_AVEC_AXE_X && st.GLB_AVEC_AXE_Y) svg_reserve_y_axis_labels();
  if (st.GLB_AVEC_AXE_X) UTL_04_AFFICHER_AXEX_SVG();
  if (st.GLB_AVEC_AXE_Y) UTL_04_AFFICHER_AXEY_SVG();
}

void UTL_04_FINALISER_SVG() {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  if (st.GLB_AVEC_LEGENDE) LOC_AFFICHER_LEGENDE_SVG();
  // The entries belong to this drawing: a later one starts without them.
  st.GLB_NB_LEGENDE = 0;
  svg_detail::drawing().line("</svg>");
}

}  // namespace kvo
