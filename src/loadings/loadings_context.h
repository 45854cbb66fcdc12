// The loadings' module state: the collection of the run's sets of loadings
// and the state of the reader of a SOLL block.
//
// One object for the whole run, reached through loadings();
// reset_loadings() gives the state at load (tests).
#pragma once

#include <array>
#include <string>

#include "core/effort_records.h"
#include "core/simple_records.h"
#include "core/vector.h"
#include "input/data_precision.h"

namespace kvo {

struct SectionEcrite;

struct LoadingsContext {
  // Every set of loadings of the run (KVO_SOLLICITATIONS), in the order of
  // the SOLL blocks; created by its first append, never shrunk.
  UEF_VECTOR les_sollicitations;
  // The set being read was declared PHAS.
  bool sollicitation_phasee = false;
  // The name of the set being read, for its messages.
  std::string nom_sollicitations_courant;
  // The records being read: the last appended element of each vector.
  KVO_SOLLICITATIONS* sollicitation_courante = nullptr;
  KVO_EFFORTS_ETAT_LIMITE* etat_courant = nullptr;
  KVO_PHASE* phase_courante = nullptr;
  KVO_EFFORT* effort_courant = nullptr;
  // The origin and angle of the set's frame (Y, Z, ANGL) as read, with their
  // values as written: an effort carried to its section moves with them.
  std::array<NombreLu, 3> repere_lu;
  // The section of the set being read as written, taken once at the head
  // of its block (none for a section never noted); not owned.
  const SectionEcrite* section_ecrite = nullptr;
  // How many efforts of the set being read are kept as read and as
  // written: the number the next one kept takes.
  std::int32_t efforts_gardes = 0;
};

// The run's loadings state.
LoadingsContext& loadings();
// Back to the state at load (tests).
void reset_loadings();

}  // namespace kvo
