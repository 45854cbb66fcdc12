// The main program of every test program: each test starts from the module
// states as they are at load, whatever the tests before it left behind.
#include <gtest/gtest.h>

#include "core/run_context.h"

namespace {

class ResetRunContexts : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { kvo::reset_all(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetRunContexts);
  return RUN_ALL_TESTS();
}
