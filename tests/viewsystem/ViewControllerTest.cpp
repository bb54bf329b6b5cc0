/*
 * Runs full page changes of a view controller in a simulated world and checks their order, timing
 * and effect on the elements. A change announces itself, sends the old page's elements away, waits
 * as the new page's timing type demands, places the new elements, switches the current page and
 * state, and completes after the show wait. Requests that arrive meanwhile are refused or queued.
 * Further tests cover state elements, stacking, breakpoints, focus, platform filters, lookups, and
 * a controller stopped or destroyed in the middle of its own callbacks. Frames stand for time, 60
 * to the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "tests/viewsystem/support/ViewControllerWorld.h"
#include "viewsystem/FullPageChanger.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {
namespace {

using engine::LogLevel;

std::string Prefixed(const std::string& message) {
  return std::string(ViewSystemLog::kPrefix) + message;
}

class ViewControllerTest : public ::testing::Test {
 protected:
  // A fatal failure in the set-up keeps the test body from running on a world that was not built
  // properly.
  void SetUp() override { ASSERT_TRUE(w.report.ok()) << w.report.ToString(); }

  ViewController& vc() { return w.controller(); }

  int FramesUntil(const std::function<bool()>& done, int limit = 300) {
    // The result is the number of frames stepped, or a negative number when the limit is reached
    // first, which is why callers compare it with 0.
    return w.FramesUntil(done, limit);
  }
  void Settle(const std::string& page) { ASSERT_TRUE(w.Settle(page)) << page; }

  ViewControllerWorld w;
};

// Records what a change reports, with the frame it reported it on.
struct ChangeRecorder {
  // The handlers and callbacks keep a pointer to this recorder, so it must stay in place for as
  // long as changes run. Passing false for events leaves just the callbacks in the notes, which
  // keeps the expected list short.
  explicit ChangeRecorder(ViewControllerWorld& world, bool events = true) : w(world) {
    if (!events) return;
    ViewController& vc = w.controller();
    vc.OnViewPageChangeStart.Add([this](ViewControllerBase&, const ViewPageTrisitionEventArgs& a) {
      // The sign points to the page being entered: Home>Shop at the start, and Shop<Home once Shop
      // is current. Before the first change the current page has an empty name, hence notes such
      // as ">Home".
      Note("ChangeStart " + a.viewPageWillLeave->name + ">" + a.viewPageWillShow->name);
    });
    vc.OnViewPageChange.Add([this](ViewControllerBase&, const ViewPageEventArgs& a) {
      Note("PageChange " + a.currentViewPage->name + "<" + a.lastViewPage->name);
    });
    vc.OnViewStateChange.Add([this](ViewControllerBase&, const ViewStateEventArgs& a) {
      Note("StateChange " + a.currentViewState->name + "<" + a.lastViewState->name);
    });
    vc.OnViewPageChangeEnd.Add([this](ViewControllerBase&, const ViewPageEventArgs& a) {
      Note("ChangeEnd " + a.currentViewPage->name + "<" + a.lastViewPage->name);
    });
  }
  void Note(const std::string& what) {
    // Both lists grow together, so an index into the notes finds the frame of the same entry.
    notes.push_back(what);
    frames.push_back(w.frame());
  }
  ViewControllerBase::Callback Callback(const std::string& name) {
    return [this, name] { Note(name); };
  }

  ViewControllerWorld& w;
  std::vector<std::string> notes;
  std::vector<int> frames;
};

TEST_F(ViewControllerTest, FirstChangeRunsEventsAndCallbacksInOrderAndCompletesAfterTheShow) {
  ChangeRecorder r(w);
  const engine::RoutineHandle handle = vc().ChangePage(
      "Home", r.Callback("OnStart"), r.Callback("OnChanged"), r.Callback("OnComplete"));
  ASSERT_TRUE(handle.running());
  EXPECT_TRUE(vc().IsPageTransition());
  // Everything up to the show wait happens inside the call; the fade in takes 0.5 s.
  EXPECT_EQ(r.notes, (std::vector<std::string>{"ChangeStart >Home", "OnStart", "PageChange Home<",
                                               "StateChange Lobby<", "OnChanged"}));
  EXPECT_EQ(r.frames, (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(ViewControllerWorld::Visible(w.PageElement("Home", "HomePanel")));
  EXPECT_TRUE(ViewControllerWorld::Visible(w.StateElement("Lobby", "LobbyBar")));
  // The show lasts 30 frames. After 29 nothing new may have been reported, and 2 more step safely
  // past the end, where the end event comes before the completion callback.
  w.Frames(29);
  EXPECT_EQ(r.notes.size(), 5u);
  w.Frames(2);
  ASSERT_EQ(r.notes.size(), 7u);
  EXPECT_EQ(r.notes[5], "ChangeEnd Home<");
  EXPECT_EQ(r.notes[6], "OnComplete");
  EXPECT_NEAR(r.frames[6], 30, 1);
  EXPECT_FALSE(vc().IsPageTransition());
  EXPECT_FALSE(handle.running());
  // Having no next page is expressed by a page with an empty name rather than by a null pointer,
  // so the name can be read at rest too.
  EXPECT_EQ(vc().nextViewPage->name, "");
}

TEST_F(ViewControllerTest, PagesOfOneStateKeepTheStateAndMoveSharedElementsWhileOthersLeave) {
  Settle("Home");
  ViewElement* lobbyBar = w.StateElement("Lobby", "LobbyBar");
  ViewElement* homePanel = w.PageElement("Home", "HomePanel");
  ViewElement* cornered = w.PageElement("Home", "Cornered");
  ViewElement* shared = w.PageElement("Home", "Shared");
  ASSERT_NE(shared, nullptr);
  // This element has a parent of its own in the page's setup instead of the common page root.
  EXPECT_EQ(cornered->transform().parent()->name(), "Corner");

  // Created after Home has settled, so the notes begin with the change to Shop.
  ChangeRecorder r(w);
  vc().ChangePage("Shop", r.Callback("OnStart"), r.Callback("OnChanged"), r.Callback("OnComplete"));
  // Leaving starts at once; the incoming page waits for the leave of Home (0.3 s).
  EXPECT_TRUE(homePanel->OnLeaveWorking);
  EXPECT_FALSE(cornered->IsShowed());  // no out transition: left inside the call
  EXPECT_FALSE(shared->OnLeaveWorking);
  EXPECT_FALSE(lobbyBar->OnLeaveWorking);
  // The old page stays current during the wait; the switch comes with the placement.
  EXPECT_EQ(vc().currentViewPage->name, "Home");
  EXPECT_EQ(r.notes, (std::vector<std::string>{"ChangeStart Home>Shop", "OnStart"}));
  const int placed =
      FramesUntil([&] { return ViewControllerWorld::Visible(w.PageElement("Shop", "ShopPanel")); });
  // 0.3 s at 60 frames per second is 18 frames.
  EXPECT_NEAR(placed, 18, 1);
  EXPECT_EQ(vc().currentViewPage->name, "Shop");
  // The state neither leaves nor changes; the unique element is the same one, moved.
  EXPECT_EQ(w.StateElement("Lobby", "LobbyBar"), lobbyBar);
  EXPECT_TRUE(ViewControllerWorld::Visible(lobbyBar));
  EXPECT_EQ(w.PageElement("Shop", "Shared"), shared);
  EXPECT_TRUE(ViewControllerWorld::Visible(shared));
  for (const std::string& note : r.notes) EXPECT_EQ(note.find("StateChange"), std::string::npos);
  // The shared element travels to its new position instead of jumping, so the position is read
  // after half a second and with a tolerance.
  w.Frames(30);
  auto& rect = dynamic_cast<engine::RectTransform&>(shared->transform());
  EXPECT_NEAR(rect.anchoredPosition().x, 100, 0.5f);
  EXPECT_FALSE(ViewControllerWorld::Visible(homePanel));
}

TEST_F(ViewControllerTest, LiveElementsAreStackedBySortingOrder) {
  // Going through Home first brings LobbyBar and Shared on screen before ShopPanel, so the
  // stacking below can't be a mere result of the order of arrival.
  Settle("Home");
  Settle("Shop");
  // ShopPanel 0, Shared 3, LobbyBar 5: the highest order ends on top.
  const engine::Transform* root = w.PageElement("Shop", "ShopPanel")->transform().parent();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Page_FullPage");
  const int panel = w.PageElement("Shop", "ShopPanel")->transform().GetSiblingIndex();
  const int shared = w.PageElement("Shop", "Shared")->transform().GetSiblingIndex();
  const int bar = w.StateElement("Lobby", "LobbyBar")->transform().GetSiblingIndex();
  EXPECT_LT(panel, shared);
  EXPECT_LT(shared, bar);
  // The last sibling is drawn on top, and comparing with the child count also rules out a stray
  // child above the bar.
  EXPECT_EQ(bar, root->childCount() - 1);
}

// The wait before the incoming elements are placed, by timing type.
struct PlacementWait {
  const char* from;  // settled first, when not empty
  const char* to;
  const char* element;
  float seconds;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay next to
// the type. Without it, a failing case would be shown as raw bytes.
void PrintTo(const PlacementWait& c, std::ostream* os) {
  *os << c.from << " > " << c.to;
}

class ViewControllerWaitTest : public ViewControllerTest,
                               public ::testing::WithParamInterface<PlacementWait> {};

TEST_P(ViewControllerWaitTest, IncomingElementsArePlacedAfterTheTimingTypesWait) {
  const PlacementWait& c = GetParam();
  // An empty origin means that the change starts from a fresh controller with no page on screen.
  if (*c.from != '\0') Settle(c.from);
  vc().ChangePage(c.to);
  const int frames =
      FramesUntil([&] { return ViewControllerWorld::Visible(w.PageElement(c.to, c.element)); });
  // The waits come to 0, 18 and 15 frames. The slow leave would take 108 frames, but the cap of 1
  // s brings it down to 60.
  EXPECT_NEAR(frames, c.seconds * 60, 1.0) << c.to;
}

INSTANTIATE_TEST_SUITE_P(
    Timings, ViewControllerWaitTest,
    ::testing::Values(PlacementWait{"", "Home", "HomePanel", 0},          // WithPervious
                      PlacementWait{"Home", "Shop", "ShopPanel", 0.3f},   // AfterPervious
                      PlacementWait{"Home", "Play", "PlayPanel", 0.25f},  // Custom
                      // AfterPervious after a leave of 1.8 s: clamped to MaxWaitingTime, 1 s.
                      PlacementWait{"Slow", "AfterSlow", "AfterPanel", 1.0f}));

// A custom wait that is not a number, infinite or negative waits nothing instead of hanging.
class ViewControllerCustomWaitTest : public ViewControllerTest,
                                     public ::testing::WithParamInterface<float> {};

TEST_P(ViewControllerCustomWaitTest, UnsoundCustomWaitPlacesAtOnce) {
  ViewPage* play = vc().viewPages.at("Play");
  // The page is edited before the change is asked for, since its wait is worked out when the
  // change runs.
  play->customPageTransitionWaitTime = GetParam();
  vc().ChangePage("Play");
  // No frame has been stepped yet, so the panel must have been placed inside the call itself.
  // Comparisons with NaN are false, so a plain range check could let it through, and an infinite
  // wait would not end.
  EXPECT_TRUE(ViewControllerWorld::Visible(w.PageElement("Play", "PlayPanel")));
  EXPECT_GE(FramesUntil([&] { return !vc().IsPageTransition(); }, 5), 0);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ViewControllerCustomWaitTest,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(), -1.0f, 0.0f));

TEST_F(ViewControllerTest, PlacementFollowsTheBreakpointsThatAreOn) {
  vc().SetBreakPoint("Narrow");  // not a user breakpoint: added
  ASSERT_TRUE(vc().breakPointsStatus.at("Narrow"));
  Settle("Shop");
  const auto& rect =
      dynamic_cast<const engine::RectTransform&>(w.PageElement("Shop", "ShopPanel")->transform());
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 300);
  vc().RemoveBreakPoint("Narrow");
  // A request for the page already on screen is refused, so leaving Shop and coming back is what
  // applies the changed breakpoint.
  Settle("Play");
  Settle("Shop");
  EXPECT_FLOAT_EQ(
      dynamic_cast<const engine::RectTransform&>(w.PageElement("Shop", "ShopPanel")->transform())
          .anchoredPosition()
          .y,
      0);
}

TEST_F(ViewControllerTest, ShowWaitIsClampedToMaxWaitingTime) {
  EXPECT_FLOAT_EQ(ViewController::maxClampTime, 1.0f);  // _maxWaitingTime 1.5
  bool complete = false;
  vc().ChangePage("Slow", {}, {}, [&] { complete = true; });  // fades in over 1.4 s
  // The fade needs 84 frames, yet the change completes at 60. The cap limits the wait, not the
  // animation itself.
  EXPECT_NEAR(FramesUntil([&] { return complete; }), 60, 1);
}

TEST_F(ViewControllerTest, RequestsForTheCurrentPageOrDuringAChangeAreRefused) {
  LogCapture log;
  Settle("Home");
  EXPECT_FALSE(vc().ChangePage("Home").running());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           Prefixed("The ViewPage request to change is same as current ViewPage, "
                                    "nothing will happen!")));
  // Play holds for 15 frames before the switch, so Home is still the current page for the requests
  // that follow.
  ASSERT_TRUE(vc().ChangePage("Play").running());  // waits 0.25 s before switching
  // The next refusal gives the same text as the first one, so the earlier message has to go before
  // counting.
  log.Clear();
  // A change is running, yet the answer is the same-page warning: that check comes before the one
  // for a transition. Shop, which isn't current, gets the transition warning below.
  EXPECT_FALSE(vc().ChangePage("Home").running());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           Prefixed("The ViewPage request to change is same as current ViewPage, "
                                    "nothing will happen!")));
  EXPECT_FALSE(vc().ChangePage("Shop").running());
  EXPECT_TRUE(log.Contains(
      LogLevel::Warning,
      Prefixed("Page is in Transition. You can set AutoWaitPreviousPageFinish to 'True' then page "
               "will auto transition to next page while previous page transition finished.")));
  w.Frames(60);
  EXPECT_EQ(vc().currentViewPage->name, "Play");
}

TEST_F(ViewControllerTest, AutoWaitChangesAfterTheRunningChangeHasCompleted) {
  LogCapture log;
  ChangeRecorder r(w, false);
  vc().ChangePage("Home", {}, {}, r.Callback("Home complete"));
  // While "Shop" waits its turn, a request that does not wait is refused.
  bool refusedWhileQueued = false;
  const auto playComplete = [&] {
    r.Note("Play complete");
    // This runs when Play has ended and Shop has not begun. The controller must still count as
    // busy here, or a newcomer would overtake the queued request.
    refusedWhileQueued = !vc().ChangePage("Home").running();
  };
  // The last argument makes the request wait for its turn. Its handle is running from now on,
  // although Play's start callback comes after Home's completion.
  const engine::RoutineHandle waiting =
      vc().ChangePage("Play", r.Callback("Play start"), {}, playComplete, true);
  EXPECT_TRUE(waiting.running());
  // Home appears as both leaving and entering because its change waits nothing before the switch:
  // it is already current, while its show is still running.
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           Prefixed("Page is in Transition but AutoWaitPreviousPageFinish Leaving "
                                    "page is [Home] Entering page is [Home] next page is [Play]")));
  // A third request queues behind the second.
  vc().ChangePage("Shop", r.Callback("Shop start"), {}, r.Callback("Shop complete"), true);
  // Three changes run one after another, so the default limit of 300 frames is doubled. The
  // controller has to stay in transition between them, or this loop would stop early.
  ASSERT_GE(FramesUntil([&] { return !vc().IsPageTransition(); }, 600), 0);
  EXPECT_EQ(r.notes, (std::vector<std::string>{"Home complete", "Play start", "Play complete",
                                               "Shop start", "Shop complete"}));
  EXPECT_EQ(vc().currentViewPage->name, "Shop");
  EXPECT_FALSE(waiting.running());
  EXPECT_TRUE(refusedWhileQueued);
}

TEST_F(ViewControllerTest, UnknownPagesAndOverlaysLeaveNoChangeRunning) {
  LogCapture log;
  EXPECT_FALSE(vc().ChangePage("Nowhere").running());
  EXPECT_TRUE(log.Contains(LogLevel::Error, Prefixed("No view page match Nowhere Found")));
  EXPECT_FALSE(vc().IsPageTransition());

  // The overlay is shown by way of the redirect, but the returned handle isn't running and the
  // full page's names stay empty, so callers can't wait for the overlay with it.
  EXPECT_FALSE(vc().ChangePage("MessageBox").running());
  EXPECT_TRUE(log.Contains(
      LogLevel::Warning,
      Prefixed("To shown Page is an Overlay ViewPage use ShowOverlayViewPage() instead method \n "
               "current version will redirect to this method automatically, but this behaviour "
               "may be changed in future release.")));
  EXPECT_FALSE(vc().IsPageTransition());
  EXPECT_TRUE(vc().IsOverPageLive("MessageBox", false));
  EXPECT_EQ(vc().currentViewPage->name, "");
  EXPECT_EQ(vc().nextViewPage->name, "");
}

TEST_F(ViewControllerTest, PageWithAnUnknownStateKeepsTheCurrentState) {
  Settle("Home");
  int stateEvents = 0;
  vc().OnViewStateChange.Add(
      [&](ViewControllerBase&, const ViewStateEventArgs&) { ++stateEvents; });
  // The page names a state that can't be found. The change still goes through; just the state part
  // is skipped, so Lobby stays current and no event is raised.
  Settle("Lost");
  EXPECT_EQ(vc().currentViewPage->name, "Lost");
  EXPECT_EQ(vc().currentViewState->name, "Lobby");
  EXPECT_EQ(stateEvents, 0);
}

TEST_F(ViewControllerTest, StateElementsComeBackAfterAPageWithoutState) {
  Settle("Home");
  ViewElement* bar = w.StateElement("Lobby", "LobbyBar");
  Settle("Play");
  w.Frames(30);  // the bar has left
  EXPECT_FALSE(ViewControllerWorld::Visible(bar));
  EXPECT_EQ(vc().currentViewState->name, "Lobby");
  // The current state has been Lobby throughout, so this is no change of state. Placing state
  // elements just when the state changes would leave the bar hidden here.
  Settle("Shop");
  EXPECT_TRUE(ViewControllerWorld::Visible(w.StateElement("Lobby", "LobbyBar")));
  // Back on screen, it is live again: the next page without state sends it away.
  Settle("Play");
  w.Frames(30);
  EXPECT_FALSE(ViewControllerWorld::Visible(w.StateElement("Lobby", "LobbyBar")));
}

TEST_F(ViewControllerTest, ChangeCompletedInsideTheCallMayStartTheNextOne) {
  // "Lost" waits nothing, so it completes inside ChangePage; its completion asks for "Play".
  engine::RoutineHandle next;
  // The inner request is made while the outer call is still on the stack. When the outer call then
  // cleans up, it must not reset the transition or overwrite the handle that now belongs to Play.
  const engine::RoutineHandle lost =
      vc().ChangePage("Lost", {}, {}, [&] { next = vc().ChangePage("Play"); });
  EXPECT_FALSE(lost.running());
  EXPECT_TRUE(next.running());
  EXPECT_TRUE(vc().IsPageTransition());
  EXPECT_FALSE(vc().ChangePage("Home").running());  // Play is running
  ASSERT_GE(FramesUntil([&] { return !vc().IsPageTransition(); }), 0);
  EXPECT_EQ(vc().currentViewPage->name, "Play");
}

TEST_F(ViewControllerTest, ControllerDeactivatedByACallbackStopsTheChangeCleanly) {
  LogCapture log;
  // The start callback switches the object off in the middle of ChangePage, which stops its
  // routines. The change can't reach its normal end, so the transition mark must be cleared some
  // other way, or the request for Home below would be refused.
  vc().ChangePage("Play", [&] { vc().sceneObject().SetActive(false); });
  w.Frames(30);
  EXPECT_FALSE(vc().IsPageTransition());
  vc().sceneObject().SetActive(true);
  bool complete = false;
  vc().ChangePage("Home", {}, {}, [&] { complete = true; });
  EXPECT_GE(FramesUntil([&] { return complete; }), 0);
}

TEST_F(ViewControllerTest, ControllerDestroyedByItsCompletionLeavesNothingBehind) {
  // The controller is destroyed while its own completion callback is running, so nothing after
  // that callback may rely on the controller being alive.
  vc().ChangePage("Play", {}, {}, [&] { engine::Destroy(vc().sceneObject()); });
  w.Frames(60);
  EXPECT_FALSE(ViewController::Instance);
  // The shared changer can outlive the controller; with none to run the change, it returns an
  // empty handle.
  EXPECT_EQ(ViewControllerBase::FullPageChanger()->Show(), engine::RoutineHandle());
}

TEST_F(ViewControllerTest, NavigationPagesMoveTheFocusToTheirFirstControl) {
  engine::EventSystem& events = engine::EventSystem::Of(w.world);
  Settle("Menu");  // no setting: the first control below the page's elements
  ASSERT_NE(events.selected(), nullptr);
  EXPECT_EQ(events.selected()->name(), "First");
  Settle("PickedMenu");  // the control the setting names
  ASSERT_NE(events.selected(), nullptr);
  EXPECT_EQ(events.selected()->name(), "Second");
  // Menu has controls of its own, so the name alone doesn't prove the right one was picked. The
  // element above the selected control must be the one placed by PickedMenu.
  EXPECT_EQ(events.selected()->transform().parent()->sceneObject().GetComponent<ViewElement>(),
            w.PageElement("PickedMenu", "PickedButtons"));
}

TEST_F(ViewControllerTest, ItemsLeftOutOnThisPlatformAreNeitherTakenNorPlaced) {
  // The platform is global to the process, so it is put back at the end for the tests that follow.
  // A failed assertion inside Settle returns from Settle alone, so the restoring line is still
  // reached.
  const std::string saved = engine::Application::platform();
  engine::Application::SetPlatform("Android");
  ViewPage* home = vc().viewPages.at("Home");
  // The exclusion must be set before the page is requested, because excluded items are skipped
  // when elements are taken for it.
  home->viewPageItems[2].excludePlatform = PlatformOption::Android;  // "Cornered"
  Settle("Home");
  EXPECT_EQ(w.PageElement("Home", "Cornered"), nullptr);
  EXPECT_TRUE(ViewControllerWorld::Visible(w.PageElement("Home", "HomePanel")));
  EXPECT_EQ(vc().GetAllViewPageItemInViewPage(*home).size(), 2u);
  engine::Application::SetPlatform(saved);
}

TEST_F(ViewControllerTest, InjectionTableHoldsTheComponentsOfUniqueElements) {
  // The instance is available before a page has been shown, so unique elements exist from set-up
  // on, and Home later shows this very one instead of creating another.
  InjectedPanel* panel = vc().GetInjectionInstance<InjectedPanel>();
  ASSERT_NE(panel, nullptr);
  Settle("Home");
  EXPECT_EQ(panel->GetComponent<ViewElement>(), w.PageElement("Home", "Shared"));
  LogCapture log;
  // The controller is a component, but it doesn't sit on a unique element, so the lookup gives
  // null and logs an error.
  EXPECT_EQ(vc().GetInjectionInstance<ViewController>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           Prefixed("Target type cannot been found, are you sure your ViewElement "
                                    "which attach target Component is unique?")));
}

TEST_F(ViewControllerTest, ElementsAreFoundByTheirItemsDisplayName) {
  Settle("Home");
  EXPECT_EQ(vc().GetCurrentViewPageElementByName("HomePanel"), w.PageElement("Home", "HomePanel"));
  EXPECT_NE(vc().GetCurrentViewPageElementByName("HomePanel"), nullptr);
  // The template form returns a component of the element that was found; asking for the element
  // type itself gives the element back.
  EXPECT_EQ(vc().GetCurrentViewStateElementComponentByName<ViewElement>("LobbyBar"),
            w.StateElement("Lobby", "LobbyBar"));
  // An unknown page and an unknown item name both give null rather than throwing, so callers have
  // to check the result.
  EXPECT_EQ(vc().GetViewPageElementByName(std::string_view("Nowhere"), "HomePanel"), nullptr);
  EXPECT_EQ(vc().GetCurrentViewPageElementByName("Nobody"), nullptr);
}

}  // namespace
}  // namespace vs
