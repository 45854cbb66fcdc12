// The interaction options of a justification, and the run-wide drawing
// counters of the interaction diagrams.
//
// The options are words of a JUST block (INTE [FIXE N|MY|MZ value]) and of
// its set (the gross-section frame); the block reads them and its
// calculation record carries them to the interaction display. The counters
// run over the whole run: that of the justifications' diagrams and that of
// the INTE blocks. One object for the run, reached through
// checks_settings(); reset_checks_settings() gives the state at load (tests).
#pragma once

#include <cstdint>
#include <string>

namespace kvo {

// What a justification's interaction diagram is asked with.
struct OptionsInteraction {
  bool demandee = false;                    // the justification draws one diagram per entry or state
  std::string composante_fixee = "MZ  ";    // "N", "MY" or "MZ", 4 characters
  double valeur_fixee = 0.0;                // MN for N, MN.m for MY and MZ
  bool repere_brut = false;                 // efforts given in the gross-section frame
};

struct ChecksSettings {
  std::int32_t COMPTEUR_DIAGRAMMES = 0;     // drawings of the interaction display
  std::int32_t COMPTEUR_INTERACTIONS = 0;   // drawings of the INTE blocks
};

// The run's settings.
ChecksSettings& checks_settings();
// Back to the state at load (tests).
void reset_checks_settings();

}  // namespace kvo
