// Helpers shared by the engine interface tests.
#pragma once

#include <string>
#include <vector>

#include "engine/store/status.h"

namespace kvo::testing {

// The routine names on the engine error stack, first entry first.
inline std::vector<std::string> PileErreurs() {
  std::vector<std::string> noms;
  for (int i = 1; i <= SC2_ERR_NBRE_MESSAGES(); ++i) {
    std::string nom;
    std::string nom_code;
    SC2_ERR_CONSULTER(i, nom, nom_code);
    noms.push_back(nom);
  }
  return noms;
}

}  // namespace kvo::testing
