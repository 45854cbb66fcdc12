/*
 * Keeps one design state for the run, built on first access with its two passes installed and
 * replaced by a fresh one at reset.
 */
#include "dimensioning/dimensioning_context.h"

#include <memory>

#include "core/run_context.h"
#include "dimensioning/phased_pass.h"
#include "dimensioning/rc_pass.h"

namespace kvo {
namespace {

DimensioningContext nouveau_contexte() {
  DimensioningContext c;
  c.passes[static_cast<std::size_t>(TypePasse::BetonArme)] = &KVO_DIMENSIONNER_BA;
  c.passes[static_cast<std::size_t>(TypePasse::Phasage)] = &KVO_DIMENSIONNER_PHASAGE_BP;
  return c;
}

std::unique_ptr<DimensioningContext>& contexte() {
  static std::unique_ptr<DimensioningContext> c = std::make_unique<DimensioningContext>(nouveau_contexte());
  return c;
}

const bool registered = register_run_context("dimensioning", &reset_dimensioning);

}  // namespace

DimensioningContext& dimensioning() { return *contexte(); }

// The old object is destroyed here, so a reference taken from dimensioning() or passe() before a
// reset must not be used after it.
void reset_dimensioning() { contexte() = std::make_unique<DimensioningContext>(nouveau_contexte()); }

PasseDimensionnement& passe(TypePasse type) { return dimensioning().passes[static_cast<std::size_t>(type)]; }

}  // namespace kvo
