// Typed reads: the next data term as an integer, a real, a double, a name,
// a keyword, a string or an end of sentence. On a wrong term each reports a
// data error in one fixed way, lets the reader recover and sets the caller's
// flag; the output is then left unchanged.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "input/data_bounds.h"

namespace kvo {

// Integer (type 1).
void AND_LIRE_ENTIER(std::int32_t& valeur, bool& erreur);

// A real is read with its kind only: the reads of a real without a kind are
// the data reader's own (input/unkinded_reads.h), which a block cannot
// include, so that no number of a block escapes its bound and the check of
// its precision.

// The number of a block: an integer, real or double of its kind after the
// word mot, to double precision (a real written without D keeps its single
// value, widened). One call reads it, refuses it beyond the bound of its kind
// (a command error naming the word, or the object given: an effort names
// itself) and notes what single precision changed in it
// (data_precision.h). False on any error.
bool AND_LIRE_REEL_D(double& valeur, Grandeur grandeur, std::string_view mot, bool& erreur);
bool AND_LIRE_REEL_D(double& valeur, Grandeur grandeur, std::string_view mot, std::string_view objet,
                     bool& erreur);
// The first half of that read, for a place whose own check comes before the
// bound: the number read and its precision noted, its bound not applied.
bool AND_LIRE_REEL_D_NOTE(double& valeur, Grandeur grandeur, std::string_view mot, bool& erreur);
// The kinded read of a place whose own range check comes first, so that a
// value out of the place's range has the place's message
// (controle_propre(valeur, erreur) sets the flag on it), then the bound.
template <class Controle>
bool AND_LIRE_REEL_D(double& valeur, Grandeur grandeur, std::string_view mot, bool& erreur, Controle&& controle_propre) {
  if (!AND_LIRE_REEL_D_NOTE(valeur, grandeur, mot, erreur)) return false;
  controle_propre(valeur, erreur);
  return !erreur && controler_donnee(mot, valeur, grandeur, erreur);
}
// A count after the word mot, refused beyond the largest count, or beyond
// the place's own maximum. False on any error.
bool AND_LIRE_COMPTAGE(std::int32_t& valeur, std::string_view mot, bool& erreur);
bool AND_LIRE_COMPTAGE(std::int32_t& valeur, std::string_view mot, std::int32_t maximum, bool& erreur);
// Name of at most lg_max (at most 32) letters, into a text of largeur
// characters (cut or blank-padded).
void AND_LIRE_NOM(std::string& nom, int lg_max, bool& erreur, std::size_t largeur = 32);
// Name of at most nom.size() letters into a table of characters, blank-padded.
void AND_LIRE_NOM_C(std::span<char> nom, bool& erreur);
// The first n (at most 32) letters of a name of any length, in a text of n
// characters.
void AND_LIRE_DEB_NOM(std::string& nom, int n, bool& erreur);
// String of at most m characters: the first m characters of texte receive it
// blank-padded (texte is lengthened to m when shorter), longueur its length.
void AND_LIRE_CHAINE(std::string& texte, int m, int& longueur, bool& erreur);
void AND_LIRE_CHAINE_C(std::span<char> texte, int& longueur, bool& erreur);
// End of sentence (type 6).
void AND_LIRE_DELIMITEUR(bool& erreur);

// Fixed numbers of values: reads each element, stopping at the first fault.
void AND_LIRE_N_ENTIERS(std::span<std::int32_t> valeurs, bool& erreur);
void AND_LIRE_N_NOMS(std::span<std::string> noms, int lg_max, bool& erreur);
void AND_LIRE_N_NOMS_C(std::span<char> caracteres, int n, int s, bool& erreur);

// Open lists: reads accepted terms while there is room; the first term not
// accepted is pushed back, without a message.
void AND_LIRE_ENTIERS(std::span<std::int32_t> valeurs, int& nombre, bool& erreur);
void AND_LIRE_NOMS(std::span<std::string> noms, int lg_max, int& nombre, bool& erreur);

// A 32-character blank-padded copy of the first n (at most 32) characters.
std::string AND_NOM_VARIABLE_NOM(std::string_view caracteres, int n);
// Skips terms to the end of the current sentence.
void AND_PHRASE_SUIVANTE(bool& erreur);
// Hands a reader message (at most 80 characters) to the message echo.
void AND_MESSAGE_DETERMINISTE(std::string_view message, int nombre);

}  // namespace kvo
