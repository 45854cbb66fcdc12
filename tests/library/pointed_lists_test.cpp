/*
 * Checks the copying of chosen records between a source table and a selection, in both directions,
 * for integers, floats and texts. A list of record numbers, counted from 1, says which source
 * record goes with each column of the selection. The two counts after the list are the number of
 * columns and the number of elements per record, and the last argument gives the direction.
 * Numbers outside the source, or a selection too small for the copy, stop the run.
 */
#include "library/pointed_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

TEST(PointedLists, SelectThenWriteBack) {
  // The value 1 selects; these three other values all write back.
  for (std::int32_t write_back : {0, 2, -1}) {
    std::vector<std::int32_t> source = {1, 2, 3, 4, 5, 6};
    std::vector<std::int32_t> selection(4, 0);
    const std::vector<std::int32_t> list = {3, 1};
    // Record r starts at index (r - 1)·2, so records 3 and 1 give 5, 6 and then 1, 2.
    UTI_TRAITE_LISTE_POINTEE_E(selection, source, list, 2, 2, 1);
    EXPECT_EQ(selection, (std::vector<std::int32_t>{5, 6, 1, 2}));
    selection = {50, 60, 10, 20};
    UTI_TRAITE_LISTE_POINTEE_E(selection, source, list, 2, 2, write_back);
    EXPECT_EQ(source, (std::vector<std::int32_t>{10, 20, 3, 4, 50, 60})) << write_back;
  }
}

TEST(PointedLists, RepeatedRecordKeepsTheLaterColumn) {
  std::vector<float> source = {1, 2, 3, 4, 5, 6};
  std::vector<float> selection = {7, 8, 9, 9};
  // Columns are written back in order: record 2 first takes 7, 8 and is then overwritten with 9,
  // 9.
  UTI_TRAITE_LISTE_POINTEE_S(selection, source, std::vector<std::int32_t>{2, 2}, 2, 2, 0);
  EXPECT_EQ(source, (std::vector<float>{1, 2, 9, 9, 5, 6}));
  // Selecting a repeated record copies it into both columns.
  UTI_TRAITE_LISTE_POINTEE_S(selection, source, std::vector<std::int32_t>{3, 3}, 2, 2, 1);
  EXPECT_EQ(selection, (std::vector<float>{5, 6, 5, 6}));
}

TEST(PointedLists, NothingCopiedWithoutRecordsOrElements) {
  std::vector<std::int32_t> source = {1, 2, 3, 4};
  std::vector<std::int32_t> selection = {9, 9};
  UTI_TRAITE_LISTE_POINTEE_E(selection, source, std::vector<std::int32_t>{2}, 0, 2, 1);
  UTI_TRAITE_LISTE_POINTEE_E(selection, source, std::vector<std::int32_t>{2}, 1, 0, 0);
  EXPECT_EQ(source, (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(selection, (std::vector<std::int32_t>{9, 9}));
}

TEST(PointedLists, TextsAreCutOrPaddedToTheReceivingLength) {
  std::vector<std::string> source = {"abcd", "efgh", "ijkl"};
  std::vector<std::string> selection(2);
  // The number beside each vector is the length of its texts. The receiving length decides: "ijkl"
  // is cut to "ij" here and comes back as "ij" with two blanks when written to length 4.
  UTI_SELECTIONNE_LISTE_POINTEE_C({selection, 2}, source, std::vector<std::int32_t>{3, 1}, 2, 1);
  EXPECT_EQ(selection, (std::vector<std::string>{"ij", "ab"}));
  UTI_TRAITE_LISTE_POINTEE_C({selection, 2}, {source, 4}, std::vector<std::int32_t>{3, 1}, 2, 1, 0);
  EXPECT_EQ(source, (std::vector<std::string>{"ab  ", "efgh", "ij  "}));
  std::vector<std::string> again(2);
  // This reads the source as the write-back left it, so record 3 now holds "ij" and blanks.
  UTI_TRAITE_LISTE_POINTEE_C({again, 3}, {source, 4}, std::vector<std::int32_t>{2, 3}, 2, 1, 1);
  EXPECT_EQ(again, (std::vector<std::string>{"efg", "ij "}));
}

// Selecting then writing back an unchanged selection leaves the source as it was.
TEST(PointedLists, SelectThenWriteBackUnchangedIsTheIdentity) {
  std::vector<std::int32_t> source(5 * 3);
  // All values differ, so a record copied to the wrong place would show.
  for (std::size_t k = 0; k < source.size(); ++k) source[k] = static_cast<std::int32_t>(100 + k);
  const std::vector<std::int32_t> before = source;
  for (const std::vector<std::int32_t>& list :
       {std::vector<std::int32_t>{5, 1, 3}, std::vector<std::int32_t>{2, 2, 4, 2}, std::vector<std::int32_t>{1}}) {
    // For the list with record 2 three times, the three columns hold the same copy, so the order
    // of writing back does not matter.
    std::vector<std::int32_t> selection(list.size() * 3, -1);
    const auto ns = static_cast<std::int32_t>(list.size());
    UTI_TRAITE_LISTE_POINTEE_E(selection, source, list, ns, 3, 1);
    UTI_TRAITE_LISTE_POINTEE_E(selection, source, list, ns, 3, 0);
    EXPECT_EQ(source, before);
  }
}

TEST(PointedLists, RecordNumbersOutsideTheSourceStopTheRun) {
  kvo::testing::CapturedRun run;
  std::vector<std::int32_t> source = {1, 2, 3, 4};
  std::vector<std::int32_t> selection(2);
  // Four values with two per record make two records, so 3 is just past the end and 0 just before
  // the start.
  EXPECT_RUN_STOP(UTI_TRAITE_LISTE_POINTEE_E(selection, source, std::vector<std::int32_t>{3}, 1, 2, 1), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(UTI_TRAITE_LISTE_POINTEE_E(selection, source, std::vector<std::int32_t>{0}, 1, 2, 0), EXIT_ABNORMAL);
  // Both record numbers are valid here; it is the selection, with two values, that cannot hold two
  // records of two.
  EXPECT_RUN_STOP(UTI_TRAITE_LISTE_POINTEE_E(selection, source, std::vector<std::int32_t>{1, 2}, 2, 2, 1),
                  EXIT_ABNORMAL);
  EXPECT_EQ(source, (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_NE(run.console().find(" UTI_TRAITE_LISTE_POINTEE_E : numero d'enregistrement hors de la table source\n"),
            std::string::npos);
}

}  // namespace
}  // namespace kvo
