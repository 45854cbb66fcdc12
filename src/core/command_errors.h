// Command errors, data warnings and the application's stops.
//
// Every report is written twice, on the console and in the error file (unit
// 8). A command error sets the run-wide error flag passed in; the header
// "Erreur de commande : " heads only the first one of the run.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// Item line prefix of a command error: five blanks, a hyphen and a blank.
inline constexpr std::string_view ITEM_ERREUR = "     - ";

// A command error naming an attribute not given: name + ": non renseigne(e)".
void KVO_ASSERT_RENSEIGNE_INTEGER(std::int32_t value, std::string_view name, bool& erreur);
void KVO_ASSERT_RENSEIGNE_DOUBLE(double value, std::string_view name, bool& erreur);
void KVO_ASSERT_RENSEIGNE_CHAINE(std::string_view value, std::string_view name, bool& erreur);

// A command error with the message, untrimmed, when the condition is false.
void KVO_ASSERT_COMMANDE(bool condition, std::string_view message, bool& erreur);

// A command error with the message without its trailing blanks.
void KVO_ERREUR_COMMANDE(std::string_view message, bool& erreur);

// The command error " Mot clef  " + keyword + " incorrect dans ce contexte".
void KVO_ATTRIBUT_INCORRECT(std::string_view keyword, bool& erreur);

// A command error "Repetition interdite du mot clef:" when the attribute's
// target already holds a value (or the keyword was already seen).
void KVO_NON_REPETITION_DOUBLE(std::string_view keyword, double target, bool& erreur);
void KVO_NON_REPETITION_INTEGER(std::string_view keyword, std::int32_t target, bool& erreur);
void KVO_NON_REPETITION_CHAINE(std::string_view keyword, std::string_view target, bool& erreur);
void KVO_NON_REPETITION_MOT_CLEF(bool deja_vu, std::string_view keyword, bool& erreur);

// A data warning "     - ATTENTION :" + message; no flag, the run goes on.
void KVO_MESSAGE_AVERTISSEMENT(std::string_view message);

// "ARRET PREMATURE DE KVO" on both channels, then a stop with stop code "1".
[[noreturn]] void KVO_ARRET();

// A command error with the message without its trailing blanks, then the
// premature stop: the one call of a calculation that its data make
// impossible.
[[noreturn]] void KVO_ERREUR_ARRET(std::string_view message);

// Writes one report line on the console and the same line in the error file,
// so that the error file holds every message of the console in its order:
// as a record (report_line) or in list form (report_list).
void report_line(std::string_view line);
void report_list(std::initializer_list<std::string_view> pieces);

// Keeps the text of the run's first error (command error, reader error,
// engine fault): the reason that the notes give when the run fails. Later
// errors leave it as it is; the text is kept without its surrounding blanks
// and the leading hyphen of an item.
void note_run_failure(std::string_view message);
// The text of the run's first error, empty when none was reported.
const std::string& run_failure_reason();

// Keeps a warning for the calculation note: the reader finds it while a
// block is being read, the driver writes it into the notes between blocks.
void queue_note_warning(std::string_view message);
// The warnings kept for the note, in their order, emptied by the call.
std::vector<std::string> take_note_warnings();

// A computed value that is not finite: data at the edge of what a double
// holds (a length of 1e150 squared, a strain bound of 1e308 multiplied) give
// an infinity or an indeterminate form that no note may show as a value,
// verdict or area. Raised where the value is found, it stops the block: the
// driver catches it once at the block's edge and reports its text as a
// command error (status 1).
class ValeurNonCalculable : public std::runtime_error {
 public:
  explicit ValeurNonCalculable(const std::string& message) : std::runtime_error(message) {}
};

// The text of that command error: quantity + " : valeur non calculable
// (resultat infini ou indetermine) - verifier les donnees".
std::string message_non_calculable(std::string_view quantite);

// Nothing when the value is finite; otherwise raises ValeurNonCalculable
// naming the quantity (a label of the note: "y cdg (m)", "Coef rem").
void KVO_VERIFIER_CALCULABLE(double valeur, std::string_view quantite);

// Raises ValeurNonCalculable with the message as it is: a calculation that
// its data put beyond what can be computed (a design without equilibrium).
[[noreturn]] void KVO_ERREUR_NON_CALCULABLE(std::string_view message);

// Nothing when the condition holds; otherwise the message and the
// " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE" line on both channels, then a
// stop with stop code "1".
void KVO_ASSERT(bool condition, std::string_view message);

}  // namespace kvo
