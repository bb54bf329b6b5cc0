/*
 * Turns queued key and pointer events into per-frame state. Queue validates and stores an event;
 * OnInput, run in each frame's input phase, clears the last frame's presses, releases and deltas,
 * then applies what is due. Apply returns false when that key or pointer has already changed this
 * frame, and the event then waits, so a press and release queued together show in two successive
 * frames. pointers_ and pointerChanged_ run in parallel and must grow and shrink together.
 */
#include "engine/input/Input.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr std::size_t kReservedEvents = 64;
constexpr std::size_t kReservedPointers = 10;

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Input::Input() {
  queue_.reserve(kReservedEvents);
  pointers_.reserve(kReservedPointers);
  pointerChanged_.reserve(kReservedPointers);
}

Input& Input::Of(World& world) {
  return world.GetOrAddSystem<Input>();
}

void Input::Queue(const InputEvent& event, std::int64_t notBeforeFrame) {
  if (!Finite(event.position) || !Finite(event.scroll)) {
    throw ArgumentError("an input event needs a finite position and scroll");
  }
  if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp) {
    const auto key = static_cast<int>(event.key);
    // ApplyKey indexes keys_ with this value unchecked, so None, Count and anything outside them
    // must be refused here.
    if (key <= static_cast<int>(KeyCode::None) || key >= static_cast<int>(KeyCode::Count)) {
      throw ArgumentError("a key event needs a key");
    }
  }
  queue_.push_back({event, notBeforeFrame});
}

void Input::OnInput() {
  World* world = World::Current();
  // Without a World the frame number counts up by itself, so waiting events still come due.
  frame_ = world != nullptr ? world->clock().frameCount() : frame_ + 1;
  BeginFrame();
  // Events due now apply in order; one that must wait for the next frame holds back every
  // event after it. Events for a later frame stay queued without holding back the due ones
  // behind them, so a long hold or drag does not delay what was queued after it.
  std::size_t kept = 0;
  bool waiting = false;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    const Queued& next = queue_[i];
    const bool due = next.notBeforeFrame <= frame_;
    // With A down, A up and B down all due in frame 5, A goes down, its release is refused, and B
    // waits behind it to keep the order; frame 6 applies both.
    if (due && !waiting) {
      if (Apply(next.event)) continue;
      waiting = true;
    }
    // kept never passes i, so compacting in place overwrites no event still to be read.
    queue_[kept++] = next;
  }
  queue_.resize(kept);
}

void Input::BeginFrame() {
  // Fingers released last frame lift away; the mouse stays.
  for (std::size_t i = pointers_.size(); i-- > 0;) {
    if (pointers_[i].released && pointers_[i].id != kMousePointerId) {
      pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
      pointerChanged_.erase(pointerChanged_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (std::size_t i = 0; i < pointers_.size(); ++i) {
    PointerState& pointer = pointers_[i];
    pointer.pressed = pointer.released = false;
    pointer.delta = pointer.scroll = Vector2();
    pointerChanged_[i] = 0;
  }
  for (std::uint8_t& key : keys_) key &= kHeld;
}

bool Input::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      return ApplyKey(event);
    default:
      return ApplyPointer(event);
  }
}

bool Input::ApplyPointer(const InputEvent& event) {
  const bool down = event.kind == InputEvent::Kind::PointerDown;
  const bool up = event.kind == InputEvent::Kind::PointerUp;
  // A finger exists from its touch to its release; the mouse from its first event.
  if (!down && event.pointerId != kMousePointerId && FindPointer(event.pointerId) == nullptr) {
    return true;
  }
  PointerState& pointer = PointerFor(event.pointerId, event.position);
  const std::size_t index = static_cast<std::size_t>(&pointer - pointers_.data());
  if (down || up) {
    // Tested before position and delta change, so a refused event leaves the pointer untouched and
    // applies whole in a later frame.
    if (pointerChanged_[index] != 0) return false;
    if (down == pointer.held) return true;  // already in that state: nothing to report
    pointerChanged_[index] = 1;
  }
  // Moves within a frame add up: from x 10 to 14 and then to 11 gives 4 - 3 = 1.
  pointer.delta += event.position - pointer.position;
  pointer.position = event.position;
  if (event.kind == InputEvent::Kind::Scroll) pointer.scroll += event.scroll;
  if (down) {
    pointer.held = pointer.pressed = true;
    pointer.pressPosition = event.position;
  }
  if (up) {
    pointer.held = false;
    pointer.released = true;
  }
  return true;
}

bool Input::ApplyKey(const InputEvent& event) {
  std::uint8_t& key = keys_[static_cast<std::size_t>(event.key)];
  const bool down = event.kind == InputEvent::Kind::KeyDown;
  // A repeated down or up is used up without effect, even in the frame of the change; only a real
  // change can be told to wait.
  if (((key & kHeld) != 0) == down) return true;
  if ((key & (kPressed | kReleased)) != 0) return false;
  key = down ? (kHeld | kPressed) : kReleased;
  return true;
}

// The reference points into pointers_, so adding or erasing a pointer can invalidate it.
PointerState& Input::PointerFor(int id, Vector2 position) {
  for (PointerState& pointer : pointers_) {
    if (pointer.id == id) return pointer;
  }
  PointerState& made = pointers_.emplace_back();
  made.id = id;
  // Starting at the event's own position makes the first delta zero, not a jump from the origin.
  made.position = made.pressPosition = position;
  pointerChanged_.push_back(0);
  return made;
}

const PointerState* Input::FindPointer(int id) const {
  for (const PointerState& pointer : pointers_) {
    if (pointer.id == id) return &pointer;
  }
  return nullptr;
}

bool Input::anyPressed() const {
  for (const PointerState& pointer : pointers_) {
    if (pointer.pressed) return true;
  }
  return false;
}

bool Input::anyHeld() const {
  for (const PointerState& pointer : pointers_) {
    if (pointer.held) return true;
  }
  return false;
}

bool Input::Flag(KeyCode key, std::uint8_t flag) const {
  // A negative key would wrap to a huge index, so one bound check covers both ends.
  const auto index = static_cast<std::size_t>(key);
  return index < keys_.size() && (keys_[index] & flag) != 0;
}

}  // namespace engine
