// The run's register of drawing file names: no drawing of a run overwrites
// another one.
//
// A drawing asks for its file name before opening the file; a name no
// drawing of this run has used comes back as it is, a name already used
// comes back with "_2", "_3", ... before its ".svg" (at its end when it has
// no such extension). The name returned is recorded, and it is the one the
// note must refer to.
#pragma once

#include <string>
#include <string_view>

namespace kvo {

// The file name (without folder) the drawing is to be written under.
std::string KVO_NOM_FICHIER_DESSIN(std::string_view nom);

// Forgets every name (start of a run, tests).
void reset_drawing_files();

}  // namespace kvo
