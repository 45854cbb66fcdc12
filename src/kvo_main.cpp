// kvo: cross-section justification and design kernel.
#include <exception>
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/stop.h"
#include "core/uef_utilities.h"
#include "driver/run_driver.h"

// The one place where a stop of the run is caught: every channel is then
// flushed and closed, and the stop's status becomes the exit status.
int main(int argc, char** argv) {
  int status = kvo::EXIT_NORMAL;
  try {
    const std::vector<std::string> arguments(argv, argv + (argc > 0 ? argc : 0));
    status = kvo::KVO_PRINCIPAL(arguments);
  } catch (const kvo::RunStop& stop) {
    status = stop.status();
  } catch (const std::exception& e) {
    // A failure of the platform (memory, files) is reported as a broken
    // invariant and must not look like success.
    kvo::console().list({e.what()});
    kvo::console().list({kvo::ARRET_GESTIONNAIRE});
    kvo::error_file().list({e.what()});
    kvo::error_file().list({kvo::ARRET_GESTIONNAIRE});
    status = kvo::EXIT_ABNORMAL;
  }
  kvo::units().close_all();
  return status;
}
