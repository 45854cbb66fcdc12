// The page of a drawing as the placer of its texts sees it: one model of
// what the page holds (the texts written, the marks of points, bars and
// efforts, the leaders and principal axes, in page pixels, kept in the
// drawing state and filed in grids of the page), and the one rule by which
// a text reads as its own: every placer of a drawing's texts (graph labels,
// tags, section and junction numbers) asks these, and keeps no copy of them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "report/svg_state.h"

namespace kvo {

// The page shift along one axis that brings the span [lo, hi] inside
// [0, size] with half a pixel to spare (the written values are rounded to
// the thousandth); a span larger than the size keeps its start inside.
double svg_shift_inside(double lo, double hi, double size);

// The share of the smaller of two boxes that they have in common (0 when
// they do not meet): texts sharing more than a quarter read as one blot.
double svg_box_overlap(const SvgTextBox& a, const SvgTextBox& b);

// Whether two page boxes cross: they share more than the tolerance along
// both axes.
bool svg_boxes_cross(const SvgTextBox& a, const SvgTextBox& b);

// Whether the page segment goes through the box (shrunk by the tolerance).
bool svg_segment_crosses_box(const SvgPoint& a, const SvgPoint& b, const SvgTextBox& boite);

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

// The page's pixels that boxes (or segments) cover, in cells of 2 pixels
// a side at least (at most 2^20 cells on a very large page): whether a
// box may cross one of those filed is answered from the cells it meets,
// whatever their number, without looking at the boxes. A box is filed by
// its interior shrunk by half the crossing tolerance a side: two boxes
// cross (svg_boxes_cross) just where their interiors so shrunk share an
// area. For each cell, whether such an interior covers it wholly (plein)
// and whether one may meet it (touche), each with a margin of a millionth
// of a pixel against the rounding; a segment marks the cells it may meet,
// widened by a pixel, as touched. The answers are sure: "croise" only where
// a filed box crosses the box, "libre" only where none can (nor a filed
// segment run through the box shrunk by the tolerance); between the two,
// the boxes themselves are to be looked at. An item not finite, or a query
// past the page, is answered neither way.
class SvgPageCover {
 public:
  SvgPageCover(double largeur = 1.0, double hauteur = 1.0);

  void ajouter_boite(const SvgTextBox& b);
  void ajouter_segment(const SvgPoint& a, const SvgPoint& b);

  // Whether a box filed surely crosses the box (svg_boxes_cross).
  bool croise(const SvgTextBox& b) const;
  // Whether no box filed can cross the box, nor a segment filed run
  // through it (svg_segment_crosses_box).
  bool libre(const SvgTextBox& b) const;

 private:
  // Cells [i0, i1] x [j0, j1] (clamped to the page; none when empty).
  struct Plage {
    std::size_t i0 = 1, i1 = 0, j0 = 1, j1 = 0;
    bool vide() const { return i0 > i1 || j0 > j1; }
  };
  // The cells an interval of page pixels [lo, hi] along one side meets
  // (interieur: only those it covers wholly).
  bool cellules(double lo, double hi, std::size_t n, bool interieur, std::size_t& k0, std::size_t& k1) const;
  void marquer(std::vector<std::uint64_t>& plan, const Plage& p);
  bool un_marque(const std::vector<std::uint64_t>& plan, const Plage& p) const;

  double cote_ = 2.0, inverse_ = 0.5;
  std::size_t colonnes_ = 1, rangees_ = 1, mots_ = 1;
  std::vector<std::uint64_t> plein_, touche_;
  bool incertain_ = false;
};

inline bool SvgPageCover::cellules(double lo, double hi, std::size_t n, bool interieur, std::size_t& k0,
                                   std::size_t& k1) const {
  if (!(lo < hi)) return false;
  // In cells, clamped to a cell beyond either end of the page (a value not
  // finite fails the comparisons, as one past the page does).
  const double dernier = static_cast<double>(n - 1);
  const double u = lo * inverse_, v = hi * inverse_;
  if (!(v > 0.0) || !(u < dernier + 1.0)) return false;
  const double uc = std::max(u, -1.0), vc = std::min(v, dernier + 2.0);
  // The cell indices about them, from below (the values are at least -1).
  const auto bas = [](double x) { return static_cast<std::int64_t>(x + 1.0) - 1; };
  const auto haut = [&bas](double x) {
    const std::int64_t k = bas(x);
    return static_cast<double>(k) < x ? k + 1 : k;
  };
  // Those wholly within [lo, hi], or those meeting it.
  const std::int64_t a = interieur ? haut(uc) : bas(uc);
  const std::int64_t b = (interieur ? bas(vc) : haut(vc)) - 1;
  const auto d = static_cast<std::int64_t>(n - 1);
  if (b < 0 || a > d || a > b) return false;
  k0 = a <= 0 ? 0 : static_cast<std::size_t>(a);
  k1 = b >= d ? n - 1 : static_cast<std::size_t>(b);
  return k0 <= k1;
}


// How far a leader from a page point may reach in each direction before it
// surely runs through what the page holds: the directions about the point
// cut into SvgLeaderReach::SECTEURS sectors (equal along the diamond
// |x| + |y| = 1, so that a direction's sector takes no trigonometry), each
// holding a length past which a leader within it surely crosses a box
// (shrunk by the crossing tolerance, as svg_segment_crosses_box weighs it)
// or a segment (svg_segments_cross) that spans the whole sector; infinite
// where none does. Each box or segment is weighed once, so that every place apart of
// a number, whatever their count, is then told blocked from its leader's
// end alone: a leader that reaches past its sector's bound surely crosses
// one of them, one that does not is left to the full look. The bounds are
// sure by a thousandth of a pixel, against the rounding.
class SvgLeaderReach {
 public:
  static constexpr std::size_t SECTEURS = 512;

  explicit SvgLeaderReach(const SvgPoint& centre);

  // A box a leader may not run through (the page box of a text or a mark).
  void bloquer_boite(const SvgTextBox& b);
  // A segment a leader may not cross.
  void bloquer_segment(const SvgPoint& a, const SvgPoint& b);

  // Whether the leader from the centre to the end surely runs through a
  // box or across a segment filed.
  bool bloque(const SvgPoint& bout) const;
  // The farthest a leader reaches, in any direction, before it surely runs
  // through what was filed (infinite where some sector is open).
  double plus_loin() const;
  const SvgPoint& centre() const { return centre_; }

 private:
  // Files the farthest reach t in the sector k (that the item spans).
  void borner(std::size_t k, double t);
  // The sectors wholly within the directions [a0, a1] (in quarter turns
  // along the page's diamond, a0 <= a1, less than half a turn apart),
  // handed one by one to f.
  template <typename F>
  void secteurs_entre(double a0, double a1, F&& f) const;

  SvgPoint centre_;
  std::vector<double> loin_;
};

// The reach of a leader from the mark's centre, as svg_leader_reads_clear
// weighs a number's leader that has no own marks nor allowance: through no
// text written, no mark but those that hold its start, across no recorded
// line but those within the crossing tolerance of its start. Only what
// lies within the distance (page pixels) of the centre is filed.
SvgLeaderReach svg_leader_reach(const SvgPoint& centre, double distance);

// The one placer of the texts of a drawing. It knows what the drawing holds
// (SvgDrawingState): the box of every text written (UTL_04_ECRIRE_TEXTE_SVG
// records it), the marks and the lines that its writer records. A place is
// free where its box lies inside the image (the legend band apart), over no
// text and no mark, and no recorded line runs through it.
void svg_record_text(const SvgTextBox& boite, std::string_view texte = {}, bool tourne = false);
void svg_record_mark(const SvgTextBox& boite);
// A line in page pixels (a leader, a principal axis) that texts keep off.
void svg_record_line(const SvgPoint& a, const SvgPoint& b);
bool svg_box_free(const SvgTextBox& boite);
// Whether a text or a mark recorded surely crosses the box, as the page's
// covers tell without looking at them (false where they cannot tell): a
// box so taken is not free.
bool svg_box_surely_taken(const SvgTextBox& boite);
// Whether the page segment runs through none of the texts written.
bool svg_segment_free(const SvgPoint& a, const SvgPoint& b);

// Whether the box lies inside the image and its 10-pixel strip (and the
// legend band below it when bande_legende is true).
bool svg_inside_image(const SvgTextBox& b, bool bande_legende = false);

// How much a box covers of what the page holds: the areas it shares with
// the texts and marks, and its own area for each recorded line through it;
// 0 for a box over nothing.
double svg_box_cover(const SvgTextBox& b);

// Whether two boxes are the very same (a mark known by its box).
bool svg_same_box(const SvgTextBox& a, const SvgTextBox& b);

// What a leader may run over besides the marks it starts from: its own
// marks (page boxes; when none are given, the marks that hold its start),
// the marks of the page the predicate allows (by their rank among the
// page's marks), and the lines recorded before the rank traits_permis (the
// principal axes drawn before the numbers).
struct SvgLeaderAllowance {
  std::vector<SvgTextBox> propres;
  std::function<bool(std::size_t)> marque_permise;
  std::size_t traits_permis = 0;
};

// Whether a leader from the mark to its end runs through no other mark and
// crosses no recorded line (a leader, a principal axis) but those allowed
// and those it starts on: so that it cannot be read as pointing elsewhere.
bool svg_leader_clear(const SvgPoint& marque, const SvgPoint& bout, const SvgLeaderAllowance& permis);
bool svg_leader_clear(const SvgPoint& marque, const SvgPoint& bout, const std::vector<SvgTextBox>& propres);

// The same, and through no text written nor through its own text's box.
bool svg_leader_reads_clear(const SvgPoint& marque, const SvgPoint& bout, const SvgTextBox& sa_boite,
                            const SvgLeaderAllowance& permis = {});

// Whether the box would mix the two axes' labels: an x graduation within
// the column of the y graduations about its height, or a y graduation that
// would widen that column over an x graduation written.
bool svg_graduation_mixes_axes(const SvgTextBox& b, bool graduation_x, bool graduation_y);

// A graduation's tick: on the x axis or the y axis, the page coordinate of
// the axis line across it (y for the x axis, x for the y axis), the tick's
// page coordinate along the axis, and the value it labels.
struct SvgAxisTick {
  bool axe_x = true;
  double axe = 0.0;
  double repere = 0.0;
  double valeur = 0.0;
};

// Pixels from its axis line within which a graduation reads as its axis's.
inline constexpr double SVG_GRADUATION_REACH = 25.0;

// Whether a graduation's box reads as its tick's: within SVG_GRADUATION_REACH
// of the axis line, and at its tick by its axis's reading rule: the tick's
// line runs through an x label; a y label of a positive value stands above
// its tick, of a negative value below it, next to it.
bool svg_graduation_reads_as_own(const SvgTextBox& b, const SvgAxisTick& t);

// Least pixels between two texts of one row: less reads as one word.
inline constexpr double SVG_ROW_SPACE = 3.0;

// Whether two texts read the same way (flat, or turned when tourne) stand in
// one row (sharing at least half the height of the lower across it) less
// than SVG_ROW_SPACE apart along it.
bool svg_row_runs_together(const SvgTextBox& a, const SvgTextBox& b, bool tourne = false);

// Whether the text at the box (turned or not) keeps a space from every text
// of the page read the same way in its row.
bool svg_row_spaced(const SvgTextBox& b, bool tourne = false);

// Lower bounds, in ems, of the height of a text's glyphs above and below
// its base line as browsers draw them (the boxes of Times, the least of
// the fonts they draw SVG text with: 0.875 em above, 0.1875 below).
inline constexpr double SVG_TEXT_LEAST_ASCENT_EM = 0.875;
inline constexpr double SVG_TEXT_LEAST_DESCENT_EM = 0.18;

// Pixels within which another mark farther than the own mark reads as
// near unless the text's centre lies nearer its own: the tie of a reader
// who weighs the whole text.
inline constexpr double SVG_READING_TIE = SVG_CROSSING_TOLERANCE;

// The distance (page pixels) from the centre of the mark to the box, 0
// for a centre inside it.
double svg_mark_gap(const SvgTextBox& b, const SvgTextBox& marque);

// The glyphs' box of a flat text whose page box (outline included) is b,
// started at its anchor, at the text's least width (svg_text_least_width)
// and the estimated height, without outline: as the placer weighs a text
// at its least width.
SvgTextBox svg_least_box(const SvgTextBox& b, std::string_view texte, double taille_px, bool gras = false);

// The least glyphs' box of a flat text whose glyphs' box at its least width
// is moindre (as svg_least_box): from SVG_TEXT_LEAST_ASCENT_EM above its
// base line to SVG_TEXT_LEAST_DESCENT_EM below it. Every browser draws the
// text over at least this box, and within its page box.
SvgTextBox svg_least_glyphs(const SvgTextBox& moindre);

// The one rule by which a text reads as its own marks': drawn as wide as
// its page box b and as narrow as its least glyphs' box (svg_least_glyphs
// of moindre), so that it holds whatever font the browser draws it in, the
// centre of its nearest own mark lies nearer to it than the centre of any
// other mark of the page; where another lies farther by no more than
// SVG_READING_TIE, the own mark's centre lies nearer to the text's centre
// than the other's too. The two boxes are the margin a browser's glyphs
// need: a few pixels along a tag, a pixel or two across it.
// A mark drawn at an own mark's very box is its own.
//
// A point or bar number at the box reads as its own mark's: over no mark,
// and nearer its own marks by that rule. Looks only at the marks near the
// box (the page's grid). Without the least box, the page box stands for
// both.
bool svg_reads_as_own_mark(const SvgTextBox& b, const SvgTextBox& moindre, const std::vector<SvgTextBox>& propres);
bool svg_reads_as_own_mark(const SvgTextBox& b, const std::vector<SvgTextBox>& propres);
// The same, the marks d_abord (the page's marks nearest the own marks)
// looked at first: one of them that reads as near as the own marks ends
// the look at once, as it would have ended it among the others. A place
// beside a mark crowded by others is so weighed by a handful of marks.
bool svg_reads_as_own_mark(const SvgTextBox& b, const SvgTextBox& moindre, const std::vector<SvgTextBox>& propres,
                           const std::vector<SvgTextBox>& d_abord);

// Whether a reader tells the own marks apart from each of the other marks:
// none of those (but one at an own mark's very box) has its centre within
// SVG_READING_TIE of an own mark's centre. Two marks so close (the bars of
// a row drawn less than a pixel apart) are told apart by no reader: a
// number beside either reads as the other's as well, wherever it stands.
bool svg_marks_told_apart(const std::vector<SvgTextBox>& propres, const std::vector<SvgTextBox>& autres);

// The boxes of the page's marks that meet the box.
void svg_marks_meeting(const SvgTextBox& zone, std::vector<SvgTextBox>& marques);

// Whether the same text was written with its box within the distance
// (pixels) of the box.
bool svg_text_written_at(std::string_view texte, const SvgTextBox& boite, double proche);

// The column of the y labels (page boxes) about a box's height: the box
// around the labels beside that height and the nearest label wholly above
// and wholly below it; none without labels. A column is as wide as the
// labels it holds there, so that a short label's neighbourhood is not
// taken by a long label far along the axis.
std::optional<SvgTextBox> svg_y_labels_column(const std::vector<SvgTextBox>& etiquettes_y,
                                              const SvgTextBox& b);

// Whether each of the block's lines (its page boxes, and its glyphs' boxes
// at their least widths, as svg_least_box, where given) reads as its own
// marks' by the rule of svg_reads_as_own_mark among the marks (page
// pixels): a tag's line names the efforts of its block.
bool svg_nearer_own_marks(const std::vector<SvgTextBox>& boites, const std::vector<SvgTextBox>& moindres,
                          const std::vector<SvgTextBox>& propres, const std::vector<SvgTextBox>& marques);

// The box that holds both boxes.
SvgTextBox svg_box_union(const SvgTextBox& a, const SvgTextBox& b);

}  // namespace kvo
