/*
 * Points the engine context at the design trace file and lends it out as a channel. The unit
 * number decides where lines go and whether there is a file to close, 0 meaning none; the switch
 * is kept apart from it. The two guard classes each save one of these on construction and put it
 * back on destruction, so guards of one kind nest in scope order.
 */
#include "engine/store/trace.h"
#include "engine/store/routine_names.h"

#include <string>

#include "core/text.h"
#include "engine/store/context.h"

namespace kvo {

void SC2_FIXER_TRACE_DIMENSIONNEMENT(std::int32_t unite, std::string_view nom_fichier, bool rembobiner,
                                     bool trace_active, SC2_STATUT& statut) {
  // Must come before the unit is overwritten below, as the context remembers one unit only.
  SC2_CLORE_TRACE_DIMENSIONNEMENT();
  EngineContext& e = engine();
  e.SC2_TRACE_UNITE = unite;
  // The name is kept whole: cutting it would send the trace to another file.
  e.SC2_TRACE_NOM_FICHIER = std::string(text::trim_right(nom_fichier));
  e.SC2_TRACE_ACTIVE = trace_active;
  statut = {};
  if (!units().open_file(unite, e.SC2_TRACE_NOM_FICHIER, !rembobiner)) {
    statut = {ERR_FICHIER_TRACE, 0};
    ERR_TRAITER(routine_name::SC2_Fixer_Trace_dimensionnement, statut);
  }
}

void SC2_CLORE_TRACE_DIMENSIONNEMENT() {
  EngineContext& e = engine();
  if (e.SC2_TRACE_UNITE > 0) {
    units().close(e.SC2_TRACE_UNITE);
    e.SC2_TRACE_UNITE = 0;
  }
}

Channel& SC2_CANAL_TRACE() { return units().unit(engine().SC2_TRACE_UNITE); }

TraceSuspendue::TraceSuspendue() : active_(engine().SC2_TRACE_ACTIVE) { engine().SC2_TRACE_ACTIVE = false; }

TraceSuspendue::~TraceSuspendue() { engine().SC2_TRACE_ACTIVE = active_; }

// With the unit at 0, SC2_CLORE_TRACE_DIMENSIONNEMENT closes nothing, so the file set aside stays
// open.
SansTrace::SansTrace() : unite_(engine().SC2_TRACE_UNITE) { engine().SC2_TRACE_UNITE = 0; }

SansTrace::~SansTrace() { engine().SC2_TRACE_UNITE = unite_; }

}  // namespace kvo
