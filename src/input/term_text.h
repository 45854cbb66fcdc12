// Lexical units to terms, and the small operations on term texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kvo {

// Reads one lexical unit into the current term and records it in PREFILE
// numero unless it is an error term.
void AND_LECTURE_UNITE(int numero);
// Gives a current term of type 1, 2 or 3 the text of its value.
void AND_FORMATER_TERME();
// Rank (from 1) of the first entry of LISCHA (entries of width m) equal to
// the current term's text compared in upper case; 0 when none.
int AND_SELECTEUR_CHAINES(std::span<const std::string_view> LISCHA, int m);
// Removes the quotes of the current term's text ("''" gives one blank).
void AND_DEQUOTER_CHAINE_DONNEE();
// Encloses the current term's text in apostrophes.
void AND_COTER_CHAINE_DONNEE();
// The quoted text with the integer's decimal form put before its closing
// quote.
std::string AND_CONCATENER_CHAINE_C_ENTIER(std::string_view chaine_cotee, std::int32_t entier);
// Two quoted texts joined into one: text 1 without its last character, text
// 2 without its first.
std::string AND_CONCATENER_CHAINES_COTEES(std::string_view chaine1, std::string_view chaine2);
// Text 1 followed by text 2.
std::string AND_CONCATENER_CHAINES(std::string_view chaine1, std::string_view chaine2);
// Copies count characters of the source into the target.
void AND_COPIER_CHAINE(const char* source, char* cible, int nombre);
void AND_COPIER_V_CHAINE(std::string_view source, char* cible, int nombre);

}  // namespace kvo
