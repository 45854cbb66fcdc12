// The block table: routines registered by keyword and by EDIT object, and
// the results summary they reach.
#include "protocol/block_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "protocol/results_summary.h"

namespace kvo::testing {
namespace {

std::vector<std::string> appels;

// The lookups are checked by address, so two distinct functions are enough to tell which
// registration was found; no test here calls them.
void routine_a(BlockRun&, bool&) { appels.push_back("a"); }
void routine_b(BlockRun&, bool&) { appels.push_back("b"); }

TEST(BlockTable, KeywordsFoundOnTheirFirstFourLetters) {
  register_block_routine("MATE", &routine_a);
  // The name is cut on registration too: SECTION is stored as SECT, which is why the four-letter
  // lookup below finds it.
  register_block_routine("SECTION", &routine_b);
  EXPECT_EQ(find_block_routine("MATE"), &routine_a);
  EXPECT_EQ(find_block_routine("MATERIAU"), &routine_a);
  EXPECT_EQ(find_block_routine("SECT"), &routine_b);
  // Three letters are not a shorthand for SECT: all four must agree.
  EXPECT_EQ(find_block_routine("SEC"), nullptr);
  EXPECT_EQ(find_block_routine("SOLL"), nullptr);
  EXPECT_EQ(find_block_routine(""), nullptr);
  // The EDIT objects are a table of their own.
  EXPECT_EQ(find_edit_routine("MATE"), nullptr);
}

TEST(BlockTable, ALaterRegistrationReplacesAndNullRemoves) {
  register_edit_routine("SOLL", &routine_a);
  // Both names cut to SOLL, so this overwrites the entry above instead of adding a second one.
  register_edit_routine("SOLLICITATIONS", &routine_b);
  EXPECT_EQ(find_edit_routine("SOLL"), &routine_b);
  register_edit_routine("SOLL", nullptr);
  EXPECT_EQ(find_edit_routine("SOLL"), nullptr);
  register_edit_routine("SOLL", nullptr);  // nothing to remove: no effect
  EXPECT_EQ(find_edit_routine("SOLL"), nullptr);
  EXPECT_EQ(find_block_routine("SOLL"), nullptr);
}

TEST(BlockTable, EveryTestStartsWithEmptyTables) {
  register_block_routine("JUST", &routine_a);
  register_edit_routine("SECT", &routine_a);
  // One call must empty both tables, since each received an entry above.
  reset_all();
  EXPECT_EQ(find_block_routine("JUST"), nullptr);
  EXPECT_EQ(find_edit_routine("SECT"), nullptr);
}

TEST(BlockTable, TheRoutineGetsTheRunsSummary) {
  register_block_routine("JUST", [](BlockRun& run, bool& /*erreur*/) {
    KVO_RECAPITULATIF_ADD_SOLLICITATION("Justification ", "CHARGES", "POUTRE", run.summary);
  });
  KVO_RECAPITULATIF recapitulatif;
  bool erreur = false;
  KVO_RECAPITULATIF_INITIALISER(recapitulatif);
  // The run refers to the local summary, so what the routine adds through it can be counted here
  // afterwards.
  BlockRun run{recapitulatif};
  // Raised just before the call, so that a flag lowered on the way would show.
  erreur = true;
  find_block_routine("JUST")(run, erreur);
  EXPECT_TRUE(erreur) << "the summary keeps the caller's flag";
  // No title was added: the request created its own, and the next line needs it to exist.
  ASSERT_EQ(VECTOR_NOMBRE(recapitulatif.m_les_titres), 1);
  EXPECT_EQ(VECTOR_NOMBRE(KVO_PT_RE_TITRE(VECTOR_POINTER(recapitulatif.m_les_titres, 1)).m_les_sollicitations), 1);
}

}  // namespace
}  // namespace kvo::testing
