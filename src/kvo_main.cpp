// kvo: cross-section justification and design kernel.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/channel.h"
#include "driver/record_channel.h"
#include "driver/run_driver.h"
#include "kvo_blocks.h"

// The run, whose stops run_program catches: the notes are ended with the
// reason of the stop, every channel is then flushed and closed, and the
// stop's status becomes the exit status.
int main(int argc, char** argv) {
  // The block folders put their routines into the block table; the results
  // summary reaches them through BlockRun.
  kvo::register_all_blocks();
  // Console lines are written without the trailing blanks of their records,
  // control characters of the data blanked.
  kvo::units().set_console(
      std::make_unique<kvo::RecordChannel>(std::make_unique<kvo::StreamChannel>(std::cout), true));
  const std::vector<std::string> arguments(argv, argv + (argc > 0 ? argc : 0));
  const int status = kvo::run_program(arguments);
  kvo::units().close_all();
  return status;
}
