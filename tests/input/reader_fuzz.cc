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
      bool erreur = false;
      std::int32_t entier = 0;
      double reel = 0.0;
      std::string texte;
      int lg = 0;
      switch ((choix + i) % 5) {
        case 0: AND_LIRE_ENTIER(entier, erreur); break;
        case 1: AND_LIRE_REEL_D(reel, erreur); break;
        case 2: AND_LIRE_DEB_NOM(texte, 4, erreur); break;
        case 3: AND_LIRE_CHAINE(texte, 80, lg, erreur); break;
        default: AND_LIRE_TERME(erreur); break;
      }
      if (reader().AND_VAR_TYPE == TYPE_FIN_DONNEES) break;
    }
  } catch (const RunStop&) {
  }
  units().reset();
  return 0;
}
