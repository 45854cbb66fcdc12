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
// recorded. When there are several curves, the entry count is left at the
// number of named curves for the legend (UTL_04_FINALISER_SVG draws it and
// clears the count); a single curve leaves the count at 0.
void UTL_04_CREER_SERIE_SVG(const SvgTable& serie, const std::vector<std::string>* noms = nullptr,
                            const std::vector<Colour>* couleurs = nullptr,
                            const std::optional<Colour>& couleur_remplissage = std::nullopt,
                            std::optional<double> largeur = std::nullopt);

}  // namespace kvo
