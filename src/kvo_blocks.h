// The one list of block routines of the program: every block folder's
// registration function, called in the order of the folders. The program and
// the whole-run fuzz target both call it, so that they answer the same
// keywords.
#pragma once

namespace kvo {

// Puts the routines of every block folder into the block table. A keyword
// that no folder registers is incorrect in this context.
void register_all_blocks();

}  // namespace kvo
