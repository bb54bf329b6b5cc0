// The routines of ViewElement: change page, show, leave, and the fades and moves they start.
// Every routine notes which request it belongs to (its run number) and ends without doing
// anything once a newer request has replaced it or the element is gone.

#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "utility/EaseUtility.h"
#include "utility/GlobalTimer.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementGroup.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {

namespace {

// The state a leave plays when layer 0 of the animator has no state named by
// AnimationStateName_Out.
constexpr const char* kDisableState = "Disable";

// Clears the routine's entry when the routine ends, unless a newer request owns it by then.
class EntryReset {
 public:
  EntryReset(const engine::Ref<ViewElement>& self, MicroRoutineEntry& entry,
             const std::uint32_t& current, std::uint32_t run)
      : self_(self), entry_(entry), current_(current), run_(run) {}
  EntryReset(const EntryReset&) = delete;
  EntryReset& operator=(const EntryReset&) = delete;
  ~EntryReset() {
    // The entry and the run counter are references into the element, so self_ must be tested
    // before either is touched.
    if (self_ && current_ == run_) entry_ = {};
  }

 private:
  engine::Ref<ViewElement> self_;
  MicroRoutineEntry& entry_;
  const std::uint32_t& current_;
  std::uint32_t run_;
};

// Waits a delay in the global timer's frame time: while the count is below the delay, it adds
// the frame time and the routine waits one frame. A delay of 0 does not wait.
class DelayCounter {
 public:
  explicit DelayCounter(float delay) : delay_(delay) {}
  bool Waits() {
    // With a delay of 0.1 and frames of 0.04, the count passes 0, 0.04 and 0.08, which makes three
    // waits, and ends at 0.12.
    if (!(counter_ < delay_)) return false;
    counter_ += util::GlobalTimer::deltaTime();
    return true;
  }

 private:
  float delay_;
  float counter_ = 0.0f;
};

}  // namespace

// Takes one path per request: leave, show from hidden, show again in place, tween to the new
// place, or leave and come back under the new parent. The hooks run first on every path, and a
// show then needs a live parent.
engine::Enumerator ViewElement::OnChangePageRunner(ChangePageRequest request, std::uint32_t run) {
  const engine::Ref<ViewElement> self(this);
  const EntryReset reset(self, changePageRoutine, changePageRun_, run);
  // Must be asked again after each yield and each call that can run outside code. It tests self
  // first, because reading the counter of a destroyed element would be invalid.
  const auto current = [&] { return self && changePageRun_ == run; };

  if (!CallHooks(Hook::ChangePage, request.show) || !current()) co_return;
  if (!request.show) {
    for (DelayCounter delay(request.delayIn); delay.Waits();) {
      co_yield nullptr;
      if (!current()) co_return;
    }
    OnLeave(true, request.ignoreTransition);
    co_return;
  }
  engine::Transform* parent = request.parent.get();
  if (parent == nullptr) {
    LogMissingParent();
    co_return;
  }
  // isShowed_ is cleared only when a leave finishes, so an element halfway through leaving still
  // counts as shown. Testing OnLeaveWorking as well sends it down this path.
  if (!IsShowed() || OnLeaveWorking) {
    // The element is placed before the delay, so that it is already in position when the show
    // starts.
    PlaceUnder(*parent, request.placement);
    for (DelayCounter delay(request.delayIn); delay.Waits();) {
      co_yield nullptr;
      if (!current()) co_return;
    }
    OnShow(false);
    co_return;
  }
  // An empty parentPath means that the placement itself positions the element under the parent.
  // Such an element goes on even if the parent is unchanged, since its rect may differ; without
  // one, the same parent means there is nothing to move.
  const bool onPageRoot = request.placement && request.placement->parentPath.empty();
  if (!onPageRoot && parent == transform().parent()) {
    if (request.reshowIfSamePage) OnShow(false);
    co_return;
  }
  // A tween time of 0 also comes here and jumps to the target without waiting; a negative one
  // selects the leave and show below.
  if (request.tweenTime >= 0.0f) {
    MoveUnder(*parent, request);
    co_return;
  }
  for (DelayCounter delay(request.delayIn); delay.Waits();) {
    co_yield nullptr;
    if (!current()) co_return;
  }
  // Leaves without going back to the pool: the element comes straight back, with the
  // overrides its new placement has applied.
  OnLeave(false, request.ignoreTransition);
  while (current() && OnLeaveWorking) co_yield nullptr;
  if (!current()) co_return;
  ViewSystemLog::LogWarning("Try to ReShow ", this);
  // The parent may have been destroyed during the frames spent leaving, so it is read again from
  // the request.
  parent = request.parent.get();
  if (parent == nullptr) {
    LogMissingParent();
    co_return;
  }
  PlaceUnder(*parent, request.placement);
  for (DelayCounter delay(request.delayIn); delay.Waits();) {
    co_yield nullptr;
    if (!current()) co_return;
  }
  OnShow(false);
}

void ViewElement::MoveUnder(engine::Transform& parent, const ChangePageRequest& request) {
  transform().SetParent(&parent, true);
  if (request.placement && request.placement->parentPath.empty()) {
    // Position and scale are masked out of a copy, so the rest of the layout applies at once while
    // the tween below brings those two to their targets.
    ViewElementTransform jump = *request.placement;
    jump.rectFlag = WithoutRectFlag(WithoutRectFlag(jump.rectFlag, RectFlag::AnchoredPosition),
                                    RectFlag::LocalScale);
    ApplyRectLayout(jump);
    StartMove(request.placement->rectData.anchoredPosition, request.placement->rectData.localScale,
              request.tweenTime, false);
  } else {
    // Without its own rect data the element moves to zero position and unit scale, the same values
    // PlaceUnder sets directly.
    StartMove(engine::Vector3::zero(), engine::Vector3::one(), request.tweenTime, true);
  }
}

void ViewElement::LogMissingParent() {
  ViewSystemLog::LogError(sceneObject().name() + " does not set the parent for next viewpage.",
                          this);
}

void ViewElement::PlaceUnder(engine::Transform& parent,
                             const std::optional<ViewElementTransform>& placement) {
  transform().SetParent(&parent, true);
  if (placement && placement->parentPath.empty()) {
    ApplyRectLayout(*placement);
    return;
  }
  if (engine::RectTransform* rect = rectTransform()) {
    rect->SetAnchoredPosition3D(engine::Vector3::zero());
  } else {
    transform().SetLocalPosition(engine::Vector3::zero());
  }
  transform().SetLocalScale(engine::Vector3::one());
}

// Runs the before-show hooks, activates the object, shows the group's children, starts the
// element's own transition and runs the start-show hooks. It does not wait for the transition to
// end.
engine::Enumerator ViewElement::OnShowRunner(bool manual, std::uint32_t run) {
  const engine::Ref<ViewElement> self(this);
  const EntryReset reset(self, showRoutine, showRun_, run);
  const auto current = [&] { return self && showRun_ == run; };
  isShowed_ = true;
  if (!CallHooks(Hook::BeforeShow) || !current()) co_return;
  if (!sceneObject().activeSelf()) {
    sceneObject().SetActive(true);
    if (!current()) co_return;
  }
  ViewElementGroup* group = selfViewElementGroup();
  // A manual-only group that is shown automatically is switched off again, and neither its
  // children nor its transition start. The start-show hooks below still run and isShowed_ stays
  // true.
  if (group != nullptr && group->OnlyManualMode && !manual) {
    if (sceneObject().activeSelf()) sceneObject().SetActive(false);
  } else {
    if (group != nullptr) group->OnShowChild();
    if (!current()) co_return;
    StartShowTransition();
  }
  if (!current() || !CallHooks(Hook::StartShow) || !current()) co_return;
  UnregisterGraphics(true);
}

void ViewElement::StartShowTransition() {
  switch (transition) {
    case TransitionType::Custom:
      OnShowHandle.Invoke(ViewElementCallback());
      break;
    case TransitionType::GroupAlpha:
      if (engine::CanvasGroup* group = canvasGroup()) {
        // Set at once, so that the old alpha does not show before the fade's first step.
        group->SetAlpha(0.0f);
        StartFade(0.0f, 1.0f, canvasInTime, canvasInEase);
      }
      break;
    case TransitionType::StateMachine:
      if (engine::Animator* stateMachine = animator()) {
        stateMachine->Play(AnimationStateName_In);
        if (hasLoopBool) stateMachine->SetBool(ButtonAnimationBoolKey, true);
      }
      break;
    case TransitionType::ActiveSwitch:
      // Activating the object in OnShowRunner was the whole transition.
      break;
  }
}

engine::Enumerator ViewElement::OnLeaveRunner(bool NeedPool, bool ignoreTransition,
                                              std::uint32_t run) {
  const engine::Ref<ViewElement> self(this);
  const EntryReset reset(self, leaveRoutine, leaveRun_, run);
  const auto current = [&] { return self && leaveRun_ == run; };
  if (transition == TransitionType::StateMachine && hasLoopBool) {
    if (engine::Animator* stateMachine = animator()) {
      stateMachine->SetBool(ButtonAnimationBoolKey, false);
    }
  }
  // Set before the hooks, because OnLeaveAnimationFinish ignores calls made while this flag is
  // false. needPool is stored for the same method, which may be reached through a custom handler's
  // callback.
  OnLeaveWorking = true;
  needPool = NeedPool;
  if (!CallHooks(Hook::BeforeLeave) || !current()) co_return;
  if (ViewElementGroup* group = selfViewElementGroup()) {
    group->OnLeaveChild(ignoreTransition);
    if (!current()) co_return;
  }
  // An object that is inactive in the hierarchy starts no transition, and LeaveWaitTime is told so
  // when it works out the wait.
  const bool transitionStarted = !ignoreTransition && sceneObject().activeInHierarchy();
  if (transitionStarted) {
    StartLeaveTransition(run);
    if (!current()) co_return;
  }
  if (!ignoreTransition && !isSkipOutAnimation) {
    // A custom handler that finishes early clears OnLeaveWorking, which ends the wait. The
    // start-leave hooks still run after that, and the finish call at the end then returns at once.
    for (DelayCounter out(LeaveWaitTime(transitionStarted)); OnLeaveWorking && out.Waits();) {
      co_yield nullptr;
      if (!current()) co_return;
    }
  }
  if (!CallHooks(Hook::StartLeave) || !current()) co_return;
  leaveRoutine = {};
  OnLeaveAnimationFinish();
}

void ViewElement::StartLeaveTransition(std::uint32_t leaveRun) {
  switch (transition) {
    case TransitionType::Custom: {
      const engine::Ref<ViewElement> self(this);
      // The handler may finish the leave itself; whichever finish comes first counts.
      OnLeaveHandle.Invoke(ViewElementCallback([self, leaveRun] {
        // A callback kept from an older leave must not end a newer one: if it was made for run 3
        // and the counter is now 4, it does nothing.
        if (self && self->leaveRun_ == leaveRun) self->OnLeaveAnimationFinish();
      }));
      break;
    }
    case TransitionType::GroupAlpha: {
      engine::CanvasGroup* group = canvasGroup();
      if (group == nullptr) {
        ViewSystemLog::LogError("No Canvas Group Found on this Object", this);
        break;
      }
      // Starts from the present alpha, so a leave that interrupts a show at 0.4 fades from 0.4 to
      // 0 without a jump.
      StartFade(group->alpha(), 0.0f, canvasOutTime, canvasOutEase);
      break;
    }
    case TransitionType::StateMachine:
      try {
        engine::Animator* stateMachine = animator();
        if (stateMachine == nullptr) break;
        if (stateMachineTransitionType == StateMachineTransitionType::Trigger) {
          stateMachine->ResetTrigger(AnimationStateName_Out);
          stateMachine->SetTrigger(AnimationStateName_Out);
        } else if (stateMachine->HasState(0, AnimationStateName_Out)) {
          stateMachine->Play(AnimationStateName_Out);
        } else {
          stateMachine->Play(kDisableState);
        }
      } catch (const std::exception&) {
        // The state machine's own errors do not stop a leave.
      }
      break;
    case TransitionType::ActiveSwitch:
      break;
  }
}

// Ends a leave, whether called by OnLeaveRunner or by a custom handler's callback. Clearing
// OnLeaveWorking makes the second caller return at once, so the element is queued once per leave.
// Deactivation, queueing and the callback may each destroy the element, hence the repeated tests
// of self.
void ViewElement::OnLeaveAnimationFinish() {
  if (!OnLeaveWorking) return;
  const engine::Ref<ViewElement> self(this);
  isShowed_ = false;
  OnLeaveWorking = false;
  leaveRoutine = {};
  UnregisterGraphics(false);
  if (DisableObjectOnComplete) {
    sceneObject().SetActive(false);
    if (!self) return;
  }
  // A leave that is followed by a new show, as in OnChangePageRunner, stops here and keeps its
  // overrides; so do a group's children.
  if (!needPool) return;
  if (ViewElementRuntimePool* pool = runtimePool.get()) {
    pool->QueueViewElementToRecovery(*this);
    if (!self) return;
    if (OnBeforeRecoveryToPool) {
      // Moved out and cleared before the call, so it runs once, may set a new callback for later,
      // and stays alive even if it destroys the element.
      std::function<void()> callback = std::move(OnBeforeRecoveryToPool);
      OnBeforeRecoveryToPool = nullptr;
      callback();
      if (!self) return;
    }
    ResetOverridesToDefault();
  } else if (DestroyIfNoPool) {
    engine::Destroy(sceneObject());
  }
}

void ViewElement::StartFade(float from, float to, float duration, util::EaseStyle ease) {
  if (util::EaseUtility::Get(ease) == nullptr) {
    ViewSystemLog::LogError("The fade ease " + std::to_string(static_cast<int>(ease)) +
                                " is not an EaseStyle; QuadEaseOut is used.",
                            this);
    ease = util::EaseStyle::QuadEaseOut;
  }
  StopRoutine(alphaRoutine, fadeRun_);
  const std::uint32_t run = fadeRun_;
  MicroRoutineEntry entry = StartMicroRoutine(FadeRunner(from, to, Seconds(duration), ease, run));
  // If a newer fade began while this one was starting, alphaRoutine already belongs to it. This
  // entry is then stopped instead of overwriting the newer one.
  if (fadeRun_ == run) {
    alphaRoutine = std::move(entry);
  } else {
    StopMicroRoutine(entry);
  }
}

engine::Enumerator ViewElement::FadeRunner(float from, float to, float duration,
                                           util::EaseStyle ease, std::uint32_t run) {
  const engine::Ref<ViewElement> self(this);
  const EntryReset reset(self, alphaRoutine, fadeRun_, run);
  const engine::Ref<engine::CanvasGroup> group(canvasGroup());
  // A duration of 0 skips the loop, which avoids dividing by zero and sets the final alpha at
  // once. With 0.2 and frames of 0.1, the steps are 0 and 0.5, and the line after the loop writes
  // the end value.
  for (float elapsed = 0.0f; elapsed < duration; elapsed += util::GlobalTimer::deltaTime()) {
    if (!group) co_return;
    group->SetAlpha(util::EaseUtility::EasedLerp(from, to, elapsed / duration, ease));
    co_yield nullptr;
    if (!self || fadeRun_ != run) co_return;
  }
  // The loop stops short of the full ratio, so the exact target is written here.
  if (group) group->SetAlpha(to);
}

void ViewElement::StartMove(engine::Vector3 position, engine::Vector3 scale, float duration,
                            bool fixMargins) {
  StopRoutine(moveRoutine_, moveRun_);
  const std::uint32_t run = moveRun_;
  MicroRoutineEntry entry =
      StartMicroRoutine(MoveRunner(position, scale, duration, fixMargins, run));
  // As in StartFade, an entry that has already been replaced is stopped and not stored.
  if (moveRun_ == run) {
    moveRoutine_ = std::move(entry);
  } else {
    StopMicroRoutine(entry);
  }
}

engine::Enumerator ViewElement::MoveRunner(engine::Vector3 position, engine::Vector3 scale,
                                           float duration, bool fixMargins, std::uint32_t run) {
  const engine::Ref<ViewElement> self(this);
  const EntryReset reset(self, moveRoutine_, moveRun_, run);
  engine::RectTransform* rect = rectTransform();
  // The start values are read after MoveUnder has set the new parent and applied the rest of the
  // layout, so the tween begins where the element then stands.
  const engine::Vector3 fromPosition =
      rect != nullptr ? rect->anchoredPosition3D() : transform().localPosition();
  const engine::Vector3 fromScale = transform().localScale();
  const auto write = [&](engine::Vector3 at, engine::Vector3 size) {
    if (engine::RectTransform* target = rectTransform()) {
      target->SetAnchoredPosition3D(at);
    } else {
      transform().SetLocalPosition(at);
    }
    transform().SetLocalScale(size);
  };
  constexpr util::EaseStyle kMoveEase = util::EaseStyle::QuadEaseOut;
  for (float elapsed = 0.0f; elapsed < duration; elapsed += util::GlobalTimer::deltaTime()) {
    const float t = elapsed / duration;
    write(util::EaseUtility::EasedLerp(fromPosition, position, t, kMoveEase),
          util::EaseUtility::EasedLerp(fromScale, scale, t, kMoveEase));
    co_yield nullptr;
    // Tested before the next write, which goes through the element and would otherwise touch a
    // destroyed one or disturb a newer move.
    if (!self || moveRun_ != run) co_return;
  }
  write(position, scale);
  // Runs last, so that the move's own writes cannot replace what the fixer sets. MoveUnder asks
  // for it only when the placement brings no rect data of its own.
  if (fixMargins) ApplyMarginFixer();
}

}  // namespace vs
