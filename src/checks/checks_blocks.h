// The blocks of the checks folder in the block table.
#pragma once

namespace kvo {

// Puts the INTE and JUST routines into the block table.
void register_checks_blocks();

}  // namespace kvo
