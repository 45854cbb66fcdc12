// Helpers private to the SVG drawing writer, shared by its primitives: the
// drawing channel, the number texts of the elements and the colour test.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/channel.h"
#include "report/svg_state.h"

namespace kvo::svg_detail {

// The channel of the drawing unit.
Channel& drawing();

// A page coordinate: fixed point, 9 characters, 3 decimals, without its
// leading blanks (nine asterisks when it does not fit).
std::string page_text(double value);

// A fixed-point field of w characters with d decimals, leading blanks kept.
std::string field_f(double value, int w, int d);

// A colour component or a dash: an integer right-aligned in 3 characters.
std::string field_i3(long long value);

// The three components right-aligned in 3 characters, separated by ",".
std::string colour_text(const Colour& colour);

// True when every component lies from 0 to 255.
bool colour_valid(const Colour& colour);

// Writes the message on the console and stops the run without a stop code:
// a colour component outside 0 to 255 is a programming error of the caller.
[[noreturn]] void stop_bad_colour(std::string_view message);

// A caller's text made safe for an attribute value, its trailing blanks kept.
std::string attribute_text(std::string_view text);

// The tick step of a graph axis whose extent spans the range r: a whole
// multiple of a unit chosen from r, giving at most 15 steps.
double graph_step(double r);

// The image size of a same-scale graph whose extents span rx and ry, within
// 800 x 400 pixels, and its pixels per world unit.
std::array<std::int32_t, 2> same_scale_size(double rx, double ry, double& k);

}  // namespace kvo::svg_detail

namespace kvo {

// Page x in pixels of the world abscissa x.
double LOC_X_GLOB(double x);
// Page y in pixels of the world ordinate y (ymax maps to 0, ymin to the image height).
double LOC_Y_GLOB(double y);
// Page length in pixels of the world length d along x.
double LOC_DISTX_GLOB(double d);
// Page length in pixels of the world length d along y; keeps the sign of d,
// so a positive length points down the page.
double LOC_DISTY_GLOB(double d);

// Draws the legend entries recorded in the drawing state below the plot;
// only the end of the document calls it.
void LOC_AFFICHER_LEGENDE_SVG();

}  // namespace kvo
