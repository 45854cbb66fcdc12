/*
 * Builds the driver state on first call and registers its reset during static initialisation.
 */
#include "driver/driver_context.h"

#include "core/run_context.h"

namespace kvo {

namespace {
DriverContext& state() {
  static DriverContext context;
  return context;
}
}  // namespace

DriverContext& driver() { return state(); }

// Assigns in place, so references from driver() stay valid.
void reset_driver() { state() = DriverContext{}; }

namespace {
const bool registered = register_run_context("driver", &reset_driver);
}  // namespace

}  // namespace kvo
