/*
 * Exercises a message box that is shown through static calls and lives as an overlay page. A
 * request fills the texts, takes buttons from a pool and, when given an auto-close callback, adds
 * a last button that a countdown routine presses by itself. Tests press buttons with real taps,
 * step the world frame by frame, and read the box's button list, routine handle and pool count.
 * Many of them cover the overlaps: a new request during a countdown, callbacks that show, close or
 * destroy the box, and pooled buttons that come back for another request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedText.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSpace.h"
#include "framework/IReturn.h"
#include "framework/Routine.h"
#include "game/MainGamePlayData.h"
#include "game/ReferenceLinker.h"
#include "game/RegisterTypes.h"
#include "game/ui/UI_MessageBox.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"
#include "utility/PaletteControl.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace game {
namespace {

// The "MessageBox" overlay of tests/game/fixtures/msgbox under its own view controller, with
// the page tables built. Buttons are pressed by taps at their place on the screen.
class MsgBoxWorld : public GameWorld {
 public:
  MsgBoxWorld() {
    // The time is static and outlives the world, and some tests change it, so it is set both here
    // and in the destructor. A test that wants another value must set it after building its world.
    UI_MessageBox::autoLeaveTime = 5.0f;
    Load("msgbox");
    world.scenes().LoadScene("Tests/MsgBox/Scene");
    Frames(2);
  }
  ~MsgBoxWorld() { UI_MessageBox::autoLeaveTime = 5.0f; }

  vs::ViewController& views() { return *vs::ViewController::Instance; }
  // Looked up afresh on each call and dereferenced without a check, so it may be used only while a
  // box is registered and alive.
  UI_MessageBox& box() { return *views().GetInjectionInstance<UI_MessageBox>(); }
  bool showing() { return views().IsOverPageLive("MessageBox"); }
  // The buttons of the current request, in creation order.
  ReferenceLinker& linker(std::size_t index) { return *box().btnLinkers.at(index); }
  engine::Button& button(std::size_t index) { return *linker(index).Get<engine::Button>("Button"); }
  std::string label(std::size_t index) {
    return linker(index).Get<engine::LocalizedText>("Text")->text();
  }
  // The countdown's "times" parameter on the auto-close button (the last one).
  std::string times() {
    // Needs at least one button: on an empty list the index wraps round to a huge value and at()
    // throws.
    auto* text = linker(box().btnLinkers.size() - 1).Get<engine::LocalizedText>("Text");
    const auto* holder = text->GetComponent<engine::LocalizationParams>();
    const std::string* value = holder != nullptr ? holder->GetParameterValue("times") : nullptr;
    return value != nullptr ? *value : "";
  }
  // Taps the centre of the button's rectangle and runs the two frames the tap takes.
  void Tap(engine::Component& target) {
    const auto& rect = dynamic_cast<const engine::RectTransform&>(target.transform());
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre, which is then
    // turned into screen coordinates.
    const auto corners = rect.GetWorldCorners();
    input.Tap(engine::UiSpace::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    Frames(2);
  }
  // Shows and runs until the show has settled.
  engine::RoutineHandle Show(std::vector<BtnWrapper> btns, BtnLayout layout = BtnLayout::Horizon,
                             std::function<void()> autoClose = {}, bool closeOnAny = true,
                             const std::string& title = "Title") {
    // An empty `autoClose` means no countdown and no extra button, so two buttons passed in give
    // exactly two linkers. With a callback the countdown is already half a second old when this
    // helper returns; tests that time it call UI_MessageBox::Show directly.
    engine::RoutineHandle handle = UI_MessageBox::Show(title, "Content", std::move(btns), nullptr,
                                                       layout, std::move(autoClose), closeOnAny);
    Seconds(0.5);
    return handle;
  }
  // Counts what the pool has handed out, which can be more than `btnLinkers` holds: buttons of a
  // replaced request stay out until the box leaves.
  int inUse() { return box().viewElementPool->GetCurrentInUseViewElementCount(); }

  engine::ScriptedInput input{world};
};

BtnWrapper Counting(const char* text, int& presses, BtnColor color = BtnColor::Primary,
                    bool interactable = true) {
  // The action keeps a reference to `presses`, so the counter has to live as long as the button
  // can be pressed.
  return {text, [&presses] { ++presses; }, color, interactable};
}

TEST(UI_MessageBoxTest, TheTitleAreaShowsExactlyWhenThereIsATitleAndTheTextsAreLiteral) {
  MsgBoxWorld w;
  // Going from empty to titled and back to empty on one box shows that the title area is switched
  // both on and off. The middle title is spelt like a localization term, to prove that it is not
  // translated.
  for (const std::string title : {"", "MsgBox/AutoClose", ""}) {
    w.Show({}, BtnLayout::Horizon, {}, true, title);
    SCOPED_TRACE(title);
    EXPECT_TRUE(w.showing());
    EXPECT_EQ(w.box().titleLocalize->transform().parent()->sceneObject().activeSelf(),
              !title.empty());
    EXPECT_EQ(w.box().titleLocalize->text(), title) << "a term is shown as it is";
    EXPECT_EQ(w.box().contentLocalize->text(), "Content");
    EXPECT_TRUE(w.box().contentLocalize->sceneObject().activeInHierarchy());
  }
}

TEST(UI_MessageBoxTest, ThePictureIsActiveExactlyWhenOneIsGiven) {
  MsgBoxWorld w;
  auto* picture = dynamic_cast<engine::Sprite*>(w.world.assets().Find("MsgBox/Picture"));
  ASSERT_NE(picture, nullptr);
  // The picture is given, withheld and given again, so one left over from the request before would
  // be caught. The cast gives the braced list a single element type, without which it could not be
  // deduced.
  for (engine::Sprite* sprite : {picture, static_cast<engine::Sprite*>(nullptr), picture}) {
    UI_MessageBox::Show("Title", "Content", {}, sprite);
    w.Seconds(0.5);
    EXPECT_EQ(w.box().image->sceneObject().activeSelf(), sprite != nullptr);
    EXPECT_EQ(w.box().image->sprite(), sprite);
  }
}

TEST(UI_MessageBoxTest, ThePictureIsDrawnOnlyWhenOneIsGiven) {
  MsgBoxWorld w;
  engine::RenderSystem& render = engine::RenderSystem::Of(w.world);
  // The captured frame gets the size of the screen, so a screen position can be used directly as a
  // pixel position.
  render.SetOffscreenSize(engine::Screen::width(), engine::Screen::height());
  auto* picture = dynamic_cast<engine::Sprite*>(w.world.assets().Find("MsgBox/Picture"));
  const engine::Image& place = *w.box().image;
  // The colour drawn where the picture sits, in one captured frame.
  auto centre = [&] {
    render.SetCaptureFrames(true);
    w.Frames(1);
    render.SetCaptureFrames(false);
    const auto corners =
        dynamic_cast<const engine::RectTransform&>(place.transform()).GetWorldCorners();
    const engine::Vector2 at =
        engine::UiSpace::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return render.lastFrame()->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
  };
  UI_MessageBox::Show("Title", "Content", {}, nullptr);
  w.Seconds(0.5);
  const engine::Color without = centre();
  // The first box is closed and given a second to leave, so the second reading comes from a box
  // shown anew and not from one being changed.
  UI_MessageBox::Close();
  w.Seconds(1.0);
  UI_MessageBox::Show("Title", "Content", {}, picture);
  w.Seconds(0.5);
  const engine::Color with = centre();
  // The background is about 0.125 in red and 0.188 in blue; the tolerance of 0.02 allows roughly
  // five steps of an 8-bit channel.
  EXPECT_NEAR(without.r, 0x20 / 255.0f, 0.02f) << "the box's background";
  EXPECT_NEAR(without.b, 0x30 / 255.0f, 0.02f);
  // The red and green differences are added together, so a picture that differs mainly in one of
  // them still passes.
  EXPECT_GT(std::abs(with.r - without.r) + std::abs(with.g - without.g), 0.2f);
}

TEST(UI_MessageBoxTest, HorizonUsesTheRowAndHideAndVerticalUseTheColumn) {
  struct Case {
    BtnLayout layout;
    bool row;
  };
  for (const Case& c : {Case{BtnLayout::Hide, false}, Case{BtnLayout::Horizon, true},
                        Case{BtnLayout::Vertical, false}}) {
    // A new world for each layout keeps the container and pool state of the last case out of this
    // one.
    MsgBoxWorld w;
    int presses = 0;
    w.Show({Counting("A", presses), Counting("B", presses)}, c.layout);
    SCOPED_TRACE(static_cast<int>(c.layout));
    UI_MessageBox& box = w.box();
    EXPECT_EQ(box.btnHroizonContainer->sceneObject().activeSelf(), c.row);
    engine::Transform* expected =
        c.row ? box.btnHroizonContainer.get() : box.btnVerticalContainer.get();
    ASSERT_EQ(box.btnLinkers.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(w.linker(i).transform().parent(), expected);
    EXPECT_EQ(w.label(0), "A");
    EXPECT_EQ(w.label(1), "B");
    // Laid out side by side in a row, one above the other in a column.
    const engine::Vector3 a = w.linker(0).transform().position();
    const engine::Vector3 b = w.linker(1).transform().position();
    // Each layout is checked on both axes: in a row the x positions differ by more than one unit
    // and the y positions do not, and in a column it is the other way round.
    EXPECT_EQ(std::abs(b.x - a.x) > 1.0f, c.row);
    EXPECT_EQ(std::abs(b.y - a.y) > 1.0f, !c.row);
  }
}

TEST(UI_MessageBoxTest, APressRunsItsActionAndClosesTheBox) {
  MsgBoxWorld w;
  int yes = 0;
  int no = 0;
  w.Show({Counting("Yes", yes), Counting("No", no)});
  w.Tap(w.button(1));
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(no, 1);
  w.Seconds(1.0);
  EXPECT_FALSE(w.showing());
  EXPECT_EQ(w.inUse(), 0) << "every button went back to the pool";
}

TEST(UI_MessageBoxTest, WithoutCloseOnAnyBtnClickPressesAndTheCountdownLeaveTheBoxOpen) {
  MsgBoxWorld w;
  int presses = 0;
  int closedByItself = 0;
  w.Show(
      {Counting("Ok", presses)}, BtnLayout::Vertical, [&] { ++closedByItself; }, false);
  w.Tap(w.button(0));
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(w.showing());
  // Seven seconds leaves room for the five of the countdown. The further second shows that the
  // callback does not run again while the box stays open.
  ASSERT_TRUE(w.RunUntil([&] { return closedByItself > 0; }, 7.0));
  w.Seconds(1.0);
  EXPECT_EQ(closedByItself, 1);
  EXPECT_TRUE(w.showing());
  // The two still in use are the Ok button and the auto-close button.
  EXPECT_EQ(w.inUse(), 2);
}

TEST(UI_MessageBoxTest, ANonInteractableButtonCannotBePressed) {
  MsgBoxWorld w;
  int presses = 0;
  w.Show({Counting("Off", presses, BtnColor::Primary, false)});
  EXPECT_FALSE(w.button(0).interactable());
  w.Tap(w.button(0));
  w.Frames(5);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(w.showing());
}

TEST(UI_MessageBoxTest, TheCountdownReadsFiveToOneThenZeroForTwoFramesThenSubmits) {
  MsgBoxWorld w;
  int closedByItself = 0;
  int yes = 0;
  const double shownAt = w.now();
  UI_MessageBox::Show("Title", "Content", {Counting("Yes", yes)}, nullptr, BtnLayout::Vertical,
                      [&] { ++closedByItself; });
  ASSERT_EQ(w.box().btnLinkers.size(), 2u) << "the auto-close button comes after the others";
  // Each frame's reading, collapsed into runs.
  std::vector<std::pair<std::string, int>> runs;
  double submittedAt = 0.0;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        // The end is tested before the reading is taken, so the frame of the submit adds nothing
        // to the last run; otherwise zero would seem to last a frame longer.
        if (closedByItself > 0) {
          submittedAt = w.now();
          return true;
        }
        const std::string value = w.times();
        if (runs.empty() || runs.back().first != value) runs.emplace_back(value, 0);
        ++runs.back().second;
        return false;
      },
      7.0));
  ASSERT_EQ(runs.size(), 6u);
  const char* expected[] = {"5", "4", "3", "2", "1", "0"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(runs[i].first, expected[i]);
  // Checks the readings "4" to "1", each of which lasts a full second, or 60 frames give or take
  // one. The first reading is left out because it starts with the show itself.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(runs[i].second, 60, 1);
  EXPECT_EQ(runs[5].second, 2) << "zero shows for exactly two frames";
  // The margin of four frames takes in the two frames that show zero and the rounding at either
  // end.
  EXPECT_NEAR(submittedAt - shownAt, 5.0, 4.0 / 60.0);
  EXPECT_EQ(w.label(1), "Later (0)");
  EXPECT_EQ(yes, 0);
  w.Seconds(1.0);
  EXPECT_FALSE(w.showing()) << "the submit closes the box";
  EXPECT_TRUE(w.box().AutoCloseRoutine.empty());
}

TEST(UI_MessageBoxTest, ASecondShowDuringTheCountdownStopsTheOldOneFirst) {
  MsgBoxWorld w;
  int first = 0;
  int second = 0;
  UI_MessageBox::Show("Title", "Content", {}, nullptr, BtnLayout::Vertical, [&] { ++first; });
  w.Seconds(2.0);
  // A copy of the handle is kept because the box replaces its own on the next show; the copy still
  // tells whether the old routine runs.
  const engine::RoutineHandle old = w.box().AutoCloseRoutine;
  ASSERT_TRUE(old.running());
  const double secondAt = w.now();
  UI_MessageBox::Show("Again", "Content", {}, nullptr, BtnLayout::Vertical, [&] { ++second; });
  EXPECT_FALSE(old.running());
  EXPECT_TRUE(w.box().AutoCloseRoutine.running());
  EXPECT_EQ(w.box().btnLinkers.size(), 1u);
  EXPECT_EQ(w.inUse(), 2) << "the old button stays beside the new one until the box leaves";
  ASSERT_TRUE(w.RunUntil([&] { return second > 0; }, 7.0));
  // The new countdown starts from the full five seconds, not from the three that the first one had
  // left.
  EXPECT_NEAR(w.now() - secondAt, 5.0, 4.0 / 60.0);
  w.Seconds(1.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(w.inUse(), 0);
}

TEST(UI_MessageBoxTest, ListenersNeverSurviveIntoTheNextRequest) {
  MsgBoxWorld w;
  int old = 0;
  int fresh = 0;
  w.Show({Counting("Old", old)});
  // Holds on to the button after it returns to the pool, so the test can make sure that the second
  // request gets the same one. With a different button the counts below would prove nothing.
  const engine::Ref<engine::Button> pooled(w.button(0));
  w.Tap(*pooled);
  w.Seconds(1.0);
  ASSERT_FALSE(w.showing());
  w.Show({Counting("New", fresh)});
  ASSERT_EQ(&w.button(0), pooled.get()) << "the pool hands the same button out again";
  w.Tap(*pooled);
  // A listener kept from the first request would run on the second tap too and make this 2.
  EXPECT_EQ(old, 1);
  EXPECT_EQ(fresh, 1);
}

TEST(UI_MessageBoxTest, EachButtonTakesThePaletteOfItsColourAndEntryZeroPastTheEnd) {
  MsgBoxWorld w;
  int presses = 0;
  w.Show({Counting("P", presses, BtnColor::Primary), Counting("S", presses, BtnColor::Success),
          Counting("D", presses, BtnColor::Danger), Counting("W", presses, BtnColor::Warning)});
  const std::vector<engine::Ref<util::SelectablePalette>>& palettes = w.box().btnPalette;
  ASSERT_EQ(palettes.size(), 4u) << "the fixture has no Warning palette";
  // Each colour picks the palette at its own value: Primary entry 0, Success entry 2, Danger entry
  // 3. The value of Warning lies past the four entries, so it falls back to entry 0.
  const std::size_t expected[] = {0, 2, 3, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    auto* control = w.linker(i).GetComponent<util::PaletteControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->palette.get(), palettes[expected[i]].get()) << w.label(i);
  }
}

TEST(UI_MessageBoxTest, TheCountdownPressesItsButtonEvenAfterAPoolTurnAsADisabledButton) {
  MsgBoxWorld w;
  int presses = 0;
  int closedByItself = 0;
  // Leaves a disabled button in the pool for the next request to pick up. The countdown answers by
  // submitting its own button, so the box has to make a pooled button interactable again or the
  // countdown could never end.
  w.Show({Counting("Off", presses, BtnColor::Primary, false)});
  UI_MessageBox::Close();
  w.Seconds(1.0);
  UI_MessageBox::Show("Title", "Content", {}, nullptr, BtnLayout::Vertical,
                      [&] { ++closedByItself; });
  w.Frames(2);
  EXPECT_TRUE(w.button(0).interactable());
  EXPECT_TRUE(w.RunUntil([&] { return closedByItself > 0; }, 7.0));
}

TEST(UI_MessageBoxTest, AnAnswerStopsTheCountdownSoItNeverAnswersToo) {
  MsgBoxWorld w;
  int yes = 0;
  int closedByItself = 0;
  w.Show({Counting("Yes", yes)}, BtnLayout::Vertical, [&] { ++closedByItself; });
  // Together with the half second inside Show, about 4.7 of the five seconds are gone when the tap
  // comes. The two seconds after it run well past the moment the countdown would have answered.
  w.Seconds(4.2);
  w.Tap(w.button(0));
  w.Seconds(2.0);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(closedByItself, 0);
  EXPECT_FALSE(w.showing());
}

TEST(UI_MessageBoxTest, AStoppedClockDoesNotHoldTheCountdownForever) {
  MsgBoxWorld w;
  int closedByItself = 0;
  // The scaled frame time is now zero, so a countdown that used nothing else would never move; it
  // has to fall back on real time.
  w.world.clock().SetTimeScale(0.0f);
  UI_MessageBox::Show("Title", "Content", {}, nullptr, BtnLayout::Vertical,
                      [&] { ++closedByItself; });
  const bool closed = w.RunUntil([&] { return closedByItself > 0; }, 7.0);
  w.world.clock().SetTimeScale(1.0f);
  EXPECT_TRUE(closed);
}

TEST(UI_MessageBoxTest, CountdownStepsAndTextsStayFiniteAtEveryBoundary) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Step {
    float frame;
    float real;
    float expected;
  };
  // The frame time is used when it is finite and above zero, even if the real time is far longer,
  // as in the first case. Otherwise the real time is used under the same condition, and when both
  // fail the step is 1/60 s. Every step is therefore positive and the countdown must end.
  for (const Step& s :
       {Step{0.02f, 0.5f, 0.02f}, Step{0.0f, 0.01f, 0.01f}, Step{kNaN, 0.01f, 0.01f},
        Step{kInf, 0.01f, 0.01f}, Step{-1.0f, 0.01f, 0.01f}, Step{0.0f, 0.0f, 1.0f / 60.0f},
        Step{kNaN, -kInf, 1.0f / 60.0f}}) {
    EXPECT_FLOAT_EQ(UI_MessageBox::CountdownStep(s.frame, s.real), s.expected)
        << s.frame << " " << s.real;
  }
  struct Text {
    float remaining;
    const char* shown;
  };
  // The text is the whole seconds left plus one, and at least 1: 4.99 and 4.0 both read "5", 3.99
  // reads "4", and -0.01 is held at "1". Not-a-number also reads "1". Infinity stops at
  // 1000000001, a value a float cannot hold exactly, so the final addition cannot be done in
  // float.
  for (const Text& t :
       {Text{4.99f, "5"}, Text{4.0f, "5"}, Text{3.99f, "4"}, Text{0.01f, "1"}, Text{-0.01f, "1"},
        Text{-30.0f, "1"}, Text{kNaN, "1"}, Text{-kInf, "1"}, Text{kInf, "1000000001"}}) {
    EXPECT_EQ(UI_MessageBox::CountdownText(t.remaining), t.shown) << t.remaining;
  }
}

TEST(UI_MessageBoxTest, AnAutoLeaveTimeThatIsNoNumberClosesAfterTheZeroFrames) {
  for (const float length : {std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), -3.0f, 0.0f}) {
    MsgBoxWorld w;
    // Has to follow the creation of the world, whose constructor puts the time back to five
    // seconds.
    UI_MessageBox::autoLeaveTime = length;
    int closedByItself = 0;
    UI_MessageBox::Show("Title", "Content", {}, nullptr, BtnLayout::Vertical,
                        [&] { ++closedByItself; });
    EXPECT_EQ(w.times(), "0") << length;
    // Such a length skips the counting: zero is shown at once for its two frames, and the submit
    // follows in the third.
    w.Frames(3);
    EXPECT_EQ(closedByItself, 1) << length;
  }
}

TEST(UI_MessageBoxTest, ALongAutoLeaveTimeStillCountsDown) {
  MsgBoxWorld w;
  // Near one million a float moves in steps of 0.0625, so taking 1/60 off it would round back to
  // the same number and the reading would never change. The next value must still appear within
  // three seconds.
  UI_MessageBox::autoLeaveTime = 1e6f;
  UI_MessageBox::Show("Title", "Content", {}, nullptr, BtnLayout::Vertical, [] {});
  ASSERT_EQ(w.times(), "1000000");
  EXPECT_TRUE(w.RunUntil([&] { return w.times() == "999999"; }, 3.0));
}

// What a button's action or the countdown's callback does to the box.
struct Lifetime {
  const char* name;
  bool byCountdown;
  // Receives the world so that it can look the box up at the moment it runs.
  std::function<void(MsgBoxWorld&)> act;
  bool showingAfter;
};

class UI_MessageBoxLifetimeTest : public ::testing::TestWithParam<Lifetime> {};

TEST_P(UI_MessageBoxLifetimeTest, TheCallbackMayShowCloseOrDestroyTheBox) {
  MsgBoxWorld w;
  int runs = 0;
  auto action = [&] {
    ++runs;
    GetParam().act(w);
  };
  if (GetParam().byCountdown) {
    w.Show({}, BtnLayout::Vertical, action);
    ASSERT_TRUE(w.RunUntil([&] { return runs > 0; }, 7.0));
  } else {
    w.Show({{"Go", action, BtnColor::Primary, true}});
    w.Tap(w.button(0));
  }
  // Gives a closing box time to leave, and would also reveal a callback that runs a second time.
  w.Seconds(1.0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(w.showing(), GetParam().showingAfter);
}

void ShowAgain(MsgBoxWorld&) {
  // The new button has no action at all, and nothing presses it, so the second box should still be
  // showing at the end.
  UI_MessageBox::Show("Next", "Question", {{"Ok", {}, BtnColor::Primary, true}});
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, UI_MessageBoxLifetimeTest,
    ::testing::Values(
        Lifetime{"ClickShowsAgain", false, ShowAgain, true},
        Lifetime{"ClickCloses", false, [](MsgBoxWorld&) { UI_MessageBox::Close(); }, false},
        Lifetime{"ClickDestroysTheBox", false,
                 [](MsgBoxWorld& w) { engine::Destroy(w.box().sceneObject()); }, false},
        Lifetime{"CountdownShowsAgain", true, ShowAgain, true},
        Lifetime{"CountdownCloses", true, [](MsgBoxWorld&) { UI_MessageBox::Close(); }, false},
        Lifetime{"CountdownDestroysTheBox", true,
                 [](MsgBoxWorld& w) { engine::Destroy(w.box().sceneObject()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A view element hook that runs `act` once when its element starts to show.
struct StartShowHook : vs::IViewElementLifeCycle {
  std::function<void()> act;
  void OnBeforeShow() override {}
  void OnBeforeLeave() override {}
  void OnStartShow() override {
    // The action is moved out before it runs, so a start of show caused by the action itself finds
    // nothing to repeat. An empty `act` afterwards is also how the test knows that the hook fired.
    const std::function<void()> run = std::exchange(act, {});
    if (run) run();
  }
  void OnStartLeave() override {}
  void OnChangePage(bool /*show*/) override {}
  void OnChangedPage() override {}
};

TEST(UI_MessageBoxTest, AShowFromAButtonsHookDuringTheBuildLeavesTheQuestionBeingBuiltWhole) {
  MsgBoxWorld w;
  int presses = 0;
  int first = 0;
  int second = 0;
  w.Show({Counting("A1", presses), Counting("A2", presses)});
  // The first round exists only to fill the pool. This element should be handed out again as the
  // first button of the next request, and the hook is attached to it.
  const engine::Ref<vs::ViewElement> pooled(w.linker(0).GetComponent<vs::ViewElement>());
  UI_MessageBox::Close();
  w.Seconds(1.0);
  // The pooled first button asks another question as it shows; the view system refuses that
  // show while the box is still showing, but the box has stored the other request by then.
  StartShowHook hook;
  hook.act = [&] {
    UI_MessageBox::Show("B", "b", {Counting("B1", presses)}, nullptr, BtnLayout::Vertical,
                        [&] { ++second; });
  };
  pooled->RegisterLifeCycleObject(hook);
  UI_MessageBox::Show("A", "a", {Counting("A1", presses), Counting("A2", presses)}, nullptr,
                      BtnLayout::Vertical, [&] { ++first; });
  w.Frames(1);
  ASSERT_EQ(hook.act, nullptr) << "the pool handed out the hooked button";
  // The three are A1, A2 and the auto-close button of the outer request. The button of the nested
  // request must not appear among them, nor may its callback replace the one the countdown will
  // call.
  ASSERT_EQ(w.box().btnLinkers.size(), 3u);
  EXPECT_EQ(w.label(0), "A1");
  EXPECT_EQ(w.label(1), "A2");
  ASSERT_TRUE(w.RunUntil([&] { return first + second > 0; }, 7.0));
  EXPECT_EQ(first, 1) << "the countdown answers for the question it counts down on";
  EXPECT_EQ(second, 0);
  // The hook is destroyed before the world that owns the pooled element, so it has to be
  // unregistered first or the element would keep a dangling reference.
  pooled->UnRegisterLifeCycleObject(hook);
}

TEST(UI_MessageBoxTest, ABoxMarkedInitialisedWithoutItsPoolStillBuildsItsButtons) {
  MsgBoxWorld w;
  w.box().isInit = true;  // as content may set it: the pool is made at run time only
  ASSERT_EQ(w.box().viewElementPool, nullptr);
  int presses = 0;
  w.Show({Counting("Ok", presses)});
  // The flag alone must not decide whether setup is done; a missing pool has to be created even
  // when the flag says otherwise.
  ASSERT_EQ(w.box().btnLinkers.size(), 1u);
  w.Tap(w.button(0));
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(w.showing());
}

TEST(UI_MessageBoxTest, WithoutARegisteredBoxTheRequestIsDroppedWithAnError) {
  // A plain world with no message box scene loaded, so the static call finds no box to show.
  GameWorld w;
  LogCapture log;
  const engine::RoutineHandle shown = UI_MessageBox::Show("Title", "Content", {});
  EXPECT_TRUE(shown.empty());
  EXPECT_GT(log.Count(engine::LogLevel::Error), 0u);
}

TEST(UI_MessageBoxTest, ContentSeesEverySettingInOrderAndTheInjectionTableSeesTheBox) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  RegisterTypes(registry);
  const engine::TypeInfo* info = registry.Find("VandrelGames.UI_MessageBox");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const engine::MemberInfo* field : info->declaredFields()) names.push_back(field->name());
  const std::vector<std::string> settings{
      "image",         "btnTemplate",        "btnHroizonContainer", "btnVerticalContainer",
      "titleLocalize", "contentLocalize",    "btnPalette",          "isInit",
      "layout",        "closeOnAnyBtnClick", "autoLeaveTime",       "autoCloseTextTerm"};
  // Compares the whole list in order, so an added, renamed or moved field fails, and the spelling
  // of btnHroizonContainer counts too. Run-time state such as `btnLinkers` must stay out of it.
  EXPECT_EQ(names, settings);
  EXPECT_TRUE(info->IsA(registry.Find<vs::IViewElementInjectable>()));
  EXPECT_TRUE(info->IsA(registry.Find<vs::IViewElementLifeCycle>()));
}

struct Answer : fw::IReturn<bool> {
  void Accept(bool value) override { answer = value ? 1 : 0; }
  // Stays at -1 until an answer arrives, then becomes 1 for yes or 0 for no, so "no" can be told
  // from "not answered yet".
  int answer = -1;
};

// The match logic's continue question asked on the fixture's box, stepped once a frame.
class ContinueQuestion {
 public:
  ContinueQuestion() {
    w.Load("stage");
    w.Load("match");
    ask = std::make_unique<fw::Routine>(
        w.GamePlayData("Match/MatchGamePlayData").OnContinueFlow(answer));
  }
  bool AnsweredWithin(double seconds) {
    return w.RunUntil(
        [&] {
          // The routine moves only here, so time passed with w.Seconds or w.Tap runs the box but
          // not the question. A later call carries on where the last one stopped, and stepping
          // ends as soon as the routine has finished.
          ask->Resume(GameWorld::kFrameTime);
          return ask->Finished();
        },
        seconds);
  }

  MsgBoxWorld w;
  Answer answer;

 private:
  // Declared last so that it is destroyed first, before the answer and the world it works with.
  std::unique_ptr<fw::Routine> ask;
};

TEST(UI_MessageBoxTest, TheMatchContinueQuestionIsAnsweredYesByATap) {
  ContinueQuestion question;
  MsgBoxWorld& w = question.w;
  // This call also gets the question onto the screen, as the routine has to be stepped before the
  // box can be shown.
  EXPECT_FALSE(question.AnsweredWithin(1.0)) << "it waits for an answer";
  ASSERT_EQ(w.box().btnLinkers.size(), 3u) << "Yes, No and the auto-close button";
  EXPECT_EQ(w.label(0), "Yes");
  EXPECT_EQ(w.label(1), "No");
  EXPECT_EQ(w.box().btnVerticalContainer.get(), w.linker(0).transform().parent());
  w.Tap(w.button(0));
  ASSERT_TRUE(question.AnsweredWithin(1.0));
  EXPECT_EQ(question.answer.answer, 1);
  // Six more seconds go past the full countdown, so an auto-close that was still running would
  // have answered by now.
  w.Seconds(6.0);
  EXPECT_EQ(MainGamePlayData::isContinueResult, std::optional<bool>(true))
      << "the countdown never overwrites the answer";
}

TEST(UI_MessageBoxTest, TheMatchContinueQuestionClosedFromElsewhereAnswersNo) {
  ContinueQuestion question;
  EXPECT_FALSE(question.AnsweredWithin(1.0));
  UI_MessageBox::Close();
  ASSERT_TRUE(question.AnsweredWithin(1.0)) << "the question does not wait for a box that has gone";
  // The value 0 is a real "no"; it would still be -1 if the routine had finished without
  // answering.
  EXPECT_EQ(question.answer.answer, 0);
}

}  // namespace
}  // namespace game
