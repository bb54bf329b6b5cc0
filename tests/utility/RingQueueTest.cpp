#include <gtest/gtest.h>

#include <vector>

#include "utility/RingQueue.h"

namespace util {
namespace {

TEST(RingQueueTest, KeepsFirstInFirstOutAcrossWrapsAndGrowth) {
  RingQueue<int> queue;
  std::vector<int> out;
  int next = 0;
  // Pushes three and pops two per round, so the items wrap and the buffer grows past 4.
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 3; ++i) queue.Enqueue(next++);
    for (int i = 0; i < 2; ++i) out.push_back(queue.Dequeue());
  }
  EXPECT_TRUE(queue.Contains(14));
  EXPECT_FALSE(queue.Contains(9));
  while (!queue.empty()) out.push_back(queue.Dequeue());
  std::vector<int> expected(15);
  for (int i = 0; i < 15; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace util
