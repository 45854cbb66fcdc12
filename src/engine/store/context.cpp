#include "engine/store/context.h"
#include "core/run_context.h"

#include "core/channel.h"
#include "engine/mechanics/section_model.h"

namespace kvo {

namespace {

std::unique_ptr<ENGINE_CONTEXTE>& LOC_CONTEXTE() {
  static std::unique_ptr<ENGINE_CONTEXTE> contexte = std::make_unique<ENGINE_CONTEXTE>();
  return contexte;
}

}  // namespace

ENGINE_CONTEXTE::ENGINE_CONTEXTE() {
  for (auto& nom : GLOB_TAB_NOMS_PROCS) nom.fill(' ');
}

ENGINE_CONTEXTE& engine() { return *LOC_CONTEXTE(); }

void engine_reset() {
  // The calculation model points into the store's lists: it goes first.
  EFF_VIDER();
  std::unique_ptr<ENGINE_CONTEXTE>& contexte = LOC_CONTEXTE();
  if (contexte->SC2_TRACE_UNITE > 0) units().close(contexte->SC2_TRACE_UNITE);
  contexte = std::make_unique<ENGINE_CONTEXTE>();
}

namespace {
const bool registered = register_run_context("engine", &engine_reset);
}  // namespace

MLS_POOL<GBD_LOI>& LST_TRAITS<GBD_LOI>::pool() { return engine().POOL_LOIS; }
MLS_POOL<GBD_POINT>& LST_TRAITS<GBD_POINT>::pool() { return engine().POOL_POINTS; }
MLS_POOL<GBD_ZONE>& LST_TRAITS<GBD_ZONE>::pool() { return engine().POOL_ZONES; }
MLS_POOL<GBD_ZONE_ETAT>& LST_TRAITS<GBD_ZONE_ETAT>::pool() { return engine().POOL_ZONE_ETATS; }
MLS_POOL<GBD_SECT_ETAT>& LST_TRAITS<GBD_SECT_ETAT>::pool() { return engine().POOL_SECT_ETATS; }
MLS_POOL<GBD_SECT>& LST_TRAITS<GBD_SECT>::pool() { return engine().POOL_SECTIONS; }

}  // namespace kvo
