// Fixed-width texts: every width of the system counts characters, not bytes.
//
// Texts are UTF-8 std::string. A field of n characters is cut to n characters
// or padded with blanks; names and keywords compare with trailing blanks
// ignored, as the data language wants.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvo::text {

// Number of characters (code points) of a UTF-8 text.
std::size_t length(std::string_view s);

// Byte offset of the character at position n (0-based); s.size() past the end.
std::size_t byte_offset(std::string_view s, std::size_t n);

// The first n characters of s (all of s when it is shorter).
std::string cut(std::string_view s, std::size_t n);

// s cut or padded on the right with blanks to exactly n characters.
std::string fixed(std::string_view s, std::size_t n);

// s cut or padded to exactly n characters, appended to out.
void append_fixed(std::string& out, std::string_view s, std::size_t n);

// s padded on the left with blanks to n characters (right-aligned), never cut.
std::string pad_left(std::string_view s, std::size_t n);

// s without its trailing blanks.
std::string_view trim_right(std::string_view s);

// s without its leading blanks.
std::string_view trim_left(std::string_view s);

// s without leading and trailing blanks.
std::string_view trim(std::string_view s);

// s with its leading blanks moved to its end (same length).
std::string left_adjust(std::string_view s);

// Equality of two texts once both are padded with blanks to the same length.
bool same(std::string_view a, std::string_view b);

// Equality of the first n characters of a and b, each padded with blanks to n.
bool same_prefix(std::string_view a, std::string_view b, std::size_t n);

// s with its ASCII letters in upper case.
std::string upper(std::string_view s);

// s with its ASCII letters in lower case.
std::string lower(std::string_view s);

// True when s holds only ASCII characters.
bool is_ascii(std::string_view s);

// True for a byte that continues a UTF-8 character (10xxxxxx): a cut before
// it would split the character.
constexpr bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Length in bytes of the well-formed UTF-8 character that begins s, its code
// point in *c when c is given; 0 when s is empty or its first byte begins no
// such character (a stray continuation byte, an overlong form, a surrogate,
// a code point past U+10FFFF, a character cut short).
std::size_t utf8_character(std::string_view s, char32_t* c = nullptr);

// True for a code point that no output of the run may hold, even as a
// character reference: a control character other than tab, line feed and
// carriage return (C0, DEL and the C1 controls U+0080 to U+009F), a
// surrogate, a non-character (U+FDD0 to U+FDEF, and the last two code points
// of every plane, U+FFFE, U+FFFF, U+1FFFE ...) or a value past U+10FFFF.
bool is_unwritable(char32_t c);

// Text of the data as a message quotes it: its first n characters (each byte
// that begins no well-formed UTF-8 character counting as one), where a
// control character other than tab becomes a blank and any other character
// that is_unwritable refuses, or a byte outside a well-formed character,
// becomes U+FFFD. The console, the error file and both notes can hold every
// character of the result, and a character is never cut.
std::string quoted_data(std::string_view s, std::size_t n = std::string_view::npos);

}  // namespace kvo::text
