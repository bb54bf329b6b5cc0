#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/ui/TriPosition.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/ViewElementEvent.h"
#include "viewsystem/ViewSystemEvent.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
class VerticalMirror;
}  // namespace engine

namespace vs {
class ViewController;
}

namespace game {

// A short text in a speech bubble that points at a UI element for a few seconds: the element of
// the "MessageBubble" overlay, whose custom transitions call OnShow and OnLeave. It keeps itself
// on screen horizontally and hides after its keep time, on a full-page change, or when another
// overlay leaves.
class UI_MessageBubble : public engine::Component, public vs::IViewElementInjectable {
 public:
  static constexpr const char* kPageName = "MessageBubble";

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> bubbleObject;
  engine::Ref<engine::RectTransform> triObject;
  engine::Ref<engine::VerticalMirror> flippable;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::CanvasGroup> alphaGroup;
  bool isInit = false;
  engine::RoutineHandle hideRunner;
  TriPosition showTriPosition = TriPosition::Up;
  engine::Vector3 showPosition;
  float objectOffect = 0.0f;
  float extraOffect = 0.0f;
  float showDuration = 0.2f;
  float hideDuration = 0.2f;
  float keepDuration = 1.5f;

  // Shows the registered bubble for `target`. Offsets and durations that are not finite, and
  // negative durations, count as 0; an infinite keep time keeps the bubble until it is hidden.
  static void Show(std::string msg, const engine::RectTransform& target, TriPosition triPosition,
                   float yOffset = 0.0f, float showDuration = 0.2f, float hideDuration = 0.2f,
                   float keepDuration = 1.5f);
  // Leaves the "MessageBubble" overlay when it is live.
  static void Hide();

  void Init();
  // Restarts the keep-time countdown.
  void AutoHide();
  // The custom show and leave handlers.
  void OnShow(vs::ViewElementCallback OnComplete);
  void OnLeave(vs::ViewElementCallback OnComplete);
  // Scale 0 and alpha 0.
  void Reset();

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  engine::Enumerator CalculatePosition(TriPosition triPosition);
  // Steps 2 to 7 of the placement, at the root's full size.
  void Place(TriPosition triPosition);
  engine::Enumerator AnimShow();
  engine::Enumerator HideRunner();
  void AnimHide(vs::ViewElementCallback OnComplete);
  void StopShowing();

  engine::Ref<vs::ViewController> subscribed_;
  std::uint32_t pageChangeListener_ = 0;
  std::uint32_t overlayLeaveListener_ = 0;
  engine::RoutineHandle placement_;
  engine::RoutineHandle showAnimation_;
  engine::Sequence showSequence_;
  engine::Tween hideFade_;
};

}  // namespace game
