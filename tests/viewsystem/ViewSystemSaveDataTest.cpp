/*
 * Loads save data from JSON content and checks it field by field, then checks what is built on it:
 * navigation grouped by item, page root names and lookup tables by name. The loading tests go
 * through ViewModelWorld, which supplies the fixtures and the asset store; the others fill the
 * records in code. A repeated name is refused while content loads, whereas the tables accept it
 * from data made in code and log a warning.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/support/LogCapture.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/ViewLookupTables.h"
#include "viewsystem/ViewSystemSaveData.h"

namespace vs {
namespace {

TEST(ViewSystemSaveDataTest, LoadsEveryRecordFromContent) {
  ViewModelWorld w;
  const engine::ContentReport report = w.LoadFixtures();
  ASSERT_TRUE(report.ok()) << report.ToString();
  ViewSystemSaveData* data = w.SaveData();
  ASSERT_NE(data, nullptr);

  EXPECT_EQ(data->globalSetting.ViewControllerObjectPath, "ViewController");
  EXPECT_EQ(data->globalSetting.breakPoints(), (std::vector<std::string>{"Wide", "Tall"}));
  EXPECT_FLOAT_EQ(data->globalSetting.MaxWaitingTime(), 1.0f);

  ASSERT_EQ(data->viewStates.size(), 1u);
  const ViewState& lobby = data->viewStates[0].viewState;
  EXPECT_EQ(data->viewStates[0].nodePosition, engine::Vector2(10, 20));
  EXPECT_EQ(lobby.name, "Lobby");
  EXPECT_EQ(lobby.targetFrameRate, 30);
  ASSERT_EQ(lobby.viewPageItems.size(), 1u);
  // Ids are compared as text, so the leading zeros have to survive loading.
  EXPECT_EQ(lobby.viewPageItems[0].Id, "0000beef");
  ASSERT_NE(lobby.viewPageItems[0].viewElementObject.get(), nullptr);
  EXPECT_EQ(lobby.viewPageItems[0].viewElementObject->name(), "Panel");

  ASSERT_EQ(data->viewPages.size(), 2u);
  const ViewPage& home = data->viewPages[0].viewPage;
  EXPECT_EQ(home.viewState, "Lobby");
  EXPECT_EQ(home.viewPageType, ViewPageType::FullPage);
  EXPECT_EQ(home.viewPageTransitionTimingType, ViewPageTransitionTimingType::AfterPervious);
  EXPECT_EQ(home.canvasSortOrder, 3);
  EXPECT_EQ(home.edgeValues.top, EdgeEvaluationMode::On);
  EXPECT_EQ(home.edgeValues.left, EdgeEvaluationMode::Off);
  // The top edge's influence and the overall one are separate fields: 0.5 in the first must leave
  // the second at 1.
  EXPECT_FLOAT_EQ(home.edgeValues.influenceTop, 0.5f);
  EXPECT_FLOAT_EQ(home.edgeValues.influence, 1.0f);
  EXPECT_EQ(home._firstSelectSetting.viewPageItemId, "1234abcd");
  EXPECT_EQ(home._firstSelectSetting.targetComponentType, "Engine.UI.Button");

  // The number of items has not been checked here, so at() is used: it throws on an empty list,
  // where [] would read past the end.
  const ViewPageItem& item = home.viewPageItems.at(0);
  // A negative tween time has to come through as it is, without being clamped to zero.
  EXPECT_FLOAT_EQ(item.TweenTime, -1.0f);
  EXPECT_FLOAT_EQ(item.delayIn, 0.25f);
  EXPECT_EQ(item.sortingOrder, 2);
  EXPECT_EQ(item.easeType, util::EaseStyle::BackEaseOut);
  EXPECT_EQ(static_cast<int>(item.excludePlatform), 10);
  const ViewElementTransform& placement = item.defaultTransformDatas;
  EXPECT_EQ(static_cast<int>(placement.rectFlag), 65);
  EXPECT_EQ(placement.rectData.sizeDelta, engine::Vector2(300, 80));
  EXPECT_EQ(placement.rectData.anchoredPosition, engine::Vector3(0, -40, 0));
  EXPECT_EQ(placement.rectData.pivot, engine::Vector2(0.5f, 0.5f));
  ASSERT_EQ(item.breakPointViewElementTransforms.size(), 1u);
  EXPECT_EQ(item.breakPointViewElementTransforms[0].transformData.rectFlag, RectFlag::All);
  ASSERT_EQ(item.overrideDatas.size(), 1u);
  EXPECT_EQ(item.overrideDatas[0].targetTransformPath, "Icon");
  EXPECT_EQ(item.overrideDatas[0].Value.s_Type, S_Type::_color);
  EXPECT_EQ(item.overrideDatas[0].Value.StringValue, "FF000080");
  ASSERT_EQ(item.eventDatas.size(), 1u);
  EXPECT_EQ(item.eventDatas[0].scriptName, "VandrelGames.Tests.Handler");
  EXPECT_EQ(item.eventDatas[0].methodName, "OnClick");

  const ViewPage& cover = data->viewPages[1].viewPage;
  EXPECT_EQ(cover.viewPageType, ViewPageType::Overlay);
  EXPECT_EQ(cover.viewPageTransitionTimingType, ViewPageTransitionTimingType::Custom);
  EXPECT_FLOAT_EQ(cover.customPageTransitionWaitTime, 0.75f);
  EXPECT_TRUE(cover.viewPageItems.empty());
}

TEST(ViewSystemSaveDataTest, StateNavigationIsGroupedByItemInOrderOfFirstAppearance) {
  ViewModelWorld w;
  ASSERT_TRUE(w.LoadFixtures().ok());
  const ViewPage& home = w.SaveData()->viewPages[0].viewPage;
  // Entries with the same viewPageItemId share one group, and a group stands where its id first
  // appeared. That is why 0000beef, with two entries, still takes up one place.
  const auto& groups = home.stateNavDict();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].viewPageItemId, "0000beef");
  EXPECT_EQ(groups[1].viewPageItemId, "0000cafe");
  const auto* beef = home.FindStateNavigation("0000beef");
  ASSERT_NE(beef, nullptr);
  ASSERT_EQ(beef->size(), 2u);
  EXPECT_EQ((*beef)[0].mode, engine::NavigationMode::Vertical);
  EXPECT_EQ((*beef)[1].mode, engine::NavigationMode::Horizontal);
  EXPECT_EQ((*beef)[1].targetPropertyName, "m_Navigation");
  // An unknown id gives null and not an empty list, so a caller has to test the pointer before
  // using it.
  EXPECT_EQ(home.FindStateNavigation("missing"), nullptr);
}

TEST(ViewSystemSaveDataTest, FullPagesShareOneRootAndOverlaysHaveTheirOwn) {
  ViewPage page;
  page.name = "Home";
  // A new page is a FullPage, and its own name plays no part in the root's name. Once it is an
  // Overlay, the root's name is "Page_" followed by the page's name.
  EXPECT_EQ(page.PageRootName(), "Page_FullPage");
  page.viewPageType = ViewPageType::Overlay;
  EXPECT_EQ(page.PageRootName(), "Page_Home");
}

TEST(ViewSystemSaveDataTest, ContentWithAnEmptyOrRepeatedNameIsRefusedWithItsPath) {
  ViewModelWorld w;
  struct Case {
    const char* fields;
    const char* reason;
  };
  // Indexes in the messages count from zero, so the second of two pages named A is reported as
  // viewPages[1], with viewPages[0] as the one it repeats. The enum cases lie on either side of
  // the valid values: 9 is too high, -1 too low.
  const Case cases[] = {
      {R"("viewPages": [ { "viewPage": { "name": "A" } }, { "viewPage": { "name": "A" } } ])",
       "viewPages[1] is named \"A\" like viewPages[0]"},
      {R"("viewStates": [ { "viewState": { } } ])", "viewStates[0] has no name"},
      {R"("viewPages": [ { "viewPage": { "name": "A", "viewPageType": 9 } } ])",
       "viewPages[0] has the viewPageType 9, which is neither FullPage nor Overlay"},
      {R"("viewPages": [ { "viewPage": { "name": "A", "viewPageTransitionTimingType": -1 } } ])",
       "viewPages[0] has the viewPageTransitionTimingType -1"},
  };
  for (const Case& c : cases) {
    const std::string text =
        std::string(
            R"({ "asset": "Bad", "type": "VandrelGames.ViewSystemSaveData", "fields": { )") +
        c.fields + " } }";
    engine::ContentLoader loader(w.world, engine::TypeRegistry::Global());
    const engine::ContentReport report = loader.LoadText("Bad.json", text);
    EXPECT_FALSE(report.ok()) << c.fields;
    const std::string problems = report.ToString();
    EXPECT_NE(problems.find("Bad.json"), std::string::npos) << problems;
    // This path prefix fits both viewPages and viewStates, so one check serves all the cases.
    EXPECT_NE(problems.find("$.fields.view"), std::string::npos) << problems;
    EXPECT_NE(problems.find(c.reason), std::string::npos) << problems;
    // Refused content leaves no asset behind. The cases rely on this too, since each of them loads
    // under the same name, "Bad".
    EXPECT_EQ(w.world.assets().Find("Bad"), nullptr);
  }
}

TEST(ViewSystemSaveDataTest, LookupTablesFindRecordsByNameAndKeepTheFirstOfTwins) {
  ViewSystemSaveData data;
  for (const char* name : {"Welcome", "Play", "Welcome"}) {
    data.viewStates.emplace_back().viewState.name = name;
  }
  for (const char* name : {"Home", "Cover"}) data.viewPages.emplace_back().viewPage.name = name;
  // The capture has to be in place before Build, which is where the repeated "Welcome" causes the
  // one warning counted below.
  LogCapture capture;
  const ViewLookupTables tables = ViewLookupTables::Build(data);
  EXPECT_EQ(tables.viewStatesNames, (std::vector<std::string>{"Welcome", "Play"}));
  // The tables point into the save data instead of copying it, so the data has to outlive them and
  // be filled before Build. For "Welcome" the record at index 0 wins over its twin at index 2.
  EXPECT_EQ(tables.viewStates.at("Welcome"), &data.viewStates[0].viewState);
  EXPECT_EQ(tables.viewPages.at("Cover"), &data.viewPages[1].viewPage);
  EXPECT_EQ(tables.viewPages.count("Missing"), 0u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace vs
