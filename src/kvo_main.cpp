// kvo: cross-section justification and design kernel.
#include <iostream>

#include "core/channel.h"
#include "core/stop.h"
#include "core/version.h"

int main(int /*argc*/, char** /*argv*/) {
  int status = kvo::EXIT_NORMAL;
  try {
    kvo::console().line(std::string("Version de KVO : ") + std::string(kvo::KVO_VERSION));
  } catch (const kvo::RunStop& stop) {
    status = stop.status();
  }
  kvo::units().close_all();
  return status;
}
