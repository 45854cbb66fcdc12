// Small text routines, the local date and time, intervals between two
// date-time texts, and the premature stop of a routine.
//
// Positions in texts count characters (UTF-8); character codes compare by
// byte. A blank is the space character only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kvo {

// TABLEAU(1..N) receive the first N characters of CHAINE, one character each.
void UTI_TABLEAU_CHAINE(std::span<std::string> TABLEAU, std::string_view CHAINE, std::int32_t N);

// 1 when the texts are equal over their common length, 2 when CHAIN1 sorts
// before CHAIN2, 3 after, by plain character codes.
std::int32_t UTI_CLASSEMENT_CHAINES(std::string_view CHAIN1, std::string_view CHAIN2);

// Position of the last non-blank character; 0 when none.
std::int32_t UTI_LONGUEUR_CHAINE(std::string_view TEXTE);

// Position of the first non-blank character; 0 when none.
std::int32_t UTI_DEBUT_CHAINE(std::string_view TEXTE);

// Seconds from the first date-time text ("jj.mm.aa/hh.mm.ss") to the second,
// the second taken within the year that follows the first's month. A text not
// in that layout (too short, a field that is not a number, a month outside 1
// to 12) gives the mark of an integer not given.
std::int32_t UTI_INTERVALLE_SECONDES(std::string_view debut, std::string_view fin);

// The same in minutes, the seconds ignored.
std::int32_t UTI_INTERVALLE_MINUTES(std::string_view debut, std::string_view fin);

// The current local date and time as "jj.mm.aa/hh.mm.ss".
std::string UTI_DATE_HEURE();

// Day of the month, month, year modulo 100 of the current local date.
void IDATE(std::array<std::int32_t, 3>& date);

// Hours, minutes, seconds of the current local time.
void ITIME(std::array<std::int32_t, 3>& heure);

// Seconds elapsed since local midnight (wall-clock time of day).
float UTI_TEMPS_CPU();

// Writes " ATTENTION - ARRET PREMATURE : PROCEDURE " followed by the routine's
// name and " PREVENIR LE GESTIONNAIRE" on the console, then stops the run
// without a stop code.
[[noreturn]] void UTI_ARRET_PREMATURE(std::string_view procedure);

}  // namespace kvo
