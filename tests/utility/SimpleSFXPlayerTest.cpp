/*
 * Drives a SimpleSFXPlayer through scripted pointer input and activation changes and checks which
 * clips it announces. Players announce through the static OnPlaySfx event; the fixture listens
 * there and appends each clip's name to a list, so tests compare names in order instead of
 * listening to sound. MakePlayer builds the panel, group, button and player that most tests share,
 * and the scripted taps then travel through the UI frame by frame. Clips are owned by the test
 * body, and the list is cleared between steps that check separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/ControlTestObjects.h"
#include "utility/SimpleSFXPlayer.h"

namespace util {
namespace {

using engine::test::ControlWorld;

class SimpleSFXPlayerTest : public ::testing::Test {
 protected:
  // The event is static and outlives every test, while the callback captures this fixture. The id
  // is kept so the destructor can unsubscribe; otherwise a later test would call into a dead
  // fixture.
  SimpleSFXPlayerTest() {
    listener = SimpleSFXPlayer::OnPlaySfx.AddListener([this](engine::Ref<engine::AudioClip> clip) {
      heard.push_back(clip ? clip->name() : "null");
    });
  }
  ~SimpleSFXPlayerTest() override { SimpleSFXPlayer::OnPlaySfx.RemoveListener(listener); }

  // Only the name is ever compared, so two zero samples are enough.
  static std::unique_ptr<engine::AudioClip> Clip(const char* name) {
    return engine::AudioClip::FromSamples(name, std::vector<engine::AudioSample>(2, 0));
  }
  // A button with a sound player answering `timing` under a panel with a group.
  SimpleSFXPlayer& MakePlayer(PlayTiming timing, engine::AudioClip& clip) {
    engine::Graphic& panel = ui.Place("Panel", {}, {400, 400});
    // The panel is there to carry the group, so it is kept from taking pointer hits itself.
    panel.SetRaycastTarget(false);
    group = &panel.sceneObject().AddComponent<engine::CanvasGroup>();
    button = &ui.Make<engine::Button>("Button", {}, {200, 100}, &panel.rectTransform());
    auto& player = button->sceneObject().AddComponent<SimpleSFXPlayer>();
    // The DontPlay entry comes first so that the lookup has to go past it. A player that ignored
    // timings would answer the enter and press events that the click test expects to be silent.
    player.playerModules = {{PlayTiming::DontPlay, clip}, {timing, clip}};
    // One frame lets the player start; before that, an activation plays nothing.
    ui.Frames(1);
    return player;
  }
  void Tap() {
    ui.script.TapObject("Button");
    ui.Frames(2);
  }

  ControlWorld ui;
  engine::EventList<engine::Ref<engine::AudioClip>>::ListenerId listener = 0;
  std::vector<std::string> heard;
  engine::CanvasGroup* group = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(SimpleSFXPlayerTest, AClickUpEntryAnswersTheReleaseOnlyWhileControlAndGroupsAllowIt) {
  auto click = Clip("Click");
  SimpleSFXPlayer& player = MakePlayer(PlayTiming::OnClickUp, *click);
  ui.script.Press(engine::ScriptedInput::ScreenCentreOf("Button"));
  ui.Frames(1);
  EXPECT_TRUE(heard.empty()) << "enter and press do not answer";
  ui.script.Release();
  ui.Frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"Click"});

  // Each case closes one switch, expects silence, then opens it and expects the clip again.
  // Reopening also keeps one case from blocking the next.
  struct Case {
    const char* blocked;
    std::function<void(bool)> set;
  };
  const std::vector<Case> cases = {
      {"the player's own flag", [&](bool on) { player.m_Interactable = on; }},
      {"the button's own flag", [&](bool on) { button->SetInteractable(on); }},
      {"the group above", [&](bool on) { group->SetInteractable(on); }},
  };
  for (const Case& c : cases) {
    heard.clear();
    c.set(false);
    Tap();
    EXPECT_TRUE(heard.empty()) << c.blocked;
    c.set(true);
    Tap();
    EXPECT_EQ(heard, std::vector<std::string>{"Click"}) << c.blocked;
  }
}

TEST_F(SimpleSFXPlayerTest, AGroupThatIgnoresItsParentsStopsTheWalk) {
  auto click = Clip("Click");
  SimpleSFXPlayer& player = MakePlayer(PlayTiming::OnClickDown, *click);
  // This group sits on the button itself, nearer to the player than the panel's group. While it
  // ignores its parents, the walk upward ends here and never meets the blocked panel; clearing the
  // flag lets the walk reach it, and the answer turns false.
  auto& own = button->sceneObject().AddComponent<engine::CanvasGroup>();
  own.SetIgnoreParentGroups(true);
  group->SetInteractable(false);
  EXPECT_TRUE(player.IsInteractable());
  own.SetIgnoreParentGroups(false);
  EXPECT_FALSE(player.IsInteractable());
}

TEST_F(SimpleSFXPlayerTest, EachEventPicksTheFirstEntryForItsTiming) {
  auto enter = Clip("Enter");
  auto scroll = Clip("Scroll");
  auto off = Clip("Off");
  SimpleSFXPlayer& player = MakePlayer(PlayTiming::OnHoverEnter, *enter);
  player.playerModules.push_back({PlayTiming::OnHoverEnter, *scroll});
  player.playerModules.push_back({PlayTiming::OnScroll, *scroll});
  player.playerModules.push_back({PlayTiming::OnDeactivate, *off});
  player.playerModules.push_back({PlayTiming::OnActivate, *enter});
  // Scrolling over the button also moves the pointer onto it, so a hover enter comes before the
  // scroll. Two entries match the hover, and the earlier one gives "Enter"; the scroll then gives
  // "Scroll".
  ui.script.Scroll(engine::ScriptedInput::ScreenCentreOf("Button"), {0, -1});
  ui.Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"Enter", "Scroll"}));
  heard.clear();
  // No frame runs between these calls and the check, so both activation events have to answer at
  // once.
  button->sceneObject().SetActive(false);
  button->sceneObject().SetActive(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"Off", "Enter"}));
}

TEST_F(SimpleSFXPlayerTest, TheFirstActivationPlaysNothingBecauseThePlayerHasNotStarted) {
  auto on = Clip("On");
  engine::SceneObject& object = engine::SceneObject::Create("Early");
  object.SetActive(false);
  object.AddComponent<SimpleSFXPlayer>().playerModules = {{PlayTiming::OnActivate, *on}};
  // The player has not started at this point, so its OnActivate entry stays silent. The frame
  // below starts it, and the next off and on plays "On" without a further frame.
  object.SetActive(true);
  ui.Frames(1);
  EXPECT_TRUE(heard.empty());
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(heard, std::vector<std::string>{"On"});
}

TEST_F(SimpleSFXPlayerTest, AnEntryChosenWhileBlockedStaysValidWhenTheTableIsReplaced) {
  auto click = Clip("Click");
  auto other = Clip("Other");
  SimpleSFXPlayer& player = MakePlayer(PlayTiming::OnClickUp, *click);
  player.m_Interactable = false;
  // The release picks the click entry, but the closed flag holds back the sound. The pick stays
  // pending until Play is called with the flag open.
  player.OnPointerUp({});
  EXPECT_TRUE(heard.empty());
  // The table's storage is freed and taken by other entries; the chosen entry must not be
  // read from it.
  player.playerModules = {};
  player.playerModules.shrink_to_fit();
  // Two entries match the size of the freed table, which makes it likely that the allocator hands
  // out the same block again. A stale pointer would then find "Other".
  std::vector<PlayerModule> filler(2, PlayerModule{PlayTiming::OnScroll, *other});
  player.m_Interactable = true;
  player.Play();
  EXPECT_EQ(heard, std::vector<std::string>{"Click"});
  player.Play();
  EXPECT_EQ(heard, std::vector<std::string>{"Click"}) << "the entry is used once";
}

TEST_F(SimpleSFXPlayerTest, AListenerMayDestroyThePlayerItHears) {
  auto click = Clip("Click");
  MakePlayer(PlayTiming::OnClickDown, *click);
  // This listener destroys the button's object, and the player with it, while the player is still
  // inside its own announcement. Nothing after the announcement may touch the player's members.
  // The heard name survives because the fixture holds it.
  const auto destroyer = SimpleSFXPlayer::OnPlaySfx.AddListener(
      [this](engine::Ref<engine::AudioClip>) { engine::DestroyNow(button->sceneObject()); });
  Tap();
  SimpleSFXPlayer::OnPlaySfx.RemoveListener(destroyer);
  EXPECT_EQ(heard, std::vector<std::string>{"Click"});
  EXPECT_EQ(engine::SceneObject::Find("Button"), nullptr);
}

}  // namespace
}  // namespace util
