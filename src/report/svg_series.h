// Curve series of the SVG drawing writer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/svg_state.h"

namespace kvo {

// Draws the curves of a series table (abscissas in column 0, curve j in
// column j) as one path each, in column order: curve j in row j of the
// colours, black when none are given, with the fill colour and width handed
// to every path. When names are given, curve j is recorded as legend entry j
// (its name cut to 80 characters, and its colour); at most 30 entries are
// recorded. The entry count is set to the number of curves while they are
// drawn and back to 0 after the last one, so the legend lists no entry.
void UTL_04_CREER_SERIE_SVG(const SvgTable& serie, const std::vector<std::string>* noms = nullptr,
                            const std::vector<Colour>* couleurs = nullptr,
                            const std::optional<Colour>& couleur_remplissage = std::nullopt,
                            std::optional<double> largeur = std::nullopt);

}  // namespace kvo
