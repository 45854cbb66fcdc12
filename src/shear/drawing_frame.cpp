#include "shear/drawing_frame.h"

#include <algorithm>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/text.h"
#include "protocol/protocol_context.h"
#include "report/drawing_files.h"
#include "report/note_text.h"
#include "report/svg_arrows.h"
#include "report/svg_axes.h"
#include "report/svg_colours.h"
#include "report/svg_document.h"
#include "report/svg_text.h"

namespace kvo {
namespace {

constexpr std::string_view TAILLE_AXES = "50%";
constexpr std::string_view LIEN_GRANDE_LARGEUR = "==================================> DESSIN EN GRANDE LARGEUR";

std::int32_t tronque(double v) { return static_cast<std::int32_t>(v); }

std::array<std::int32_t, 2> taille(const PageDessin& page, double cote) {
  return {tronque(cote * page.fy), tronque(cote * page.fz)};
}

}  // namespace

PageDessin page_dessin(double dy, double dz) {
  PageDessin page;
  const double ry = dy / dz;
  const double rz = dz / dy;
  if (rz > ry)
    page.fy = std::max(0.2, ry);
  else
    page.fz = std::max(0.2, rz);
  return page;
}

std::array<std::int32_t, 2> taille_image_normale(const PageDessin& page) { return taille(page, 800.0); }

std::array<std::int32_t, 2> taille_objet_note(const PageDessin& page) { return taille(page, 1000.0); }

std::array<std::int32_t, 2> taille_image_large(const PageDessin& page) {
  std::array<std::int32_t, 2> t = taille(page, 1800.0);
  if (t[1] > 900) t = {tronque(900.0 * page.fy / page.fz), 900};
  return t;
}

bool ouvrir_dessin_cisaillement(std::string_view nom_fichier, bool large, const PageDessin& page,
                                const std::array<double, 2>& bornes_y, const std::array<double, 2>& bornes_z,
                                const std::optional<TitreDessin>& titre, bool& erreur) {
  const std::string nom = KVO_NOM_FICHIER_DESSIN(nom_fichier);
  const std::string chemin = std::string(text::trim_right(protocol().GLO_CHEMIN_SVG)) + nom;
  if (!units().open_file(UNIT_DRAWING, chemin)) {
    KVO_ERREUR_COMMANDE("Impossible d ouvrir le fichier de dessin : " + chemin, erreur);
    return false;
  }
  UTL_04_INITIALISER_FICHIER_DESSIN(UNIT_DRAWING);
  UTL_04_INITIALISE_SVG(large ? taille_image_large(page) : taille_image_normale(page), bornes_y, bornes_z);
  UTL_04_ENTETE_SVG();
  const std::string relatif = std::string(text::trim_right(protocol().GLO_CHEMIN_SVG_RELATIF)) + nom;
  if (large) {
    UTL_02_ECRIRE_TEXTE("     ");
    UTL_02_ECRIRE_LIEN_HYPERTEXTE(relatif, LIEN_GRANDE_LARGEUR);
  } else {
    if (titre) UTL_02_ECRIRE_TITRE(titre->texte, titre->niveau);
    UTL_02_ECRIRE_SAUT_PAGE_HTML();
    UTL_02_ECRIRE_CLEANER_HTML();
    const std::array<std::int32_t, 2> objet = taille_objet_note(page);
    UTL_02_ECRIRE_INCLUSION_OBJET_HTML(relatif, std::make_pair(objet[0], objet[1]));
  }
  return true;
}

void fermer_dessin_cisaillement(double y_max, double z_max, double dy, double dz) {
  UTL_04_AFFICHER_AXEX_SVG(std::nullopt, TAILLE_AXES);
  UTL_04_AFFICHER_AXEY_SVG(std::nullopt, TAILLE_AXES);
  const SvgPoint bout_y{y_max + 0.2 * dy, 0.0};
  const SvgPoint bout_z{0.0, z_max + 0.2 * dz};
  UTL_04_ECRIRE_FLECHE_SVG(bout_y, COULEUR_NOIR, COULEUR_NOIR, 90.0, std::nullopt, 0.25);
  UTL_04_ECRIRE_FLECHE_SVG(bout_z, COULEUR_NOIR, COULEUR_NOIR, 180.0, std::nullopt, 0.25);
  UTL_04_ECRIRE_TEXTE_SVG("Y", bout_y, {-0.1 * dy, -0.1 * dz}, std::nullopt, std::nullopt, TAILLE_AXES);
  UTL_04_ECRIRE_TEXTE_SVG("Z", bout_z, {0.1 * dy, 0.1 * dz}, std::nullopt, std::nullopt, TAILLE_AXES);
  UTL_04_FINALISER_SVG();
  units().close(UNIT_DRAWING);
}

}  // namespace kvo
