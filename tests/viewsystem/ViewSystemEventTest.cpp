/*
 * Raises one event twice while its first listener rewrites the listener list, and compares the
 * order of the calls that the lambdas record. The first raise has to skip a listener removed
 * before its turn, hold back one added meanwhile and carry on past one that throws. The second
 * raise shows the list those changes left behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "tests/viewsystem/support/ViewControllerWorld.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewSystemEvent.h"
#include "viewsystem/ViewSystemEventArgs.h"

namespace vs {
namespace {

TEST(ViewSystemEventTest, ListenersMayChangeTheEventWhileItIsRaised) {
  ViewControllerWorld w;
  ViewControllerBase& sender = w.controller();
  ViewSystemEvent<ViewPageEventArgs> event;
  std::vector<std::string> calls;
  // Both ids are declared ahead of the lambdas because the first listener captures them by
  // reference and reads them when Invoke runs.
  ViewSystemEvent<ViewPageEventArgs>::ListenerId second = 0;
  ViewSystemEvent<ViewPageEventArgs>::ListenerId first = 0;
  first = event.Add([&](ViewControllerBase&, const ViewPageEventArgs&) {
    calls.push_back("first");
    event.Remove(first);   // itself
    event.Remove(second);  // one not yet called
    event.Add([&](ViewControllerBase&, const ViewPageEventArgs&) { calls.push_back("added"); });
  });
  second =
      event.Add([&](ViewControllerBase&, const ViewPageEventArgs&) { calls.push_back("second"); });
  event.Add([&](ViewControllerBase&, const ViewPageEventArgs&) {
    calls.push_back("throws");
    throw std::runtime_error("listener failed");
  });
  event.Add([&](ViewControllerBase&, const ViewPageEventArgs&) { calls.push_back("last"); });
  LogCapture log;
  event.Invoke(sender, ViewPageEventArgs(nullptr, nullptr));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "throws", "last"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  calls.clear();
  event.Invoke(sender, ViewPageEventArgs(nullptr, nullptr));
  // The added listener was appended behind the two survivors, so it runs last.
  EXPECT_EQ(calls, (std::vector<std::string>{"throws", "last", "added"}));
  EXPECT_FALSE(event.Remove(first));
}

}  // namespace
}  // namespace vs
