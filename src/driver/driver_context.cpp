#include "driver/driver_context.h"

namespace kvo {

namespace {
DriverContext& LOC_ETAT() {
  static DriverContext etat;
  return etat;
}
}  // namespace

DriverContext& driver() { return LOC_ETAT(); }

void reset_driver() { LOC_ETAT() = DriverContext{}; }

}  // namespace kvo
