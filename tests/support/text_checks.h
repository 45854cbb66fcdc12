// Test support: checks on captured texts (console, error file, notes).
#pragma once

#include <sstream>
#include <string>

namespace kvo::testing {

// True when the text ends with the given end (for instance the last lines
// of a console, after the echo of the data lines).
inline bool finit_par(const std::string& texte, const std::string& fin) {
  return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// True when the text holds the line (without its line end) exactly.
inline bool contient_ligne(const std::string& texte, const std::string& ligne) {
  std::istringstream in(texte);
  for (std::string l; std::getline(in, l);)
    if (l == ligne) return true;
  return false;
}

// The first line that ends with a blank, or an empty text when none does.
inline std::string ligne_avec_blanc_final(const std::string& texte) {
  std::istringstream in(texte);
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l.back() == ' ') return l + "|";
  return {};
}

// The first line that holds a control character other than tab, a line
// that is a page break alone excepted; an empty text when none does.
inline std::string ligne_avec_controle(const std::string& texte) {
  std::istringstream in(texte);
  for (std::string l; std::getline(in, l);) {
    if (l == "\f") continue;
    for (const char c : l) {
      const auto u = static_cast<unsigned char>(c);
      if ((u < 0x20 && c != '\t') || u == 0x7F) return l;
    }
  }
  return {};
}

}  // namespace kvo::testing
