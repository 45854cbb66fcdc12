// Values not given and the conversions of numbers into the note's texts.
//
// An optional attribute that the data did not give holds the largest value
// of its type (or "N_R" for a text); the conversions print "Non renseigne"
// for it.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace kvo {

// The value of a number not given: the largest value of its type.
template <class T>
inline constexpr T HUGE_NON_RENSEIGNE = std::numeric_limits<T>::max();

// The value of a text not given (padded with blanks to the text's length).
inline constexpr std::string_view N_R = "N_R";

// The text printed for a number not given.
inline constexpr std::string_view NON_RENSEIGNE = "Non renseigne";

// False exactly when the value is the largest of its type; a NaN is given.
bool EST_RENSEIGNE_INTEGER(std::int32_t value);
bool EST_RENSEIGNE_REAL(float value);
bool EST_RENSEIGNE_DOUBLE(double value);
// False exactly when the text is "N_R" once both are padded with blanks.
bool EST_RENSEIGNE_CHAINE(std::string_view value);

// Note texts of numbers, left-adjusted and padded with blanks to their
// length; "Non renseigne" (cut to the length) for a value not given.
std::string KVO_CHAINE_NUMERIQUE_DOUBLE(double value);         // (G15.5), 15 characters
std::string KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(double value);    // (F12.4), 15 characters
std::string KVO_CHAINE_NUMERIQUE_POURCENTAGE(double value);    // 100 x value in (F6.1,A) with "%", 7 characters
std::string KVO_CHAINE_NUMERIQUE_ENTIER(std::int32_t value);   // (I10), 15 characters
std::string KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(std::int32_t value, std::int32_t length);  // (I10), given length
std::string KVO_CHAINE_DEFORMATION(double value);              // (E15.5), 15 characters
std::string KVO_CHAINE_FLUX(double value);                     // (F12.4), 14 characters

}  // namespace kvo
