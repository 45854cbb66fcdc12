// kvo: cross-section justification and design kernel.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "checks/checks_blocks.h"
#include "core/channel.h"
#include "core/stop.h"
#include "core/uef_utilities.h"
#include "driver/record_channel.h"
#include "driver/run_driver.h"
#include "loadings/loading_sets.h"
#include "materials/material_registry.h"
#include "sections/section.h"
#include "shear/shear_driver.h"

namespace {

// Every block folder puts its routines into the block table before the
// run; the results summary lives below them all, in the block protocol, and
// reaches them through BlockRun. The one place that links all the folders:
// add each folder's registration function here, in the order of the
// folders, as it comes:
//   kvo::register_materials_blocks();   // MATE, EDIT MATE
//   kvo::register_sections_blocks();    // SECT, EDIT SECT
//   kvo::register_loadings_blocks();    // SOLL, EDIT SOLL
//   ...
// A keyword that no folder registers is incorrect in this context.
void register_all_blocks() {
  kvo::register_materials_blocks();
  kvo::register_sections_blocks();
  kvo::register_loadings_blocks();
  kvo::register_checks_blocks();
  kvo::register_shear_blocks();
}

// Ends the notes after a stop; a failure while doing so leaves them as they
// are, the stop's own status stands.
void close_notes(const char* why) noexcept {
  try {
    kvo::close_notes_after_stop(why);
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
    register_all_blocks();
    // Console lines are written without the trailing blanks of their records.
    kvo::units().set_console(std::make_unique<kvo::RecordChannel>(
        std::make_unique<kvo::StreamChannel>(std::cout), false));
    const std::vector<std::string> arguments(argv, argv + (argc > 0 ? argc : 0));
    status = kvo::KVO_PRINCIPAL(arguments);
  } catch (const kvo::RunStop& stop) {
    status = stop.status();
    close_notes(stop.what());
  } catch (const std::exception& e) {
    // A failure of the platform (memory, files) is reported as a broken
    // invariant and must not look like success.
    kvo::console().list({e.what()});
    kvo::console().list({kvo::ARRET_GESTIONNAIRE});
    kvo::error_file().list({e.what()});
    kvo::error_file().list({kvo::ARRET_GESTIONNAIRE});
    status = kvo::EXIT_ABNORMAL;
    close_notes(e.what());
  }
  kvo::units().close_all();
  return status;
}
