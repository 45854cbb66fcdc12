#include "driver/blocks.h"

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/text.h"
#include "driver/block_routines.h"
#include "driver/driver_context.h"
#include "input/reader_state.h"
#include "input/term_reading.h"
#include "input/typed_reads.h"

namespace kvo {

void KVO_DECODER_TITRE(std::string& titre, bool& erreur) {
  if (titre.size() != LARGEUR_TITRE) titre = text::fixed(titre, LARGEUR_TITRE);
  int longueur = 0;
  AND_LIRE_CHAINE(titre, static_cast<int>(LARGEUR_TITRE), longueur, erreur);
}

void KVO_DECODER_OPTIONS(bool& erreur) {
  DriverContext& d = driver();
  AND_LIRE_DEB_NOM(d.MOT_OPTION, 4, erreur);
  if (erreur) return;
  if (text::same(d.MOT_OPTION, "RETO")) {
    d.GLO_OPTION_RETOUR_ETAT_0 = true;
    d.GLO_OPTION_PONDERATION = false;
    d.GLO_COEF_PONDERATION_DEFAUT = 0.0;
    // An optional qualifier; any other term is left for the block loop.
    AND_LIRE_TERME(erreur);
    if (!erreur && reader().AND_VAR_TYPE == TYPE_NOM) {
      AND_RELIRE_DONNEE();
      AND_LIRE_DEB_NOM(d.MOT_OPTION, 4, erreur);
      if (text::same(d.MOT_OPTION, "INST")) {
        d.GLO_MODE_RETOUR_ETAT_0 = 1;
      } else if (text::same(d.MOT_OPTION, "IDEN")) {
        d.GLO_MODE_RETOUR_ETAT_0 = 2;
      } else {
        d.GLO_MODE_RETOUR_ETAT_0 = 2;
        AND_RELIRE_DONNEE();
      }
    } else {
      d.GLO_MODE_RETOUR_ETAT_0 = 2;
      AND_RELIRE_DONNEE();
    }
  } else if (text::same(d.MOT_OPTION, "POND")) {
    d.GLO_OPTION_RETOUR_ETAT_0 = false;
    d.GLO_OPTION_PONDERATION = true;
    d.GLO_COEF_PONDERATION_DEFAUT = 0.25;
  } else {
    KVO_ATTRIBUT_INCORRECT(d.MOT_OPTION, erreur);
  }
}

void KVO_EDITER(bool& erreur) {
  DriverContext& d = driver();
  AND_LIRE_DEB_NOM(d.MOT_EDITION, 4, erreur);
  if (erreur) return;
  if (text::same(d.MOT_EDITION, "SECT")) {
    KVO_EDITER_DESSINER_SECTIONS(erreur);
  } else if (text::same(d.MOT_EDITION, "MATE")) {
    KVO_EDITER_MATERIAUX(erreur);
  } else if (text::same(d.MOT_EDITION, "SOLL")) {
    KVO_EDITER_SOLLICITATIONS_SECTIONS();
  } else {
    KVO_ATTRIBUT_INCORRECT(d.MOT_EDITION, erreur);
  }
}

void KVO_CONTROLE_MOT_FIN(std::string_view attendu) {
  DriverContext& d = driver();
  AND_RELIRE_DONNEE();
  // A term that is not a name has been reported by the read; it is never
  // taken for the end word of an earlier check.
  bool erreur_lecture = false;
  AND_LIRE_DEB_NOM(d.MOT_FIN, 8, erreur_lecture);
  if (erreur_lecture) d.MOT_FIN = std::string(8, ' ');
  const std::string_view mot_attendu = text::trim_right(attendu);
  if (text::same(d.MOT_FIN, mot_attendu)) return;
  constexpr std::string_view kEntete = "Erreur de commande : ";
  constexpr std::string_view kIncorrect = "Incorrect dans ce contexte - Attendu : ";
  const std::string mot = text::fixed(d.MOT_FIN, 8);
  console().list({kEntete});
  console().list({ITEM_ERREUR, mot, kIncorrect, mot_attendu});
  if (!erreur_lecture) error_file().list({kEntete});
  error_file().list({ITEM_ERREUR, mot, kIncorrect, mot_attendu});
  KVO_ARRET();
}

}  // namespace kvo
