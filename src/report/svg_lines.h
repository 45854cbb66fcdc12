// Lines and paths of the SVG drawing writer.
#pragma once

#include <cstdint>
#include <optional>

#include "report/svg_state.h"

namespace kvo {

// Writes one line element from point 1 to point 2, in world coordinates, or
// in page pixels written unconverted when the page flag is true; black and
// 2.0 wide unless given. A colour component outside 0 to 255 writes
// "UTL_04_Creer_Ligne_SVG : couleur incorrecte" on the console and stops the
// run without a stop code, before anything is drawn.
void UTL_04_CREER_LIGNE_SVG(const SvgPoint& point1, const SvgPoint& point2,
                            const std::optional<Colour>& couleur = std::nullopt,
                            std::optional<double> largeur = std::nullopt, std::optional<bool> page = std::nullopt);

// Writes one path through the rows of a points table (x in column 0, y in
// column 1, world coordinates): n + 2 lines. With a fill colour the path is
// closed and filled, otherwise open and not filled; stroke black and 2.0
// wide unless given; optional dash length and stroke opacity. A colour
// component outside 0 to 255 writes "UTL_04_Creer_Chemin_SVG : couleur
// incorrecte" on the console and stops the run without a stop code. A table
// without rows or with fewer than two columns draws nothing.
void UTL_04_CREER_CHEMIN_SVG(const SvgTable& points, const std::optional<Colour>& couleur_trait = std::nullopt,
                             const std::optional<Colour>& couleur_remplissage = std::nullopt,
                             std::optional<double> largeur = std::nullopt,
                             std::optional<std::int32_t> pointille = std::nullopt,
                             std::optional<double> opacite = std::nullopt);

}  // namespace kvo
