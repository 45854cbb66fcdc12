// Test support for the shear drawings: the elements of an SVG text read
// back with their attributes, colours without their padding blanks.
#pragma once

#include <string>
#include <vector>

namespace kvo::testing {

struct ElementSvg {
  std::string balise;  // line, circle, path, text
  std::string texte;   // the whole element
  std::string contenu;  // the text of a text element, without blanks around

  // The attribute's value (quoted by ' or "), empty when absent.
  std::string attribut(const std::string& nom) const {
    for (const char q : {'\'', '"'}) {
      const std::string cle = nom + "=" + q;
      std::size_t at = texte.find(" " + cle);
      if (at == std::string::npos) at = texte.find("\n" + cle);
      if (at == std::string::npos) continue;
      const std::size_t debut = at + 1 + cle.size();
      return texte.substr(debut, texte.find(q, debut) - debut);
    }
    return {};
  }
  // The ends of a line as written: x1, y1, x2, y2.
  std::vector<std::string> bouts() const { return {attribut("x1"), attribut("y1"), attribut("x2"), attribut("y2")}; }
  // The stroke colour as "r,g,b" (from the style of a line or the stroke
  // attribute of the others).
  std::string trait() const {
    const std::size_t style = texte.find("stroke:rgb(");
    if (style != std::string::npos) return couleur(texte.substr(style + 7, texte.find(')', style) - style - 6));
    return couleur(attribut("stroke"));
  }
  std::string remplissage() const { return couleur(attribut("fill")); }

 private:
  // "rgb(r, g, b)" as "r,g,b", the blanks and line ends of the writer
  // left out.
  static std::string couleur(const std::string& valeur) {
    std::string c;
    for (const char ch : valeur)
      if (ch != ' ' && ch != '\n') c.push_back(ch);
    if (c.rfind("rgb(", 0) == 0 && !c.empty() && c.back() == ')') c = c.substr(4, c.size() - 5);
    return c;
  }
};

// The line, circle, path and text elements of the drawing, in order.
inline std::vector<ElementSvg> elements_svg(const std::string& svg) {
  std::vector<ElementSvg> out;
  std::size_t at = 0;
  while ((at = svg.find('<', at)) != std::string::npos) {
    std::size_t fin_nom = svg.find_first_of(" \n>", at);
    const std::string balise = svg.substr(at + 1, fin_nom - at - 1);
    if (balise != "line" && balise != "circle" && balise != "path" && balise != "text") {
      ++at;
      continue;
    }
    ElementSvg e;
    e.balise = balise;
    const std::size_t fin = balise == "text" ? svg.find("</text>", at) : svg.find("/>", at);
    e.texte = svg.substr(at, fin - at);
    if (balise == "text") {
      const std::size_t debut = e.texte.find('>') + 1;
      const std::string brut = e.texte.substr(debut);
      const std::size_t a = brut.find_first_not_of(' ');
      const std::size_t b = brut.find_last_not_of(' ');
      e.contenu = a == std::string::npos ? std::string() : brut.substr(a, b - a + 1);
    }
    out.push_back(e);
    at = fin;
  }
  return out;
}

// The elements of one tag.
inline std::vector<ElementSvg> elements_svg(const std::string& svg, const std::string& balise) {
  std::vector<ElementSvg> out;
  for (const ElementSvg& e : elements_svg(svg))
    if (e.balise == balise) out.push_back(e);
  return out;
}

}  // namespace kvo::testing
