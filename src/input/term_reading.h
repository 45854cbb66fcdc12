// Reader initialisation, term reading sentence by sentence, push-back of a
// term and the recovery after a data fault.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kvo {

// Initialises the reader: term tables, settings to their initial values,
// structures, stacks and the lexer's line.
void AND_INITIALISER_ANADON();
// Empties the global variables.
void AND_INITIALISER_VARIABLES();
// Makes the next term of the data the current term; erreur is true when it
// is an error term, which has then been reported and the reader reset.
void AND_LIRE_TERME(bool& erreur);
// Pushes the last term delivered back: the next AND_LIRE_TERME gives it again.
void AND_RELIRE_DONNEE();
// The next AND_LIRE_TERME gives the first term of the sentence again.
void AND_RELIRE_PHRASE();
// Number of consecutive terms of a kind that follow the reading position,
// which is put back afterwards.
int AND_NOMBRE_TERMES(int nature);
// The reason of the stop on data cut short (stop code 1).
inline constexpr std::string_view FIN_PREMATUREE_DONNEES = "FIN PREMATUREE DU FICHIER DE DONNEES";

// Recovery after a data fault met by the read of the given mode: stops the
// run on a premature end of the data (stop code 1: a data error), otherwise
// resets the reader keeping its settings, the global variables and the
// position in the data.
void AND_ERREUR_DONNEE(int mode);

// Settings of a run: messages and line echo on the console, the echo of
// analysed sentences in the error file, sentences analysed whole, ends of
// sentence hidden, quotes removed, every line end ending a sentence.
void AND_REGLAGES_EXECUTION();
// The data come from the file at path (unit 50); false when it cannot be
// opened.
bool AND_OUVRIR_DONNEES(const std::filesystem::path& path);
// The data come from an in-memory text (unit 50).
void AND_DONNEES_TEXTE(std::string text);

}  // namespace kvo
