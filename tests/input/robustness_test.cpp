// Garbage data must never crash or hang the reader: every input ends in a
// report, a term or the premature-end stop.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "core/stop.h"
#include "input/typed_reads.h"
#include "read_kinds.h"
#include "reader_fixture.h"

namespace kvo {
namespace {

// Reads the data through every kind of read until the end of the data;
// returns the number of reads made.
int lire_tout(int graine) {
  int lectures = 0;
  try {
    for (int i = 0; i < 3000; ++i) {
      testing::lire_selon(graine + i);
      ++lectures;
      if (reader().AND_VAR_TYPE == TYPE_FIN_DONNEES) break;
    }
  } catch (const RunStop& stop) {
    // The premature end of the data is a data error: stop code 1.
    EXPECT_EQ(stop.status(), EXIT_STOP_CODE_1);
  }
  return lectures;
}

TEST(ReaderRobustness, RandomGarbageNeverCrashesOrHangs) {
  std::mt19937 alea(20240611u);
  // Pieces of the data language mixed with raw bytes.
  const char* morceaux[] = {"<", ">", "=", "(", ")", ",", "*", "**", "+", "-", "/", " A ", " REP ", " INC ",
                            " DIV ", "'", "\"", "$", "#", ";", "\n", " ", "1", "2.5", "1.D3", "X", "FIN_",
                            "MAX(", "CPTR(", "XCLOT(", "_", ".", "E", "D", "\x80", "\xff", "\t", "\x03"};
  const auto debut = std::chrono::steady_clock::now();
  for (int essai = 0; essai < 250; ++essai) {
    std::string donnees;
    const int n = static_cast<int>(alea() % 120);
    for (int i = 0; i < n; ++i) {
      if (alea() % 4 == 0) {
        donnees.push_back(static_cast<char>(alea() % 256));
      } else {
        donnees += morceaux[alea() % (sizeof(morceaux) / sizeof(morceaux[0]))];
      }
    }
    testing::ReaderRun run(donnees);
    EXPECT_LT(lire_tout(essai), 3000) << "the data must come to an end: " << donnees;
    if (std::chrono::steady_clock::now() - debut > std::chrono::seconds(30)) break;
  }
}

// Inputs that once ended badly.
TEST(ReaderRobustness, KnownHardInputs) {
  const std::string cas[] = {
      "<<<<<<<<<< B > I = 1 > I = 1 > I = 1 > I = 1 > I = 1 > I = 1 > I = 1 > I = 1 > I = 1 >\n",
      "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1\n",
      "<< B > I = 1 A 100000 >\n",
      "(2**2147483647) (0-2147483647-1) (ABS(0-2147483647-1)) (-2147483647/-1)\n",
      "('" + std::string(190, 'x') + "'+'" + std::string(190, 'y') + "')\n",
      "<< (CPTR('I')) > I = 1 2 3 >\n",
      "1 REP 100000 INC 1.0\n",
      "-2147483647 A 2147483647 DIV 2\n",
  };
  for (const std::string& d : cas) {
    testing::ReaderRun run(d);
    EXPECT_LT(lire_tout(4), 3000) << d;
  }
}

}  // namespace
}  // namespace kvo
