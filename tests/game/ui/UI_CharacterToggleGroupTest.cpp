/*
 * Drives a group of four character toggles with scripted taps and watches which character the
 * runner becomes. A test sets a pool of character types and calls Init, which gives the first
 * toggles to the pool's entries in order, records them by type and hides the others. Several tests
 * attach hook components that destroy or remove objects while Init is switching toggles on and
 * off, so they depend on when the hooks fire within it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/ReferenceLinker.h"
#include "game/ui/UI_CharacterToggleGroup.h"
#include "tests/game/ui/HudWorld.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Toggle;

// Destroys `target` at once, the next time its object is activated (onEnable) or deactivated.
class DestroysOnToggle : public engine::Component {
 public:
  engine::Ref<SceneObject> target;
  bool onEnable = false;
  void OnEnabled() override {
    if (onEnable) Fire();
  }
  void OnDisabled() override {
    if (!onEnable) Fire();
  }

 private:
  void Fire() {
    // The target is cleared before the destruction, so a nested activation change finds null and
    // does nothing. The hook may sit on the doomed object itself, so no member is touched after
    // DestroyNow.
    SceneObject* doomed = target.get();
    target = nullptr;
    if (doomed != nullptr) engine::DestroyNow(*doomed);
  }
};

// Takes its toggle out of the group's list the first time its object is deactivated.
class LeavesTheListOnDisable : public engine::Component {
 public:
  engine::Ref<UI_CharacterToggleGroup> group;
  void OnDisabled() override {
    UI_CharacterToggleGroup* target = group.get();
    group = nullptr;
    if (target == nullptr) return;
    // Erasing moves every later toggle down one index, which is the shift a loop over the list has
    // to survive.
    std::erase_if(target->toggle, [&](const engine::Ref<Toggle>& each) {
      return each.get() == sceneObject().GetComponent<Toggle>();
    });
  }
};

// The HUD scene's four character toggles over a real runner of the stage fixtures.
class UI_CharacterToggleGroupTest : public ::testing::Test {
 protected:
  UI_CharacterToggleGroupTest()
      : group(w.Find<UI_CharacterToggleGroup>("CharacterToggles")),
        runner(SceneObject::Instantiate(w.Template("Stage/Runner")).GetComponent<Player>()) {
    // The listeners reach the runner through the gameplay data, so both links are set before a
    // test calls Init.
    w.GamePlayData().player = runner;
    group.mainGamePlayData = &w.GamePlayData();
  }

  // Builds the toggles for a match whose pool is `pool`.
  void Enter(std::vector<CharacterType> pool) {
    w.GamePlayData().characterUsePool = std::move(pool);
    group.Init();
    w.Frames(1);
  }
  Toggle& ToggleAt(int i) { return w.Find<Toggle>("Toggle" + std::to_string(i)); }
  void Tap(int i) {
    script.TapObject("Toggle" + std::to_string(i));
    w.Frames(3);
  }
  CharacterType Shown() const { return runner->characterType; }

  // Members are built in this order: the script, the group and the runner all come out of the
  // world, so the world has to stay first.
  HudWorld w;
  engine::ScriptedInput script{w.world};
  // This is a plain reference and dangles once a test destroys the group, so such tests take a Ref
  // beforehand. The runner below is a Ref, which reads as empty after its object is gone.
  UI_CharacterToggleGroup& group;
  engine::Ref<Player> runner;
};

TEST_F(UI_CharacterToggleGroupTest, ATwoTypePoolShowsTwoTogglesWithTheirIconsAndHidesTheRest) {
  Enter({CharacterType::Hand, CharacterType::Mouth});
  const std::vector<bool> shown{true, true, false, false};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(group.toggle[i]->sceneObject().activeSelf(), shown[i]) << "toggle " << i;
  }
  auto icon = [&](int i) {
    return group.toggle[i]->transform().Find("Icon")->GetComponent<engine::Image>()->sprite();
  };
  // Pool order picks the toggle and the type's value picks the icon. Hand is 2 and comes first in
  // the pool, so toggle 0 shows sprite 2; Mouth is 1 and comes second, so toggle 1 shows sprite 1.
  EXPECT_EQ(icon(0), group.characterSprite[2].get());
  EXPECT_EQ(icon(1), group.characterSprite[1].get());
  ASSERT_EQ(group.toggleMappingRecord.size(), 5u);
  EXPECT_EQ(group.toggleMappingRecord[2].get(), group.toggle[0].get());
  EXPECT_EQ(group.toggleMappingRecord[1].get(), group.toggle[1].get());
  // The record is indexed by character type, not by toggle, and types outside the pool keep an
  // empty entry.
  for (int type : {0, 3, 4}) EXPECT_FALSE(group.toggleMappingRecord[type]) << "type " << type;
}

TEST_F(UI_CharacterToggleGroupTest, HiddenTogglesHaveTheirIconsLookedUpForALaterMatch) {
  Enter({CharacterType::Hand, CharacterType::Mouth});
  for (int i = 0; i < 4; ++i) {
    const auto* linker = group.toggle[i]->GetComponent<game::ReferenceLinker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(linker->gameObjectCache.contains("Icon")) << "toggle " << i;
  }
}

TEST_F(UI_CharacterToggleGroupTest, TapsSwitchTheRunnerAndThePickedToggleWins) {
  Enter({CharacterType::Hand, CharacterType::Mouth});
  // Nose is not in the pool, so a change to Mouth can only come from the tap.
  runner->SwitchCharacter(static_cast<int>(CharacterType::Nose), false);
  Tap(1);
  EXPECT_EQ(Shown(), CharacterType::Mouth);
  // The group turns toggle 1 off first, and its listener switches to Mouth again; toggle 0's
  // listener runs last.
  Tap(0);
  EXPECT_EQ(Shown(), CharacterType::Hand);
  EXPECT_TRUE(ToggleAt(0).isOn());
  EXPECT_FALSE(ToggleAt(1).isOn());
  Tap(1);
  EXPECT_EQ(Shown(), CharacterType::Mouth);
  Tap(1);
  EXPECT_EQ(Shown(), CharacterType::Mouth) << "the toggle that is on stays on";
  // Once switching off is allowed, the second tap really turns toggle 1 off and calls its listener
  // with false. The runner is put back to Nose first, so reading Mouth afterwards proves that the
  // listener ran.
  group.toggleGroup->SetAllowSwitchOff(true);
  runner->SwitchCharacter(static_cast<int>(CharacterType::Nose), false);
  Tap(1);
  EXPECT_FALSE(ToggleAt(1).isOn());
  EXPECT_EQ(Shown(), CharacterType::Mouth) << "a listener switches whatever the new value is";
}

TEST_F(UI_CharacterToggleGroupTest, TheNextInitLeavesNoListenerOfTheLastMatch) {
  Enter({CharacterType::Hand, CharacterType::Mouth, CharacterType::Foot});
  Tap(2);
  Enter({CharacterType::Nose, CharacterType::Hand});
  for (int i = 0; i < 4; ++i) {
    // The first match used three toggles and the second uses two, so the counts must be 1, 1, 0,
    // 0. A count of 2 on toggle 0 or 1 would be a listener left from the first match.
    EXPECT_EQ(group.toggle[i]->onValueChanged().listenerCount(), i < 2 ? 1 : 0) << "toggle " << i;
  }
  EXPECT_FALSE(group.toggle[2]->sceneObject().activeSelf());
  EXPECT_FALSE(group.toggleMappingRecord[3]) << "Foot is not in this match";
  // Toggle 2 was turned on in the first match, so Init has to turn off toggles it hides as well as
  // those it reuses.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(group.toggle[i]->isOn()) << "toggle " << i;
  Tap(0);
  EXPECT_EQ(Shown(), CharacterType::Nose);
  Tap(1);
  EXPECT_EQ(Shown(), CharacterType::Hand);
}

TEST_F(UI_CharacterToggleGroupTest, SetToggleToSelectsTheTypesToggleWithoutTurningItOn) {
  Enter({CharacterType::Hand, CharacterType::Mouth});
  engine::EventSystem& events = engine::EventSystem::Of(w.world);
  group.SetToggleTo(static_cast<int>(CharacterType::Mouth));
  EXPECT_EQ(events.selected(), &group.toggle[1]->sceneObject());
  EXPECT_FALSE(group.toggle[1]->isOn());
  // Types 0, 3 and 4 have an entry in the record but no toggle in this match, while -1, 5 and the
  // int limits fall outside its five entries. Hand is selected before each try, so the null must
  // come from the call under test.
  for (int type : {0, 3, 4, -1, 5, INT_MAX, INT_MIN}) {
    group.SetToggleTo(static_cast<int>(CharacterType::Hand));
    group.SetToggleTo(type);
    EXPECT_EQ(events.selected(), nullptr) << "type " << type << " has no toggle";
  }
}

TEST_F(UI_CharacterToggleGroupTest, SetAllToggleOffTurnsTheOneOnOffQuietly) {
  Enter({CharacterType::Hand, CharacterType::Mouth});
  Tap(0);
  // With the runner on Nose, a listener called while toggle 0 is turned off would show up as Hand.
  runner->SwitchCharacter(static_cast<int>(CharacterType::Nose), false);
  group.SetAllToggleOff();
  EXPECT_FALSE(group.toggle[0]->isOn());
  EXPECT_EQ(Shown(), CharacterType::Nose) << "no listener ran";
}

TEST_F(UI_CharacterToggleGroupTest, TapsAfterTheRunnerOrTheGroupIsGoneDoNothing) {
  Enter({CharacterType::Hand, CharacterType::Mouth});
  engine::DestroyNow(runner->sceneObject());
  Tap(0);
  EXPECT_TRUE(group.toggle[0]->isOn());
  // The Ref is taken now because the group's list cannot be read after the next line. Only the
  // group component is destroyed there, so the toggle stays in the scene and can still be tapped.
  engine::Ref<Toggle> second = group.toggle[1];
  engine::DestroyNow(group);
  Tap(1);
  EXPECT_TRUE(second->isOn());
}

TEST_F(UI_CharacterToggleGroupTest, AListenerThatDestroysTheRunnerEndsTheSwitchSafely) {
  Enter({CharacterType::Hand, CharacterType::Mouth});
  engine::Ref<Player> target = runner;
  // Tapping toggle 0 later turns toggle 1 off and calls this listener a second time, when the
  // runner is already gone; the check on `target` covers that call.
  group.toggle[1]->onValueChanged().AddListener([target](bool) {
    if (target) engine::Destroy(target->sceneObject());
  });
  Tap(1);
  EXPECT_FALSE(runner);
  Tap(0);
  EXPECT_TRUE(group.toggle[0]->isOn());
}

TEST_F(UI_CharacterToggleGroupTest, APoolLargerThanTheTogglesShowsWhatFitsAndLogs) {
  // With one toggle for two pool entries, Hand takes toggle 0 and Mouth, entry 1, finds none: it
  // is logged and its record entry stays empty.
  group.toggle.resize(1);
  LogCapture log;
  Enter({CharacterType::Hand, CharacterType::Mouth});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "UI_CharacterToggleGroup has no toggle for pool entry 1 (character "
                           "type 1)"));
  EXPECT_EQ(group.toggleMappingRecord[2].get(), group.toggle[0].get());
  EXPECT_FALSE(group.toggleMappingRecord[1]);
}

TEST_F(UI_CharacterToggleGroupTest, AHookThatShortensTheListDuringTheHidePassSkipsNoToggle) {
  Enter({CharacterType::Hand, CharacterType::Mouth, CharacterType::Foot});
  // Held by reference because its index changes. When the second Init hides toggle 1, the hook
  // removes that toggle and this one slides from index 2 to index 1, where a loop stepping on to
  // index 2 would miss it.
  engine::Ref<Toggle> third = group.toggle[2];
  group.toggle[1]->sceneObject().AddComponent<LeavesTheListOnDisable>().group = &group;
  Enter({CharacterType::Nose});
  EXPECT_FALSE(third->sceneObject().activeSelf()) << "beyond the pool";
  EXPECT_EQ(third->onValueChanged().listenerCount(), 0) << "a listener of the last match";
}

TEST_F(UI_CharacterToggleGroupTest, AToggleDestroyedByItsOwnActivationIsSkipped) {
  Enter({CharacterType::Hand, CharacterType::Mouth});
  SceneObject& first = group.toggle[0]->sceneObject();
  auto& hook = first.AddComponent<DestroysOnToggle>();
  hook.onEnable = true;
  hook.target = &first;
  Enter({CharacterType::Hand, CharacterType::Mouth});
  // The destroyed toggle keeps its place in the list as an empty reference, so Mouth still belongs
  // to index 1 and does not move up.
  EXPECT_FALSE(group.toggle[0]);
  EXPECT_FALSE(group.toggleMappingRecord[static_cast<int>(CharacterType::Hand)]);
  EXPECT_EQ(group.toggleMappingRecord[static_cast<int>(CharacterType::Mouth)].get(),
            group.toggle[1].get());
  Tap(1);
  EXPECT_EQ(Shown(), CharacterType::Mouth);
}

// Whether the hook destroys the group when its toggle is activated (true) or deactivated.
class UI_CharacterToggleGroupHookTest : public UI_CharacterToggleGroupTest,
                                        public ::testing::WithParamInterface<bool> {};

TEST_P(UI_CharacterToggleGroupHookTest, AToggleHookThatDestroysTheGroupEndsInit) {
  const engine::Ref<UI_CharacterToggleGroup> self(group);
  const engine::Ref<Toggle> last = group.toggle[3];
  auto& hook = group.toggle[1]->sceneObject().AddComponent<DestroysOnToggle>();
  hook.target = &group.sceneObject();
  hook.onEnable = GetParam();
  // Starting inactive makes the activation in Init a real change that reaches the hook. This call
  // does not fire it, because with `onEnable` set the hook ignores deactivation.
  if (GetParam()) group.toggle[1]->sceneObject().SetActive(false);
  w.GamePlayData().characterUsePool = {CharacterType::Hand, CharacterType::Mouth};
  group.Init();
  EXPECT_FALSE(self);
  // The hook destroys the group's whole scene object, and its toggles go with it, so Init may not
  // touch its list or members once the hook has returned.
  EXPECT_FALSE(last);
  // One more frame runs with the group gone, so that anything Init left pending would show itself
  // here.
  w.Frames(1);
}

INSTANTIATE_TEST_SUITE_P(ActivationAndDeactivation, UI_CharacterToggleGroupHookTest,
                         ::testing::Bool());

}  // namespace
}  // namespace game
