/*
 * Keeps the one loadings state of the run in a function-local static, built on first use, and
 * registers its reset at program start.
 */
#include "loadings/loadings_context.h"

#include "core/run_context.h"

namespace kvo {

namespace {
LoadingsContext& etat() {
  static LoadingsContext contexte;
  return contexte;
}
}  // namespace

LoadingsContext& loadings() { return etat(); }

void reset_loadings() { etat() = LoadingsContext{}; }

namespace {
const bool registered = register_run_context("loadings", &reset_loadings);
}  // namespace

}  // namespace kvo
