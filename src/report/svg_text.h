// Texts of the SVG drawing writer.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "report/svg_page.h"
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
// box, measured as svg_text_width and the ascent and descent below say,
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



// A place of a text: anchor and offset (world values, or page pixels when
// page is true) and rotation in degrees.
struct SvgPlace {
  SvgPoint point;
  SvgPoint decalage;
  bool page = false;
  std::int32_t rotation = 0;
};

// The places of a text apart from a page point, on rings around it nearest
// first: rings `pas` apart from the radius `depart` to `jusqu_a`, each of
// at least eight places about `pas` apart along it, the text set on each by
// `centrage` and turned by `rotation`. `visite` is handed each ring's places
// in turn and ends the walk by returning true; the walk returns whether it
// did.
// The cosine and sine of the angles 2 pi k / n, k from 0 to n - 1: the
// directions of n places evenly spaced around a ring, each ring size's
// worked out once for the whole run (a drawing's numbers walk the same
// rings about each of their points).
const std::vector<SvgPoint>& svg_ring_directions(std::size_t n);

template <typename Visite>
bool svg_each_ring(const SvgPoint& centre, double depart, double jusqu_a, double pas, const SvgPoint& centrage,
                   std::int32_t rotation, Visite&& visite) {
  constexpr double PI = 3.14159265358979323846;
  std::vector<SvgPlace> anneau;
  for (double r = depart; r <= jusqu_a; r += pas) {
    const std::size_t n = std::max<std::size_t>(8, static_cast<std::size_t>(std::ceil(2.0 * PI * r / pas)));
    anneau.clear();
    for (const SvgPoint& d : svg_ring_directions(n))
      anneau.push_back({{centre.x + r * d.x, centre.y - r * d.y}, centrage, true, rotation});
    if (visite(anneau)) return true;
  }
  return false;
}

// The page box of the text at the place, as UTL_04_ECRIRE_TEXTE_SVG writes
// it; none when a coordinate is not finite.
std::optional<SvgTextBox> svg_place_box(std::string_view texte, const SvgPlace& place,
                                        std::optional<std::string_view> taille_police = std::nullopt,
                                        std::optional<std::string_view> graisse_police = std::nullopt);

// Writes the text at the first free one of its places and returns that
// place's rank; the same text already written at its first place is not
// written again (rank 0). When none is free: a text that must be written (obligatoire)
// goes to the place that covers the least of the drawing, and none is
// returned; another is left out.
std::optional<std::size_t> svg_place_text(std::string_view texte, const std::vector<SvgPlace>& places,
                                          const std::optional<Colour>& couleur = std::nullopt,
                                          std::optional<std::string_view> taille_police = std::nullopt,
                                          std::optional<std::string_view> graisse_police = std::nullopt,
                                          bool obligatoire = true);

// How the chooser of places takes a text's places. A text that must be
// written (obligatoire) goes, when none of its places is free, where it
// covers the least of the drawing; another is left out. A text that stands
// at its place or nowhere (a graduation at its tick) takes no place where
// it would be moved inside the drawing; a graduation of an axis, none where
// it would be moved along its axis (moved across it, as the labels of an
// axis off the frame at the frame's edge, it stays at its tick). A text of the legend band (the
// names of the curves) may stand in the band below the image.
// A graduation's distance from its tick to the efforts' marks (page
// pixels) lets it take a place kept for a graduation farther from them; a
// text without one takes a kept place only where none of its places is
// free otherwise.
// A graduation of the x axis (graduation_x) takes no place within the box
// that holds the y axis's graduations, where it would read as a y value;
// a graduation of the y axis (graduation_y) takes none that would stretch
// that box over an x graduation written (SvgDrawingState).
// A leader kept clear (trait_degage) runs, besides, through no mark but those
// it starts from and crosses no recorded line (a leader, a principal axis)
// but those it starts on, so that it cannot be read as pointing elsewhere.
// A tag with its own marks (marques_propres, page boxes of the marks it
// names) is free only where the centre of one of them lies nearer to it
// than the centre of any other mark recorded, so that read by proximity it
// names its own marks; its leader, kept clear, runs through no mark but
// its own, even one it starts on (a cross drawn on another's diamond).
// Every text keeps a space from the texts of its row (svg_row_spaced).
struct SvgPlaceRule {
  bool obligatoire = true;
  bool a_sa_place = false;
  bool bande_legende = false;
  std::optional<double> distance_marques;
  bool trait_degage = false;
  bool graduation_x = false;
  bool graduation_y = false;
  std::vector<SvgTextBox> marques_propres;
  // A graduation's tick: a place where it would not read as its tick's
  // (svg_graduation_reads_as_own) is not taken.
  std::optional<SvgAxisTick> repere;
};


// One line of a block of text and its colour (black when absent).
struct SvgLine {
  std::string texte;
  std::optional<Colour> couleur;
};

// The one chooser of places of every text of a drawing. The block's lines
// stand one pitch (page pixels) below each other from the place of the
// first; at each place in turn it takes the first free one (places kept for
// the texts to come avoided first), writes the lines there and records
// them; returns that place's rank, or none when no place was free (the
// block then written where it covers the least when the rule says it must
// be, else left out). With a mark (page point), a place with a leader
// (avec_trait) is free only where the leader from the mark to the block
// runs through no text: the leader ends on the part of the block every
// font draws (svg_text_least_width), is drawn in its colour, half a pixel
// wide, and recorded.
std::optional<std::size_t> svg_place_block(const std::vector<SvgLine>& lignes, double pas,
                                           const std::vector<SvgPlace>& places, const SvgPlaceRule& regle = {},
                                           std::optional<std::string_view> taille_police = std::nullopt,
                                           std::optional<std::string_view> graisse_police = std::nullopt,
                                           const std::optional<SvgPoint>& marque = std::nullopt,
                                           const std::vector<bool>& avec_trait = {},
                                           const std::optional<Colour>& couleur_trait = std::nullopt);

// The place the chooser would take for the block, as svg_place_block
// weighs its places, where one of them is free: its rank and the page box
// of each line. Nothing is written nor recorded; none when no place is free.
std::optional<std::pair<std::size_t, std::vector<SvgTextBox>>> svg_free_place(
    const std::vector<SvgLine>& lignes, double pas, const std::vector<SvgPlace>& places, const SvgPlaceRule& regle,
    std::optional<std::string_view> taille_police = std::nullopt,
    std::optional<std::string_view> graisse_police = std::nullopt);

// Keeps a place for a text written later (a caption, kept before the tick
// labels): the first free one of its places, else the first inside the
// image, else the first; its box is recorded at once. Returns its rank.
std::size_t svg_keep_place(std::string_view texte, const std::vector<SvgPlace>& places,
                           std::optional<std::string_view> taille_police = std::nullopt,
                           std::optional<std::string_view> graisse_police = std::nullopt);

// Writes the text as svg_place_text at the first free one of its places
// (anchor and offset, world values), or where it covers the least.
void svg_write_text_apart(std::string_view texte, const std::vector<std::array<SvgPoint, 2>>& places,
                          const std::optional<Colour>& couleur = std::nullopt,
                          std::optional<std::string_view> taille_police = std::nullopt,
                          std::optional<std::string_view> graisse_police = std::nullopt);

// Upper bounds, in ems, of the height of a text's glyphs above and below
// its base line in the fonts browsers draw SVG text with.
inline constexpr double SVG_TEXT_ASCENT_EM = 1.0;
inline constexpr double SVG_TEXT_DESCENT_EM = 0.3;
// Pixels the outline of a text (stroked in its colour, 1 pixel wide) adds
// to its glyphs' box on each side.
inline constexpr double SVG_TEXT_OUTLINE_PX = 0.5;

// The font size in pixels of a font-size attribute: "12", "12px", "9pt",
// "50%" (of the browser's default 16 pixels); 16 when absent or unread.
double svg_font_size_px(std::optional<std::string_view> taille_police);

// Whether a font-weight attribute asks for bold ("bold").
bool svg_bold(std::optional<std::string_view> graisse_police);

// The width in pixels of the text (UTF-8) drawn at the font size in pixels,
// in the fonts browsers draw SVG text with by default (the serif and
// sans-serif families of Windows, macOS and Linux): per character, the
// larger of its advances in them; bold draws 1.22 times as wide. Leading
// and trailing blanks are not counted (the browser drops them). A text's
// box adds its outline (SVG_TEXT_OUTLINE_PX) on each side.
double svg_text_width(std::string_view texte, double taille_px, bool gras = false);

// The least width in pixels of the text drawn at the font size in pixels:
// per character, the smaller of its advances in the fonts browsers draw SVG
// text with (the metrics of Times and Arial, narrower than DejaVu): every
// browser draws the text at least this wide, so that a line ending within
// it ends on the drawn glyphs.
double svg_text_least_width(std::string_view texte, double taille_px, bool gras = false);

// The size in pixels of the drawing being written, as its svg element
// declares it: the image plus its 10-pixel strip, and the legend band below
// the image when the drawing has a legend.
std::array<double, 2> svg_drawing_size();

}  // namespace kvo
