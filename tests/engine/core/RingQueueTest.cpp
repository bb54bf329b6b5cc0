/*
 * Checks a first-in, first-out queue kept in a ring that grows when full. Order must survive
 * wrapping and growth, and removed elements must be released at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/RingQueue.h"

namespace engine {
namespace {

std::vector<int> Drain(RingQueue<int>& queue) {
  std::vector<int> out;
  while (!queue.empty()) {
    out.push_back(queue.front());
    queue.pop_front();
  }
  return out;
}

TEST(RingQueueTest, KeepsFirstInFirstOutAcrossWrapsAndGrowth) {
  RingQueue<int> queue;
  for (int i = 1; i <= 3; ++i) queue.push_back(i);
  // After two pops, 3 sits in the third of four places. Then 4 fills the last, 5 and 6 wrap to the
  // front, and 7 forces growth with the oldest element in mid-ring.
  queue.pop_front();
  queue.pop_front();
  // Wraps round the first ring of four, then grows while wrapped.
  for (int i = 4; i <= 9; ++i) queue.push_back(i);
  EXPECT_EQ(queue.size(), 7u);
  EXPECT_TRUE(queue.contains(9));
  EXPECT_FALSE(queue.contains(2));
  EXPECT_EQ(Drain(queue), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
  queue.push_back(10);
  queue.clear();
  EXPECT_TRUE(queue.empty());
  queue.push_back(11);
  EXPECT_EQ(Drain(queue), (std::vector<int>{11}));
}

TEST(RingQueueTest, LetsGoOfWhatLeavesIt) {
  RingQueue<std::shared_ptr<int>> queue;
  const auto popped = std::make_shared<int>(1);
  const auto cleared = std::make_shared<int>(2);
  queue.push_back(popped);
  queue.push_back(cleared);
  queue.pop_front();
  // Only the local pointer is left, so popping must also clear the ring's copy, not just move the
  // front on.
  EXPECT_EQ(popped.use_count(), 1);
  EXPECT_FALSE(queue.contains(popped));
  queue.clear();
  EXPECT_EQ(cleared.use_count(), 1);
}

}  // namespace
}  // namespace engine
