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

}  // namespace kvo::text
