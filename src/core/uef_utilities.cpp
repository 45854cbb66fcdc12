/*
 * Reports broken invariants, warnings and numeric errors through report_list, and offers small
 * helpers that count, choose and search. The assertion and the numeric error write their lines
 * first and then call stop_without_code with the message, so the report precedes the stop, while
 * the warning returns to its caller.
 */
#include "core/uef_utilities.h"

#include <string>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/stop.h"

namespace kvo {

namespace {

// Stop on numeric error: on for the whole run.
constexpr bool kStopOnNumericError = true;

}  // namespace

void UEF_ASSERT(bool condition, std::string_view message) {
  if (condition) return;
  report_list({message});
  report_list({ARRET_GESTIONNAIRE});
  stop_without_code(std::string(message));
}

void UEF_AVERTISSEMENT(std::string_view message) {
  report_list({"Avertissement:"});
  report_list({"  -", message});
}

void UEF_TRAITER_ERREUR_NUMERIQUE(std::string_view place, std::string_view message) {
  if (!kStopOnNumericError) return;
  report_list({"     - Erreur numerique dans :", place});
  report_list({"     - Message :", message});
  report_list({ARRET_GESTIONNAIRE});
  stop_without_code(std::string(message));
}

std::int32_t UEF_PP(std::int32_t& counter) { return ++counter; }

std::int32_t UEF_ENTIER_CONDITIONNE(bool condition, std::int32_t a, std::int32_t b) { return condition ? a : b; }

double UEF_DOUBLE_CONDITIONNE(bool condition, double a, double b) { return condition ? a : b; }

// Linear search with exact ==, so a NaN never matches. The first match wins: 5.0 in {2.0, 5.0,
// 5.0} is found at i = 1 and returned as 2. An empty span gives the sentinel.
std::int32_t UEF_LOCALISATION_DOUBLE(double value, std::span<const double> t) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == value) return static_cast<std::int32_t>(i + 1);
  return HUGE_NON_RENSEIGNE<std::int32_t>;
}

std::int32_t UEF_LOCALISATION_ENTIER(std::int32_t value, std::span<const std::int32_t> t) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == value) return static_cast<std::int32_t>(i + 1);
  return HUGE_NON_RENSEIGNE<std::int32_t>;
}

}  // namespace kvo
