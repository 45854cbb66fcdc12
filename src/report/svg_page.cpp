// The page of a drawing as the placer of its texts sees it, and the one rule
// by which a text reads as its own (svg_page.h).
#include "report/svg_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "core/text.h"
#include "report/svg_internal.h"
#include "report/svg_text.h"

namespace kvo {

// The page shift along one axis that brings the span [lo, hi] inside
// [0, size] with half a pixel to spare (the written values are rounded to
// the thousandth); a span larger than the size keeps its start inside.
double svg_shift_inside(double lo, double hi, double size) {
  constexpr double JEU = 0.5;
  if (lo < JEU) return JEU - lo;
  if (hi > size - JEU) return std::max(size - JEU - hi, JEU - lo);
  return 0.0;
}


double svg_box_overlap(const SvgTextBox& a, const SvgTextBox& b) {
  const double l = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  if (!(l > 0.0) || !(h > 0.0)) return 0.0;
  const double plus_petite = std::min((a.x1 - a.x0) * (a.y1 - a.y0), (b.x1 - b.x0) * (b.y1 - b.y0));
  return plus_petite > 0.0 ? std::min(1.0, l * h / plus_petite) : 0.0;
}

bool svg_boxes_cross(const SvgTextBox& a, const SvgTextBox& b) {
  const double l = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return l > SVG_CROSSING_TOLERANCE && h > SVG_CROSSING_TOLERANCE;
}

bool svg_segment_crosses_box(const SvgPoint& a, const SvgPoint& b, const SvgTextBox& boite) {
  // The segment clipped to the box shrunk by the tolerance (Liang-Barsky):
  // a line that grazes a text's box does not go through its glyphs.
  const double x0 = boite.x0 + SVG_CROSSING_TOLERANCE, x1 = boite.x1 - SVG_CROSSING_TOLERANCE;
  const double y0 = boite.y0 + SVG_CROSSING_TOLERANCE, y1 = boite.y1 - SVG_CROSSING_TOLERANCE;
  if (!(x0 < x1) || !(y0 < y1)) return false;
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

SvgTextBox svg_box_union(const SvgTextBox& a, const SvgTextBox& b) {
  return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

namespace {

// Against the rounding of the page's coordinates: a cell is covered, or a
// box meets it, by this much more than the exact bounds say.
constexpr double MARGE_COUVERTURE = 1.0e-6;
constexpr double DEMI_TOLERANCE = 0.5 * SVG_CROSSING_TOLERANCE;

bool finie(const SvgTextBox& b) {
  return std::isfinite(b.x0) && std::isfinite(b.x1) && std::isfinite(b.y0) && std::isfinite(b.y1);
}

}  // namespace

SvgPageCover::SvgPageCover(double largeur, double hauteur) {
  const double l = std::isfinite(largeur) ? std::max(largeur, 1.0) : 1.0;
  const double h = std::isfinite(hauteur) ? std::max(hauteur, 1.0) : 1.0;
  // Cells of 4 px at least (a page of drawing holds some 70,000, 2 bits
  // each), at most 4,096 along a side, 2^20 in all.
  constexpr double CELLULES_MAX = 1048576.0, CELLULES_COTE_MAX = 4096.0, COTE_MIN = 4.0;
  cote_ = std::max({COTE_MIN, std::sqrt(l * h / CELLULES_MAX), l / CELLULES_COTE_MAX, h / CELLULES_COTE_MAX});
  colonnes_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(l / cote_)));
  rangees_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(h / cote_)));
  inverse_ = 1.0 / cote_;
  mots_ = (colonnes_ + 63) / 64;
  plein_.assign(mots_ * rangees_, 0);
  touche_.assign(mots_ * rangees_, 0);
}

void SvgPageCover::marquer(std::vector<std::uint64_t>& plan, const Plage& p) {
  for (std::size_t j = p.j0; j <= p.j1; ++j)
    for (std::size_t m = p.i0 / 64; m <= p.i1 / 64; ++m) {
      const std::size_t de = m == p.i0 / 64 ? p.i0 % 64 : 0, a = m == p.i1 / 64 ? p.i1 % 64 : 63;
      plan[j * mots_ + m] |= (~std::uint64_t{0} >> (63 - (a - de))) << de;
    }
}

bool SvgPageCover::un_marque(const std::vector<std::uint64_t>& plan, const Plage& p) const {
  for (std::size_t j = p.j0; j <= p.j1; ++j)
    for (std::size_t m = p.i0 / 64; m <= p.i1 / 64; ++m) {
      const std::size_t de = m == p.i0 / 64 ? p.i0 % 64 : 0, a = m == p.i1 / 64 ? p.i1 % 64 : 63;
      if ((plan[j * mots_ + m] & ((~std::uint64_t{0} >> (63 - (a - de))) << de)) != 0) return true;
    }
  return false;
}

void SvgPageCover::ajouter_boite(const SvgTextBox& b) {
  if (!finie(b)) {
    incertain_ = true;
    return;
  }
  // The interior shrunk by half the tolerance; one a pixel wide or less
  // crosses nothing.
  const double x0 = b.x0 + DEMI_TOLERANCE, x1 = b.x1 - DEMI_TOLERANCE;
  const double y0 = b.y0 + DEMI_TOLERANCE, y1 = b.y1 - DEMI_TOLERANCE;
  if (!(x0 < x1) || !(y0 < y1)) return;
  constexpr double M = MARGE_COUVERTURE;
  Plage p;
  if (cellules(x0 - M, x1 + M, colonnes_, false, p.i0, p.i1) && cellules(y0 - M, y1 + M, rangees_, false, p.j0, p.j1))
    marquer(touche_, p);
  if (cellules(x0 + M, x1 - M, colonnes_, true, p.i0, p.i1) && cellules(y0 + M, y1 - M, rangees_, true, p.j0, p.j1))
    marquer(plein_, p);
}

void SvgPageCover::ajouter_segment(const SvgPoint& a, const SvgPoint& b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
    incertain_ = true;
    return;
  }
  // Column by column, the rows between the segment's lowest and highest y
  // in the column's strip, widened by a pixel against the rounding.
  constexpr double M = MARGE_COUVERTURE, JEU = 1.0;
  const double xa = std::min(a.x, b.x), xb = std::max(a.x, b.x), dx = b.x - a.x;
  Plage colonnes;
  if (!cellules(xa - JEU, xb + JEU, colonnes_, false, colonnes.i0, colonnes.i1)) return;
  for (std::size_t i = colonnes.i0; i <= colonnes.i1; ++i) {
    double ya = std::min(a.y, b.y), yb = std::max(a.y, b.y);
    if (dx != 0.0) {
      const double xg = std::max(xa, static_cast<double>(i) * cote_ - JEU);
      const double xd = std::min(xb, static_cast<double>(i + 1) * cote_ + JEU);
      const double tg = std::clamp((xg - a.x) / dx, 0.0, 1.0), td = std::clamp((xd - a.x) / dx, 0.0, 1.0);
      const double yg = a.y + tg * (b.y - a.y), yd = a.y + td * (b.y - a.y);
      ya = std::min(yg, yd);
      yb = std::max(yg, yd);
    }
    Plage p{i, i, 1, 0};
    if (cellules(ya - JEU - M, yb + JEU + M, rangees_, false, p.j0, p.j1)) marquer(touche_, p);
  }
}

bool SvgPageCover::croise(const SvgTextBox& b) const {
  if (!finie(b)) return false;
  // The cells across the box's middle row only: a box filed over it is
  // mostly as tall as it, and a look along one row is the price of a
  // single cell or two.
  constexpr double M = MARGE_COUVERTURE;
  const double milieu = 0.5 * (b.y0 + b.y1);
  Plage p;
  return cellules(b.x0 + DEMI_TOLERANCE + M, b.x1 - DEMI_TOLERANCE - M, colonnes_, false, p.i0, p.i1) &&
         cellules(std::max(b.y0 + DEMI_TOLERANCE + M, milieu - M), std::min(b.y1 - DEMI_TOLERANCE - M, milieu + M),
                  rangees_, false, p.j0, p.j1) &&
         un_marque(plein_, p);
}

bool SvgPageCover::libre(const SvgTextBox& b) const {
  if (incertain_ || !finie(b)) return false;
  constexpr double M = MARGE_COUVERTURE;
  const double x0 = b.x0 + DEMI_TOLERANCE - M, x1 = b.x1 - DEMI_TOLERANCE + M;
  const double y0 = b.y0 + DEMI_TOLERANCE - M, y1 = b.y1 - DEMI_TOLERANCE + M;
  // A box a pixel wide or less is crossed by nothing (nor run through by a
  // segment: shrunk by the tolerance it is empty).
  if (!(b.x1 - b.x0 > SVG_CROSSING_TOLERANCE) || !(b.y1 - b.y0 > SVG_CROSSING_TOLERANCE)) return true;
  // Past the page, what was filed there is not known cell by cell.
  if (x0 < 0.0 || y0 < 0.0 || x1 > static_cast<double>(colonnes_) * cote_ ||
      y1 > static_cast<double>(rangees_) * cote_)
    return false;
  Plage p;
  if (!cellules(x0, x1, colonnes_, false, p.i0, p.i1) || !cellules(y0, y1, rangees_, false, p.j0, p.j1)) return false;
  return !un_marque(touche_, p);
}

namespace {

// Past what a filed item is weighed by, against the rounding: each item is
// shrunk by this much more, and a leader must reach this much farther than
// its sector's bound to be told blocked.
constexpr double JEU_PORTEE = 1.0e-3;
// What a leader's reach shrinks a box by: the crossing tolerance and the
// play.
constexpr double RETRAIT_PORTEE = SVG_CROSSING_TOLERANCE + JEU_PORTEE;

// A block of marks of one row (or one column) that a leader may not run
// through: marks recorded one after another (ranks [debut, fin) of the
// page's marks), of the same top and bottom (left and right), each
// overlapping those before it along the row by more than twice the
// shrinking of a leader's reach, so that their boxes so shrunk cover, all
// together, the block's box so shrunk: a leader through that box runs
// through one of them. vu: the last reach that filed it.
struct BlocMarques {
  SvgTextBox boite;
  std::uint32_t debut = 0, fin = 0;
  bool ligne = true;
  std::uint64_t vu = 0;
};

// What the drawing holds (its texts, marks and lines) filed in grids of the
// page, so that a place is weighed against what lies near it only: each
// text placed then costs about the same whatever the number of texts
// before it. The grids follow the drawing state: what was recorded since
// is filed at the next look, and a state cleared (a new frame, a test that
// empties it) is found by its holding fewer items than were filed, before
// anything is recorded into it, so the grids are then filed anew.
struct IndexDessin {
  SvgPageGrid textes, marques, traits;
  // The same, by the cells of the page they cover: what answers, for most
  // boxes, whether one crosses them without looking at any.
  SvgPageCover couverture_textes, couverture_marques, couverture_traits;
  // The texts and the marks together: what a box free crosses neither.
  SvgPageCover couverture_occupee;
  std::size_t nb_textes = 0, nb_marques = 0, nb_traits = 0;
  std::array<double, 2> taille{0.0, 0.0};
  // While the grids are being filed: a filing cut short (memory refused)
  // may leave an item in some of its cells and not counted, so that the
  // next look files the grids anew.
  bool en_cours = false;
  // The ranks a look finds, kept from one look to the next.
  std::vector<std::uint32_t> rangs;
  // The marks a leader may be stopped by, in blocks (BlocMarques, in the
  // order of their marks): the first nb_marques_blocs marks recorded,
  // grouped at a look of a leader's reach; those recorded since are looked
  // at one by one until they outnumber those grouped, when all are grouped
  // anew. portees counts the reaches made.
  std::vector<BlocMarques> blocs;
  std::size_t nb_marques_blocs = 0;
  std::uint64_t portees = 0;
};

IndexDessin& index_dessin() {
  static IndexDessin index;
  return index;
}

// The grids brought up to the drawing state.
IndexDessin& suivre_dessin() {
  IndexDessin& ix = index_dessin();
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  // Nothing recorded since the last look, in a drawing that holds
  // something: the grids are as they were.
  if (!ix.en_cours && st.textes_places.size() == ix.nb_textes && st.marques_placees.size() == ix.nb_marques &&
      st.traits_places.size() == ix.nb_traits && ix.nb_textes + ix.nb_marques + ix.nb_traits > 0)
    return ix;
  const bool vide = st.textes_places.empty() && st.marques_placees.empty() && st.traits_places.empty();
  const std::array<double, 2> taille = svg_drawing_size();
  if (st.textes_places.size() < ix.nb_textes || st.marques_placees.size() < ix.nb_marques ||
      st.traits_places.size() < ix.nb_traits || (vide && taille != ix.taille) || ix.en_cours) {
    ix.en_cours = true;
    ix.textes = SvgPageGrid(taille[0], taille[1]);
    ix.marques = SvgPageGrid(taille[0], taille[1]);
    ix.traits = SvgPageGrid(taille[0], taille[1]);
    ix.couverture_textes = SvgPageCover(taille[0], taille[1]);
    ix.couverture_marques = SvgPageCover(taille[0], taille[1]);
    ix.couverture_traits = SvgPageCover(taille[0], taille[1]);
    ix.couverture_occupee = SvgPageCover(taille[0], taille[1]);
    ix.nb_textes = ix.nb_marques = ix.nb_traits = 0;
    ix.blocs.clear();
    ix.nb_marques_blocs = 0;
    ix.taille = taille;
  }
  ix.en_cours = true;
  // The covers allocate nothing once made: an item is counted once its
  // grid has filed it.
  for (; ix.nb_textes < st.textes_places.size(); ++ix.nb_textes) {
    ix.textes.ajouter_boite(st.textes_places[ix.nb_textes], static_cast<std::uint32_t>(ix.nb_textes));
    ix.couverture_textes.ajouter_boite(st.textes_places[ix.nb_textes]);
    ix.couverture_occupee.ajouter_boite(st.textes_places[ix.nb_textes]);
  }
  for (; ix.nb_marques < st.marques_placees.size(); ++ix.nb_marques) {
    ix.marques.ajouter_boite(st.marques_placees[ix.nb_marques], static_cast<std::uint32_t>(ix.nb_marques));
    ix.couverture_marques.ajouter_boite(st.marques_placees[ix.nb_marques]);
    ix.couverture_occupee.ajouter_boite(st.marques_placees[ix.nb_marques]);
  }
  for (; ix.nb_traits < st.traits_places.size(); ++ix.nb_traits) {
    ix.traits.ajouter_segment(st.traits_places[ix.nb_traits][0], st.traits_places[ix.nb_traits][1],
                              static_cast<std::uint32_t>(ix.nb_traits));
    ix.couverture_traits.ajouter_segment(st.traits_places[ix.nb_traits][0], st.traits_places[ix.nb_traits][1]);
  }
  ix.en_cours = false;
  return ix;
}

bool boite_finie(const SvgTextBox& b) {
  return std::isfinite(b.x0) && std::isfinite(b.x1) && std::isfinite(b.y0) && std::isfinite(b.y1) && b.x0 <= b.x1 &&
         b.y0 <= b.y1;
}

bool point_fini(const SvgPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The ranks, in increasing order, of the items of the grid that may meet
// the box, among the n filed; all of them for a box not finite.
const std::vector<std::uint32_t>& rangs_pres(IndexDessin& ix, const SvgPageGrid& grille, std::size_t n,
                                             const SvgTextBox& b) {
  if (boite_finie(b)) {
    grille.rangs_dans_boite(b, ix.rangs);
  } else {
    ix.rangs.resize(n);
    for (std::size_t k = 0; k < n; ++k) ix.rangs[k] = static_cast<std::uint32_t>(k);
  }
  return ix.rangs;
}

}  // namespace

void svg_record_text(const SvgTextBox& boite, std::string_view texte, bool tourne) {
  IndexDessin& ix = suivre_dessin();
  SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  // A text written at the place kept for it is recorded once: the first
  // box recorded within a hundredth of a pixel of it, among those near it.
  const std::string_view t = text::trim(texte);
  constexpr double PROCHE = 0.01;
  const SvgTextBox autour{boite.x0 - PROCHE, boite.x1 + PROCHE, boite.y0 - PROCHE, boite.y1 + PROCHE};
  for (const std::uint32_t k : rangs_pres(ix, ix.textes, ix.nb_textes, autour)) {
    if (k >= st.contenus_places.size()) break;
    const SvgTextBox& b = st.textes_places[k];
    if (std::fabs(b.x0 - boite.x0) < PROCHE && std::fabs(b.y0 - boite.y0) < PROCHE &&
        std::fabs(b.x1 - boite.x1) < PROCHE && std::fabs(b.y1 - boite.y1) < PROCHE &&
        (st.contenus_places[k] == t || st.contenus_places[k].empty())) {
      st.contenus_places[k] = std::string(t);
      return;
    }
  }
  st.textes_places.push_back(boite);
  st.contenus_places.emplace_back(text::trim(texte));
  st.textes_tournes.resize(st.textes_places.size() - 1, false);
  st.textes_tournes.push_back(tourne);
  suivre_dessin();
}

void svg_record_mark(const SvgTextBox& boite) {
  suivre_dessin();
  UTL_04_ETAT_DESSIN().marques_placees.push_back(boite);
  suivre_dessin();
}

void svg_record_line(const SvgPoint& a, const SvgPoint& b) {
  if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) {
    suivre_dessin();
    UTL_04_ETAT_DESSIN().traits_places.push_back({a, b});
    suivre_dessin();
  }
}

// The page area texts are placed in: the image and its 10-pixel strip,
// with the half pixel that the written values' rounding needs; the legend
// band below belongs to the legend.
bool svg_inside_image(const SvgTextBox& b, bool bande_legende) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  constexpr double JEU = 0.5;
  const double bas = bande_legende ? svg_drawing_size()[1] : st.GLB_TAILLE_IMAGE[1] + 10.0;
  return b.x0 >= JEU && b.y0 >= JEU && b.x1 <= st.GLB_TAILLE_IMAGE[0] + 10.0 - JEU && b.y1 <= bas - JEU;
}

// How much a box covers of what the drawing holds: the areas it shares
// with the texts and marks, and a text's area for each recorded line
// through it; 0 for a free box.
// Only what lies in the cells the box meets can share an area with it or
// run through it; the areas are added in the order the items were
// recorded, those of the items farther away adding nothing, so that the
// sum is the same to the last bit as over every item. The items of the
// cells are weighed as found (an item filed in several cells more than
// once), and those that cover some of the box put back in their order.
double svg_box_cover(const SvgTextBox& b) {
  IndexDessin& ix = suivre_dessin();
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const auto commun = [&b](const SvgTextBox& autre) {
    const double l = std::min(b.x1, autre.x1) - std::max(b.x0, autre.x0);
    const double h = std::min(b.y1, autre.y1) - std::max(b.y0, autre.y0);
    return l > SVG_CROSSING_TOLERANCE && h > SVG_CROSSING_TOLERANCE ? l * h : 0.0;
  };
  const auto traverse = [&](std::uint32_t k) {
    return svg_segment_crosses_box(st.traits_places[k][0], st.traits_places[k][1], b);
  };
  double c = 0.0;
  if (!boite_finie(b)) {
    for (const SvgTextBox& t : st.textes_places) c += commun(t);
    for (const SvgTextBox& m : st.marques_placees) c += commun(m);
    for (std::size_t k = 0; k < st.traits_places.size(); ++k)
      if (traverse(static_cast<std::uint32_t>(k))) c += (b.x1 - b.x0) * (b.y1 - b.y0);
    return c;
  }
  // Where the covers tell that nothing crosses the box, it covers nothing.
  if (ix.couverture_occupee.libre(b) && ix.couverture_traits.libre(b)) return 0.0;
  std::vector<std::uint32_t>& rangs = ix.rangs;
  const auto en_ordre = [&rangs]() {
    std::sort(rangs.begin(), rangs.end());
    rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
  };
  // The areas shared with the boxes of one kind (texts, marks) met in
  // their cells, added in the boxes' order.
  const auto ajouter_communs = [&](const auto& grille, const std::vector<SvgTextBox>& boites) {
    rangs.clear();
    static_cast<void>(grille.dans_boite(b, [&](std::uint32_t k) {
      if (commun(boites[k]) > 0.0) rangs.push_back(k);
      return false;
    }));
    en_ordre();
    for (const std::uint32_t k : rangs) c += commun(boites[k]);
  };
  ajouter_communs(ix.textes, st.textes_places);
  ajouter_communs(ix.marques, st.marques_placees);
  rangs.clear();
  static_cast<void>(ix.traits.dans_boite(b, [&](std::uint32_t k) {
    if (traverse(k)) rangs.push_back(k);
    return false;
  }));
  en_ordre();
  for (std::size_t n = 0; n < rangs.size(); ++n) c += (b.x1 - b.x0) * (b.y1 - b.y0);
  return c;
}

bool svg_box_free(const SvgTextBox& boite) {
  if (!svg_inside_image(boite)) return false;
  if (!boite_finie(boite)) return svg_box_cover(boite) <= 0.0;
  // What svg_box_cover would weigh, the first item found over the box
  // ending the look: a text or a mark crossing it, a line through it.
  // The covers answer first; the items of the grids' cells are looked at
  // only where they cannot tell.
  const IndexDessin& ix = suivre_dessin();
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  if (ix.couverture_occupee.croise(boite)) return false;
  const bool occupee_libre = ix.couverture_occupee.libre(boite);
  if (!occupee_libre && !ix.couverture_textes.libre(boite) &&
      ix.textes.dans_boite(boite, [&](std::uint32_t k) { return svg_boxes_cross(boite, st.textes_places[k]); }))
    return false;
  if (!occupee_libre && !ix.couverture_marques.libre(boite) &&
      ix.marques.dans_boite(boite, [&](std::uint32_t k) { return svg_boxes_cross(boite, st.marques_placees[k]); }))
    return false;
  return ix.couverture_traits.libre(boite) || !ix.traits.dans_boite(boite, [&](std::uint32_t k) {
    return svg_segment_crosses_box(st.traits_places[k][0], st.traits_places[k][1], boite);
  });
}

bool svg_box_surely_taken(const SvgTextBox& boite) {
  const IndexDessin& ix = suivre_dessin();
  return ix.couverture_occupee.croise(boite);
}

bool svg_segment_free(const SvgPoint& a, const SvgPoint& b) {
  const IndexDessin& ix = suivre_dessin();
  const std::vector<SvgTextBox>& textes = UTL_04_ETAT_DESSIN().textes_places;
  if (!point_fini(a) || !point_fini(b)) {
    for (const SvgTextBox& t : textes)
      if (svg_segment_crosses_box(a, b, t)) return false;
    return true;
  }
  return !ix.textes.le_long_du_segment(a, b, [&](std::uint32_t k) { return svg_segment_crosses_box(a, b, textes[k]); });
}


namespace {

// A direction's place along the diamond |x| + |y| = 1, in quarter turns
// from the page's x axis turning towards its top (the page's y runs down):
// in [0, 4), growing with the angle as the angle does.
constexpr double TOUR = 4.0;
constexpr double LARGEUR_SECTEUR = TOUR / static_cast<double>(SvgLeaderReach::SECTEURS);

double direction(double dx, double dy) {
  const double x = dx, y = -dy;
  const double s = std::fabs(x) + std::fabs(y);
  if (!(s > 0.0)) return 0.0;
  const double q = y / s;
  if (x >= 0.0) return y >= 0.0 ? q : TOUR + q;
  return 2.0 - q;
}

// The difference of two directions brought within half a turn.
double ecart_direction(double a, double b) {
  double d = a - b;
  if (d > TOUR / 2.0) d -= TOUR;
  if (d < -TOUR / 2.0) d += TOUR;
  return d;
}

}  // namespace

SvgLeaderReach::SvgLeaderReach(const SvgPoint& centre)
    : centre_(centre), loin_(SECTEURS, std::numeric_limits<double>::infinity()) {}

template <typename F>
void SvgLeaderReach::secteurs_entre(double a0, double a1, F&& f) const {
  if (!std::isfinite(a0) || !std::isfinite(a1) || !(a1 - a0 < TOUR / 2.0)) return;
  const double debut = std::ceil(a0 / LARGEUR_SECTEUR), fin = std::floor(a1 / LARGEUR_SECTEUR) - 1.0;
  if (fin < debut) return;
  const auto n = static_cast<std::int64_t>(SECTEURS);
  for (auto k = static_cast<std::int64_t>(debut); k <= static_cast<std::int64_t>(fin); ++k)
    f(static_cast<std::size_t>(((k % n) + n) % n));
}

void SvgLeaderReach::borner(std::size_t k, double t) { loin_[k] = std::min(loin_[k], t); }

double SvgLeaderReach::plus_loin() const { return *std::max_element(loin_.begin(), loin_.end()); }

void SvgLeaderReach::bloquer_boite(const SvgTextBox& b) {
  // The box as svg_segment_crosses_box weighs it, shrunk by the play.
  constexpr double R = RETRAIT_PORTEE;
  const double x0 = b.x0 + R, x1 = b.x1 - R, y0 = b.y0 + R, y1 = b.y1 - R;
  if (!(x0 < x1) || !(y0 < y1) || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) ||
      !std::isfinite(y1) || !point_fini(centre_))
    return;
  const double cx = centre_.x, cy = centre_.y;
  // A box about the centre spans every direction: no sector's bound is
  // told by it.
  if (x0 <= cx && cx <= x1 && y0 <= cy && cy <= y1) return;
  // A ray from the centre that meets the box enters it on a side facing
  // the centre: no farther than the farthest corner of those sides (the
  // corner opposite the nearest one is on none of them).
  const double xp = cx < x0 ? x0 : x1, xl = cx < x0 ? x1 : x0;
  const double yp = cy < y0 ? y0 : y1, yl = cy < y0 ? y1 : y0;
  const auto d2 = [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy); };
  double loin2 = 0.0;
  if (cx >= x0 && cx <= x1)
    loin2 = std::max(d2(x0, yp), d2(x1, yp));
  else if (cy >= y0 && cy <= y1)
    loin2 = std::max(d2(xp, y0), d2(xp, y1));
  else
    loin2 = std::max({d2(xp, yp), d2(xl, yp), d2(xp, yl)});
  const double loin = std::sqrt(loin2);
  const double mx = 0.5 * (x0 + x1) - cx, my = 0.5 * (y0 + y1) - cy;
  const double milieu = direction(mx, my);
  // A box behind others (a row of bars' dots seen along the row) bounds
  // nothing nearer than they did at its ends and middle: it is passed over.
  const auto deja = [&](double a) {
    const double v = std::floor(a / LARGEUR_SECTEUR);
    if (!std::isfinite(v)) return true;
    const auto n = static_cast<std::int64_t>(SECTEURS);
    const auto k = static_cast<std::int64_t>(v);
    return loin_[static_cast<std::size_t>(((k % n) + n) % n)] <= loin;
  };
  if (deja(milieu)) {
    // Its directions lie within its half diagonal's angle of its middle's
    // (a quarter turn along the diamond is at least a right angle's
    // radians; 1.6 bounds asin(s) / s for s up to a half), so that its ends
    // are looked at without their corners.
    const double demi2 = 0.25 * ((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)), m2 = mx * mx + my * my;
    if (demi2 < 0.25 * m2) {
      const double angle = 1.6 * std::sqrt(demi2 / m2);
      if (deja(milieu - angle) && deja(milieu + angle)) return;
    }
  }
  // The directions of its corners about that of its middle: the box, off
  // the centre, spans less than half a turn.
  double e0 = 0.0, e1 = 0.0;
  for (const SvgPoint& q : {SvgPoint{x0, y0}, SvgPoint{x1, y0}, SvgPoint{x0, y1}, SvgPoint{x1, y1}}) {
    const double e = ecart_direction(direction(q.x - cx, q.y - cy), milieu);
    e0 = std::min(e0, e);
    e1 = std::max(e1, e);
  }
  if (deja(milieu) && deja(milieu + e0) && deja(milieu + e1)) return;
  secteurs_entre(milieu + e0, milieu + e1, [&](std::size_t k) { borner(k, loin); });
}

void SvgLeaderReach::bloquer_segment(const SvgPoint& a, const SvgPoint& b) {
  if (!point_fini(a) || !point_fini(b) || !point_fini(centre_)) return;
  // A line within the tolerance of the centre is one the leader starts on.
  if (!(svg_distance_to_segment(centre_, a, b) > SVG_CROSSING_TOLERANCE + JEU_PORTEE)) return;
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  if (!(l > 2.0 * JEU_PORTEE)) return;
  // The segment shortened by the play at each end; a ray from the centre
  // that meets it does so no farther than its farther end.
  const SvgPoint u{(b.x - a.x) / l, (b.y - a.y) / l};
  const SvgPoint p{a.x + JEU_PORTEE * u.x - centre_.x, a.y + JEU_PORTEE * u.y - centre_.y};
  const SvgPoint q{b.x - JEU_PORTEE * u.x - centre_.x, b.y - JEU_PORTEE * u.y - centre_.y};
  const double loin = std::sqrt(std::max(p.x * p.x + p.y * p.y, q.x * q.x + q.y * q.y));
  const double da = direction(p.x, p.y);
  const double e = ecart_direction(direction(q.x, q.y), da);
  secteurs_entre(da + std::min(e, 0.0), da + std::max(e, 0.0), [&](std::size_t k) { borner(k, loin); });
}

bool SvgLeaderReach::bloque(const SvgPoint& bout) const {
  const double dx = bout.x - centre_.x, dy = bout.y - centre_.y;
  const double l2 = dx * dx + dy * dy;
  if (!(l2 > JEU_PORTEE * JEU_PORTEE) || !std::isfinite(l2)) return false;
  const double v = direction(dx, dy) / LARGEUR_SECTEUR;
  const std::size_t k = v >= static_cast<double>(SECTEURS - 1) ? SECTEURS - 1 : static_cast<std::size_t>(v);
  const double borne = loin_[k] + JEU_PORTEE;
  return l2 > borne * borne;
}

namespace {

// Whether a leader's reach files the mark: one drawn too small to be run
// through (a bar's dot two pixels wide) is passed over, as one not finite.
bool marque_a_borner(const SvgTextBox& m) {
  return boite_finie(m) && m.x1 - m.x0 > 2.0 * SVG_CROSSING_TOLERANCE && m.y1 - m.y0 > 2.0 * SVG_CROSSING_TOLERANCE;
}

// Along a row (ligne) or a column: a box's start and end along it, and its
// sides across it.
double debut_le_long(const SvgTextBox& b, bool ligne) { return ligne ? b.x0 : b.y0; }
double fin_le_long(const SvgTextBox& b, bool ligne) { return ligne ? b.x1 : b.y1; }
std::pair<double, double> cotes_en_travers(const SvgTextBox& b, bool ligne) {
  return ligne ? std::pair{b.y0, b.y1} : std::pair{b.x0, b.x1};
}

// A run of marks of one row (column) that their boxes, shrunk by a leader's
// reach, cover without a gap: its extent [lo, hi] along the row.
struct Suite {
  double lo = 0.0, hi = 0.0;
  bool vide = true;
  // Whether the mark, shrunk, keeps some length along the row: one that
  // its shrinking empties joins no run.
  static bool retenue(const SvgTextBox& m, bool ligne) {
    constexpr double R = RETRAIT_PORTEE;
    return debut_le_long(m, ligne) + R < fin_le_long(m, ligne) - R;
  }
  // Whether the mark, shrunk, meets or touches the run so shrunk: the run
  // with it is then covered without a gap.
  bool prolonge(const SvgTextBox& m, bool ligne) const {
    constexpr double R = RETRAIT_PORTEE;
    return !vide && retenue(m, ligne) && debut_le_long(m, ligne) + R <= hi - R && lo + R <= fin_le_long(m, ligne) - R;
  }
  void ajouter(const SvgTextBox& m, bool ligne) {
    const double d = debut_le_long(m, ligne), f = fin_le_long(m, ligne);
    lo = vide ? d : std::min(lo, d);
    hi = vide ? f : std::max(hi, f);
    vide = false;
  }
};

// The marks of the page that a leader's reach files, grouped in blocks: a
// row (or a column) of bars drawn closer than their discs' width, recorded
// one after another, is filed as a handful of boxes instead of one a bar.
// A block is at most twice as long as it is high (wide), so that the bound
// of its box seen from off its row stays near its marks'. Each mark is
// looked at once or twice: the blocks hold no more than their ends.
void grouper_marques(IndexDessin& ix, const std::vector<SvgTextBox>& marques) {
  ix.blocs.clear();
  ix.nb_marques_blocs = ix.nb_marques;
  const std::size_t n = ix.nb_marques;
  for (std::size_t i = 0; i < n;) {
    const SvgTextBox& premiere = marques[i];
    std::size_t fin = i + 1;
    bool le_long = true;
    Suite bloc;
    for (const bool ligne : {true, false}) {
      const auto cote = cotes_en_travers(premiere, ligne);
      const double longueur_max = 2.0 * (cote.second - cote.first);
      if (!marque_a_borner(premiere) || !Suite::retenue(premiere, ligne)) continue;
      Suite s;
      s.ajouter(premiere, ligne);
      std::size_t j = i + 1;
      for (; j < n; ++j) {
        const SvgTextBox& m = marques[j];
        if (!marque_a_borner(m) || cotes_en_travers(m, ligne) != cote || !s.prolonge(m, ligne) ||
            !(std::max(s.hi, fin_le_long(m, ligne)) - std::min(s.lo, debut_le_long(m, ligne)) <= longueur_max))
          break;
        s.ajouter(m, ligne);
      }
      if (j > fin) {
        fin = j;
        le_long = ligne;
        bloc = s;
      }
    }
    if (fin - i >= 2) {
      const auto cote = cotes_en_travers(premiere, le_long);
      const SvgTextBox b = le_long ? SvgTextBox{bloc.lo, bloc.hi, cote.first, cote.second}
                                   : SvgTextBox{cote.first, cote.second, bloc.lo, bloc.hi};
      ix.blocs.push_back({b, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(fin), le_long, 0});
    }
    i = fin;
  }
}

}  // namespace

SvgLeaderReach svg_leader_reach(const SvgPoint& centre, double distance) {
  SvgLeaderReach portee(centre);
  if (!point_fini(centre) || !(distance > 0.0)) return portee;
  IndexDessin& ix = suivre_dessin();
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const SvgTextBox zone{centre.x - distance, centre.x + distance, centre.y - distance, centre.y + distance};
  if (!boite_finie(zone)) return portee;
  // Every text, every mark but those that hold the centre, every line but
  // those the centre lies on, within reach.
  for (const std::uint32_t k : rangs_pres(ix, ix.textes, ix.nb_textes, zone))
    portee.bloquer_boite(st.textes_places[k]);
  const auto tient = [&centre](const SvgTextBox& m) {
    return m.x0 <= centre.x && centre.x <= m.x1 && m.y0 <= centre.y && centre.y <= m.y1;
  };
  // The marks in blocks, grouped anew once those recorded since outnumber
  // those grouped.
  if (ix.nb_marques > 2 * ix.nb_marques_blocs) grouper_marques(ix, st.marques_placees);
  const std::uint64_t cette_portee = ++ix.portees;
  // The block of a mark, where it is in one: most often the block of the
  // mark looked at just before.
  std::size_t dernier = ix.blocs.size();
  const auto bloc_de = [&](std::uint32_t k) -> BlocMarques* {
    if (k >= ix.nb_marques_blocs) return nullptr;
    if (dernier < ix.blocs.size() && ix.blocs[dernier].debut <= k && k < ix.blocs[dernier].fin)
      return &ix.blocs[dernier];
    const auto b = std::upper_bound(ix.blocs.begin(), ix.blocs.end(), k,
                                    [](std::uint32_t r, const BlocMarques& bloc) { return r < bloc.debut; });
    if (b == ix.blocs.begin() || !(k < std::prev(b)->fin)) return nullptr;
    dernier = static_cast<std::size_t>(std::prev(b) - ix.blocs.begin());
    return &ix.blocs[dernier];
  };
  // A block that holds no mark holding the centre is filed whole; in one
  // that may, the runs of its marks between those that hold it.
  const auto filer_bloc = [&](const BlocMarques& bloc) {
    if (!tient(bloc.boite)) {
      portee.bloquer_boite(bloc.boite);
      return;
    }
    const auto cote = cotes_en_travers(bloc.boite, bloc.ligne);
    Suite suite;
    const auto filer_suite = [&] {
      if (!suite.vide)
        portee.bloquer_boite(bloc.ligne ? SvgTextBox{suite.lo, suite.hi, cote.first, cote.second}
                                        : SvgTextBox{cote.first, cote.second, suite.lo, suite.hi});
      suite = Suite{};
    };
    for (std::uint32_t i = bloc.debut; i < bloc.fin; ++i) {
      const SvgTextBox& m = st.marques_placees[i];
      if (tient(m)) {
        filer_suite();
        continue;
      }
      if (!suite.prolonge(m, bloc.ligne)) filer_suite();
      suite.ajouter(m, bloc.ligne);
    }
    filer_suite();
  };
  // The marks of the cells about the centre first: those nearer hide those
  // behind them. Each block is filed once.
  const auto marques = [&](const SvgTextBox& ou) {
    static_cast<void>(ix.marques.dans_boite(ou, [&](std::uint32_t k) {
      if (BlocMarques* bloc = bloc_de(k)) {
        if (bloc->vu != cette_portee) {
          bloc->vu = cette_portee;
          filer_bloc(*bloc);
        }
        return false;
      }
      const SvgTextBox& m = st.marques_placees[k];
      if (marque_a_borner(m) && !tient(m)) portee.bloquer_boite(m);
      return false;
    }));
  };
  marques({centre.x, centre.x, centre.y, centre.y});
  marques(zone);
  for (const std::uint32_t k : rangs_pres(ix, ix.traits, ix.nb_traits, zone))
    portee.bloquer_segment(st.traits_places[k][0], st.traits_places[k][1]);
  return portee;
}

bool svg_same_box(const SvgTextBox& a, const SvgTextBox& b) {
  return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1;
}

// A mark the leader runs through, or a line it crosses, meets it in a cell
// the leader meets: only those are looked at.
bool svg_leader_clear(const SvgPoint& marque, const SvgPoint& bout, const SvgLeaderAllowance& permis) {
  const IndexDessin& ix = suivre_dessin();
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const std::vector<SvgTextBox>& propres = permis.propres;
  const auto sur_une_marque = [&](std::uint32_t k) {
    const SvgTextBox& m = st.marques_placees[k];
    // The marks it starts from: its own where they are known, else those
    // that hold its start.
    const bool depart = propres.empty()
                            ? m.x0 <= marque.x && marque.x <= m.x1 && m.y0 <= marque.y && marque.y <= m.y1
                            : std::any_of(propres.begin(), propres.end(),
                                          [&m](const SvgTextBox& p) { return svg_same_box(m, p); });
    if (depart || (permis.marque_permise && permis.marque_permise(k))) return false;
    return svg_segment_crosses_box(marque, bout, m);
  };
  const auto a_travers_un_trait = [&](std::uint32_t k) {
    if (k < permis.traits_permis) return false;
    const SvgPoint& a = st.traits_places[k][0];
    const SvgPoint& e = st.traits_places[k][1];
    return svg_distance_to_segment(marque, a, e) > SVG_CROSSING_TOLERANCE && svg_segments_cross(marque, bout, a, e);
  };
  if (!point_fini(marque) || !point_fini(bout)) {
    for (std::size_t k = 0; k < st.marques_placees.size(); ++k)
      if (sur_une_marque(static_cast<std::uint32_t>(k))) return false;
    for (std::size_t k = 0; k < st.traits_places.size(); ++k)
      if (a_travers_un_trait(static_cast<std::uint32_t>(k))) return false;
    return true;
  }
  return !ix.marques.le_long_du_segment(marque, bout, sur_une_marque) &&
         !ix.traits.le_long_du_segment(marque, bout, a_travers_un_trait);
}

bool svg_leader_clear(const SvgPoint& marque, const SvgPoint& bout, const std::vector<SvgTextBox>& propres) {
  SvgLeaderAllowance permis;
  permis.propres = propres;
  return svg_leader_clear(marque, bout, permis);
}

bool svg_leader_reads_clear(const SvgPoint& marque, const SvgPoint& bout, const SvgTextBox& sa_boite,
                            const SvgLeaderAllowance& permis) {
  return !svg_segment_crosses_box(marque, bout, sa_boite) && svg_segment_free(marque, bout) &&
         svg_leader_clear(marque, bout, permis);
}

bool svg_graduation_reads_as_own(const SvgTextBox& b, const SvgAxisTick& t) {
  if (!boite_finie(b) || !std::isfinite(t.axe) || !std::isfinite(t.repere)) return false;
  // Across the axis: the box within reach of the axis line.
  const double lo = t.axe_x ? b.y0 : b.x0, hi = t.axe_x ? b.y1 : b.x1;
  const double ecart = t.axe < lo ? lo - t.axe : (t.axe > hi ? t.axe - hi : 0.0);
  if (ecart > SVG_GRADUATION_REACH) return false;
  if (t.axe_x) {
    // Along the x axis: the tick's line runs through the turned label, or
    // beside it within a quarter of its height (a label lifted off its
    // tick's line by a share of the step).
    const double jeu = std::max(SVG_CROSSING_TOLERANCE, 0.25 * (b.x1 - b.x0));
    return b.x0 - jeu <= t.repere && t.repere <= b.x1 + jeu;
  }
  // Along the y axis, by the label's base line (its box less the descent
  // and the outline): a positive value's stands above its tick, a negative
  // value's below it, each within an em and a half of it (the digits of a
  // label below its tick then stand beside it, as the placer writes them);
  // the origin's either way.
  const double em = std::max(b.y1 - b.y0 - 2.0 * SVG_TEXT_OUTLINE_PX, 0.0) / (SVG_TEXT_ASCENT_EM + SVG_TEXT_DESCENT_EM);
  const double base = b.y1 - SVG_TEXT_OUTLINE_PX - SVG_TEXT_DESCENT_EM * em;
  constexpr double JEU = 0.5;
  const bool dessus = base <= t.repere + JEU && base >= t.repere - 1.5 * em;
  const bool dessous = base >= t.repere - JEU && base <= t.repere + 1.5 * em;
  if (t.valeur > 0.0) return dessus;
  if (t.valeur < 0.0) return dessous;
  return dessus || dessous;
}

bool svg_row_runs_together(const SvgTextBox& a, const SvgTextBox& b, bool tourne) {
  if (!boite_finie(a) || !boite_finie(b)) return false;
  // Along the row (x for flat texts, y for turned ones), and across it.
  const double a0 = tourne ? a.y0 : a.x0, a1 = tourne ? a.y1 : a.x1, b0 = tourne ? b.y0 : b.x0;
  const double b1 = tourne ? b.y1 : b.x1;
  const double c0 = tourne ? a.x0 : a.y0, c1 = tourne ? a.x1 : a.y1, d0 = tourne ? b.x0 : b.y0;
  const double d1 = tourne ? b.x1 : b.y1;
  const double commun = std::min(c1, d1) - std::max(c0, d0);
  const double plus_petite = std::min(c1 - c0, d1 - d0);
  if (!(plus_petite > 0.0) || commun < 0.5 * plus_petite) return false;
  return std::max(a0, b0) - std::min(a1, b1) < SVG_ROW_SPACE;
}

bool svg_row_spaced(const SvgTextBox& b, bool tourne) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  if (!boite_finie(b)) return true;
  const IndexDessin& ix = suivre_dessin();
  // A text of its row less than the space apart crosses the box grown by
  // the space and the tolerance: where none can, the row is spaced.
  constexpr double LARGE = SVG_ROW_SPACE + SVG_CROSSING_TOLERANCE + 0.01;
  if (ix.couverture_textes.libre({b.x0 - LARGE, b.x1 + LARGE, b.y0 - LARGE, b.y1 + LARGE})) return true;
  const SvgTextBox autour{b.x0 - SVG_ROW_SPACE, b.x1 + SVG_ROW_SPACE, b.y0 - SVG_ROW_SPACE, b.y1 + SVG_ROW_SPACE};
  return !ix.textes.dans_boite(autour, [&](std::uint32_t k) {
    const SvgTextBox& t = st.textes_places[k];
    // Texts read the other way, and the text itself recorded already (a
    // place kept for it), are no neighbours in its row.
    const bool t_tourne = k < st.textes_tournes.size() && st.textes_tournes[k];
    if (t_tourne != tourne || svg_same_box(t, b)) return false;
    return !svg_boxes_cross(t, b) && svg_row_runs_together(t, b, tourne);
  });
}

double svg_mark_gap(const SvgTextBox& b, const SvgTextBox& m) {
  const double cx = 0.5 * (m.x0 + m.x1), cy = 0.5 * (m.y0 + m.y1);
  return std::hypot(std::max({b.x0 - cx, 0.0, cx - b.x1}), std::max({b.y0 - cy, 0.0, cy - b.y1}));
}

SvgTextBox svg_least_box(const SvgTextBox& b, std::string_view texte, double taille_px, bool gras) {
  const double o = SVG_TEXT_OUTLINE_PX;
  const double x0 = b.x0 + o;
  return {x0, std::max(x0, std::min(b.x1 - o, x0 + svg_text_least_width(texte, taille_px, gras))), b.y0 + o,
          std::max(b.y0 + o, b.y1 - o)};
}

SvgTextBox svg_least_glyphs(const SvgTextBox& m) {
  const double em = (m.y1 - m.y0) / (SVG_TEXT_ASCENT_EM + SVG_TEXT_DESCENT_EM);
  const double base = m.y1 - SVG_TEXT_DESCENT_EM * em;
  return {m.x0, m.x1, base - SVG_TEXT_LEAST_ASCENT_EM * em, base + SVG_TEXT_LEAST_DESCENT_EM * em};
}

namespace {

// The squares of the distances from the centre of the mark to the box and
// to the box's centre: the rule compares distances by their squares, so
// that a look over many marks takes no square root.
double ecart2(const SvgTextBox& b, const SvgTextBox& m) {
  const double cx = 0.5 * (m.x0 + m.x1), cy = 0.5 * (m.y0 + m.y1);
  const double dx = std::max({b.x0 - cx, 0.0, cx - b.x1}), dy = std::max({b.y0 - cy, 0.0, cy - b.y1});
  return dx * dx + dy * dy;
}
double ecart_centres2(const SvgTextBox& b, const SvgTextBox& m) {
  const double dx = 0.5 * (m.x0 + m.x1) - 0.5 * (b.x0 + b.x1), dy = 0.5 * (m.y0 + m.y1) - 0.5 * (b.y0 + b.y1);
  return dx * dx + dy * dy;
}

// A text read by the marks: its box as wide and as narrow as a browser
// draws it, and for each the distance from it to the nearest own mark's
// centre, and from its centre to the nearest own mark's centre (squared),
// and the square of the own distance and the tie.
struct Lecture {
  SvgTextBox boites[2];
  double propres[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  double propres2[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  double egales2[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  double centres2[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  // The farthest a mark's centre may lie from the page box and read as
  // near as the own marks'.
  double portee() const { return std::max(propres[0], propres[1]) + SVG_READING_TIE; }
  // Whether the mark reads as near as the own marks, drawn either way:
  // nearer or as near, or farther within the tie but nearer to the text's
  // centre.
  bool lu_aussi_pres(const SvgTextBox& m) const {
    for (int i = 0; i < 2; ++i) {
      const double d2 = ecart2(boites[i], m);
      if (d2 <= propres2[i] || (d2 <= egales2[i] && ecart_centres2(boites[i], m) <= centres2[i])) return true;
    }
    return false;
  }
};

// The text read as drawn at its page box b and at its least glyphs' box.
Lecture lecture(const SvgTextBox& b, const SvgTextBox& glyphes, const std::vector<SvgTextBox>& propres) {
  Lecture l{{b, glyphes}};
  for (int i = 0; i < 2; ++i) {
    for (const SvgTextBox& m : propres) {
      l.propres2[i] = std::min(l.propres2[i], ecart2(l.boites[i], m));
      l.centres2[i] = std::min(l.centres2[i], ecart_centres2(l.boites[i], m));
    }
    l.propres[i] = std::sqrt(l.propres2[i]);
    l.egales2[i] = (l.propres[i] + SVG_READING_TIE) * (l.propres[i] + SVG_READING_TIE);
  }
  return l;
}

bool parmi(const SvgTextBox& m, const std::vector<SvgTextBox>& propres) {
  return std::any_of(propres.begin(), propres.end(), [&m](const SvgTextBox& p) { return svg_same_box(m, p); });
}


// Whether the text reads as its own marks' among the page's marks near it,
// and stands over none; the marks d_abord (among the page's) looked at
// first.
bool lu_comme_sien(const SvgTextBox& b, const SvgTextBox& glyphes, const std::vector<SvgTextBox>& propres,
                   const std::vector<SvgTextBox>& d_abord = {}) {
  if (propres.empty() || !boite_finie(b) || !boite_finie(glyphes)) return false;
  const IndexDessin& ix = suivre_dessin();
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const Lecture l = lecture(b, glyphes, propres);
  const double portee = l.portee();
  if (!std::isfinite(portee)) return false;
  // A mark whose centre lies within reach of the page box meets the box
  // grown by it: only those are looked at.
  const SvgTextBox autour{b.x0 - portee, b.x1 + portee, b.y0 - portee, b.y1 + portee};
  const auto contre = [&](const SvgTextBox& m) {
    // A mark whose centre lies beyond the reach along either axis is
    // farther, and over no part of the box.
    const double cx = 0.5 * (m.x0 + m.x1), cy = 0.5 * (m.y0 + m.y1);
    if (cx < autour.x0 || cx > autour.x1 || cy < autour.y0 || cy > autour.y1) return svg_boxes_cross(m, b);
    if (svg_boxes_cross(m, b)) return true;
    return !parmi(m, propres) && l.lu_aussi_pres(m);
  };
  if (std::any_of(d_abord.begin(), d_abord.end(), contre)) return false;
  return !ix.marques.dans_boite(autour, [&](std::uint32_t k) { return contre(st.marques_placees[k]); });
}

}  // namespace

bool svg_marks_told_apart(const std::vector<SvgTextBox>& propres, const std::vector<SvgTextBox>& autres) {
  return std::none_of(autres.begin(), autres.end(), [&propres](const SvgTextBox& m) {
    const double cx = 0.5 * (m.x0 + m.x1), cy = 0.5 * (m.y0 + m.y1);
    return !parmi(m, propres) && std::any_of(propres.begin(), propres.end(), [cx, cy](const SvgTextBox& p) {
      const double dx = cx - 0.5 * (p.x0 + p.x1), dy = cy - 0.5 * (p.y0 + p.y1);
      return dx * dx + dy * dy <= SVG_READING_TIE * SVG_READING_TIE;
    });
  });
}

bool svg_reads_as_own_mark(const SvgTextBox& b, const SvgTextBox& moindre, const std::vector<SvgTextBox>& propres) {
  return lu_comme_sien(b, svg_least_glyphs(moindre), propres);
}

bool svg_reads_as_own_mark(const SvgTextBox& b, const std::vector<SvgTextBox>& propres) {
  return lu_comme_sien(b, b, propres);
}

bool svg_reads_as_own_mark(const SvgTextBox& b, const SvgTextBox& moindre, const std::vector<SvgTextBox>& propres,
                           const std::vector<SvgTextBox>& d_abord) {
  return lu_comme_sien(b, svg_least_glyphs(moindre), propres, d_abord);
}

void svg_marks_meeting(const SvgTextBox& zone, std::vector<SvgTextBox>& marques) {
  marques.clear();
  IndexDessin& ix = suivre_dessin();
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  for (const std::uint32_t k : rangs_pres(ix, ix.marques, ix.nb_marques, zone)) {
    const SvgTextBox& m = st.marques_placees[k];
    if (m.x0 <= zone.x1 && zone.x0 <= m.x1 && m.y0 <= zone.y1 && zone.y0 <= m.y1) marques.push_back(m);
  }
}

bool svg_text_written_at(std::string_view texte, const SvgTextBox& boite, double proche) {
  IndexDessin& ix = suivre_dessin();
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const std::string_view t = text::trim(texte);
  if (t.empty()) return false;
  const SvgTextBox autour{boite.x0 - proche, boite.x1 + proche, boite.y0 - proche, boite.y1 + proche};
  for (const std::uint32_t k : rangs_pres(ix, ix.textes, ix.nb_textes, autour)) {
    if (k >= st.contenus_places.size()) break;
    const SvgTextBox& b = st.textes_places[k];
    if (st.contenus_places[k] == t && std::fabs(b.x0 - boite.x0) < proche && std::fabs(b.y0 - boite.y0) < proche &&
        std::fabs(b.x1 - boite.x1) < proche)
      return true;
  }
  return false;
}

// Whether a graduation's box at a place would mix the two axes' labels: an
// x graduation within the column of the y graduations about its height,
// or a y graduation that would widen that column over an x graduation.
bool svg_graduation_mixes_axes(const SvgTextBox& b, bool graduation_x, bool graduation_y) {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  if (graduation_x) {
    const std::optional<SvgTextBox> colonne = svg_y_labels_column(st.graduations_y, b);
    if (colonne && svg_boxes_cross(b, *colonne)) return true;
  }
  if (graduation_y && !st.graduations_x_placees.empty()) {
    std::vector<SvgTextBox> avec = st.graduations_y_ecrites;
    avec.push_back(b);
    for (const SvgTextBox& x : st.graduations_x_placees) {
      const std::optional<SvgTextBox> colonne = svg_y_labels_column(avec, x);
      if (colonne && svg_boxes_cross(*colonne, x)) return true;
    }
  }
  return false;
}


std::optional<SvgTextBox> svg_y_labels_column(const std::vector<SvgTextBox>& etiquettes_y,
                                              const SvgTextBox& b) {
  // The labels beside the box's height, and the nearest wholly above and
  // wholly below it: the box stands between those two in the column. Labels
  // at one height (a label's kept place and the place it was written at,
  // across the axis) are all that nearest one.
  std::optional<SvgTextBox> colonne;
  const auto ajouter = [&colonne](const SvgTextBox& e) {
    colonne = colonne ? svg_box_union(*colonne, e) : e;
  };
  double bas_dessus = -std::numeric_limits<double>::infinity();
  double haut_dessous = std::numeric_limits<double>::infinity();
  for (const SvgTextBox& e : etiquettes_y) {
    if (e.y1 <= b.y0)
      bas_dessus = std::max(bas_dessus, e.y1);
    else if (e.y0 >= b.y1)
      haut_dessous = std::min(haut_dessous, e.y0);
    else
      ajouter(e);
  }
  constexpr double MEME_HAUTEUR = 0.5;
  for (const SvgTextBox& e : etiquettes_y)
    if ((e.y1 <= b.y0 && e.y1 >= bas_dessus - MEME_HAUTEUR) || (e.y0 >= b.y1 && e.y0 <= haut_dessous + MEME_HAUTEUR))
      ajouter(e);
  return colonne;
}

bool svg_nearer_own_marks(const std::vector<SvgTextBox>& boites, const std::vector<SvgTextBox>& moindres,
                          const std::vector<SvgTextBox>& propres, const std::vector<SvgTextBox>& marques) {
  // Each line of a block is read alone: each lies nearer one of the marks
  // it names than any other, by the reading margin.
  for (std::size_t i = 0; i < boites.size(); ++i) {
    const SvgTextBox& b = boites[i];
    const Lecture l = lecture(b, i < moindres.size() ? svg_least_glyphs(moindres[i]) : b, propres);
    for (const SvgTextBox& m : marques)
      if (!parmi(m, propres) && l.lu_aussi_pres(m)) return false;
  }
  return true;
}


// Whether two page segments cross (touching at an end counts).
bool svg_segments_cross(const SvgPoint& a, const SvgPoint& b, const SvgPoint& c, const SvgPoint& d) {
  const auto cote = [](const SvgPoint& o, const SvgPoint& p, const SvgPoint& q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  const double d1 = cote(c, d, a), d2 = cote(c, d, b), d3 = cote(a, b, c), d4 = cote(a, b, d);
  if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0)))
    return true;
  const auto sur = [](const SvgPoint& o, const SvgPoint& p, const SvgPoint& q) {
    return std::min(o.x, p.x) <= q.x && q.x <= std::max(o.x, p.x) && std::min(o.y, p.y) <= q.y &&
           q.y <= std::max(o.y, p.y);
  };
  return (d1 == 0.0 && sur(c, d, a)) || (d2 == 0.0 && sur(c, d, b)) || (d3 == 0.0 && sur(a, b, c)) ||
         (d4 == 0.0 && sur(a, b, d));
}

// The distance from the point to the segment.
double svg_distance_to_segment(const SvgPoint& p, const SvgPoint& a, const SvgPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  const double t = l2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

}  // namespace kvo
