// Test support: checks on an HTML note as a reader's browser takes it,
// without rendering it:
//  - every verdict mark (the check mark and the cross mark of the results
//    summary) stands in an element whose class the note's style sheet
//    colours with a background and a border, so that the verdict reads in a
//    browser without a glyph for the marks; the class matches the mark;
//  - no field of asterisks (a number too wide for its format);
//  - every href, src and object data is a valid URL.
// The data-file cases apply them to the note of every case they run.
#pragma once

#include <cctype>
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
  for (const std::string& ligne : fautes_asterisques(html))
    if (!connu(cas, ligne)) fautes.push_back("field of asterisks: " + ligne);
  for (const std::string& lien : fautes_liens(html)) fautes.push_back("invalid URL: " + lien);
  return fautes;
}

}  // namespace kvo::testing
