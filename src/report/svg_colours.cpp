#include "report/svg_colours.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/format.h"
#include "core/text.h"
#include "report/svg_internal.h"
#include "report/svg_lines.h"
#include "report/svg_text.h"

namespace kvo {

void UTL_04_COULEURS_GRAPHE_SVG(std::int32_t n, std::vector<Colour>& couleurs) {
  if (n <= 0) return;
  if (couleurs.size() < static_cast<std::size_t>(n)) couleurs.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) couleurs[static_cast<std::size_t>(i)] = MAT_COULEURS_0[static_cast<std::size_t>(i % 24)];
}

namespace {

// Page abscissa of a legend entry's name, and the smallest font size in
// pixels a long name is written with.
constexpr double X_NOM = 80.0;
constexpr double POLICE_MIN = 6.0;

}  // namespace

void LOC_AFFICHER_LEGENDE_SVG() {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const std::int32_t n = std::min(st.GLB_NB_LEGENDE, NB_MAX_LEGENDE);
  if (n <= 0) return;
  // Integer spacing, rounded toward zero, then used as a real.
  const double d = static_cast<double>(st.GLB_HAUTEUR_LEGENDE / (n + 2));
  const double y0 = LOC_Y_GLOB(st.GLB_BORNES_Y[0]) + d;
  for (std::int32_t j = 1; j <= n; ++j) {
    const double y = y0 + j * d;
    const Colour& couleur = st.GLB_TAB_COULEUR_LEGENDE[static_cast<std::size_t>(j - 1)];
    UTL_04_CREER_LIGNE_SVG({25.0, y}, {55.0, y}, couleur, 2.0, true);
    const std::string nom(text::trim_right(text::left_adjust(st.GLB_TAB_LEGENDE[static_cast<std::size_t>(j - 1)])));
    // A name too long for the drawing's width at the default size is written
    // smaller, whole, rather than cut at the edge.
    const double place = svg_drawing_size()[0] - X_NOM - 1.0;
    const double largeur = svg_text_width(nom, svg_font_size_px(std::nullopt));
    std::optional<std::string> taille;
    if (largeur > place && place > 0.0) {
      const double px = std::max(POLICE_MIN, std::floor(svg_font_size_px(std::nullopt) * place / largeur));
      taille = fmt::format_int("(I0)", static_cast<std::int64_t>(px)) + "px";
    }
    // Through the one chooser, in the legend band: recorded, and written
    // at its place whatever it meets.
    SvgPlaceRule dans_la_bande;
    dans_la_bande.bande_legende = true;
    static_cast<void>(svg_place_block({{nom, couleur}}, 0.0, {{{X_NOM, y}, {0.0, 0.0}, true, 0}}, dans_la_bande,
                                      taille ? std::optional<std::string_view>(*taille) : std::nullopt));
  }
}

}  // namespace kvo
