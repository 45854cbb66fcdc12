// The words of the SOLL block: a keyword read on its first 4 letters, and a
// word that must be the one expected.
#pragma once

#include <string>
#include <string_view>

namespace kvo {

// How an expected word compares: on its first 4 letters (keywords), or as
// a whole word (Y, Z, QUE, EN).
enum class Comparaison { quatre_lettres, mot_entier };

// Reads the next term's first 4 letters.
void lire_mot_cle(std::string& mot, bool& erreur);

// Reads a word that must be the one expected; another word is an incorrect
// keyword. Nothing is read while the flag is set.
void mot_attendu(std::string_view attendu, Comparaison comparaison, bool& erreur);

}  // namespace kvo
