/*
 * Drives the event system through controls built in a small test world and compares the events a
 * recorder logs, in their exact order, or counts the clicks. Taps, drags, scrolls and keys come
 * from the script, mouse moves straight from the input queue, and they show their effect only once
 * frames run. The number of frames matters, as a tap's press and release fall in successive ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/ControlTestObjects.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
using test::ControlWorld;
using test::EventRecorder;

// The label is what the tap hits, since the panel is no raycast target, but it has no recorder, so
// the events climb to its parent. The first frame brings the press and the second the release.
TEST(EventSystemTest, TapSendsEnterDownUpClickExitToTheNearestListenerAbove) {
  ControlWorld ui;
  Lines log;
  Graphic& panel = ui.Place("Panel", {0, 0}, {400, 400});
  panel.SetRaycastTarget(false);
  panel.sceneObject().AddComponent<EventRecorder>(&log);
  ui.Place("Label", {}, {100, 50}, &panel.rectTransform());
  ui.script.TapObject("Label");
  ui.Frames(1);
  EXPECT_EQ(log, (Lines{"Panel enter", "Panel down"}));
  ui.Frames(1);
  EXPECT_EQ(log, (Lines{"Panel enter", "Panel down", "Panel up", "Panel click", "Panel exit"}));
}

TEST(EventSystemTest, ReleaseAwayFromThePressedObjectSendsUpButNoClick) {
  ControlWorld ui;
  Lines log;
  ui.Place("Target").sceneObject().AddComponent<EventRecorder>(&log);
  ui.script.Drag({270, 480}, {20, 20}, 2);
  ui.Frames(4);
  EXPECT_EQ(log, (Lines{"Target enter", "Target down", "Target exit", "Target held", "Target held",
                        "Target up"}))
      << "held while down and for the last move, up on the pressed object, no click away";
}

TEST(EventSystemTest, MouseHoversAndScrollsWithoutPressing) {
  ControlWorld ui;
  Lines log;
  ui.Place("Target").sceneObject().AddComponent<EventRecorder>(&log);
  Input& input = Input::Of(ui.world);
  input.Queue({InputEvent::Kind::PointerMove, kMousePointerId, {270, 480}});
  ui.script.Scroll({270, 480}, {0, -1});
  // The queued move and the scroll are handled in this one frame, with the enter logged before the
  // scroll.
  ui.Frames(1);
  EXPECT_TRUE(EventSystem::Of(ui.world).IsPointerOverUi(kMousePointerId));
  input.Queue({InputEvent::Kind::PointerMove, kMousePointerId, {5, 5}});
  ui.Frames(1);
  EXPECT_EQ(log, (Lines{"Target enter", "Target scroll", "Target exit"}));
  EXPECT_FALSE(EventSystem::Of(ui.world).IsPointerOverUi(kMousePointerId));
}

// What stands between a finger and a button stops a scripted tap just the same.
TEST(EventSystemTest, ScriptedTapsAreStoppedByWhatStopsAFinger) {
  struct Case {
    const char* label;
    std::function<void(ControlWorld&, Button&)> arrange;
    int clicks;
  };
  const std::vector<Case> cases{
      {"nothing in the way", [](ControlWorld&, Button&) {}, 1},
      {"a cover above the button",
       [](ControlWorld& ui, Button&) {
         ui.Place("Cover", {}, {1000, 1000});
       },
       0},
      {"a group that is not interactable",
       [](ControlWorld& ui, Button&) {
         ui.root().sceneObject().AddComponent<CanvasGroup>().SetInteractable(false);
       },
       0},
      {"a group that lets the pointer through",
       [](ControlWorld& ui, Button&) {
         ui.root().sceneObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
       },
       0},
      {"a button that is not interactable",
       [](ControlWorld&, Button& button) { button.SetInteractable(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new world per case keeps one case's cover or group out of the next.
    ControlWorld ui;
    auto& button = ui.Make<Button>("Ok");
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    // Runs after the button is made, so a cover is placed later than the button it must hide, and
    // before the tap.
    c.arrange(ui, button);
    ui.script.TapObject("Ok");
    ui.Frames(3);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// The button was added before the recorder, so it gets the click first and destroys the object,
// and the recorder never logs the click. The remaining onClick listener still runs, as the list
// finishes its invocation, and the selection made by the press is gone with the object.
TEST(EventSystemTest, ClickListenerThatDestroysItsOwnButtonNowIsSafe) {
  ControlWorld ui;
  auto& button = ui.Make<Button>("Ok");
  Lines log;
  button.sceneObject().AddComponent<EventRecorder>(&log);
  const Ref<SceneObject> object(button.sceneObject());
  button.onClick().AddListener([&] { DestroyNow(*object); });
  button.onClick().AddListener([&] { log.push_back("second listener"); });
  ui.script.TapObject("Ok");
  ui.Frames(3);
  EXPECT_FALSE(object);
  EXPECT_EQ(log, (Lines{"Ok enter", "Ok select", "Ok down", "Ok up", "second listener"}))
      << "the recorder after the button on the same object gets nothing once it is gone";
  EXPECT_EQ(EventSystem::Of(ui.world).selected(), nullptr);
}

TEST(EventSystemTest, SubmitKeysPressTheSelectedButton) {
  ControlWorld ui;
  auto& button = ui.Make<Button>("Ok");
  int clicks = 0;
  button.onClick().AddListener([&] { ++clicks; });
  ui.script.TapKey(KeyCode::Return);
  ui.Frames(2);
  EXPECT_EQ(clicks, 0) << "nothing is selected";
  button.Select();
  // The button stays selected through all three keys, so each adds one click.
  for (KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space}) {
    ui.script.TapKey(key);
    ui.Frames(2);
  }
  EXPECT_EQ(clicks, 3);
}

// The tap lands in an empty corner, where nothing takes the selection over, so it falls back to
// none.
TEST(EventSystemTest, PressingElsewhereGivesUpTheSelection) {
  ControlWorld ui;
  Lines log;
  auto& button = ui.Make<Button>("Ok");
  button.sceneObject().AddComponent<EventRecorder>(&log);
  button.Select();
  ui.script.Tap({5, 5});
  ui.Frames(2);
  EXPECT_EQ(log, (Lines{"Ok select", "Ok deselect"}));
  EXPECT_EQ(EventSystem::Of(ui.world).selected(), nullptr);
}

}  // namespace
}  // namespace engine
