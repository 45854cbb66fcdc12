// Limit-state entries of a set of loadings (ETAT ... FIN_ETAT) and the two
// readers that turn the data words of a limit state and of a design
// situation into their labels.
#pragma once

#include <string>
#include <string_view>

#include "core/effort_records.h"
#include "core/vector.h"

namespace kvo {

// One limit state (ELS CARA, ELS_ QUAS, ELU DURA, ...) into its label,
// blank-padded to 32 characters; a word that fits no rule is an incorrect
// keyword and leaves the label unchanged.
void KVO_DECODER_ETAT_LIMITE(std::string& label, bool& erreur);

// One design situation (an optional EXPL, then SERV, INFI, ACCI, CONS or
// SEIS) into its label, blank-padded to 32 characters; another word is an
// incorrect keyword and leaves the label unchanged.
void KVO_DECODER_SITUATION(std::string& label, bool& erreur);

// One ETAT sub-block, from the term after ETAT to FIN_ETAT, into the entry,
// already the last element of the set's entries.
void KVO_DECODER_EFFORTS_ETAT_LIMITE(KVO_EFFORTS_ETAT_LIMITE& entree, UEF_VECTOR& entrees,
                                     std::string_view nom_section, bool post_tension, bool& erreur);

}  // namespace kvo
