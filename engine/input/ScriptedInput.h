#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input;
class World;

// Input for tests and the autopilot. It queues the same events a window would, so they
// reach the same hit test and event system as a finger: a cover, a blocking group or a
// non-interactable control stops them just the same. Positions are screen pixels with the
// origin at the bottom left; each call starts at the next frame. Pointer ids are those of
// fingers (0 and up). Non-finite positions and negative frame counts are refused with
// ArgumentError.
class ScriptedInput {
 public:
  explicit ScriptedInput(World& world);

  // Touches down at `at`.
  void Press(Vector2 at, int pointer = 0);
  // Moves a touching pointer to `to`.
  void MoveTo(Vector2 to, int pointer = 0);
  // Lifts the pointer where it is.
  void Release(int pointer = 0);
  // Touches down, and lifts in the next frame.
  void Tap(Vector2 at, int pointer = 0);
  // Touches down and lifts `frames` frames later (at least one).
  void Hold(Vector2 at, int frames, int pointer = 0);
  // Touches down at `from`, moves in a straight line over `frames` frames (at least one)
  // and lifts at `to`.
  void Drag(Vector2 from, Vector2 to, int frames, int pointer = 0);
  // Scrolls by `delta` with the mouse over `at`.
  void Scroll(Vector2 at, Vector2 delta);
  // Taps the centre of the named object's layout rectangle on the screen (the first active
  // object of that name). InvalidOperationError when there is none, or it has no layout
  // rectangle.
  void TapObject(std::string_view name, int pointer = 0);
  // The screen point at the centre of the object's layout rectangle.
  static Vector2 ScreenCentreOf(std::string_view name);

  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Down, and up in the next frame.
  void TapKey(KeyCode key);

 private:
  std::int64_t NextFrame() const;
  Vector2& LastPosition(int pointer);

  World& world_;
  Input& input_;
  std::vector<std::pair<int, Vector2>> positions_;
};

}  // namespace engine
