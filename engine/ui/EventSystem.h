#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEventListeners.h"
#include "engine/ui/UiHit.h"

namespace engine {

class Component;
class Input;
struct PointerState;
class SceneObject;
class Selectable;
class World;

// Turns this frame's pointers and keys into UI events, in the events phase. Each pointer is
// tested against the drawing layers' hit testers (pointer-target flags, groups that block
// the pointer); the top-most target's object gets enter and exit as the pointer moves on or
// off it and its parents, and down, up, click, scroll and held go to the nearest listener
// on it or above it. The selected object receives submit (Enter, keypad Enter, Space) and
// the arrow keys. Real and scripted input take the same path.
class EventSystem final : public IFrameSystem {
 public:
  EventSystem();

  // The World's event system, made on first use.
  static EventSystem& Of(World& world);

  void OnEvents() override;

  SceneObject* selected() const { return selected_.get(); }
  // Deselects the old object and selects the new one (nullptr clears). A change asked for
  // while one is being made is refused with a warning.
  void SetSelected(SceneObject* object);
  // The pointer is over a pointer target.
  bool IsPointerOverUi(int pointerId) const;

  // Selectables that are enabled, for navigation.
  void Track(Selectable& selectable);
  void Untrack(Selectable& selectable);
  const std::vector<Selectable*>& selectables() const { return selectables_; }

 private:
  struct PointerTrack {
    int id = 0;
    bool seen = false;
    // The objects under the pointer that got enter, deepest first.
    std::vector<Ref<SceneObject>> entered;
    Ref<SceneObject> pressTarget;
    Ref<SceneObject> clickTarget;
    Ref<SceneObject> heldTarget;
    bool down = false;
  };

  PointerTrack& TrackFor(int id);
  void HandlePointer(const PointerState& pointer);
  void EndTrack(PointerTrack& track);
  SceneObject* TopTarget(Vector2 position);
  // Exits what the pointer left and enters what it is over now (`over` and its parents).
  void UpdateHover(PointerTrack& track, SceneObject* over, const PointerEventInfo& info);
  void Press(PointerTrack& track, SceneObject* over, PointerEventInfo& info);
  void Release(PointerTrack& track, SceneObject* over, PointerEventInfo& info);
  void HandleKeys(const Input& input);
  // Hands the event to every active, enabled L on the object, each guarded.
  template <class L, class Fn>
  void Send(SceneObject* object, Fn&& fn);

  std::vector<PointerTrack> tracks_;
  // The enter chains of ended tracks, emptied, for the next pointer that comes down.
  std::vector<std::vector<Ref<SceneObject>>> spareChains_;
  std::deque<std::vector<Ref<Component>>> scratch_;  // listeners per nesting level of Send
  std::size_t sendDepth_ = 0;
  std::vector<SceneObject*> chain_;
  std::vector<Ref<SceneObject>> leftScratch_;
  std::vector<Ref<SceneObject>> arrivedScratch_;
  std::vector<UiHit> hits_;
  std::vector<Selectable*> selectables_;
  Ref<SceneObject> selected_;
  bool selecting_ = false;
};

}  // namespace engine
