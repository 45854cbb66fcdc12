// The blocks that the run driver decodes itself (TITR, OPTI, EDIT, none of
// them with an end keyword), and the check of the end keyword that every
// block decoder of the system calls.
#pragma once

#include <string>
#include <string_view>

namespace kvo {

// Reads a quoted title of at most 80 characters into titre, blank-padded to
// 80; another term or a longer string is a data error that sets the flag and
// leaves titre unchanged.
void KVO_DECODER_TITRE(std::string& titre, bool& erreur);

// Decodes the rest of an OPTI block: POND (weighted laws) or RETO (return to
// state zero) optionally followed by INST or IDEN; another word is a command
// error.
void KVO_DECODER_OPTIONS(bool& erreur);

// Decodes the rest of an EDIT block (SECT, MATE or SOLL) and writes the
// listing; another word is a command error.
void KVO_EDITER(bool& erreur);

// Checks that the term just read is the expected end word (compared on 8
// letters); returns only then. A wrong end word stops the run with stop
// code "1" after its command-error lines.
void KVO_CONTROLE_MOT_FIN(std::string_view attendu);

}  // namespace kvo
