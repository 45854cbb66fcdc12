// The lexer: cuts the data lines into lexical units with a finite automaton
// driven by three constant tables (character class, action, next state).
#pragma once

#include <filesystem>
#include <string>

namespace kvo {

// Unit kinds returned by LEXEME.
inline constexpr int LEX_ERREUR_OU_SOULIGNE = 1;
inline constexpr int LEX_NOM = 2;
inline constexpr int LEX_NOM_INCORRECT = 3;
inline constexpr int LEX_ENTIER = 4;
inline constexpr int LEX_ENTIER_INCORRECT = 5;
inline constexpr int LEX_REEL = 6;
inline constexpr int LEX_REEL_INCORRECT = 7;
inline constexpr int LEX_CHAINE = 8;
inline constexpr int LEX_CHAINE_INCORRECTE = 9;
inline constexpr int LEX_DELIMITEUR = 10;
inline constexpr int LEX_REEL_D = 12;
inline constexpr int LEX_REEL_D_INCORRECT = 13;
inline constexpr int LEX_CONTROLE = 14;

// Takes the next unit into CHAINE (at most LMAX characters, L of them
// stored) and returns its kind; 1 for an error or a lone underscore.
int LEXEME(char* CHAINE, int LMAX, int& L);
// Forgets the line being read and any error.
void LEX_INIT();
// Code of the last error since LEX_INIT: 0 none, 1 unit too long, 2 a
// character of code 128 or more.
int LEX_ERCODE();
// Reads the next data line into ZONE (201 characters) and its length; the
// data part is followed by its end character. Always true.
bool LEX_LECTURE_LIGNE_DONNEES(char* ZONE, int& LONG);
// Switches the deferred echo of the lines read: false stores each line, true
// writes the stored line and goes back to writing each line at once.
void LEX_FIXE_ECHO_DONNEES_LUES(bool ECRIRE);

// Takes the data lines from the file at path; false when it cannot be opened.
bool LEX_OUVRIR_FICHIER_DONNEES(const std::filesystem::path& path);
// Takes the data lines from an in-memory text.
void LEX_OUVRIR_TEXTE_DONNEES(std::string text);

}  // namespace kvo
