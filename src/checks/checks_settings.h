// The run-wide settings of the interaction diagrams: whether the running
// justification draws them, the effort component
// that a justification's diagram holds fixed and its value, whether the set
// of loadings gives its efforts in the gross-section frame (the JUST block
// writes these four, the interaction display reads them), and the two
// drawing counters: that of the justifications' diagrams and that of the
// INTE blocks. The counters run over the whole run.
//
// One object for the run, reached through checks_settings();
// reset_checks_settings() gives the state at load (tests).
#pragma once

#include <cstdint>
#include <string>

namespace kvo {

struct ChecksSettings {
  bool OPTION_INTERACTION = false;          // the justification draws one diagram per entry or state
  std::string COMPOSANTE_FIXEE = "MZ  ";    // "N", "MY" or "MZ", 4 characters
  double VALEUR_COMPOSANTE_FIXEE = 0.0;     // MN for N, MN.m for MY and MZ
  bool REPERE_BRUT = false;                 // efforts given in the gross-section frame
  std::int32_t COMPTEUR_DIAGRAMMES = 0;     // drawings of the interaction display
  std::int32_t COMPTEUR_INTERACTIONS = 0;   // drawings of the INTE blocks
};

// The run's settings.
ChecksSettings& checks_settings();
// Back to the state at load (tests).
void reset_checks_settings();

}  // namespace kvo
