// Grid and axes of the SVG drawing writer, drawn in the frame's world
// coordinates at the frame's steps.
#pragma once

#include <optional>
#include <string_view>

namespace kvo {

// Draws thin grey lines at every step of the frame on both sides of the
// origin, the lines x = 0 and y = 0 excluded. An axis whose step is not a
// positive finite value, or is too small for its bounds to hold a drawable
// number of lines, gets no grid lines.
void UTL_04_AFFICHER_GRILLE_SVG();

// Draws the x axis through world y = 0 with its ticks, tick labels (turned
// by 90 degrees) and caption: the caption argument, otherwise the frame's x
// caption when it is not blank. Font size and weight go to every label.
// Where the axis lies off the frame, its ticks and labels stand on the
// frame's nearer edge. A range holding no step gets its two bounds and the
// value between them labelled.
void UTL_04_AFFICHER_AXEX_SVG(std::optional<std::string_view> libelle = std::nullopt,
                              std::optional<std::string_view> taille_police = std::nullopt,
                              std::optional<std::string_view> graisse_police = std::nullopt);

// Keeps the first places of the y axis's tick labels (as
// UTL_04_AFFICHER_AXEY_SVG would write them with this font) for them: the
// x axis's labels drawn before them go there only where none of their own
// places is free. The y axis, once drawn, frees them.
void svg_reserve_y_axis_labels(std::optional<std::string_view> taille_police = std::nullopt,
                               std::optional<std::string_view> graisse_police = std::nullopt);

// Draws the y axis through world x = 0, as the x axis; labels are upright.
void UTL_04_AFFICHER_AXEY_SVG(std::optional<std::string_view> libelle = std::nullopt,
                              std::optional<std::string_view> taille_police = std::nullopt,
                              std::optional<std::string_view> graisse_police = std::nullopt);

// The data axes of a section drawing through the origin, as far as the
// section's largest y and z plus a fifth of the steps dy and dz, with their
// arrow heads and the letters Y and Z, in the font size given. Nothing is
// drawn where the origin lies outside the drawing (a section drawn away
// from it): the axes would fall off the page.
void UTL_04_AFFICHER_AXES_SECTION_SVG(double y_max, double z_max, double dy, double dz, std::string_view taille_police);

}  // namespace kvo
