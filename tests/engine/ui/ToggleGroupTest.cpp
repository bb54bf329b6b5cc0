/*
 * Checks the rule that a toggle group keeps at most one of its toggles on, and the order in which
 * listeners hear of a change. The fixture puts three toggles in one group and writes each
 * notification to a shared log, so a test can compare the whole sequence after setting toggles in
 * code or tapping them. Taps take effect only when frames are run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/ControlTestObjects.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
using test::ControlWorld;

class ToggleGroupTest : public ::testing::Test {
 protected:
  ToggleGroupTest() {
    group = &ui.root().sceneObject().AddComponent<ToggleGroup>();
    for (const char* name : {"A", "B", "C"}) {
      // The count of toggles made so far sets the height, 0, 300 and 600, so a tap on one does not
      // fall on another.
      Toggle& toggle = ui.Make<Toggle>(name, {0, static_cast<float>(toggles.size()) * 300.0f});
      toggle.SetGroup(group);
      // The name is captured by value as a pointer to a string literal, which outlives the loop
      // and the listener.
      toggle.onValueChanged().AddListener(
          [this, name](bool on) { log.push_back(std::string(name) + (on ? " on" : " off")); });
      toggles.push_back(&toggle);
    }
  }
  Toggle& A() { return *toggles[0]; }
  Toggle& B() { return *toggles[1]; }

  ControlWorld ui;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  Lines log;
};

// A goes off and reports it before B reports being on, so a listener to B already finds A off.
TEST_F(ToggleGroupTest, PickingAnotherTurnsTheFirstOffAndNotifiesItBeforeTheNewOne) {
  A().SetIsOn(true);
  ui.script.TapObject("B");
  ui.Frames(2);
  EXPECT_EQ(log, (Lines{"A on", "A off", "B on"}));
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{&B()});
}

// The first tap on A changes nothing and logs nothing. After switching off is allowed, the same
// tap turns it off, which leaves the group with none on.
TEST_F(ToggleGroupTest, TheToggleThatIsOnStaysOnUnlessSwitchingOffIsAllowed) {
  A().SetIsOn(true);
  ui.script.TapObject("A");
  ui.Frames(2);
  EXPECT_TRUE(A().isOn());
  group->SetAllowSwitchOff(true);
  ui.script.TapObject("A");
  ui.Frames(2);
  EXPECT_FALSE(A().isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log, (Lines{"A on", "A off"}));
}

TEST_F(ToggleGroupTest, SettingWithoutNotifyKeepsTheGroupRuleAndCallsNoOne) {
  A().SetIsOnWithoutNotify(true);
  B().SetIsOnWithoutNotify(true);
  EXPECT_FALSE(A().isOn()) << "the group still keeps one on";
  EXPECT_TRUE(B().isOn());
  // Passing false keeps the listeners quiet; the call without an argument further down notifies
  // them.
  group->SetAllTogglesOff(false);
  EXPECT_FALSE(group->AnyTogglesOn()) << "all off, even without allowSwitchOff";
  EXPECT_TRUE(log.empty());
  B().SetIsOn(true);
  group->SetAllTogglesOff();
  EXPECT_EQ(log, (Lines{"B on", "B off"}));
}

// Turning B on first turns A off, and A's listener destroys B in the middle of that call. SetIsOn
// must notice that its toggle is gone and stop, so the log has no "B on".
TEST_F(ToggleGroupTest, ListenerThatDestroysTheNewToggleWhileTheOldTurnsOffIsSafe) {
  A().SetIsOn(true);
  // Tests false once its object is destroyed, so the test can ask about B afterwards without
  // touching it.
  const Ref<Toggle> b(&B());
  A().onValueChanged().AddListener([&](bool on) {
    if (!on) DestroyNow(b->sceneObject());
  });
  B().SetIsOn(true);
  EXPECT_FALSE(b);
  EXPECT_FALSE(A().isOn());
  EXPECT_EQ(log, (Lines{"A on", "A off"}));
}

// Turning A on must not switch the loner off, and switching the loner off must not disturb the
// group.
TEST_F(ToggleGroupTest, ToggleOutsideTheGroupIsLeftAlone) {
  Toggle& loner = ui.Make<Toggle>("Loner", {300, 0});
  loner.SetIsOn(true);
  A().SetIsOn(true);
  loner.SetIsOn(false);
  EXPECT_TRUE(A().isOn());
  EXPECT_FALSE(loner.isOn()) << "a toggle of no group switches off freely";
}

}  // namespace
}  // namespace engine
