// Texts of the SVG drawing writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "report/svg_state.h"

namespace kvo {

// Writes one text element: the text (cut to 500 characters, escaped, without
// leading and trailing blanks) anchored at the point, its glyphs shifted by
// the offset and turned about the anchor by the rotation in degrees (0 when
// absent). Point and offset are world values, or page pixels written
// unconverted when the page flag is true. The colour (black when absent) is
// the stroke; font size and weight, when given, are written whole. A colour
// component outside 0 to 255 writes "UTL_04_Ecrire_Texte_SVG : couleur
// incorrecte" followed by the text on the console and stops the run without
// a stop code, before anything is drawn.
void UTL_04_ECRIRE_TEXTE_SVG(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage,
                             std::optional<bool> page = std::nullopt,
                             const std::optional<Colour>& couleur = std::nullopt,
                             std::optional<std::string_view> taille_police = std::nullopt,
                             std::optional<std::string_view> graisse_police = std::nullopt,
                             std::optional<std::int32_t> rotation = std::nullopt);

}  // namespace kvo
