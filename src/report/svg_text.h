// Texts of the SVG drawing writer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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
// The text is kept whole inside the drawing (the image size and its 10-pixel
// strip, and the legend band below when the drawing has one): a text whose
// box, bounded as svg_text_width_bound and the ascent and descent below say,
// would cross an edge is moved inward by the least that brings it inside.
void UTL_04_ECRIRE_TEXTE_SVG(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage,
                             std::optional<bool> page = std::nullopt,
                             const std::optional<Colour>& couleur = std::nullopt,
                             std::optional<std::string_view> taille_police = std::nullopt,
                             std::optional<std::string_view> graisse_police = std::nullopt,
                             std::optional<std::int32_t> rotation = std::nullopt);

// The page box of the text's glyphs as UTL_04_ECRIRE_TEXTE_SVG writes it
// with the same arguments (moved inside the drawing when it would cross an
// edge), bounded as below; none when a coordinate is not finite.
std::optional<SvgTextBox> svg_text_box(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage,
                                       std::optional<bool> page = std::nullopt,
                                       std::optional<std::string_view> taille_police = std::nullopt,
                                       std::optional<std::string_view> graisse_police = std::nullopt,
                                       std::optional<std::int32_t> rotation = std::nullopt);

// The share of the smaller of two boxes that they have in common (0 when
// they do not meet): texts sharing more than a quarter read as one blot.
double svg_box_overlap(const SvgTextBox& a, const SvgTextBox& b);

// Writes the text as UTL_04_ECRIRE_TEXTE_SVG at the first of its places
// (anchor and offset, world values) whose box lies over none of the texts
// placed apart so far in the drawing (SvgDrawingState::textes_places), and
// records its box there; at the first place when none is free.
void svg_write_text_apart(std::string_view texte, const std::vector<std::array<SvgPoint, 2>>& places,
                          const std::optional<Colour>& couleur = std::nullopt,
                          std::optional<std::string_view> taille_police = std::nullopt,
                          std::optional<std::string_view> graisse_police = std::nullopt);

// Most share of the smaller box two texts of a drawing may have in common.
inline constexpr double SVG_TEXT_OVERLAP_MAX = 0.25;

// Upper bounds, in ems, of the height of a text's glyphs above and below
// its base line in the fonts browsers draw SVG text with.
inline constexpr double SVG_TEXT_ASCENT_EM = 1.0;
inline constexpr double SVG_TEXT_DESCENT_EM = 0.3;

// The font size in pixels of a font-size attribute: "12", "12px", "9pt",
// "50%" (of the browser's default 16 pixels); 16 when absent or unread.
double svg_font_size_px(std::optional<std::string_view> taille_police);

// Whether a font-weight attribute asks for bold ("bold").
bool svg_bold(std::optional<std::string_view> graisse_police);

// Upper bound in pixels of the width of the text (UTF-8) drawn at the font
// size in pixels, in the fonts browsers draw SVG text with by default (the
// serif and sans-serif families of Windows, macOS and Linux, DejaVu the
// widest): per character, its class's widest advance; bold adds an eighth.
// Leading and trailing blanks are not counted (the browser drops them).
double svg_text_width_bound(std::string_view texte, double taille_px, bool gras = false);

// The size in pixels of the drawing being written, as its svg element
// declares it: the image plus its 10-pixel strip, and the legend band below
// the image when the drawing has a legend.
std::array<double, 2> svg_drawing_size();

}  // namespace kvo
