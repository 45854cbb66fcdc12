// Test support: the console and the error file captured in memory.
#pragma once

#include <string>

#include "core/channel.h"

namespace kvo::testing {

// Sends the console and the error file (unit 8) into memory for the life of
// the object, and puts the standard console back afterwards.
class CapturedRun {
 public:
  CapturedRun() : console_(units().capture_console()), error_file_(units().open_string(UNIT_ERROR_FILE)) {}
  ~CapturedRun() { units().reset(); }
  CapturedRun(const CapturedRun&) = delete;
  CapturedRun& operator=(const CapturedRun&) = delete;

  const std::string& console() const { return console_.text(); }
  const std::string& error_file() const { return error_file_.text(); }

 private:
  StringChannel& console_;
  StringChannel& error_file_;
};

}  // namespace kvo::testing

// Runs a statement that must stop the run and checks the exit status it
// carries.
#define EXPECT_RUN_STOP(statement, expected_status)                        \
  do {                                                                     \
    int kvo_status_seen = -1;                                              \
    try {                                                                  \
      statement;                                                           \
    } catch (const ::kvo::RunStop& kvo_stop) {                             \
      kvo_status_seen = kvo_stop.status();                                 \
    }                                                                      \
    EXPECT_EQ(kvo_status_seen, (expected_status)) << "statement: " #statement; \
  } while (0)
