/*
 * Carries the request side of a view element: it starts and cancels the change-page, show and
 * leave routines, calls the hook receivers and measures how long transitions last. A request stops
 * the older routines, notes the current run counter and starts a new routine, whose first step
 * runs inside the call. That step can run hooks that destroy the element or make another request,
 * so the starting methods check a reference to the element and the counter before they store the
 * entry. Durations combine the element's own transition with its group's, and bad content values
 * count as 0.
 */
#include "viewsystem/ViewElement.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HookGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/ViewElementGroup.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {

namespace {

// Upper limit in seconds for GetOutDuration, and the full wait given to custom leave handlers.
constexpr float kMaximumOutDuration = 2.0f;
// Seconds taken off an out clip's length, so a 0.5 second clip makes the leave last 0.45 and end
// just before the clip does.
constexpr float kOutClipLead = 0.05f;

// A time handed to ChangePage: a value that is not finite is refused with an error and
// counts as 0.
float RequestTime(float value, const char* what, const engine::Object* context) {
  // Negative values pass through on purpose: a negative TweenTime asks a shown element to leave
  // and show again.
  if (std::isfinite(value)) return value;
  ViewSystemLog::LogError(
      std::string(what) + " of a ChangePage request is not a finite number; 0 is used.", context);
  return 0.0f;
}

bool SameReceiver(const ViewElement::LifeCycleReceiver& entry, const IViewElementLifeCycle& obj) {
  return entry.receiver == &obj;
}

// A receiver object destroyed without unregistering; its address may belong to a new one.
bool Gone(const ViewElement::LifeCycleReceiver& entry) {
  // An empty owner alone proves nothing, since a receiver that is not an engine object never has
  // one; isObject tells the two cases apart.
  return entry.isObject && !entry.owner;
}

}  // namespace

// Members missing from this list, such as the run counters, routine entries, cached look-ups and
// registered receivers, start with their defaults. A new template setting has to be added here, or
// instances will not get it.
ViewElement::ViewElement(const ViewElement& other)
    : engine::Component(other),
      IsUnique(other.IsUnique),
      transition(other.transition),
      stateMachineTransitionType(other.stateMachineTransitionType),
      AnimationStateName_In(other.AnimationStateName_In),
      AnimationStateName_Out(other.AnimationStateName_Out),
      AnimationStateName_Loop(other.AnimationStateName_Loop),
      isSkipOutAnimation(other.isSkipOutAnimation),
      canvasInTime(other.canvasInTime),
      canvasOutTime(other.canvasOutTime),
      canvasInEase(other.canvasInEase),
      canvasOutEase(other.canvasOutEase),
      OnShowHandle(other.OnShowHandle),
      OnLeaveHandle(other.OnLeaveHandle),
      needPool(other.needPool),
      DisableObjectOnComplete(other.DisableObjectOnComplete),
      DestroyIfNoPool(other.DestroyIfNoPool) {}

ViewElement::~ViewElement() = default;

float ViewElement::Seconds(float value) {
  return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

void ViewElement::UseController(engine::Component& controller, MicroRoutine& runner) {
  // runner_ is a plain pointer and cannot tell when its target is gone. The controller reference
  // stands in for that, which is why both are tested before the runner is used.
  viewController = controller;
  runner_ = &runner;
}

MicroRoutineEntry ViewElement::StartMicroRoutine(engine::Enumerator routine) {
  if (runner_ != nullptr && viewController) return runner_->AddRoutine(std::move(routine));
  // Without a controller the routine gets its first step and no more.
  try {
    // True means the routine wanted another step, which nobody would give it. One that finishes in
    // its first step is complete and is not reported.
    if (routine.MoveNext()) {
      ViewSystemLog::LogError(
          "No ViewController runs the routines of view elements; a routine was dropped.");
    }
  } catch (const std::exception& error) {
    ViewSystemLog::LogError(error.what());
  }
  return {};
}

void ViewElement::StopMicroRoutine(MicroRoutineEntry& entry) {
  if (entry && runner_ != nullptr && viewController) runner_->RemoveRoutine(entry);
  // The entry is cleared even when no runner is left, so stopping it a second time does nothing.
  entry = {};
}

void ViewElement::OnCreated() {
  Setup();
}

void ViewElement::OnDestroyed() {
  NormalizeViewElement();
  // NormalizeViewElement does not cover the fade, so it is stopped separately here.
  StopRoutine(alphaRoutine, fadeRun_);
}

std::vector<engine::Selectable*> ViewElement::GetSelectables() {
  return GetComponentsInChildren<engine::Selectable>(true);
}

void ViewElement::Setup() {
  parentViewElementGroup = GetComponentInParent<ViewElementGroup>();
  std::vector<LifeCycleReceiver> receivers;
  for (IViewElementLifeCycle* receiver : GetComponents<IViewElementLifeCycle>()) {
    // The owner reference lets later calls notice that the receiver was destroyed.
    receivers.push_back({receiver, dynamic_cast<engine::Object*>(receiver), true});
  }
  // Receivers below the element that registered already stay, after those on its object.
  for (const LifeCycleReceiver& registered : lifeCyclesObjects) {
    // Gone is tested first because the comparison after it dereferences the receiver, which must
    // not happen for a destroyed one. Receivers found on the object are not added twice.
    if (!Gone(registered) &&
        std::none_of(receivers.begin(), receivers.end(), [&](const LifeCycleReceiver& entry) {
          return SameReceiver(entry, *registered.receiver);
        })) {
      receivers.push_back(registered);
    }
  }
  lifeCyclesObjects = std::move(receivers);
  _allGraphics.clear();
  ViewElementGroup* parentGroup = parentViewElementGroup.get();
  // Graphics are collected only by an element outside any group or one that carries the group
  // itself. For a member of another element's group the list stays empty, and UnregisterGraphics
  // then does nothing.
  if (parentGroup == nullptr || parentGroup == selfViewElementGroup()) {
    for (engine::Graphic* graphic : GetComponentsInChildren<engine::Graphic>(false)) {
      _allGraphics.emplace_back(graphic);
    }
  }
  // Reset first, so that running Setup again after a change of transition or state machine leaves
  // no old flag behind.
  hasLoopBool = false;
  if (transition == TransitionType::StateMachine) {
    engine::Animator* stateMachine = animator();
    hasLoopBool = stateMachine != nullptr && stateMachine->HasParameter(ButtonAnimationBoolKey);
  }
}

void ViewElement::ChangePage(bool show, engine::Transform* parent,
                             const ViewElementTransform* rectData, std::int32_t sortingOrder,
                             float TweenTime, float delayIn, bool ignoreTransition,
                             bool reshowIfSamePage) {
  const engine::HookGuard guard;
  // The first step of the routine may destroy this element; the reference turns empty then, and no
  // member may be touched afterwards.
  const engine::Ref<ViewElement> self(this);
  this->sortingOrder = sortingOrder;
  // Stopping moves the run counters on, so this has to come before the counter is read below. The
  // other way round, the new routine would look stale from the start.
  NormalizeViewElement();
  ChangePageRequest request;
  request.show = show;
  request.parent = parent;
  // The placement is copied because the routine can outlive the caller's data.
  if (rectData != nullptr) request.placement = *rectData;
  request.tweenTime = RequestTime(TweenTime, "TweenTime", this);
  request.delayIn = RequestTime(delayIn, "delayIn", this);
  request.ignoreTransition = ignoreTransition;
  request.reshowIfSamePage = reshowIfSamePage;
  const std::uint32_t run = changePageRun_;
  MicroRoutineEntry entry = StartMicroRoutine(OnChangePageRunner(std::move(request), run));
  // A hook in the first step may have asked for another change. If run was 5 and the inner call
  // moved the counter to 6, the inner entry is already stored and this older one is stopped
  // instead of overwriting it. The reference is tested first, as the counter cannot be read from a
  // destroyed element.
  if (self && changePageRun_ == run) {
    changePageRoutine = std::move(entry);
  } else {
    StopMicroRoutine(entry);
  }
}

void ViewElement::OnShow(bool manual) {
  const engine::HookGuard guard;
  const engine::Ref<ViewElement> self(this);
  // Both counters move on, so a leave in progress cannot finish and hide the element after it was
  // asked to show.
  StopRoutine(showRoutine, showRun_);
  StopRoutine(leaveRoutine, leaveRun_);
  const std::uint32_t run = showRun_;
  MicroRoutineEntry entry = StartMicroRoutine(OnShowRunner(manual, run));
  if (self && showRun_ == run) {
    showRoutine = std::move(entry);
  } else {
    StopMicroRoutine(entry);
  }
}

void ViewElement::OnLeave(bool NeedPool, bool ignoreTransition) {
  const engine::HookGuard guard;
  const engine::Ref<ViewElement> self(this);
  // Written on every leave, so the value copied from the template lasts only until the first one.
  DisableObjectOnComplete = !NeedPool;
  StopRoutine(leaveRoutine, leaveRun_);
  const std::uint32_t run = leaveRun_;
  MicroRoutineEntry entry = StartMicroRoutine(OnLeaveRunner(NeedPool, ignoreTransition, run));
  if (self && leaveRun_ == run) {
    leaveRoutine = std::move(entry);
  } else {
    StopMicroRoutine(entry);
  }
}

void ViewElement::OnChangedPage() {
  CallHooks(Hook::ChangedPage);
}

void ViewElement::NormalizeViewElement() {
  StopRoutine(changePageRoutine, changePageRun_);
  StopRoutine(showRoutine, showRun_);
  StopRoutine(leaveRoutine, leaveRun_);
  // A move still gliding towards the previous placement would pull the element back there.
  StopRoutine(moveRoutine_, moveRun_);
}

void ViewElement::StopRoutine(MicroRoutineEntry& entry, std::uint32_t& run) {
  // The counter moves even when the entry is empty. A routine still in its first step has no
  // stored entry yet, and the counter is the only thing that can mark it as stopped.
  ++run;
  StopMicroRoutine(entry);
}

void ViewElement::RegisterLifeCycleObject(IViewElementLifeCycle& obj) {
  // Destroyed receivers go first: a new object can sit at the address of an old one, would then
  // pass as already listed and would never get its hooks.
  std::erase_if(lifeCyclesObjects, Gone);
  if (std::any_of(lifeCyclesObjects.begin(), lifeCyclesObjects.end(),
                  [&](const LifeCycleReceiver& entry) { return SameReceiver(entry, obj); })) {
    return;
  }
  auto* object = dynamic_cast<engine::Object*>(&obj);
  // A receiver that is not an engine object has no owner to watch, so it must unregister before it
  // is destroyed.
  lifeCyclesObjects.push_back({&obj, object, object != nullptr});
}

void ViewElement::UnRegisterLifeCycleObject(IViewElementLifeCycle& obj) {
  std::erase_if(lifeCyclesObjects,
                [&](const LifeCycleReceiver& entry) { return SameReceiver(entry, obj); });
}

bool ViewElement::CallHooks(Hook hook, bool show) {
  const engine::Ref<ViewElement> self(this);
  // A hook may call hooks of this element again; the inner call takes a list of its own.
  std::vector<LifeCycleReceiver> nested;
  // The outermost call reuses the member buffer and its capacity. A nested call must not, because
  // the outer loop is still walking that buffer.
  std::vector<LifeCycleReceiver>& snapshot = callingHooks_ ? nested : hookSnapshot_;
  const bool outermost = !callingHooks_;
  callingHooks_ = true;
  // Hooks may register or unregister receivers while the loop runs; walking a copy keeps the
  // iteration valid.
  snapshot = lifeCyclesObjects;
  for (const LifeCycleReceiver& entry : snapshot) {
    // Tested right before each call, since an earlier receiver in this pass may have destroyed
    // this one.
    if (entry.isObject && !entry.owner) continue;
    try {
      switch (hook) {
        case Hook::BeforeShow:
          entry.receiver->OnBeforeShow();
          break;
        case Hook::BeforeLeave:
          entry.receiver->OnBeforeLeave();
          break;
        case Hook::StartShow:
          entry.receiver->OnStartShow();
          break;
        case Hook::StartLeave:
          entry.receiver->OnStartLeave();
          break;
        case Hook::ChangePage:
          entry.receiver->OnChangePage(show);
          break;
        case Hook::ChangedPage:
          entry.receiver->OnChangedPage();
          break;
      }
    } catch (const std::exception& error) {
      ViewSystemLog::LogError(error.what(), self ? this : nullptr);
    }
    // The buffer may have died with the element, so the loop ends at once. Callers that get false
    // must not touch the element either.
    if (!self) return false;
  }
  // Only the outermost call gives the buffer back; clearing the flag in a nested call would let
  // the next one overwrite a list still in use.
  if (outermost) {
    callingHooks_ = false;
    snapshot.clear();
  }
  return true;
}

void ViewElement::ApplyRectLayout(const ViewElementTransform& placement) {
  engine::RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  const ViewSystemRectData& data = placement.rectData;
  // A value without its flag is not written: a placement that flags only LocalScale leaves size,
  // anchors and pivot as they were.
  const auto has = [&](RectFlag flag) { return HasRectFlag(placement.rectFlag, flag); };
  if (has(RectFlag::SizeDelta)) rect->SetSizeDelta(data.sizeDelta);
  if (has(RectFlag::AnchoredPosition)) rect->SetAnchoredPosition3D(data.anchoredPosition);
  if (has(RectFlag::AnchorMax)) rect->SetAnchorMax(data.anchorMax);
  if (has(RectFlag::AnchorMin)) rect->SetAnchorMin(data.anchorMin);
  if (has(RectFlag::LocalEulerAngles)) rect->SetLocalEulerAngles(data.localEulerAngles);
  if (has(RectFlag::LocalScale)) rect->SetLocalScale(data.localScale);
  if (has(RectFlag::Pivot)) rect->SetPivot(data.pivot);
}

ViewElementGroup* ViewElement::selfViewElementGroup() {
  // Only a found group is remembered; without one, or after it was destroyed, the next call
  // searches again. hasGroupSetup is set either way.
  if (!_selfViewElementGroup) _selfViewElementGroup = GetComponent<ViewElementGroup>();
  hasGroupSetup = true;
  return _selfViewElementGroup.get();
}

engine::RectTransform* ViewElement::rectTransform() {
  if (!rectTransform_) rectTransform_ = dynamic_cast<engine::RectTransform*>(&transform());
  return rectTransform_.get();
}

engine::CanvasGroup* ViewElement::canvasGroup() {
  if (!canvasGroup_) canvasGroup_ = GetComponent<engine::CanvasGroup>();
  return canvasGroup_.get();
}

engine::Animator* ViewElement::animator() {
  if (!animator_) {
    engine::Animator* found = GetComponent<engine::Animator>();
    if (found == nullptr) found = GetComponentInChildren<engine::Animator>(true);
    animator_ = found;
  }
  return animator_.get();
}

void ViewElement::UnregisterGraphics(bool onlyNonTargets) {
  for (const engine::Ref<engine::Graphic>& graphic : _allGraphics) {
    // With onlyNonTargets, graphics that still accept raycasts stay registered, and only those
    // that have stopped doing so are taken out.
    if (!graphic || (onlyNonTargets && graphic->raycastTarget())) continue;
    if (engine::Canvas* layer = graphic->registeredCanvas()) {
      layer->UnregisterPointerTarget(*graphic);
    }
  }
}

std::optional<float> ViewElement::ClipLength(const std::string& state, ClipLookup& lookup) {
  engine::Animator* stateMachine = animator();
  engine::AnimatorController* controller =
      stateMachine != nullptr ? stateMachine->controller() : nullptr;
  if (controller == nullptr) return std::nullopt;
  // The clip is searched again when the controller, its revision or the state name differs from
  // the last look-up. A search without a match is remembered too, so the clip list is not scanned
  // on every call.
  if (!lookup.done || lookup.controller.get() != controller ||
      lookup.revision != controller->revision() || lookup.state != state) {
    lookup.done = true;
    lookup.controller = controller;
    lookup.revision = controller->revision();
    lookup.state = state;
    lookup.clip = nullptr;
    const std::string part = "_" + state;
    // With more than one match the first one, in the state machine's clip order, counts.
    for (engine::AnimationClip* clip : stateMachine->animationClips()) {
      // The match is a plain substring: state "Out" finds "Panel_Out" but also "Panel_Outro".
      if (clip != nullptr && clip->name().find(part) != std::string::npos) {
        lookup.clip = clip;
        break;
      }
    }
  }
  if (const engine::AnimationClip* clip = lookup.clip.get()) return clip->length();
  return std::nullopt;
}

float ViewElement::GroupInDuration() {
  ViewElementGroup* group = selfViewElementGroup();
  return group != nullptr ? std::max(0.0f, group->GetInDuration()) : 0.0f;
}

float ViewElement::GroupOutDuration() {
  ViewElementGroup* group = selfViewElementGroup();
  return group != nullptr ? std::max(0.0f, group->GetOutDuration()) : 0.0f;
}

float ViewElement::GetInDuration() {
  // A group that lists one of its ancestors as a child would measure itself for ever.
  if (measuring_) return 0.0f;
  measuring_ = true;
  // The longer of group and own transition counts: a group of 0.4 with a canvasInTime of 0.25
  // gives 0.4. Unlike the leave time, the result has no upper limit.
  float duration = GroupInDuration();
  if (transition == TransitionType::GroupAlpha) {
    duration = std::max(duration, Seconds(canvasInTime));
  } else if (transition == TransitionType::StateMachine) {
    if (const std::optional<float> clip = ClipLength(AnimationStateName_In, inClip_)) {
      duration = std::max(duration, Seconds(*clip));
    }
  }
  measuring_ = false;
  return duration;
}

float ViewElement::LeaveWaitTime(bool transitionStarted) {
  // Custom handlers that got the finish operation: the leave waits for theirs, at most as long
  // as any leave lasts, so that a handler's own fade is seen.
  const bool customHandlers =
      transitionStarted && transition == TransitionType::Custom &&
      (OnLeaveHandle.GetPersistentEventCount() > 0 || OnLeaveHandle.listenerCount() > 0);
  // Custom handlers have no known length, so the leave allows them the full 2 seconds. Without
  // handlers, or before the transition has started, the measured duration applies.
  return customHandlers ? kMaximumOutDuration : GetOutDuration();
}

float ViewElement::GetOutDuration() {
  // The flag is shared with GetInDuration; an element reached again while it is being measured
  // adds 0, which ends the recursion.
  if (measuring_) return 0.0f;
  measuring_ = true;
  float duration = GroupOutDuration();
  if (transition == TransitionType::GroupAlpha) {
    duration = std::max(duration, Seconds(canvasOutTime));
  } else if (transition == TransitionType::StateMachine) {
    if (const std::optional<float> clip = ClipLength(AnimationStateName_Out, outClip_)) {
      // A clip shorter than the lead gives a negative number, which loses against the group's
      // value of at least 0: a 0.03 second clip without a group yields 0.
      duration = std::max(duration, Seconds(*clip) - kOutClipLead);
    }
  }
  measuring_ = false;
  // The cap covers the group's time as well, so a group that needs 3 seconds still reports 2.
  return std::clamp(duration, 0.0f, kMaximumOutDuration);
}

}  // namespace vs
