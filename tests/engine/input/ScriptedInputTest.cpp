/*
 * Checks frame by frame what scripted gestures do to the Input of the same World. A call on the
 * script only plans the gesture; world.Step plays it, and the tests look at the pointers after
 * each step. Each call starts at the next frame and not behind the call before it, so gestures of
 * several pointers overlap.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

TEST(ScriptedInputTest, DragPressesMovesEachFrameAndLiftsAtTheEnd) {
  World world;
  ScriptedInput script(world);
  // Three moves of 10 follow the press at x 0, giving 0, 10, 20, 30. The lift falls into the frame
  // of the last move, so held is already false at 30, and -1 marks the frame without a pointer.
  script.Drag({0, 0}, {30, 60}, 3);
  const Input& input = Input::Of(world);
  std::vector<float> xs;
  std::vector<bool> held;
  for (int i = 0; i < 5; ++i) {
    world.Step(0.02f);
    const PointerState* p = input.FindPointer(0);
    xs.push_back(p != nullptr ? p->position.x : -1.0f);
    held.push_back(p != nullptr && p->held);
  }
  EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 30, -1}));
  EXPECT_EQ(held, (std::vector<bool>{true, true, true, false, false}));
}

TEST(ScriptedInputTest, HoldKeepsThePointerDownForItsFrames) {
  World world;
  // With one frame already gone, the hold must count from the present frame and not from the start
  // of the World.
  world.Step(0.02f);
  ScriptedInput script(world);
  script.Hold({5, 5}, 2, 1);
  const Input& input = Input::Of(world);
  world.Step(0.02f);
  EXPECT_TRUE(input.FindPointer(1)->pressed);
  world.Step(0.02f);
  EXPECT_TRUE(input.FindPointer(1)->held);
  world.Step(0.02f);
  EXPECT_TRUE(input.FindPointer(1)->released);
}

TEST(ScriptedInputTest, CallsAfterALongHoldOrDragStillStartAtTheNextFrame) {
  World world;
  ScriptedInput script(world);
  script.Hold({5, 5}, 10, 0);
  script.Drag({0, 0}, {40, 0}, 10, 1);
  script.Tap({7, 7}, 2);
  script.TapKey(KeyCode::Return);
  const Input& input = Input::Of(world);
  world.Step(0.02f);
  ASSERT_NE(input.FindPointer(2), nullptr);
  EXPECT_TRUE(input.FindPointer(2)->pressed);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
  world.Step(0.02f);
  EXPECT_TRUE(input.FindPointer(2)->released);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
  EXPECT_TRUE(input.FindPointer(0)->held);
  // The drag covers 40 in 10 frames, 4 per frame, and the second frame is its first move.
  EXPECT_EQ(input.FindPointer(1)->position.x, 4.0f);
}

TEST(ScriptedInputTest, RefusesWhatNoFingerCanDo) {
  World world;
  ScriptedInput script(world);
  EXPECT_THROW(script.Hold({0, 0}, 0), ArgumentError);
  EXPECT_THROW(script.Drag({0, 0}, {1, 1}, -2), ArgumentError);
  EXPECT_THROW(script.Press({0, 0}, -1), ArgumentError);
  EXPECT_THROW(script.Tap({std::numeric_limits<float>::quiet_NaN(), 0}), ArgumentError);
  // The start is valid and only the end is infinite, so both must be checked before anything is
  // queued.
  EXPECT_THROW(script.Drag({0, 0}, {std::numeric_limits<float>::infinity(), 0}, 2), ArgumentError);
  EXPECT_EQ(Input::Of(world).queuedCount(), 0u);
}

}  // namespace
}  // namespace engine
