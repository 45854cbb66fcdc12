#include "report/svg_colours.h"

#include <algorithm>
#include <string>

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
    UTL_04_ECRIRE_TEXTE_SVG(nom, {80.0, y}, {0.0, 0.0}, true, couleur);
  }
}

}  // namespace kvo
