// Escaping of a caller's text for HTML and SVG markup.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvo {

// Escapes a fixed-width text of n characters in place: the characters special
// in HTML and the accented letters and signs of French texts become decimal
// character references ("&#233;"), the typographic single quotes and the
// acute accent are removed, the marks U+00A5 and U+00BF become a check mark
// and a cross mark, and any other non-ASCII character becomes "&#N;" with its
// code point, so that the result is pure ASCII; control characters other
// than tab, line feed and carriage return become blanks, since HTML and XML
// text cannot hold them, and a code point that no reference may name (a C1
// control, a surrogate, a non-character, a value past U+10FFFF) becomes
// "&#65533;", the replacement character. The result keeps n
// characters: what a replacement pushes past n is lost, a replacement that
// cannot fit cuts the text where it stands, and a reference that the cut
// would leave incomplete is dropped whole, so the markup stays well-formed.
void UTL_03_CARACTERE_INTERDIT_HTML(std::string& texte, std::size_t n);

// Appends to out what UTL_03_CARACTERE_INTERDIT_HTML makes of the text cut
// or padded with blanks to n characters, without the blanks that end it:
// the field is escaped in place, never padded nor copied.
void append_escaped_field(std::string_view texte, std::size_t n, std::string& out);

// Cuts the escaped text that out holds from byte debut on to n characters
// without breaking a character reference in two (a reference the cut would
// split goes whole), then drops its trailing blanks.
void cut_escaped_field(std::string& out, std::size_t debut, std::size_t n);

// The escaped form of a whole text, never cut, without trailing blanks.
std::string escape_html(std::string_view texte);

}  // namespace kvo
