// libFuzzer target of the whole run: any bytes as a data file, run in
// process as the program runs it, every block routine registered. Built only
// when KVO_FUZZ_RUN is on (clang), outside the test suite.
//
// Besides the sanitizers' reports and libFuzzer's time and memory limits,
// an input is a finding (the process aborts) when the run ends with an
// abnormal stop other than a premature end of the data, when a platform
// failure escapes the run, or when the HTML note or a drawing it leaves is
// not well-formed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/run_context.h"
#include "core/stop.h"
#include "driver/run_driver.h"
#include "html_check.h"
#include "kvo_blocks.h"

namespace {

namespace fs = std::filesystem;

// One scratch folder per fuzzing process, emptied before every input:
// KVO_FUZZ_SCRATCH when set, otherwise a folder of the temporary folder.
const fs::path& scratch() {
  static const fs::path folder = [] {
    const char* chosen = std::getenv("KVO_FUZZ_SCRATCH");
    fs::path p = chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path() / "kvo_fuzz";
    return p / std::to_string(::getpid());
  }();
  return folder;
}

void empty_scratch() {
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  fs::create_directories(scratch(), ec);
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

[[noreturn]] void finding(const std::string& what, const std::string& console) {
  std::fprintf(stderr, "\n==kvo finding== %s\n--- console:\n%s\n", what.c_str(), console.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kvo;
  empty_scratch();
  const fs::path donnees = scratch() / "f.kvo";
  {
    std::ofstream out(donnees, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  reset_all();
  register_all_blocks();
  StringChannel& console = units().capture_console();
  // The executable's folder holds no resources: nothing is copied.
  const std::vector<std::string> arguments{(scratch() / "bin" / "kvo").string(), donnees.string()};

  // The stops are caught as main catches them; a failure of the platform
  // ends with status 2 as well, its text on the console.
  const int status = run_program(arguments);
  const std::string console_text = console.text();
  units().close_all();

  if (status == EXIT_ABNORMAL) finding("abnormal stop (status 2)", console_text);

  const fs::path note = scratch() / "f.html";
  std::error_code ec;
  if (fs::exists(note, ec)) {
    const std::string fault = fuzz::html_fault(read_file(note));
    if (!fault.empty()) finding("HTML note not well-formed: " + fault, console_text);
  }
  const fs::path drawings = scratch() / "Svg_f";
  if (fs::is_directory(drawings, ec)) {
    for (const auto& entry : fs::recursive_directory_iterator(drawings, ec)) {
      if (entry.path().extension() != ".svg") continue;
      const std::string fault = fuzz::html_fault(read_file(entry.path()));
      if (!fault.empty()) finding("drawing " + entry.path().filename().string() + " not well-formed: " + fault, console_text);
    }
  }
  return 0;
}
