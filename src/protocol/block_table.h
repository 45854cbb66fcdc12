// The block table: which routine decodes each block of the data language,
// by its keyword, and which routine lists each object of an EDIT block.
//
// The run driver reads the keywords and decodes TITR, OPTI and EDIT itself;
// every other block goes to the routine registered under its keyword
// (MATE, SECT, SOLL, JUST, DIME, INTE, CISA), and EDIT SECT, EDIT MATE and
// EDIT SOLL go to the routines registered under their object words. Each
// block folder exports one registration function that puts its routines
// here (register_materials_blocks(), ...); the program calls them all in
// main before the run, so the driver never links a block folder. A keyword
// with no routine is an incorrect keyword in this context.
//
// The table is module state registered with the run's reset (reset_all()),
// and its reset empties it. Only
// test programs call reset_all(), before every test: each test then starts
// with no routine but the ones it installs itself, and a routine installed
// by one test never answers a keyword in the next. The program itself
// registers once in main and never resets.
//
// The folder protocol is what every block folder uses: keyword and end-word
// comparison, the TITR title, the end-keyword check, the OPTI options and the
// drawings folder of the run (block_words.h, protocol_context.h), the results
// summary tree (results_summary.h: the titles, justification and design
// requests, limit states, phases and efforts with their verdicts, printed as
// the note's last chapter) and this block table.
#pragma once

#include <string_view>

#include "protocol/results_summary.h"

namespace kvo {

// What a block routine receives from the run besides the error flag.
struct BlockRun {
  KVO_RECAPITULATIF& summary;  // the run's results summary (GLO_RECAPITULATIF)
};

// A block routine reads its block from the term reader, up to and including
// its end keyword, and takes the run-wide error flag (ERREUR_EXECUTION) as
// its last argument.
using BlockRoutine = void (*)(BlockRun& run, bool& erreur);

// Puts the routine under the keyword (compared on its first 4 letters),
// replacing any routine already there; nullptr removes the keyword.
void register_block_routine(std::string_view keyword, BlockRoutine routine);
// Puts the routine under the object word of EDIT (first 4 letters), replacing
// any routine already there; nullptr removes the word.
void register_edit_routine(std::string_view object, BlockRoutine routine);

// The routine registered under the keyword; nullptr when there is none.
BlockRoutine find_block_routine(std::string_view keyword);
// The routine registered under the EDIT object word; nullptr when there is none.
BlockRoutine find_edit_routine(std::string_view object);

// Empties both tables.
void reset_block_table();

}  // namespace kvo
