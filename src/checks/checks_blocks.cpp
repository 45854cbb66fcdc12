/*
 * Adapts the INTE and JUST handlers to the block table's routine signature; only JUST uses the
 * run, for its summary. Neither routine is in the table until register_checks_blocks has run.
 */
#include "checks/checks_blocks.h"

#include "checks/interaction_block.h"
#include "checks/justification/justification_block.h"
#include "protocol/block_table.h"

namespace kvo {
namespace {

void traiter_interactions(BlockRun& /*run*/, bool& erreur) { KVO_TRAITER_INTERACTIONS(erreur); }

void traiter_justifications(BlockRun& run, bool& erreur) { KVO_TRAITER_JUSTIFICATIONS(run.summary, erreur); }

}  // namespace

void register_checks_blocks() {
  register_block_routine("INTE", &traiter_interactions);
  register_block_routine("JUST", &traiter_justifications);
}

}  // namespace kvo
