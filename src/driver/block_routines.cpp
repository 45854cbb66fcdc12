// The block routines whose work is not built yet. Each later subsystem
// removes its routines from this file when it defines them.
#include "driver/block_routines.h"

#include <string>

#include "core/command_errors.h"
#include "core/text.h"
#include "input/typed_reads.h"

namespace kvo {

void KVO_DECODER_CREER_MATERIAU(bool& erreur) { KVO_ATTRIBUT_INCORRECT("MATE", erreur); }

void KVO_DECODER_CREER_SECTION(bool& erreur) { KVO_ATTRIBUT_INCORRECT("SECT", erreur); }

void KVO_DECODER_SOLLICITATIONS(bool& erreur) { KVO_ATTRIBUT_INCORRECT("SOLL", erreur); }

void KVO_TRAITER_JUSTIFICATIONS(KVO_RECAPITULATIF& /*recapitulatif*/, bool& erreur) {
  KVO_ATTRIBUT_INCORRECT("JUST", erreur);
}

void KVO_TRAITER_DIMENSIONNEMENT(KVO_RECAPITULATIF& /*recapitulatif*/, bool& erreur) {
  KVO_ATTRIBUT_INCORRECT("DIME", erreur);
}

void KVO_TRAITER_INTERACTIONS(bool& erreur) { KVO_ATTRIBUT_INCORRECT("INTE", erreur); }

void KVO_TRAITER_CISAILLEMENT(bool& erreur) { KVO_ATTRIBUT_INCORRECT("CISA", erreur); }

// No section exists yet: TOUT lists nothing, any other name is not defined.
void KVO_EDITER_DESSINER_SECTIONS(bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, 32, erreur);
  if (erreur) return;
  if (text::same(nom, "TOUT")) return;
  KVO_ERREUR_COMMANDE("la section " + std::string(text::trim_right(nom)) + " n existe pas", erreur);
}

// No material exists yet: TOUS lists nothing, any other name is not defined.
void KVO_EDITER_MATERIAUX(bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, 32, erreur);
  if (erreur) return;
  if (text::same(nom, "TOUS")) return;
  KVO_ERREUR_COMMANDE(" Materiau non defini : " + std::string(text::trim_right(nom)), erreur);
}

// No set of loadings exists yet: nothing to list.
void KVO_EDITER_SOLLICITATIONS_SECTIONS() {}

}  // namespace kvo
