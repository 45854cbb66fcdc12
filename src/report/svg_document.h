// Prologue and end of every SVG drawing file.
#pragma once

#include <optional>

#include "report/svg_state.h"

namespace kvo {

// Writes the XML declaration, the SVG 1.1 document type and the svg element
// (10 pixels wider and higher than the image), then the grid and the axes
// that the frame asks for. The colour, white when absent, is recorded as the
// background. The fourth line of the file is left open for the first element.
void UTL_04_ENTETE_SVG(const std::optional<Colour>& couleur_fond = std::nullopt);

// Draws the legend when the frame asks for it, then writes "</svg>". Does
// not close the unit.
void UTL_04_FINALISER_SVG();

}  // namespace kvo
