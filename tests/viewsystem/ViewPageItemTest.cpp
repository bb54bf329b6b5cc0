/*
 * Checks a page item's own decisions: which placement it uses, what name it shows, what id it gets
 * and where it is excluded. ItemWithBreakPoints marks each placement with its own parentPath, so a
 * test can tell from that one string which was picked.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "engine/scene/SceneObject.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewPageItem.h"

namespace vs {
namespace {

ViewPageItem ItemWithBreakPoints() {
  ViewPageItem item;
  item.defaultTransformDatas.parentPath = "default";
  for (const char* name : {"Wide", "Tall"}) {
    BreakPointViewElementTransform entry;
    entry.breakPointName = name;
    entry.transformData.parentPath = name;
    item.breakPointViewElementTransforms.push_back(entry);
  }
  return item;
}

TEST(ViewPageItemTest, PlacementIsTheFirstListedBreakPointThatIsOn) {
  const ViewPageItem item = ItemWithBreakPoints();
  struct Case {
    BreakPointsStatus table;
    const char* expected;
  };
  // With both on, Wide is expected because the item lists it before Tall. A name missing from the
  // table counts as off, and one the item does not list is ignored.
  const Case cases[] = {
      {{}, "default"},
      {{{"Wide", false}, {"Tall", false}}, "default"},
      {{{"Tall", true}}, "Tall"},
      {{{"Wide", true}, {"Tall", true}}, "Wide"},
      {{{"Unknown", true}}, "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(item.GetCurrentViewElementTransform(&c.table).parentPath, c.expected);
  }
  // A null table is treated as no break point being on.
  EXPECT_EQ(item.GetCurrentViewElementTransform(nullptr).parentPath, "default");
  ViewPageItem plain;
  const BreakPointsStatus on{{"Wide", true}};
  // Comparing addresses shows that the result is the item's own default and not a copy. Wide is
  // on, but this item lists no break points.
  EXPECT_EQ(&plain.GetCurrentViewElementTransform(&on), &plain.defaultTransformDatas);
}

TEST(ViewPageItemTest, DisplayNameFallsBackToTheTemplateThenToNotSet) {
  ViewModelWorld w;
  ViewPageItem item;
  EXPECT_EQ(item.displayName(), "ViewElement not Set");
  engine::SceneObject& panel = engine::SceneObject::Create("Panel");
  item.viewElementObject = &panel;
  EXPECT_EQ(item.displayName(), "Panel");
  item.name = "Bar";
  EXPECT_EQ(item.displayName(), "Bar");
  // The object is set but has no ViewElement component yet, so there is no element to return.
  EXPECT_EQ(item.viewElement(), nullptr);

  auto& element = panel.AddComponent<ViewElement>();
  const ViewPageItem forTemplate(&element);
  EXPECT_EQ(forTemplate.displayName(), "Panel");
  EXPECT_EQ(forTemplate.viewElement(), &element);
  EXPECT_EQ(ViewPageItem(nullptr).displayName(), "ViewElement not Set");
}

TEST(ViewPageItemTest, NewItemsGetDistinctIdsOfEightHexDigits) {
  std::set<std::string> ids;
  for (int i = 0; i < 50; ++i) {
    const ViewPageItem item;
    ASSERT_EQ(item.Id.size(), 8u);
    // A digit passes because it is hex and not upper case; 'A' to 'F' fail.
    for (char c : item.Id) EXPECT_TRUE(std::isxdigit(c) && !std::isupper(c)) << item.Id;
    ids.insert(item.Id);
  }
  EXPECT_EQ(ids.size(), 50u);
}

TEST(ViewPageItemTest, ExcludedOnlyOnPlatformsInItsSet) {
  ViewPageItem item;
  item.excludePlatform = PlatformOption::All;
  for (PlatformOption p :
       {PlatformOption::Android, PlatformOption::iOS, PlatformOption::UWP, PlatformOption::tvOS}) {
    EXPECT_TRUE(item.IsExcludedOn(p));
  }
  // Nothing stands for no platform, so even All does not exclude it.
  EXPECT_FALSE(item.IsExcludedOn(PlatformOption::Nothing));
  item.excludePlatform = PlatformOption::iOS;
  EXPECT_FALSE(item.IsExcludedOn(PlatformOption::Android));
}

}  // namespace
}  // namespace vs
