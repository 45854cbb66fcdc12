// Shared by the two table-driven analysers of the data language (term lists
// with their generators, and expressions): the value of a term taken out of
// the current term, and the look-ups of their precedence tables. Internal to
// the data reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "input/reader_state.h"
#include "input/term_store.h"

namespace kvo {

// One number, name or string term as the current term holds it.
struct TermValue {
  int type = 0;
  std::int32_t ent = 0;
  float ree = 0.0f;
  double red = 0.0;
  // A real's value as written, or computed from the numbers as written (NaN
  // when not known); a double's when computed from single-precision terms
  // (NaN: the double is its own).
  double ecrit = std::numeric_limits<double>::quiet_NaN();
  std::string texte;
  // A number's value widened to double precision.
  double widened() const {
    return type == TYPE_ENTIER ? static_cast<double>(ent) : (type == TYPE_REEL ? static_cast<double>(ree) : red);
  }
  // A number's value on the numbers as written: NaN for a real whose
  // written value is not known.
  double as_written() const {
    if (type == TYPE_ENTIER) return static_cast<double>(ent);
    if (type == TYPE_REEL) return ecrit;
    return ecrit == ecrit ? ecrit : red;
  }
};

// The current term's value and text.
inline TermValue current_term_value() {
  const ReaderState& r = reader();
  return TermValue{r.AND_VAR_TYPE, r.AND_VAR_ENTIER, r.AND_VAR_REEL, r.AND_VAR_REEL_D, r.AND_VAR_REEL_ECRIT,
                   std::string(texte_terme())};
}

// Makes the value the current term.
inline void set_current_term(const TermValue& x) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = x.type;
  r.AND_VAR_ENTIER = x.ent;
  r.AND_VAR_REEL = x.ree;
  r.AND_VAR_REEL_ECRIT = x.ecrit;
  r.AND_VAR_REEL_D = x.red;
  fixer_texte_terme(x.texte);
}

// Makes the current term a number of that type and value, without text.
inline void set_current_integer(std::int32_t v, int type = TYPE_ENTIER) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = type;
  r.AND_VAR_ENTIER = v;
  r.AND_VAR_LONGUEUR = 0;
}
// ecrit: the value on the numbers as written (see TermValue::ecrit).
inline void set_current_real(float v, double ecrit = std::numeric_limits<double>::quiet_NaN()) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = TYPE_REEL;
  r.AND_VAR_REEL = v;
  r.AND_VAR_REEL_ECRIT = ecrit;
  r.AND_VAR_LONGUEUR = 0;
}
inline void set_current_double(double v, double ecrit = std::numeric_limits<double>::quiet_NaN()) {
  ReaderState& r = reader();
  r.AND_VAR_TYPE = TYPE_REEL_D;
  r.AND_VAR_REEL_D = v;
  r.AND_VAR_REEL_ECRIT = ecrit == v ? std::numeric_limits<double>::quiet_NaN() : ecrit;
  r.AND_VAR_LONGUEUR = 0;
}

// Removes the tail term of LISTE 3 (the operands) and returns it.
inline TermValue take_operand() {
  AND_LECTURE(CLASSE_LISTE, LISTE_OPERANDE, -1);
  return current_term_value();
}

// The row or column of an operator code (1 to 22) in a precedence table, by
// the table's index of codes; `other` for a code out of that range.
inline int operator_index(const int (&by_code)[22], int code, int other) {
  return code >= 1 && code <= 22 ? by_code[code - 1] : other;
}

// The entry of a precedence table [row][side][column], each counted from 1;
// `refused` for row 0 or a side other than 1 (after an operand) and 2
// (operand expected).
template <std::size_t Rows, std::size_t Columns>
int precedence_entry(const int (&table)[Rows][2][Columns], int row, int side, int column, int refused) {
  if (row < 1 || side < 1 || side > 2) return refused;
  return table[row - 1][side - 1][column - 1];
}

}  // namespace kvo
