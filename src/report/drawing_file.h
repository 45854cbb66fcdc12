// The opening of a drawing file of the run, and the page rule of the
// drawings of a section.
//
// Every drawing asks the run's register of drawing files for its name, so
// that no drawing of a run replaces another, and opens its file in the
// drawings folder. A file that cannot be written is a command error; the
// caller goes on with the rest of its note entry, without the drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/channel.h"

namespace kvo {

// The page factors of a drawing: the longer side of the extent gets 1, the
// shorter its ratio to the longer, at least 0.2.
struct PageDessin {
  double fy = 1.0;
  double fz = 1.0;
};

// The factors of an extent dy across and dz up the page (both > 0).
PageDessin page_dessin(double dy, double dz);

// Pixel sizes (width, height), truncated: the normal image is 800 times the
// factors, embedded in the note at 1000 times them; the wide image 1800 times
// them with its height held to 900 and its width reduced in proportion.
std::array<std::int32_t, 2> taille_image_normale(const PageDessin& page);
std::array<std::int32_t, 2> taille_objet_note(const PageDessin& page);
std::array<std::int32_t, 2> taille_image_large(const PageDessin& page);

// The drawings folder of the run: its path, and the same folder relative to
// the HTML note (both as the run holds them, trailing blanks ignored).
struct DossierDessins {
  std::string_view chemin;
  std::string_view relatif;
};

// The frame a drawing is opened with: page size in pixels, world window
// (y across, z up, in metres).
struct CadreDessin {
  std::array<std::int32_t, 2> taille{};
  std::array<double, 2> bornes_y{};
  std::array<double, 2> bornes_z{};
};

// An open drawing: the file written, and the same file as the HTML note
// refers to it.
struct DrawingFile {
  std::string path;
  std::string note_path;

  // The note path without its ".svg" (what the graph writer takes).
  std::string note_stem() const;
};

// How the name of a drawing is chosen: through the run's register, so that
// no drawing replaces another; or the stem's own, for a drawing that is the
// same each time it is made (a law), whose new copy replaces the earlier one.
enum class NomDessin { unique, identique };

// Opens the drawing "<souche>.svg" (or, for a unique name, the name the
// register gives in its place) of the drawings folder on the unit, replacing
// a file of that name.
// With a frame, the unit becomes the drawing unit, the frame is set and the
// head written; without, the caller's graph writer does that. A file that
// cannot be opened is the command error "Impossible d ouvrir le fichier de
// dessin : " and its path, and nothing is returned.
std::optional<DrawingFile> open_drawing_file(const DossierDessins& dossier, std::string_view souche,
                                             const std::optional<CadreDessin>& cadre, bool& erreur,
                                             std::int32_t unite = UNIT_DRAWING, NomDessin nom = NomDessin::unique);

}  // namespace kvo
