// Test support: a fresh reader with the settings of a run, fed a data text.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "input/reader_state.h"
#include "input/term_reading.h"
#include "support/capture.h"

namespace kvo::testing {

// One term as delivered by the term reader.
struct TermeLu {
  int type = 0;
  std::string texte;
  int entier = 0;
  float reel = 0.0f;
  double reel_d = 0.0;
  bool erreur = false;
};

// A fresh reader with the run's settings, its console and error file
// captured, fed the given data text.
class ReaderRun : public CapturedRun {
 public:
  explicit ReaderRun(const std::string& donnees) {
    reset_reader();
    AND_INITIALISER_ANADON();
    AND_INITIALISER_VARIABLES();
    AND_REGLAGES_EXECUTION();
    AND_DONNEES_TEXTE(donnees);
  }

  // The next term through AND_LIRE_TERME.
  TermeLu lire() {
    TermeLu t;
    AND_LIRE_TERME(t.erreur);
    const ReaderState& r = reader();
    t.type = r.AND_VAR_TYPE;
    t.texte = std::string(texte_terme());
    t.entier = r.AND_VAR_ENTIER;
    t.reel = r.AND_VAR_REEL;
    t.reel_d = r.AND_VAR_REEL_D;
    return t;
  }

  // The texts of the terms up to the end of the data (at most limite terms),
  // error terms shown as "!" and their first 20 characters.
  std::vector<std::string> textes(int limite = 200) {
    std::vector<std::string> out;
    for (int i = 0; i < limite; ++i) {
      const TermeLu t = lire();
      if (t.type == TYPE_FIN_DONNEES) break;
      out.push_back(t.erreur ? "!" : t.texte);
    }
    return out;
  }
};

// Lines of a captured text, without their line ends.
inline std::vector<std::string> lignes(const std::string& texte) {
  std::vector<std::string> out;
  std::size_t debut = 0;
  while (debut < texte.size()) {
    const std::size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) {
      out.push_back(texte.substr(debut));
      break;
    }
    out.push_back(texte.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return out;
}

// Trailing blanks removed.
inline std::string sans_blancs_finaux(const std::string& s) {
  const std::size_t p = s.find_last_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(0, p + 1);
}

// A readable name for a case of a parameterised test, made from the data
// text it reads: letters and digits kept, every other run of characters one
// underscore, at most 40 characters, then the case's index, which keeps the
// names of two cases apart.
inline std::string nom_de_cas(std::string_view texte, std::size_t index) {
  std::string nom;
  for (const char c : texte) {
    if (nom.size() >= 40) break;
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alnum) {
      nom += c;
    } else if (!nom.empty() && nom.back() != '_') {
      nom += '_';
    }
  }
  if (!nom.empty() && nom.back() != '_') nom += '_';
  return nom + std::to_string(index);
}

// The name generator of parameterised tests whose cases hold their data text
// in `donnees`.
struct NommerParDonnees {
  template <class Cas>
  std::string operator()(const ::testing::TestParamInfo<Cas>& info) const {
    return nom_de_cas(info.param.donnees, info.index);
  }
};

}  // namespace kvo::testing
