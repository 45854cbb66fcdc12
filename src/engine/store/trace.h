// The design trace file of the engine: its unit, its name and its switch.
// The lines written into it belong to the engine's calculation routines.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/channel.h"
#include "engine/store/status.h"

namespace kvo {

// Opens the design trace file on the unit, after closing the one opened
// before: emptied when rewind is asked, continued at its end otherwise; the
// unit, the name and the switch are kept even when the opening fails (40030).
// The error stack is not cleared.
void SC2_FIXER_TRACE_DIMENSIONNEMENT(std::int32_t unite, std::string_view nom_fichier, bool rembobiner,
                                     bool trace_active, SC2_STATUT& statut);

// Closes the design trace file when one is open.
void SC2_CLORE_TRACE_DIMENSIONNEMENT();

// The channel of the design trace file (a sink when none is open).
Channel& SC2_CANAL_TRACE();

// While it lives, the progress lines of the design trace are off, its
// failure lines kept: for the efforts evaluations made outside the
// iterations that the trace reports.
class TraceSuspendue {
 public:
  TraceSuspendue();
  ~TraceSuspendue();
  TraceSuspendue(const TraceSuspendue&) = delete;
  TraceSuspendue& operator=(const TraceSuspendue&) = delete;

 private:
  bool active_;
};

// The trace unit set aside for the life of the object: the engine writes
// nothing to the trace meanwhile, neither the searches' progress nor their
// failures.
class SansTrace {
 public:
  SansTrace();
  ~SansTrace();
  SansTrace(const SansTrace&) = delete;
  SansTrace& operator=(const SansTrace&) = delete;

 private:
  std::int32_t unite_;
};

}  // namespace kvo
