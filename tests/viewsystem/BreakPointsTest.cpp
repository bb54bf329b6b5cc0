/*
 * Builds a table of breakpoint names, switches entries on and off, and lets a page item pick its
 * transform from the result. A name listed twice is logged as an error and leaves the table empty.
 */
#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "viewsystem/BreakPoints.h"

namespace vs {
namespace {

TEST(BreakPointsTest, TableStartsOffAndSetOrRemoveAddsMissingNames) {
  BreakPointsStatus table = BuildBreakPointsStatus({"Wide", "Tall"});
  EXPECT_EQ(table, (BreakPointsStatus{{"Wide", false}, {"Tall", false}}));
  SetBreakPoint(table, "Tall");
  SetBreakPoint(table, "Tablet");
  // Removing an unknown name still adds it, as off, so the table ends with four entries.
  RemoveBreakPoint(table, "Phone");
  EXPECT_EQ(table, (BreakPointsStatus{
                       {"Wide", false}, {"Tall", true}, {"Tablet", true}, {"Phone", false}}));
  RemoveBreakPoint(table, "Tall");
  EXPECT_FALSE(table.at("Tall"));

  ViewPageItem item;
  BreakPointViewElementTransform tablet;
  tablet.breakPointName = "Tablet";
  tablet.transformData.parentPath = "tablet";
  item.breakPointViewElementTransforms.push_back(tablet);
  // "Tablet" is on in the table, so the item's transform for that name is the one returned.
  EXPECT_EQ(item.GetCurrentViewElementTransform(&table).parentPath, "tablet");
}

TEST(BreakPointsTest, RepeatedNameLogsTheErrorAndLeavesTheTableEmpty) {
  LogCapture capture;
  EXPECT_TRUE(BuildBreakPointsStatus({"Wide", "Tall", "Wide"}).empty());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "<color=darkblue><b>[View System]</b></color> Error occur while "
                               "proccess breakpoint the breakpoint \"Wide\" is listed twice"));
}

}  // namespace
}  // namespace vs
