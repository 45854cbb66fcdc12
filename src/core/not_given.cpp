#include "core/not_given.h"

#include "core/format.h"
#include "core/text.h"

namespace kvo {

bool EST_RENSEIGNE_INTEGER(std::int32_t value) { return value != HUGE_NON_RENSEIGNE<std::int32_t>; }

bool EST_RENSEIGNE_REAL(float value) { return value != HUGE_NON_RENSEIGNE<float>; }

bool EST_RENSEIGNE_DOUBLE(double value) { return value != HUGE_NON_RENSEIGNE<double>; }

bool EST_RENSEIGNE_CHAINE(std::string_view value) { return !text::same(value, N_R); }

namespace {

// The edited value written from the first character of a blank work text of
// `length` characters, then left-adjusted.
std::string adjusted(const std::string& edited, std::size_t length) {
  return text::left_adjust(text::fixed(edited, length));
}

std::string not_given(std::size_t length) { return text::fixed(NON_RENSEIGNE, length); }

}  // namespace

std::string KVO_CHAINE_NUMERIQUE_DOUBLE(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(15);
  return adjusted(fmt::format_real("(G15.5)", value), 15);
}

std::string KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(15);
  return adjusted(fmt::format_real("(F12.4)", value), 15);
}

std::string KVO_CHAINE_NUMERIQUE_POURCENTAGE(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(7);
  return adjusted(fmt::format("(F6.1,A)", {100.0 * value, std::string_view("%")}), 7);
}

std::string KVO_CHAINE_NUMERIQUE_ENTIER(std::int32_t value) {
  if (!EST_RENSEIGNE_INTEGER(value)) return not_given(15);
  return adjusted(fmt::format_int("(I10)", value), 15);
}

std::string KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(std::int32_t value, std::int32_t length) {
  if (length < 0) return {};
  const auto n = static_cast<std::size_t>(length);
  if (!EST_RENSEIGNE_INTEGER(value)) return not_given(n);
  return text::fixed(adjusted(fmt::format_int("(I10)", value), 15), n);
}

std::string KVO_CHAINE_DEFORMATION(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(15);
  return adjusted(fmt::format_real("(E15.5)", value), 15);
}

std::string KVO_CHAINE_FLUX(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(14);
  return adjusted(fmt::format_real("(F12.4)", value), 14);
}

}  // namespace kvo
