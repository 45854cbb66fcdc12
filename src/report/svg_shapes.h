// Closed shapes, groups and definitions of the SVG drawing writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "report/svg_state.h"

namespace kvo {

// Draws the outline 1-2-3-4-1 with four black lines 2.0 wide (world points).
void UTL_04_CREER_CONTOUR_RECTANGLE_SVG(const SvgPoint& point1, const SvgPoint& point2, const SvgPoint& point3,
                                        const SvgPoint& point4);

// Draws the outline 1-2-3-1 with three black lines 2.0 wide (world points).
void UTL_04_CREER_TRIANGLE_SVG(const SvgPoint& point1, const SvgPoint& point2, const SvgPoint& point3);

// Writes a circle of the world radius about the centre; the page radius
// follows the larger of the two scales. Stroke and fill black when absent,
// stroke 20 wide when absent; the transparent switch leaves it unfilled. A
// colour component outside 0 to 255 writes "UTL_04_Creer_Cercle_SVG :
// couleur incorrecte" on the console and stops the run without a stop code,
// after the first line of the element. Its last line is left open.
void UTL_04_CREER_CERCLE_SVG(const SvgPoint& centre, double rayon,
                             const std::optional<Colour>& couleur_trait = std::nullopt,
                             const std::optional<Colour>& couleur_remplissage = std::nullopt,
                             std::optional<double> opacite = std::nullopt,
                             std::optional<std::int32_t> largeur = std::nullopt,
                             std::optional<bool> transparent = std::nullopt);

// Writes a rectangle whose top-left corner on the page is the world corner,
// extending right by the width and down by the height; options as the
// circle's, but colours are written as they are, untested. Its last line is
// left open.
void UTL_04_CREER_RECTANGLE_SVG(const SvgPoint& coin, double largeur_rectangle, double hauteur_rectangle,
                                const std::optional<Colour>& couleur_trait = std::nullopt,
                                const std::optional<Colour>& couleur_remplissage = std::nullopt,
                                std::optional<double> opacite = std::nullopt,
                                std::optional<std::int32_t> largeur = std::nullopt,
                                std::optional<bool> transparent = std::nullopt);

// Opens a group named by the text (its id).
void UTL_04_ENCAPSULER_FIGURE_DEBUT(std::string_view nom);
// Closes the group.
void UTL_04_ENCAPSULER_FIGURE_FIN();
// Opens the list of definitions.
void UTL_04_LISTE_DEFINITIONS_DEBUT();
// Closes the list of definitions.
void UTL_04_LISTE_DEFINITIONS_FIN();
// Places a copy of the named group shifted by the world lengths dx and dy
// (a positive dy moves it down the page).
void UTL_04_ECRIRE_GROUPE(std::string_view nom, double dx, double dy);

}  // namespace kvo
