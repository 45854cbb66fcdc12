// Test support: the paragraphs of the HTML note against the text note. The
// two notes say the same words: each paragraph of the HTML note (an element
// p on its line), its markup taken out and its character references read
// back as the text note writes the characters (the check mark and the cross
// mark as the marks U+00A5 and U+00BF), is a paragraph of the text note:
// the same characters, blanks apart (the text note wraps its lines, the
// HTML note drops the typographic quotes and the acute accent), over whole
// lines of it, the last not going on at the next line as the text note
// wraps a paragraph (a line of 298 characters at most, the first after two
// blanks). A paragraph cut in the HTML note, or holding words the text note
// does not, is a fault.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvo::testing {

// The faults of the HTML note, each with the start of the paragraph.
std::vector<std::string> fautes_paragraphes_notes(std::string_view html, std::string_view txt);

}  // namespace kvo::testing
