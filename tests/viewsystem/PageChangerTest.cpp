/*
 * Drives pages through the static changer pools of ViewControllerBase: take a changer, set it up
 * by chained calls, show it, then step frames until the transition is over. A changer goes back to
 * its pool when its request is finished, unless the caller set a completion callback of its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Errors.h"
#include "tests/viewsystem/support/ViewControllerWorld.h"
#include "utility/WaitForStandardWait.h"
#include "viewsystem/FullPageChanger.h"
#include "viewsystem/OverlayPageChanger.h"
#include "viewsystem/PageChanger.h"
#include "viewsystem/ViewController.h"

namespace vs {
namespace {

class PageChangerTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a world whose
  // report has errors.
  void SetUp() override { ASSERT_TRUE(w.report.ok()) << w.report.ToString(); }

  ViewControllerWorld w;
};

TEST_F(PageChangerTest, ChangerWithTheDefaultCompletionIsPooledAndReusedReset) {
  std::shared_ptr<FullPageChanger> changer = ViewControllerBase::FullPageChanger();
  FullPageChanger* first = changer.get();
  bool started = false;
  ASSERT_TRUE(changer->SetPage("Home").OnStart([&] { started = true; }).Show().running());
  changer.reset();  // the request keeps it until it is back in the pool
  EXPECT_TRUE(started);
  EXPECT_TRUE(ViewControllerBase::fullPageChangerPool.empty());
  ASSERT_GE(w.FramesUntil([&] { return !w.controller().IsPageTransition(); }), 0);
  ASSERT_EQ(ViewControllerBase::fullPageChangerPool.size(), 1u);
  std::shared_ptr<FullPageChanger> again = ViewControllerBase::FullPageChanger();
  // The same object comes back with page and start callback cleared, so these do not carry over
  // into the next request.
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(again->_targetPage, "");
  EXPECT_FALSE(again->_OnStart);
  EXPECT_TRUE(again->_ignoreTimeScale);
}

TEST_F(PageChangerTest, ChangerWithItsOwnCompletionIsNotReused) {
  bool complete = false;
  ViewControllerBase::FullPageChanger()
      ->SetPage("Home")
      .OnComplete([&] { complete = true; })
      .Show();
  ASSERT_GE(w.FramesUntil([&] { return complete; }), 0);
  // OnComplete takes the place of the default completion, and with it the return to the pool.
  EXPECT_TRUE(ViewControllerBase::fullPageChangerPool.empty());
}

TEST_F(PageChangerTest, OverlayChangerShowsAndLeavesAndIsPooledOnce) {
  std::shared_ptr<OverlayPageChanger> changer = ViewControllerBase::OverlayPageChanger();
  EXPECT_FLOAT_EQ(changer->_tweenTime, 0.4f);
  changer->SetPage("MessageBox").SetIgnoreTimeScale(false);
  std::shared_ptr<util::WaitForStandardWait> showing = changer->Show(true);
  ASSERT_NE(showing, nullptr);
  EXPECT_TRUE(showing->keepWaiting());
  ASSERT_GE(w.FramesUntil([&] { return !showing->keepWaiting(); }), 0);
  EXPECT_TRUE(w.controller().IsOverPageLive("MessageBox", false));
  changer->Leave();
  w.Frames(30);
  EXPECT_FALSE(w.controller().HasOverlayPageLive());
  // Showing and leaving were two requests on one changer, yet it must be in the pool once, or two
  // callers could take it.
  EXPECT_EQ(ViewControllerBase::overlayPageChangerPool.size(), 1u);
}

TEST_F(PageChangerTest, OverlayChangerHasNoChangedCallback) {
  std::shared_ptr<OverlayPageChanger> changer = ViewControllerBase::OverlayPageChanger();
  // Caught by hand since the message is checked, not just the type.
  try {
    changer->_OnChanged([] {});
    FAIL() << "no error";
  } catch (const engine::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Overpage doesn't have callback of OnChanged.");
  }
}

}  // namespace
}  // namespace vs
