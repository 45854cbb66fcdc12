// The container's assertion, its console warning and small numeric helpers.
//
// Their lines go to the console and, in the same order, to the error file;
// they never set the run-wide error flag.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kvo {

// The line that follows every broken invariant.
inline constexpr std::string_view ARRET_GESTIONNAIRE = " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE";

// Nothing when the condition holds; otherwise the message and the
// " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE" line on the console and in
// the error file, then a
// stop without stop code.
void UEF_ASSERT(bool condition, std::string_view message);

// Lines "Avertissement:" and "  -" followed by the message (console and
// error file).
void UEF_AVERTISSEMENT(std::string_view message);

// While stopping on numeric errors is on (always): three lines
// naming the place and the message, then a stop without stop code.
void UEF_TRAITER_ERREUR_NUMERIQUE(std::string_view place, std::string_view message);

// Adds 1 to the counter and returns its new value.
std::int32_t UEF_PP(std::int32_t& counter);

// a when the condition holds, else b.
std::int32_t UEF_ENTIER_CONDITIONNE(bool condition, std::int32_t a, std::int32_t b);
double UEF_DOUBLE_CONDITIONNE(bool condition, double a, double b);

// Position (from 1) of the first element of t exactly equal to value;
// 2147483647 when there is none.
std::int32_t UEF_LOCALISATION_DOUBLE(double value, std::span<const double> t);
std::int32_t UEF_LOCALISATION_ENTIER(std::int32_t value, std::span<const std::int32_t> t);

}  // namespace kvo
