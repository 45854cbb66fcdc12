// The one number formatter of the system: Fortran edit descriptors.
//
// Every number written into the notes, the drawings, the messages and the
// trace goes through these edits: Iw, Fw.d, Ew.d and Gw.d, right-aligned in
// their field, with the field filled with asterisks when the value does not
// fit. Format texts such as "(F8.1)", "(G10.3)" or "(F6.1,A)" are held as data
// and applied by format(). Values are rounded to nearest (ties of exact binary
// values to even), as the C library's conversion does.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace kvo::fmt {

// Iw: the decimal digits right-aligned in w characters; w = 0 takes exactly
// the digits needed.
std::string edit_i(std::int64_t value, int w);

// Fw.d: fixed point with d decimals right-aligned in w characters; the 0
// before the point is written only when there is room; w = 0 takes exactly
// the characters needed. An infinity fills the field with asterisks.
std::string edit_f(double value, int w, int d);

// Ew.d: 0.ddddE+xx right-aligned in w characters; an exponent of three digits
// takes the place of the letter E.
std::string edit_e(double value, int w, int d);

// Gw.d: fixed point with d significant digits followed by 4 blanks for a
// magnitude from 0.1 to below 10**d (after rounding), else the Ew.d form.
std::string edit_g(double value, int w, int d);

// A value given to a format text: an integer, a real or a text.
using Value = std::variant<std::int64_t, double, std::string_view>;

// Applies a format text held as data, such as "(F6.1,A)" or "(A, 1X, I0)", to
// the values in order. Descriptors: Iw, Fw.d, Ew.d, Gw.d, A, Aw, nX, quoted
// literals and repeat counts ("3F8.2"); letters in either case. A malformed
// format or a value of the wrong kind is a programming error and stops the
// run without a stop code.
std::string format(std::string_view format_text, std::initializer_list<Value> values);

// Shorthands for one value under one format text.
std::string format_int(std::string_view format_text, std::int64_t value);
std::string format_real(std::string_view format_text, double value);

// List-directed ("free") items, as the trace and some console lines write
// numbers: an integer right-aligned in 12 characters; a double with 17
// significant digits and a single-precision real with 9, each in fixed form
// for magnitudes from 0.1 to below 1e17 (1e9 for single) and exponent form
// otherwise, with leading and trailing blanks.
std::string list_int(std::int64_t value);
std::string list_double(double value);
std::string list_float(float value);

}  // namespace kvo::fmt
