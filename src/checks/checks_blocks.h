// The blocks of the checks folder in the block table.
//
// The folder checks holds the solicitation of a section under one effort
// (solicitation.h: verdict, strain plane, neutral axis, strain and stress
// tables of contours, bars, cables and steel frames), the pivot-C check and
// the coating-zone check around prestressing cables; the JUST block
// (justification/: the block, the reinforced-concrete justification with and
// without construction phases, the prestressed justification by weighted laws
// and by return to state zero), the construction-state tree of phased
// calculations (phase_state_tree.h) and the prestress steps that the
// justification and the design share (prestress_steps.h); the INTE block
// (interaction_block.h), the interaction display of the justifications
// (interaction_display.h: the diagram with the efforts placed on it, their
// margins and ratios to the boundary), its polygon geometry, and the run-wide
// settings and drawing counters of the diagrams.
#pragma once

namespace kvo {

// Puts the INTE and JUST routines into the block table.
void register_checks_blocks();

}  // namespace kvo
