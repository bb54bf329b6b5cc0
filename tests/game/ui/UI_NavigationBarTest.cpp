/*
 * Drives a three-tab navigation bar in a headless world and checks what a player or content would
 * see. A NavWorld starts with Welcome_P1 open and tab 0 at rest, so a test acts at once, by a tap
 * through scripted input or by calling the bar directly. It then steps frames and reads back the
 * page, the highlight and, through ExpectSelected, the tabs. Animations need those frames, so a
 * check made right after a press sees them unfinished. The overlay lists are static and shared
 * between tests, so NavWorld clears them when it is destroyed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/ScriptedInput.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_NavBtn.h"
#include "game/ui/UI_NavigationBar.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"
#include "utility/GlobalTimer.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/ViewController.h"

namespace game {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The "Tests/Nav/Scene" of tests/game/fixtures/nav with "Welcome_P1" shown and its selection
// animation done. Taps reach the tabs through the engine's input at their screen positions.
class NavWorld : public GameWorld {
 public:
  NavWorld() {
    Load("nav");
    util::GlobalTimer::deltaTime();  // made before the bar, so the bar reads this frame's time
    world.scenes().LoadScene("Tests/Nav/Scene");
    Frames(2);
    views().ChangePage("Welcome_P1");
    // A gtest ASSERT cannot be used in a constructor, so a page that does not arrive within five
    // seconds throws and ends the test here.
    if (!RunUntilPage("Welcome_P1")) throw engine::InvalidOperationError("no Welcome_P1");
    Seconds(0.5);
  }
  ~NavWorld() {
    // Static lists outlive the world; left filled, they would still name overlays to close in the
    // next test of the same process.
    UI_NavigationBar::leaveIfNavigationChange.clear();
    UI_NavigationBar::leaveStateIfNavigationChange.clear();
  }

  vs::ViewController& views() const { return *vs::ViewController::Instance; }
  UI_NavigationBar& bar() const { return *views().GetInjectionInstance<UI_NavigationBar>(); }
  UI_NavBtn& tab(int i) const { return *bar().NavBtns.at(static_cast<std::size_t>(i)); }
  engine::RectTransform& highlight() const { return *bar().navBgCenterRect; }
  float highlightX() const { return highlight().anchoredPosition().x; }
  // Where the highlight heads for under tab i, without preview.
  float Goal(int i) const {
    // The highlight is placed by its left edge, so half its width comes off the tab's centre: 900
    // - 180 = 720 for tab 2 on the 1080 wide bar.
    return tab(i).rectTransform->anchoredPosition().x - highlight().rect().width / 2;
  }
  std::string page() const { return views().currentViewPage->name; }
  bool RunUntilPage(const std::string& name, double maxSeconds = 5.0) {
    // The name alone is not enough: the bar refuses presses while a transition runs, so a press
    // made too early would do nothing.
    return RunUntil([&] { return page() == name && !views().IsPageTransition(); }, maxSeconds);
  }
  // Taps tab i and runs the two frames the tap takes.
  void TapTab(int i) {
    input.TapObject("Tab" + std::to_string(i));
    Frames(2);
  }
  float LabelAlpha(int i) const { return tab(i).Text->color().a; }

  engine::ScriptedInput input{world};
};

// Checks the resting look of the three tabs: the selected one has its icon and circle at
// NavIconYSelected, the circle at full scale, the label invisible and the icon in
// IconColorSelected; the other two have the reverse. The comparisons allow only rounding error, so
// let the animation finish first, for which the tests wait half a second. Neither the page nor the
// highlight's position is checked here.
void ExpectSelected(const NavWorld& w, int selected) {
  const UI_NavigationBar& bar = w.bar();
  EXPECT_EQ(bar.currentIndex, selected);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("tab " + std::to_string(i));
    const UI_NavBtn& tab = w.tab(i);
    const float y = i == selected ? bar.NavIconYSelected : bar.NavIconYNormal;
    EXPECT_FLOAT_EQ(tab.Image->rectTransform().anchoredPosition().y, y);
    EXPECT_FLOAT_EQ(tab.ImageCircle->rectTransform().anchoredPosition().y, y);
    EXPECT_FLOAT_EQ(tab.ImageCircle->transform().localScale().x, i == selected ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(w.LabelAlpha(i), i == selected ? 0.0f : 1.0f);
    EXPECT_EQ(tab.Image->color(), i == selected ? bar.IconColorSelected : tab.activeColor);
  }
}

TEST(UI_NavigationBarTest, StartsOnTheFirstTabWithItsDefaults) {
  NavWorld w;
  const UI_NavigationBar& bar = w.bar();
  EXPECT_EQ(bar.IconColorSelected, engine::Color(52 / 255.0f, 98 / 255.0f, 110 / 255.0f, 1.0f));
  EXPECT_FLOAT_EQ(bar.navWidth, 1080.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.tab(i).Index, i);
  ExpectSelected(w, 0);
}

TEST(UI_NavigationBarTest, ATapOnATabChangesThePageAndMovesTheSelection) {
  NavWorld w;
  w.TapTab(2);
  ASSERT_TRUE(w.RunUntilPage("Welcome_P3"));
  w.Seconds(0.5);
  ExpectSelected(w, 2);
  // The highlight closes a fraction of its gap per frame and only approaches the goal, hence the
  // tolerance. The frames spent waiting for the page count towards the glide too.
  EXPECT_NEAR(w.highlightX(), 900.0f - 180.0f, 0.5f);
}

TEST(UI_NavigationBarTest, TheNamedFormOpensTheGivenPageForTheTab) {
  NavWorld w;
  // Tab 1 is paired with the page that tab 2 opens in the test above, so the selection must follow
  // the index and not the page's name.
  ASSERT_TRUE(w.bar().GoToPage(1, "Welcome_P3"));
  ASSERT_TRUE(w.RunUntilPage("Welcome_P3"));
  w.Seconds(0.5);
  ExpectSelected(w, 1);
}

TEST(UI_NavigationBarTest, RefusedPressesChangeNothing) {
  NavWorld w;
  struct Case {
    const char* what;
    int page;
  };
  for (const Case& c :
       {Case{"the selected tab", 0}, Case{"below the tabs", -1}, Case{"past the tabs", 3},
        Case{"far past the tabs", INT_MAX}, Case{"the lowest index", INT_MIN}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(w.bar().GoToPage(c.page));
    // A valid page name does not rescue a bad index or a press on the selected tab.
    EXPECT_FALSE(w.bar().GoToPage(c.page, "Welcome_P2"));
    // Half a second is long enough for a page change or an animation started by mistake to show up
    // in the checks.
    w.Seconds(0.5);
    EXPECT_EQ(w.page(), "Welcome_P1");
    ExpectSelected(w, 0);
  }
  // The same refusal by way of real input, where no return value tells of it.
  w.TapTab(0);
  w.Seconds(0.5);
  EXPECT_EQ(w.page(), "Welcome_P1");
  ExpectSelected(w, 0);
}

TEST(UI_NavigationBarTest, ATabDuringAFullPageChangeIsRefused) {
  NavWorld w;
  // This change goes through the view controller, not the bar, so no tab press belongs to it.
  w.views().ChangePage("Welcome_P2");
  w.Frames(1);
  ASSERT_TRUE(w.views().IsPageTransition());
  EXPECT_FALSE(w.bar().GoToPage(2));
  w.TapTab(2);
  // The tap took two frames. If the transition had ended during them, the tap would have met an
  // idle controller and proved nothing.
  ASSERT_TRUE(w.views().IsPageTransition());
  ASSERT_TRUE(w.RunUntilPage("Welcome_P2"));
  w.Seconds(0.5);
  EXPECT_EQ(w.page(), "Welcome_P2");
  // The bar does not follow a page opened past it: tab 0 stays selected although Welcome_P2 is now
  // current.
  ExpectSelected(w, 0);
}

TEST(UI_NavigationBarTest, UnderAHeldPointerTheHighlightSitsOnItsTarget) {
  NavWorld w;
  ASSERT_TRUE(w.bar().GoToPage(2));
  // While the pointer is down the highlight does not glide: one frame puts it at its goal plus the
  // preview, so a preview of -60 gives 720 - 60 = 660.
  w.input.Press({5.0f, 5.0f});
  w.Frames(1);
  for (float preview : {0.0f, -60.0f, -140.0f, 35.0f}) {
    w.bar().Preview(preview);
    w.input.MoveTo({5.0f - preview, 5.0f});
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.highlightX(), 720.0f + preview);
  }
  w.input.Release();
  w.bar().Preview(0.0f);
  // The last preview of 35 left the highlight at 755. With the pointer up it glides again, closing
  // 15% of the gap in one 1/60 s frame: 755 - 35 * 0.15 = 749.75.
  const float before = w.highlightX();
  w.Frames(1);
  EXPECT_NEAR(w.highlightX(), before + (720.0f - before) * 0.15f, 1e-3f);
}

// Content binds the preview to a control the way a file's listener does: by the method's name.
TEST(UI_NavigationBarTest, ContentCanBindThePreviewToAControl) {
  NavWorld w;
  engine::Slider& swipe = engine::SceneObject::Create("Swipe").AddComponent<engine::Slider>();
  // The range is widened before the value is set, as the slider would otherwise clamp -120.
  swipe.SetMinValue(-200.0f);
  swipe.SetMaxValue(200.0f);
  swipe.onValueChanged().AddPersistentListener(
      engine::TypeRegistry::Global(), {engine::Ref<engine::Object>(w.bar()), "Preview", {}});
  // A held pointer makes the highlight jump to its target, so one frame is enough for the exact
  // check below.
  w.input.Press({5.0f, 5.0f});
  w.Frames(1);
  swipe.SetValue(-120.0f);
  // No frame has run since SetValue, so the listener must have been called from inside it.
  EXPECT_FLOAT_EQ(w.bar().previewAmount, -120.0f);
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.highlightX(), w.Goal(0) - 120.0f);
}

TEST(UI_NavigationBarTest, TheHighlightGlidesAtTheSameSpeedAtAnyFrameRate) {
  for (float frameTime : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 120.0f}) {
    SCOPED_TRACE(frameTime);
    NavWorld w;
    // This driver steps the world at the frame time under test, in place of the world's own frame
    // helpers.
    engine::HeadlessDriver driver(w.world, frameTime);
    ASSERT_TRUE(w.bar().GoToPage(1));
    const float start = w.highlightX();
    const float target = w.Goal(1);
    // Guards the test itself: with a small gap the tolerances below would pass whatever the speed.
    ASSERT_GT(target - start, 300.0f);
    driver.Run(1);
    // The gap shrinks by 0.85 per 1/60 s, raised to the share of that time a frame covers: 0.85 at
    // 60 fps, 0.85 squared or 0.7225 at 30 fps, and about 0.922 at 120 fps.
    const float perFrame = std::pow(0.85f, frameTime * 60.0f);
    EXPECT_NEAR(target - w.highlightX(), (target - start) * perFrame, 0.01f);
    // Runs the rest of half a second, less the frame already taken: 14 more at 30 fps. The 15
    // frames then shrink the gap by 0.7225 to the 15th, which is the same 0.85 to the 30th as at
    // 60 fps.
    driver.Run(static_cast<int>(std::lround(0.5f / frameTime)) - 1);
    EXPECT_NEAR(target - w.highlightX(), (target - start) * std::pow(0.85f, 30.0f), 0.05f);
  }
}

TEST(UI_NavigationBarTest, ResizingTheBarChangesNavWidthAtTheNextFrame) {
  NavWorld w;
  engine::RectTransform& root = dynamic_cast<engine::RectTransform&>(w.bar().transform());
  root.SetSizeDelta({1440.0f, root.sizeDelta().y});
  // The new size is picked up by the bar's frame update, so navWidth is still the old one here.
  EXPECT_FLOAT_EQ(w.bar().navWidth, 1080.0f);
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.bar().navWidth, 1440.0f);
  w.Seconds(1.0);
  const float width = w.highlight().rect().width;
  EXPECT_NEAR(w.highlightX(), w.Goal(0), 0.5f);
  // The side pieces fill what the highlight leaves free and reach 4 units further. A highlight at
  // 100 that is 360 wide would give 1440 - 100 - 360 + 4 = 984 on the right and 104 on the left.
  EXPECT_FLOAT_EQ(w.bar().navBgRRect->rect().width, 1440.0f - w.highlightX() - width + 4.0f);
  EXPECT_FLOAT_EQ(w.bar().navBgLRect->rect().width, w.highlightX() + 4.0f);
  EXPECT_FLOAT_EQ(w.bar().navBgRRect->rect().height, 200.0f);
}

TEST(UI_NavigationBarTest, TheSelectedLabelFadesAndAnotherSelectionShowsAllAtOnce) {
  NavWorld w;
  w.TapTab(1);
  w.Seconds(0.4);
  EXPECT_FLOAT_EQ(w.LabelAlpha(1), 0.0f);
  // TapTab would run two frames at once; stopping at the very frame the index changes catches the
  // labels before the new fade has gone far.
  w.input.TapObject("Tab2");
  ASSERT_TRUE(w.RunUntil([&] { return w.bar().currentIndex == 2; }, 0.1));
  EXPECT_FLOAT_EQ(w.LabelAlpha(0), 1.0f);
  // The label of the tab just left returns to full at once instead of fading in, while the new
  // tab's label has only begun to fade.
  EXPECT_FLOAT_EQ(w.LabelAlpha(1), 1.0f);
  EXPECT_GT(w.LabelAlpha(2), 0.5f);
  EXPECT_LT(w.LabelAlpha(2), 1.0f);
  w.Seconds(0.4);
  EXPECT_FLOAT_EQ(w.LabelAlpha(2), 0.0f);
  EXPECT_FLOAT_EQ(w.LabelAlpha(1), 1.0f);
}

TEST(UI_NavigationBarTest, ListedOverlaysLeaveOnATabPress) {
  NavWorld w;
  UI_NavigationBar::leaveIfNavigationChange = {"Popup"};
  // The first list is matched by \"Popup\" itself. \"Notice\" stands in neither list under its own
  // name, so it has to leave through the \"Notices\" entry of this second one.
  UI_NavigationBar::leaveStateIfNavigationChange = {"Notices"};
  w.views().ShowOverlayViewPage("Popup");
  w.views().ShowOverlayViewPage("Notice");
  w.Seconds(0.5);
  ASSERT_TRUE(w.views().IsOverPageLive("Popup"));
  ASSERT_TRUE(w.views().IsOverPageLive("Notice"));
  w.TapTab(1);
  w.Seconds(1.0);
  EXPECT_FALSE(w.views().IsOverPageLive("Popup"));
  EXPECT_FALSE(w.views().IsOverPageLive("Notice"));
  EXPECT_EQ(w.page(), "Welcome_P2");
}

TEST(UI_NavigationBarTest, AnUnlistedOverlayStays) {
  NavWorld w;
  // The same tap and wait as in the test above, but with \"Popup\" put in neither list.
  w.views().ShowOverlayViewPage("Popup");
  w.Seconds(0.5);
  w.TapTab(1);
  w.Seconds(1.0);
  EXPECT_TRUE(w.views().IsOverPageLive("Popup"));
}

TEST(UI_NavigationBarTest, NonFiniteNumbersDoNotPoisonTheHighlight) {
  NavWorld w;
  ASSERT_TRUE(w.bar().GoToPage(1));
  LogCapture log;
  for (float preview : {kNaN, kInf, -kInf}) {
    // The glide computes a position from the previous one, so a single NaN let through would stay
    // in it for good.
    w.bar().Preview(preview);
    w.Frames(3);
    EXPECT_TRUE(std::isfinite(w.highlightX()));
  }
  // Steps the world directly, since these frame times are themselves the bad input.
  for (float frameTime : {kNaN, kInf, -kInf, -1.0f}) w.world.Step(frameTime);
  EXPECT_TRUE(std::isfinite(w.highlightX()));
  w.bar().Preview(10.0f);
  w.Seconds(2.0);
  // Finite input afterwards must work as if nothing had happened: tab 1's goal of 360 plus the
  // preview of 10.
  EXPECT_NEAR(w.highlightX(), 360.0f + 10.0f, 0.01f);
  EXPECT_TRUE(std::isfinite(w.bar().leftTargetWidth));
  EXPECT_TRUE(std::isfinite(w.bar().rightTargetWidth));
  // Bad previews and frame times are absorbed without an error in the log, unlike a bad selection
  // look, which is reported.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(UI_NavigationBarTest, BadSelectionArgumentsAreRefusedAndChangeNothing) {
  NavWorld w;
  for (int index : {-1, 3, INT_MAX}) {
    // MoveBackground throws on an index for which GoToPage merely returns false.
    EXPECT_THROW(w.bar().MoveBackground(index), engine::ArgumentError);
  }
  for (float time : {kNaN, kInf, -0.1f}) {
    EXPECT_THROW(w.bar().MoveBackground(1, time), engine::ArgumentError);
  }
  w.bar().currentIndex = 7;  // as content could set it
  // Two frame updates run with an index that has no tab and must get through them. The index goes
  // back to 0 before the final check, which compares it.
  w.Frames(2);
  w.bar().currentIndex = 0;
  w.Seconds(0.5);
  ExpectSelected(w, 0);
}

// Icon heights and the selection colour come from content; one that is not finite would leave
// the selection half animated, so the press, the selection and the show refuse it up front.
TEST(UI_NavigationBarTest, ANonFiniteSelectionLookIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*spoil)(UI_NavigationBar&);
    const char* error;
  };
  const char* heights = "UI_NavigationBar needs finite NavIconYSelected and NavIconYNormal";
  const char* colour = "UI_NavigationBar needs a finite IconColorSelected";
  for (const Case& c : {
           Case{"selected height NaN", [](UI_NavigationBar& b) { b.NavIconYSelected = kNaN; },
                heights},
           Case{"normal height infinite", [](UI_NavigationBar& b) { b.NavIconYNormal = kInf; },
                heights},
           Case{"colour NaN", [](UI_NavigationBar& b) { b.IconColorSelected.g = kNaN; }, colour},
       }) {
    SCOPED_TRACE(c.what);
    NavWorld w;
    const UI_NavigationBar& bar = w.bar();
    // The good values are kept because ExpectSelected compares against the bar's own fields, and a
    // NaN there would equal nothing, not even itself.
    const float selectedY = bar.NavIconYSelected;
    const float normalY = bar.NavIconYNormal;
    const engine::Color selectedColour = bar.IconColorSelected;
    c.spoil(w.bar());
    LogCapture log;
    w.TapTab(1);
    EXPECT_FALSE(w.bar().GoToPage(2));
    EXPECT_THROW(w.bar().MoveBackground(1), engine::ArgumentError);
    w.bar().OnStartShow();
    w.Seconds(1.0);
    EXPECT_EQ(w.page(), "Welcome_P1");
    // Four attempts leave three messages: the tap, GoToPage and OnStartShow log the refusal,
    // whereas MoveBackground throws it to its caller.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>(3, std::string(c.error)));
    w.bar().NavIconYSelected = selectedY;
    w.bar().NavIconYNormal = normalY;
    w.bar().IconColorSelected = selectedColour;
    ExpectSelected(w, 0);
  }
}

TEST(UI_NavigationBarTest, ANewSelectionKillsTheRunningOneWithoutCompletingIt) {
  NavWorld w;
  ASSERT_TRUE(w.bar().GoToPage(1));
  w.Seconds(0.1);
  // The handle is copied because the next call replaces the bar's own, and the old sequence must
  // still be asked whether it is active.
  const engine::Sequence first = w.bar().moveSequence;
  w.bar().MoveBackground(2);
  EXPECT_FALSE(first.IsActive());
  // Completing the old sequence would have put this circle at 1. It stays part way, and the new
  // selection has to bring it back to 0 from there.
  const float circle = w.tab(1).ImageCircle->transform().localScale().x;
  EXPECT_GT(circle, 0.0f);
  EXPECT_LT(circle, 1.0f);
  w.Seconds(0.5);
  ExpectSelected(w, 2);
}

TEST(UI_NavigationBarTest, ShowingTheBarReappliesTheSelectionWithoutReplacingTheSequence) {
  NavWorld w;
  ASSERT_TRUE(w.bar().GoToPage(1));
  w.Frames(2);
  const engine::Sequence running = w.bar().moveSequence;
  // Taken before the show, as a tween that joins late ends later and so lengthens the sequence.
  const float length = running.length();
  w.bar().OnStartShow();
  EXPECT_EQ(w.bar().moveSequence, running);
  EXPECT_GT(running.length(), length);  // the show's tweens joined it, starting now
  w.Seconds(0.5);
  ExpectSelected(w, 1);
  // Spoils the look of a finished selection, which the bar's show must then repair.
  w.tab(1).Image->rectTransform().SetAnchoredPosition({0.0f, -42.0f});
  w.tab(1).OnStartShow();
  w.bar().OnStartShow();
  // Right after both shows the label is fully visible although its tab is selected; the fade needs
  // frames to run.
  EXPECT_FLOAT_EQ(w.LabelAlpha(1), 1.0f);
  w.Seconds(0.5);
  ExpectSelected(w, 1);
}

TEST(UI_NavigationBarTest, APressWhosePageChangeDestroysTheBarIsSafe) {
  for (bool now : {false, true}) {
    SCOPED_TRACE(now ? "destroyed at once" : "destroyed at the end of the frame");
    NavWorld w;
    // The reference turns false once the bar is destroyed, which the handler and the final check
    // rely on.
    const engine::Ref<UI_NavigationBar> bar(w.bar());
    // Stays -1 if the handler never finds a live bar, so the check for 0 also proves that it ran.
    int indexAtDestroy = -1;
    w.views().OnViewPageChangeStart.Add(
        [&](vs::ViewControllerBase&, const vs::ViewPageTrisitionEventArgs&) {
          if (!bar) return;
          indexAtDestroy = bar->currentIndex;
          if (now) {
            // Destroys the bar while its own press is still running, so the press must not touch
            // the bar after the page change returns.
            engine::DestroyNow(bar->sceneObject());
          } else {
            engine::Destroy(bar->sceneObject());
          }
        });
    w.TapTab(1);
    EXPECT_EQ(indexAtDestroy, 0);  // inside the press, before the selection moved
    w.Seconds(1.0);
    EXPECT_FALSE(bar);
    EXPECT_EQ(w.page(), "Welcome_P2");
  }
}

TEST(UI_NavigationBarTest, SetBottomMovesOnlyTheLowerEdge) {
  NavWorld w;
  engine::RectTransform& rect = *w.bar().navBgLRect;
  // Both parts start away from zero, so a change to the left edge would show.
  rect.SetOffsetMin({12.0f, -30.0f});
  UI_NavigationBar::SetBottom(rect, 25.0f);
  EXPECT_EQ(rect.offsetMin(), engine::Vector2(12.0f, 25.0f));
}

TEST(RegisterNavigationTypes, ContentSeesEveryFieldInOrder) {
  NavWorld w;
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  struct Expected {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::string> methods;
    bool injectable;
  };
  // Fields are compared as a whole list, so adding, removing or reordering one fails until this
  // table is changed too. Methods only have to exist; further ones are allowed.
  const std::vector<Expected> expected{
      {"VandrelGames.UI_NavigationBar",
       {"navBgLRect", "navBgRRect", "navBgCenterRect", "NavBtnRoot", "NavBtns", "IconColorSelected",
        "navWidth", "currentIndex", "navTargetPosition", "leftTargetWidth", "rightTargetWidth",
        "NavIconYSelected", "NavIconYNormal", "previewAmount", "leaveIfNavigationChange",
        "leaveStateIfNavigationChange"},
       {"GoToPage", "MoveBackground", "Preview", "TransitionUI", "SetBottom"},
       true},
      {"VandrelGames.UI_NavBtn",
       {"Index", "rectTransform", "Image", "ImageCircle", "Text", "Button", "activeColor"},
       {"Init", "OnClick", "RefreshView"},
       false}};
  for (const Expected& type : expected) {
    SCOPED_TRACE(type.name);
    const engine::TypeInfo* info = registry.Find(type.name);
    ASSERT_NE(info, nullptr);
    std::vector<std::string> fields;
    for (const engine::MemberInfo* field : info->declaredFields()) fields.push_back(field->name());
    EXPECT_EQ(fields, type.fields);
    for (const std::string& method : type.methods) EXPECT_NE(info->FindMethod(method), nullptr);
    EXPECT_EQ(info->IsA(registry.Find<vs::IViewElementInjectable>()), type.injectable);
    EXPECT_TRUE(info->IsA(registry.Find<vs::IViewElementLifeCycle>()));
  }
  const engine::TypeInfo* bar = registry.Find("VandrelGames.UI_NavigationBar");
  // Registered as a property, so it does not appear among the declared fields above.
  ASSERT_NE(bar->FindProperty("navPageNames"), nullptr);
}

}  // namespace
}  // namespace game
