/*
 * Checks how canvas groups combine down the hierarchy and how a change reaches the listeners
 * below. A setter stores its value, then calls the ICanvasGroupListener components under the
 * group, and these can ask CanvasGroupState::Of for the combined state. Listeners run inside the
 * setter, so one may destroy its own object or write to the same group, and the notice still has
 * to reach the others.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupState.h"
#include "engine/ui/ICanvasGroupListener.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

using test::MakeRect;

class Follower : public Component, public ICanvasGroupListener {
 public:
  void OnCanvasGroupChanged() override {
    ++calls;
    seen = CanvasGroupState::Of(sceneObject());
    // Comes last because it destroys this component too: no member may be touched after it.
    if (destroyHost) DestroyNow(sceneObject());
  }
  int calls = 0;
  bool destroyHost = false;
  CanvasGroupState seen;
};

class CanvasGroupTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndCombineFlags) {
  struct Case {
    const char* name;
    float outerAlpha;
    bool outerInteractable, outerBlocks;
    // The inner group's pointer blocking isn't in the table. It keeps its default, which the
    // expected values show to be on.
    float innerAlpha;
    bool innerInteractable, ignoreParents;
    CanvasGroupState expected;
  } const cases[] = {
      {"both open", 1, true, true, 1, true, false, {1, true, true}},
      {"alphas multiply", 0.5f, true, true, 0.5f, true, false, {0.25f, true, true}},
      {"outer not interactable", 1, false, true, 1, true, false, {1, false, true}},
      {"outer lets the pointer through", 1, true, false, 1, true, false, {1, true, false}},
      {"inner ignores its parents", 0.2f, false, false, 0.5f, true, true, {0.5f, true, true}},
      {"inner not interactable", 1, true, true, 0.8f, false, false, {0.8f, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& outer = MakeRect("Outer");
    RectTransform& inner = MakeRect("Inner", &outer);
    RectTransform& leaf = MakeRect("Leaf", &inner);
    auto& outerGroup = outer.sceneObject().AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(c.outerAlpha);
    outerGroup.SetInteractable(c.outerInteractable);
    outerGroup.SetBlocksRaycasts(c.outerBlocks);
    auto& innerGroup = inner.sceneObject().AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(c.innerAlpha);
    innerGroup.SetInteractable(c.innerInteractable);
    innerGroup.SetIgnoreParentGroups(c.ignoreParents);
    // The leaf has no group, so its state comes from the two above: 0.5 * 0.5 = 0.25. An inner
    // group that ignores its parents gives its own 0.5, not 0.2 * 0.5 = 0.1.
    const CanvasGroupState state = CanvasGroupState::Of(leaf.sceneObject());
    EXPECT_NEAR(state.alpha, c.expected.alpha, 1e-6f);
    EXPECT_EQ(state.interactable, c.expected.interactable);
    EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts);
    // A disabled group counts for nothing.
    innerGroup.SetEnabled(false);
    // Its ignore flag is off along with it, so in that case the outer 0.2 applies again.
    EXPECT_NEAR(CanvasGroupState::Of(leaf.sceneObject()).alpha, c.outerAlpha, 1e-6f);
    DestroyNow(outer.sceneObject());
  }
}

TEST_F(CanvasGroupTest, ChangesReachListenersBelowWithTheNewState) {
  RectTransform& outer = MakeRect("Outer");
  RectTransform& leaf = MakeRect("Leaf", &MakeRect("Middle", &outer));
  auto& follower = leaf.sceneObject().AddComponent<Follower>();
  auto& bystander = MakeRect("Elsewhere").sceneObject().AddComponent<Follower>();
  auto& group = outer.sceneObject().AddComponent<CanvasGroup>();
  // Counted from here because adding the group may already send a notice.
  const int afterEnable = follower.calls;
  group.SetInteractable(false);
  EXPECT_EQ(follower.calls, afterEnable + 1);
  EXPECT_FALSE(follower.seen.interactable);
  // Setting the same value again is no change and sends no notice.
  group.SetInteractable(false);
  EXPECT_EQ(follower.calls, afterEnable + 1);
  group.SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(follower.seen.alpha, 0.25f);
  EXPECT_EQ(bystander.calls, 0);
}

TEST_F(CanvasGroupTest, ListenerDestroyingItsHostDuringTheNoticeIsSafe) {
  RectTransform& outer = MakeRect("Outer");
  auto& group = outer.sceneObject().AddComponent<CanvasGroup>();
  auto& first = MakeRect("First", &outer).sceneObject().AddComponent<Follower>();
  first.destroyHost = true;
  auto& second = MakeRect("Second", &outer).sceneObject().AddComponent<Follower>();
  // The first listener destroys itself within this call, so its reference must not be used
  // afterwards.
  group.SetAlpha(0.5f);
  EXPECT_EQ(outer.childCount(), 1);
  EXPECT_EQ(second.calls, 1);
}

// The group reuses one listener list; a change made from inside a notice must not clear the
// list the outer notice is still walking.
TEST_F(CanvasGroupTest, AListenerChangingTheSameGroupDuringTheNoticeLeavesNoOneOut) {
  RectTransform& outer = MakeRect("Outer");
  auto& group = outer.sceneObject().AddComponent<CanvasGroup>();
  struct Refader : public Component, public ICanvasGroupListener {
    void OnCanvasGroupChanged() override {
      // The check for 0.5 ends the recursion: writing 0.75 sends a nested notice, which comes back
      // here and does nothing.
      if (group->alpha() == 0.5f) group->SetAlpha(0.75f);
    }
    CanvasGroup* group = nullptr;
  };
  MakeRect("First", &outer).sceneObject().AddComponent<Refader>().group = &group;
  auto& second = MakeRect("Second", &outer).sceneObject().AddComponent<Follower>();
  const int before = second.calls;
  // With First called first, its write of 0.75 starts a nested notice that calls the second
  // listener. The outer notice then goes on and calls it again.
  group.SetAlpha(0.5f);
  EXPECT_EQ(second.calls, before + 2) << "both the inner and the outer notice reach it";
  EXPECT_FLOAT_EQ(second.seen.alpha, 0.75f);
  group.SetAlpha(0.2f);
  EXPECT_EQ(second.calls, before + 3);
}

TEST_F(CanvasGroupTest, AlphaIsClampedAndNotANumberRefused) {
  auto& group = MakeRect("Group").sceneObject().AddComponent<CanvasGroup>();
  group.SetAlpha(3.0f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  group.SetAlpha(-1.0f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  // Comparisons with NaN are false, so clamping can't bring it into range. It is refused before
  // anything is stored, and the 0 stays.
  EXPECT_THROW(group.SetAlpha(std::numeric_limits<float>::quiet_NaN()), ArgumentError);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
}

}  // namespace
}  // namespace engine
