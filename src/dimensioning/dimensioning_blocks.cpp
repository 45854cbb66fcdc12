/*
 * Binds the keyword DIME to the design block reader, handing it the run's summary and the caller's
 * error flag.
 */
#include "dimensioning/dimensioning_blocks.h"

#include "dimensioning/dime_block.h"
#include "protocol/block_table.h"

namespace kvo {
namespace {

void traiter_dimensionnement(BlockRun& run, bool& erreur) { KVO_TRAITER_DIMENSIONNEMENT(run.summary, erreur); }

}  // namespace

void register_dimensioning_blocks() { register_block_routine("DIME", &traiter_dimensionnement); }

}  // namespace kvo
