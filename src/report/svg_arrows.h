// Arrows and arcs of the SVG drawing writer.
#pragma once

#include <optional>

#include "report/svg_state.h"

namespace kvo {

// Draws an arrow head with its tip at the world point, pointing along the
// angle in degrees (0 towards -y, 90 towards +x, 180 towards +y), 0.1 x scale
// long and twice as wide at its base; closed and filled when a fill colour is
// given. With a shaft length, a shaft of that length times the scale runs
// from the middle of the base away from the tip. Colours and width go to the
// path writer unchanged (a bad component stops the run there).
void UTL_04_ECRIRE_FLECHE_SVG(const SvgPoint& pointe, const std::optional<Colour>& couleur_trait,
                              const std::optional<Colour>& couleur_remplissage, double angle,
                              std::optional<double> largeur = std::nullopt, std::optional<double> echelle = std::nullopt,
                              std::optional<double> longueur_tige = std::nullopt);

// Draws a quarter-circle arc of radius the arc scale about the world centre,
// oriented by the angle in degrees, as one quadratic curve (black and 2.0
// wide when absent), with an arrow head at its start or end when asked. The
// arc scale is kept from the last arc given one. The arc's own colour is
// written as it stands.
void UTL_04_ECRIRE_ARC_SVG(const SvgPoint& centre, const std::optional<Colour>& couleur, double angle,
                           std::optional<double> largeur = std::nullopt, std::optional<double> echelle = std::nullopt,
                           std::optional<bool> fleche_debut = std::nullopt,
                           std::optional<bool> fleche_fin = std::nullopt);

}  // namespace kvo
