// The run driver's module state: the version, the names and folders of the
// run derived from the command line, the note switches, the last title read
// and the results summary root.
//
// One object for the whole run, reached through driver(); reset_driver()
// gives the state at load (tests). What the block folders read (the OPTI
// options, the drawings folder) is in the block protocol's state.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/version.h"
#include "protocol/block_words.h"
#include "protocol/results_summary.h"

namespace kvo {

// Width of the data file name kept from the command line; a longer argument
// is cut to it.
inline constexpr std::size_t kDataFileNameWidth = 266;
// Width of the executable's path kept from the command line.
inline constexpr std::size_t kExecutableNameWidth = 2048;
// A data file name of this many characters or more is refused.
inline constexpr std::size_t kRefusedDataFileNameLength = 256;

// Paths are held without trailing blanks, with "/" between folders; a folder
// is empty or ends with "/".
struct DriverContext {
  std::string GLO_VERSION = std::string(KVO_VERSION);
  std::string NOM_EXECUTABLE;          // the executable's path: the file argument 0 leads to, links resolved
  std::string NOM_FICHIER;             // the data file name of the command line
  std::string GLO_RACINE_NOM_FICHIER;  // the data file name without its last 4 characters
  std::string GLO_NOM_BASE_FICHIER;    // the root after its last folder separator
  std::string GLO_DOSSIER_FICHIER;     // the root's folder
  std::string GLO_DOSSIER_EXECUTABLE;  // the executable's folder

  // The text note and the HTML note are both produced.
  bool GLO_NDC_TEXTE = true;
  bool GLO_NDC_HTML = true;

  // The head of both notes is written; the results summary is being (or
  // was) written into them; their end is written.
  bool note_started = false;
  bool summary_begun = false;
  bool note_finished = false;

  std::string title = std::string(kTitleWidth, ' ');  // last title of a TITR block

  // What the run is doing, as the report of an exhaustion of memory names
  // it: "pendant le bloc JUST de la ligne 17".
  std::string activite = "au demarrage de l execution";

  // The error file and the notes are written under a temporary name until
  // the start-up has succeeded, then renamed onto their own: a run that
  // cannot start (memory exhausted) leaves the files of the previous run as
  // they were, never an empty note in their place.
  struct FichierProvisoire {
    int unite = 0;
    std::filesystem::path provisoire;
    std::filesystem::path definitif;
  };
  std::vector<FichierProvisoire> fichiers_provisoires;

  // The results summary of the run, initialised at start-up.
  KVO_RECAPITULATIF GLO_RECAPITULATIF;
};

// The run's driver state.
DriverContext& driver();
// Back to the state at load (tests).
void reset_driver();

}  // namespace kvo
