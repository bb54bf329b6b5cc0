/*
 * Checks that a BlockMonad hands the last value accepted by its inner block to the outer block
 * that yields Do().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BlockMonad.h"
#include "framework/Routine.h"

namespace fw {
namespace {

using engine::Enumerator;

Enumerator AskTwice(IReturn<int>& result) {
  result.Accept(1);
  co_yield nullptr;
  // Replaces the 1 accepted before the yield, so the outer block reads 2.
  result.Accept(2);
}

TEST(BlockMonad, OuterBlockReadsTheResultInTheResumeTheWorkingBlockEnds) {
  std::vector<std::string> log;
  auto outer = [](std::vector<std::string>& log) -> Enumerator {
    BlockMonad<int> answer([](IReturn<int>& result) { return AskTwice(result); });
    // Nothing has been accepted yet, so Result() gives 0.
    log.push_back("before " + std::to_string(answer.Result()));
    co_yield answer.Do();
    log.push_back("got " + std::to_string(answer.Result()));
    log.push_back(answer.Error() ? "error" : "no error");
  };
  Routine routine(outer(log));

  routine.Resume(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"before 0"}));
  // The inner block ends here and the outer one continues within the same resume.
  routine.Resume(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"before 0", "got 2", "no error"}));
  EXPECT_TRUE(routine.Finished());
}

}  // namespace
}  // namespace fw
