/*
 * Drives an Input through whole World steps and reads back the pointer and key state that results.
 * Events go in through Queue, stay there until the next world.Step applies them, and show in the
 * frame that Step makes. Pressed and released marks last one frame, so each check has to stand
 * right behind the Step it belongs to.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// What a pointer showed in one frame: "-" when it was not there.
std::string Show(const Input& input, int id) {
  // Null covers both a pointer that was never seen and a finger that has lifted, so the two read
  // alike as "-".
  const PointerState* p = input.FindPointer(id);
  if (p == nullptr) return "-";
  // The casts cut off fractions (15.9 would read as 15), so positions used with this helper should
  // be whole numbers.
  std::string text = std::to_string(static_cast<int>(p->position.x)) + "," +
                     std::to_string(static_cast<int>(p->position.y));
  if (p->pressed) text += " pressed";
  if (p->held) text += " held";
  if (p->released) text += " released";
  return text;
}

TEST(InputTest, PressAndReleaseOfOneBatchShowInSuccessiveFramesAndTheFingerLiftsAway) {
  World world;
  Input& input = Input::Of(world);
  input.Queue({Kind::PointerDown, 0, {10, 20}});
  input.Queue({Kind::PointerMove, 0, {15, 25}});
  // The release waits for a frame of its own, or code that polls once per frame would miss the
  // whole tap. Frame 1 applies the down and the move, frame 2 the up, and in frame 3 the finger is
  // gone.
  input.Queue({Kind::PointerUp, 0, {15, 25}});
  // This move belongs to another pointer but was queued behind the delayed release, so it also
  // arrives in frame 2: the queue keeps its order. Unlike a finger, the mouse pointer then stays.
  input.Queue({Kind::PointerMove, kMousePointerId, {3, 4}});
  std::vector<std::string> frames;
  for (int i = 0; i < 3; ++i) {
    world.Step(0.02f);
    frames.push_back(Show(input, 0) + " | " + Show(input, kMousePointerId));
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"15,25 pressed held | -", "15,25 released | 3,4",
                                              "- | 3,4"}));
  EXPECT_EQ(input.queuedCount(), 0u);
}

TEST(InputTest, FingersAreTrackedApartAndStrayEventsOfUnknownFingersAreIgnored) {
  World world;
  Input& input = Input::Of(world);
  input.Queue({Kind::PointerDown, 0, {1, 1}});
  input.Queue({Kind::PointerDown, 1, {2, 2}});
  // Fingers 5 and 6 never went down, so their events must not create pointers and the count stays
  // at 2.
  input.Queue({Kind::PointerMove, 5, {9, 9}});
  input.Queue({Kind::PointerUp, 6, {9, 9}});
  world.Step(0.02f);
  EXPECT_EQ(input.pointers().size(), 2u);
  EXPECT_TRUE(input.anyPressed());
  input.Queue({Kind::PointerUp, 1, {2, 2}});
  world.Step(0.02f);
  EXPECT_EQ(Show(input, 0), "1,1 held");
  EXPECT_EQ(Show(input, 1), "2,2 released");
  EXPECT_FALSE(input.anyPressed());
}

TEST(InputTest, KeysChangeOncePerFrame) {
  World world;
  Input& input = Input::Of(world);
  input.Queue(InputEvent::Key(Kind::KeyDown, KeyCode::Return));
  input.Queue(InputEvent::Key(Kind::KeyUp, KeyCode::Return));
  world.Step(0.02f);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(input.GetKey(KeyCode::Return));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Return));
  world.Step(0.02f);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Return));
  EXPECT_FALSE(input.GetKey(KeyCode::Return));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
  world.Step(0.02f);
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Return));
}

TEST(InputTest, QueueRefusesEventsThatCannotBeApplied) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  World world;
  Input& input = Input::Of(world);
  // One non-finite coordinate is enough for a refusal, in a position or in a scroll amount. Key
  // codes are refused at both ends of the range: None, Count itself, and numbers beyond either.
  const std::vector<InputEvent> refused{
      {Kind::PointerDown, 0, {nan, 0}},
      {Kind::PointerMove, 0, {0, -inf}},
      InputEvent::Scrolled({0, 0}, {inf, 0}),
      InputEvent::Key(Kind::KeyDown, KeyCode::None),
      InputEvent::Key(Kind::KeyDown, KeyCode::Count),
      InputEvent::Key(Kind::KeyDown, static_cast<KeyCode>(99)),
      InputEvent::Key(Kind::KeyUp, static_cast<KeyCode>(-3)),
  };
  for (const InputEvent& event : refused) EXPECT_THROW(input.Queue(event), ArgumentError);
  EXPECT_EQ(input.queuedCount(), 0u);
}

}  // namespace
}  // namespace engine
