#include "core/command_errors.h"

#include <string>

#include "core/channel.h"
#include "core/not_given.h"
#include "core/stop.h"
#include "core/text.h"
#include "core/uef_utilities.h"

namespace kvo {

namespace {

constexpr std::string_view kHeader = "Erreur de commande : ";
constexpr std::string_view kRepetition5 = "     - Repetition interdite du mot clef:";
constexpr std::string_view kRepetition7 = "       - Repetition interdite du mot clef:";

// Writes one command error made of the pieces of its line, with the header
// before the first error of the run, and sets the flag.
void report(std::initializer_list<std::string_view> line, bool& erreur) {
  if (!erreur) console().list({kHeader});
  console().list(line);
  if (!erreur) error_file().list({kHeader});
  error_file().list(line);
  erreur = true;
}

}  // namespace

void KVO_ASSERT_RENSEIGNE_INTEGER(std::int32_t value, std::string_view name, bool& erreur) {
  if (!EST_RENSEIGNE_INTEGER(value)) report({ITEM_ERREUR, name, ": non renseigne(e)"}, erreur);
}

void KVO_ASSERT_RENSEIGNE_DOUBLE(double value, std::string_view name, bool& erreur) {
  if (!EST_RENSEIGNE_DOUBLE(value)) report({ITEM_ERREUR, name, ": non renseigne(e)"}, erreur);
}

void KVO_ASSERT_RENSEIGNE_CHAINE(std::string_view value, std::string_view name, bool& erreur) {
  if (!EST_RENSEIGNE_CHAINE(value)) report({ITEM_ERREUR, name, ": non renseigne(e)"}, erreur);
}

void KVO_ASSERT_COMMANDE(bool condition, std::string_view message, bool& erreur) {
  if (!condition) report({ITEM_ERREUR, message}, erreur);
}

void KVO_ERREUR_COMMANDE(std::string_view message, bool& erreur) {
  report({ITEM_ERREUR, text::trim_right(message)}, erreur);
}

void KVO_ATTRIBUT_INCORRECT(std::string_view keyword, bool& erreur) {
  const std::string message = " Mot clef  " + std::string(keyword) + " incorrect dans ce contexte";
  KVO_ERREUR_COMMANDE(message, erreur);
}

void KVO_NON_REPETITION_DOUBLE(std::string_view keyword, double target, bool& erreur) {
  if (EST_RENSEIGNE_DOUBLE(target)) report({kRepetition5, keyword}, erreur);
}

void KVO_NON_REPETITION_INTEGER(std::string_view keyword, std::int32_t target, bool& erreur) {
  if (EST_RENSEIGNE_INTEGER(target)) report({kRepetition5, keyword}, erreur);
}

void KVO_NON_REPETITION_CHAINE(std::string_view keyword, std::string_view target, bool& erreur) {
  if (EST_RENSEIGNE_CHAINE(target)) report({kRepetition7, keyword}, erreur);
}

void KVO_NON_REPETITION_MOT_CLEF(bool deja_vu, std::string_view keyword, bool& erreur) {
  if (deja_vu) report({kRepetition7, keyword}, erreur);
}

void KVO_MESSAGE_AVERTISSEMENT(std::string_view message) {
  const std::string_view trimmed = text::trim_right(message);
  console().list({"     - ATTENTION :", trimmed});
  error_file().list({"     - ATTENTION :", trimmed});
}

void KVO_ARRET() {
  console().list({"ARRET PREMATURE DE KVO"});
  error_file().list({"ARRET PREMATURE DE KVO"});
  stop_with_code_1("ARRET PREMATURE DE KVO");
}

void KVO_ASSERT(bool condition, std::string_view message) {
  if (condition) return;
  console().list({message});
  console().list({ARRET_GESTIONNAIRE});
  error_file().list({message});
  error_file().list({ARRET_GESTIONNAIRE});
  stop_with_code_1(std::string(message));
}

}  // namespace kvo
