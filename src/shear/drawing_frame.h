// What the drawings of the thin-walled section and of the morphology share:
// the page of a drawing from its extent, the opening of its file on unit 11
// with its entry in the note, and the section axes that end it.
//
// Each result is drawn twice: a normal drawing embedded in the HTML note
// after a page break, and a wide one that the note reaches through a link.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// factors, embedded at 1000 times them; the wide image 1800 times them with
// its height held to 900 and its width reduced in proportion.
std::array<std::int32_t, 2> taille_image_normale(const PageDessin& page);
std::array<std::int32_t, 2> taille_objet_note(const PageDessin& page);
std::array<std::int32_t, 2> taille_image_large(const PageDessin& page);

// A title of the note written above a normal drawing.
struct TitreDessin {
  std::string texte;
  std::int32_t niveau = 3;
};

// Opens the drawing: the name goes through the run's register of drawing
// files, unit 11 is opened on it in the drawings folder and made the drawing
// unit, the frame (world y across, z up) is set and the head written; then
// the note: for a normal drawing the title when given, a page break and the
// drawing embedded, for a wide one a blank paragraph and the link. A file
// that cannot be opened is a command error (the note then says nothing of
// it) and returns false.
bool ouvrir_dessin_cisaillement(std::string_view nom_fichier, bool large, const PageDessin& page,
                                const std::array<double, 2>& bornes_y, const std::array<double, 2>& bornes_z,
                                const std::optional<TitreDessin>& titre, bool& erreur);

// Ends the open drawing: the section axes through the origin, an arrow head
// and the letter of each axis a fifth of the extent beyond its maximum (dy,
// dz: the extent's sizes), then the end of the document and of unit 11.
void fermer_dessin_cisaillement(double y_max, double z_max, double dy, double dz);

}  // namespace kvo
