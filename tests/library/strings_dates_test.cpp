/*
 * Tests the text helpers, the interval between two date-time texts, the clock readings and the
 * premature stop. Text positions are counted in characters, so an accented letter is one.
 * Intervals are checked on chosen month and year changes, on malformed texts, and then on a whole
 * calendar against std::chrono. The clock is a replaceable function in the library context:
 * fixture tests install a fixed time there before calling the routines that read it, while a
 * separate test accepts a plausible range.
 */
#include "library/strings_dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "core/not_given.h"
#include "core/stop.h"
#include "library/library_context.h"
#include "support/capture.h"

namespace kvo {
namespace {

TEST(StringRoutines, CharactersIntoAnArray) {
  // The dashes mark cells that a call must leave alone, such as the whole array when 0 characters
  // are asked for.
  std::vector<std::string> cells(5, "-");
  UTI_TABLEAU_CHAINE(cells, "abcdef", 0);
  EXPECT_EQ(cells, (std::vector<std::string>(5, "-")));
  UTI_TABLEAU_CHAINE(cells, "abcdef", 3);
  EXPECT_EQ(cells, (std::vector<std::string>{"a", "b", "c", "-", "-"}));
  // Characters, not bytes; never beyond the text or the array.
  UTI_TABLEAU_CHAINE(cells, "été", 9);
  EXPECT_EQ(cells, (std::vector<std::string>{"é", "t", "é", "-", "-"}));
  std::vector<std::string> two(2, "-");
  UTI_TABLEAU_CHAINE(two, "xyz", 3);
  EXPECT_EQ(two, (std::vector<std::string>{"x", "y"}));
}

TEST(StringRoutines, Ordering) {
  struct Case {
    std::string_view a, b;
    std::int32_t result;
  };
  // Result 2 puts the first text before the second, 3 after it, and 1 means they agree over the
  // shorter length, as "abc" and "abcde" do. The order is that of character codes, so capitals
  // come before small letters and é after z.
  const Case cases[] = {
      {"abc", "abd", 2}, {"abd", "abc", 3}, {"abc", "abcde", 1}, {"abcde", "abc", 1},
      {"Abc", "abc", 2}, {"éa", "za", 3},   {"z", "é", 2},       {"a b", "a", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(UTI_CLASSEMENT_CHAINES(c.a, c.b), c.result) << c.a << " / " << c.b;
}

TEST(StringRoutines, FirstAndLastNonBlank) {
  EXPECT_EQ(UTI_LONGUEUR_CHAINE("     "), 0);
  EXPECT_EQ(UTI_LONGUEUR_CHAINE("ab        "), 2);
  EXPECT_EQ(UTI_LONGUEUR_CHAINE(""), 0);
  EXPECT_EQ(UTI_LONGUEUR_CHAINE("éé  "), 2);
  // A tab is not a blank: it counts towards the length here and as the first character below.
  EXPECT_EQ(UTI_LONGUEUR_CHAINE("a\t "), 2);
  EXPECT_EQ(UTI_DEBUT_CHAINE("  ab"), 3);
  EXPECT_EQ(UTI_DEBUT_CHAINE("\tab"), 1);
  EXPECT_EQ(UTI_DEBUT_CHAINE("   "), 0);
  EXPECT_EQ(UTI_DEBUT_CHAINE(""), 0);
  EXPECT_EQ(UTI_DEBUT_CHAINE(" é"), 2);
}

// A date-time text "jj.mm.aa/hh.mm.ss".
std::string stamp(int day, int month, int year, int h, int mi, int s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%02d/%02d.%02d.%02d", day, month, year % 100, h, mi, s);
  return buffer;
}

TEST(DateIntervals, CasesOfMonthLeapAndYearChange) {
  EXPECT_EQ(UTI_INTERVALLE_SECONDES(stamp(31, 1, 23, 23, 59, 59), stamp(1, 2, 23, 0, 0, 0)), 1);
  EXPECT_EQ(UTI_INTERVALLE_SECONDES(stamp(28, 2, 24, 12, 0, 0), stamp(1, 3, 24, 12, 0, 0)), 172800);
  EXPECT_EQ(UTI_INTERVALLE_SECONDES(stamp(28, 2, 23, 12, 0, 0), stamp(1, 3, 23, 12, 0, 0)), 86400);
  // Year 00 counts as a leap year, so 28 February to 1 March is two days, 172800 s.
  EXPECT_EQ(UTI_INTERVALLE_SECONDES(stamp(28, 2, 0, 12, 0, 0), stamp(1, 3, 0, 12, 0, 0)), 172800);
  EXPECT_EQ(UTI_INTERVALLE_SECONDES(stamp(31, 12, 23, 23, 0, 0), stamp(1, 1, 24, 1, 0, 0)), 7200);
  // The same day and month one year later gives 0, so an interval is meaningful only under twelve
  // months; the calendar test below stops there too.
  EXPECT_EQ(UTI_INTERVALLE_SECONDES(stamp(15, 3, 23, 10, 0, 0), stamp(15, 3, 24, 10, 0, 0)), 0);
  EXPECT_EQ(UTI_INTERVALLE_SECONDES(stamp(15, 3, 23, 10, 0, 0), stamp(14, 3, 23, 10, 0, 0)), -86400);
  // Seconds are dropped before subtracting: 10:00:59 to 10:01:00 is one second but one minute.
  EXPECT_EQ(UTI_INTERVALLE_MINUTES(stamp(15, 3, 23, 10, 0, 59), stamp(15, 3, 23, 10, 1, 0)), 1);
  // Any character separates; blanks in a field are ignored.
  EXPECT_EQ(UTI_INTERVALLE_SECONDES("1 -1 -23 10:00:00", " 1/ 1/23 10: 0: 5"), 5);
}

TEST(DateIntervals, TextsOutsideTheLayoutGiveTheMarkNotGiven) {
  const std::int32_t mark = HUGE_NON_RENSEIGNE<std::int32_t>;
  const std::string good = stamp(1, 1, 24, 0, 0, 0);
  // In order: seconds missing, month 13, month 0, a letter in the day, and no text. The loop puts
  // the bad text first for seconds and second for minutes, so both arguments are checked.
  for (std::string_view bad : {"01.01.24/00.00", "01.13.24/00.00.00", "01.00.24/00.00.00", "0x.01.24/00.00.00", ""}) {
    EXPECT_EQ(UTI_INTERVALLE_SECONDES(bad, good), mark) << bad;
    EXPECT_EQ(UTI_INTERVALLE_MINUTES(good, bad), mark) << bad;
  }
}

// Every pair of days of 2023 and 2024 less than a year of months apart, at a
// time just before and just after midnight: the true difference.
TEST(DateIntervals, TrueDifferenceForEveryPairOfDays) {
  using namespace std::chrono;
  const int times[2][3] = {{23, 59, 59}, {0, 0, 1}};
  struct Day {
    year_month_day date;
    sys_seconds instant[2];
    std::string text[2];
  };
  std::vector<Day> calendar;
  for (sys_days d = year{2023} / January / 1; d <= sys_days{year{2024} / December / 31}; d += std::chrono::days{1}) {
    Day day{year_month_day{d}, {}, {}};
    for (int t = 0; t < 2; ++t) {
      day.instant[t] = d + hours{times[t][0]} + minutes{times[t][1]} + seconds{times[t][2]};
      day.text[t] = stamp(int(unsigned(day.date.day())), int(unsigned(day.date.month())), int(day.date.year()),
                          times[t][0], times[t][1], times[t][2]);
    }
    calendar.push_back(day);
  }
  long checked = 0;
  for (std::size_t a = 0; a < calendar.size(); ++a) {
    const Day& d1 = calendar[a];
    for (std::size_t b = a; b < calendar.size(); ++b) {
      const Day& d2 = calendar[b];
      const int months = int(unsigned(d2.date.month())) + 12 * (int(d2.date.year()) - int(d1.date.year())) -
                         int(unsigned(d1.date.month()));
      // Later days can only raise the month distance, so the inner loop may end here. From January
      // 2023 it runs through December 2023, at distance 11, and stops at 1 January 2024.
      if (months > 11) break;
      for (int t1 = 0; t1 < 2; ++t1)
        for (int t2 = 0; t2 < 2; ++t2) {
          const auto want_s = (d2.instant[t2] - d1.instant[t1]).count();
          // Both instants are floored to the minute before subtracting, as the routine does;
          // flooring the difference instead would give 0 for 23:59:59 to 00:00:01 rather than 1.
          const auto want_min = (floor<minutes>(d2.instant[t2]) - floor<minutes>(d1.instant[t1])).count();
          const std::int32_t got_s = UTI_INTERVALLE_SECONDES(d1.text[t1], d2.text[t2]);
          const std::int32_t got_min = UTI_INTERVALLE_MINUTES(d1.text[t1], d2.text[t2]);
          // Returning at the first mismatch keeps one error from producing many thousands of
          // messages.
          if (got_s != want_s || got_min != want_min) {
            ADD_FAILURE() << d1.text[t1] << " -> " << d2.text[t2] << ": " << got_s << " s, " << got_min
                          << " min; expected " << want_s << " s, " << want_min << " min";
            return;
          }
          ++checked;
        }
    }
  }
  // Guards against a loop that ends early and passes having compared almost nothing.
  EXPECT_GT(checked, 100000);
}

// Gives tests a fixed time by replacing the clock function in the shared library context. The
// lambda holds its own copy of the time, so it stays valid after set_clock returns.
class ClockTest : public ::testing::Test {
 protected:
  void set_clock(HeureLocale h) {
    library_context().horloge = [h] { return h; };
  }
};

TEST_F(ClockTest, DateAndTimeFromTheClock) {
  set_clock({2024, 5, 9, 14, 3, 7, 250});
  EXPECT_EQ(UTI_DATE_HEURE(), "09.05.24/14.03.07");
  std::array<std::int32_t, 3> d{}, t{};
  IDATE(d);
  ITIME(t);
  EXPECT_EQ(d, (std::array<std::int32_t, 3>{9, 5, 24}));
  EXPECT_EQ(t, (std::array<std::int32_t, 3>{14, 3, 7}));
  // The value is the time of day in seconds, milliseconds included: 50400 + 180 + 7.25 = 50587.25.
  EXPECT_FLOAT_EQ(UTI_TEMPS_CPU(), 14 * 3600 + 3 * 60 + 7.25f);

  set_clock({2000, 1, 1, 0, 5, 0, 0});
  EXPECT_EQ(UTI_DATE_HEURE(), "01.01.00/00.05.00");
  set_clock({2031, 12, 31, 23, 59, 59, 999});
  EXPECT_EQ(UTI_DATE_HEURE(), "31.12.31/23.59.59");
  EXPECT_FLOAT_EQ(UTI_TEMPS_CPU(), 86399.999f);
}

TEST(SystemClock, ReadsAPlausibleLocalTime) {
  const HeureLocale h = library_context().horloge();
  EXPECT_GE(h.annee, 2020);
  EXPECT_GE(h.mois, 1);
  EXPECT_LE(h.mois, 12);
  EXPECT_LE(h.heure, 23);
  const std::string s = UTI_DATE_HEURE();
  // Two digits for each of six fields plus five separators make 17 characters, with the slash at
  // index 8 after the date.
  EXPECT_EQ(s.size(), 17u);
  EXPECT_EQ(s[8], '/');
}

TEST(PrematureStop, WritesTwoLinesAndStopsWithoutStopCode) {
  // The capture must exist before the stops, since both add to the same console text. The second
  // name shows that trailing blanks are printed as given.
  kvo::testing::CapturedRun run;
  EXPECT_RUN_STOP(UTI_ARRET_PREMATURE("FAST_FOURIER_TRANSFORMATION"), EXIT_ABNORMAL);
  EXPECT_RUN_STOP(UTI_ARRET_PREMATURE("ROUTINE   "), EXIT_ABNORMAL);
  EXPECT_EQ(run.console(), " ATTENTION - ARRET PREMATURE : PROCEDURE FAST_FOURIER_TRANSFORMATION\n"
                           " PREVENIR LE GESTIONNAIRE\n"
                           " ATTENTION - ARRET PREMATURE : PROCEDURE ROUTINE   \n"
                           " PREVENIR LE GESTIONNAIRE\n");
  EXPECT_EQ(run.error_file(), run.console());
}

}  // namespace
}  // namespace kvo
