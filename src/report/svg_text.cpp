#include "report/svg_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

#include "core/channel.h"
#include "core/format.h"
#include "core/text.h"
#include "report/html_escape.h"
#include "report/svg_internal.h"
#include "report/svg_lines.h"

namespace kvo {

using svg_detail::page_text;

namespace {

// Width of the work text that the text is escaped in.
constexpr std::size_t LONGUEUR_TEXTE = 500;

// The advance, in hundredths of an em, of each printable ASCII character
// from the blank to '~' (order of the character codes): the larger of its
// advances in the fonts browsers draw SVG text with by default (DejaVu Sans
// and Serif, Liberation Sans and Serif, the metrics of Arial and Times).
constexpr std::array<std::uint8_t, 95> AVANCES_CENTIEMES{
    32, 41, 46, 84, 64, 95, 89, 28, 39, 39, 50, 84, 32, 36, 32, 34,
    64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 34, 34, 84, 84, 84, 56,
    102, 73, 74, 77, 81, 73, 70, 80, 88, 40, 50, 75, 67, 103, 88, 82,
    68, 82, 76, 69, 67, 85, 73, 103, 73, 73, 70, 39, 34, 39, 84, 56,
    50, 62, 64, 56, 64, 62, 37, 64, 65, 32, 31, 61, 32, 98, 65, 62,
    64, 64, 48, 52, 41, 65, 60, 86, 60, 60, 53, 64, 34, 64, 84};
// A character outside printable ASCII (an accented letter, a symbol): the
// advance of the widest letters.
constexpr double AVANCE_AUTRE_EM = 0.9;
// The least advance, in hundredths of an em, of each printable ASCII
// character: the smaller of its advances in the metrics of Times and Arial
// (Liberation Serif and Sans), rounded down; every browser font draws the
// character at least this wide. Outside ASCII, the advance of a narrow
// letter.
constexpr std::array<std::uint8_t, 95> MOINDRES_AVANCES_CENTIEMES{
    25, 27, 35, 50, 50, 83, 66, 18, 33, 33, 38, 56, 25, 33, 25, 27,
    50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 27, 27, 56, 56, 56, 44,
    92, 66, 66, 66, 72, 61, 55, 72, 72, 27, 29, 66, 55, 83, 72, 72,
    55, 72, 66, 55, 61, 72, 66, 94, 66, 66, 61, 27, 27, 27, 46, 50,
    33, 44, 50, 44, 50, 44, 27, 50, 50, 22, 22, 50, 22, 77, 50, 50,
    50, 50, 33, 38, 27, 50, 50, 72, 50, 50, 44, 33, 20, 33, 54};
constexpr double MOINDRE_AVANCE_AUTRE_EM = 0.22;

// How much wider bold draws a text than the table's advances: the widest
// bold glyphs browsers draw ('.' and ',' at 0.38 em for 0.32, '(' at 0.457
// for 0.39) reach 1.19 times the table, and 1.22 keeps a margin. The least
// widths keep their eighth: every browser draws bold at least that wide.
constexpr double FACTEUR_GRAS = 1.22;
constexpr double FACTEUR_GRAS_MOINDRE = 1.125;

// The width in pixels of a text's glyphs at the advances of a table (in
// hundredths of an em, printable ASCII from the blank) and `autre` for a
// character outside it, bold by the factor.
double largeur_aux_avances(std::string_view texte, double taille_px, double facteur_gras,
                           const std::array<std::uint8_t, 95>& avances, double autre) {
  const std::string_view t = text::trim(texte);
  double ems = 0.0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // A continuation byte of UTF-8 belongs to the character before it.
    if (text::is_continuation(t[i])) continue;
    const auto b = static_cast<unsigned char>(t[i]);
    ems += b >= 0x20 && b <= 0x7e ? avances[static_cast<std::size_t>(b - 0x20)] / 100.0 : autre;
  }
  return ems * taille_px * facteur_gras;
}

// Corners of the box of a text at the page anchor (x, y), shifted by (dx,
// dy) in the text's own frame, of width w, turned by the angle in degrees
// about the anchor: smallest and largest page x and y.
struct Boite {
  double x0, x1, y0, y1;
};

// Cosine and sine of the angle in degrees, exact for the quarter turns (a
// text turned by 90 degrees gets no offset of 1E-15 across it).
std::array<double, 2> cos_sin(double angle) {
  const double quarts = angle / 90.0;
  if (quarts == std::round(quarts)) {
    constexpr double c[] = {1.0, 0.0, -1.0, 0.0};
    const auto k = static_cast<std::size_t>(((static_cast<long long>(quarts) % 4) + 4) % 4);
    return {c[k], c[(k + 3) % 4]};
  }
  const double a = angle * std::numbers::pi / 180.0;
  return {std::cos(a), std::sin(a)};
}

Boite boite_texte(double x, double y, double dx, double dy, double angle, double largeur, double taille_px) {
  const auto [c, s] = cos_sin(angle);
  Boite b{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
          std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
  for (const double u : {dx, dx + largeur})
    for (const double v : {dy - SVG_TEXT_ASCENT_EM * taille_px, dy + SVG_TEXT_DESCENT_EM * taille_px}) {
      const double px = x + c * u - s * v;
      const double py = y + s * u + c * v;
      b.x0 = std::min(b.x0, px);
      b.x1 = std::max(b.x1, px);
      b.y0 = std::min(b.y0, py);
      b.y1 = std::max(b.y1, py);
    }
  return b;
}

// A text's anchor and offset on the page, moved inside the drawing when
// its box would cross an edge, and its box there.
struct Placement {
  double px = 0.0, py = 0.0, pdx = 0.0, pdy = 0.0;
  bool fini = false;
  bool deplace = false;
  // The page shift that brought the box inside the drawing.
  double sx = 0.0, sy = 0.0;
  Boite boite{};
};

Placement placer(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage, std::optional<bool> page,
                 std::optional<std::string_view> taille_police, std::optional<std::string_view> graisse_police,
                 std::int32_t angle);

}  // namespace

double svg_font_size_px(std::optional<std::string_view> taille_police) {
  constexpr double DEFAUT = 16.0;
  if (!taille_police) return DEFAUT;
  // The usual whole number of pixels ("11px", "12"), read without strtod:
  // the value is the same.
  {
    const std::string_view w = text::trim(*taille_police);
    std::size_t i = 0;
    double entier = 0.0;
    while (i < w.size() && i < 6 && w[i] >= '0' && w[i] <= '9') entier = 10.0 * entier + (w[i++] - '0');
    const std::string_view reste = w.substr(i);
    if (i > 0 && (reste.empty() || reste == "px")) return entier > 0.0 ? entier : DEFAUT;
  }
  const std::string t(text::trim(*taille_police));
  char* fin = nullptr;
  const double v = std::strtod(t.c_str(), &fin);
  if (fin == t.c_str() || !std::isfinite(v) || v <= 0.0) return DEFAUT;
  const std::string_view unite = text::trim(std::string_view(fin));
  if (unite.empty() || unite == "px") return v;
  if (unite == "%") return DEFAUT * v / 100.0;
  if (unite == "pt") return v * 4.0 / 3.0;
  if (unite == "em") return DEFAUT * v;
  return DEFAUT;
}

bool svg_bold(std::optional<std::string_view> graisse_police) {
  return graisse_police && text::trim(*graisse_police) == "bold";
}

double svg_text_width(std::string_view texte, double taille_px, bool gras) {
  return largeur_aux_avances(texte, taille_px, gras ? FACTEUR_GRAS : 1.0, AVANCES_CENTIEMES, AVANCE_AUTRE_EM);
}

double svg_text_least_width(std::string_view texte, double taille_px, bool gras) {
  return largeur_aux_avances(texte, taille_px, gras ? FACTEUR_GRAS_MOINDRE : 1.0, MOINDRES_AVANCES_CENTIEMES,
                             MOINDRE_AVANCE_AUTRE_EM);
}

const std::vector<SvgPoint>& svg_ring_directions(std::size_t n) {
  constexpr double PI = 3.14159265358979323846;
  // Rings are kept, each size once, until they hold this many places in
  // all (about 128 kB): the rings about a section's bars (a hundred-odd
  // places each, a few thousand in all) are kept for the whole run, while a
  // walk out to the page's corner (rings of a thousand places and more) is
  // worked out at each call rather than held.
  constexpr std::size_t GARDEES_EN_TOUT = 8192;
  constexpr std::size_t PLUS_GRAND_GARDE = 1024;
  static std::vector<std::vector<SvgPoint>> gardees;
  static std::size_t places_gardees = 0;
  static std::vector<SvgPoint> hors;
  const auto directions = [n](std::vector<SvgPoint>& d) {
    d.clear();
    d.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
      const double a = 2.0 * PI * static_cast<double>(k) / static_cast<double>(n);
      d.push_back({std::cos(a), std::sin(a)});
    }
  };
  if (n < gardees.size() && gardees[n].size() == n) return gardees[n];
  if (n > PLUS_GRAND_GARDE || places_gardees + n > GARDEES_EN_TOUT) {
    directions(hors);
    return hors;
  }
  if (gardees.size() <= n) gardees.resize(n + 1);
  std::vector<SvgPoint>& d = gardees[n];
  places_gardees += n;
  if (d.size() != n) directions(d);
  return d;
}

std::array<double, 2> svg_drawing_size() {
  const SvgDrawingState& st = UTL_04_ETAT_DESSIN();
  const double bande = st.GLB_AVEC_LEGENDE ? st.GLB_HAUTEUR_LEGENDE + 10.0 : 0.0;
  return {st.GLB_TAILLE_IMAGE[0] + 10.0, st.GLB_TAILLE_IMAGE[1] + 10.0 + bande};
}

namespace {

Placement placer(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage, std::optional<bool> page,
                 std::optional<std::string_view> taille_police, std::optional<std::string_view> graisse_police,
                 std::int32_t angle) {
  Placement pl;
  const bool en_page = page.value_or(false);
  pl.px = en_page ? point.x : LOC_X_GLOB(point.x);
  pl.py = en_page ? point.y : LOC_Y_GLOB(point.y);
  pl.pdx = en_page ? decalage.x : LOC_DISTX_GLOB(decalage.x);
  pl.pdy = en_page ? decalage.y : LOC_DISTY_GLOB(decalage.y);
  // A text that would cross an edge of the drawing is moved inside: the page
  // shift is turned back into the text's own frame of its offset.
  const std::array<double, 2> taille_dessin = svg_drawing_size();
  pl.fini = std::isfinite(pl.px) && std::isfinite(pl.py) && std::isfinite(pl.pdx) && std::isfinite(pl.pdy);
  if (!pl.fini) return pl;
  const double taille_px = svg_font_size_px(taille_police);
  const double largeur = svg_text_width(texte, taille_px, svg_bold(graisse_police));
  pl.boite = boite_texte(pl.px, pl.py, pl.pdx, pl.pdy, angle, largeur, taille_px);
  // Every text is stroked in its colour: its 1-pixel outline reaches half a
  // pixel beyond the glyphs on each side.
  pl.boite = {pl.boite.x0 - SVG_TEXT_OUTLINE_PX, pl.boite.x1 + SVG_TEXT_OUTLINE_PX,
              pl.boite.y0 - SVG_TEXT_OUTLINE_PX, pl.boite.y1 + SVG_TEXT_OUTLINE_PX};
  const double sx = svg_shift_inside(pl.boite.x0, pl.boite.x1, taille_dessin[0]);
  const double sy = svg_shift_inside(pl.boite.y0, pl.boite.y1, taille_dessin[1]);
  if (sx != 0.0 || sy != 0.0) {
    pl.deplace = true;
    pl.sx = sx;
    pl.sy = sy;
    const auto [c, s] = cos_sin(angle);
    pl.pdx += c * sx + s * sy;
    pl.pdy += -s * sx + c * sy;
    pl.boite = {pl.boite.x0 + sx, pl.boite.x1 + sx, pl.boite.y0 + sy, pl.boite.y1 + sy};
  }
  return pl;
}

}  // namespace

std::optional<SvgTextBox> svg_text_box(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage,
                                       std::optional<bool> page, std::optional<std::string_view> taille_police,
                                       std::optional<std::string_view> graisse_police,
                                       std::optional<std::int32_t> rotation) {
  const Placement pl = placer(texte, point, decalage, page, taille_police, graisse_police, rotation.value_or(0));
  if (!pl.fini) return std::nullopt;
  return SvgTextBox{pl.boite.x0, pl.boite.x1, pl.boite.y0, pl.boite.y1};
}

std::optional<SvgTextBox> svg_place_box(std::string_view texte, const SvgPlace& place,
                                        std::optional<std::string_view> taille_police,
                                        std::optional<std::string_view> graisse_police) {
  return svg_text_box(texte, place.point, place.decalage, place.page, taille_police, graisse_police, place.rotation);
}

namespace {

// A place of a block as the chooser weighs it: the page boxes of its lines,
// whether a line would be moved inside the drawing, and the leader's end.
struct Essai {
  std::vector<SvgTextBox> boites;
  // The boxes of the lines at their least widths (every browser draws them
  // at least as wide, from their anchor).
  std::vector<SvgTextBox> moindres;
  bool deplace = false;
  // Whether a line was moved along x, along y, to come inside the drawing.
  bool deplace_x = false, deplace_y = false;
  std::optional<SvgPoint> bout;
};

// The place of the block's line of rank k: the lines follow each other one
// pitch (page pixels) down the text's own frame.
SvgPlace ligne_du_bloc(const SvgPlace& place, double pas, std::size_t k) {
  SvgPlace p = place;
  const double v = pas * static_cast<double>(k);
  if (v != 0.0) p.decalage.y += p.page ? v : v / std::max(svg_pixels_per_unit()[1], 1e-300);
  return p;
}

// The block's lines at the place, or none when a coordinate is not finite.
// With a mark, the leader's end: the point nearest to the mark of the part
// of the block that every font draws (its lines at their least widths).
std::optional<Essai> essayer(const std::vector<SvgLine>& lignes, double pas, const SvgPlace& place,
                             std::optional<std::string_view> taille_police,
                             std::optional<std::string_view> graisse_police, const std::optional<SvgPoint>& marque,
                             bool avec_trait) {
  Essai e;
  std::vector<SvgTextBox> moindres;
  const double taille_px = svg_font_size_px(taille_police);
  const bool gras = svg_bold(graisse_police);
  for (std::size_t k = 0; k < lignes.size(); ++k) {
    const SvgPlace p = ligne_du_bloc(place, pas, k);
    const Placement pl = placer(lignes[k].texte, p.point, p.decalage, p.page, taille_police, graisse_police,
                                p.rotation);
    if (!pl.fini) return std::nullopt;
    e.deplace = e.deplace || pl.deplace;
    e.deplace_x = e.deplace_x || std::fabs(pl.sx) > 0.5;
    e.deplace_y = e.deplace_y || std::fabs(pl.sy) > 0.5;
    e.boites.push_back({pl.boite.x0, pl.boite.x1, pl.boite.y0, pl.boite.y1});
    const Boite m = boite_texte(pl.px, pl.py, pl.pdx, pl.pdy, p.rotation,
                                svg_text_least_width(lignes[k].texte, taille_px, gras), taille_px);
    moindres.push_back({m.x0, m.x1, m.y0, m.y1});
  }
  e.moindres = moindres;
  if (marque && avec_trait) {
    // The nearest point of the drawn part of the block: of the line whose
    // least box lies nearest to the mark.
    double d_min = std::numeric_limits<double>::infinity();
    for (const SvgTextBox& b : moindres) {
      const SvgPoint q{std::clamp(marque->x, b.x0, b.x1), std::clamp(marque->y, b.y0, b.y1)};
      const double d = std::hypot(q.x - marque->x, q.y - marque->y);
      if (d < d_min) {
        d_min = d;
        e.bout = q;
      }
    }
  }
  return e;
}

// The first free one of the places (places kept for the texts to come
// avoided first), and whether it is free; else the one that covers the least
// of the drawing, unless only a free place is asked for (libre_seulement).
struct Choix {
  std::optional<std::size_t> rang;
  bool libre = false;
  std::optional<Essai> essai;
};

Choix choisir(const std::vector<SvgLine>& lignes, double pas, const std::vector<SvgPlace>& places,
              const SvgPlaceRule& regle, std::optional<std::string_view> taille_police,
              std::optional<std::string_view> graisse_police, const std::optional<SvgPoint>& marque,
              const std::vector<bool>& avec_trait, bool libre_seulement) {
  const std::vector<SvgTextBox>& reservees = UTL_04_ETAT_DESSIN().places_reservees;
  const std::vector<double>& distances = UTL_04_ETAT_DESSIN().distances_reservees;
  // Whether the box lies on a kept place; whether on one that it may not
  // take even when no other place is free (kept for a graduation nearer to
  // the efforts).
  const auto sur_reservee = [&reservees](const SvgTextBox& b) {
    for (const SvgTextBox& r : reservees)
      if (svg_boxes_cross(b, r)) return true;
    return false;
  };
  const auto sur_reservee_prioritaire = [&](const SvgTextBox& b) {
    if (!regle.distance_marques) return false;
    for (std::size_t k = 0; k < reservees.size(); ++k)
      if (k < distances.size() && distances[k] <= *regle.distance_marques && svg_boxes_cross(b, reservees[k]))
        return true;
    return false;
  };
  // Each place's boxes are made when the place is first weighed: the
  // drawing does not change while its places are weighed, and those after
  // the first free one are not looked at.
  std::vector<std::optional<Essai>> essais(places.size());
  std::vector<bool> essaye(places.size(), false);
  const auto essai = [&](std::size_t k) -> const std::optional<Essai>& {
    if (!essaye[k]) {
      essais[k] = essayer(lignes, pas, places[k], taille_police, graisse_police, marque,
                          k < avec_trait.size() && avec_trait[k]);
      essaye[k] = true;
    }
    return essais[k];
  };
  Choix choix;
  double moindre = std::numeric_limits<double>::infinity();
  for (const bool eviter_reservees : {true, false}) {
    if (eviter_reservees && reservees.empty()) continue;
    // Whether a further cost may still change the choice: the costs only
    // add, so a place already not free (first round) or covering no less
    // than the best so far is not weighed further by the rules that run
    // over every mark and line.
    const auto compte = [&](bool dedans, double c) {
      return dedans && (c <= 0.0 || (!eviter_reservees && c < moindre));
    };
    // Where only a free place counts (the first round, or a text left out
    // when none is free), a place is weighed no further once it is known
    // not to be free: its rules only ever add to its cost.
    const bool seul_libre = eviter_reservees || libre_seulement;
    for (std::size_t k = 0; k < places.size(); ++k) {
      if (!essai(k)) continue;
      const Essai& e = *essai(k);
      const auto pas_libre = [&](bool dedans, double c, bool reservee) {
        return seul_libre && (!dedans || !(c <= 0.0) || (eviter_reservees && reservee));
      };
      // A graduation stays at its tick: moved inside the drawing across
      // its axis it still reads there (a label of an axis off the frame,
      // at the frame's edge), moved along it no more.
      const bool hors_de_sa_place = regle.graduation_x   ? e.deplace_x
                                    : regle.graduation_y ? e.deplace_y
                                                         : e.deplace;
      bool dedans = !(regle.a_sa_place && hors_de_sa_place);
      double c = 0.0;
      bool reservee = false;
      bool perdue = pas_libre(dedans, c, reservee);
      for (const SvgTextBox& b : e.boites) {
        if (perdue) break;
        dedans = dedans && svg_inside_image(b, regle.bande_legende) &&
                 !svg_graduation_mixes_axes(b, regle.graduation_x, regle.graduation_y) &&
                 (!regle.repere || svg_graduation_reads_as_own(b, *regle.repere));
        reservee = reservee || sur_reservee(b);
        if ((perdue = pas_libre(dedans, c, reservee))) break;
        c += svg_box_cover(b);
        if (c <= 0.0 && !svg_row_spaced(b, places[k].rotation % 180 != 0)) c += 1.0;
        if (sur_reservee_prioritaire(b)) c = std::numeric_limits<double>::max();
        perdue = pas_libre(dedans, c, reservee);
      }
      if (perdue) continue;
      // A graduation reads as its own however wide the browser draws it.
      if (regle.repere)
        for (const SvgTextBox& m : e.moindres) dedans = dedans && svg_graduation_reads_as_own(m, *regle.repere);
      // A block's lines brought inside the drawing one by one must not
      // end up over each other.
      for (std::size_t i = 0; i < e.boites.size(); ++i)
        for (std::size_t j = i + 1; j < e.boites.size(); ++j)
          if (svg_boxes_cross(e.boites[i], e.boites[j])) c += 1.0;
      if (e.bout) {
        // The leader runs through no text written, nor through its own block
        // but at its end.
        if (!svg_segment_free(*marque, *e.bout)) c += 1.0;
        for (const SvgTextBox& b : e.boites)
          if (svg_segment_crosses_box(*marque, *e.bout, b)) c += 1.0;
        // A tag's leader over another mark or across another leader
        // weighs less, where no place is free, than a leader through a
        // text: the tag then keeps clear of the texts first.
        if (compte(dedans, c) && regle.trait_degage && !svg_leader_clear(*marque, *e.bout, regle.marques_propres))
          c += regle.marques_propres.empty() ? 1.0 : 0.5;
      }
      // A tag nearer another mark than its own weighs least.
      if (compte(dedans, c) && !regle.marques_propres.empty() &&
          !svg_nearer_own_marks(e.boites, e.moindres, regle.marques_propres, UTL_04_ETAT_DESSIN().marques_placees))
        c += 0.25;
      if (!dedans) c = std::numeric_limits<double>::max();
      if (c <= 0.0 && !(eviter_reservees && reservee)) {
        choix = {k, true, e};
        return choix;
      }
      if (!eviter_reservees && c < moindre) {
        moindre = c;
        choix.rang = k;
        choix.essai = e;
      }
    }
  }
  return choix;
}

}  // namespace

std::optional<std::size_t> svg_place_block(const std::vector<SvgLine>& lignes, double pas,
                                           const std::vector<SvgPlace>& places, const SvgPlaceRule& regle,
                                           std::optional<std::string_view> taille_police,
                                           std::optional<std::string_view> graisse_police,
                                           const std::optional<SvgPoint>& marque, const std::vector<bool>& avec_trait,
                                           const std::optional<Colour>& couleur_trait) {
  if (places.empty() || lignes.empty()) return std::nullopt;
  const Choix choix =
      choisir(lignes, pas, places, regle, taille_police, graisse_police, marque, avec_trait, !regle.obligatoire);
  if (!choix.libre && !regle.obligatoire) return std::nullopt;
  // A block that must be written and has no free place goes where it
  // covers the least.
  if (!choix.rang) return std::nullopt;
  const std::size_t k = *choix.rang;
  if (choix.essai && choix.essai->bout) {
    UTL_04_CREER_LIGNE_SVG(*marque, *choix.essai->bout, couleur_trait.value_or(Colour{0, 0, 0}), 0.5, true);
    svg_record_line(*marque, *choix.essai->bout);
  }
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const SvgPlace p = ligne_du_bloc(places[k], pas, i);
    UTL_04_ECRIRE_TEXTE_SVG(lignes[i].texte, p.point, p.decalage, p.page, lignes[i].couleur, taille_police,
                            graisse_police, p.rotation);
  }
  if (choix.essai && (regle.graduation_x || regle.graduation_y)) {
    SvgDrawingState& st = UTL_04_ETAT_DESSIN();
    for (const SvgTextBox& b : choix.essai->boites) {
      if (regle.graduation_x) st.graduations_x_placees.push_back(b);
      if (regle.graduation_y) {
        st.graduations_y.push_back(b);
        st.graduations_y_ecrites.push_back(b);
      }
    }
  }
  return choix.libre ? std::optional<std::size_t>(k) : std::nullopt;
}

std::optional<std::pair<std::size_t, std::vector<SvgTextBox>>> svg_free_place(
    const std::vector<SvgLine>& lignes, double pas, const std::vector<SvgPlace>& places, const SvgPlaceRule& regle,
    std::optional<std::string_view> taille_police, std::optional<std::string_view> graisse_police) {
  if (places.empty() || lignes.empty()) return std::nullopt;
  const Choix choix = choisir(lignes, pas, places, regle, taille_police, graisse_police, std::nullopt, {}, true);
  if (!choix.libre || !choix.rang || !choix.essai) return std::nullopt;
  return std::make_pair(*choix.rang, choix.essai->boites);
}

std::size_t svg_keep_place(std::string_view texte, const std::vector<SvgPlace>& places,
                           std::optional<std::string_view> taille_police,
                           std::optional<std::string_view> graisse_police) {
  if (places.empty()) return 0;
  const std::vector<SvgLine> lignes{{std::string(text::trim(texte)), std::nullopt}};
  Choix choix = choisir(lignes, 0.0, places, {}, taille_police, graisse_police, std::nullopt, {}, true);
  if (!choix.libre) {
    // Among places that are not free, the first inside the image.
    choix = {};
    for (std::size_t k = 0; k < places.size() && !choix.rang; ++k) {
      const std::optional<Essai> e = essayer(lignes, 0.0, places[k], taille_police, graisse_police, std::nullopt, false);
      if (e && svg_inside_image(e->boites.front())) choix = {k, false, e};
    }
    if (!choix.rang) {
      const std::optional<Essai> e = essayer(lignes, 0.0, places[0], taille_police, graisse_police, std::nullopt, false);
      choix = {0, false, e};
    }
  }
  if (choix.essai) svg_record_text(choix.essai->boites.front(), texte, places[*choix.rang].rotation % 180 != 0);
  return *choix.rang;
}

std::optional<std::size_t> svg_place_text(std::string_view texte, const std::vector<SvgPlace>& places,
                                          const std::optional<Colour>& couleur,
                                          std::optional<std::string_view> taille_police,
                                          std::optional<std::string_view> graisse_police, bool obligatoire) {
  if (places.empty()) return std::nullopt;
  // The same text already written at its first place (a point named by
  // two zones) stands there once; written in another colour (a point marked
  // as the end of a hanging branch) it is written over it, in its colour.
  if (const std::optional<SvgTextBox> premiere = svg_place_box(texte, places.front(), taille_police, graisse_police)) {
    const bool deja = svg_text_written_at(texte, *premiere, 0.5);
    if (deja) {
      if (couleur && *couleur != Colour{0, 0, 0})
        UTL_04_ECRIRE_TEXTE_SVG(texte, places.front().point, places.front().decalage, places.front().page, couleur,
                                taille_police, graisse_police, places.front().rotation);
      return 0;
    }
  }
  SvgPlaceRule regle;
  regle.obligatoire = obligatoire;
  return svg_place_block({{std::string(texte), couleur}}, 0.0, places, regle, taille_police, graisse_police);
}

void svg_write_text_apart(std::string_view texte, const std::vector<std::array<SvgPoint, 2>>& places,
                          const std::optional<Colour>& couleur, std::optional<std::string_view> taille_police,
                          std::optional<std::string_view> graisse_police) {
  std::vector<SvgPlace> essais;
  essais.reserve(places.size());
  for (const auto& [point, decalage] : places) essais.push_back({point, decalage});
  static_cast<void>(svg_place_text(texte, essais, couleur, taille_police, graisse_police, true));
}

void UTL_04_ECRIRE_TEXTE_SVG(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage,
                             std::optional<bool> page, const std::optional<Colour>& couleur,
                             std::optional<std::string_view> taille_police,
                             std::optional<std::string_view> graisse_police, std::optional<std::int32_t> rotation) {
  const std::int32_t angle = rotation.value_or(0);
  const Colour c = couleur.value_or(Colour{0, 0, 0});
  if (!svg_detail::colour_valid(c))
    svg_detail::stop_bad_colour("UTL_04_Ecrire_Texte_SVG : couleur incorrecte" + std::string(text::trim_right(texte)));

  std::string travail = text::fixed(texte, LONGUEUR_TEXTE);
  UTL_03_CARACTERE_INTERDIT_HTML(travail, LONGUEUR_TEXTE);

  const Placement pl = placer(texte, point, decalage, page, taille_police, graisse_police, angle);
  // Every text written is known to the texts placed after it.
  if (pl.fini && !text::trim(texte).empty())
    svg_record_text({pl.boite.x0, pl.boite.x1, pl.boite.y0, pl.boite.y1}, texte, angle % 180 != 0);
  const double px = pl.px, py = pl.py, pdx = pl.pdx, pdy = pl.pdy;
  const std::string x = page_text(px);
  const std::string y = page_text(py);
  const std::string dx = page_text(pdx);
  const std::string dy = page_text(pdy);
  const std::string tourne(text::trim(fmt::edit_i(angle, 4)));

  std::string style;
  if (taille_police && graisse_police)
    style = " font-weight=\"" + svg_detail::attribute_text(*graisse_police) + "\" font-size=\"" +
            svg_detail::attribute_text(*taille_police) + "\" stroke=\"rgb(";
  else if (taille_police)
    style = " font-size=\"" + svg_detail::attribute_text(*taille_police) + "\" stroke=\"rgb(";
  else if (graisse_police)
    style = " font-weight=\"" + svg_detail::attribute_text(*graisse_police) + "\" stroke=\"rgb(";
  else
    style = "stroke=\"rgb(";

  svg_detail::drawing().line("  <text x='" + x + "' y='" + y + "' dx='" + dx + "' dy='" + dy + "' transform='rotate(" +
                             tourne + " " + x + " " + y + ")'   " + style + svg_detail::colour_text(c) + ")\"> " +
                             std::string(text::trim(travail)) + "</text>");
}

}  // namespace kvo
