// The blocks of the dimensioning folder in the block table.
#pragma once

namespace kvo {

// Puts the DIME routine into the block table.
void register_dimensioning_blocks();

}  // namespace kvo
