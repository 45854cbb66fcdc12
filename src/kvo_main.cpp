// kvo: cross-section justification and design kernel.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/stop.h"
#include "core/uef_utilities.h"
#include "driver/record_channel.h"
#include "driver/run_driver.h"
#include "kvo_blocks.h"

namespace {

// Ends the notes after a stop; a failure while doing so leaves them as they
// are, the stop's own status stands.
void close_notes(const char* why, int status) noexcept {
  try {
    kvo::close_notes_after_stop(why, status);
  } catch (...) {
  }
}

}  // namespace

// The one place where a stop of the run is caught: the notes are ended with
// the reason of the stop, every channel is then flushed and closed, and the
// stop's status becomes the exit status.
int main(int argc, char** argv) {
  int status = kvo::EXIT_NORMAL;
  try {
    // The block folders put their routines into the block table; the
    // results summary reaches them through BlockRun.
    kvo::register_all_blocks();
    // Console lines are written without the trailing blanks of their
    // records, control characters of the data blanked.
    kvo::units().set_console(std::make_unique<kvo::RecordChannel>(
        std::make_unique<kvo::StreamChannel>(std::cout), true));
    const std::vector<std::string> arguments(argv, argv + (argc > 0 ? argc : 0));
    status = kvo::KVO_PRINCIPAL(arguments);
  } catch (const kvo::RunStop& stop) {
    status = stop.status();
    close_notes(stop.what(), status);
  } catch (const std::exception& e) {
    // A failure of the platform (memory, files) is reported as a broken
    // invariant and must not look like success.
    kvo::console().list({e.what()});
    kvo::console().list({kvo::ARRET_GESTIONNAIRE});
    kvo::error_file().list({e.what()});
    kvo::error_file().list({kvo::ARRET_GESTIONNAIRE});
    status = kvo::EXIT_ABNORMAL;
    close_notes(e.what(), status);
  }
  kvo::units().close_all();
  return status;
}
