// Test support: every text of an SVG drawing lies whole inside the drawing,
// as a browser draws it, without rendering it. Each <text> element's box is
// bounded from its anchor (x, y), its offset (dx, dy), its rotation about
// the anchor and its font size: the glyphs' width by an upper bound per
// character (the widest advance of the character's class in the fonts that
// browsers draw SVG text with by default, DejaVu being the widest of them),
// their height by 1 em above the base line and 0.3 em below. The drawing's
// extent is its viewBox when it has one, otherwise its width and height.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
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

// Upper bound of a character's advance in ems ('?' stands for any character
// outside ASCII: the widest bound).
inline double avance_max_em(char c) {
  if (c == 'M' || c == 'W' || c == 'm' || c == 'w' || c == '%' || c == '@' || c == '&' || c == '?') return 1.05;
  if (c >= 'A' && c <= 'Z') return 0.88;
  if (c == '=' || c == '+' || c == '<' || c == '>' || c == '~' || c == '#') return 0.84;
  if (c == ' ') return 0.33;
  return 0.66;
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
  for (const char c : b.texte) largeur += avance_max_em(c) * f;
  if (graisse == "bold") largeur *= 1.125;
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

}  // namespace kvo::testing
