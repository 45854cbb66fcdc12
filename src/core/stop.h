// The run stop: the one way the program ends early.
//
// A stop is raised as a RunStop carrying the process exit status; only main
// catches it, after the stopping routine has written its lines. Nothing below
// main calls std::exit or abort.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace kvo {

// Exit statuses of the process.
inline constexpr int EXIT_NORMAL = 0;        // normal end
inline constexpr int EXIT_STOP_CODE_1 = 1;   // stop code "1": data errors, premature stop
inline constexpr int EXIT_STOP_CODE_10 = 10; // stop code "10"
inline constexpr int EXIT_ABNORMAL = 2;      // a stop without stop code: never looks like success
inline constexpr int EXIT_MEMORY = 3;        // memory exhausted: the machine's limit, not the data nor the program

class RunStop : public std::runtime_error {
 public:
  RunStop(int status, const std::string& why) : std::runtime_error(why), status_(status) {}
  // Process exit status to end with.
  int status() const { return status_; }

 private:
  int status_;
};

// Stops the run with stop code "1" (exit status 1).
[[noreturn]] void stop_with_code_1(const std::string& why = "stop code 1");

// Stops the run with stop code "10" (exit status 10).
[[noreturn]] void stop_with_code_10(const std::string& why = "stop code 10");

// Stops the run without a stop code (exit status 2).
[[noreturn]] void stop_without_code(const std::string& why = "stop without code");

// Memory set aside when the run starts, so that a run that exhausts memory
// can still report it and end its notes: reserve_stop_memory takes it (once;
// a failure to take it leaves none), release_stop_memory gives it back to
// the allocator before the report is written.
inline constexpr std::size_t kStopMemory = std::size_t{2} << 20;
void reserve_stop_memory(std::size_t bytes = kStopMemory);
void release_stop_memory() noexcept;

}  // namespace kvo
