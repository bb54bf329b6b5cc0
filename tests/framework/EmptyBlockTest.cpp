/*
 * Checks that an EmptyBlock has no step to run, throws when asked for an element, and stays empty
 * after a reset.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "framework/EmptyBlock.h"

namespace fw {
namespace {

TEST(EmptyBlock, EndsAtEveryStepHasNoElementAndResetsToNothing) {
  EmptyBlock block;
  EXPECT_FALSE(block.MoveNext());
  EXPECT_THROW(block.Current(), engine::InvalidOperationError);
  EXPECT_NO_THROW(block.Reset());
  EXPECT_FALSE(block.MoveNext());
}

}  // namespace
}  // namespace fw
