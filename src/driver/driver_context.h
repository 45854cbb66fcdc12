// The run driver's module state: the version, the names and folders of the
// run derived from the command line, the note switches, the options of the
// OPTI block that other subsystems read, the last words read by the OPTI,
// EDIT and end-of-block routines, and the results summary root.
//
// One object for the whole run, reached through driver(); reset_driver()
// gives the state at load (tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/version.h"
#include "driver/block_routines.h"
#include "driver/results_summary.h"

namespace kvo {

// Width of the data file name kept from the command line; a longer argument
// is cut to it.
inline constexpr std::size_t LARGEUR_NOM_FICHIER = 266;
// Width of the executable's path kept from the command line.
inline constexpr std::size_t LARGEUR_NOM_EXECUTABLE = 2048;
// A data file name of this many characters or more is refused.
inline constexpr std::size_t LONGUEUR_NOM_FICHIER_REFUSEE = 256;
// Width of a title read by a TITR block.
inline constexpr std::size_t LARGEUR_TITRE = 80;

// Paths are held without trailing blanks, with "/" between folders; a folder
// is empty or ends with "/".
struct DriverContext {
  std::string GLO_VERSION = std::string(KVO_VERSION);
  std::string NOM_EXECUTABLE;          // the executable's path (command-line argument 0)
  std::string NOM_FICHIER;             // the data file name of the command line
  std::string GLO_RACINE_NOM_FICHIER;  // the data file name without its last 4 characters
  std::string GLO_NOM_BASE_FICHIER;    // the root after its last folder separator
  std::string GLO_DOSSIER_FICHIER;     // the root's folder
  std::string GLO_DOSSIER_EXECUTABLE;  // the executable's folder
  std::string GLO_CHEMIN_SVG;          // the drawings folder, "Svg_" + base name + "/", beside the data
  std::string GLO_CHEMIN_SVG_RELATIF;  // the drawings folder as seen from the note

  // The text note and the HTML note are both produced.
  bool GLO_NDC_TEXTE = true;
  bool GLO_NDC_HTML = true;

  // Justification method of prestressed sections (OPTI): weighted laws by
  // default, or return to state zero, instantaneous (1) or identical (2).
  bool GLO_OPTION_PONDERATION = true;
  bool GLO_OPTION_RETOUR_ETAT_0 = false;
  double GLO_COEF_PONDERATION_DEFAUT = 0.25;
  std::int32_t GLO_MODE_RETOUR_ETAT_0 = 2;

  std::string MOT_OPTION = std::string(4, ' ');   // last word of an OPTI block
  std::string MOT_EDITION = std::string(4, ' ');  // last word of an EDIT block
  std::string MOT_FIN = std::string(8, ' ');      // last end word read by KVO_CONTROLE_MOT_FIN
  std::string TITRE = std::string(LARGEUR_TITRE, ' ');  // last title of a TITR block

  KVO_RECAPITULATIF GLO_RECAPITULATIF;
  RoutinesBlocs ROUTINES_BLOCS;
};

// The run's driver state.
DriverContext& driver();
// Back to the state at load (tests).
void reset_driver();

}  // namespace kvo
