// The blocks of the dimensioning folder in the block table.
//
// The folder dimensioning is the DIME block: the design request and its
// passes (the reinforced-concrete pass hands every G+Q combination of a set
// to the engine's optimiser at once; the pass of a prestressed section or a
// phased set builds the construction states first, a set without phases
// being one phase), the design step and its listing of the designed steel
// (design_step.h), the envelope of the designed filling coefficients over the
// sets of a block and their write-back into explicit reinforcement
// (envelope.h), and the adjustment of automatic reinforcement layouts to it.
#pragma once

namespace kvo {

// Puts the DIME routine into the block table.
void register_dimensioning_blocks();

}  // namespace kvo
