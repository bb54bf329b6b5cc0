#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "utility/EaseStyle.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/MicroRoutine.h"
#include "viewsystem/MicroRoutineEntry.h"
#include "viewsystem/ViewElementEvent.h"
#include "viewsystem/ViewElementTransform.h"

namespace engine {
class AnimationClip;
class Animator;
class AnimatorController;
class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class Selectable;
class Transform;
}  // namespace engine

namespace vs {

class ViewElementGroup;
class ViewElementPool;
class ViewElementRuntimePool;
class ViewRuntimeOverride;
struct ViewElementEventData;
struct ViewElementNavigationData;
struct ViewElementPropertyOverrideData;

// A reusable piece of screen, instantiated from a template by the pools. A page change tells
// it to go somewhere and show, or to leave; it re-parents and lays itself out, waits its
// delay, plays its transition (a state machine, a group alpha fade, an activation switch or
// custom handlers), calls its hook receivers and, once it has left, goes back to the pool.
// Its routines run on the controller's runner (see UseController); starting one runs its
// first step inside the call.
class ViewElement : public engine::Component {
 public:
  enum class TransitionType : std::int32_t {
    StateMachine = 0,
    GroupAlpha = 1,
    ActiveSwitch = 2,
    Custom = 3,
  };
  enum class StateMachineTransitionType : std::int32_t {
    Direct = 0,   // play the out state by name
    Trigger = 1,  // fire the out trigger
  };

  // A hook receiver. When it is an engine object, `owner` tells whether it still exists, so
  // a receiver destroyed without unregistering is skipped.
  struct LifeCycleReceiver {
    IViewElementLifeCycle* receiver = nullptr;
    engine::Ref<engine::Object> owner;
    bool isObject = false;
  };

  static constexpr const char* ButtonAnimationBoolKey = "IsLoop";

  ViewElement() = default;
  // The copy takes the template's settings and handlers; its run-time state starts afresh.
  ViewElement(const ViewElement& other);
  ~ViewElement() override;

  // Class-wide references, set by the controller at start.
  static inline engine::Ref<ViewElementRuntimePool> runtimePool;
  static inline engine::Ref<ViewElementPool> viewElementPool;
  static inline engine::Ref<engine::Component> viewController;
  // Sets viewController and the runner of every element routine (the controller's
  // microRoutine); the runner is used while the controller exists.
  static void UseController(engine::Component& controller, MicroRoutine& runner);
  // Runs a routine on the controller's runner (its first step at once); none when it ended in
  // that step or there is no controller.
  static MicroRoutineEntry StartMicroRoutine(engine::Enumerator routine);
  static void StopMicroRoutine(MicroRoutineEntry& entry);

  // The selectable controls below the element.
  virtual std::vector<engine::Selectable*> GetSelectables();
  // Runs when the element is created: its group, hook receivers, graphics and loop flag.
  virtual void Setup();
  // Stores the order, stops every running routine of the element, and starts the change-page
  // routine: leave (show false), or go under `parent` with the placement and show. A
  // placement without parent path lays the element out on a page root; none (or one with a
  // path) centres it under `parent`. A shown element moves over TweenTime seconds instead, or
  // leaves and shows again when TweenTime is negative.
  virtual void ChangePage(bool show, engine::Transform* parent = nullptr,
                          const ViewElementTransform* rectData = nullptr,
                          std::int32_t sortingOrder = 0, float TweenTime = 0.0f,
                          float delayIn = 0.0f, bool ignoreTransition = false,
                          bool reshowIfSamePage = false);
  // Stops the show and leave routines and shows the element.
  virtual void OnShow(bool manual = false);
  // Stops the leave routine and starts a leave; NeedPool hands the element back to the pool
  // when it has left, otherwise it is deactivated.
  virtual void OnLeave(bool NeedPool = true, bool ignoreTransition = false);
  // Seconds the leave transition takes, 0 to 2.
  virtual float GetOutDuration();
  // Seconds the show transition takes.
  virtual float GetInDuration();

  void Reshow() { OnShow(false); }
  // Tells every hook receiver that the page change has placed everything.
  void OnChangedPage();
  // Writes the flagged layout values of a placement into the element's layout rectangle.
  void ApplyRectLayout(const ViewElementTransform& placement);
  // Reverts the previous placement's overrides, then applies these.
  void ApplyOverrides(const std::vector<ViewElementPropertyOverrideData>& overrideDatas);
  void RevertOverrides();
  void ApplyEvent(const std::vector<ViewElementEventData>& eventDatas);
  void ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas);
  // Adds a hook receiver unless it is listed already.
  void RegisterLifeCycleObject(IViewElementLifeCycle& obj);
  void UnRegisterLifeCycleObject(IViewElementLifeCycle& obj);
  // Ends the running leave: hides the element and hands it back to the pool or deactivates
  // it. Does nothing when no leave is working.
  void OnLeaveAnimationFinish();

  // Shown and not yet finished leaving.
  bool IsShowed() const { return isShowed_; }

  // Look-ups, cached on first use.
  ViewElementGroup* selfViewElementGroup();
  // The override component, added when missing.
  ViewRuntimeOverride& runtimeOverride();
  engine::RectTransform* rectTransform();
  engine::CanvasGroup* canvasGroup();
  // The state machine on the element, else the first one below it.
  engine::Animator* animator();

  void OnCreated() override;
  void OnDestroyed() override;

  std::int32_t sortingOrder = 0;
  // Identity of the template this instance was made from.
  std::int32_t PoolKey = 0;
  bool IsUnique = false;
  bool hasGroupSetup = false;
  engine::Ref<ViewElementGroup> parentViewElementGroup;
  std::vector<LifeCycleReceiver> lifeCyclesObjects;
  TransitionType transition = TransitionType::StateMachine;
  StateMachineTransitionType stateMachineTransitionType = StateMachineTransitionType::Direct;
  std::string AnimationStateName_In = "In";
  std::string AnimationStateName_Out = "Out";
  std::string AnimationStateName_Loop = "Loop";
  bool isSkipOutAnimation = false;
  bool hasLoopBool = false;
  float canvasInTime = 0.25f;
  float canvasOutTime = 0.25f;
  util::EaseStyle canvasInEase = util::EaseStyle::QuadEaseOut;
  util::EaseStyle canvasOutEase = util::EaseStyle::QuadEaseOut;
  MicroRoutineEntry alphaRoutine;
  ViewElementEvent OnShowHandle;
  ViewElementEvent OnLeaveHandle;
  MicroRoutineEntry changePageRoutine;
  MicroRoutineEntry showRoutine;
  bool OnLeaveWorking = false;
  MicroRoutineEntry leaveRoutine;
  // Called once when the element is queued back to the pool, then cleared.
  std::function<void()> OnBeforeRecoveryToPool;
  bool needPool = true;
  bool DisableObjectOnComplete = true;
  bool DestroyIfNoPool = true;

 private:
  struct ChangePageRequest {
    bool show = false;
    engine::Ref<engine::Transform> parent;
    std::optional<ViewElementTransform> placement;
    float tweenTime = 0.0f;
    float delayIn = 0.0f;
    bool ignoreTransition = false;
    bool reshowIfSamePage = false;
  };
  enum class Hook { BeforeShow, BeforeLeave, StartShow, StartLeave, ChangePage, ChangedPage };
  // The clip found for a state name, kept while the state machine's data stays the same.
  struct ClipLookup {
    bool done = false;
    engine::Ref<engine::AnimatorController> controller;
    std::uint32_t revision = 0;
    std::string state;
    engine::Ref<engine::AnimationClip> clip;
  };

  engine::Enumerator OnChangePageRunner(ChangePageRequest request, std::uint32_t run);
  engine::Enumerator OnShowRunner(bool manual, std::uint32_t run);
  engine::Enumerator OnLeaveRunner(bool NeedPool, bool ignoreTransition, std::uint32_t run);
  engine::Enumerator FadeRunner(float from, float to, float duration, util::EaseStyle ease,
                                std::uint32_t run);
  engine::Enumerator MoveRunner(engine::Vector3 position, engine::Vector3 scale, float duration,
                                bool fixMargins, std::uint32_t run);
  void StartMove(engine::Vector3 position, engine::Vector3 scale, float duration, bool fixMargins);
  // After a move to a new parent: the element's margin fixer, if it has one, applies its
  // margins.
  void ApplyMarginFixer();
  // The overridden values go back to the template's (when the element has overrides).
  void ResetOverridesToDefault();
  // The override component when the element has one, without adding it.
  ViewRuntimeOverride* ExistingOverride();
  // Durations read from content count as 0 unless finite and positive.
  static float Seconds(float value);

  // Removes the change-page, show and leave routines from the runner.
  void NormalizeViewElement();
  void StopRoutine(MicroRoutineEntry& entry, std::uint32_t& run);
  // A shown element goes to a new parent or placement: the layout jumps, except position and
  // scale, which glide over the request's TweenTime.
  void MoveUnder(engine::Transform& parent, const ChangePageRequest& request);
  void LogMissingParent();
  // Re-parents under `parent` keeping the world placement, then lays out with the placement
  // (no parent path) or centres at scale 1.
  void PlaceUnder(engine::Transform& parent, const std::optional<ViewElementTransform>& placement);
  // Calls one hook on a snapshot of the receivers; an error of one is logged and the next
  // runs. False when the element was destroyed by a receiver.
  bool CallHooks(Hook hook, bool show = false);
  void StartShowTransition();
  void StartLeaveTransition(std::uint32_t leaveRun);
  void StartFade(float from, float to, float duration, util::EaseStyle ease);
  // Takes the graphics out of their layers' pointer-target registries.
  void UnregisterGraphics(bool onlyNonTargets);
  // The length of the one clip whose name contains "_" + state; nullopt without one.
  std::optional<float> ClipLength(const std::string& state, ClipLookup& lookup);
  float GroupInDuration();
  float GroupOutDuration();
  // How long a leave waits before it finishes by itself.
  float LeaveWaitTime(bool transitionStarted);

  bool isShowed_ = false;
  // Which request each routine belongs to: stopping one moves its counter on, so a routine
  // that is stepped once more after it was stopped ends without doing anything.
  std::uint32_t changePageRun_ = 0;
  std::uint32_t showRun_ = 0;
  std::uint32_t leaveRun_ = 0;
  std::uint32_t fadeRun_ = 0;
  std::uint32_t moveRun_ = 0;
  MicroRoutineEntry moveRoutine_;
  engine::Ref<ViewElementGroup> _selfViewElementGroup;
  engine::Ref<ViewRuntimeOverride> _runtimeOverride;
  engine::Ref<engine::RectTransform> rectTransform_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  engine::Ref<engine::Animator> animator_;
  ClipLookup inClip_;
  ClipLookup outClip_;
  std::vector<engine::Ref<engine::Graphic>> _allGraphics;
  std::vector<LifeCycleReceiver> hookSnapshot_;
  bool callingHooks_ = false;
  bool measuring_ = false;

  static inline MicroRoutine* runner_ = nullptr;
};

}  // namespace vs
