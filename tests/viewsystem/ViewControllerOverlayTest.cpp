/*
 * Drives overlay pages of a view controller through a simulated world and checks how their slots
 * live and die. A show opens a slot, which is in transition until the show ends, then settled,
 * then leaving until it is removed; requests that don't fit the slot's phase are refused with a
 * log message and a handle that isn't running. Time advances by stepping frames at 60 per second,
 * so durations in seconds are checked as frame counts. Several tests also follow elements that an
 * overlay shares with a state or borrows from the full page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"
#include "tests/viewsystem/support/ViewControllerWorld.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {
namespace {

using engine::LogLevel;

std::string Prefixed(const std::string& message) {
  return std::string(ViewSystemLog::kPrefix) + message;
}

class ViewControllerOverlayTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so a badly built world is reported once with its own
  // text and not as a string of misleading failures.
  void SetUp() override { ASSERT_TRUE(w.report.ok()) << w.report.ToString(); }

  ViewController& vc() { return w.controller(); }
  // Shows the overlay and runs until its show has completed.
  void ShowSettled(const std::string& page) {
    bool complete = false;
    // The second argument asks for a replay; with false, the show is refused if the page is
    // already up, so this helper is meant for overlays that are not on screen yet.
    vc().ShowOverlayViewPage(page, false, {}, {}, [&] { complete = true; });
    ASSERT_GE(w.FramesUntil([&] { return complete; }), 0) << page;
  }

  ViewControllerWorld w;
};

TEST_F(ViewControllerOverlayTest, ShowingAnOverlayTwiceIsRefusedWhileShowingAndOnceShown) {
  LogCapture log;
  ASSERT_TRUE(vc().ShowOverlayViewPage("MessageBox").running());
  EXPECT_TRUE(vc().IsOverlayTransition());
  EXPECT_FALSE(vc().ShowOverlayViewPage("MessageBox").running());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           Prefixed("The Overlay page with same state MessageBox is in Transition, "
                                    "ignore the ShowOverlayViewPage call.")));
  ViewElement* box = w.PageElement("MessageBox", "Box");
  // The show takes 0.5 s, which is 30 frames; one more absorbs rounding in the step that ends it.
  w.Frames(31);
  EXPECT_FALSE(vc().IsOverlayTransition());
  // Without clearing, the refusal logged during the transition would be counted too, and the count
  // of one below would not hold.
  log.Clear();
  EXPECT_FALSE(vc().ShowOverlayViewPage("MessageBox").running());
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, Prefixed("The Overlay page MessageBox is in already "
                                             "exsit, ignore the ShowOverlayViewPage call.")));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(w.PageElement("MessageBox", "Box"), box);
  EXPECT_TRUE(ViewControllerWorld::Visible(box));
  // A page without a state gets a slot named after itself with the vp_ prefix, whereas pages with
  // a state use the state's name, as the Bubble test below shows.
  EXPECT_EQ(vc().GetCurrentOverpageNames(), std::vector<std::string>{"vp_MessageBox"});
  EXPECT_EQ(box->transform().parent()->name(), "Page_MessageBox");
}

TEST_F(ViewControllerOverlayTest, ReplayShowsTheSameElementsAgainAndCallsTheCallbacks) {
  int starts = 0;
  int completes = 0;
  const auto show = [&] {
    return vc().ShowOverlayViewPage(
        "MessageBox", true, [&] { ++starts; }, {}, [&] { ++completes; });
  };
  show();
  // 40 frames outlast the 30 of the show, so the second request meets a settled overlay; during a
  // transition the outcome could differ.
  w.Frames(40);
  ViewElement* box = w.PageElement("MessageBox", "Box");
  auto* group = box->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  ASSERT_TRUE(show().running());
  // Replaying must reuse the element already on screen. A second one taken from the pool would
  // leave the first behind, and the group pointer read above would no longer belong to the page.
  EXPECT_EQ(w.PageElement("MessageBox", "Box"), box);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);  // the fade in starts over
  w.Frames(40);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(ViewControllerOverlayTest, LeaveDuringTheShowIsRefusedUnlessItWaitsForTheShow) {
  LogCapture log;
  vc().ShowOverlayViewPage("MessageBox");
  // The default is not to wait, so a leave that comes in the middle of the show is dropped and has
  // to be asked for again.
  EXPECT_FALSE(vc().LeaveOverlayViewPage("MessageBox").running());
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, Prefixed("The Overlay page MessageBox is in "
                                             "Transition, ignore the LeaveOverlayViewPage call.")));
  bool left = false;
  // The final true makes the leave wait for the running show. The handle is running at once
  // although the element starts to leave later.
  ASSERT_TRUE(vc().LeaveOverlayViewPage(
                      "MessageBox", 0.4f, [&] { left = true; }, false, false, true)
                  .running());
  EXPECT_TRUE(log.Contains(LogLevel::Info, Prefixed("Leave Overlay Page wait for pervious page")));
  ViewElement* box = w.PageElement("MessageBox", "Box");
  // The show takes 0.5 s; the leave starts when it ends, and takes 0.3 s.
  const int leaving = w.FramesUntil([&] { return box->OnLeaveWorking; });
  EXPECT_NEAR(leaving, 30, 1);
  // The second argument decides whether a slot that is leaving still counts as live, so the same
  // slot answers true and then false here.
  EXPECT_TRUE(vc().IsOverPageLive("MessageBox", true));
  EXPECT_FALSE(vc().IsOverPageLive("MessageBox", false));
  EXPECT_FALSE(vc().LeaveOverlayViewPage("MessageBox").running());
  EXPECT_TRUE(log.Contains(LogLevel::Error, Prefixed("The Overlay page MessageBox is in Leaving, "
                                                     "ignore the LeaveOverlayViewPage call.")));
  // 0.3 s at 60 frames per second is 18 frames, counted from the frame in which the leave was
  // first seen, not from the request.
  EXPECT_NEAR(w.FramesUntil([&] { return left; }), 18, 1);
  EXPECT_FALSE(vc().HasOverlayPageLive());
  EXPECT_FALSE(vc().IsOverPageLive("MessageBox", true));
  EXPECT_FALSE(ViewControllerWorld::Visible(box));
}

TEST_F(ViewControllerOverlayTest, LeavingAnOverlayWithoutSlotStillSendsItsElementsAway) {
  ShowSettled("MessageBox");
  ViewElement* box = w.PageElement("MessageBox", "Box");
  // The elements stay on screen while the record of them is gone, so the leave has to find the
  // page by its name instead of through the slot.
  vc().overlayPageStatusDict.clear();  // the slot is lost
  LogCapture log;
  ASSERT_TRUE(vc().LeaveOverlayViewPage("MessageBox").running());
  EXPECT_TRUE(log.Contains(LogLevel::Error, Prefixed("No live overlay viewPage of name: MessageBox "
                                                     "found, try to fix.")));
  EXPECT_TRUE(box->OnLeaveWorking);
  // The repair sends the elements away without opening a new slot, so nothing counts as live even
  // while the box is still moving out.
  EXPECT_FALSE(vc().HasOverlayPageLive());
  w.Frames(30);
  EXPECT_FALSE(ViewControllerWorld::Visible(box));
  EXPECT_FALSE(vc().HasOverlayPageLive());
}

TEST_F(ViewControllerOverlayTest, OverlaysOfOneStateShareASlotAndItsStateElements) {
  ShowSettled("BubbleA");
  ViewElement* frame = w.StateElement("Bubble", "BubbleFrame");
  ViewElement* textA = w.PageElement("BubbleA", "TextA");
  ASSERT_TRUE(ViewControllerWorld::Visible(frame));
  LogCapture log;
  // Showing another page of the same state swaps the page elements inside the slot. TextA goes
  // because BubbleB doesn't use it, while the frame belongs to the state and stays the same
  // object.
  ShowSettled("BubbleB");
  // Elements keep their template's name; the warning goes out without the prefix.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Switch not exsit in next page"));
  EXPECT_FALSE(ViewControllerWorld::Visible(textA));
  EXPECT_TRUE(ViewControllerWorld::Visible(w.PageElement("BubbleB", "TextB")));
  EXPECT_EQ(w.StateElement("Bubble", "BubbleFrame"), frame);
  EXPECT_TRUE(ViewControllerWorld::Visible(frame));
  EXPECT_EQ(vc().GetCurrentOverpageNames(), std::vector<std::string>{"Bubble"});
  std::string shown;
  // The call fills in the page that currently occupies the state's slot, which the slot's name
  // alone doesn't tell.
  EXPECT_TRUE(vc().IsOverPageStateLive("Bubble", shown));
  EXPECT_EQ(shown, "BubbleB");
  EXPECT_FALSE(vc().IsOverPageLive("BubbleA", false));
  EXPECT_TRUE(vc().IsOverPageLive("BubbleB", false));
  // Leaving the slot takes the state's elements too.
  bool left = false;
  vc().LeaveOverlayViewPage("BubbleB", 0.4f, [&] { left = true; });
  ASSERT_GE(w.FramesUntil([&] { return left; }), 0);
  EXPECT_FALSE(ViewControllerWorld::Visible(frame));
  EXPECT_FALSE(vc().HasOverlayPageLive());
}

TEST_F(ViewControllerOverlayTest, BorrowedUniqueElementGoesBackToTheFullPage) {
  ASSERT_TRUE(w.Settle("Home"));
  // Home and Borrow use one and the same unique element, so showing Borrow takes it away from the
  // full page by moving it under another parent.
  ViewElement* shared = w.PageElement("Home", "Shared");
  ShowSettled("Borrow");
  EXPECT_EQ(shared->transform().parent()->name(), "Page_Borrow");
  LogCapture log;
  bool left = false;
  vc().LeaveOverlayViewPage("Borrow", 0.4f, [&] { left = true; });
  EXPECT_TRUE(log.Contains(LogLevel::Warning, Prefixed("ViewElement : SharedTry to back to origin "
                                                       "Transfrom parent : Page_FullPage")));
  // The element is handed back inside the call and doesn't play its leave, because Home still uses
  // it.
  EXPECT_FALSE(shared->OnLeaveWorking);
  EXPECT_EQ(shared->transform().parent()->name(), "Page_FullPage");
  ASSERT_GE(w.FramesUntil([&] { return left; }), 0);
  // Frames beyond the end of the leave would reveal a late clean-up that hides the element after
  // its return.
  w.Frames(30);
  EXPECT_TRUE(ViewControllerWorld::Visible(shared));
}

TEST_F(ViewControllerOverlayTest, BorrowedUniqueElementLeavesWhileAFullPageChangeRuns) {
  ASSERT_TRUE(w.Settle("Home"));
  ViewElement* shared = w.PageElement("Home", "Shared");
  ShowSettled("Borrow");
  // With the full page on its way out, Home is no place to return to, so the borrowed element has
  // to leave instead of going back.
  vc().ChangePage("Play");  // waits 0.25 s before placing
  ASSERT_TRUE(vc().IsPageTransition());
  vc().LeaveOverlayViewPage("Borrow");
  EXPECT_FALSE(shared->IsShowed());  // left at once: it has no out transition
}

TEST_F(ViewControllerOverlayTest, BorrowedStateElementLeavesWhenItsStateIsNoLongerOnScreen) {
  ASSERT_TRUE(w.Settle("PitStop"));
  ViewElement* badge = w.StateElement("Pit", "Badge");
  ASSERT_TRUE(ViewControllerWorld::Visible(badge));
  ASSERT_TRUE(w.Settle("Play"));  // no state: the badge leaves, the current state stays "Pit"
  ASSERT_EQ(vc().currentViewState->name, "Pit");
  // The current state still names Pit although its elements are gone. Deciding by the state's name
  // alone would hand the badge back to a screen that no longer shows it.
  ShowSettled("BorrowBadge");
  EXPECT_EQ(w.PageElement("BorrowBadge", "Badge"), badge);
  bool left = false;
  vc().LeaveOverlayViewPage("BorrowBadge", 0.4f, [&] { left = true; });
  ASSERT_GE(w.FramesUntil([&] { return left; }), 0);
  EXPECT_FALSE(ViewControllerWorld::Visible(badge));
  // Nothing on screen is left outside the live lists: the next page leaves it clean.
  ASSERT_TRUE(w.Settle("Home"));
  EXPECT_FALSE(ViewControllerWorld::Visible(badge));
}

TEST_F(ViewControllerOverlayTest, ShowWaitIsTheLongestInDurationPlusTheLongestDelay) {
  bool complete = false;
  vc().ShowOverlayViewPage("Delayed", false, {}, {}, [&] { complete = true; });
  // 120 frames are 2 s, the sum of the two maxima.
  EXPECT_NEAR(w.FramesUntil([&] { return complete; }), 120, 1);
}

TEST_F(ViewControllerOverlayTest, TryLeaveAllLeavesEverySlotOnce) {
  ShowSettled("MessageBox");
  ShowSettled("BubbleA");
  int leaves = 0;
  // Two slots are open, one for MessageBox and one for the Bubble state. The second call finds
  // both leaving and must not raise the event again, so the count stays at 2 instead of reaching
  // 4.
  vc().OnOverlayPageLeave.Add([&](ViewControllerBase&, const ViewPageEventArgs&) { ++leaves; });
  vc().TryLeaveAllOverlayPage();
  vc().TryLeaveAllOverlayPage();  // the slots are leaving already
  EXPECT_EQ(leaves, 2);
  // Either phase is fine: the box may still be playing its leave or may already be gone.
  EXPECT_TRUE(w.PageElement("MessageBox", "Box")->OnLeaveWorking ||
              !w.PageElement("MessageBox", "Box")->IsShowed());
  w.Frames(30);
  EXPECT_FALSE(vc().HasOverlayPageLive());
  EXPECT_FALSE(ViewControllerWorld::Visible(w.StateElement("Bubble", "BubbleFrame")));
}

TEST_F(ViewControllerOverlayTest, ShowEndingDuringALeaveKeepsTheSlotLeaving) {
  bool shown = false;
  vc().ShowOverlayViewPage("MessageBox", false, {}, {}, [&] { shown = true; });  // 0.5 s
  // 18 frames are 0.3 s, so 0.2 s of the show remain when the leave begins. The show ends near
  // frame 30 and the leave near frame 36, which gives an overlap of about 6 frames to check.
  w.Frames(18);
  bool left = false;
  vc().TryLeaveAllOverlayPage();  // leaves over 0.3 s, past the end of the show
  ASSERT_GE(w.FramesUntil([&] { return shown; }), 0);
  // The end of the show must not mark the slot as settled, or a second leave would be accepted
  // while the first still runs.
  EXPECT_TRUE(vc().IsOverlayTransition());
  EXPECT_FALSE(vc().IsOverPageLive("MessageBox", false));
  EXPECT_TRUE(vc().IsOverPageLive("MessageBox", true));
  LogCapture log;
  EXPECT_FALSE(vc().LeaveOverlayViewPage("MessageBox", 0.4f, [&] { left = true; }).running());
  EXPECT_TRUE(log.Contains(LogLevel::Error, Prefixed("The Overlay page MessageBox is in Leaving, "
                                                     "ignore the LeaveOverlayViewPage call.")));
  w.Frames(12);
  EXPECT_FALSE(vc().HasOverlayPageLive());
  // A refused leave drops its callback as well; it isn't called when the earlier leave finishes.
  EXPECT_FALSE(left);
}

TEST_F(ViewControllerOverlayTest, SlotIsFreedWhenItsRoutineStopsEarly) {
  vc().ShowOverlayViewPage("MessageBox");  // shows for 0.5 s
  // Deactivating the object stops the routine before it reaches its normal end, so the slot's
  // transition mark has to be cleared on that path too, or the overlay would refuse requests from
  // then on.
  vc().sceneObject().SetActive(false);     // its routines stop
  vc().sceneObject().SetActive(true);
  EXPECT_FALSE(vc().IsOverlayTransition());
  w.Frames(2);
  ASSERT_TRUE(vc().LeaveOverlayViewPage("MessageBox").running());
  vc().sceneObject().SetActive(false);
  vc().sceneObject().SetActive(true);
  w.Frames(2);
  EXPECT_FALSE(vc().HasOverlayPageLive());
  // An interrupted leave must remove the slot. If it stayed, this show would be refused as already
  // existing or still in transition.
  EXPECT_TRUE(vc().ShowOverlayViewPage("MessageBox").running());
}

TEST_F(ViewControllerOverlayTest, UnknownOverlayNamesAreReported) {
  LogCapture log;
  EXPECT_FALSE(vc().ShowOverlayViewPage("Nope").running());
  EXPECT_FALSE(vc().LeaveOverlayViewPage("Nope").running());
  // Comparing the whole list proves that one error is logged per call and nothing else. The double
  // blank is part of the message.
  EXPECT_EQ(
      log.Messages(LogLevel::Error),
      (std::vector<std::string>{Prefixed("No overlay viewPage match the name: Nope  found"),
                                Prefixed("No overlay viewPage match the name: Nope  found")}));
  EXPECT_FALSE(vc().IsOverPageLive("Nope", false));
  EXPECT_TRUE(log.Contains(LogLevel::Error, Prefixed("No view page match Nope Found")));
  // An empty name is simply not live.
  EXPECT_FALSE(vc().IsOverPageLive("", false));
}

}  // namespace
}  // namespace vs
