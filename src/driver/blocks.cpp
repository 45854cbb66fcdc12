#include "driver/blocks.h"

#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "core/text.h"
#include "driver/driver_context.h"
#include "input/reader_state.h"
#include "input/term_reading.h"
#include "input/typed_reads.h"
#include "protocol/block_table.h"
#include "protocol/block_words.h"
#include "protocol/protocol_context.h"

namespace kvo {

namespace {

// An EDIT object that no routine lists yet: none of its kind is defined.
struct UndefinedObjects {
  std::string_view object;          // the object word
  std::string_view all;             // the name that asks for every object
  std::string_view message_before;  // the command error around the name given
  std::string_view message_after;
};

constexpr UndefinedObjects kUndefinedObjects[] = {
    {"SECT", "TOUT", "la section ", " n existe pas"},
    {"MATE", "TOUS", " Materiau non defini : ", ""},
};

// Reads the object's name: the word for all of them lists nothing, any other
// name is a command error.
void edit_undefined(const UndefinedObjects& objects, bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, 32, erreur);
  if (erreur || text::same(nom, objects.all)) return;
  KVO_ERREUR_COMMANDE(
      std::string(objects.message_before) + std::string(text::trim_right(nom)) + std::string(objects.message_after),
      erreur);
}

}  // namespace

void KVO_DECODER_OPTIONS(bool& erreur) {
  ProtocolContext& p = protocol();
  AND_LIRE_DEB_NOM(p.option_word, static_cast<int>(kKeywordLetters), erreur);
  if (erreur) return;
  if (same_keyword(p.option_word, "RETO")) {
    p.GLO_OPTION_RETOUR_ETAT_0 = true;
    p.GLO_OPTION_PONDERATION = false;
    p.GLO_COEF_PONDERATION_DEFAUT = 0.0;
    // An optional qualifier; any other term is left for the block loop.
    AND_LIRE_TERME(erreur);
    if (!erreur && reader().AND_VAR_TYPE == TYPE_NOM) {
      AND_RELIRE_DONNEE();
      AND_LIRE_DEB_NOM(p.option_word, static_cast<int>(kKeywordLetters), erreur);
      if (same_keyword(p.option_word, "INST")) {
        p.GLO_MODE_RETOUR_ETAT_0 = 1;
      } else if (same_keyword(p.option_word, "IDEN")) {
        p.GLO_MODE_RETOUR_ETAT_0 = 2;
      } else {
        p.GLO_MODE_RETOUR_ETAT_0 = 2;
        AND_RELIRE_DONNEE();
      }
    } else {
      p.GLO_MODE_RETOUR_ETAT_0 = 2;
      AND_RELIRE_DONNEE();
    }
  } else if (same_keyword(p.option_word, "POND")) {
    p.GLO_OPTION_RETOUR_ETAT_0 = false;
    p.GLO_OPTION_PONDERATION = true;
    p.GLO_COEF_PONDERATION_DEFAUT = 0.25;
  } else {
    KVO_ATTRIBUT_INCORRECT(p.option_word, erreur);
  }
}

void KVO_EDITER(bool& erreur) {
  ProtocolContext& p = protocol();
  AND_LIRE_DEB_NOM(p.edit_word, static_cast<int>(kKeywordLetters), erreur);
  if (erreur) return;
  if (const BlockRoutine routine = find_edit_routine(p.edit_word)) {
    BlockRun run{driver().GLO_RECAPITULATIF};
    routine(run, erreur);
    return;
  }
  if (same_keyword(p.edit_word, "SOLL")) return;
  for (const UndefinedObjects& objects : kUndefinedObjects) {
    if (same_keyword(p.edit_word, objects.object)) {
      edit_undefined(objects, erreur);
      return;
    }
  }
  KVO_ATTRIBUT_INCORRECT(p.edit_word, erreur);
}

}  // namespace kvo
