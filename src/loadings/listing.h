// The listing of the sets of loadings in the calculation note (EDIT SOLL).
#pragma once

namespace kvo {

// Writes every set declared so far, in order, into both notes: its key,
// title and load frame, then each limit-state entry with its situation,
// limit state and factored flag, its efforts with N, My, Mz and the tensions
// of their cables. Nothing when no set is declared.
void KVO_EDITER_SOLLICITATIONS_SECTIONS();

}  // namespace kvo
