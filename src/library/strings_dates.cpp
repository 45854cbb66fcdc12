/*
 * Provides character-based text helpers, intervals between date-time texts, clock readings and the
 * premature stop. Both interval routines parse their two texts into six numbers, bring the second
 * day onto the first date's month and subtract. The clock routines all read the clock of the
 * library context, and the text they compose has the layout that the parser expects.
 */
#include "library/strings_dates.h"

#include <algorithm>
#include <optional>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/stop.h"
#include "core/text.h"
#include "library/library_context.h"

namespace kvo {

namespace {

// The six numbers of a date-time text, in text order.
struct DateHeure {
  std::int32_t jour, mois, annee, heure, minute, seconde;
};

// A two-character decimal field, blanks ignored; nothing when it holds any
// other character.
std::optional<std::int32_t> LOC_CHAMP(std::string_view champ) {
  // A blank field therefore reads as 0, and " 5" and "5 " both read as 5.
  std::int32_t n = 0;
  for (char c : champ) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<DateHeure> LOC_LIRE_DATE_HEURE(std::string_view t) {
  if (t.size() < 17) return std::nullopt;
  std::array<std::int32_t, 6> v{};
  // Fields start at offsets 0, 3, 6, 9, 12 and 15, hence the minimum of 17 characters. The
  // separators between them are not examined.
  for (std::size_t k = 0; k < 6; ++k) {
    const auto n = LOC_CHAMP(t.substr(3 * k, 2));
    if (!n) return std::nullopt;
    v[k] = *n;
  }
  // The month is the one field checked for range, because it indexes the table of month lengths.
  if (v[1] < 1 || v[1] > 12) return std::nullopt;
  return DateHeure{v[0], v[1], v[2], v[3], v[4], v[5]};
}

// The day of the second date counted from the start of the first date's
// month, the second taken within the year after the first's month.
std::int32_t LOC_JOUR_RAMENE(const DateHeure& a, const DateHeure& b) {
  // Month lengths of the first date's year, then of the next.
  std::array<std::int32_t, 24> jours = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31,
                                        31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  jours[1] = a.annee % 4 == 0 ? 29 : 28;
  jours[13] = b.annee % 4 == 0 ? 29 : 28;
  // From day 31 of month 12 to day 1 of month 1, the end month becomes 13 and the day 1 + 31 = 32,
  // one more than 31. The years only set the length of February.
  const std::int32_t mois_fin = b.mois < a.mois ? b.mois + 12 : b.mois;
  std::int32_t jour = b.jour;
  for (std::int32_t m = a.mois; m < mois_fin; ++m) jour += jours[static_cast<std::size_t>(m - 1)];
  return jour;
}

std::int32_t LOC_INTERVALLE_DATES(std::string_view debut, std::string_view fin, bool en_secondes) {
  const auto a = LOC_LIRE_DATE_HEURE(debut);
  const auto b = LOC_LIRE_DATE_HEURE(fin);
  if (!a || !b) return HUGE_NON_RENSEIGNE<std::int32_t>;
  const std::int32_t jour_fin = LOC_JOUR_RAMENE(*a, *b);
  if (en_secondes)
    return (jour_fin * 86400 + b->heure * 3600 + b->minute * 60 + b->seconde) -
           (a->jour * 86400 + a->heure * 3600 + a->minute * 60 + a->seconde);
  // Seconds are dropped from both sides before subtracting, so 23.59.58 to 00.00.03 on the next
  // day counts as 1 minute, against 5 in seconds.
  return (jour_fin * 1440 + b->heure * 60 + b->minute) - (a->jour * 1440 + a->heure * 60 + a->minute);
}

// A number of the date-time text: two digits, with a leading zero.
std::string LOC_DEUX_CHIFFRES(std::int32_t n) { return n >= 0 && n < 10 ? std::string("0").append(fmt::edit_i(n, 1)) : fmt::edit_i(n, 2); }

}  // namespace

// Puts one character in each element, whatever its number of bytes; elements past the last
// character keep their contents.
void UTI_TABLEAU_CHAINE(std::span<std::string> TABLEAU, std::string_view CHAINE, std::int32_t N) {
  // Never beyond the text or the array.
  const std::size_t n = std::min({N > 0 ? static_cast<std::size_t>(N) : 0, TABLEAU.size(), text::length(CHAINE)});
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t de = text::byte_offset(CHAINE, i);
    TABLEAU[i] = std::string(CHAINE.substr(de, text::byte_offset(CHAINE, i + 1) - de));
  }
}

std::int32_t UTI_CLASSEMENT_CHAINES(std::string_view CHAIN1, std::string_view CHAIN2) {
  // Byte order of UTF-8 texts is the order of their character codes.
  const std::size_t n = std::min(CHAIN1.size(), CHAIN2.size());
  // The bytes are compared unsigned, since a signed char would place accented letters before
  // ASCII. Only the common length counts, so "AB" and "ABCD" give 1.
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(CHAIN1[i]);
    const auto b = static_cast<unsigned char>(CHAIN2[i]);
    if (a > b) return 3;
    if (a < b) return 2;
  }
  return 1;
}

std::int32_t UTI_LONGUEUR_CHAINE(std::string_view TEXTE) {
  return static_cast<std::int32_t>(text::length(text::trim_right(TEXTE)));
}

// Position of the first non-blank character, from 1, or 0 for a blank text: "  ab" gives 3.
std::int32_t UTI_DEBUT_CHAINE(std::string_view TEXTE) {
  const std::string_view reste = text::trim_left(TEXTE);
  if (reste.empty()) return 0;
  return static_cast<std::int32_t>(text::length(TEXTE.substr(0, TEXTE.size() - reste.size()))) + 1;
}

std::int32_t UTI_INTERVALLE_SECONDES(std::string_view debut, std::string_view fin) {
  return LOC_INTERVALLE_DATES(debut, fin, true);
}

std::int32_t UTI_INTERVALLE_MINUTES(std::string_view debut, std::string_view fin) {
  return LOC_INTERVALLE_DATES(debut, fin, false);
}

std::string UTI_DATE_HEURE() {
  std::array<std::int32_t, 3> d{}, t{};
  IDATE(d);
  ITIME(t);
  return LOC_DEUX_CHIFFRES(d[0]) + "." + LOC_DEUX_CHIFFRES(d[1]) + "." + LOC_DEUX_CHIFFRES(d[2]) + "/" +
         LOC_DEUX_CHIFFRES(t[0]) + "." + LOC_DEUX_CHIFFRES(t[1]) + "." + LOC_DEUX_CHIFFRES(t[2]);
}

void IDATE(std::array<std::int32_t, 3>& date) {
  const HeureLocale h = library_context().horloge();
  // The remainder keeps the year to the two digits that the date-time text has room for.
  date = {h.jour, h.mois, h.annee % 100};
}

void ITIME(std::array<std::int32_t, 3>& heure) {
  const HeureLocale h = library_context().horloge();
  heure = {h.heure, h.minute, h.seconde};
}

// Seconds of the local clock since midnight, not processor time: 01:02:03.500 gives 3723.5. The
// value starts again from 0 at midnight, and late in the day a float resolves only about 0.008 s.
float UTI_TEMPS_CPU() {
  const HeureLocale h = library_context().horloge();
  return static_cast<float>(h.heure * 3600 + h.minute * 60 + h.seconde + h.milliseconde / 1000.0);
}

// Both lines are reported before the stop, which repeats the procedure name in its own message.
void UTI_ARRET_PREMATURE(std::string_view procedure) {
  report_line(" ATTENTION - ARRET PREMATURE : PROCEDURE " + std::string(procedure));
  report_line(" PREVENIR LE GESTIONNAIRE");
  stop_without_code("ARRET PREMATURE : " + std::string(procedure));
}

}  // namespace kvo
