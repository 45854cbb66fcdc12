/*
 * Keeps the one engine state behind a function-local static, built on first use, and lends it by
 * reference. A reset replaces the whole object, so references and element pointers obtained
 * earlier dangle afterwards.
 */
#include "engine/store/context.h"
#include "core/run_context.h"

#include "core/channel.h"
#include "engine/mechanics/section_model.h"

namespace kvo {

namespace {

std::unique_ptr<EngineContext>& LOC_CONTEXTE_MOTEUR() {
  static std::unique_ptr<EngineContext> contexte = std::make_unique<EngineContext>();
  return contexte;
}

}  // namespace

EngineContext::EngineContext() {
  for (auto& nom : GLOB_TAB_NOMS_PROCS) nom.fill(' ');
}

EngineContext& engine() { return *LOC_CONTEXTE_MOTEUR(); }

void engine_reset() {
  // The calculation model points into the store's lists: it goes first.
  EFF_VIDER();
  std::unique_ptr<EngineContext>& contexte = LOC_CONTEXTE_MOTEUR();
  // The unit number is lost with the old state, so the close comes before the replacement.
  if (contexte->SC2_TRACE_UNITE > 0) units().close(contexte->SC2_TRACE_UNITE);
  // The new state is complete before the old one is destroyed.
  contexte = std::make_unique<EngineContext>();
}

namespace {
const bool engine_context_registered = register_run_context("engine", &engine_reset);
}  // namespace

// Looked up on each call, so that after a reset lists draw from the new state's pools.
NodePool<GBD_LOI>& ListTraits<GBD_LOI>::pool() { return engine().law_pool; }
NodePool<GBD_POINT>& ListTraits<GBD_POINT>::pool() { return engine().point_pool; }
NodePool<GBD_ZONE>& ListTraits<GBD_ZONE>::pool() { return engine().zone_pool; }
NodePool<GBD_ZONE_ETAT>& ListTraits<GBD_ZONE_ETAT>::pool() { return engine().zone_state_pool; }
NodePool<GBD_SECT_ETAT>& ListTraits<GBD_SECT_ETAT>::pool() { return engine().section_state_pool; }
NodePool<GBD_SECT>& ListTraits<GBD_SECT>::pool() { return engine().section_pool; }

}  // namespace kvo
