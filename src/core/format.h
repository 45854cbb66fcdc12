// The one number formatter of the system: Fortran edit descriptors.
//
// Every number written into the notes, the drawings, the messages and the
// trace goes through these edits: Iw, Fw.d, Ew.d and Gw.d, right-aligned in
// their field, with the field filled with asterisks when the value does not
// fit. Format texts such as "(F8.1)", "(G10.3)" or "(F6.1,A)" are held as data
// and applied by format(). Values are rounded to nearest (ties of exact binary
// values to even), from their exact binary value. A value that rounds to zero
// in its edit (-0.0, or -0.00001 under F12.4) is written without its minus
// sign; the list-directed items keep the sign of -0.0.
//
// Nothing here allocates but the std::string results themselves: the digits
// are worked out in place (exact integer arithmetic, std::to_chars beyond its
// range), and the append_ and write_ forms write into a caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

namespace kvo::fmt {

// Relative noise level of a computed result. The data are read in single
// precision (7 significant digits): what rounding leaves of a result that is
// zero stays a few single-precision units (6E-8) of the magnitude of its
// quantity, 2.3E-7 at most on the shear sections of the tests, while a real
// value stands above 1E-4 of it.
inline constexpr double NOISE_LEVEL = 1.0e-6;

// The value, or 0 when it lies within the noise of its computation:
// |value| <= NOISE_LEVEL x scale, scale being the magnitude of its quantity in
// the same result (its largest value, the largest strain of a plane, the
// extent of a diagram). A scale that is not a positive finite number, or a
// value not finite, leaves the value as it is.
double without_noise(double value, double scale);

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

// The same edits appended to a caller's text: nothing is allocated once the
// text has the room.
void append_i(std::string& out, std::int64_t value, int w);
void append_f(std::string& out, double value, int w, int d);
void append_e(std::string& out, double value, int w, int d);
void append_g(std::string& out, double value, int w, int d);
void append_format(std::string& out, std::string_view format_text, std::initializer_list<Value> values);

// Longest list-directed item, in characters.
inline constexpr std::size_t ITEM_MAX = 32;

// One list-directed item, held in place: it reads as a text and lives as long
// as the expression that made it (long enough for a write of a record).
class Item {
 public:
  std::string_view view() const noexcept { return {text_, size_}; }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return std::string(view()); }
  std::size_t size() const noexcept { return size_; }

 private:
  friend Item list_int(std::int64_t value);
  friend Item list_double(double value);
  friend Item list_float(float value);
  char text_[ITEM_MAX];
  std::size_t size_ = 0;
};

std::string operator+(const std::string& a, const Item& b);
std::string operator+(std::string&& a, const Item& b);
std::string operator+(const char* a, const Item& b);
std::string operator+(const Item& a, const std::string& b);
std::string operator+(const Item& a, const char* b);
std::string operator+(const Item& a, const Item& b);
inline bool operator==(const Item& a, std::string_view b) noexcept { return a.view() == b; }
std::ostream& operator<<(std::ostream& os, const Item& item);

// List-directed ("free") items, as the trace and some console lines write
// numbers: an integer right-aligned in 12 characters; a double with 17
// significant digits and a single-precision real with 9, each in fixed form
// for magnitudes from 0.1 to below 1e17 (1e9 for single) and exponent form
// otherwise, with leading and trailing blanks.
Item list_int(std::int64_t value);
Item list_double(double value);
Item list_float(float value);

// The same items written at out, which has room for ITEM_MAX characters;
// each returns the end of what it wrote.
char* write_list_int(char* out, std::int64_t value);
char* write_list_double(char* out, double value);
char* write_list_float(char* out, float value);

}  // namespace kvo::fmt
