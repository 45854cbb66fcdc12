// The blocks that the run driver decodes itself besides TITR (OPTI and
// EDIT, neither with an end keyword).
#pragma once

namespace kvo {

// Decodes the rest of an OPTI block: POND (weighted laws) or RETO (return to
// state zero) optionally followed by INST or IDEN; another word is a command
// error.
void KVO_DECODER_OPTIONS(bool& erreur);

// Decodes the rest of an EDIT block (SECT, MATE or SOLL) and hands it to the
// routine registered for that object; another word is a command error. An
// object with no routine has nothing defined: SECT and MATE read a name,
// TOUT or TOUS lists nothing and any other name is reported as not defined;
// SOLL lists nothing.
void KVO_EDITER(bool& erreur);

}  // namespace kvo
