/*
 * Opens, closes and reopens the SVG drawings of the thin-walled section and places them in the
 * HTML note. A caller opens a drawing, draws into it, then ends it either with the axes or without
 * them; the note entry is written at opening, before any content is drawn. Reopening repeats the
 * page and name computation but leaves the note alone. Two process-wide stores, the thickness
 * numbering and the block's load sets, also live here and are emptied together by a registered
 * reset.
 */
#include "shear/drawing_frame.h"

#include <filesystem>

#include "core/channel.h"
#include "core/run_context.h"
#include "core/text.h"
#include "protocol/protocol_context.h"
#include "report/note_text.h"
#include "report/svg_arrows.h"
#include "report/svg_axes.h"
#include "report/svg_colours.h"
#include "report/svg_document.h"
#include "report/svg_state.h"
#include "report/svg_text.h"

namespace kvo {
namespace {

constexpr std::string_view TAILLE_AXES = "50%";
constexpr std::string_view LIEN_GRANDE_LARGEUR = "==================================> DESSIN EN GRANDE LARGEUR";

void reset_numeros_epaisseurs() {
  // The fresh value also sets the raw section pointer back to null, so it cannot outlive the
  // section it pointed to.
  numeros_epaisseurs() = NumerosEpaisseurs{};
  chargements_cisaillement().clear();
}

// Initialised for its side effect: the registration runs during static initialisation, before
// main.
const bool shear_drawings_registered = register_run_context("shear drawings", &reset_numeros_epaisseurs);

}  // namespace

NumerosEpaisseurs& numeros_epaisseurs() {
  // A function-local static is built on first call, so its use does not depend on the
  // initialisation order of other files.
  static NumerosEpaisseurs n;
  return n;
}

std::vector<ChargementCisaillement>& chargements_cisaillement() {
  static std::vector<ChargementCisaillement> c;
  return c;
}

bool ouvrir_dessin_cisaillement(std::string_view nom_fichier, bool large, const PageDessin& page,
                                const std::array<double, 2>& bornes_y, const std::array<double, 2>& bornes_z,
                                const std::optional<TitreDessin>& titre, bool& erreur, std::string* ecrit) {
  // The register of drawing files is asked for the stem's ".svg" name.
  constexpr std::string_view EXTENSION = ".svg";
  // The ends_with test also keeps the subtraction from wrapping on names shorter than four
  // characters: "a.svg" gives 5 - 4 = 1, hence "a".
  const std::string_view souche =
      nom_fichier.ends_with(EXTENSION) ? nom_fichier.substr(0, nom_fichier.size() - EXTENSION.size()) : nom_fichier;
  const ProtocolContext& p = protocol();
  const CadreDessin cadre{large ? taille_image_large(page) : taille_image_normale(page), bornes_y, bornes_z};
  const std::optional<DrawingFile> dessin =
      open_drawing_file({p.GLO_CHEMIN_SVG, p.GLO_CHEMIN_SVG_RELATIF}, souche, cadre, erreur);
  // Leaving here keeps the note from pointing to a drawing that was not opened.
  if (!dessin) return false;
  // Taken from the path really opened, which can differ from nom_fichier;
  // rouvrir_dessin_cisaillement needs this name.
  if (ecrit != nullptr) *ecrit = std::filesystem::path(dessin->path).filename().string();
  const std::string& relatif = dessin->note_path;
  if (large) {
    UTL_02_ECRIRE_TEXTE("     ");
    UTL_02_ECRIRE_LIEN_HYPERTEXTE(relatif, LIEN_GRANDE_LARGEUR);
  } else {
    // A title passed with a wide drawing is ignored.
    if (titre) UTL_02_ECRIRE_TITRE(titre->texte, titre->niveau);
    UTL_02_ECRIRE_SAUT_PAGE_HTML();
    UTL_02_ECRIRE_CLEANER_HTML();
    const std::array<std::int32_t, 2> objet = taille_objet_note(page);
    UTL_02_ECRIRE_INCLUSION_OBJET_HTML(relatif, std::make_pair(objet[0], objet[1]));
  }
  return true;
}

bool rouvrir_dessin_cisaillement(std::string_view ecrit, bool large, const PageDessin& page,
                                 const std::array<double, 2>& bornes_y, const std::array<double, 2>& bornes_z,
                                 bool& erreur) {
  constexpr std::string_view EXTENSION = ".svg";
  const std::string_view souche = ecrit.ends_with(EXTENSION) ? ecrit.substr(0, ecrit.size() - EXTENSION.size()) : ecrit;
  const ProtocolContext& p = protocol();
  const CadreDessin cadre{large ? taille_image_large(page) : taille_image_normale(page), bornes_y, bornes_z};
  // The name is asked for unchanged, since the note already refers to it.
  return open_drawing_file({p.GLO_CHEMIN_SVG, p.GLO_CHEMIN_SVG_RELATIF}, souche, cadre, erreur, UNIT_DRAWING,
                           NomDessin::identique)
      .has_value();
}

void dessiner_axes_cisaillement(double y_max, double z_max, double dy, double dz) {
  UTL_04_AFFICHER_AXES_SECTION_SVG(y_max, z_max, dy, dz, TAILLE_AXES);
}

void finir_dessin_cisaillement() {
  UTL_04_FINALISER_SVG();
  units().close(UNIT_DRAWING);
}

void fermer_dessin_cisaillement(double y_max, double z_max, double dy, double dz) {
  // The axes go first because they need the drawing still open.
  dessiner_axes_cisaillement(y_max, z_max, dy, dz);
  finir_dessin_cisaillement();
}

void dire_graduations_omises_cisaillement(bool large) {
  const std::string ligne =
      svg_omitted_graduations_line(large ? "Dessin en grande largeur" : "Dessin", "Y", "Z", false);
  // An empty line means there is nothing to report, and the note gets no paragraph.
  if (!ligne.empty()) UTL_02_ECRIRE_TEXTE(ligne);
}

}  // namespace kvo
