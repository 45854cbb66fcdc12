/*
 * Turns failed checks on the data into report lines and keeps what the end of the run needs.
 * Command errors pass through report, which writes the line, notes its text as a possible failure
 * reason and sets the caller's flag; the run goes on until something stops it. Assertions and
 * premature stops end the run at once, while values that cannot be computed raise an exception.
 * The first failure and the queued warnings live in one shared state, cleared by the run context's
 * reset.
 */
#include "core/command_errors.h"

#include <cmath>
#include <string>

#include "core/channel.h"
#include "core/not_given.h"
#include "core/run_context.h"
#include "core/stop.h"
#include "core/text.h"
#include "core/uef_utilities.h"

namespace kvo {

namespace {

constexpr std::string_view kHeader = "Erreur de commande : ";
constexpr std::string_view kRepetition5 = "     - Repetition interdite du mot clef:";
constexpr std::string_view kRepetition7 = "       - Repetition interdite du mot clef:";

// What the run's reports keep for its end: the text of the first error and
// the warnings waiting for the note.
struct ReportState {
  // Empty means that no failure has been noted yet.
  std::string first_failure;
  std::vector<std::string> note_warnings;
};

// Built at its first use, so it does not depend on the order in which static objects are
// initialised.
ReportState& report_state() {
  static ReportState state;
  return state;
}

void reset_report_state() { report_state() = ReportState{}; }

// The initialiser is there for its side effect: it registers the reset before any run starts.
const bool command_errors_registered = register_run_context("command_errors", &reset_report_state);

// Writes one command error made of the pieces of its line, with the header
// before the first error of the run, and sets the flag.
void report(std::initializer_list<std::string_view> line, bool& erreur) {
  // The flag must be tested before it is set below, as it tells whether the header is already out.
  if (!erreur) report_list({kHeader});
  report_list(line);
  std::string texte;
  for (const std::string_view piece : line) texte.append(piece);
  // The joined pieces lose their item prefix here: "     - ", "x" and ": non renseigne(e)" are
  // kept as "x: non renseigne(e)".
  note_run_failure(texte);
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

// The reverse of the "non renseigne(e)" checks: here a value already present is the error, so call
// it before storing the new one.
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
  report_list({"     - ATTENTION :", text::trim_right(message)});
}

void report_line(std::string_view line) {
  console().line(line);
  error_file().line(line);
}

// List form adds a blank of its own, so an item starting with ITEM_ERREUR appears with six blanks
// before its hyphen.
void report_list(std::initializer_list<std::string_view> pieces) {
  console().list(pieces);
  error_file().list(pieces);
}

// A message made up of blanks and hyphens leaves the reason empty, so a later error can still
// supply it.
void note_run_failure(std::string_view message) {
  std::string& premier = report_state().first_failure;
  if (!premier.empty()) return;
  std::string_view texte = message;
  const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
  while (!texte.empty() && (blanc(texte.front()) || texte.front() == '-')) texte.remove_prefix(1);
  while (!texte.empty() && blanc(texte.back())) texte.remove_suffix(1);
  premier = texte;
}

const std::string& run_failure_reason() { return report_state().first_failure; }

void queue_note_warning(std::string_view message) {
  report_state().note_warnings.emplace_back(message);
}

std::vector<std::string> take_note_warnings() {
  // The swap with an empty vector hands the warnings over and clears the queue in one step, so
  // none is written twice.
  std::vector<std::string> avertissements;
  avertissements.swap(report_state().note_warnings);
  return avertissements;
}

std::string message_non_calculable(std::string_view quantite) {
  return std::string(text::trim(quantite)) +
         " : valeur non calculable (resultat infini ou indetermine) - verifier les donnees";
}

void KVO_VERIFIER_CALCULABLE(double valeur, std::string_view quantite) {
  // isfinite is false for both infinities and for NaN, so one test covers overflow and
  // indeterminate forms.
  if (!std::isfinite(valeur)) throw ValeurNonCalculable(message_non_calculable(quantite));
}

void KVO_ERREUR_NON_CALCULABLE(std::string_view message) { throw ValeurNonCalculable(std::string(message)); }

void KVO_ARRET() {
  report_list({"ARRET PREMATURE DE KVO"});
  stop_with_code_1("ARRET PREMATURE DE KVO");
}

void KVO_ERREUR_ARRET(std::string_view message) {
  // This fresh flag makes the header appear again even if an earlier error has already written it.
  bool erreur = false;
  KVO_ERREUR_COMMANDE(message, erreur);
  KVO_ARRET();
}

void KVO_ASSERT(bool condition, std::string_view message) {
  if (condition) return;
  report_list({message});
  report_list({ARRET_GESTIONNAIRE});
  // The reason must be noted before the stop, which does not return.
  note_run_failure(message);
  stop_with_code_1(std::string(message));
}

}  // namespace kvo
