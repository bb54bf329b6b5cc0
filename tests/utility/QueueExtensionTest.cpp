/*
 * Checks the removal of matching elements from a std::queue, which itself can only drop its front
 * element.
 */
#include <gtest/gtest.h>

#include <queue>
#include <string>
#include <vector>

#include "utility/QueueExtension.h"

namespace {

// Takes the queue by value, so emptying the copy leaves the caller's queue intact for the next
// step.
template <class T>
std::vector<T> Drain(std::queue<T> queue) {
  std::vector<T> items;
  for (; !queue.empty(); queue.pop()) items.push_back(queue.front());
  return items;
}

TEST(QueueExtension, RemovesEveryOccurrenceKeepingOrder) {
  std::queue<int> queue;
  for (int v : {1, 2, 1, 3, 1}) queue.push(v);
  util::QueueExtension::Remove(queue, 1);
  EXPECT_EQ(Drain(queue), (std::vector<int>{2, 3}));
  util::QueueExtension::Remove(queue, 9);
  EXPECT_EQ(Drain(queue), (std::vector<int>{2, 3}));
}

TEST(QueueExtension, RemovesOnlyTheSameObjectForPointers) {
  std::string first = "same";
  std::string second = "same";
  std::queue<const std::string*> queue;
  for (const std::string* p : {&first, &second, &first}) queue.push(p);
  // Both strings hold the same text, but elements are compared as pointers, so second stays. The
  // cast gives the argument the queue's element type.
  util::QueueExtension::Remove(queue, static_cast<const std::string*>(&first));
  EXPECT_EQ(Drain(queue), (std::vector<const std::string*>{&second}));
}

}  // namespace
