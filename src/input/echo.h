// Echo of analysed data, reader messages and faulty text, and the data error
// reports (headers written once per run, premature end, other error lines).
#pragma once

#include <string>
#include <string_view>

namespace kvo {

// A routine that writes one piece of text.
using AndRoutineEcho = void (*)(std::string_view piece);

// Hands characters s to s + l - 2 of the stored text of structure (c, n) to
// the routine, in pieces of at most AND_LARGEUR_ECHO characters cut at blanks.
void AND_ECHO_CHAINE(AndRoutineEcho routine, int c, int n, int s, int l);
// Writes a piece of an analysed sentence on the analysis echo channels.
void AND_ECHO_DONNEES_ANALYSEES(std::string_view piece);
// Writes a reader message on the message channel (after the header of the
// report, written once per run).
void AND_ECHO_MESSAGE(std::string_view piece);
// Writes faulty text on the message channel (after the header of the report).
void AND_ECHO_ERREUR(std::string_view piece);
// Echoes the source text of the syntactic unit in error.
void AND_ECHO_CHAINE_ERRONEE();
// Echoes the error term that ends SORTIE (its text at position s) and the
// terms still waiting in FILE 1, which it removes.
void AND_ECHO_MESSAGE_ERREUR(int s);
// Suspends (true) or resumes (false) the analysis echo and the line echo.
void AND_GESTION_ECHO_DONNEES_ANALYSEES(bool suspendre);

// A table of characters as a text of 200, 32, 4 or 80 characters.
std::string AND_CHAINE_TABLEAU_LG_ENREGISTREMENT_SORTIE(std::string_view tableau);
std::string AND_CHAINE_TABLEAU_LG_NOM(std::string_view tableau);
std::string AND_CHAINE_TABLEAU_LG_MOT(std::string_view tableau);
std::string AND_CHAINE_TABLEAU_LG_TITRE(std::string_view tableau);

// Header of a typed-read fault.
void AND_ERREUR_LECTURE_DETERMINISTE();
// Header of a fault in a syntactic unit.
void AND_ERREUR_LECTURE_N_DETERMINISTE();
// Header of a command error.
void AND_ERREUR_COMMANDE();
// Premature-end line.
void AND_ERREUR_FIN_FICHIER();
// Command-error header, then the syntax line.
void AND_ERREUR_SYNTAXE();
// General-error line.
void AND_ERREUR_GENERALE();
// Line telling that a command was not executed, when erreur is true.
void AND_CONTEXTE_ERREUR(std::string_view mot1, bool erreur, std::string_view mot2, bool deux_mots);
// Line telling that a command was not recognised or is wrong.
void AND_COMMANDE_INCONNUE(std::string_view mot1, bool deux_mots, std::string_view mot2);

}  // namespace kvo
