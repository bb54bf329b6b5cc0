/*
 * Checks how the platform name becomes a PlatformOption and how that option filters page items.
 * The name is global to the application and the last mapped option outlives a change of name, so
 * the order of the SetPlatform calls matters and the fixture puts the name back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "viewsystem/ViewPlatform.h"

namespace vs {
namespace {

class ViewPlatformTest : public ::testing::Test {
 protected:
  // Runs after a failed test too, so later tests see the name that was saved at construction.
  ~ViewPlatformTest() override { engine::Application::SetPlatform(saved_); }

 private:
  std::string saved_ = engine::Application::platform();
};

TEST_F(ViewPlatformTest, NamedPlatformsMapAndOthersKeepTheLastValue) {
  engine::Application::SetPlatform("Linux");
  EXPECT_EQ(ViewPlatform::FromPlatformName("Linux"), std::nullopt);
  const std::pair<const char*, PlatformOption> cases[] = {
      {"iOS", PlatformOption::iOS},         {"tvOS", PlatformOption::tvOS},
      {"Android", PlatformOption::Android}, {"UWP ARM", PlatformOption::UWP},
      {"UWP x64", PlatformOption::UWP},     {"UWP x86", PlatformOption::UWP}};
  for (auto [name, expected] : cases) {
    engine::Application::SetPlatform(name);
    EXPECT_EQ(ViewPlatform::platform(), expected) << name;
  }
  // The table ended on UWP x86, so UWP is the value left to keep.
  engine::Application::SetPlatform("Windows");
  EXPECT_EQ(ViewPlatform::platform(), PlatformOption::UWP);
}

TEST_F(ViewPlatformTest, ExcludedItemsAreLeftOutLazily) {
  std::vector<ViewPageItem> items(3);
  items[0].name = "everywhere";
  items[1].name = "not on iOS";
  items[1].excludePlatform = PlatformOption::iOS;
  items[2].name = "nowhere";
  items[2].excludePlatform = PlatformOption::All;
  auto names = [&](PlatformOption platform) {
    std::vector<std::string> result;
    for (const ViewPageItem& item : IncludedItems(items, platform)) result.push_back(item.name);
    return result;
  };
  // Nothing filters out no item, so even the one excluded on All is listed.
  EXPECT_EQ(names(PlatformOption::Nothing),
            (std::vector<std::string>{"everywhere", "not on iOS", "nowhere"}));
  EXPECT_EQ(names(PlatformOption::iOS), (std::vector<std::string>{"everywhere"}));
  EXPECT_EQ(names(PlatformOption::Android), (std::vector<std::string>{"everywhere", "not on iOS"}));
}

}  // namespace
}  // namespace vs
