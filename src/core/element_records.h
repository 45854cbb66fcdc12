// What every element record shares: its fixed-width texts, and the two
// narrowing operations that turn a vector's element back into a record of
// its type (copy-out and typed reference) with the searches built on them.
//
// Texts of the records are held padded with blanks to their width (names
// 32 characters, titles 80, effort titles 160) and compare with trailing
// blanks ignored. A type test accepts only the exact dynamic type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "core/vector.h"

namespace kvo {

inline constexpr std::size_t LONGUEUR_NOM = 32;
inline constexpr std::size_t LONGUEUR_TITRE = 80;
inline constexpr std::size_t LONGUEUR_TITRE_EFFORT = 160;

// "N_R" padded with blanks to n characters: a text not given.
inline std::string texte_non_renseigne(std::size_t n) { return text::fixed(N_R, n); }

namespace records {

// Copy-out: a copy of the element when it is exactly of type X, else the
// default X; nothing is reported.
template <class X>
X copy_out(const UEF_VECTOR_ELEMENT& element) {
  if (typeid(element) == typeid(X)) return static_cast<const X&>(element);
  return X{};
}

// Typed reference: the element itself as an X; any other type stops the run
// through KVO_ASSERT with the message.
template <class X>
X& typed_reference(UEF_VECTOR_ELEMENT& element, std::string_view message) {
  KVO_ASSERT(typeid(element) == typeid(X), message);
  return static_cast<X&>(element);
}

// The element as an X when it is exactly of that type, else null; the
// stored record itself, neither copied nor marked.
template <class X>
const X* exact(const UEF_VECTOR_ELEMENT* element) {
  if (element == nullptr || typeid(*element) != typeid(X)) return nullptr;
  return static_cast<const X*>(element);
}

// Position (from 1) of the first record matching the test; 0 when none
// matches. Each record is read in place, neither copied nor marked; a record
// of another type than X is tested as the default X, as copy-out sees it.
template <class X, class Test>
std::int32_t position_of(const UEF_VECTOR& vector, Test&& test) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(vector); ++i) {
    const X* x = exact<X>(vector.element(i));
    if (x != nullptr ? test(*x) : test(X{})) return i;
  }
  return 0;
}

// The first record matching the test as position_of finds it, copied out
// once for the caller: the default X when none matches.
template <class X, class Test>
X copy_of_first(const UEF_VECTOR& vector, Test&& test) {
  const std::int32_t position = position_of<X>(vector, std::forward<Test>(test));
  if (position == 0) return X{};
  return copy_out<X>(*vector.element(position));
}

// Removal by number: removes the first record of type X whose m_le_numero
// equals the number, found in place so that the search leaves no mark on it;
// none stops the run with the message followed by the number (15
// characters, left-adjusted).
template <class X>
void remove_by_number(UEF_VECTOR& vector, std::int32_t numero, std::string_view message) {
  const std::int32_t position =
      position_of<X>(vector, [&](const X& x) { return x.m_le_numero == numero; });
  KVO_ASSERT(position != 0, std::string(message) + KVO_CHAINE_NUMERIQUE_ENTIER(numero));
  VECTOR_SUPPRIMER(vector, position, 1);
}

}  // namespace records
}  // namespace kvo
