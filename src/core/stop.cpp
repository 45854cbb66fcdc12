#include "core/stop.h"

#include <memory>
#include <new>

namespace kvo {

namespace {

// The memory kept for the report of an exhaustion of memory. Never written:
// it holds address space, not pages.
std::unique_ptr<char[]>& reserve() {
  static std::unique_ptr<char[]> r;
  return r;
}

}  // namespace

void stop_with_code_1(const std::string& why) { throw RunStop(EXIT_STOP_CODE_1, why); }

void stop_with_code_10(const std::string& why) { throw RunStop(EXIT_STOP_CODE_10, why); }

void stop_without_code(const std::string& why) { throw RunStop(EXIT_ABNORMAL, why); }

void reserve_stop_memory(std::size_t bytes) {
  if (reserve()) return;
  try {
    reserve() = std::make_unique_for_overwrite<char[]>(bytes);
  } catch (const std::bad_alloc&) {
    // Without it the report is attempted all the same.
  }
}

void release_stop_memory() noexcept { reserve().reset(); }

}  // namespace kvo
