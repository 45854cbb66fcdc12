#include "driver/driver_context.h"
#include "core/run_context.h"

namespace kvo {

namespace {
DriverContext& LOC_ETAT() {
  static DriverContext etat;
  return etat;
}
}  // namespace

DriverContext& driver() { return LOC_ETAT(); }

void reset_driver() { LOC_ETAT() = DriverContext{}; }

namespace {
const bool registered = register_run_context("driver", &reset_driver);
}  // namespace

}  // namespace kvo
