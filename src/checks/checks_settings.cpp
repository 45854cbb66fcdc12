/*
 * Keeps the run's one ChecksSettings in a function-local static, built on first use, and registers
 * its reset with the run context.
 */
#include "checks/checks_settings.h"

#include "core/run_context.h"

namespace kvo {
namespace {

ChecksSettings& state() {
  static ChecksSettings settings;
  return settings;
}

const bool registered = register_run_context("checks_settings", &reset_checks_settings);

}  // namespace

ChecksSettings& checks_settings() {
  (void)registered;
  return state();
}

void reset_checks_settings() { state() = ChecksSettings{}; }

}  // namespace kvo
