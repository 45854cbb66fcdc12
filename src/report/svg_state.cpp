/*
 * Holds the one drawing state, sets up its frame, and converts world coordinates to page pixels
 * and values to the text written in SVG attributes. The frame set-up stores image size and bounds,
 * and the mapping functions read them again at each call, so a new frame changes the conversions
 * that follow. Positions take the frame's origin into account and lengths just the scale. The
 * output helpers find their channel through the unit kept in the same state.
 */
#include "report/svg_state.h"
#include "core/run_context.h"

#include <cmath>
#include <string>

#include "core/channel.h"
#include "core/format.h"
#include "core/stop.h"
#include "core/text.h"
#include "report/html_escape.h"
#include "report/svg_internal.h"

namespace kvo {

namespace {

// Default number format of the tick labels.
constexpr std::string_view FORMAT_DEFAUT = "(F8.1)";
// Legend band height when the legend switch is given without one.
constexpr std::int32_t HAUTEUR_LEGENDE_DEFAUT = 50;

}  // namespace

SvgDrawingState::SvgDrawingState() { GLB_TAB_LEGENDE.fill(std::string(80, ' ')); }

// The state is built on first use, which makes it available even during static initialisation.
SvgDrawingState& UTL_04_ETAT_DESSIN() {
  static SvgDrawingState state;
  return state;
}

// Assigns into the existing object, so references already obtained stay valid and see the restored
// values.
void reset_svg_drawing_state() { UTL_04_ETAT_DESSIN() = SvgDrawingState(); }

namespace {
// The registration runs as a side effect of initialising this constant, without an explicit call
// elsewhere in this code.
const bool svg_state_registered = register_run_context("drawing state", &reset_svg_drawing_state);
}  // namespace

void UTL_04_INITIALISER_FICHIER_DESSIN(std::optional<std::int32_t> unite) {
  if (unite) UTL_04_ETAT_DESSIN().GLB_UNITE_DESSIN = *unite;
}

// The drawing unit, background colour, legend entries and their count, arc scale and same-scale
// switches are not touched here and carry over from the previous drawing.
void UTL_04_INITIALISE_SVG(const std::array<std::int32_t, 2>& taille, const std::array<double, 2>& bornes_x,
                           const std::array<double, 2>& bornes_y, std::optional<double> pas_x,
                           std::optional<double> pas_y, std::optional<bool> avec_grille,
                           std::optional<bool> avec_legende, std::optional<std::int32_t> hauteur_legende,
                           std::optional<bool> avec_axe_x, std::optional<bool> avec_axe_y,
                           std::optional<std::string_view> format_x, std::optional<std::string_view> format_y,
                           std::optional<std::string_view> libelle_x, std::optional<std::string_view> libelle_y) {
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  // A fresh state supplies the defaults, so they are defined in one place, the member initialisers
  // of the struct.
  const SvgDrawingState initial;
  st.GLB_TAILLE_IMAGE = taille;
  st.GLB_BORNES_X = bornes_x;
  st.GLB_BORNES_Y = bornes_y;
  st.GLB_PAS_X = pas_x.value_or(initial.GLB_PAS_X);
  st.GLB_PAS_Y = pas_y.value_or(initial.GLB_PAS_Y);
  st.GLB_AVEC_GRILLE = avec_grille.value_or(initial.GLB_AVEC_GRILLE);
  st.GLB_AVEC_LEGENDE = avec_legende.value_or(initial.GLB_AVEC_LEGENDE);
  // The test is on the switch being given, not on its value: false without a height still stores
  // 50, while a height without the switch is ignored.
  st.GLB_HAUTEUR_LEGENDE = avec_legende ? hauteur_legende.value_or(HAUTEUR_LEGENDE_DEFAUT) : initial.GLB_HAUTEUR_LEGENDE;
  st.GLB_AVEC_AXE_X = avec_axe_x.value_or(initial.GLB_AVEC_AXE_X);
  st.GLB_AVEC_AXE_Y = avec_axe_y.value_or(initial.GLB_AVEC_AXE_Y);
  st.GLB_FORMAT_X = text::fixed(format_x.value_or(FORMAT_DEFAUT), 20);
  st.GLB_FORMAT_Y = text::fixed(format_y.value_or(FORMAT_DEFAUT), 20);
  st.GLB_LIBELLE_X = text::fixed(libelle_x.value_or(""), 5);
  st.GLB_LIBELLE_Y = text::fixed(libelle_y.value_or(""), 5);
  // Recorded boxes are in pixels of the previous frame and would block places in the new one. The
  // texts' boxes, contents and turned flags run in parallel, so they must be cleared together.
  st.textes_places.clear();
  st.contenus_places.clear();
  st.textes_tournes.clear();
  st.marques_placees.clear();
  st.traits_places.clear();
  st.places_reservees.clear();
  st.distances_reservees.clear();
  st.graduations_x_placees.clear();
  st.graduations_y.clear();
}

// Each scale is computed first, then multiplied, as the page positions of
// every drawing depend on this order of the operations. Adding 0.0 turns a
// zero of negative sign into 0, so that a bound is written "0.000".
double LOC_X_GLOB(double x) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  // The two bounds must differ, since their difference is the divisor. With 300 pixels and bounds
  // -10 to 10 the scale is 15, and x = 4 lands at 15 * 14 = 210.
  const double echelle = st.GLB_TAILLE_IMAGE[0] / (st.GLB_BORNES_X[1] - st.GLB_BORNES_X[0]);
  return echelle * (x - st.GLB_BORNES_X[0]) + 0.0;
}

double LOC_Y_GLOB(double y) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const double echelle = st.GLB_TAILLE_IMAGE[1] / (st.GLB_BORNES_Y[1] - st.GLB_BORNES_Y[0]);
  // Measured down from the upper bound: with a scale of 15 and an upper bound of 10, y = 4 gives
  // -(15 * -6) = 90.
  return -(echelle * (y - st.GLB_BORNES_Y[1])) + 0.0;
}

double LOC_DISTX_GLOB(double d) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const double echelle = st.GLB_TAILLE_IMAGE[0] / (st.GLB_BORNES_X[1] - st.GLB_BORNES_X[0]);
  return echelle * d;
}

// Unlike a position, a length is not negated: a positive one points down the page and a negative
// one up.
double LOC_DISTY_GLOB(double d) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const double echelle = st.GLB_TAILLE_IMAGE[1] / (st.GLB_BORNES_Y[1] - st.GLB_BORNES_Y[0]);
  return echelle * d;
}

void UTL_04_ECHELLE_SVG(double& echelle) { echelle = LOC_DISTY_GLOB(1.0); }

SvgPoint svg_page_point(const SvgPoint& monde) { return {LOC_X_GLOB(monde.x), LOC_Y_GLOB(monde.y)}; }

std::array<double, 2> svg_pixels_per_unit() { return {LOC_DISTX_GLOB(1.0), LOC_DISTY_GLOB(1.0)}; }

namespace svg_detail {

Channel& drawing() { return units().unit(UTL_04_ETAT_DESSIN().GLB_UNITE_DESSIN); }

// The number is edited in a nine-character field with three decimals, then loses its leading
// blanks: 210 becomes "210.000".
std::string page_text(double value) { return std::string(text::trim_left(fmt::edit_f(value, 9, 3))); }

std::string field_f(double value, int w, int d) { return fmt::edit_f(value, w, d); }

std::string field_i3(long long value) { return fmt::edit_i(value, 3); }

std::string colour_text(const Colour& colour) {
  return field_i3(colour[0]) + "," + field_i3(colour[1]) + "," + field_i3(colour[2]);
}

bool colour_valid(const Colour& colour) {
  for (const std::int32_t c : colour)
    if (c < 0 || c > 255) return false;
  return true;
}

// Callers go straight on to write the colour after this call, so they rely on the stop ending the
// run.
void stop_bad_colour(std::string_view message) {
  console().line(message);
  stop_without_code(std::string(message));
}

// Splits off the trailing blanks, escapes what comes before, then puts the same blanks back
// unchanged.
std::string attribute_text(std::string_view text) {
  const std::string_view kept = text::trim_right(text);
  return escape_html(kept) + std::string(text.substr(kept.size()));
}

}  // namespace svg_detail

}  // namespace kvo
