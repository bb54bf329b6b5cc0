#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "game/ReferenceLinker.h"
#include "game/ui/UI_MessageBox.h"
#include "game/ui/UI_MessageBubble.h"
#include "game/ui/UI_NavBtn.h"
#include "game/ui/UI_NavigationBar.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"
#include "utility/GlobalTimer.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace game {
namespace {

// The lobby's UI kit on one view controller (tests/game/fixtures/lobbyui): the navigation bar
// on "Welcome_P1".."Welcome_P3", the "MessageBox" overlay and the "MessageBubble" overlay, on
// the headless 540 × 960 screen. "Welcome_P1" is shown and settled; taps go through the input.
class LobbyWorld : public GameWorld {
 public:
  LobbyWorld() {
    UI_MessageBox::autoLeaveTime = 5.0f;
    Load("lobbyui");
    util::GlobalTimer::deltaTime();  // made before the bar, so the bar reads this frame's time
    world.scenes().LoadScene("Tests/LobbyUi/Scene");
    Frames(2);
    views().ChangePage("Welcome_P1");
    if (!RunUntilPage("Welcome_P1")) throw engine::InvalidOperationError("no Welcome_P1");
    Seconds(0.5);
  }
  ~LobbyWorld() {
    UI_NavigationBar::leaveIfNavigationChange.clear();
    UI_NavigationBar::leaveStateIfNavigationChange.clear();
    UI_MessageBox::autoLeaveTime = 5.0f;
  }

  vs::ViewController& views() const { return *vs::ViewController::Instance; }
  UI_NavigationBar& bar() const { return *views().GetInjectionInstance<UI_NavigationBar>(); }
  UI_MessageBox& box() const { return *views().GetInjectionInstance<UI_MessageBox>(); }
  UI_MessageBubble& bubble() const { return *views().GetInjectionInstance<UI_MessageBubble>(); }
  std::string page() const { return views().currentViewPage->name; }
  bool boxLive() const { return views().IsOverPageLive("MessageBox"); }
  bool bubbleLive() const { return views().IsOverPageLive(UI_MessageBubble::kPageName); }
  // Whether the overlay still has a slot, leaving or not.
  bool Slot(const std::string& page) const { return views().IsOverPageLive(page, true); }
  int buttonsInUse() const { return box().viewElementPool->GetCurrentInUseViewElementCount(); }
  engine::RectTransform& tabRect(int i) const {
    return *bar().NavBtns.at(static_cast<std::size_t>(i))->rectTransform;
  }
  engine::Button& boxButton(std::size_t i) const {
    return *box().btnLinkers.at(i)->Get<engine::Button>("Button");
  }

  bool RunUntilPage(const std::string& name, double maxSeconds = 5.0) {
    return RunUntil([&] { return page() == name && !views().IsPageTransition(); }, maxSeconds);
  }
  // Taps tab i and runs the two frames the tap takes.
  void TapTab(int i) {
    input.TapObject("Tab" + std::to_string(i));
    Frames(2);
  }
  // Taps the centre of a message box button and runs the two frames the tap takes.
  void TapBoxButton(std::size_t i) {
    const auto& rect = dynamic_cast<const engine::RectTransform&>(boxButton(i).transform());
    const auto corners = rect.GetWorldCorners();
    input.Tap(engine::UiSpace::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    Frames(2);
  }
  void ShowBox(std::vector<BtnWrapper> btns, std::function<void()> autoClose = {},
               bool closeOnAny = true) {
    UI_MessageBox::Show("Title", "Content", std::move(btns), nullptr, BtnLayout::Horizon,
                        std::move(autoClose), closeOnAny);
  }
  void ShowBubbleOverTab(int i) { UI_MessageBubble::Show("Here", tabRect(i), TriPosition::Down); }

  engine::ScriptedInput input{world};
};

BtnWrapper Counting(const char* text, int& presses) {
  return {text, [&presses] { ++presses; }, BtnColor::Primary, true};
}

TEST(LobbyUiTest, ABubbleOverATabHidesWhenAnotherOverlayLeavesOrTheTabChangesThePage) {
  enum class Cause { BoxButton, BoxClose, Tab };
  for (const Cause cause : {Cause::BoxButton, Cause::BoxClose, Cause::Tab}) {
    SCOPED_TRACE(static_cast<int>(cause));
    LobbyWorld w;
    int presses = 0;
    w.ShowBox({Counting("OK", presses)});
    w.Seconds(0.5);
    w.ShowBubbleOverTab(1);
    w.Seconds(0.5);
    ASSERT_TRUE(w.bubbleLive());
    ASSERT_TRUE(w.boxLive());
    switch (cause) {
      case Cause::BoxButton:
        w.TapBoxButton(0);
        EXPECT_EQ(presses, 1);
        break;
      case Cause::BoxClose:
        UI_MessageBox::Close();
        w.Frames(1);
        break;
      case Cause::Tab:
        w.TapTab(1);
        ASSERT_TRUE(w.RunUntilPage("Welcome_P2"));
        EXPECT_TRUE(w.boxLive()) << "the box is not listed to leave on a tab change";
        break;
    }
    EXPECT_FALSE(w.bubbleLive()) << "the bubble is leaving";
    w.Seconds(0.5);
    EXPECT_FALSE(w.Slot(UI_MessageBubble::kPageName));
    EXPECT_FLOAT_EQ(w.bubble().alphaGroup->alpha(), 0.0f);
  }
}

// Pressed after the box has shown, or while its show still runs: then it leaves when the show
// ends instead of staying over the new page.
TEST(LobbyUiTest, ATabPressLeavesTheListedBoxWithItsButtonsCountdownAndTheBubble) {
  for (const double shownFor : {0.5, 1.0 / 60.0}) {
    SCOPED_TRACE(shownFor);
    LobbyWorld w;
    UI_NavigationBar::leaveIfNavigationChange = {"MessageBox"};
    int presses = 0;
    int autoCloses = 0;
    w.ShowBubbleOverTab(2);
    w.Seconds(0.5);
    w.ShowBox({Counting("Yes", presses), Counting("No", presses)}, [&] { ++autoCloses; });
    w.Seconds(shownFor);
    ASSERT_EQ(w.buttonsInUse(), 3);
    engine::Button& yes = w.boxButton(0);
    LogCapture log;
    w.TapTab(2);
    ASSERT_TRUE(w.RunUntilPage("Welcome_P3"));
    w.Seconds(0.5);
    EXPECT_FALSE(w.Slot("MessageBox"));
    EXPECT_FALSE(w.Slot(UI_MessageBubble::kPageName));
    EXPECT_EQ(w.buttonsInUse(), 0) << "the buttons went back to the pool";
    EXPECT_EQ(w.bar().currentIndex, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The countdown of the box that left never presses anything.
    w.Seconds(UI_MessageBox::autoLeaveTime + 1.0);
    EXPECT_EQ(autoCloses, 0);
    yes.OnSubmit();
    EXPECT_EQ(presses, 0) << "the listeners of the returned buttons are gone";
    EXPECT_FALSE(w.Slot("MessageBox"));
  }
}

TEST(LobbyUiTest, ABoxShownWhileAPageChangeRunsStaysAndWorks) {
  LobbyWorld w;
  UI_NavigationBar::leaveIfNavigationChange = {"MessageBox"};
  w.TapTab(1);
  ASSERT_TRUE(w.views().IsPageTransition());
  int presses = 0;
  w.ShowBox({Counting("OK", presses)});
  ASSERT_TRUE(w.RunUntilPage("Welcome_P2"));
  w.Seconds(0.5);
  EXPECT_TRUE(w.boxLive()) << "a box shown after the tab press is not left by it";
  ASSERT_EQ(w.buttonsInUse(), 1);
  w.TapBoxButton(0);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(w.boxLive());
  w.Seconds(0.5);
  EXPECT_FALSE(w.Slot("MessageBox"));
  EXPECT_EQ(w.buttonsInUse(), 0);
}

// The box's button runs its action and then closes the box; that leave is another overlay
// leaving, so a bubble the action showed goes with it, also when the bubble's show still waits a
// frame for the pool (after a page change has left an element to recover). A box that stays
// keeps the bubble for its keep time.
TEST(LobbyUiTest, ABubbleShownByABoxButtonGoesWithTheBoxThatCloses) {
  const struct {
    bool closeOnAny;
    bool afterPageChange;
  } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.closeOnAny) + " " + std::to_string(c.afterPageChange));
    LobbyWorld w;
    BtnWrapper point{"Where?", [&w] { w.ShowBubbleOverTab(0); }, BtnColor::Primary, true};
    w.ShowBox({point}, {}, c.closeOnAny);
    w.Seconds(0.5);
    if (c.afterPageChange) {
      w.TapTab(1);
      ASSERT_TRUE(w.RunUntilPage("Welcome_P2"));
      w.Seconds(0.5);
    }
    w.TapBoxButton(0);
    w.Frames(2);
    EXPECT_EQ(w.boxLive(), !c.closeOnAny);
    EXPECT_EQ(w.bubbleLive(), !c.closeOnAny);
    w.Seconds(1.0);
    EXPECT_EQ(w.bubbleLive(), !c.closeOnAny) << "within its keep time";
    EXPECT_FLOAT_EQ(w.bubble().alphaGroup->alpha(), c.closeOnAny ? 0.0f : 1.0f);
    w.Seconds(1.5);
    EXPECT_FALSE(w.bubbleLive());
  }
}

// The listed box leaves and the page changes in one tab press: two hides for a bubble whose show
// still waits a frame for the pool. It leaves once.
TEST(LobbyUiTest, TwoHidesWhileTheBubbleShowWaitsLeaveItOnce) {
  LobbyWorld w;
  int presses = 0;
  int bubbleLeaves = 0;
  w.views().OnOverlayPageLeave.Add([&](vs::ViewControllerBase&, const vs::ViewPageEventArgs& a) {
    if (a.currentViewPage != nullptr && a.currentViewPage->name == UI_MessageBubble::kPageName) {
      ++bubbleLeaves;
    }
  });
  w.ShowBox({Counting("OK", presses)});
  w.Seconds(0.5);
  w.TapTab(1);  // the old page's content then waits for the pool
  ASSERT_TRUE(w.RunUntilPage("Welcome_P2"));
  w.Seconds(0.5);
  ASSERT_TRUE(w.boxLive());
  UI_NavigationBar::leaveIfNavigationChange = {"MessageBox"};
  LogCapture log;
  w.ShowBubbleOverTab(2);
  ASSERT_TRUE(w.bar().GoToPage(2));  // what a tap on the tab runs, in the same frame
  ASSERT_TRUE(w.RunUntilPage("Welcome_P3"));
  w.Seconds(0.5);
  EXPECT_EQ(bubbleLeaves, 1);
  EXPECT_FALSE(w.Slot(UI_MessageBubble::kPageName));
  EXPECT_FALSE(w.Slot("MessageBox"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(LobbyUiTest, TheAutoCloseSubmitWhileThePageChangesClosesTheBoxOnce) {
  LobbyWorld w;
  UI_MessageBox::autoLeaveTime = 0.5f;
  int autoCloses = 0;
  w.ShowBox({}, [&] { ++autoCloses; });
  // The submit comes about 0.53 s after the show; the page change takes longer than that.
  w.Seconds(0.4);
  w.TapTab(1);
  ASSERT_TRUE(w.views().IsPageTransition());
  ASSERT_TRUE(w.RunUntil([&] { return autoCloses > 0; }, 1.0));
  EXPECT_TRUE(w.views().IsPageTransition());
  EXPECT_FALSE(w.boxLive());
  ASSERT_TRUE(w.RunUntilPage("Welcome_P2"));
  w.Seconds(1.0);
  EXPECT_EQ(autoCloses, 1);
  EXPECT_FALSE(w.Slot("MessageBox"));
  EXPECT_EQ(w.buttonsInUse(), 0);
  EXPECT_EQ(w.bar().currentIndex, 1);
}

}  // namespace
}  // namespace game
