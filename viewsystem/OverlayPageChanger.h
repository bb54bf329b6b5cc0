#pragma once

#include <memory>
#include <string>

#include "viewsystem/PageChanger.h"

namespace vs {

// An overlay request: Show runs ViewControllerBase::ShowOverlayViewPage and Leave runs
// LeaveOverlayViewPage with the changer's fields.
class OverlayPageChanger final : public PageChanger {
 public:
  // Sets the class-wide controller and resets.
  static std::shared_ptr<OverlayPageChanger> Create(
      const engine::Ref<ViewControllerBase>& controller);

  // Also replay off, transition on, tween time 0.4.
  void Reset() override;

  OverlayPageChanger& SetPage(std::string targetPageName);
  OverlayPageChanger& OnStart(Callback cb);
  OverlayPageChanger& OnComplete(Callback cb);
  OverlayPageChanger& SetWaitPreviousPageFinish(bool wait);
  OverlayPageChanger& SetIgnoreTimeScale(bool ignoreTimeScale);
  OverlayPageChanger& SetReplayWhileSamePage(bool replay);
  OverlayPageChanger& SetIgnoreTransition(bool ignoreTransition);
  OverlayPageChanger& SetTweenTime(float tweenTime);
  // An overlay has no "changed" step: always an InvalidOperationError.
  [[noreturn]] OverlayPageChanger& _OnChanged(Callback cb);

  engine::RoutineHandle _Show() override;
  // Sends the leave request: the handle of its routine, or an empty one when refused.
  engine::RoutineHandle Leave();
  // The same, as a wait object hosted by the controller.
  std::shared_ptr<util::WaitForStandardWait> Leave(bool customYieldInstruction);

  bool _replayWhileSamePage = false;
  bool _ignoreTransition = false;
  float _tweenTime = 0.4f;

  // Only Create makes changers.
  explicit OverlayPageChanger(Key) {}
};

}  // namespace vs
