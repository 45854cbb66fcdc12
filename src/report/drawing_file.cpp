/*
 * Derives pixel sizes from a section's extent and opens drawing files. The factors from
 * page_dessin feed three size functions that differ in scale, the wide one also limiting its
 * height. Opening settles the name, then the unit, then, given a frame, the SVG head.
 */
#include "report/drawing_file.h"

#include <algorithm>
#include <filesystem>

#include "core/command_errors.h"
#include "core/text.h"
#include "report/drawing_files.h"
#include "report/svg_document.h"
#include "report/svg_state.h"

namespace kvo {
namespace {

constexpr std::string_view EXTENSION = ".svg";

std::int32_t tronque(double v) { return static_cast<std::int32_t>(v); }

std::array<std::int32_t, 2> taille_page_dessin(const PageDessin& page, double cote) {
  return {tronque(cote * page.fy), tronque(cote * page.fz)};
}

}  // namespace

PageDessin page_dessin(double dy, double dz) {
  PageDessin page;
  const double ry = dy / dz;
  const double rz = dz / dy;
  // An extent of 4 by 1 gives fy 1 and fz 0.25, hence a normal image of 800 by 200.
  if (rz > ry)
    page.fy = std::max(0.2, ry);
  else
    page.fz = std::max(0.2, rz);
  return page;
}

std::array<std::int32_t, 2> taille_image_normale(const PageDessin& page) { return taille_page_dessin(page, 800.0); }

std::array<std::int32_t, 2> taille_objet_note(const PageDessin& page) { return taille_page_dessin(page, 1000.0); }

std::array<std::int32_t, 2> taille_image_large(const PageDessin& page) {
  std::array<std::int32_t, 2> t = taille_page_dessin(page, 1800.0);
  // A square page asks for 1800 by 1800 and becomes 900 by 900.
  if (t[1] > 900) t = {tronque(900.0 * page.fy / page.fz), 900};
  return t;
}

std::string DrawingFile::note_stem() const {
  const std::string_view p = note_path;
  if (p.size() >= EXTENSION.size() && p.substr(p.size() - EXTENSION.size()) == EXTENSION)
    return std::string(p.substr(0, p.size() - EXTENSION.size()));
  return note_path;
}

std::optional<DrawingFile> open_drawing_file(const DossierDessins& dossier, std::string_view souche,
                                             const std::optional<CadreDessin>& cadre, bool& erreur,
                                             std::int32_t unite, NomDessin choix) {
  // The extension goes on first, so that the register puts its suffix before it: coupe_2.svg, not
  // coupe.svg_2.
  const std::string fichier = std::string(souche) + std::string(EXTENSION);
  const std::string nom = choix == NomDessin::unique ? KVO_NOM_FICHIER_DESSIN(fichier) : fichier;
  // Nothing is inserted between folder and name, so both folder texts must end with their
  // separator.
  DrawingFile dessin{std::string(text::trim_right(dossier.chemin)) + nom,
                     std::string(text::trim_right(dossier.relatif)) + nom};
  if (!units().open_file(unite, std::filesystem::path(dessin.path))) {
    KVO_ERREUR_COMMANDE("Impossible d ouvrir le fichier de dessin : " + dessin.path, erreur);
    return std::nullopt;
  }
  if (cadre) {
    // The head call takes no argument, so the unit and the frame must be set first.
    UTL_04_INITIALISER_FICHIER_DESSIN(unite);
    UTL_04_INITIALISE_SVG(cadre->taille, cadre->bornes_y, cadre->bornes_z);
    UTL_04_ENTETE_SVG();
  }
  return dessin;
}

}  // namespace kvo
