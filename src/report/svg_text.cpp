#include "report/svg_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

#include "core/channel.h"
#include "core/format.h"
#include "core/text.h"
#include "report/html_escape.h"
#include "report/svg_internal.h"

namespace kvo {

using svg_detail::page_text;

namespace {

// Width of the work text that the text is escaped in.
constexpr std::size_t LONGUEUR_TEXTE = 500;

// The widest advance, in ems, of a character of its class in the fonts
// browsers draw SVG text with by default.
double largeur_caractere_em(char32_t c) {
  if (c == U'M' || c == U'W' || c == U'm' || c == U'w' || c == U'%' || c == U'@' || c == U'&') return 1.05;
  if (c >= U'A' && c <= U'Z') return 0.88;
  if (c == U'=' || c == U'+' || c == U'<' || c == U'>' || c == U'~' || c == U'#') return 0.84;
  if (c == U' ') return 0.33;
  if (c >= 0x80) return 1.05;
  return 0.66;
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

// The page shift along one axis that brings the span [lo, hi] inside
// [0, size] with half a pixel to spare (the written values are rounded to
// the thousandth); a span larger than the size keeps its start inside.
double rentrer(double lo, double hi, double size) {
  constexpr double JEU = 0.5;
  if (lo < JEU) return JEU - lo;
  if (hi > size - JEU) return std::max(size - JEU - hi, JEU - lo);
  return 0.0;
}

// A text's anchor and offset on the page, moved inside the drawing when
// its box would cross an edge, and its box there.
struct Placement {
  double px = 0.0, py = 0.0, pdx = 0.0, pdy = 0.0;
  bool fini = false;
  Boite boite{};
};

Placement placer(std::string_view texte, const SvgPoint& point, const SvgPoint& decalage, std::optional<bool> page,
                 std::optional<std::string_view> taille_police, std::optional<std::string_view> graisse_police,
                 std::int32_t angle);

}  // namespace

double svg_font_size_px(std::optional<std::string_view> taille_police) {
  constexpr double DEFAUT = 16.0;
  if (!taille_police) return DEFAUT;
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

double svg_text_width_bound(std::string_view texte, double taille_px, bool gras) {
  const std::string_view t = text::trim(texte);
  double ems = 0.0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // A continuation byte of UTF-8 belongs to the character before it.
    if (text::is_continuation(t[i])) continue;
    const auto b = static_cast<unsigned char>(t[i]);
    ems += largeur_caractere_em(b < 0x80 ? char32_t(b) : char32_t(0x80));
  }
  return ems * taille_px * (gras ? 1.125 : 1.0);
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
  const double largeur = svg_text_width_bound(texte, taille_px, svg_bold(graisse_police));
  pl.boite = boite_texte(pl.px, pl.py, pl.pdx, pl.pdy, angle, largeur, taille_px);
  const double sx = rentrer(pl.boite.x0, pl.boite.x1, taille_dessin[0]);
  const double sy = rentrer(pl.boite.y0, pl.boite.y1, taille_dessin[1]);
  if (sx != 0.0 || sy != 0.0) {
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

double svg_box_overlap(const SvgTextBox& a, const SvgTextBox& b) {
  const double l = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  if (!(l > 0.0) || !(h > 0.0)) return 0.0;
  const double plus_petite = std::min((a.x1 - a.x0) * (a.y1 - a.y0), (b.x1 - b.x0) * (b.y1 - b.y0));
  return plus_petite > 0.0 ? std::min(1.0, l * h / plus_petite) : 0.0;
}

void svg_write_text_apart(std::string_view texte, const std::vector<std::array<SvgPoint, 2>>& places,
                          const std::optional<Colour>& couleur, std::optional<std::string_view> taille_police,
                          std::optional<std::string_view> graisse_police) {
  if (places.empty()) return;
  std::vector<SvgTextBox>& placees = UTL_04_ETAT_DESSIN().textes_places;
  // The first free place; when none is, the one that covers the least of
  // the texts already there.
  std::size_t choisie = 0;
  double moindre = 2.0;
  std::optional<SvgTextBox> boite;
  for (std::size_t k = 0; k < places.size(); ++k) {
    const std::optional<SvgTextBox> b =
        svg_text_box(texte, places[k][0], places[k][1], std::nullopt, taille_police, graisse_police);
    if (!b) {
      if (k == 0) break;
      continue;
    }
    double part = 0.0;
    for (const SvgTextBox& autre : placees) part = std::max(part, svg_box_overlap(*b, autre));
    if (part < moindre) {
      moindre = part;
      choisie = k;
      boite = b;
    }
    if (part <= 0.0) break;
  }
  UTL_04_ECRIRE_TEXTE_SVG(texte, places[choisie][0], places[choisie][1], std::nullopt, couleur, taille_police,
                          graisse_police);
  if (boite) placees.push_back(*boite);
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
