/*
 * Checks the registry of named reset routines that reset_all calls to put run state back.
 * Registrations are not undone between tests, so each count starts by setting resets_seen to 0
 * just before reset_all.
 */
#include "core/run_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/channel.h"

namespace kvo {
namespace {

int resets_seen = 0;
void count_reset() { ++resets_seen; }
void other_reset() { resets_seen += 100; }

TEST(RunContext, RegisteredResetIsCalledByResetAll) {
  register_run_context("test counter", &count_reset);
  resets_seen = 0;
  reset_all();
  EXPECT_EQ(resets_seen, 1);
}

TEST(RunContext, NameRegisteredTwiceKeepsItsFirstRoutine) {
  register_run_context("test counter", &count_reset);
  // If the second routine replaced the first, the count below would be 100; if both were kept,
  // 101.
  register_run_context("test counter", &other_reset);
  resets_seen = 0;
  reset_all();
  EXPECT_EQ(resets_seen, 1);
  const std::vector<std::string> names = registered_run_contexts();
  EXPECT_EQ(std::count(names.begin(), names.end(), "test counter"), 1);
}

TEST(RunContext, ChannelsAreListedAndPutBack) {
  const std::vector<std::string> names = registered_run_contexts();
  EXPECT_NE(std::find(names.begin(), names.end(), "channels"), names.end());
  units().open_string(42);
  ASSERT_TRUE(units().is_open(42));
  reset_all();
  EXPECT_FALSE(units().is_open(42));
}

}  // namespace
}  // namespace kvo
