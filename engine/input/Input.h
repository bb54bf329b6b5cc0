#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/PointerState.h"

namespace engine {

class World;

// The pointer and key state of the frame. Raw events (from the window or a script) queue up
// and are applied in the input phase, in order; a pointer or key changes state at most once
// per frame (down, then up), so a press and release that arrive together show as a press in
// one frame and a release in the next, and nothing is lost. A finger's pointer goes away the
// frame after its release; the mouse's stays while it is over the window.
class Input final : public IFrameSystem {
 public:
  Input();

  // The World's input, made on first use.
  static Input& Of(World& world);

  // Queues an event for the next input phase, no earlier than frame `notBeforeFrame`.
  // ArgumentError for a position or scroll that is not finite.
  void Queue(const InputEvent& event, std::int64_t notBeforeFrame = 0);
  // Events still waiting for a later frame.
  std::size_t queuedCount() const { return queue_.size(); }

  void OnInput() override;

  // The pointers of this frame, in the order they appeared.
  const std::vector<PointerState>& pointers() const { return pointers_; }
  // The pointer with that id, or nullptr.
  const PointerState* FindPointer(int id) const;
  // Any pointer went down this frame / is down / went up this frame.
  bool anyPressed() const;
  bool anyHeld() const;

  bool GetKey(KeyCode key) const { return Flag(key, kHeld); }
  bool GetKeyDown(KeyCode key) const { return Flag(key, kPressed); }
  bool GetKeyUp(KeyCode key) const { return Flag(key, kReleased); }

 private:
  struct Queued {
    InputEvent event;
    std::int64_t notBeforeFrame;
  };
  enum : std::uint8_t { kHeld = 1, kPressed = 2, kReleased = 4, kChanged = 8 };

  void BeginFrame();
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& event);
  bool ApplyPointer(const InputEvent& event);
  bool ApplyKey(const InputEvent& event);
  PointerState& PointerFor(int id, Vector2 position);
  bool Flag(KeyCode key, std::uint8_t flag) const;

  std::vector<Queued> queue_;
  std::vector<PointerState> pointers_;
  std::vector<std::uint8_t> pointerChanged_;  // 1 after a transition this frame, per pointer
  std::array<std::uint8_t, static_cast<std::size_t>(KeyCode::Count)> keys_{};
  std::int64_t frame_ = 0;
};

}  // namespace engine
