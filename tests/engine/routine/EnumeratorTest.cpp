#include "engine/routine/Enumerator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Errors.h"

namespace engine {
namespace {

Enumerator Inner(int& log) {
  log = log * 10 + 1;
  co_yield nullptr;
  log = log * 10 + 2;
}

Enumerator Outer(int& log) {
  co_yield Inner(log);
  co_yield WaitSeconds{0.5f, true};
  throw std::runtime_error("boom");
}

TEST(Enumerator, StartsLazilyAndYieldsNestedSequencesAndWaits) {
  int log = 0;
  Enumerator outer = Outer(log);
  EXPECT_EQ(log, 0);
  ASSERT_TRUE(outer.MoveNext());
  IEnumerator* inner = outer.Current().Nested();
  ASSERT_NE(inner, nullptr);
  ASSERT_TRUE(inner->MoveNext());
  EXPECT_TRUE(inner->Current().IsNone());
  EXPECT_FALSE(inner->MoveNext());
  EXPECT_EQ(log, 12);
  ASSERT_TRUE(outer.MoveNext());
  ASSERT_NE(outer.Current().Get<WaitSeconds>(), nullptr);
  EXPECT_TRUE(outer.Current().Get<WaitSeconds>()->realtime);
  EXPECT_THROW(outer.MoveNext(), std::runtime_error);
  EXPECT_FALSE(outer.MoveNext());
  EXPECT_TRUE(outer.Done());
  EXPECT_THROW(outer.Reset(), NotSupportedError);
}

}  // namespace
}  // namespace engine
