// The block table: routines registered by keyword and by EDIT object, and
// the default results summary.
#include "protocol/block_table.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "protocol/results_summary.h"

namespace kvo::testing {
namespace {

std::vector<std::string> appels;

void routine_a(BlockRun&, bool&) { appels.push_back("a"); }
void routine_b(BlockRun&, bool&) { appels.push_back("b"); }

TEST(BlockTable, KeywordsFoundOnTheirFirstFourLetters) {
  register_block_routine("MATE", &routine_a);
  register_block_routine("SECTION", &routine_b);
  EXPECT_EQ(find_block_routine("MATE"), &routine_a);
  EXPECT_EQ(find_block_routine("MATERIAU"), &routine_a);
  EXPECT_EQ(find_block_routine("SECT"), &routine_b);
  EXPECT_EQ(find_block_routine("SEC"), nullptr);
  EXPECT_EQ(find_block_routine("SOLL"), nullptr);
  EXPECT_EQ(find_block_routine(""), nullptr);
  // The EDIT objects are a table of their own.
  EXPECT_EQ(find_edit_routine("MATE"), nullptr);
}

TEST(BlockTable, ALaterRegistrationReplacesAndNullRemoves) {
  register_edit_routine("SOLL", &routine_a);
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
  reset_all();
  EXPECT_EQ(find_block_routine("JUST"), nullptr);
  EXPECT_EQ(find_edit_routine("SECT"), nullptr);
}

TEST(BlockTable, TheRoutineGetsTheRunsSummary) {
  register_block_routine("JUST", [](BlockRun& run, bool& erreur) {
    erreur = true;
    run.summary.add_title("vu", erreur);
  });
  KVO_RECAPITULATIF recapitulatif;
  BlockRun run{recapitulatif};
  bool erreur = true;
  find_block_routine("JUST")(run, erreur);
  EXPECT_FALSE(erreur) << "the default summary clears the flag";
}

// ---- Results summary

// A summary that records what it is asked.
class RecordingSummary : public KVO_RECAPITULATIF {
 public:
  static std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
  }
  void initialise(bool& erreur) override {
    calls().push_back("initialise");
    erreur = false;
  }
  void add_title(std::string_view titre, bool& erreur) override {
    calls().push_back("titre " + std::string(titre));
    erreur = false;
  }
  void print(bool& erreur) override {
    calls().push_back("print");
    erreur = false;
  }
  void release() override { calls().push_back("release"); }
};

std::unique_ptr<KVO_RECAPITULATIF> make_recording() { return std::make_unique<RecordingSummary>(); }

TEST(ResultsSummary, TheDefaultKeepsNothingAndClearsTheFlag) {
  const std::unique_ptr<KVO_RECAPITULATIF> r = make_results_summary();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(dynamic_cast<RecordingSummary*>(r.get()), nullptr);
  for (int etape = 0; etape < 3; ++etape) {
    bool erreur = true;
    if (etape == 0) KVO_RECAPITULATIF_INITIALISER(*r, erreur);
    if (etape == 1) KVO_RECAPITULATIF_ADD_TITRE("T", *r, erreur);
    if (etape == 2) KVO_IMPRIMER_RECAPITULATIF(*r, erreur);
    EXPECT_FALSE(erreur) << etape;
  }
  KVO_FINALISER_RECAPITULATIF(*r);
}

TEST(ResultsSummary, AnInstalledMakerServesTheRoutinesUntilTheReset) {
  RecordingSummary::calls().clear();
  install_results_summary(&make_recording);
  const std::unique_ptr<KVO_RECAPITULATIF> r = make_results_summary();
  bool erreur = true;
  KVO_RECAPITULATIF_INITIALISER(*r, erreur);
  KVO_RECAPITULATIF_ADD_TITRE("Poutre", *r, erreur);
  KVO_IMPRIMER_RECAPITULATIF(*r, erreur);
  KVO_FINALISER_RECAPITULATIF(*r);
  EXPECT_EQ(RecordingSummary::calls(),
            (std::vector<std::string>{"initialise", "titre Poutre", "print", "release"}));

  reset_all();
  EXPECT_EQ(dynamic_cast<RecordingSummary*>(make_results_summary().get()), nullptr);
  install_results_summary(&make_recording);
  install_results_summary(nullptr);
  EXPECT_EQ(dynamic_cast<RecordingSummary*>(make_results_summary().get()), nullptr);
}

}  // namespace
}  // namespace kvo::testing
