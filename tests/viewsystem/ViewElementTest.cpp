/*
 * Checks how an element shows, moves and leaves, mostly by calling ChangePage and comparing the
 * logged hooks, the placement and the pool's queue. A hidden element runs its change-page,
 * before-show and start-show hooks. An element already shown glides to its new place, or leaves
 * and shows again if the request asks for that. A leave runs its own hooks, waits its out duration
 * and then puts the element in the queue. Time is stepped with Frames and Seconds, so a test can
 * look just before and just after a change. Later tests cover bad input, overrides, and hooks that
 * destroy the element or start a new request halfway.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"
#include "tests/viewsystem/support/ElementWorld.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementGroup.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewMarginFixer.h"
#include "viewsystem/ViewRuntimeOverride.h"
#include "viewsystem/ViewSystemComponentData.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {
namespace {

using ::testing::ElementsAre;

std::string Prefixed(const std::string& message) {
  return std::string(ViewSystemLog::kPrefix) + message;
}

// True between the end of a leave and the recovery; an element already recovered is free and no
// longer queued. The const_cast is there because a Ref is made from a non-const pointer, and the
// element is not changed through it.
bool Queued(const ElementWorld& w, const ViewElement& element) {
  return w.pool->recycleQueue.Contains(
      engine::Ref<ViewElement>(const_cast<ViewElement*>(&element)));
}

// parentPath keeps its default here. With a parent path set, the element would take its place from
// the parent and not use this position.
ViewElementTransform OnPageRoot(engine::Vector3 position) {
  ViewElementTransform placement;
  placement.rectData.anchoredPosition = position;
  return placement;
}

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A receiver that runs an action on one hook.
class HookAction : public engine::Component, public IViewElementLifeCycle {
 public:
  // A function left empty is skipped by its override, so a test sets just the hooks it needs.
  std::function<void()> onBeforeShow, onStartShow, onBeforeLeave;
  std::function<void(bool)> onChangePage;

  void OnBeforeShow() override {
    if (onBeforeShow) onBeforeShow();
  }
  void OnBeforeLeave() override {
    if (onBeforeLeave) onBeforeLeave();
  }
  void OnStartShow() override {
    if (onStartShow) onStartShow();
  }
  void OnStartLeave() override {}
  void OnChangePage(bool show) override {
    if (onChangePage) onChangePage(show);
  }
  void OnChangedPage() override {}
};

// HookAction does not look for an element by itself, so it is registered by hand. Receivers are
// called in the order of registration, and tests that also attach a recorder depend on which of
// the two comes first.
HookAction& AddAction(ViewElement& element) {
  auto& action = element.sceneObject().AddComponent<HookAction>();
  element.RegisterLifeCycleObject(action);
  return action;
}

TEST(ViewElementTest, ShowsAndLeavesInsideTheCallWithoutDelayAndWaitsItsDelayOtherwise) {
  ElementWorld w;
  ViewElement& element = w.Request("SwitchElement");
  std::vector<std::string> log;
  w.Record(element, log);

  element.ChangePage(true, w.pageRoot);
  // The whole show has run when ChangePage returns, since there is neither a delay nor an
  // animation to wait for.
  EXPECT_THAT(log, ElementsAre("E:ChangePage(true)", "E:BeforeShow", "E:StartShow"));
  EXPECT_TRUE(element.IsShowed());
  EXPECT_TRUE(element.sceneObject().activeSelf());
  EXPECT_EQ(element.transform().parent(), w.pageRoot);

  log.clear();
  element.ChangePage(false);
  EXPECT_THAT(log, ElementsAre("E:ChangePage(false)", "E:BeforeLeave", "E:StartLeave"));
  EXPECT_FALSE(element.IsShowed());
  EXPECT_TRUE(Queued(w, element));
  // The element moves under the holder as soon as its leave ends, although it is still queued and
  // not yet recovered.
  EXPECT_EQ(element.transform().parent(), &w.holder->transform());

  log.clear();
  // The sixth argument is a delay of 0.2 s. The change-page hook and the move to the new parent
  // come at once, while the show and its hooks wait.
  element.ChangePage(true, w.pageRoot, nullptr, 0, 0.0f, 0.2f);
  EXPECT_THAT(log, ElementsAre("E:ChangePage(true)"));
  EXPECT_EQ(element.transform().parent(), w.pageRoot);
  w.Frames(6);
  EXPECT_FALSE(element.IsShowed());
  w.Seconds(0.2f);
  EXPECT_TRUE(element.IsShowed());
}

TEST(ViewElementTest, LeaveWaitsTheOutDurationThenGoesBackToThePool) {
  ElementWorld w;
  ViewElement& element = w.Shown("FadeElement");
  std::vector<std::string> log;
  w.Record(element, log);

  element.ChangePage(false);
  EXPECT_THAT(log, ElementsAre("E:ChangePage(false)", "E:BeforeLeave"));
  EXPECT_TRUE(element.OnLeaveWorking);
  // 0.4 s falls short of the 0.5 s out duration and the next 0.1 s completes it, so the
  // start-leave hook, the hiding and the queueing all belong to that last step.
  w.Seconds(0.4f);
  EXPECT_TRUE(element.IsShowed());
  w.Seconds(0.1f);
  EXPECT_THAT(log, ElementsAre("E:ChangePage(false)", "E:BeforeLeave", "E:StartLeave"));
  EXPECT_FALSE(element.IsShowed());
  EXPECT_FALSE(element.OnLeaveWorking);
  EXPECT_TRUE(Queued(w, element));
}

TEST(ViewElementTest, AShowDuringALeaveStopsTheLeaveAndItsFadeAndTheNextRequestShowsAfresh) {
  ElementWorld w;
  ViewElement& element = w.Shown("FadeElement");
  element.canvasOutTime = 1.0f;  // the fade-out would still run when the fade-in has ended
  // Lets the 0.25 s fade-in finish, so that the leave starts from full alpha.
  w.Seconds(0.3f);
  element.ChangePage(false);
  w.Seconds(0.1f);
  element.OnShow();
  // Runs past the end of the new fade-in and also past the point where the stopped 1 s fade-out
  // would have ended. A fade-out still running would have brought alpha down to 0 by then.
  w.Seconds(1.2f);
  EXPECT_TRUE(element.IsShowed());
  EXPECT_TRUE(element.sceneObject().activeSelf());
  EXPECT_FALSE(Queued(w, element));
  EXPECT_FLOAT_EQ(element.canvasGroup()->alpha(), 1.0f);
  // The stopped leave has not finished, so the element counts as not shown: placed afresh.
  EXPECT_TRUE(element.OnLeaveWorking);
  std::vector<std::string> log;
  w.Record(element, log);
  const ViewElementTransform placement = OnPageRoot({70, 0, 0});
  // The fifth argument is the tween time, which would make a shown element glide for 0.4 s. This
  // one counts as not shown, so it stands at 70 at once and runs its show hooks.
  element.ChangePage(true, w.pageRoot, &placement, 0, 0.4f);
  EXPECT_THAT(log, ElementsAre("E:ChangePage(true)", "E:BeforeShow", "E:StartShow"));
  ExpectNear(element.rectTransform()->anchoredPosition3D(), {70, 0, 0});
}

TEST(ViewElementTest, ALeaveWaitsItsDelayAndThenItsOutDurationUnlessSkipped) {
  // Both times count from the request. With a delay of 0.2 s, the 0.5 s leave starts at 0.2 and
  // hides the element at 0.2 + 0.5 = 0.7. When the out animation is skipped, both times are 0.2,
  // or 0 without a delay.
  struct Case {
    float delayIn;
    bool skipOut;
    float leavingFrom;  // seconds after the request
    float hiddenFrom;
  } const cases[] = {{0.2f, false, 0.2f, 0.7f}, {0.2f, true, 0.2f, 0.2f}, {0.0f, true, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "delay " << c.delayIn << ", skip " << c.skipOut);
    ElementWorld w;
    ViewElement& element = w.Shown("FadeElement");  // out duration 0.5 s
    w.Seconds(0.3f);
    element.isSkipOutAnimation = c.skipOut;
    element.ChangePage(false, nullptr, nullptr, 0, 0.0f, c.delayIn);
    // Steps to `seconds` after the request, counted in whole frames.
    int stepped = 0;
    const auto at = [&](float seconds) {
      // The target frame is rounded from the time since the request, and just the difference is
      // stepped, so rounding errors do not add up over several calls.
      const int frame = static_cast<int>(std::lround(seconds / ElementWorld::kFrameTime));
      w.Frames(frame - stepped);
      stepped = frame;
    };
    // The checks lie 0.05 s before or after a change, so they do not depend on the exact frame in
    // which it happens. A leave that starts at once has no waiting phase to look at, and one that
    // is skipped has no leaving phase, hence the two conditions.
    if (c.leavingFrom > 0.0f) {
      at(c.leavingFrom - 0.05f);
      EXPECT_FALSE(element.OnLeaveWorking);
      EXPECT_TRUE(element.IsShowed());
    }
    if (c.hiddenFrom > c.leavingFrom) {
      at(c.hiddenFrom - 0.05f);
      EXPECT_TRUE(element.OnLeaveWorking);
      EXPECT_TRUE(element.IsShowed());
    }
    at(c.hiddenFrom + 0.05f);
    EXPECT_FALSE(element.IsShowed());
    EXPECT_TRUE(Queued(w, element));
  }
}

TEST(ViewElementTest, EachTransitionKindPlaysItsShowAndLeave) {
  {
    SCOPED_TRACE("state machine, out state by name");
    ElementWorld w;
    ViewElement& element = w.Shown("StateElement");
    engine::Animator& animator = *element.animator();
    // The animator has an IsLoop bool, which the show sets and the leave clears.
    EXPECT_TRUE(element.hasLoopBool);
    EXPECT_EQ(animator.GetCurrentStateName(0), "In");
    EXPECT_TRUE(animator.GetBool("IsLoop"));
    element.ChangePage(false);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Out");
    EXPECT_FALSE(animator.GetBool("IsLoop"));
  }
  {
    SCOPED_TRACE("state machine without the out state");
    ElementWorld w;
    ViewElement& element = w.Shown("StateElement");
    // Names a state the animator does not have; the leave then falls back to the Disable state
    // instead of staying in the shown one.
    element.AnimationStateName_Out = "Gone";
    element.ChangePage(false);
    EXPECT_EQ(element.animator()->GetCurrentStateName(0), "Disable");
  }
  {
    SCOPED_TRACE("state machine, out trigger");
    ElementWorld w;
    ViewElement& element = w.Shown("TriggerElement");
    element.ChangePage(false);
    // The leave just sets the trigger. The animator acts on it as frames pass, so the state is
    // read two frames later.
    EXPECT_TRUE(element.animator()->IsTriggerSet("Out"));
    w.Frames(2);
    EXPECT_EQ(element.animator()->GetCurrentStateName(0), "Out");
  }
  {
    SCOPED_TRACE("group alpha");
    ElementWorld w;
    ViewElement& element = w.Shown("FadeElement");
    engine::CanvasGroup& group = *element.canvasGroup();
    // The show puts alpha at 0 inside the call, and no frame has passed since to raise it.
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    w.Seconds(0.1f);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
    w.Seconds(0.25f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    element.ChangePage(false);
    // Half of the 0.5 s fade-out leaves about half the alpha; the tolerance allows for whole
    // frames.
    w.Seconds(0.25f);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.05f);
    w.Seconds(0.3f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  }
  {
    SCOPED_TRACE("group alpha with an ease that is no EaseStyle");
    ElementWorld w;
    ViewElement& element = w.Request("FadeElement");
    // The fade must still reach full alpha with a value outside the enum, and the error must be
    // logged once, not again in each frame of the fade.
    element.canvasInEase = static_cast<util::EaseStyle>(99);
    LogCapture capture;
    element.ChangePage(true, w.pageRoot);
    w.Seconds(0.25f);
    EXPECT_FLOAT_EQ(element.canvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
  }
  {
    SCOPED_TRACE("group alpha without a group alpha component");
    ElementWorld w;
    ViewElement& element = w.Request("FadeElement");
    // With its group gone, the element has nothing to fade. The show must still complete.
    engine::DestroyNow(*element.GetComponent<engine::CanvasGroup>());
    LogCapture capture;
    element.ChangePage(true, w.pageRoot);
    EXPECT_TRUE(element.IsShowed());
    element.ChangePage(false);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 Prefixed("No Canvas Group Found on this Object")));
    // The logged error must not keep the element on screen: its leave is over by the end of the
    // usual 0.5 s out duration.
    w.Seconds(0.5f);
    EXPECT_FALSE(element.IsShowed());
  }
  {
    SCOPED_TRACE("custom handlers");
    ElementWorld w;
    ViewElement& element = w.Request("CustomElement");
    std::vector<bool> showCallbacks;
    // A show handler receives an empty callback. A leave handler receives a filled one, with which
    // it reports that its own animation is over.
    element.OnShowHandle.AddListener(
        [&](ViewElementCallback done) { showCallbacks.push_back(done.empty()); });
    ViewElementCallback finish;
    element.OnLeaveHandle.AddListener([&](ViewElementCallback done) { finish = done; });
    element.ChangePage(true, w.pageRoot);
    EXPECT_THAT(showCallbacks, ElementsAre(true));
    element.OnLeave(true);
    EXPECT_FALSE(finish.empty());
  }
}

TEST(ViewElementTest, ACustomLeaveHandlerMayFinishItsOwnLeaveButNotANewerOne) {
  ElementWorld w;
  // A custom element with a fading group child: its leave waits 0.3 s.
  ViewElement& element = w.Request("GroupElement");
  element.transition = ViewElement::TransitionType::Custom;
  std::vector<ViewElementCallback> finishes;
  bool finishAtOnce = true;
  element.OnLeaveHandle.AddListener([&](ViewElementCallback done) {
    finishes.push_back(done);
    if (finishAtOnce) done.Invoke();
  });
  element.ChangePage(true, w.pageRoot);
  // The handler finishes from inside its own call, so the leave must be complete when ChangePage
  // returns, without the child's 0.3 s.
  element.ChangePage(false);
  EXPECT_FALSE(element.IsShowed());
  EXPECT_TRUE(Queued(w, element));

  finishAtOnce = false;
  element.ChangePage(true, w.pageRoot);
  element.ChangePage(false);
  // Stops the second leave while its callback is still held in `finishes`; the request after it
  // starts a third leave with a callback of its own.
  element.OnShow();
  element.ChangePage(false);
  ASSERT_EQ(finishes.size(), 3u);
  // The first callback belongs to a leave that has ended and the second to one that was stopped.
  // Neither may end the third leave, which is still running.
  finishes[0].Invoke();
  finishes[1].Invoke();
  EXPECT_TRUE(element.IsShowed());
  EXPECT_TRUE(element.OnLeaveWorking);
  finishes[2].Invoke();
  EXPECT_FALSE(element.IsShowed());
  // Invoked again after its leave has ended, the callback must do nothing; the element stays
  // queued once.
  finishes[2].Invoke();
  EXPECT_EQ(w.pool->recycleQueue.size(), 1u);
  EXPECT_TRUE(Queued(w, element));
}

TEST(ViewElementTest, ACustomLeaveWaitsForItsHandlersFinishForAtMostTwoSeconds) {
  ElementWorld w;
  ViewElement& element = w.Request("CustomElement");
  element.ChangePage(true, w.pageRoot);
  element.ChangePage(false);
  w.Frames(1);
  EXPECT_FALSE(element.IsShowed()) << "without handlers it finishes at once";

  ViewElementCallback finish;
  element.OnLeaveHandle.AddListener([&](ViewElementCallback done) { finish = done; });
  element.ChangePage(true, w.pageRoot);
  element.ChangePage(false);
  w.Frames(30);
  EXPECT_TRUE(element.IsShowed()) << "the handler's own leave is still running";
  // Ends the leave inside the call, without waiting for a frame.
  finish.Invoke();
  EXPECT_FALSE(element.IsShowed());
  EXPECT_TRUE(Queued(w, element));

  // This leave stores a new callback in `finish`, but nobody invokes it, so the time limit has to
  // end the wait.
  element.ChangePage(true, w.pageRoot);
  element.ChangePage(false);
  // 110 frames stay below the 2 s limit and the 15 after them go past it.
  w.Frames(110);
  EXPECT_TRUE(element.IsShowed());
  w.Frames(15);
  EXPECT_FALSE(element.IsShowed()) << "a handler that never finishes is not waited for past 2 s";
}

TEST(ViewElementTest, DurationsFollowTheTransitionKindAndTheGroup) {
  ElementWorld w;
  struct Case {
    const char* name;
    float in;
    float out;
  } const cases[] = {
      {"StateElement", 0.3f, 0.45f},  // out clip 0.5 s less 0.05
      {"FadeElement", 0.25f, 0.5f},  {"SwitchElement", 0.0f, 0.0f},
      {"CustomElement", 0.0f, 0.0f}, {"GroupElement", 0.4f, 0.3f},  // its fading child
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewElement& instance = w.Request(c.name);
    EXPECT_FLOAT_EQ(instance.GetInDuration(), c.in);
    EXPECT_FLOAT_EQ(instance.GetOutDuration(), c.out);
    // The template reports the same out duration as its instance, so the time can be asked for
    // without requesting an element.
    EXPECT_FLOAT_EQ(w.Template(c.name).GetOutDuration(), c.out);
  }

  auto* outClip =
      dynamic_cast<engine::AnimationClip*>(w.world.assets().Find("Tests/VsElement/Element_Out"));
  ASSERT_NE(outClip, nullptr);
  // Less 0.05 s the clip would give 2.95 s, but the out duration is cut off at 2 s.
  outClip->SetLength(3.0f);
  EXPECT_FLOAT_EQ(w.Template("StateElement").GetOutDuration(), 2.0f);

  ViewElement& fade = w.Request("FadeElement");
  // NaN compares false with every number, so a plain range check can let it through, and a wait
  // for an infinite time would never end. These values and negative ones count as 0.
  for (float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f}) {
    fade.canvasInTime = bad;
    EXPECT_FLOAT_EQ(fade.GetInDuration(), 0.0f) << bad;
  }
}

TEST(ViewElementTest, AShownElementPlacedAgainOnThePageRootJumpsItsLayoutAndGlidesItsPosition) {
  ElementWorld w;
  ViewElement& element = w.Request("SwitchElement");
  std::vector<std::string> log;
  w.Record(element, log);
  const ViewElementTransform a = OnPageRoot({100, 50, 0});
  element.ChangePage(true, w.pageRoot, &a);
  engine::RectTransform& rect = *element.rectTransform();
  ExpectNear(rect.anchoredPosition3D(), {100, 50, 0});

  ViewElementTransform b = OnPageRoot({-200, 0, 0});
  b.rectData.sizeDelta = {50, 60};
  b.rectData.anchorMin = {0, 0};
  b.rectData.anchorMax = {1, 1};
  b.rectData.pivot = {0, 1};
  b.rectData.localEulerAngles = {0, 0, 30};
  b.rectData.localScale = {2, 2, 1};
  log.clear();
  // Size, anchors, pivot and rotation take their new values inside the call. Position and scale
  // still hold the old ones when it returns and reach the new ones over 0.4 s. The element does
  // not leave in between, so only the change-page hook runs.
  element.ChangePage(true, w.pageRoot, &b, 0, 0.4f);
  EXPECT_THAT(log, ElementsAre("E:ChangePage(true)"));
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, 50.0f);
  EXPECT_FLOAT_EQ(rect.anchorMax().y, 1.0f);
  EXPECT_FLOAT_EQ(rect.pivot().x, 0.0f);
  EXPECT_NEAR(rect.localEulerAngles().z, 30.0f, 1e-3f);
  ExpectNear(rect.anchoredPosition3D(), {100, 50, 0});
  ExpectNear(rect.localScale(), {1, 1, 1});

  w.Seconds(0.2f);
  // Halfway, the position is checked only to lie between both ends, so the test does not depend on
  // the curve of the movement.
  EXPECT_LT(rect.anchoredPosition3D().x, 100.0f);
  EXPECT_GT(rect.anchoredPosition3D().x, -200.0f);
  w.Seconds(0.2f);
  ExpectNear(rect.anchoredPosition3D(), {-200, 0, 0});
  ExpectNear(rect.localScale(), {2, 2, 1});
  EXPECT_TRUE(element.IsShowed());
}

TEST(ViewElementTest, ANegativeTweenTimeLeavesAndShowsAgainWithoutGoingToThePool) {
  ElementWorld w;
  ViewElement& element = w.Request("FadeElement");
  std::vector<std::string> log;
  w.Record(element, log);
  const ViewElementTransform a = OnPageRoot({100, 0, 0});
  element.ChangePage(true, w.pageRoot, &a);
  log.clear();
  LogCapture capture;

  const ViewElementTransform b = OnPageRoot({0, 300, 0});
  // A tween time below zero asks for a leave and a new show at the target instead of a glide.
  element.ChangePage(true, w.pageRoot, &b, 0, -1.0f);
  EXPECT_THAT(log, ElementsAre("E:ChangePage(true)", "E:BeforeLeave"));
  w.Seconds(0.5f);
  // The out duration of 0.5 s passes after the before-leave hook; then the leave ends and the show
  // at the new place follows in the same step. The change-page hook appears once, because all of
  // this is one request.
  EXPECT_THAT(log, ElementsAre("E:ChangePage(true)", "E:BeforeLeave", "E:StartLeave",
                               "E:BeforeShow", "E:StartShow"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, Prefixed("Try to ReShow ")));
  EXPECT_TRUE(element.IsShowed());
  EXPECT_EQ(element.transform().parent(), w.pageRoot);
  ExpectNear(element.rectTransform()->anchoredPosition3D(), {0, 300, 0});
  // Queued, the pool would take it off the screen at its next recovery.
  EXPECT_FALSE(Queued(w, element));
}

TEST(ViewElementTest, AnElementUnderTheSameCustomParentStaysUnlessItReshows) {
  ElementWorld w;
  ViewElement& element = w.Request("SwitchElement");
  std::vector<std::string> log;
  w.Record(element, log);
  ViewElementTransform underPath;
  // A parent path makes the parent decide the place: the position 40, 40 set below is not used,
  // and the element sits at 0, 0 under otherParent.
  underPath.parentPath = "Other";
  underPath.rectData.anchoredPosition = {40, 40, 0};
  element.ChangePage(true, w.otherParent, &underPath);
  ExpectNear(element.rectTransform()->anchoredPosition3D(), {0, 0, 0});

  log.clear();
  // Under the parent it already has, the element has nowhere to move, so nothing beyond the
  // change-page hook runs.
  element.ChangePage(true, w.otherParent, &underPath, 0, 0.4f);
  EXPECT_THAT(log, ElementsAre("E:ChangePage(true)"));
  log.clear();
  // The last argument asks for a reshow, which runs the show hooks again although the parent is
  // the same.
  element.ChangePage(true, w.otherParent, &underPath, 0, 0.4f, 0.0f, false, true);
  EXPECT_THAT(log, ElementsAre("E:ChangePage(true)", "E:BeforeShow", "E:StartShow"));
}

TEST(ViewElementTest, AMoveStoppedByANewerRequestDoesNotPullTheElementBack) {
  ElementWorld w;
  ViewElement& element = w.Request("SwitchElement");
  const ViewElementTransform a = OnPageRoot({0, 0, 0});
  const ViewElementTransform b = OnPageRoot({500, 0, 0});
  const ViewElementTransform c = OnPageRoot({-100, 0, 0});
  element.ChangePage(true, w.pageRoot, &a);
  element.ChangePage(true, w.pageRoot, &b, 0, 0.4f);
  // Stops 0.1 s into the 0.4 s glide, with the element still on its way to 500.
  w.Seconds(0.1f);
  // Left and placed afresh, as a pooled element taken by the next page.
  element.ChangePage(false);
  element.ChangePage(true, w.pageRoot, &c);
  // Longer than the 0.3 s that were left of the stopped glide, so a move still running would have
  // carried the element to 500 by now.
  w.Seconds(0.5f);
  ExpectNear(element.rectTransform()->anchoredPosition3D(), {-100, 0, 0});
}

TEST(ViewElementTest, GroupChildrenShowAndLeaveWithTheirParentWithoutThePool) {
  ElementWorld w;
  ViewElement& parent = w.Request("GroupElement");
  ViewElementGroup& group = *parent.selfViewElementGroup();
  // Two entries although three elements lie below the parent: a group lists the elements directly
  // under it, and the child of a nested group belongs to that inner group.
  ASSERT_EQ(group.childViewElements.size(), 2u);
  ViewElement& fadeChild = *group.childViewElements[0];
  ViewElement& inner = *group.childViewElements[1];
  ViewElement& innerChild = *inner.selfViewElementGroup()->childViewElements.at(0);
  EXPECT_EQ(fadeChild.name(), "FadeChild");
  EXPECT_EQ(inner.name(), "Inner");
  EXPECT_EQ(innerChild.name(), "InnerChild");

  parent.ChangePage(true, w.pageRoot);
  EXPECT_TRUE(fadeChild.IsShowed());
  EXPECT_TRUE(innerChild.IsShowed());

  parent.ChangePage(false);
  // The parent's out duration is that of its fading child, 0.3 s, so by now the whole tree has
  // left.
  w.Seconds(0.3f);
  for (ViewElement* child : {&fadeChild, &inner, &innerChild}) {
    SCOPED_TRACE(child->name());
    EXPECT_FALSE(child->IsShowed());
    EXPECT_FALSE(child->sceneObject().activeSelf());
    // A child that went to the pool by itself would be taken out of the parent that needs it at
    // the next show. Only the parent is queued, and its children stay with it.
    EXPECT_FALSE(Queued(w, *child));
  }
  EXPECT_TRUE(Queued(w, parent));
}

TEST(ViewElementTest, AManualOnlyGroupStaysHiddenOnPageChangesAndShowsByHand) {
  ElementWorld w;
  ViewElement& element = w.Request("ManualElement");
  element.ChangePage(true, w.pageRoot);
  EXPECT_FALSE(element.sceneObject().activeSelf());
  // The argument marks a show made by hand, which a manual-only group lets through, while the page
  // change above left the object switched off.
  element.OnShow(true);
  EXPECT_TRUE(element.sceneObject().activeSelf());
}

TEST(ViewElementTest, AThrowingReceiverIsLoggedAndTheOthersStillRun) {
  ElementWorld w;
  ViewElement& element = w.Request("SwitchElement");
  // Registered before the recorder, so the recorder's before-show entry proves that the calls went
  // on after the exception.
  AddAction(element).onBeforeShow = [] { throw std::runtime_error("receiver broke"); };
  std::vector<std::string> log;
  w.Record(element, log);
  LogCapture capture;
  element.ChangePage(true, w.pageRoot);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, Prefixed("receiver broke")));
  EXPECT_THAT(log, ElementsAre("E:ChangePage(true)", "E:BeforeShow", "E:StartShow"));
  EXPECT_TRUE(element.IsShowed());
}

// A receiver that is not a ViewElementLifeCycle does not unregister when it is destroyed. Its
// entry must not keep a receiver made afterwards (possibly at the same address) from being
// listed and called.
TEST(ViewElementTest, AReceiverDestroyedWithoutUnregisteringGivesWayToANewOne) {
  ElementWorld w;
  ViewElement& element = w.Request("SwitchElement");
  std::vector<std::string> log;
  engine::DestroyNow(w.Record(element, log, "Old"));
  w.Record(element, log, "New");
  element.ChangePage(true, w.pageRoot);
  EXPECT_THAT(log, ElementsAre("New:ChangePage(true)", "New:BeforeShow", "New:StartShow"));
  // A count of one means that the entry of the destroyed receiver has been removed and not merely
  // passed over.
  EXPECT_EQ(element.lifeCyclesObjects.size(), 1u);
}

TEST(ViewElementTest, AShowWithoutParentIsRefused) {
  ElementWorld w;
  ViewElement& element = w.Request("SwitchElement");
  LogCapture capture;
  // Without a parent there is nowhere to show the element, so the request ends with an error and
  // the element stays hidden.
  element.ChangePage(true, nullptr);
  EXPECT_TRUE(
      capture.Contains(engine::LogLevel::Error,
                       Prefixed("SwitchElement does not set the parent for next viewpage.")));
  EXPECT_FALSE(element.IsShowed());
}

TEST(ViewElementTest, TimesThatAreNotFiniteAreRefusedAndCountAsZero) {
  for (float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    ElementWorld w;
    ViewElement& element = w.Request("SwitchElement");
    LogCapture capture;
    // The bad value is the delay here and the tween time in the second request. Each counts as
    // zero, so both requests take effect inside the call and no frame is stepped.
    element.ChangePage(true, w.pageRoot, nullptr, 0, 0.0f, bad);
    EXPECT_TRUE(element.IsShowed());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);

    const ViewElementTransform target = OnPageRoot({80, 0, 0});
    element.ChangePage(true, w.pageRoot, &target, 0, bad);
    ExpectNear(element.rectTransform()->anchoredPosition3D(), {80, 0, 0});
  }
}

TEST(ViewElementTest, GraphicsThatAreNoPointerTargetsLeaveTheRegistryWhileShownAndAllOnceLeft) {
  ElementWorld w;
  ViewElement& element = w.Shown("StateElement");
  const auto names = [&] {
    std::vector<std::string> found;
    for (engine::Graphic* graphic : w.canvas->pointerTargets()) found.push_back(graphic->name());
    return found;
  };
  // The element also has a Label graphic, which is no pointer target and so must be missing from
  // the list.
  EXPECT_THAT(names(), ElementsAre("Hit"));
  // The seventh argument ends the leave inside the call in spite of the element's 0.45 s out
  // duration, so the list can be read at once.
  element.ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, true);
  EXPECT_TRUE(names().empty());
}

TEST(ViewElementTest, HooksMayDestroyTheElementOrReplaceTheRequest) {
  {
    SCOPED_TRACE("destroyed by its change-page hook");
    ElementWorld w;
    ViewElement& element = w.Request("SwitchElement");
    const engine::Ref<ViewElement> ref(element);
    // Destroys the element while ChangePage is still at work on it, so nothing after the hook may
    // touch the element.
    AddAction(element).onChangePage = [&](bool) { engine::DestroyNow(element.sceneObject()); };
    element.ChangePage(true, w.pageRoot, nullptr, 0, 0.0f, 0.5f);
    EXPECT_FALSE(ref);
    // Steps past the 0.5 s delay, when a show still scheduled for the destroyed element would run.
    w.Seconds(0.6f);
  }
  {
    SCOPED_TRACE("destroyed while its delayed leave waits");
    ElementWorld w;
    ViewElement& element = w.Shown("FadeElement");
    const engine::Ref<ViewElement> ref(element);
    element.ChangePage(false);
    engine::Destroy(element.sceneObject());
    // Longer than the 0.5 s leave, so the moment at which the leave would have ended is passed
    // with the element already gone.
    w.Seconds(0.6f);
    EXPECT_FALSE(ref);
  }
  {
    SCOPED_TRACE("destroyed by its callback before recovery, or by a custom leave handler");
    ElementWorld w;
    ViewElement& pooled = w.Shown("SwitchElement");
    const engine::Ref<ViewElement> pooledRef(pooled);
    // This callback runs before the element is handed to the pool, so the leave has to check
    // afterwards whether the element still exists.
    pooled.OnBeforeRecoveryToPool = [&] { engine::DestroyNow(pooled.sceneObject()); };
    pooled.ChangePage(false);
    EXPECT_FALSE(pooledRef);
    ViewElement& custom = w.Shown("CustomElement");
    const engine::Ref<ViewElement> customRef(custom);
    custom.OnLeaveHandle.AddListener(
        [&](ViewElementCallback) { engine::DestroyNow(custom.sceneObject()); });
    custom.ChangePage(false);
    EXPECT_FALSE(customRef);
    // Gives anything still scheduled for the two destroyed elements the chance to run.
    w.Frames(3);
  }
  {
    SCOPED_TRACE("a leave requested by a show hook wins");
    ElementWorld w;
    ViewElement& element = w.Request("FadeElement");
    HookAction& action = AddAction(element);
    action.onBeforeShow = [&] {
      action.onBeforeShow = nullptr;
      // Arrives while ChangePage(true) is still calling its before-show hooks. The leave is the
      // newer request, so the start-show hook must not follow.
      element.ChangePage(false);
    };
    std::vector<std::string> log;
    w.Record(element, log);
    element.ChangePage(true, w.pageRoot);
    w.Seconds(0.6f);
    // The recorder comes after the receiver that asked for the leave; the show ends there.
    EXPECT_THAT(log, ElementsAre("E:ChangePage(true)", "E:ChangePage(false)", "E:BeforeLeave",
                                 "E:BeforeShow", "E:StartLeave"));
    EXPECT_FALSE(element.IsShowed());
    EXPECT_TRUE(Queued(w, element));
  }
}

TEST(ViewElementTest, OverridesOfAPlacementAreRevertedByTheNextOneAndWhenTheElementGoesBack) {
  ElementWorld w;
  ViewElement& element = w.Request("StateElement");
  auto* label = element.transform().Find("Label")->sceneObject().GetComponent<engine::Graphic>();
  // Builds a list with one override, which sets the m_Color property of Label from hex digits in
  // the order red, green, blue, alpha: FF0000FF becomes (1, 0, 0, 1), opaque red.
  const auto overrideColor = [](const char* hex) {
    ViewElementPropertyOverrideData data;
    data.targetTransformPath = "Label";
    data.targetComponentType = "Engine.UI.Graphic";
    data.targetPropertyName = "m_Color";
    data.Value.s_Type = S_Type::_color;
    data.Value.StringValue = hex;
    return std::vector<ViewElementPropertyOverrideData>{data};
  };
  // Read before the first override, as the value that each revert has to bring back.
  const engine::Color templateColor = label->color();

  element.ApplyOverrides(overrideColor("FF0000FF"));
  element.ChangePage(true, w.pageRoot);
  EXPECT_EQ(label->color(), engine::Color(1, 0, 0, 1));
  element.ApplyOverrides(overrideColor("00FF00FF"));
  EXPECT_EQ(label->color(), engine::Color(0, 1, 0, 1));
  // An empty list only reverts. The template's colour must return and not red, so applying green
  // must not have taken the overridden red for the original value.
  element.ApplyOverrides({});
  EXPECT_EQ(label->color(), templateColor);

  element.ApplyOverrides(overrideColor("0000FFFF"));
  // The leave reverts too; otherwise the next user of this instance would get a blue label.
  element.ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, true);
  EXPECT_EQ(label->color(), templateColor);

  // An element without overrides gets no override component.
  ViewElement& plain = w.Shown("SwitchElement");
  plain.ChangePage(false);
  EXPECT_EQ(plain.GetComponent<ViewRuntimeOverride>(), nullptr);
}

// Runs its callback when its object is switched on again.
class OnEnabledHook : public engine::Component {
 public:
  std::function<void()> onEnabled;
  void OnEnabled() override {
    if (onEnabled) onEnabled();
  }
};

TEST(ViewElementTest, ARevertWhoseHookDestroysTheOverrideComponentEndsSafely) {
  ElementWorld w;
  ViewElement& element = w.Request("StateElement");
  engine::SceneObject& label = element.transform().Find("Label")->sceneObject();
  // Overrides the active flag of the Label object itself with False, so reverting it later
  // switches the object on and runs OnEnabled on its components.
  ViewElementPropertyOverrideData hide;
  hide.targetTransformPath = "Label";
  hide.targetComponentType = "Engine.SceneObject";
  hide.targetPropertyName = "m_IsActive";
  hide.Value.s_Type = S_Type::_bool;
  hide.Value.StringValue = "False";
  element.ApplyOverrides({hide});
  element.ChangePage(true, w.pageRoot);
  ASSERT_FALSE(label.activeSelf());

  // Added while the label is switched off, so its OnEnabled does not run until the revert.
  auto& hook = label.AddComponent<OnEnabledHook>();
  const engine::Ref<ViewRuntimeOverride> overrides(*element.GetComponent<ViewRuntimeOverride>());
  // Destroys the override component in the middle of its own revert. Once the hook returns, the
  // revert must no longer use that component's state.
  hook.onEnabled = [&] { engine::DestroyNow(*overrides); };
  element.ApplyOverrides({});  // the revert switches the label on, and its hook ends the overrides
  EXPECT_FALSE(overrides);
  EXPECT_TRUE(label.activeSelf());
}

TEST(ViewElementTest, AnElementMovedToANewParentReappliesItsMarginsWhenTheMoveEnds) {
  ElementWorld w;
  ViewElement& element = w.Request("SwitchElement");
  auto& fixer = element.sceneObject().AddComponent<ViewMarginFixer>();
  // As the checks at the end show, the pairs stand for top 10, bottom 20, right 30 and left 40,
  // each with its own switch.
  fixer.margin = {true, 10, true, 20, true, 30, true, 40};
  element.ChangePage(true, w.pageRoot);
  engine::RectTransform& rect = *element.rectTransform();
  // Sets the offsets to 0 after the show, so the margins found at the end must have been applied
  // again by the move.
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});

  // The margins must wait for the end of the 0.2 s move to the new parent, so the left offset is
  // still 0 straight after the call.
  element.ChangePage(true, w.otherParent, nullptr, 0, 0.2f);
  EXPECT_FLOAT_EQ(rect.offsetMin().x, 0.0f);
  w.Seconds(0.2f);
  EXPECT_FLOAT_EQ(rect.offsetMin().x, 40.0f);
  EXPECT_FLOAT_EQ(rect.offsetMin().y, 20.0f);
  // Offsets from the upper right corner point inwards when negative, so the margins of 30 and 10
  // appear as -30 and -10.
  EXPECT_FLOAT_EQ(rect.offsetMax().x, -30.0f);
  EXPECT_FLOAT_EQ(rect.offsetMax().y, -10.0f);
}

}  // namespace
}  // namespace vs
