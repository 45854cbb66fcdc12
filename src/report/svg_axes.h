// Grid and axes of the SVG drawing writer, drawn in the frame's world
// coordinates at the frame's steps.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// The step, in the axis's own unit, an axis from borne_min to borne_max at
// pixels_par_unite page pixels a unit is graduated by: the frame's step
// pas where its ticks stand at least 12 px apart, at most 20 along the
// axis, and give it three values or more; widened to pas times 1, 2 or 5
// times a power of ten where they stand too close or too many; narrowed
// down the 1-2-5 series of the axis's unit (0.5, 0.2, 0.1, 0.05, ...) where
// they give fewer than three values, to the first step that gives three,
// else to the one that gives the most, while the ticks still stand
// ecart_min pixels apart (a label's line), where resserrer is asked (a
// section's axes, at the frame's metre; a graph's frame steps by about a
// fifteenth of its range). A step that cannot be used is returned as it
// is.
double svg_axis_step(double pas, double borne_min, double borne_max, double pixels_par_unite, double ecart_min,
                     bool resserrer = true);

// Draws thin grey lines at every step of the frame on both sides of the
// origin, the lines x = 0 and y = 0 excluded. An axis whose step is not a
// positive finite value, or is too small for its bounds to hold a drawable
// number of lines, gets no grid lines.
void UTL_04_AFFICHER_GRILLE_SVG();

// Draws the x axis through world y = 0 with its ticks, tick labels (turned
// by 90 degrees, all of them one way: read down where the image has room
// below the axis for each, else up; the other way where that writes more
// of them) and caption: the caption argument, otherwise the frame's x
// caption when it is not blank. Font size and weight go to every label.
// Where the axis lies off the frame, its ticks and labels stand on the
// frame's nearer edge. A range holding no step gets its two bounds and the
// value between them labelled. An axis whose own ticks leave it fewer than
// three labels written takes the ticks of the finer steps of the 1-2-5
// series within the frame, from its ends inwards, each at least a label's
// line from the ticks drawn and drawn only with its label, until it writes
// three.
void UTL_04_AFFICHER_AXEX_SVG(std::optional<std::string_view> libelle = std::nullopt,
                              std::optional<std::string_view> taille_police = std::nullopt,
                              std::optional<std::string_view> graisse_police = std::nullopt);

// Keeps the first places of the y axis's tick labels (as
// UTL_04_AFFICHER_AXEY_SVG would write them with this font) for them: the
// x axis's labels drawn before them go there only where none of their own
// places is free. The y axis, once drawn, frees them.
void svg_reserve_y_axis_labels(std::optional<std::string_view> taille_police = std::nullopt,
                               std::optional<std::string_view> graisse_police = std::nullopt);

// Draws the y axis through world x = 0, as the x axis (three labels at
// least where its room allows); labels are upright.
void UTL_04_AFFICHER_AXEY_SVG(std::optional<std::string_view> libelle = std::nullopt,
                              std::optional<std::string_view> taille_police = std::nullopt,
                              std::optional<std::string_view> graisse_police = std::nullopt);

// The data axes of a section drawing through the origin, as far as the
// section's largest y and z plus a fifth of the steps dy and dz, graduated
// by svg_axis_step narrowing the frame's metre (the Z labels placed first,
// the Y labels out of their column), with their arrow heads and the
// letters Y and Z, in the font size given. Nothing is drawn where the
// origin lies outside the drawing (a section drawn away from it): the axes
// would fall off the page.
void UTL_04_AFFICHER_AXES_SECTION_SVG(double y_max, double z_max, double dy, double dz, std::string_view taille_police);

// True when the tick of the value on the axis (x or y) lies among the
// efforts' marks recorded in the drawing, along that axis.
bool svg_graduation_among_marks(bool axe_x, double valeur);

// The line under a drawing (named dessin: "Dessin", ...) that says the
// graduations its axes left out, from the drawing state: by axis (the x
// axis's, named nom_x, first), each in increasing value; "parmi les
// efforts" where parmi_efforts is asked and every one lies among the
// efforts' marks. Empty where none was left out.
std::string svg_omitted_graduations_line(std::string_view dessin, std::string_view nom_x, std::string_view nom_y,
                                         bool parmi_efforts);

}  // namespace kvo
