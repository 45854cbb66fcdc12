// Test support shared by the robustness test and the fuzz target: one read
// of the data of each kind the block decoders use, chosen by a number.
#pragma once

#include <cstdint>
#include <string>

#include "input/term_reading.h"
#include "input/typed_reads.h"
#include "input/unkinded_reads.h"

namespace kvo::testing {

// Reads one term as read kind k % 5 asks: an integer, a double, the first 4
// letters of a name, a string of 80 characters, any term. A premature end
// of the data stops the run (RunStop) as in a run.
inline void lire_selon(int k) {
  bool erreur = false;
  std::int32_t entier = 0;
  double reel = 0.0;
  std::string texte;
  int lg = 0;
  switch (k % 5) {
    case 0: AND_LIRE_ENTIER(entier, erreur); break;
    case 1: AND_LIRE_REEL_D(reel, erreur); break;
    case 2: AND_LIRE_DEB_NOM(texte, 4, erreur); break;
    case 3: AND_LIRE_CHAINE(texte, 80, lg, erreur); break;
    default: AND_LIRE_TERME(erreur); break;
  }
}

}  // namespace kvo::testing
