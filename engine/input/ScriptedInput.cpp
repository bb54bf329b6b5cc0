/*
 * Turns scripted calls such as a tap, a drag or a key press into the raw events that Input applies
 * in its input phase. A gesture is queued whole, its events stamped with the frames they wait for,
 * so the call returns before the gesture plays out and the world must run on for it to happen.
 * Presses, moves, holds and drags also record where the pointer ended, because a later release is
 * given no position and reads it from there.
 */
#include "engine/input/ScriptedInput.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// Keeps scripted pointers off the mouse's id, which is -1.
void CheckPointer(int pointer) {
  if (pointer < 0) throw ArgumentError("scripted pointers are fingers, with ids from 0");
}

// Zero is refused too: a drag of no steps would queue no move between its press and its release.
void CheckFrames(int frames) {
  if (frames < 1) {
    throw ArgumentError("a hold or drag lasts at least one frame, not " + std::to_string(frames));
  }
}

// Checked before anything is queued, so a refused call leaves no half of itself behind.
void CheckPoint(Vector2 point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
    throw ArgumentError("a scripted position must be finite");
  }
}

}  // namespace

ScriptedInput::ScriptedInput(World& world) : world_(world), input_(Input::Of(world)) {
  // Scripted pointers reach the UI as fingers do.
  EventSystem::Of(world);
}

std::int64_t ScriptedInput::NextFrame() const {
  return world_.clock().frameCount() + 1;
}

// A pointer not seen before starts at a default Vector2. The reference points into positions_, so
// adding another new pointer may invalidate it.
Vector2& ScriptedInput::LastPosition(int pointer) {
  for (auto& [id, position] : positions_) {
    if (id == pointer) return position;
  }
  return positions_.emplace_back(pointer, Vector2()).second;
}

void ScriptedInput::Press(Vector2 at, int pointer) {
  CheckPointer(pointer);
  input_.Queue({Kind::PointerDown, pointer, at}, NextFrame());
  // Recorded after Queue, which throws for a non-finite position, so a refused press leaves the
  // old position in place.
  LastPosition(pointer) = at;
}

void ScriptedInput::MoveTo(Vector2 to, int pointer) {
  CheckPointer(pointer);
  input_.Queue({Kind::PointerMove, pointer, to}, NextFrame());
  LastPosition(pointer) = to;
}

void ScriptedInput::Release(int pointer) {
  CheckPointer(pointer);
  input_.Queue({Kind::PointerUp, pointer, LastPosition(pointer)}, NextFrame());
}

void ScriptedInput::Tap(Vector2 at, int pointer) {
  Hold(at, 1, pointer);
}

void ScriptedInput::Hold(Vector2 at, int frames, int pointer) {
  CheckPoint(at);
  CheckFrames(frames);
  CheckPointer(pointer);
  const std::int64_t start = NextFrame();
  input_.Queue({Kind::PointerDown, pointer, at}, start);
  // With 11 as the next frame and 3 frames, down waits for 11 and up for 14.
  input_.Queue({Kind::PointerUp, pointer, at}, start + frames);
  LastPosition(pointer) = at;
}

void ScriptedInput::Drag(Vector2 from, Vector2 to, int frames, int pointer) {
  CheckPoint(from);
  CheckPoint(to);
  CheckFrames(frames);
  CheckPointer(pointer);
  const std::int64_t start = NextFrame();
  input_.Queue({Kind::PointerDown, pointer, from}, start);
  for (int step = 1; step <= frames; ++step) {
    // From x 0 to 100 in 4 frames with start 11, the moves are to 25, 50, 75 and 100 in frames 12
    // to 15.
    const float t = static_cast<float>(step) / static_cast<float>(frames);
    input_.Queue({Kind::PointerMove, pointer, from + (to - from) * t}, start + step);
  }
  // Shares its frame with the last move but is queued after it, and events apply in order, so the
  // pointer arrives before it lifts.
  input_.Queue({Kind::PointerUp, pointer, to}, start + frames);
  LastPosition(pointer) = to;
}

void ScriptedInput::Scroll(Vector2 at, Vector2 delta) {
  input_.Queue({Kind::Scroll, kMousePointerId, at, delta}, NextFrame());
}

Vector2 ScriptedInput::ScreenCentreOf(std::string_view name) {
  SceneObject* object = SceneObject::Find(name);
  if (object == nullptr) {
    throw InvalidOperationError("no active object named \"" + std::string(name) + "\" to tap");
  }
  const auto* rect = dynamic_cast<const RectTransform*>(&object->transform());
  if (rect == nullptr) {
    throw InvalidOperationError("\"" + std::string(name) + "\" has no layout rectangle to tap");
  }
  // UI world space is screen pixels: the root layer sits on the screen.
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 must be diagonal opposites; their midpoint is then the centre even of a
  // rotated rectangle.
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  return {centre.x, centre.y};
}

void ScriptedInput::TapObject(std::string_view name, int pointer) {
  Tap(ScreenCentreOf(name), pointer);
}

void ScriptedInput::PressKey(KeyCode key) {
  input_.Queue({Kind::KeyDown, kMousePointerId, {}, {}, key}, NextFrame());
}

void ScriptedInput::ReleaseKey(KeyCode key) {
  input_.Queue({Kind::KeyUp, kMousePointerId, {}, {}, key}, NextFrame());
}

void ScriptedInput::TapKey(KeyCode key) {
  PressKey(key);
  input_.Queue({Kind::KeyUp, kMousePointerId, {}, {}, key}, NextFrame() + 1);
}

}  // namespace engine
