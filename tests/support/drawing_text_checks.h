// Test support: every text of an SVG drawing lies whole inside the drawing
// and clear of the others, of the efforts' marks and of the leaders, as a
// browser draws it, without rendering it. Each <text> element's box is
// measured from its anchor (x, y), its offset (dx, dy), its rotation about
// the anchor and its font size: the glyphs' width by each character's
// advance (the larger of its advances in the fonts that browsers draw SVG
// text with by default: DejaVu Sans and Serif, Liberation Sans and Serif;
// bold 1.22 times as wide), their height by 1 em above the base line and
// 0.3 em below, and the text's outline (1 pixel, stroked in its colour)
// half a pixel beyond on each side. The drawing's extent is its viewBox
// when it has one, otherwise its width and height.
//
// The same boxes tell texts written over each other: two boxes that share
// more than a pixel along both axes cross. Only a text written twice at
// one place (it reads as one) may meet itself. The marks of the efforts (a
// red cross drawn 3 pixels wide, a green diamond drawn 2 pixels wide) and
// the leaders from a mark to its tag (lines half a pixel wide) may run
// through no text, but for the pixel at the end of a leader.
// The data-file cases apply the checks to every drawing but those of the
// fuzzing's findings, whose data are made to break the program, not to be
// read: there only the texts' places inside the drawing are checked.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kvo::testing {

// The value of the attribute in the element's opening tag (either quote);
// false when the element has none.
inline bool attribut_svg(const std::string& element, const std::string& nom, std::string& valeur) {
  for (std::size_t p = element.find(nom + "="); p != std::string::npos; p = element.find(nom + "=", p + 1)) {
    if (p == 0 || (element[p - 1] != ' ' && element[p - 1] != '\n' && element[p - 1] != '\t')) continue;
    const std::size_t q = p + nom.size() + 1;
    if (q >= element.size() || (element[q] != '\'' && element[q] != '"')) continue;
    const std::size_t fin = element.find(element[q], q + 1);
    if (fin == std::string::npos) return false;
    valeur = element.substr(q + 1, fin - q - 1);
    return true;
  }
  return false;
}

// The number at the start of the text; false when there is none (a field of
// asterisks, for instance).
inline bool nombre_svg(const std::string& texte, double& valeur) {
  const char* debut = texte.c_str();
  while (*debut == ' ') ++debut;
  char* fin = nullptr;
  valeur = std::strtod(debut, &fin);
  return fin != debut && std::isfinite(valeur);
}

// The font size in pixels of a font-size value: "12", "12px", "9pt", "1em"
// or "50%" of the browsers' default 16 pixels; 16 when absent.
inline double taille_police_svg(const std::string& valeur) {
  double v = 0.0;
  if (valeur.empty() || !nombre_svg(valeur, v) || v <= 0.0) return 16.0;
  if (valeur.find('%') != std::string::npos) return 16.0 * v / 100.0;
  if (valeur.find("pt") != std::string::npos) return v * 4.0 / 3.0;
  if (valeur.find("em") != std::string::npos) return 16.0 * v;
  return v;
}

// The text of an element's content with its character references counted
// as one character each ("&#233;" as "?"), blanks at both ends dropped as
// the browser drops them.
inline std::string contenu_svg(const std::string& brut) {
  std::string out;
  for (std::size_t i = 0; i < brut.size(); ++i) {
    if (brut[i] == '&') {
      const std::size_t fin = brut.find(';', i);
      if (fin != std::string::npos && fin - i <= 10) {
        out += brut.compare(i, 5, "&amp;") == 0 ? '&' : brut.compare(i, 4, "&lt;") == 0 ? '<' : '?';
        i = fin;
        continue;
      }
    }
    out += brut[i];
  }
  const std::size_t d = out.find_first_not_of(" \t\n");
  if (d == std::string::npos) return "";
  return out.substr(d, out.find_last_not_of(" \t\n") - d + 1);
}

// A character's advance in ems ('?' stands for any character outside
// ASCII, counted as the widest letters), in hundredths from ' ' to '~'.
inline double avance_em(char c) {
  static constexpr unsigned char centiemes[95] = {
      32, 41, 46, 84, 64, 95, 89, 28, 39, 39, 50, 84, 32, 36, 32, 34, 64, 64, 64, 64, 64, 64, 64, 64,
      64, 64, 34, 34, 84, 84, 84, 56, 102, 73, 74, 77, 81, 73, 70, 80, 88, 40, 50, 75, 67, 103, 88, 82,
      68, 82, 76, 69, 67, 85, 73, 103, 73, 73, 70, 39, 34, 39, 84, 56, 50, 62, 64, 56, 64, 62, 37, 64,
      65, 32, 31, 61, 32, 98, 65, 62, 64, 64, 48, 52, 41, 65, 60, 86, 60, 60, 53, 64, 34, 64, 84};
  if (c == '?') return 0.9;
  if (c >= ' ' && c <= '~') return centiemes[c - ' '] / 100.0;
  return 0.9;
}

// One text of a drawing and its box on the page.
struct BoiteTexte {
  std::string texte;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// The box of a text element's glyphs on the page; false when a coordinate
// cannot be read.
inline bool boite_texte_svg(const std::string& element, const std::string& contenu, BoiteTexte& b) {
  std::string v;
  double x = 0, y = 0, dx = 0, dy = 0, angle = 0;
  if (!attribut_svg(element, "x", v) || !nombre_svg(v, x)) return false;
  if (!attribut_svg(element, "y", v) || !nombre_svg(v, y)) return false;
  if (attribut_svg(element, "dx", v) && !nombre_svg(v, dx)) return false;
  if (attribut_svg(element, "dy", v) && !nombre_svg(v, dy)) return false;
  double cx = 0, cy = 0;
  if (attribut_svg(element, "transform", v)) {
    const std::size_t r = v.find("rotate(");
    if (r != std::string::npos) {
      std::istringstream in(v.substr(r + 7));
      if (!(in >> angle)) return false;
      if (!(in >> cx >> cy)) cx = cy = 0.0;
    }
  }
  std::string taille, graisse;
  attribut_svg(element, "font-size", taille);
  attribut_svg(element, "font-weight", graisse);
  const double f = taille_police_svg(taille);
  b.texte = contenu_svg(contenu);
  double largeur = 0.0;
  for (const char c : b.texte) largeur += avance_em(c) * f;
  // Bold glyphs draw up to 1.19 times the table's advances ('.' 0.38 em
  // for 0.32): 1.22 with a margin.
  if (graisse == "bold") largeur *= 1.22;
  const double a = angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  b.x0 = b.y0 = 1e300;
  b.x1 = b.y1 = -1e300;
  for (const double px : {x + dx, x + dx + largeur})
    for (const double py : {y + dy - 1.0 * f, y + dy + 0.3 * f}) {
      // rotate(angle cx cy): a turn about (cx, cy), clockwise on the page.
      const double qx = cx + c * (px - cx) - s * (py - cy);
      const double qy = cy + s * (px - cx) + c * (py - cy);
      b.x0 = std::min(b.x0, qx);
      b.x1 = std::max(b.x1, qx);
      b.y0 = std::min(b.y0, qy);
      b.y1 = std::max(b.y1, qy);
    }
  // The text's 1-pixel outline (it is stroked in its colour) reaches half a
  // pixel beyond its glyphs on each side.
  b.x0 -= 0.5, b.x1 += 0.5, b.y0 -= 0.5, b.y1 += 0.5;
  return true;
}

// Every fault of the texts of a drawing: a text whose box crosses an edge
// (with the box and the drawing's extent), a text whose place cannot be
// read, a drawing whose extent cannot be read. count receives the number of
// texts read.
inline std::vector<std::string> fautes_textes_dessin(const std::string& svg, std::size_t* count = nullptr) {
  std::vector<std::string> fautes;
  if (count != nullptr) *count = 0;
  const std::size_t debut_svg = svg.find("<svg");
  if (debut_svg == std::string::npos) return {"no svg element"};
  const std::string entete = svg.substr(debut_svg, svg.find('>', debut_svg) - debut_svg);
  double x0 = 0, y0 = 0, largeur = 0, hauteur = 0;
  std::string v;
  if (attribut_svg(entete, "viewBox", v)) {
    std::istringstream in(v);
    if (!(in >> x0 >> y0 >> largeur >> hauteur)) return {"viewBox unread: " + v};
  } else {
    if (!attribut_svg(entete, "width", v) || !nombre_svg(v, largeur)) return {"no width"};
    if (!attribut_svg(entete, "height", v) || !nombre_svg(v, hauteur)) return {"no height"};
  }
  for (std::size_t p = svg.find("<text"); p != std::string::npos; p = svg.find("<text", p + 1)) {
    const std::size_t ferme = svg.find('>', p);
    const std::size_t fin = svg.find("</text>", p);
    if (ferme == std::string::npos || fin == std::string::npos || fin < ferme) {
      fautes.push_back("text element unread at " + std::to_string(p));
      continue;
    }
    const std::string element = svg.substr(p, ferme - p);
    BoiteTexte b;
    if (!boite_texte_svg(element, svg.substr(ferme + 1, fin - ferme - 1), b)) {
      fautes.push_back("place unread: " + element);
      continue;
    }
    if (count != nullptr) ++*count;
    if (b.texte.empty()) continue;
    if (b.x0 < x0 || b.y0 < y0 || b.x1 > x0 + largeur || b.y1 > y0 + hauteur) {
      std::ostringstream m;
      m << "\"" << b.texte << "\" at [" << b.x0 << ", " << b.x1 << "] x [" << b.y0 << ", " << b.y1
        << "] outside the drawing [" << x0 << ", " << x0 + largeur << "] x [" << y0 << ", " << y0 + hauteur
        << "]: " << element;
      fautes.push_back(m.str());
    }
  }
  return fautes;
}

// Every text of a drawing with its box, in the order written; texts whose
// place cannot be read are left out.
inline std::vector<BoiteTexte> boites_textes_dessin(const std::string& svg, std::vector<double>* tailles = nullptr) {
  std::vector<BoiteTexte> boites;
  for (std::size_t p = svg.find("<text"); p != std::string::npos; p = svg.find("<text", p + 1)) {
    const std::size_t ferme = svg.find('>', p);
    const std::size_t fin = svg.find("</text>", p);
    if (ferme == std::string::npos || fin == std::string::npos || fin < ferme) continue;
    const std::string element = svg.substr(p, ferme - p);
    BoiteTexte b;
    if (!boite_texte_svg(element, svg.substr(ferme + 1, fin - ferme - 1), b) || b.texte.empty()) continue;
    boites.push_back(b);
    if (tailles != nullptr) {
      std::string taille;
      attribut_svg(element, "font-size", taille);
      tailles->push_back(taille_police_svg(taille));
    }
  }
  return boites;
}

// The share of the smaller of two boxes that they have in common.
inline double part_commune(const BoiteTexte& a, const BoiteTexte& b) {
  const double l = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  if (l <= 0.0 || h <= 0.0) return 0.0;
  const double plus_petite = std::min((a.x1 - a.x0) * (a.y1 - a.y0), (b.x1 - b.x0) * (b.y1 - b.y0));
  return plus_petite > 0.0 ? l * h / plus_petite : 0.0;
}

// Whether two boxes cross: they share more than a pixel along both axes.
inline bool boites_croisees(const BoiteTexte& a, const BoiteTexte& b) {
  return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 1.0 && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 1.0;
}

// Every pair of texts of a drawing whose boxes cross, but a text written
// twice at one place.
inline std::vector<std::string> fautes_chevauchements_dessin(const std::string& svg) {
  const std::vector<BoiteTexte> boites = boites_textes_dessin(svg);
  std::vector<std::string> fautes;
  for (std::size_t i = 0; i < boites.size(); ++i)
    for (std::size_t j = i + 1; j < boites.size(); ++j) {
      const BoiteTexte& a = boites[i];
      const BoiteTexte& b = boites[j];
      if (!boites_croisees(a, b)) continue;
      if (a.texte == b.texte && std::fabs(a.x0 - b.x0) < 0.5 && std::fabs(a.y0 - b.y0) < 0.5) continue;
      std::ostringstream m;
      m << "\"" << a.texte << "\" at [" << a.x0 << ", " << a.x1 << "] x [" << a.y0 << ", " << a.y1 << "] and \""
        << b.texte << "\" at [" << b.x0 << ", " << b.x1 << "] x [" << b.y0 << ", " << b.y1 << "] share "
        << static_cast<int>(std::lround(100.0 * part_commune(a, b))) << "% of the smaller box";
      fautes.push_back(m.str());
    }
  return fautes;
}

// A line of a drawing, its kind told by its stroke: the cross of a failing
// effort (rgb(210, 0, 0), 3 pixels), the diamond of a passing one
// (rgb(0, 110, 0), 2 pixels), a leader (either colour, half a pixel).
struct TraitDessin {
  enum class Sorte { croix, losange, renvoi, autre } sorte = Sorte::autre;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The ends of a line element; false when one cannot be read.
inline bool bouts_trait_svg(const std::string& element, TraitDessin& t) {
  std::string v;
  return attribut_svg(element, "x1", v) && nombre_svg(v, t.x1) && attribut_svg(element, "y1", v) &&
         nombre_svg(v, t.y1) && attribut_svg(element, "x2", v) && nombre_svg(v, t.x2) &&
         attribut_svg(element, "y2", v) && nombre_svg(v, t.y2);
}

inline std::vector<TraitDessin> traits_dessin(const std::string& svg) {
  std::vector<TraitDessin> traits;
  for (std::size_t p = svg.find("<line"); p != std::string::npos; p = svg.find("<line", p + 1)) {
    const std::size_t ferme = svg.find('>', p);
    if (ferme == std::string::npos) break;
    const std::string element = svg.substr(p, ferme - p);
    TraitDessin t;
    if (!bouts_trait_svg(element, t)) continue;
    std::string style;
    attribut_svg(element, "style", style);
    const std::size_t w = style.find("stroke-width:");
    double epaisseur = 0.0;
    if (w != std::string::npos) nombre_svg(style.substr(w + 13), epaisseur);
    const bool rouge = style.find("rgb(210,  0,  0)") != std::string::npos;
    const bool vert = style.find("rgb(  0,110,  0)") != std::string::npos;
    if (rouge && epaisseur == 3.0)
      t.sorte = TraitDessin::Sorte::croix;
    else if (vert && epaisseur == 2.0)
      t.sorte = TraitDessin::Sorte::losange;
    else if ((rouge || vert) && epaisseur == 0.5)
      t.sorte = TraitDessin::Sorte::renvoi;
    traits.push_back(t);
  }
  return traits;
}

// Whether the segment runs through the box shrunk by a pixel on each side.
inline bool segment_dans_boite(double ax, double ay, double bx, double by, const BoiteTexte& b) {
  const double x0 = b.x0 + 1.0, x1 = b.x1 - 1.0, y0 = b.y0 + 1.0, y1 = b.y1 - 1.0;
  if (!(x0 < x1) || !(y0 < y1)) return false;
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-(bx - ax), bx - ax, -(by - ay), by - ay};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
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

// Every text of a drawing that an effort's mark or a leader runs through.
inline std::vector<std::string> fautes_marques_dessin(const std::string& svg) {
  const std::vector<BoiteTexte> boites = boites_textes_dessin(svg);
  std::vector<std::string> fautes;
  for (const TraitDessin& t : traits_dessin(svg)) {
    if (t.sorte == TraitDessin::Sorte::autre) continue;
    for (const BoiteTexte& b : boites) {
      if (!segment_dans_boite(t.x1, t.y1, t.x2, t.y2, b)) continue;
      std::ostringstream m;
      m << (t.sorte == TraitDessin::Sorte::renvoi ? "a leader" : "a mark") << " from (" << t.x1 << ", " << t.y1
        << ") to (" << t.x2 << ", " << t.y2 << ") through \"" << b.texte << "\" at [" << b.x0 << ", " << b.x1
        << "] x [" << b.y0 << ", " << b.y1 << "]";
      fautes.push_back(m.str());
    }
  }
  return fautes;
}


// ---- Graduations, tags and leaders.
//
// A graduation is the number written right after its tick: a short line of
// the axes' colour (rgb(50, 50, 50), 1.5 pixels wide), vertical on the x
// axis, horizontal on the y axis. By the drawings' rule an x graduation is
// turned a quarter at its tick, its base line 0.2 dx from it (dx a
// hundredth of the image's width, the half-length of a y tick), and a y
// graduation is flat, its base line dy above or below its tick (dy a
// hundredth of the image's height, the half-length of an x tick); either
// may stand on either side of its axis, never moved along it.

// One element of a drawing in the order written: a line or a text.
struct ElementDessin {
  bool texte = false;
  std::string element, contenu;
};

inline std::vector<ElementDessin> elements_dessin(const std::string& svg) {
  std::vector<ElementDessin> elements;
  std::size_t p = 0;
  while (true) {
    const std::size_t l = svg.find("<line", p), t = svg.find("<text", p);
    if (l == std::string::npos && t == std::string::npos) break;
    const std::size_t q = std::min(l, t);
    const std::size_t ferme = svg.find('>', q);
    if (ferme == std::string::npos) break;
    ElementDessin e;
    e.texte = q == t;
    e.element = svg.substr(q, ferme - q);
    if (e.texte) {
      const std::size_t fin = svg.find("</text>", ferme);
      if (fin == std::string::npos) break;
      e.contenu = contenu_svg(svg.substr(ferme + 1, fin - ferme - 1));
      p = fin;
    } else {
      p = ferme;
    }
    elements.push_back(e);
  }
  return elements;
}

// A text's anchor, offset and turn as written.
struct PlaceTexte {
  double x = 0, y = 0, dx = 0, dy = 0, angle = 0, cx = 0, cy = 0;
};

inline bool place_texte_svg(const std::string& element, PlaceTexte& p) {
  std::string v;
  if (!attribut_svg(element, "x", v) || !nombre_svg(v, p.x)) return false;
  if (!attribut_svg(element, "y", v) || !nombre_svg(v, p.y)) return false;
  if (attribut_svg(element, "dx", v) && !nombre_svg(v, p.dx)) return false;
  if (attribut_svg(element, "dy", v) && !nombre_svg(v, p.dy)) return false;
  p.cx = p.x;
  p.cy = p.y;
  if (attribut_svg(element, "transform", v)) {
    const std::size_t r = v.find("rotate(");
    if (r != std::string::npos) {
      std::istringstream in(v.substr(r + 7));
      if (!(in >> p.angle)) return false;
      if (!(in >> p.cx >> p.cy)) p.cx = p.cy = 0.0;
    }
  }
  return true;
}

// The page point where the text's base line starts (its anchor moved by its
// offset, turned about the rotation's centre).
inline std::array<double, 2> debut_ligne_de_base(const PlaceTexte& p) {
  const double a = p.angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double px = p.x + p.dx - p.cx, py = p.y + p.dy - p.cy;
  return {p.cx + c * px - s * py, p.cy + s * px + c * py};
}

// The drawing's width and height in pixels (its width and height
// attributes); 0 when unread.
inline std::array<double, 2> taille_dessin_svg(const std::string& svg) {
  std::array<double, 2> t{0.0, 0.0};
  const std::size_t debut = svg.find("<svg");
  if (debut == std::string::npos) return t;
  const std::string entete = svg.substr(debut, svg.find('>', debut) - debut);
  std::string v;
  if (attribut_svg(entete, "width", v)) nombre_svg(v, t[0]);
  if (attribut_svg(entete, "height", v)) nombre_svg(v, t[1]);
  return t;
}

// Whether a line of the axes' colour is a tick: vertical or horizontal,
// shorter than a tenth of the drawing along it (an axis runs across it).
inline bool trait_graduation(const std::string& element, const std::array<double, 2>& taille, bool& vertical,
                             double& place, double& demi) {
  std::string style, v;
  attribut_svg(element, "style", style);
  if (style.find("rgb( 50, 50, 50)") == std::string::npos || style.find("1.500") == std::string::npos) return false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!attribut_svg(element, "x1", v) || !nombre_svg(v, x1) || !attribut_svg(element, "y1", v) || !nombre_svg(v, y1) ||
      !attribut_svg(element, "x2", v) || !nombre_svg(v, x2) || !attribut_svg(element, "y2", v) || !nombre_svg(v, y2))
    return false;
  vertical = std::fabs(x1 - x2) < 1e-6;
  if (!vertical && std::fabs(y1 - y2) >= 1e-6) return false;
  const double longueur = vertical ? std::fabs(y1 - y2) : std::fabs(x1 - x2);
  const double etendue = vertical ? taille[1] : taille[0];
  if (!(longueur > 0.0) || (etendue > 0.0 && longueur >= 0.1 * etendue)) return false;
  place = vertical ? x1 : y1;
  demi = longueur / 2.0;
  return true;
}

// A tick of an axis: its page place across the axis and its half-length.
struct Graduation {
  bool axe_x = false;
  double tick = 0, demi = 0;
  // The page place of the axis line across it (the tick's middle).
  double axe = 0;
  double valeur = 0;
  PlaceTexte place;
  std::string texte, element, brut;
};

inline std::vector<Graduation> graduations_dessin(const std::string& svg) {
  std::vector<Graduation> g;
  const std::array<double, 2> taille = taille_dessin_svg(svg);
  const std::vector<ElementDessin> e = elements_dessin(svg);
  for (std::size_t k = 0; k + 1 < e.size(); ++k) {
    if (e[k].texte || !e[k + 1].texte) continue;
    Graduation t;
    bool vertical = false;
    if (!trait_graduation(e[k].element, taille, vertical, t.tick, t.demi)) continue;
    t.axe_x = vertical;
    {
      std::string v;
      double a = 0.0, b = 0.0;
      if (attribut_svg(e[k].element, vertical ? "y1" : "x1", v) && nombre_svg(v, a) &&
          attribut_svg(e[k].element, vertical ? "y2" : "x2", v) && nombre_svg(v, b))
        t.axe = (a + b) / 2.0;
    }
    if (!nombre_svg(e[k + 1].contenu, t.valeur)) continue;
    // A number that is not the whole text (a caption "Mz") is no graduation.
    if (e[k + 1].contenu.find_first_not_of("+-.0123456789E") != std::string::npos) continue;
    if (!place_texte_svg(e[k + 1].element, t.place)) continue;
    t.texte = e[k + 1].contenu;
    t.element = e[k + 1].element;
    t.brut = e[k + 1].contenu;
    g.push_back(t);
  }
  return g;
}

// The half-lengths of the ticks of the x axis (vertical, dy) and of the y
// axis (horizontal, dx), labelled or not; 0 when an axis has none.
inline std::array<double, 2> demi_traits_dessin(const std::string& svg) {
  std::array<double, 2> demi{0.0, 0.0};
  const std::array<double, 2> taille = taille_dessin_svg(svg);
  for (const ElementDessin& e : elements_dessin(svg)) {
    bool vertical = false;
    double place = 0.0, d = 0.0;
    if (!e.texte && trait_graduation(e.element, taille, vertical, place, d))
      demi[vertical ? 0 : 1] = std::max(demi[vertical ? 0 : 1], d);
  }
  // An axis without ticks: a hundredth of the image (the drawing less its
  // 10-pixel strip).
  for (int k = 0; k < 2; ++k)
    if (demi[k] == 0.0 && taille[1 - k] > 10.0) demi[k] = (taille[1 - k] - 10.0) / 100.0;
  return demi;
}

// Pixels from its axis line within which a graduation reads as its axis's.
inline constexpr double PORTEE_GRADUATION = 25.0;

// The distance from a place across an axis to the span [lo, hi].
inline double ecart_axe(double lo, double hi, double axe) { return axe < lo ? lo - axe : (axe > hi ? axe - hi : 0.0); }

// Every graduation of a drawing that does not stand at its tick: an x
// graduation not turned a quarter, or whose base line lies more than a
// pixel beyond the rule's 0.2 dx from its tick; a y graduation not flat,
// or whose base line lies more than a pixel off dy above or below its
// tick, or on the side of it its value's sign does not give (a positive
// value above its tick); a graduation whose box lies more than
// PORTEE_GRADUATION from its axis line; every pair of neighbouring
// graduations of one axis whose values do not read in the order of their
// places (x growing rightwards, y upwards); and every x graduation whose
// box crosses (more than a pixel along both axes) the y labels' band about
// its height.
inline std::vector<std::string> fautes_graduations_dessin(const std::string& svg) {
  std::vector<std::string> fautes;
  const std::vector<Graduation> g = graduations_dessin(svg);
  // The half-lengths of the x ticks (dy) and of the y ticks (dx).
  const std::array<double, 2> demi = demi_traits_dessin(svg);
  const double demi_x = demi[0], demi_y = demi[1];
  std::vector<std::pair<double, const Graduation*>> sur_x, sur_y;
  // The order of the labels is read from the centres of their boxes.
  const auto centre = [](const Graduation& t) {
    BoiteTexte b;
    boite_texte_svg(t.element, t.brut, b);
    return std::array<double, 2>{(b.x0 + b.x1) / 2.0, (b.y0 + b.y1) / 2.0};
  };
  for (const Graduation& t : g) {
    const std::array<double, 2> base = debut_ligne_de_base(t.place);
    std::ostringstream m;
    if (t.axe_x) {
      const bool tourne = std::fabs(std::fabs(t.place.angle) - 90.0) < 1e-6;
      const double ecart = std::fabs(base[0] - t.tick);
      BoiteTexte b;
      const double loin = boite_texte_svg(t.element, t.brut, b) ? ecart_axe(b.y0, b.y1, t.axe) : 0.0;
      if (!tourne)
        m << "x graduation \"" << t.texte << "\" not turned a quarter (rotation " << t.place.angle << ")";
      else if (ecart > 0.2 * demi_y + 1.0)
        m << "x graduation \"" << t.texte << "\" " << ecart << " px from its tick at x = " << t.tick;
      else if (loin > PORTEE_GRADUATION)
        m << "x graduation \"" << t.texte << "\" " << loin << " px from its axis at y = " << t.axe;
      sur_x.emplace_back(centre(t)[0], &t);
    } else {
      const bool a_plat = std::fabs(t.place.angle) < 1e-6;
      const double ecart = std::min(std::fabs(base[1] - (t.tick - demi_x)), std::fabs(base[1] - (t.tick + demi_x)));
      BoiteTexte b;
      const double loin = boite_texte_svg(t.element, t.brut, b) ? ecart_axe(b.x0, b.x1, t.axe) : 0.0;
      // A positive value reads above its tick, a negative one below it.
      const bool de_travers = (t.valeur > 0.0 && base[1] > t.tick + 0.5) || (t.valeur < 0.0 && base[1] < t.tick - 0.5);
      if (!a_plat)
        m << "y graduation \"" << t.texte << "\" turned (rotation " << t.place.angle << ")";
      else if (ecart > 1.0)
        m << "y graduation \"" << t.texte << "\" base line at y = " << base[1] << ", " << ecart
          << " px off its place by its tick at y = " << t.tick;
      else if (de_travers)
        m << "y graduation \"" << t.texte << "\" base line at y = " << base[1] << " on the wrong side of its tick at y = "
          << t.tick;
      else if (loin > PORTEE_GRADUATION)
        m << "y graduation \"" << t.texte << "\" " << loin << " px from its axis at x = " << t.axe;
      sur_y.emplace_back(centre(t)[1], &t);
    }
    if (!m.str().empty()) fautes.push_back(m.str());
  }
  const auto ordre = [&fautes](std::vector<std::pair<double, const Graduation*>>& l, bool croissant, const char* axe) {
    std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < l.size(); ++k) {
      const double a = l[k - 1].second->valeur, b = l[k].second->valeur;
      if (croissant ? b > a : b < a) continue;
      fautes.push_back(std::string(axe) + " graduations \"" + l[k - 1].second->texte + "\" then \"" +
                       l[k].second->texte + "\" out of value order");
    }
  };
  ordre(sur_x, true, "x");
  ordre(sur_y, false, "y");
  // The y labels' band as a reader sees it about an x graduation's height:
  // the box around the y graduations beside that height and the nearest
  // one wholly above and wholly below it, as wide as the labels it holds
  // there. An x graduation within it reads as a y value.
  if (!sur_y.empty()) {
    std::vector<BoiteTexte> boites_y;
    for (const auto& [c, t] : sur_y) {
      BoiteTexte b;
      if (boite_texte_svg(t->element, t->brut, b)) boites_y.push_back(b);
    }
    for (const auto& [c, t] : sur_x) {
      BoiteTexte b;
      if (!boite_texte_svg(t->element, t->brut, b)) continue;
      BoiteTexte bande;
      bande.x0 = bande.y0 = 1e300;
      bande.x1 = bande.y1 = -1e300;
      const BoiteTexte* dessus = nullptr;
      const BoiteTexte* dessous = nullptr;
      const auto ajouter = [&bande](const BoiteTexte& e) {
        bande.x0 = std::min(bande.x0, e.x0), bande.x1 = std::max(bande.x1, e.x1);
        bande.y0 = std::min(bande.y0, e.y0), bande.y1 = std::max(bande.y1, e.y1);
      };
      for (const BoiteTexte& e : boites_y) {
        if (e.y1 <= b.y0) {
          if (!dessus || e.y1 > dessus->y1) dessus = &e;
        } else if (e.y0 >= b.y1) {
          if (!dessous || e.y0 < dessous->y0) dessous = &e;
        } else {
          ajouter(e);
        }
      }
      if (dessus) ajouter(*dessus);
      if (dessous) ajouter(*dessous);
      if (bande.x0 > bande.x1 || !boites_croisees(b, bande)) continue;
      std::ostringstream m;
      m << "x graduation \"" << t->texte << "\" at [" << b.x0 << ", " << b.x1 << "] x [" << b.y0 << ", " << b.y1
        << "] in the y labels' band [" << bande.x0 << ", " << bande.x1 << "] x [" << bande.y0 << ", " << bande.y1
        << "]";
      fautes.push_back(m.str());
    }
  }
  return fautes;
}

// The tags of the efforts: texts in a verdict's colour, red (210, 0, 0)
// for failing efforts, green (0, 110, 0) for passing ones.
struct EtiquetteDessin {
  std::string texte;
  bool rouge = false;
  BoiteTexte moindre;  // its box at the least widths every browser font draws
};

// The least advance in ems of a character: the smaller of its advances in
// the metrics of Times and Arial; every browser font draws it at least this
// wide.
inline double moindre_avance_em(char c) {
  static constexpr unsigned char centiemes[95] = {
      25, 27, 35, 50, 50, 83, 66, 18, 33, 33, 38, 56, 25, 33, 25, 27, 50, 50, 50, 50, 50, 50, 50, 50,
      50, 50, 27, 27, 56, 56, 56, 44, 92, 66, 66, 66, 72, 61, 55, 72, 72, 27, 29, 66, 55, 83, 72, 72,
      55, 72, 66, 55, 61, 72, 66, 94, 66, 66, 61, 27, 27, 27, 46, 50, 33, 44, 50, 44, 50, 44, 27, 50,
      50, 22, 22, 50, 22, 77, 50, 50, 50, 50, 33, 38, 27, 50, 50, 72, 50, 50, 44, 33, 20, 33, 54};
  if (c >= ' ' && c <= '~') return centiemes[c - ' '] / 100.0;
  return 0.22;
}

// The box of a text element's glyphs at the least widths every browser
// font draws them: from the base line's start along the text, as wide as
// the least advances, 1 em above the base line and 0.3 em below, turned
// with the text; false when its place cannot be read.
inline bool moindre_boite_texte(const ElementDessin& e, BoiteTexte& b) {
  PlaceTexte p;
  if (!place_texte_svg(e.element, p)) return false;
  std::string taille;
  attribut_svg(e.element, "font-size", taille);
  const double f = taille_police_svg(taille);
  double largeur = 0.0;
  for (const char c : e.contenu) largeur += moindre_avance_em(c) * f;
  const std::array<double, 2> o = debut_ligne_de_base(p);
  const double a = p.angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  b.texte = e.contenu;
  b.x0 = b.y0 = 1e300;
  b.x1 = b.y1 = -1e300;
  for (const double u : {0.0, largeur})
    for (const double v : {-1.0 * f, 0.3 * f}) {
      const double qx = o[0] + c * u - s * v, qy = o[1] + s * u + c * v;
      b.x0 = std::min(b.x0, qx);
      b.x1 = std::max(b.x1, qx);
      b.y0 = std::min(b.y0, qy);
      b.y1 = std::max(b.y1, qy);
    }
  return true;
}

inline std::vector<EtiquetteDessin> etiquettes_dessin(const std::string& svg) {
  std::vector<EtiquetteDessin> etiquettes;
  for (const ElementDessin& e : elements_dessin(svg)) {
    if (!e.texte || e.contenu.empty()) continue;
    std::string stroke;
    attribut_svg(e.element, "stroke", stroke);
    const bool rouge = stroke.find("210,  0,  0") != std::string::npos;
    const bool vert = stroke.find("  0,110,  0") != std::string::npos;
    if (!rouge && !vert) continue;
    EtiquetteDessin t;
    t.texte = e.contenu;
    t.rouge = rouge;
    if (!moindre_boite_texte(e, t.moindre)) continue;
    etiquettes.push_back(t);
  }
  return etiquettes;
}

// The texts of the first n cells (<TD>, or <TD class='...'> for a number
// kept whole) of the row of the HTML note from r to fin_ligne.
inline std::vector<std::string> cellules_ligne(const std::string& html, std::size_t r, std::size_t fin_ligne,
                                               std::size_t n) {
  std::vector<std::string> cellules;
  for (std::size_t c = html.find("<TD", r); c != std::string::npos && c < fin_ligne && cellules.size() < n;
       c = html.find("<TD", c + 1)) {
    if (c + 3 >= html.size() || (html[c + 3] != '>' && html[c + 3] != ' ')) continue;
    const std::size_t debut = html.find('>', c) + 1;
    cellules.push_back(html.substr(debut, html.find("</TD>", c) - debut));
  }
  return cellules;
}

// The names a tag line holds: "E26, E27," gives E26 and E27.
inline std::vector<std::string> noms_etiquette(const std::string& texte) {
  std::vector<std::string> noms;
  std::string nom;
  for (const char c : texte + ",") {
    if (c == ',') {
      const std::size_t d = nom.find_first_not_of(' ');
      if (d != std::string::npos) noms.push_back(nom.substr(d, nom.find_last_not_of(' ') - d + 1));
      nom.clear();
    } else {
      nom += c;
    }
  }
  return noms;
}

// Every tag line whose colour is not the verdict of an effort it names
// (verdicts: tag name -> fails); names without a verdict are not judged.
inline std::vector<std::string> fautes_couleurs_etiquettes(const std::string& svg,
                                                           const std::map<std::string, bool>& verdicts) {
  std::vector<std::string> fautes;
  for (const EtiquetteDessin& t : etiquettes_dessin(svg))
    for (const std::string& nom : noms_etiquette(t.texte)) {
      const auto v = verdicts.find(nom);
      if (v == verdicts.end() || v->second == t.rouge) continue;
      fautes.push_back("tag \"" + t.texte + "\" in " + (t.rouge ? "red" : "green") + " names " + nom + ", which " +
                       (v->second ? "fails" : "passes"));
    }
  return fautes;
}

// Every leader (from its mark, its first end, to its tag) whose far end
// lies more than 2 pixels from every tag at the least widths a browser
// draws it.
inline std::vector<std::string> fautes_renvois_dessin(const std::string& svg) {
  std::vector<std::string> fautes;
  const std::vector<EtiquetteDessin> etiquettes = etiquettes_dessin(svg);
  for (const TraitDessin& t : traits_dessin(svg)) {
    if (t.sorte != TraitDessin::Sorte::renvoi) continue;
    double d = 1e300;
    const EtiquetteDessin* proche = nullptr;
    for (const EtiquetteDessin& e : etiquettes) {
      const double ex = std::max({e.moindre.x0 - t.x2, 0.0, t.x2 - e.moindre.x1});
      const double ey = std::max({e.moindre.y0 - t.y2, 0.0, t.y2 - e.moindre.y1});
      if (std::hypot(ex, ey) < d) {
        d = std::hypot(ex, ey);
        proche = &e;
      }
    }
    if (d <= 2.0) continue;
    std::ostringstream m;
    m << "a leader from (" << t.x1 << ", " << t.y1 << ") ends at (" << t.x2 << ", " << t.y2 << "), " << d
      << " px from " << (proche ? "\"" + proche->texte + "\"" : std::string("any tag"));
    fautes.push_back(m.str());
  }
  return fautes;
}

// The verdict of each tag of the note's diagrams: the legend tables give
// the effort of each tag ("E26" for "F26 - ELU_DURABLE-EXPLOITATION_SERVICE")
// and the summary its verdict (the row "F26" with its mark under the heading
// "ELU_DURABLE - EXPLOITATION_SERVICE"). A tag that names efforts of
// different verdicts in two tables, or whose effort the summary does not
// judge, gets none.
// With a drawing's file name, only the legend that follows the drawing in
// the note (the tags restart at E1 in each diagram).
inline std::map<std::string, bool> verdicts_note_html(const std::string& html, const std::string& dessin = "") {
  std::map<std::string, bool> resultats, douteux_resultats;
  std::string titre;
  const std::string ligne = "<TD><a href='#";
  std::size_t p = 0;
  while (true) {
    const std::size_t t = html.find("<summary>", p), r = html.find(ligne, p);
    if (t == std::string::npos && r == std::string::npos) break;
    if (t < r) {
      // The heading: its text without tags, " - " joined as "-".
      const std::size_t fin = html.find("</summary>", t);
      std::string brut = html.substr(t + 9, fin - t - 9), texte;
      bool dans = false;
      for (const char c : brut) {
        if (c == '<') dans = true;
        if (!dans) texte += c;
        if (c == '>') dans = false;
      }
      // The verdict's mark ("&#10060;") is no part of the heading.
      for (std::size_t k; (k = texte.find("&#")) != std::string::npos;) texte.erase(k, texte.find(';', k) - k + 1);
      for (std::size_t k; (k = texte.find(" - ")) != std::string::npos;) texte.replace(k, 3, "-");
      const std::size_t d = texte.find_first_not_of(' ');
      titre = d == std::string::npos ? "" : texte.substr(d, texte.find_last_not_of(' ') - d + 1);
      p = fin;
      continue;
    }
    const std::size_t debut = html.find('>', r + ligne.size()) + 1;
    const std::size_t fin = html.find("</a>", debut);
    const std::size_t fin_ligne = html.find("</TR>", fin);
    const std::string ligne_html = html.substr(fin, fin_ligne - fin);
    const bool non = ligne_html.find("marque_non_justifiee") != std::string::npos;
    const bool oui = ligne_html.find("marque_justifiee") != std::string::npos;
    if (non || oui) {
      // An effort judged twice under one heading (two loadings that share
      // their efforts' titles) with two verdicts gets none.
      const std::string cle = html.substr(debut, fin - debut) + " - " + titre;
      const auto deja = resultats.find(cle);
      if (deja != resultats.end() && deja->second != non)
        douteux_resultats[cle] = true;
      resultats[cle] = non;
    }
    p = fin_ligne;
  }
  for (const auto& [cle, oui] : douteux_resultats) resultats.erase(cle);
  std::map<std::string, bool> verdicts;
  std::map<std::string, bool> douteux;
  std::size_t depuis = 0;
  if (!dessin.empty()) {
    depuis = html.find(dessin + "'");
    if (depuis == std::string::npos) return {};
  }
  for (std::size_t t = html.find("gende diagramme", depuis); t != std::string::npos;
       t = dessin.empty() ? html.find("gende diagramme", t + 1) : std::string::npos) {
    const std::size_t fin = html.find("</TABLE>", t);
    std::size_t r = html.find("<TR", t);
    bool entete = true;
    for (; r != std::string::npos && r < fin; r = html.find("<TR", r + 1)) {
      const std::vector<std::string> cellules = cellules_ligne(html, r, html.find("</TR>", r), 2);
      if (entete || cellules.size() < 2) {
        entete = false;
        continue;
      }
      const auto v = resultats.find(cellules[0]);
      if (v == resultats.end()) {
        douteux[cellules[1]] = true;
        continue;
      }
      const auto w = verdicts.find(cellules[1]);
      if (w != verdicts.end() && w->second != v->second) douteux[cellules[1]] = true;
      verdicts[cellules[1]] = v->second;
    }
  }
  for (const auto& [nom, oui] : douteux) verdicts.erase(nom);
  return verdicts;
}


// ---- Scales, leaders and tags read whole.
//
// A graph (a drawing with grid lines, rgb(180, 180, 180)) keeps a scale on
// each of its axes: every tick has its graduation written right after it,
// and each axis (a line of the axes' colour longer than a tick) at least
// three. A section's axes (no grid) name its directions, without a scale.
inline std::vector<std::string> fautes_echelles_dessin(const std::string& svg) {
  std::vector<std::string> fautes;
  const std::array<double, 2> taille = taille_dessin_svg(svg);
  const std::vector<ElementDessin> e = elements_dessin(svg);
  bool grille = false;
  std::array<bool, 2> axe{false, false};
  std::array<int, 2> etiquettes{0, 0};
  for (std::size_t k = 0; k < e.size(); ++k) {
    if (e[k].texte) continue;
    std::string style;
    attribut_svg(e[k].element, "style", style);
    if (style.find("rgb(180,180,180)") != std::string::npos) grille = true;
    bool vertical = false;
    double place = 0.0, demi = 0.0;
    if (trait_graduation(e[k].element, taille, vertical, place, demi)) {
      double v = 0.0;
      const bool etiquette = k + 1 < e.size() && e[k + 1].texte && nombre_svg(e[k + 1].contenu, v) &&
                             e[k + 1].contenu.find_first_not_of("+-.0123456789E") == std::string::npos;
      if (etiquette) {
        ++etiquettes[vertical ? 0 : 1];
      } else {
        std::ostringstream m;
        m << (vertical ? "x" : "y") << " tick at " << place << " without its graduation";
        fautes.push_back(m.str());
      }
      continue;
    }
    TraitDessin t;
    if (style.find("rgb( 50, 50, 50)") == std::string::npos || !bouts_trait_svg(e[k].element, t)) continue;
    if (std::fabs(t.y1 - t.y2) < 1e-6 && t.x1 != t.x2) axe[0] = true;
    if (std::fabs(t.x1 - t.x2) < 1e-6 && t.y1 != t.y2) axe[1] = true;
  }
  if (!grille) return {};
  for (int k = 0; k < 2; ++k)
    if (axe[static_cast<std::size_t>(k)] && etiquettes[static_cast<std::size_t>(k)] < 3)
      fautes.push_back(std::string(k == 0 ? "x" : "y") + " axis with " +
                       std::to_string(etiquettes[static_cast<std::size_t>(k)]) + " graduations");
  return fautes;
}

// Every axis of a drawing with two ticks or more (x: the vertical ticks,
// y: the horizontal ones) whose first or last tick along it has no
// graduation written right after it: an axis keeps its end graduations, so
// that its extent reads. Section drawings, thin-walled sections' drawings,
// laws and diagrams alike.
inline std::vector<std::string> fautes_bouts_axes_dessin(const std::string& svg) {
  const std::array<double, 2> taille = taille_dessin_svg(svg);
  const std::vector<ElementDessin> e = elements_dessin(svg);
  // Per axis, each tick's place along it and whether it is labelled.
  std::array<std::vector<std::pair<double, bool>>, 2> reperes;
  for (std::size_t k = 0; k < e.size(); ++k) {
    bool vertical = false;
    double place = 0.0, demi = 0.0;
    if (e[k].texte || !trait_graduation(e[k].element, taille, vertical, place, demi)) continue;
    double v = 0.0;
    const bool etiquette = k + 1 < e.size() && e[k + 1].texte && nombre_svg(e[k + 1].contenu, v) &&
                           e[k + 1].contenu.find_first_not_of("+-.0123456789E") == std::string::npos;
    reperes[vertical ? 0 : 1].emplace_back(place, etiquette);
  }
  std::vector<std::string> fautes;
  for (std::size_t a = 0; a < 2; ++a) {
    std::vector<std::pair<double, bool>>& l = reperes[a];
    if (l.size() < 2) continue;
    std::sort(l.begin(), l.end());
    for (const auto& [place, etiquette] : {l.front(), l.back()}) {
      if (etiquette) continue;
      std::ostringstream m;
      m << (a == 0 ? "x" : "y") << " axis without its end graduation at " << place;
      fautes.push_back(m.str());
    }
  }
  return fautes;
}

// Every two leaders that cross each other; leaders with an end within a
// pixel of the other's (two tags of one mark) do not.
inline std::vector<std::string> fautes_renvois_croises_dessin(const std::string& svg) {
  std::vector<TraitDessin> renvois;
  for (const TraitDessin& t : traits_dessin(svg))
    if (t.sorte == TraitDessin::Sorte::renvoi) renvois.push_back(t);
  const auto cote = [](double ox, double oy, double px, double py, double qx, double qy) {
    return (px - ox) * (qy - oy) - (py - oy) * (qx - ox);
  };
  std::vector<std::string> fautes;
  for (std::size_t i = 0; i < renvois.size(); ++i)
    for (std::size_t j = i + 1; j < renvois.size(); ++j) {
      const TraitDessin& a = renvois[i];
      const TraitDessin& b = renvois[j];
      bool joints = false;
      for (const auto& [px, py] : {std::pair{a.x1, a.y1}, std::pair{a.x2, a.y2}})
        for (const auto& [qx, qy] : {std::pair{b.x1, b.y1}, std::pair{b.x2, b.y2}})
          joints = joints || std::hypot(px - qx, py - qy) <= 1.0;
      if (joints) continue;
      const double d1 = cote(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1), d2 = cote(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
      const double d3 = cote(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1), d4 = cote(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
      if (d1 * d2 < 0.0 && d3 * d4 < 0.0) {
        std::ostringstream m;
        m << "leaders from (" << a.x1 << ", " << a.y1 << ") and from (" << b.x1 << ", " << b.y1 << ") cross";
        fautes.push_back(m.str());
      }
    }
  return fautes;
}

// The point of each effort of the legend that follows the drawing in the
// note, by its tag: the legend's third and fourth cells (abscissa and
// ordinate as given).
inline std::map<std::string, std::array<double, 2>> points_note_html(const std::string& html,
                                                                     const std::string& dessin) {
  std::map<std::string, std::array<double, 2>> points;
  const std::size_t depuis = html.find(dessin + "'");
  if (depuis == std::string::npos) return points;
  const std::size_t t = html.find("gende diagramme", depuis);
  if (t == std::string::npos) return points;
  const std::size_t fin = html.find("</TABLE>", t);
  bool entete = true;
  for (std::size_t r = html.find("<TR", t); r != std::string::npos && r < fin; r = html.find("<TR", r + 1)) {
    const std::vector<std::string> cellules = cellules_ligne(html, r, html.find("</TR>", r), 4);
    if (entete || cellules.size() < 4) {
      entete = false;
      continue;
    }
    std::array<double, 2> p{};
    const std::vector<std::string> noms = noms_etiquette(cellules[1]);
    if (!noms.empty() && nombre_svg(cellules[2], p[0]) && nombre_svg(cellules[3], p[1])) points[noms.front()] = p;
  }
  return points;
}

// Every tag line that, read by proximity, names another effort: its box
// (as the checks measure it, or as narrow and low as a browser draws it at
// least) lies nearer the point of an effort it does not name than the
// points of those its tag names. The points go on the page by the
// drawing's graduations (the lowest and highest value of each axis at
// their ticks); efforts at one page point with a named one are its own.
inline std::vector<std::string> fautes_etiquettes_proches(const std::string& svg,
                                                          const std::map<std::string, std::array<double, 2>>& points) {
  std::vector<std::string> fautes;
  std::array<std::map<double, double>, 2> ticks;  // value -> page place, x then y
  for (const Graduation& g : graduations_dessin(svg)) ticks[g.axe_x ? 0 : 1][g.valeur] = g.tick;
  if (ticks[0].size() < 2 || ticks[1].size() < 2) return fautes;
  std::array<std::array<double, 2>, 2> echelle{};
  for (std::size_t k = 0; k < 2; ++k) {
    const auto& [v0, p0] = *ticks[k].begin();
    const auto& [v1, p1] = *ticks[k].rbegin();
    echelle[k] = {(p1 - p0) / (v1 - v0), p0 - (p1 - p0) / (v1 - v0) * v0};
  }
  std::map<std::string, std::array<double, 2>> page;
  for (const auto& [nom, p] : points)
    page[nom] = {echelle[0][0] * p[0] + echelle[0][1], echelle[1][0] * p[1] + echelle[1][1]};
  const auto ecart = [](const BoiteTexte& b, const std::array<double, 2>& q) {
    return std::hypot(std::max({b.x0 - q[0], 0.0, q[0] - b.x1}), std::max({b.y0 - q[1], 0.0, q[1] - b.y1}));
  };
  // The tags' lines; the lines of one tag share their anchor (each a line
  // lower by its offset) and each names the tag's efforts.
  std::vector<ElementDessin> lignes;
  std::map<std::pair<double, double>, std::vector<std::string>> blocs;
  for (const ElementDessin& e : elements_dessin(svg)) {
    std::string stroke;
    attribut_svg(e.element, "stroke", stroke);
    PlaceTexte p;
    if (!e.texte || (stroke.find("210,  0,  0") == std::string::npos && stroke.find("  0,110,  0") == std::string::npos) ||
        !place_texte_svg(e.element, p))
      continue;
    lignes.push_back(e);
    for (const std::string& nom : noms_etiquette(e.contenu)) blocs[{p.x, p.y}].push_back(nom);
  }
  for (const ElementDessin& e : lignes) {
    BoiteTexte b;
    PlaceTexte p;
    if (!boite_texte_svg(e.element, e.contenu, b) || !place_texte_svg(e.element, p)) continue;
    std::vector<std::array<double, 2>> siens;
    for (const std::string& nom : blocs[{p.x, p.y}])
      if (page.count(nom)) siens.push_back(page.at(nom));
    if (siens.empty()) continue;
    // The line as wide as the checks measure it, and as narrow and low as
    // a browser draws it at least (a flat line: the least advances, 0.875
    // em above its base line, 0.18 em below).
    std::vector<BoiteTexte> boites{b};
    BoiteTexte g;
    if (p.angle == 0.0 && moindre_boite_texte(e, g)) {
      const double em = (g.y1 - g.y0) / 1.3, base = g.y1 - 0.3 * em;
      g.y0 = base - 0.875 * em;
      g.y1 = base + 0.18 * em;
      boites.push_back(g);
    }
    bool faute = false;
    for (const BoiteTexte& t : boites) {
      double propre = 1e300;
      for (const auto& q : siens) propre = std::min(propre, ecart(t, q));
      for (const auto& [nom, q] : page) {
        bool sien = false;
        for (const auto& s : siens) sien = sien || std::hypot(s[0] - q[0], s[1] - q[1]) < 0.5;
        if (faute || sien || ecart(t, q) >= propre) continue;
        std::ostringstream m;
        m << "tag \"" << e.contenu << "\" lies " << ecart(t, q) << " px from " << nom << "'s point, " << propre
          << " px from its own" << (&t == &boites.front() ? "" : " (at its least glyphs)");
        fautes.push_back(m.str());
        faute = true;
      }
    }
  }
  return fautes;
}

// The graduations written apart from their ticks: a line half a pixel wide
// in the axes' colour from a tick of an axis (its start on the tick's
// place along the axis, on the axis line), followed by the graduation: a
// number whose value is the tick's (the axis's scale read from the
// graduations at their ticks, within a hundredth of a step), the line
// ending on its glyphs (within 2 px of the box at the least widths), and
// its box nearer its tick than the ticks a step either side. Counts them
// in ecrites.
inline std::vector<std::string> fautes_graduations_a_l_ecart(const std::string& svg, std::size_t& ecrites) {
  std::vector<std::string> fautes;
  const std::vector<Graduation> g = graduations_dessin(svg);
  // value -> tick place along each axis (x, then y), and the axis line
  std::array<std::map<double, double>, 2> ticks;
  std::array<double, 2> axe{0.0, 0.0};
  for (const Graduation& t : g) {
    ticks[t.axe_x ? 0 : 1][t.valeur] = t.tick;
    axe[t.axe_x ? 0 : 1] = t.axe;
  }
  const std::vector<ElementDessin> e = elements_dessin(svg);
  for (std::size_t k = 0; k + 1 < e.size(); ++k) {
    std::string style, v;
    if (e[k].texte || !attribut_svg(e[k].element, "style", style) ||
        style.find("rgb( 50, 50, 50);stroke-width:   0.500") == std::string::npos)
      continue;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!attribut_svg(e[k].element, "x1", v) || !nombre_svg(v, x1) || !attribut_svg(e[k].element, "y1", v) ||
        !nombre_svg(v, y1) || !attribut_svg(e[k].element, "x2", v) || !nombre_svg(v, x2) ||
        !attribut_svg(e[k].element, "y2", v) || !nombre_svg(v, y2))
      continue;
    ++ecrites;
    std::ostringstream m;
    m << "graduation leader from (" << x1 << ", " << y1 << ")";
    double valeur = 0.0;
    BoiteTexte b, moindre;
    if (!e[k + 1].texte || !nombre_svg(e[k + 1].contenu, valeur) || !boite_texte_svg(e[k + 1].element, e[k + 1].contenu, b) ||
        !moindre_boite_texte(e[k + 1], moindre)) {
      fautes.push_back(m.str() + " followed by no graduation");
      continue;
    }
    // The axis it starts on: x (on the x axis line, y1 there), else y.
    const int a = std::fabs(y1 - axe[0]) < 0.01 && ticks[0].size() >= 2 ? 0 : (std::fabs(x1 - axe[1]) < 0.01 && ticks[1].size() >= 2 ? 1 : -1);
    if (a < 0) {
      fautes.push_back(m.str() + " starts on no axis line");
      continue;
    }
    const auto& [v0, p0] = *ticks[a].begin();
    const auto& [v1, p1] = *ticks[a].rbegin();
    const double echelle = (p1 - p0) / (v1 - v0);
    const double ici = a == 0 ? x1 : y1;
    const double la = p0 + echelle * (valeur - v0);
    // The step: the least gap between two ticks' values.
    double pas = 1e300;
    for (auto i = ticks[a].begin(), j = std::next(i); j != ticks[a].end(); ++i, ++j) pas = std::min(pas, j->first - i->first);
    if (std::fabs(la - ici) > 0.01 * std::fabs(echelle * pas)) {
      m << " to \"" << e[k + 1].contenu << "\", whose tick stands at " << la;
      fautes.push_back(m.str());
      continue;
    }
    const double bout = std::hypot(std::max({moindre.x0 - x2, 0.0, x2 - moindre.x1}), std::max({moindre.y0 - y2, 0.0, y2 - moindre.y1}));
    if (bout > 2.0) fautes.push_back(m.str() + " ends " + std::to_string(bout) + " px from \"" + e[k + 1].contenu + "\"");
    const auto ecart = [&b](double x, double y) {
      return std::hypot(std::max({b.x0 - x, 0.0, x - b.x1}), std::max({b.y0 - y, 0.0, y - b.y1}));
    };
    const double propre = ecart(x1, y1);
    for (const double cote : {-1.0, 1.0}) {
      const double q = ici + cote * echelle * pas;
      const double autre = a == 0 ? ecart(q, y1) : ecart(x1, q);
      if (autre <= propre)
        fautes.push_back(m.str() + ": \"" + e[k + 1].contenu + "\" lies " + std::to_string(autre) +
                         " px from the next tick, " + std::to_string(propre) + " from its own");
    }
  }
  return fautes;
}

// ---- The point numbers of a thin-walled section's thickness drawings.
//
// The text note lists the section's junction points with their coordinates
// and its walls with their two points, and names, for each load set, the
// wall of the maximal shear stress ("Pour la paroi:39"). The drawing draws
// each point as a blue dot (rgb(0, 0, 255)) and writes the numbers in blue;
// a number written away from its point is joined to it by a blue leader
// half a pixel wide. The checks: both ends of every wall the note names are
// numbered; every number reads as its own point's (its leader starts on
// that point's dot and ends on the number's glyphs, or, without leader, no
// other dot lies nearer to the number's box, none as near, within a pixel,
// nearer to its centre); no leader runs through another text.

// What the text note says of one thin-walled section.
struct SectionCisa {
  std::vector<std::string> points;                                        // in the note's order
  std::map<std::string, std::array<double, 2>> coordonnees;               // point -> (Y, Z)
  std::map<std::string, std::pair<std::string, std::string>> parois;      // wall -> (origin, end)
  std::vector<std::string> nommees;                                       // walls named, per load set
  std::string regle;  // the line under the thickness drawing on numbers left out or apart, "" without one
};

inline bool entier_cisa(const std::string& t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

// The sections of the text note, in their order.
inline std::vector<SectionCisa> sections_cisa_note(const std::string& txt) {
  std::vector<SectionCisa> sections;
  enum class Liste { aucune, points, parois } liste = Liste::aucune;
  std::istringstream in(txt);
  const std::string nommee = "Pour la paroi:";
  for (std::string ligne; std::getline(in, ligne);) {
    if (ligne.find("Points de jonction parois equivalentes - section") != std::string::npos) {
      sections.emplace_back();
      liste = Liste::points;
      continue;
    }
    if (sections.empty()) continue;
    SectionCisa& s = sections.back();
    if (ligne.find("Connectivite et epaisseurs parois equivalentes") != std::string::npos) {
      liste = Liste::parois;
      continue;
    }
    if (ligne.find("Dessin Epaisseurs_parois") != std::string::npos) liste = Liste::aucune;
    // The rule line runs on over the note's following lines up to a blank
    // one.
    if (ligne.find("Dessin : les num") != std::string::npos && s.regle.empty()) {
      s.regle = ligne;
      for (std::string suite; std::getline(in, suite) && suite.find_first_not_of(' ') != std::string::npos;)
        s.regle += " " + suite;
      continue;
    }
    const std::size_t n = ligne.find(nommee);
    if (n != std::string::npos) {
      std::istringstream champ(ligne.substr(n + nommee.size()));
      std::string paroi;
      if (champ >> paroi && entier_cisa(paroi)) s.nommees.push_back(paroi);
    }
    // A row of a list: "    -   13   4   14   0.0100 ...".
    std::istringstream champs_in(ligne);
    std::string tiret;
    if (!(champs_in >> tiret) || tiret != "-") continue;
    std::vector<std::string> champs;
    for (std::string c; champs_in >> c;) champs.push_back(c);
    double y = 0.0, z = 0.0;
    if (liste == Liste::points && champs.size() == 3 && entier_cisa(champs[0]) && nombre_svg(champs[1], y) &&
        nombre_svg(champs[2], z)) {
      s.points.push_back(champs[0]);
      s.coordonnees[champs[0]] = {y, z};
    }
    if (liste == Liste::parois && champs.size() == 5 && entier_cisa(champs[0]) && entier_cisa(champs[1]) &&
        entier_cisa(champs[2]))
      s.parois[champs[0]] = {champs[1], champs[2]};
  }
  return sections;
}

// The numbers a drawing writes: its blue texts that are whole numbers, with
// their boxes (as boites_textes_dessin) and their least boxes (every
// browser draws the glyphs at least that wide).
struct NumeroCisa {
  BoiteTexte boite, moindre;
};

inline std::vector<NumeroCisa> numeros_cisa_dessin(const std::string& svg) {
  std::vector<NumeroCisa> numeros;
  for (const ElementDessin& e : elements_dessin(svg)) {
    if (!e.texte || !entier_cisa(e.contenu)) continue;
    std::string stroke;
    attribut_svg(e.element, "stroke", stroke);
    if (stroke.find("  0,  0,255") == std::string::npos) continue;
    NumeroCisa n;
    if (!boite_texte_svg(e.element, e.contenu, n.boite) || !moindre_boite_texte(e, n.moindre)) continue;
    numeros.push_back(n);
  }
  return numeros;
}

// The blue dots of a drawing: centre and radius in page pixels.
struct PointCisa {
  double x = 0, y = 0, r = 0;
};

inline std::vector<PointCisa> points_cisa_dessin(const std::string& svg) {
  std::vector<PointCisa> points;
  for (std::size_t p = svg.find("<circle"); p != std::string::npos; p = svg.find("<circle", p + 1)) {
    const std::size_t fin = svg.find("/>", p);
    if (fin == std::string::npos) break;
    const std::string element = svg.substr(p, fin - p);
    if (element.find("  0,  0,255") == std::string::npos) continue;
    PointCisa c;
    std::string v;
    if (!attribut_svg(element, "cx", v) || !nombre_svg(v, c.x)) continue;
    if (!attribut_svg(element, "cy", v) || !nombre_svg(v, c.y)) continue;
    if (!attribut_svg(element, "r", v) || !nombre_svg(v, c.r)) continue;
    points.push_back(c);
  }
  return points;
}

// The blue leaders of a drawing (half a pixel wide), from their first end.
inline std::vector<TraitDessin> renvois_cisa_dessin(const std::string& svg) {
  std::vector<TraitDessin> renvois;
  for (const ElementDessin& e : elements_dessin(svg)) {
    if (e.texte || e.element.find("stroke:rgb(  0,  0,255)") == std::string::npos) continue;
    const std::size_t w = e.element.find("stroke-width:");
    double epaisseur = 0.0;
    if (w == std::string::npos || !nombre_svg(e.element.substr(w + 13), epaisseur) || epaisseur != 0.5) continue;
    TraitDessin t;
    if (!bouts_trait_svg(e.element, t)) continue;
    t.sorte = TraitDessin::Sorte::renvoi;
    renvois.push_back(t);
  }
  return renvois;
}

inline double ecart_boite_cisa(double x, double y, const BoiteTexte& b) {
  return std::hypot(std::max({b.x0 - x, 0.0, x - b.x1}), std::max({b.y0 - y, 0.0, y - b.y1}));
}

// Every end of a wall the note names that the drawing does not number.
inline std::vector<std::string> fautes_parois_nommees_cisa(const SectionCisa& note, const std::string& svg) {
  std::vector<std::string> numeros;
  for (const NumeroCisa& n : numeros_cisa_dessin(svg)) numeros.push_back(n.boite.texte);
  std::vector<std::string> fautes;
  for (const std::string& paroi : note.nommees) {
    const auto p = note.parois.find(paroi);
    if (p == note.parois.end()) {
      fautes.push_back("wall " + paroi + " is not in the note's table of walls");
      continue;
    }
    for (const std::string& point : {p->second.first, p->second.second})
      if (std::find(numeros.begin(), numeros.end(), point) == numeros.end())
        fautes.push_back("wall " + paroi + ": point " + point + " unnumbered");
  }
  return fautes;
}

// The points of the note that end a wall as the drawing's rule line means
// it: one wall or three and more meet there, or two that turn (the two
// walls' directions, from the note's coordinates to four decimals, not
// opposite). The points that only cut a straight wall into steps are not.
inline std::vector<std::string> extremites_cisa(const SectionCisa& note) {
  std::vector<std::string> extremites;
  for (const std::string& p : note.points) {
    const auto c = note.coordonnees.find(p);
    if (c == note.coordonnees.end()) continue;
    std::vector<std::array<double, 2>> directions;
    for (const auto& [paroi, bouts] : note.parois) {
      const std::string autre = bouts.first == p ? bouts.second : bouts.second == p ? bouts.first : "";
      const auto a = note.coordonnees.find(autre);
      if (a != note.coordonnees.end())
        directions.push_back({a->second[0] - c->second[0], a->second[1] - c->second[1]});
    }
    bool fin = directions.size() != 2;
    if (!fin) {
      const auto& u = directions[0];
      const auto& v = directions[1];
      const double lu = std::hypot(u[0], u[1]), lv = std::hypot(v[0], v[1]);
      fin = !(u[0] * v[0] + u[1] * v[1] < 0.0 && std::fabs(u[0] * v[1] - u[1] * v[0]) <= 1e-2 * lu * lv);
    }
    if (fin) extremites.push_back(p);
  }
  return extremites;
}

// Every point the drawing leaves unnumbered against what the note says of
// it: an end of a wall (extremites_cisa) that the rule line does not name
// as left out ("sauf ceux des points 12, 13"); in the normal drawing of a
// note without rule line, any point at all (the line is written whenever a
// number is left out or stands apart).
inline std::vector<std::string> fautes_extremites_cisa(const SectionCisa& note, const std::string& svg,
                                                       bool dessin_normal) {
  std::set<std::string> numeros;
  for (const NumeroCisa& n : numeros_cisa_dessin(svg)) numeros.insert(n.boite.texte);
  std::set<std::string> dits_omis;
  const std::size_t sauf = note.regle.find("sauf ceux des points ");
  if (sauf != std::string::npos) {
    std::istringstream liste(note.regle.substr(sauf + 21, note.regle.find('(', sauf) - sauf - 21));
    for (std::string n; std::getline(liste, n, ',');) {
      const std::size_t d = n.find_first_not_of(' ');
      if (d != std::string::npos) dits_omis.insert(n.substr(d, n.find_last_not_of(' ') - d + 1));
    }
  }
  std::vector<std::string> fautes;
  if (dessin_normal && note.regle.empty()) {
    for (const std::string& p : note.points)
      if (!numeros.contains(p))
        fautes.push_back("point " + p + " unnumbered, and the note says no number is left out");
    return fautes;
  }
  for (const std::string& p : extremites_cisa(note))
    if (!numeros.contains(p) && !dits_omis.contains(p)) fautes.push_back("point " + p + " ends a wall and is unnumbered");
  return fautes;
}

// Every number of the drawing that does not read as its own point's, every
// leader that does not join a point's dot to its number's glyphs or runs
// through another text, and a drawing whose dots are not the note's points.
// The note's coordinates are set on the page by the dots' extent along
// each axis (y across, z up the page).
inline std::vector<std::string> fautes_numeros_cisa(const SectionCisa& note, const std::string& svg) {
  std::vector<std::string> fautes;
  const std::vector<PointCisa> dots = points_cisa_dessin(svg);
  if (dots.size() != note.points.size() || dots.empty())
    return {std::to_string(dots.size()) + " dots for " + std::to_string(note.points.size()) + " points"};
  double ymin = 1e300, ymax = -1e300, zmin = 1e300, zmax = -1e300;
  double xmin = 1e300, xmax = -1e300, vmin = 1e300, vmax = -1e300;
  for (const auto& [nom, c] : note.coordonnees) {
    ymin = std::min(ymin, c[0]), ymax = std::max(ymax, c[0]);
    zmin = std::min(zmin, c[1]), zmax = std::max(zmax, c[1]);
  }
  for (const PointCisa& d : dots) {
    xmin = std::min(xmin, d.x), xmax = std::max(xmax, d.x);
    vmin = std::min(vmin, d.y), vmax = std::max(vmax, d.y);
  }
  // The page place of each point of the note.
  std::map<std::string, std::array<double, 2>> page;
  for (const auto& [nom, c] : note.coordonnees)
    page[nom] = {ymax > ymin ? xmin + (c[0] - ymin) * (xmax - xmin) / (ymax - ymin) : xmin,
                 zmax > zmin ? vmax - (c[1] - zmin) * (vmax - vmin) / (zmax - zmin) : vmin};
  for (const auto& [nom, q] : page) {
    bool trouve = false;
    for (const PointCisa& d : dots) trouve = trouve || std::hypot(d.x - q[0], d.y - q[1]) <= 0.5;
    if (!trouve) fautes.push_back("point " + nom + " has no dot at (" + std::to_string(q[0]) + ", " +
                                  std::to_string(q[1]) + ")");
  }
  if (!fautes.empty()) return fautes;
  const double rayon = dots.front().r;
  const std::vector<NumeroCisa> numeros = numeros_cisa_dessin(svg);
  const std::vector<BoiteTexte> textes = boites_textes_dessin(svg);
  const std::vector<TraitDessin> renvois = renvois_cisa_dessin(svg);
  std::vector<bool> avec_renvoi(numeros.size(), false);
  for (const TraitDessin& t : renvois) {
    // The number whose glyphs the leader ends on, and the point it starts from.
    std::size_t i = numeros.size();
    for (std::size_t k = 0; k < numeros.size(); ++k)
      if (ecart_boite_cisa(t.x2, t.y2, numeros[k].moindre) <= 2.0) i = k;
    std::ostringstream m;
    m << "a leader from (" << t.x1 << ", " << t.y1 << ") to (" << t.x2 << ", " << t.y2 << ")";
    if (i == numeros.size()) {
      fautes.push_back(m.str() + " ends on no number");
      continue;
    }
    avec_renvoi[i] = true;
    const auto q = page.find(numeros[i].boite.texte);
    if (q == page.end() || std::hypot(t.x1 - q->second[0], t.y1 - q->second[1]) > rayon + 1.0)
      fautes.push_back(m.str() + " does not start on the dot of point " + numeros[i].boite.texte);
    for (const BoiteTexte& b : textes)
      if (!(b.texte == numeros[i].boite.texte && std::fabs(b.x0 - numeros[i].boite.x0) < 0.01 &&
            std::fabs(b.y0 - numeros[i].boite.y0) < 0.01) &&
          segment_dans_boite(t.x1, t.y1, t.x2, t.y2, b))
        fautes.push_back(m.str() + " runs through \"" + b.texte + "\"");
  }
  for (std::size_t k = 0; k < numeros.size(); ++k) {
    const BoiteTexte& b = numeros[k].boite;
    const auto q = page.find(b.texte);
    if (q == page.end()) {
      fautes.push_back("number " + b.texte + " is no point of the note");
      continue;
    }
    if (avec_renvoi[k]) continue;
    const double propre = ecart_boite_cisa(q->second[0], q->second[1], b);
    const double cx = 0.5 * (b.x0 + b.x1), cy = 0.5 * (b.y0 + b.y1);
    const double centre = std::hypot(cx - q->second[0], cy - q->second[1]);
    for (const auto& [nom, a] : page) {
      if (nom == b.texte) continue;
      const double autre = ecart_boite_cisa(a[0], a[1], b);
      if (autre < propre - 1.0 || (autre <= propre + 1.0 && std::hypot(cx - a[0], cy - a[1]) <= centre)) {
        std::ostringstream m;
        m << "number " << b.texte << " at [" << b.x0 << ", " << b.x1 << "] x [" << b.y0 << ", " << b.y1
          << "] reads as point " << nom << "'s (" << autre << " px from it, " << propre << " px from its own)";
        fautes.push_back(m.str());
        break;
      }
    }
  }
  return fautes;
}

}  // namespace kvo::testing
