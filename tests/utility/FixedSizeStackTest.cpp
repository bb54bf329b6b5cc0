/*
 * Checks a stack with a fixed limit: pushing onto a full one discards the oldest item, and reading
 * an empty one raises an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "utility/FixedSizeStack.h"

namespace {

using util::FixedSizeStack;

std::vector<int> Items(const FixedSizeStack<int>& stack) {
  // Iteration runs from the top down, so the newest item comes first.
  return {stack.begin(), stack.end()};
}

TEST(FixedSizeStack, FullStackDropsBottomThenEmptyPopRaises) {
  FixedSizeStack<int> stack(2);
  stack.Push(1);
  stack.Push(2);
  stack.Push(3);
  EXPECT_EQ(Items(stack), (std::vector<int>{3, 2}));
  EXPECT_EQ(stack.Count(), 2);
  EXPECT_EQ(stack.Pop(), 3);
  EXPECT_EQ(stack.Pop(), 2);
  // The unary plus turns both lambdas into plain function pointers of one type, which the braced
  // list needs.
  for (auto op :
       {+[](FixedSizeStack<int>& s) { s.Pop(); }, +[](FixedSizeStack<int>& s) { s.Peek(); }}) {
    try {
      op(stack);
      ADD_FAILURE() << "expected an error on the empty stack";
    } catch (const engine::InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), "The Stack is empty");
    }
  }
}

TEST(FixedSizeStack, IsTopAndContainsCompareByValue) {
  FixedSizeStack<std::string> stack(3);
  // An empty stack must not match even a default-constructed value.
  EXPECT_FALSE(stack.IsTop(""));
  EXPECT_FALSE(stack.Contains(""));
  stack.Push("a");
  stack.Push("b");
  EXPECT_TRUE(stack.IsTop(std::string("b")));
  EXPECT_FALSE(stack.IsTop("a"));
  EXPECT_TRUE(stack.Contains("a"));
  // Peek leaves the item in place.
  EXPECT_EQ(stack.Peek(), "b");
  stack.Clear();
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_FALSE(stack.Contains("a"));
}

TEST(FixedSizeStack, RejectsLimitBelowOne) {
  for (int limit : {0, -1}) {
    EXPECT_THROW(FixedSizeStack<int>{limit}, engine::ArgumentOutOfRangeError) << limit;
  }
}

}  // namespace
