// kvo: cross-section justification and design kernel.
#include <exception>
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/stop.h"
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
    // A failure of the platform (memory, files) must not look like success.
    kvo::console().list({"ARRET ANORMAL DE KVO : ", e.what()});
    status = kvo::EXIT_ABNORMAL;
  }
  kvo::units().close_all();
  return status;
}
