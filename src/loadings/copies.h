// Copies between the entries of a set: MEME type QUE limit-state EN
// situation FIN_MEME takes over the efforts of one type already given in the
// entries of that limit state and situation.
#pragma once

#include <string_view>

#include "core/effort_records.h"
#include "core/vector.h"

namespace kvo {

// From the word after MEME: appends to the entry a copy of every effort of
// the type held by the set's entries (the entry itself included) of the
// limit state and situation named, in their order.
void KVO_DECODER_MEMES_EFFORTS(KVO_EFFORTS_ETAT_LIMITE& entree, bool pondere, UEF_VECTOR& entrees,
                               std::string_view nom_section, bool& erreur);

}  // namespace kvo
