/*
 * Compares words on fixed-length prefixes, reads titles and checks the word that closes a block.
 * The end-word check keeps the word it read in the shared protocol state and returns only on a
 * match; otherwise it reports to the console and the error file, notes the failure and stops the
 * run.
 */
#include "protocol/block_words.h"

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/text.h"
#include "input/term_reading.h"
#include "input/typed_reads.h"
#include "protocol/protocol_context.h"

namespace kvo {

bool same_keyword(std::string_view word, std::string_view keyword) {
  return text::same_prefix(word, keyword, kKeywordLetters);
}

bool same_end_word(std::string_view word, std::string_view end_word) {
  return text::same_prefix(word, end_word, kEndWordLetters);
}

void KVO_DECODER_TITRE(std::string& titre, bool& erreur) {
  // The read is told a width of 80, so the buffer is brought to that size first.
  if (titre.size() != kTitleWidth) titre = text::fixed(titre, kTitleWidth);
  int longueur = 0;
  AND_LIRE_CHAINE(titre, static_cast<int>(kTitleWidth), longueur, erreur);
}

void KVO_CONTROLE_MOT_FIN(std::string_view attendu) {
  ProtocolContext& p = protocol();
  // Steps back so that the term the caller has just read is read again, this time as a name.
  AND_RELIRE_DONNEE();
  // A term that is not a name has been reported by the read; it is never
  // taken for the end word of an earlier check.
  bool erreur_lecture = false;
  AND_LIRE_DEB_NOM(p.end_word, static_cast<int>(kEndWordLetters), erreur_lecture);
  if (erreur_lecture) p.end_word = std::string(kEndWordLetters, ' ');
  const std::string_view mot_attendu = text::trim_right(attendu);
  if (same_end_word(p.end_word, mot_attendu)) return;
  constexpr std::string_view kEntete = "Erreur de commande : ";
  constexpr std::string_view kIncorrect = "Incorrect dans ce contexte - Attendu : ";
  const std::string mot = text::fixed(p.end_word, kEndWordLetters);
  console().list({kEntete});
  console().list({ITEM_ERREUR, mot, kIncorrect, mot_attendu});
  // After a failed read only the console gets the heading.
  if (!erreur_lecture) error_file().list({kEntete});
  error_file().list({ITEM_ERREUR, mot, kIncorrect, mot_attendu});
  // Noted before the stop, for example "FIN_SECT Incorrect dans ce contexte - Attendu : FIN_MATE".
  note_run_failure(std::string(text::trim_right(mot)) + " " + std::string(kIncorrect) +
                   std::string(mot_attendu));
  KVO_ARRET();
}

}  // namespace kvo
