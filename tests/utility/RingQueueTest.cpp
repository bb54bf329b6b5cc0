#include <gtest/gtest.h>

#include <vector>

#include "utility/RingQueue.h"

namespace util {
namespace {

TEST(RingQueueTest, KeepsFirstInFirstOutAcrossWrapsAndGrowth) {
  RingQueue<int> queue;
  EXPECT_FALSE(queue.Pop().has_value());
  std::vector<int> out;
  int next = 0;
  // Pushes three and pops two per round, so the items wrap and the buffer grows past 4.
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 3; ++i) queue.Push(next++);
    for (int i = 0; i < 2; ++i) out.push_back(*queue.Pop());
  }
  while (auto item = queue.Pop()) out.push_back(*item);
  std::vector<int> expected(15);
  for (int i = 0; i < 15; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace util
