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

}  // namespace kvo::testing
