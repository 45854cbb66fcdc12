// libFuzzer target of the data reader: any bytes as a data file, read
// through the term reader and the typed reads until the end of the data.
// Built only when KVO_FUZZ_READER is on (clang), outside the test suite.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/channel.h"
#include "core/stop.h"
#include "input/reader_state.h"
#include "input/term_reading.h"
#include "input/typed_reads.h"
#include "read_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kvo;
  units().capture_console();
  units().open_string(UNIT_ERROR_FILE);
  // The reader is initialised again rather than rebuilt: its pools are
  // large, and the initialisation resets every piece of state a run uses.
  reader().AND_DERNIERE_ERREUR = 0;
  AND_INITIALISER_ANADON();
  AND_INITIALISER_VARIABLES();
  AND_REGLAGES_EXECUTION();
  const std::uint8_t choix = size > 0 ? data[0] : 0;
  AND_DONNEES_TEXTE(std::string(reinterpret_cast<const char*>(data), size));
  try {
    for (int i = 0; i < 5000; ++i) {
      testing::lire_selon(choix + i);
      if (reader().AND_VAR_TYPE == TYPE_FIN_DONNEES) break;
    }
  } catch (const RunStop&) {
  }
  units().reset();
  return 0;
}
