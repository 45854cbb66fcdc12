// Test support: checks on an HTML note as a reader's browser takes it,
// without rendering it:
//  - every verdict mark (the check mark and the cross mark of the results
//    summary) stands in an element whose class the note's style sheet
//    colours with a background and a border, so that the verdict reads in a
//    browser without a glyph for the marks; the class matches the mark;
//  - the two verdict classes differ without colour and without the glyphs:
//    a luminance contrast of at least 3:1 between their backgrounds, or
//    distinct texts generated in them;
//  - no field of asterisks (a number too wide for its format);
//  - every href, src and object data is a valid URL.
// The data-file cases apply them to the note of every case they run.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kvo::testing {

// ---- The checks, each on one HTML text; each returns its faults.

// The rules of a style sheet: selector text and declarations, in order.
inline std::vector<std::pair<std::string, std::string>> regles_css(const std::string& css) {
  std::vector<std::pair<std::string, std::string>> regles;
  std::string sans_commentaires;
  for (std::size_t i = 0; i < css.size();) {
    if (css.compare(i, 2, "/*") == 0) {
      const std::size_t fin = css.find("*/", i + 2);
      i = fin == std::string::npos ? css.size() : fin + 2;
    } else {
      sans_commentaires += css[i++];
    }
  }
  std::size_t i = 0;
  while (true) {
    const std::size_t ouvre = sans_commentaires.find('{', i);
    if (ouvre == std::string::npos) break;
    const std::size_t ferme = sans_commentaires.find('}', ouvre);
    if (ferme == std::string::npos) break;
    regles.emplace_back(sans_commentaires.substr(i, ouvre - i), sans_commentaires.substr(ouvre + 1, ferme - ouvre - 1));
    i = ferme + 1;
  }
  return regles;
}

// True when the style sheet gives the elements of the class a background
// colour and a border in one of the rules that name it.
inline bool classe_coloree(const std::string& css, const std::string& classe) {
  bool fond = false, bord = false;
  for (const auto& [selecteur, declarations] : regles_css(css)) {
    const std::string nom = "." + classe;
    std::size_t p = selecteur.find(nom);
    bool nomme = false;
    for (; p != std::string::npos; p = selecteur.find(nom, p + 1)) {
      const std::size_t apres = p + nom.size();
      if (apres >= selecteur.size() || !(std::isalnum(static_cast<unsigned char>(selecteur[apres])) ||
                                         selecteur[apres] == '_' || selecteur[apres] == '-'))
        nomme = true;
    }
    if (!nomme) continue;
    fond = fond || declarations.find("background") != std::string::npos;
    bord = bord || declarations.find("border") != std::string::npos;
  }
  return fond && bord;
}

// Every verdict mark of the note, with the class of the element that holds
// it directly; a mark outside a span of the class of its verdict is a fault.
inline std::vector<std::string> fautes_marques(const std::string& html, const std::string& css) {
  struct Marque {
    std::string entite;
    std::string classe;
  };
  const Marque marques[] = {{"&#9989;", "marque_justifiee"}, {"&#10060;", "marque_non_justifiee"}};
  std::vector<std::string> fautes;
  for (const Marque& m : marques) {
    if (!classe_coloree(css, m.classe)) fautes.push_back("the style sheet does not colour ." + m.classe);
    const std::string ouverture = "<span class=\"" + m.classe + "\">";
    for (std::size_t p = html.find(m.entite); p != std::string::npos; p = html.find(m.entite, p + 1)) {
      const bool dedans = p >= ouverture.size() && html.compare(p - ouverture.size(), ouverture.size(), ouverture) == 0 &&
                          html.compare(p + m.entite.size(), 7, "</span>") == 0;
      if (!dedans) {
        const std::size_t debut = p >= 60 ? p - 60 : 0;
        fautes.push_back("mark outside its class: ..." + html.substr(debut, 80));
      }
    }
  }
  return fautes;
}

// ---- The verdict marks without colour and without an emoji font.

// The declarations of the rules whose selector names the class, or the
// class with the pseudo-element (for instance "::after"), in order.
inline std::vector<std::string> declarations_classe(const std::string& css, const std::string& classe,
                                                    const std::string& pseudo = "") {
  std::vector<std::string> out;
  const std::string nom = "." + classe + pseudo;
  for (const auto& [selecteur, declarations] : regles_css(css)) {
    std::istringstream in(selecteur);
    for (std::string partie; std::getline(in, partie, ',');) {
      const std::size_t debut = partie.find_first_not_of(" \t\n");
      const std::size_t fin = partie.find_last_not_of(" \t\n");
      if (debut == std::string::npos) continue;
      const std::string un = partie.substr(debut, fin - debut + 1);
      // The class ends the selector (or is followed by the pseudo-element).
      if (un.size() >= nom.size() && un.compare(un.size() - nom.size(), nom.size(), nom) == 0) {
        out.push_back(declarations);
        break;
      }
    }
  }
  return out;
}

// The value of the last declaration of the property among the declarations
// ("" when none): "background: #fff" read for "background".
inline std::string valeur_propriete(const std::vector<std::string>& declarations, const std::string& propriete) {
  std::string valeur;
  for (const std::string& d : declarations) {
    std::istringstream in(d);
    for (std::string decl; std::getline(in, decl, ';');) {
      const std::size_t deux_points = decl.find(':');
      if (deux_points == std::string::npos) continue;
      std::string nom = decl.substr(0, deux_points);
      nom.erase(0, nom.find_first_not_of(" \t\n"));
      nom.erase(nom.find_last_not_of(" \t\n") + 1);
      if (nom != propriete) continue;
      std::string v = decl.substr(deux_points + 1);
      v.erase(0, v.find_first_not_of(" \t\n"));
      v.erase(v.find_last_not_of(" \t\n") + 1);
      valeur = v;
    }
  }
  return valeur;
}

// The colour (0 to 255 each) of a CSS value that starts with "#rgb",
// "#rrggbb", "rgb(r, g, b)" or one of the names white, black, red, green;
// false when the value holds none of them.
inline bool couleur_css(const std::string& valeur, std::array<double, 3>& rgb) {
  const std::size_t diese = valeur.find('#');
  if (diese != std::string::npos) {
    std::size_t n = 0;
    while (diese + 1 + n < valeur.size() && std::isxdigit(static_cast<unsigned char>(valeur[diese + 1 + n]))) ++n;
    const std::string h = valeur.substr(diese + 1, n);
    if (n == 3 || n == 6) {
      for (std::size_t k = 0; k < 3; ++k) {
        const std::string c = n == 3 ? std::string(2, h[k]) : h.substr(2 * k, 2);
        rgb[k] = static_cast<double>(std::strtol(c.c_str(), nullptr, 16));
      }
      return true;
    }
  }
  const std::size_t f = valeur.find("rgb(");
  if (f != std::string::npos) {
    const char* p = valeur.c_str() + f + 4;
    for (std::size_t k = 0; k < 3; ++k) {
      char* fin = nullptr;
      rgb[k] = std::strtod(p, &fin);
      if (fin == p) return false;
      p = fin;
      while (*p == ',' || *p == ' ') ++p;
    }
    return true;
  }
  const struct {
    const char* nom;
    std::array<double, 3> rgb;
  } noms[] = {{"white", {255, 255, 255}}, {"black", {0, 0, 0}}, {"red", {255, 0, 0}}, {"green", {0, 128, 0}}};
  for (const auto& n : noms) {
    std::istringstream in(valeur);
    for (std::string mot; in >> mot;)
      if (mot == n.nom) {
        rgb = n.rgb;
        return true;
      }
  }
  return false;
}

// The relative luminance of a colour, as the web's accessibility guidelines
// define it (sRGB components made linear, weighted 0.2126, 0.7152, 0.0722).
inline double luminance(const std::array<double, 3>& rgb) {
  double l[3];
  for (std::size_t k = 0; k < 3; ++k) {
    const double c = rgb[k] / 255.0;
    l[k] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

// The contrast ratio of two colours: (lighter + 0.05) / (darker + 0.05).
inline double contraste(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text that the style sheet generates before or after the elements of
// the class (its "content" values, quotes kept), empty when none.
inline std::string contenu_genere(const std::string& css, const std::string& classe) {
  std::string out;
  for (const std::string pseudo : {"::before", "::after", ":before", ":after"}) {
    const std::string v = valeur_propriete(declarations_classe(css, classe, pseudo), "content");
    if (!v.empty() && v != "none" && v != "\"\"" && v != "''") out += pseudo + "=" + v + ";";
  }
  return out;
}

// The faults of the two verdict classes of a style sheet read without
// colour and without an emoji font: the marks of a justified and of a not
// justified verdict must differ by the luminance of their backgrounds (a
// contrast of at least 3:1) or by the text the style sheet writes in them.
// The style sheet is named in the faults.
inline std::vector<std::string> fautes_contraste_marques(const std::string& css, const std::string& nom) {
  std::vector<std::string> fautes;
  const std::string oui = "marque_justifiee", non = "marque_non_justifiee";
  std::array<double, 3> fond_oui{}, fond_non{};
  const auto fond = [&css](const std::string& classe, std::array<double, 3>& rgb) {
    const std::vector<std::string> d = declarations_classe(css, classe);
    std::string v = valeur_propriete(d, "background-color");
    if (v.empty()) v = valeur_propriete(d, "background");
    return couleur_css(v, rgb);
  };
  const bool couleurs = fond(oui, fond_oui) && fond(non, fond_non);
  const double c = couleurs ? contraste(fond_oui, fond_non) : 1.0;
  const std::string texte_oui = contenu_genere(css, oui), texte_non = contenu_genere(css, non);
  const bool textes = !texte_oui.empty() && !texte_non.empty() && texte_oui != texte_non;
  if (c < 3.0 && !textes) {
    std::ostringstream m;
    m << nom << ": the verdict marks differ neither by luminance (contrast " << c
      << ":1, under 3:1) nor by a generated text";
    fautes.push_back(m.str());
  }
  return fautes;
}

// Every line of the note that holds a field of asterisks.
inline std::vector<std::string> fautes_asterisques(const std::string& html) {
  std::vector<std::string> fautes;
  std::istringstream in(html);
  for (std::string l; std::getline(in, l);)
    if (l.find("******") != std::string::npos) fautes.push_back(l);
  return fautes;
}

// The value of an attribute with its character references decoded.
inline std::string decoder(const std::string& valeur) {
  std::string out;
  for (std::size_t i = 0; i < valeur.size(); ++i) {
    if (valeur[i] == '&' && i + 2 < valeur.size() && valeur[i + 1] == '#') {
      const std::size_t fin = valeur.find(';', i);
      if (fin != std::string::npos) {
        const long code = std::strtol(valeur.c_str() + i + 2, nullptr, 10);
        out += code > 0 && code < 128 ? static_cast<char>(code) : '\x80';
        i = fin;
        continue;
      }
    }
    if (valeur.compare(i, 5, "&amp;") == 0) {
      out += '&';
      i += 4;
      continue;
    }
    out += valeur[i];
  }
  return out;
}

// True when the text is a valid URL reference: characters of a URL only
// (letters, digits and "-._~:/?#[]@!$&'()*+,;="), "%" starting two
// hexadecimal digits.
inline bool url_valide(const std::string& url) {
  static const std::string permis = "-._~:/?#[]@!$&'()*+,;=";
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c == '%') {
      if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
        return false;
      continue;
    }
    if (c >= 0x80 || !(std::isalnum(c) != 0 || permis.find(static_cast<char>(c)) != std::string::npos)) return false;
  }
  return true;
}

// The values of the href, src and data attributes of the markup (comments
// included: the conditional comments hold the same objects).
inline std::vector<std::string> liens(const std::string& html) {
  std::vector<std::string> out;
  for (const std::string attribut : {"href", "src", "data"}) {
    for (std::size_t p = html.find(attribut); p != std::string::npos; p = html.find(attribut, p + 1)) {
      // The attribute name stands alone: after a blank, followed by "=".
      if (p == 0 || html[p - 1] != ' ') continue;
      std::size_t q = p + attribut.size();
      while (q < html.size() && html[q] == ' ') ++q;
      if (q >= html.size() || html[q] != '=') continue;
      ++q;
      while (q < html.size() && html[q] == ' ') ++q;
      if (q >= html.size() || (html[q] != '\'' && html[q] != '"')) continue;
      const char guillemet = html[q];
      const std::size_t fin = html.find(guillemet, q + 1);
      if (fin == std::string::npos) continue;
      out.push_back(html.substr(q + 1, fin - q - 1));
    }
  }
  return out;
}

inline std::vector<std::string> fautes_liens(const std::string& html) {
  std::vector<std::string> fautes;
  for (const std::string& lien : liens(html))
    if (!url_valide(decoder(lien))) fautes.push_back(lien);
  return fautes;
}

// Notes in which a field of asterisks is known and left to other checks:
// the fuzzing findings that place points at 7E70 m and 1E11 m, and a duct
// of 3E12 mm, which no fixed field of the section's edition can hold.
struct AsterisquesConnus {
  const char* cas;
  const char* ligne;  // empty: every line of the case
};
inline constexpr AsterisquesConnus ASTERISQUES_CONNUS[] = {
    {"fuzz_barre_hors_echelle", ""},
    {"fuzz_gaine_geante", ""},
};

inline bool connu(const std::string& nom, const std::string& ligne) {
  for (const AsterisquesConnus& a : ASTERISQUES_CONNUS)
    if (nom == a.cas && (std::string(a.ligne).empty() || ligne == a.ligne)) return true;
  return false;
}

// Every fault of the HTML note of a case (marks, asterisks not known for
// the case, links), each as one line.
inline std::vector<std::string> fautes_note_html(const std::string& cas, const std::string& html,
                                                 const std::string& css) {
  std::vector<std::string> fautes = fautes_marques(html, css);
  for (const std::string& f : fautes_contraste_marques(css, "style sheet")) fautes.push_back(f);
  for (const std::string& ligne : fautes_asterisques(html))
    if (!connu(cas, ligne)) fautes.push_back("field of asterisks: " + ligne);
  for (const std::string& lien : fautes_liens(html)) fautes.push_back("invalid URL: " + lien);
  return fautes;
}

}  // namespace kvo::testing
