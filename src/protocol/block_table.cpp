/*
 * Keeps two lists of words and their routines, one for blocks and one for EDIT objects, in a
 * single object. Registration and lookup share one linear search on the first 4 letters, so a word
 * has at most one entry in its list.
 */
#include "protocol/block_table.h"

#include <string>
#include <vector>

#include "core/run_context.h"
#include "core/text.h"
#include "protocol/block_words.h"

namespace kvo {

namespace {

struct Entry {
  std::string word;  // first 4 letters, blank-padded
  BlockRoutine routine;
};

using Table = std::vector<Entry>;

struct BlockTables {
  Table blocks;
  Table edits;
};

// Built on first call, so a registration made while other files initialise still finds it ready.
BlockTables& tables() {
  static BlockTables t;
  return t;
}

Table::iterator find_entry(Table& table, std::string_view word) {
  for (auto it = table.begin(); it != table.end(); ++it)
    if (same_keyword(it->word, word)) return it;
  return table.end();
}

void put(Table& table, std::string_view word, BlockRoutine routine) {
  const auto it = find_entry(table, word);
  // Removing a word that has no entry does nothing.
  if (routine == nullptr) {
    if (it != table.end()) table.erase(it);
  } else if (it != table.end()) {
    it->routine = routine;
  } else {
    // "MATERIAU" is stored as "MATE"; registering "MATE" later finds that entry and replaces its
    // routine.
    table.push_back({text::fixed(word, kKeywordLetters), routine});
  }
}

BlockRoutine find(Table& table, std::string_view word) {
  const auto it = find_entry(table, word);
  return it != table.end() ? it->routine : nullptr;
}

}  // namespace

void register_block_routine(std::string_view keyword, BlockRoutine routine) {
  put(tables().blocks, keyword, routine);
}

void register_edit_routine(std::string_view object, BlockRoutine routine) { put(tables().edits, object, routine); }

BlockRoutine find_block_routine(std::string_view keyword) { return find(tables().blocks, keyword); }

BlockRoutine find_edit_routine(std::string_view object) { return find(tables().edits, object); }

void reset_block_table() { tables() = BlockTables{}; }

namespace {
// The constant is there for its initialiser, which hands over the reset at load.
const bool block_table_registered = register_run_context("block table", &reset_block_table);
}  // namespace

}  // namespace kvo
