// The INTE block: the interaction diagram of a section without its
// prestressing cables, in the plane of two effort components with the third
// held at a given value, under one limit state of one design situation,
// drawn as an SVG graph with the table of its points in the note.
#pragma once

namespace kvo {

// Reads one INTE block after its keyword, up to FIN_INTE, and writes the
// diagram's chapter and drawing. A fault in the data, a limit state that a
// material of the section does not define, or an empty diagram is a command
// error that sets the flag; nothing of the block is written then.
void KVO_TRAITER_INTERACTIONS(bool& erreur);

}  // namespace kvo
