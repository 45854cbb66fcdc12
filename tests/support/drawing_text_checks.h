// Test support: every text of an SVG drawing lies whole inside the drawing
// and clear of the others, of the efforts' marks and of the leaders, as a
// browser draws it, without rendering it. Each <text> element's box is
// measured from its anchor (x, y), its offset (dx, dy), its rotation about
// the anchor and its font size: the glyphs' width by each character's
// advance (the larger of its advances in the fonts that browsers draw SVG
// text with by default: DejaVu Sans and Serif, Liberation Sans and Serif),
// their height by 1 em above the base line and 0.3 em below. The drawing's
// extent is its viewBox when it has one, otherwise its width and height.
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

inline std::vector<TraitDessin> traits_dessin(const std::string& svg) {
  std::vector<TraitDessin> traits;
  for (std::size_t p = svg.find("<line"); p != std::string::npos; p = svg.find("<line", p + 1)) {
    const std::size_t ferme = svg.find('>', p);
    if (ferme == std::string::npos) break;
    const std::string element = svg.substr(p, ferme - p);
    TraitDessin t;
    std::string v;
    if (!attribut_svg(element, "x1", v) || !nombre_svg(v, t.x1)) continue;
    if (!attribut_svg(element, "y1", v) || !nombre_svg(v, t.y1)) continue;
    if (!attribut_svg(element, "x2", v) || !nombre_svg(v, t.x2)) continue;
    if (!attribut_svg(element, "y2", v) || !nombre_svg(v, t.y2)) continue;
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

}  // namespace kvo::testing
