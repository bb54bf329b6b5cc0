/*
 * Checks the state of a selectable control, tried out on buttons: whether it is interactable,
 * which tint its graphic gets and which neighbour a direction leads to. Pointer and key input is
 * queued on the control world's script and takes effect when frames are run, so those tests queue,
 * run frames and then check. Calls made directly on a control or group are checked without running
 * a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDraw.h"
#include "tests/engine/ui/ControlTestObjects.h"

namespace engine {
namespace {

using test::ControlWorld;

// A control is interactable when the groups above it allow it, walking up until a group that
// ignores its parents ends the search. With the outer group off and the inner one on, the button
// is off; once the inner group ignores parents, the outer one is not asked and the button is on.
TEST(SelectableTest, InteractableFollowsTheGroupsAbove) {
  struct Case {
    const char* label;
    bool outer, inner, innerIgnoresParents;
    bool interactable;
  } const cases[] = {
      {"both groups interactable", true, true, false, true},
      {"the outer group is not", false, true, false, false},
      {"the inner group is not", true, false, false, false},
      {"the inner group ignores the outer one", false, true, true, true},
      {"ignoring parents does not undo its own flag", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ControlWorld ui;
    RectTransform& outer = ui.Place("Outer", {}, {800, 800}).rectTransform();
    RectTransform& inner = ui.Place("Inner", {}, {600, 600}, &outer).rectTransform();
    auto& button = ui.Make<Button>("Ok", {}, {200, 100}, &inner);
    // The groups are added after the button exists, so it has to notice groups that appear above
    // it later.
    auto& outerGroup = outer.sceneObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.sceneObject().AddComponent<CanvasGroup>();
    outerGroup.SetInteractable(c.outer);
    innerGroup.SetInteractable(c.inner);
    innerGroup.SetIgnoreParentGroups(c.innerIgnoresParents);
    EXPECT_EQ(button.IsInteractable(), c.interactable);
    EXPECT_EQ(button.targetGraphic()->tint(),
              c.interactable ? button.colors().normalColor : button.colors().disabledColor)
        << "the tint follows the group at once";
  }
}

// Five different colours make each state recognisable by its tint alone. The steps lead from
// normal through pressed and selected to disabled, and each new state must win over those still in
// force.
TEST(SelectableTest, TintFollowsTheStateInOrderOfPrecedence) {
  ControlWorld ui;
  auto& button = ui.Make<Button>("Ok");
  ColorBlock colors;
  colors.normalColor = Color(1, 0, 0);
  colors.highlightedColor = Color(0, 1, 0);
  colors.pressedColor = Color(0, 0, 1);
  colors.selectedColor = Color(1, 1, 0);
  colors.disabledColor = Color(0, 0, 0);
  button.SetColors(colors);
  auto tint = [&] { return button.targetGraphic()->tint(); };
  EXPECT_EQ(tint(), colors.normalColor);
  // The middle of the 540 x 960 screen, where the button stands.
  ui.script.Press({270, 480});
  ui.Frames(1);
  EXPECT_EQ(tint(), colors.pressedColor) << "pressed wins over selected and highlighted";
  ui.script.Release();
  ui.Frames(1);
  EXPECT_EQ(tint(), colors.selectedColor) << "the press selected it; the finger has left";
  button.SetInteractable(false);
  EXPECT_EQ(tint(), colors.disabledColor);
  // Disabling also clears the selection in the event system, so no disabled control is left
  // holding it.
  EXPECT_EQ(EventSystem::Of(ui.world).selected(), nullptr) << "a disabled control loses it";
}

// The tint is kept apart from the graphic's own colour and the two are multiplied per channel when
// drawn. Here (1, 0.5, 0, 1) times (0.5, 0.5, 0.5, 0.5) gives (0.5, 0.25, 0, 0.5), while color()
// still returns the value that was set.
TEST(SelectableTest, TheTintMultipliesTheGraphicsOwnColourWhichItKeeps) {
  ControlWorld ui;
  auto& button = ui.Make<Button>("Ok");
  button.targetGraphic()->SetColor(Color(1.0f, 0.5f, 0.0f));
  ColorBlock colors;
  colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
  button.SetColors(colors);
  // Collects a new draw list on each call, so it shows the present state. at(0) throws on an empty
  // list, so a button that draws nothing fails the test.
  auto drawn = [&] {
    UiDrawList list;
    CollectUiDrawList(ui.world, {540, 960}, list);
    return list.vertices().at(0).color;
  };
  EXPECT_EQ(drawn(), Color(1.0f, 0.5f, 0.0f)) << "a white normal tint shows the colour as set";
  button.SetInteractable(false);
  EXPECT_EQ(button.targetGraphic()->color(), Color(1.0f, 0.5f, 0.0f));
  EXPECT_EQ(drawn(), Color(0.5f, 0.25f, 0.0f, 0.5f));
  // The alpha channel is checked too: one NaN in it is enough for the tint to be refused.
  EXPECT_THROW(button.targetGraphic()->SetTint(Color(0, 0, 0, NAN)), ArgumentError);
}

// Three buttons in a row and one above the middle one:      Up
//                                                       Left Mid Right
class NavigationTest : public ::testing::Test {
 protected:
  // Far is not in the sketch above. It stands beyond Right on the same row, so an automatic move
  // from Mid reaches it only when Right is ruled out.
  NavigationTest()
      : left(ui.Make<Button>("Left", {-300, 0})),
        mid(ui.Make<Button>("Mid", {0, 0})),
        right(ui.Make<Button>("Right", {300, 0})),
        far(ui.Make<Button>("Far", {700, 0})),
        up(ui.Make<Button>("Up", {0, 400})) {}

  // Must stay ahead of the references: members are constructed in the order of declaration, and
  // the buttons are made in this world.
  ControlWorld ui;
  Button& left;
  Button& mid;
  Button& right;
  Button& far;
  Button& up;
};

// Each row asks Mid for its neighbour in one direction. Automatic considers all four, Horizontal
// and Vertical only their own axis, None nothing, and Explicit only the target named for that
// direction.
TEST_F(NavigationTest, ModesDecideWhereEachDirectionLeads) {
  struct Case {
    const char* label;
    NavigationMode mode;
    MoveDirection direction;
    const char* expected;  // nullptr: nowhere
  } const cases[] = {
      {"automatic, right: the nearest that way", NavigationMode::Automatic, MoveDirection::Right,
       "Right"},
      {"automatic, left", NavigationMode::Automatic, MoveDirection::Left, "Left"},
      {"automatic, up", NavigationMode::Automatic, MoveDirection::Up, "Up"},
      {"automatic, down: nothing there", NavigationMode::Automatic, MoveDirection::Down, nullptr},
      {"horizontal goes sideways", NavigationMode::Horizontal, MoveDirection::Right, "Right"},
      {"horizontal does not go up", NavigationMode::Horizontal, MoveDirection::Up, nullptr},
      {"vertical goes up", NavigationMode::Vertical, MoveDirection::Up, "Up"},
      {"vertical does not go sideways", NavigationMode::Vertical, MoveDirection::Left, nullptr},
      {"none goes nowhere", NavigationMode::None, MoveDirection::Right, nullptr},
      {"explicit follows its target", NavigationMode::Explicit, MoveDirection::Right, "Far"},
      {"explicit without a target", NavigationMode::Explicit, MoveDirection::Left, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Navigation navigation;
    navigation.mode = c.mode;
    // Set for every mode, so the rows also show that only Explicit follows it: Automatic still
    // answers Right, not Far.
    navigation.selectOnRight = &far;
    mid.SetNavigation(navigation);
    Selectable* found = mid.FindSelectable(c.direction);
    // Both sides turn a null into the word "nowhere", so a missing neighbour is compared without
    // being dereferenced.
    EXPECT_EQ(found != nullptr ? found->name() : "nowhere",
              c.expected != nullptr ? c.expected : "nowhere");
  }
}

// The right arrow passes over the disabled Right and selects Far. The left arrow then starts from
// Far, passes over Right again and stops at Mid, the nearest control on that side that can take
// the selection.
TEST_F(NavigationTest, ArrowKeysMoveTheSelectionSkippingWhatCannotTakeIt) {
  mid.Select();
  right.SetInteractable(false);
  ui.script.TapKey(KeyCode::RightArrow);
  ui.Frames(2);
  EXPECT_EQ(EventSystem::Of(ui.world).selected(), &far.sceneObject());
  Navigation none;
  none.mode = NavigationMode::None;
  // With navigation mode None a control is no target for others either, which takes Left out of
  // the choice.
  left.SetNavigation(none);
  ui.script.TapKey(KeyCode::LeftArrow);
  ui.Frames(2);
  EXPECT_EQ(EventSystem::Of(ui.world).selected(), &mid.sceneObject())
      << "Right cannot be reached and Left takes no navigation";
  EXPECT_TRUE(mid.hasSelection());
  EXPECT_FALSE(far.hasSelection());
}

}  // namespace
}  // namespace engine
