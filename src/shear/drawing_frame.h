// What the drawings of the thin-walled section and of the morphology share:
// the opening of a drawing on unit 11 with its page from its extent and its
// entry in the note, and the section axes that end it.
//
// Each result is drawn twice: a normal drawing embedded in the HTML note
// after a page break, and a wide one that the note reaches through a link.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "report/drawing_file.h"

namespace kvo {

class CIS_CISAILLEMENT_SECTION;

// A title of the note written above a normal drawing.
struct TitreDessin {
  std::string texte;
  std::int32_t niveau = 3;
};

// Opens the drawing (report/drawing_file.h) on unit 11, its frame (world y
// across, z up) and head written; then
// the note: for a normal drawing the title when given, a page break and the
// drawing embedded, for a wide one a blank paragraph and the link. A file
// that cannot be opened is a command error (the note then says nothing of
// it) and returns false. The name the file was written under (the
// register's, when the name was taken) goes to ecrit when given.
bool ouvrir_dessin_cisaillement(std::string_view nom_fichier, bool large, const PageDessin& page,
                                const std::array<double, 2>& bornes_y, const std::array<double, 2>& bornes_z,
                                const std::optional<TitreDessin>& titre, bool& erreur,
                                std::string* ecrit = nullptr);

// Opens anew, to replace it, a drawing that ouvrir_dessin_cisaillement
// wrote under the name ecrit; the note, which already holds it, is not
// written. A file that cannot be opened is a command error and returns
// false.
bool rouvrir_dessin_cisaillement(std::string_view ecrit, bool large, const PageDessin& page,
                                 const std::array<double, 2>& bornes_y, const std::array<double, 2>& bornes_z,
                                 bool& erreur);

// The thickness drawings of the section drawn last (normal, then wide): the
// point numbers each holds, the walls the note names for the maximal shear
// stress of the block's load sets (known before the section is drawn, so
// that both drawings number their ends and the rule line under the normal
// drawing is true of it), and what each drawing leaves out or writes apart.
// Put back at each new section's thickness drawing and by reset_all().
struct NumerosEpaisseurs {
  const CIS_CISAILLEMENT_SECTION* section = nullptr;
  std::array<std::set<std::int32_t>, 2> numeros;
  std::vector<std::int32_t> parois_nommees;
  std::array<std::vector<std::int32_t>, 2> manquants;
  std::array<bool, 2> omis_ou_renvoi{};
};

NumerosEpaisseurs& numeros_epaisseurs();

// One load set of a CISA block as its stresses are computed: in the
// principal frame at the centre of gravity (brut) or in the initial frame
// through its origin; forces in MN, torque in MN.m.
struct ChargementCisaillement {
  bool brut = false;
  double fy = 0.0, fz = 0.0, mx = 0.0;
};

// The load sets of the block whose section is computed next, told before
// its drawings are made: the thickness drawings number the ends of the
// walls the note will name for them. Put back by reset_all().
std::vector<ChargementCisaillement>& chargements_cisaillement();

// The section axes of the open drawing, when the origin lies in it: the
// axes through it with their graduations, an arrow head and the letter of
// each axis a fifth of the extent beyond its maximum (dy, dz: the extent's
// sizes).
void dessiner_axes_cisaillement(double y_max, double z_max, double dy, double dz);

// Ends the open drawing: the end of the document and of unit 11.
void finir_dessin_cisaillement();

// Ends the open drawing with its section axes (dessiner_axes_cisaillement,
// then finir_dessin_cisaillement).
void fermer_dessin_cisaillement(double y_max, double z_max, double dy, double dz);

// Writes in the note, under the drawing just ended ("Dessin", or "Dessin en
// grande largeur" for the wide one), the graduations its axes left out.
void dire_graduations_omises_cisaillement(bool large);

}  // namespace kvo
