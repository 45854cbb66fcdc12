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
// `length` characters, then left-adjusted: the edits are ASCII, so cutting
// and padding go by byte, in place (a text of 15 characters is held without
// allocation).
void adjust(std::string& edited, std::size_t length) {
  if (edited.size() > length) {
    edited.resize(length);
  } else {
    edited.append(length - edited.size(), ' ');
  }
  const std::size_t blancs = edited.find_first_not_of(' ');
  if (blancs == 0 || blancs == std::string::npos) return;
  edited.erase(0, blancs);
  edited.append(blancs, ' ');
}

std::string not_given(std::size_t length) { return text::fixed(NON_RENSEIGNE, length); }

// One edit written by `edit`, adjusted to `length` characters.
template <class Edit>
std::string adjusted(std::size_t length, Edit edit) {
  std::string out;
  edit(out);
  adjust(out, length);
  return out;
}

}  // namespace

std::string KVO_CHAINE_NUMERIQUE_DOUBLE(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(15);
  return adjusted(15, [value](std::string& out) { fmt::append_g(out, value, 15, 5); });
}

std::string KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(15);
  return adjusted(15, [value](std::string& out) { fmt::append_f(out, value, 12, 4); });
}

std::string KVO_CHAINE_NUMERIQUE_POURCENTAGE(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(7);
  return adjusted(7, [value](std::string& out) {
    fmt::append_f(out, 100.0 * value, 6, 1);
    out.push_back('%');
  });
}

std::string KVO_CHAINE_NUMERIQUE_ENTIER(std::int32_t value) {
  if (!EST_RENSEIGNE_INTEGER(value)) return not_given(15);
  std::string out;
  fmt::append_i(out, value, 10);
  adjust(out, 15);
  return out;
}

std::string KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(std::int32_t value, std::int32_t length) {
  if (length < 0) return {};
  const auto n = static_cast<std::size_t>(length);
  if (!EST_RENSEIGNE_INTEGER(value)) return not_given(n);
  std::string out;
  fmt::append_i(out, value, 10);
  adjust(out, 15);
  adjust(out, n);  // then cut or padded to the given length
  return out;
}

std::string KVO_CHAINE_DEFORMATION(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(15);
  return adjusted(15, [value](std::string& out) { fmt::append_e(out, value, 15, 5); });
}

std::string KVO_CHAINE_FLUX(double value) {
  if (!EST_RENSEIGNE_DOUBLE(value)) return not_given(14);
  return adjusted(14, [value](std::string& out) { fmt::append_f(out, value, 12, 4); });
}

}  // namespace kvo
