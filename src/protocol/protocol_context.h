// The block protocol's module state: what the run driver writes and every
// block folder reads.
//
// The justification method chosen by the OPTI block (read while materials
// are decoded and by the justification and design of prestressed sections),
// the drawings folder of the run (read by every drawing), and the last words
// read by the OPTI, EDIT and end-of-block routines.
//
// One object for the whole run, reached through protocol(); reset_protocol()
// gives the state at load (tests).
#pragma once

#include <cstdint>
#include <string>

namespace kvo {

struct ProtocolContext {
  // Justification method of prestressed sections (OPTI): weighted laws by
  // default, or return to state zero, instantaneous (1) or identical (2).
  bool GLO_OPTION_PONDERATION = true;
  bool GLO_OPTION_RETOUR_ETAT_0 = false;
  double GLO_COEF_PONDERATION_DEFAUT = 0.25;
  std::int32_t GLO_MODE_RETOUR_ETAT_0 = 2;

  // The drawings folder, "Svg_" + base name + "/" beside the data, and the
  // same folder as seen from the note; both end with "/".
  std::string GLO_CHEMIN_SVG;
  std::string GLO_CHEMIN_SVG_RELATIF;

  std::string option_word = std::string(4, ' ');  // last word of an OPTI block
  std::string edit_word = std::string(4, ' ');    // last word of an EDIT block
  std::string end_word = std::string(8, ' ');     // last end word read by KVO_CONTROLE_MOT_FIN
};

// The run's block protocol state.
ProtocolContext& protocol();
// Back to the state at load (tests).
void reset_protocol();

}  // namespace kvo
