#include "report/svg_series.h"

#include <algorithm>

#include "core/text.h"
#include "report/svg_lines.h"

namespace kvo {

void UTL_04_CREER_SERIE_SVG(const SvgTable& serie, const std::vector<std::string>* noms,
                            const std::vector<Colour>* couleurs, const std::optional<Colour>& couleur_remplissage,
                            std::optional<double> largeur) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const std::size_t m = serie.columns() > 0 ? serie.columns() - 1 : 0;
  st.GLB_NB_LEGENDE = 0;

  SvgTable points(serie.rows(), 2);
  for (std::size_t i = 0; i < serie.rows(); ++i) points(i, 0) = serie(i, 0);
  std::size_t nommees = 0;
  for (std::size_t j = 0; j < m; ++j) {
    for (std::size_t i = 0; i < serie.rows(); ++i) points(i, 1) = serie(i, j + 1);
    // A colour table shorter than the number of curves leaves the others black.
    const Colour couleur = couleurs != nullptr && j < couleurs->size() ? (*couleurs)[j] : Colour{0, 0, 0};
    UTL_04_CREER_CHEMIN_SVG(points, couleur, couleur_remplissage, largeur);
    if (noms != nullptr && j < noms->size() && j < static_cast<std::size_t>(NB_MAX_LEGENDE)) {
      st.GLB_TAB_LEGENDE[j] = text::fixed(text::trim_right((*noms)[j]), 80);
      st.GLB_TAB_COULEUR_LEGENDE[j] = couleur;
      nommees = j + 1;
    }
  }
  // The entries stay counted until the legend is drawn, which clears them
  // (UTL_04_FINALISER_SVG). A single curve is named by the drawing's title
  // and keeps no entry.
  if (m > 1) st.GLB_NB_LEGENDE = static_cast<std::int32_t>(nommees);
}

}  // namespace kvo
