// Test support: every text of an SVG drawing lies whole inside the drawing,
// as a browser draws it, without rendering it. Each <text> element's box is
// bounded from its anchor (x, y), its offset (dx, dy), its rotation about
// the anchor and its font size: the glyphs' width by an upper bound per
// character (the widest advance of the character's class in the fonts that
// browsers draw SVG text with by default, DejaVu being the widest of them),
// their height by 1 em above the base line and 0.3 em below. The drawing's
// extent is its viewBox when it has one, otherwise its width and height.
//
// The same boxes tell texts written over each other: two texts whose boxes
// share more than a quarter of the smaller box read as one blot. Two kinds
// may still meet, each for its reason:
// - a text and an identical one at the same place (a text written twice
//   reads as one);
// - the numbers of a section's points that lie off the drawing's image or
//   on one pixel of it (a point given 1E70 away from the others: the others
//   fall together at the edge): moved in to the edge they meet there, as the
//   points they name are not drawn apart either. Such are the numbers that
//   touch an edge of the drawing, and those that touch them, in turn.
// The data-file cases apply the check to every drawing but those of the
// fuzzing's findings, whose data are made to break the program, not to be
// read.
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

// Whether a text names a point of a section: a number alone ("12"), or a
// letter and a number ("A12", "P3").
inline bool nom_de_point(const std::string& t) {
  if (t.empty() || t.size() > 5) return false;
  std::size_t i = (t[0] >= 'A' && t[0] <= 'Z') ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

// Whether a box touches an edge of the extent (x0, y0, width, height), to
// a pixel: where the writer moves a text that would cross it.
inline bool au_bord(const BoiteTexte& b, const std::array<double, 4>& e) {
  return b.x0 <= e[0] + 1.0 || b.y0 <= e[1] + 1.0 || b.x1 >= e[0] + e[2] - 1.0 || b.y1 >= e[1] + e[3] - 1.0;
}

// The extent of a drawing: its viewBox, otherwise its width and height;
// zeros when it cannot be read.
inline std::array<double, 4> etendue_dessin(const std::string& svg) {
  std::array<double, 4> e{0, 0, 0, 0};
  const std::size_t debut = svg.find("<svg");
  if (debut == std::string::npos) return e;
  const std::string entete = svg.substr(debut, svg.find('>', debut) - debut);
  std::string v;
  if (attribut_svg(entete, "viewBox", v)) {
    std::istringstream in(v);
    in >> e[0] >> e[1] >> e[2] >> e[3];
    return e;
  }
  if (attribut_svg(entete, "width", v)) nombre_svg(v, e[2]);
  if (attribut_svg(entete, "height", v)) nombre_svg(v, e[3]);
  return e;
}

// Every pair of texts of a drawing that share more than a quarter of the
// smaller box, but the kinds the header allows.
inline std::vector<std::string> fautes_chevauchements_dessin(const std::string& svg) {
  const std::array<double, 4> etendue = etendue_dessin(svg);
  const std::vector<BoiteTexte> boites = boites_textes_dessin(svg);
  // The point numbers gathered at an edge: those touching it, then those
  // touching one of them, until none is added.
  std::vector<bool> au_bord_groupe(boites.size(), false);
  for (std::size_t i = 0; i < boites.size(); ++i)
    au_bord_groupe[i] = nom_de_point(boites[i].texte) && au_bord(boites[i], etendue);
  for (bool ajout = true; ajout;) {
    ajout = false;
    for (std::size_t i = 0; i < boites.size(); ++i) {
      if (au_bord_groupe[i] || !nom_de_point(boites[i].texte)) continue;
      for (std::size_t j = 0; j < boites.size() && !au_bord_groupe[i]; ++j) {
        if (!au_bord_groupe[j]) continue;
        const BoiteTexte& a = boites[i];
        const BoiteTexte& b = boites[j];
        if (a.x0 <= b.x1 + 1.0 && b.x0 <= a.x1 + 1.0 && a.y0 <= b.y1 + 1.0 && b.y0 <= a.y1 + 1.0)
          au_bord_groupe[i] = ajout = true;
      }
    }
  }
  std::vector<std::string> fautes;
  for (std::size_t i = 0; i < boites.size(); ++i)
    for (std::size_t j = i + 1; j < boites.size(); ++j) {
      const BoiteTexte& a = boites[i];
      const BoiteTexte& b = boites[j];
      const double part = part_commune(a, b);
      if (part <= 0.25) continue;
      if (a.texte == b.texte && std::fabs(a.x0 - b.x0) < 0.5 && std::fabs(a.y0 - b.y0) < 0.5) continue;
      if (au_bord_groupe[i] && au_bord_groupe[j]) continue;
      std::ostringstream m;
      m << "\"" << a.texte << "\" at [" << a.x0 << ", " << a.x1 << "] x [" << a.y0 << ", " << a.y1 << "] and \""
        << b.texte << "\" at [" << b.x0 << ", " << b.x1 << "] x [" << b.y0 << ", " << b.y1 << "] share "
        << static_cast<int>(std::lround(100.0 * part)) << "% of the smaller box";
      fautes.push_back(m.str());
    }
  return fautes;
}

}  // namespace kvo::testing
