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

// The share of the smaller of two boxes that they have in common (0 when
// they do not meet): texts sharing more than a quarter read as one blot.
double svg_box_overlap(const SvgTextBox& a, const SvgTextBox& b);

// Whether two page boxes cross: they share more than the tolerance along
// both axes.
bool svg_boxes_cross(const SvgTextBox& a, const SvgTextBox& b);

// Whether the page segment goes through the box (shrunk by the tolerance).
bool svg_segment_crosses_box(const SvgPoint& a, const SvgPoint& b, const SvgTextBox& boite);

// The one placer of the texts of a drawing. It knows what the drawing holds
// (SvgDrawingState): the box of every text written (UTL_04_ECRIRE_TEXTE_SVG
// records it), the marks and the lines that its writer records. A place is
// free where its box lies inside the image (the legend band apart), over no
// text and no mark, and no recorded line runs through it.
void svg_record_text(const SvgTextBox& boite, std::string_view texte = {});
void svg_record_mark(const SvgTextBox& boite);
// A line in page pixels (a leader, a principal axis) that texts keep off.
void svg_record_line(const SvgPoint& a, const SvgPoint& b);
bool svg_box_free(const SvgTextBox& boite);
// Whether no text written crosses the box (marks and lines aside).
bool svg_box_clear_of_texts(const SvgTextBox& boite);
// Whether the page segment runs through none of the texts written.
bool svg_segment_free(const SvgPoint& a, const SvgPoint& b);

// A place of a text: anchor and offset (world values, or page pixels when
// page is true) and rotation in degrees.
struct SvgPlace {
  SvgPoint point;
  SvgPoint decalage;
  bool page = false;
  std::int32_t rotation = 0;
};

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
struct SvgPlaceRule {
  bool obligatoire = true;
  bool a_sa_place = false;
  bool bande_legende = false;
  std::optional<double> distance_marques;
  bool trait_degage = false;
  bool graduation_x = false;
  bool graduation_y = false;
  std::vector<SvgTextBox> marques_propres;
};

// The column of the y labels (page boxes) about a box's height: the box
// around the labels beside that height and the nearest label wholly above
// and wholly below it; none without labels. A column is as wide as the
// labels it holds there, so that a short label's neighbourhood is not
// taken by a long label far along the axis.
std::optional<SvgTextBox> svg_y_labels_column(const std::vector<SvgTextBox>& etiquettes_y,
                                              const SvgTextBox& b);

// Whether each of the block's boxes (its lines) lies nearer to the centre
// of one of its own marks than to the centre of any other of the marks
// (page pixels): the distance from a centre to the box.
bool svg_nearer_own_marks(const std::vector<SvgTextBox>& boites, const std::vector<SvgTextBox>& propres,
                          const std::vector<SvgTextBox>& marques);

// The box that holds both boxes.
SvgTextBox svg_box_union(const SvgTextBox& a, const SvgTextBox& b);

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

// Whether two page segments cross (touching at an end counts), and the
// distance from a page point to a page segment: what a leader is judged by.
bool svg_segments_cross(const SvgPoint& a, const SvgPoint& b, const SvgPoint& c, const SvgPoint& d);
double svg_distance_to_segment(const SvgPoint& p, const SvgPoint& a, const SvgPoint& b);

// Pixels two boxes may share along one axis without crossing: the written
// values' rounding and the antialiasing of a glyph's edge.
inline constexpr double SVG_CROSSING_TOLERANCE = 1.0;

// A grid over the page of a drawing: each item (a box, a segment, a point,
// known by its rank) is filed under every cell it meets, so that what may
// meet a box or a segment is found among the items of the cells that box
// or segment meets. Items outside the page are filed under the cells of its
// edge, as are the queries, so that none is missed; an item with a
// coordinate that is not finite is tried by every query. The cells are 32
// pixels a side (about a number's box), larger on a page so large that it
// would hold more than 256 of them along a side or 65,536 in all: what a
// query finds never depends on their size, only the time it takes.
class SvgPageGrid {
 public:
  SvgPageGrid(double largeur = 1.0, double hauteur = 1.0) {
    const double l = std::isfinite(largeur) ? std::max(largeur, 1.0) : 1.0;
    const double h = std::isfinite(hauteur) ? std::max(hauteur, 1.0) : 1.0;
    // At most 256 cells along a side, 65,536 in all.
    constexpr double CELLULES_MAX = 65536.0, CELLULES_COTE_MAX = 256.0;
    cote_ = std::max({CELLULE, std::sqrt(l * h / CELLULES_MAX), l / CELLULES_COTE_MAX, h / CELLULES_COTE_MAX});
    colonnes_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(l / cote_)));
    rangees_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(h / cote_)));
    cellules_.resize(colonnes_ * rangees_);
  }

  // A box turned inside out (its start past its end) is tried by every
  // query, as one not finite.
  void ajouter_boite(const SvgTextBox& b, std::uint32_t id) {
    if (!std::isfinite(b.x0) || !std::isfinite(b.x1) || !std::isfinite(b.y0) || !std::isfinite(b.y1) ||
        !(b.x0 <= b.x1) || !(b.y0 <= b.y1)) {
      partout_.push_back(id);
      return;
    }
    const auto [i0, i1] = colonnes(b.x0, b.x1);
    const auto [j0, j1] = rangees(b.y0, b.y1);
    for (std::size_t j = j0; j <= j1; ++j)
      for (std::size_t i = i0; i <= i1; ++i) cellules_[j * colonnes_ + i].push_back(id);
  }

  void ajouter_point(const SvgPoint& p, std::uint32_t id) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) ajouter_boite({p.x, p.x, p.y, p.y}, id);
  }

  void ajouter_segment(const SvgPoint& a, const SvgPoint& b, std::uint32_t id) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
      partout_.push_back(id);
      return;
    }
    pour_les_cellules_du_segment(a, b, [&](std::size_t c) { cellules_[c].push_back(id); });
  }

  // Calls f(id) for the items of the cells the box meets, an item once or
  // more; stops at the first call that returns true, and returns whether
  // one did.
  template <typename F>
  bool dans_boite(const SvgTextBox& b, F&& f) const {
    for (const std::uint32_t id : partout_)
      if (f(id)) return true;
    if (!(b.x0 <= b.x1) || !(b.y0 <= b.y1)) return false;
    const auto [i0, i1] = colonnes(b.x0, b.x1);
    const auto [j0, j1] = rangees(b.y0, b.y1);
    for (std::size_t j = j0; j <= j1; ++j)
      for (std::size_t i = i0; i <= i1; ++i)
        for (const std::uint32_t id : cellules_[j * colonnes_ + i])
          if (f(id)) return true;
    return false;
  }

  // The same for the cells the segment meets.
  template <typename F>
  bool le_long_du_segment(const SvgPoint& a, const SvgPoint& b, F&& f) const {
    for (const std::uint32_t id : partout_)
      if (f(id)) return true;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
    bool trouve = false;
    pour_les_cellules_du_segment(a, b, [&](std::size_t c) {
      if (trouve) return;
      for (const std::uint32_t id : cellules_[c])
        if (f(id)) {
          trouve = true;
          return;
        }
    });
    return trouve;
  }

  // The ranks of the items that may meet the box (those of its cells and
  // those tried by every query), each once, in increasing order: what the
  // box meets, taken in the order the items were filed.
  void rangs_dans_boite(const SvgTextBox& b, std::vector<std::uint32_t>& rangs) const {
    rangs.clear();
    static_cast<void>(dans_boite(b, [&rangs](std::uint32_t id) {
      rangs.push_back(id);
      return false;
    }));
    std::sort(rangs.begin(), rangs.end());
    rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
  }

 private:
  // Pixels a side of a cell at least.
  static constexpr double CELLULE = 32.0;

  std::size_t indice(double v, std::size_t n) const {
    if (!(v > 0.0)) return 0;
    const double k = std::floor(v / cote_);
    return k >= static_cast<double>(n - 1) ? n - 1 : static_cast<std::size_t>(k);
  }
  std::pair<std::size_t, std::size_t> colonnes(double x0, double x1) const {
    return {indice(x0, colonnes_), indice(x1, colonnes_)};
  }
  std::pair<std::size_t, std::size_t> rangees(double y0, double y1) const {
    return {indice(y0, rangees_), indice(y1, rangees_)};
  }

  // The cells the segment meets, column by column: in each column's strip,
  // the rows between the segment's lowest and highest y there, widened by
  // a pixel against the rounding.
  template <typename F>
  void pour_les_cellules_du_segment(const SvgPoint& a, const SvgPoint& b, F&& f) const {
    const auto [i0, i1] = colonnes(std::min(a.x, b.x), std::max(a.x, b.x));
    const double dx = b.x - a.x;
    for (std::size_t i = i0; i <= i1; ++i) {
      double ya = std::min(a.y, b.y), yb = std::max(a.y, b.y);
      if (i0 != i1 && dx != 0.0) {
        // The strip of the column (the edge columns reach past the page).
        const double xg = i == i0 ? std::min(a.x, b.x) : static_cast<double>(i) * cote_;
        const double xd = i == i1 ? std::max(a.x, b.x) : static_cast<double>(i + 1) * cote_;
        const double tg = std::clamp((xg - a.x) / dx, 0.0, 1.0), td = std::clamp((xd - a.x) / dx, 0.0, 1.0);
        const double yg = a.y + tg * (b.y - a.y), yd = a.y + td * (b.y - a.y);
        ya = std::min(yg, yd);
        yb = std::max(yg, yd);
      }
      const auto [j0, j1] = rangees(ya - 1.0, yb + 1.0);
      for (std::size_t j = j0; j <= j1; ++j) f(j * colonnes_ + i);
    }
  }

  double cote_ = CELLULE;
  std::size_t colonnes_ = 1, rangees_ = 1;
  std::vector<std::vector<std::uint32_t>> cellules_;
  std::vector<std::uint32_t> partout_;
};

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
