// The words every block decoder shares: keyword comparison, the TITR title
// (a block of its own and an attribute of other blocks) and the check of a
// block's end keyword.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvo {

// Letters on which block keywords and attributes compare ("MATERIAU" is MATE).
inline constexpr std::size_t kKeywordLetters = 4;
// Letters on which end keywords compare ("FIN_MATERIAU" is FIN_MATE).
inline constexpr std::size_t kEndWordLetters = 8;
// Width of a title read by KVO_DECODER_TITRE.
inline constexpr std::size_t kTitleWidth = 80;

// True when the word read is the keyword, both taken on their first 4
// letters with trailing blanks ignored.
bool same_keyword(std::string_view word, std::string_view keyword);

// True when the word read is the end keyword, both taken on their first 8
// letters with trailing blanks ignored.
bool same_end_word(std::string_view word, std::string_view end_word);

// Reads a quoted title of at most 80 characters into titre, blank-padded to
// 80; another term or a longer string is a data error that sets the flag and
// leaves titre unchanged.
void KVO_DECODER_TITRE(std::string& titre, bool& erreur);

// Checks that the term just read is the expected end word (compared on 8
// letters); returns only then. A wrong end word stops the run with stop
// code "1" after its command-error lines.
void KVO_CONTROLE_MOT_FIN(std::string_view attendu);

}  // namespace kvo
