/*
 * Holds the page and state names compiled into the code against those in the game's own content,
 * so a name missing on either side fails the test. It loads the content directory, collects the
 * names from the save data and compares sorted lists: order does not matter, but a repeated name
 * still counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemScriptable.h"

namespace vs {
namespace {

// Copies the names into strings, so that both overloads return the same type for the comparison.
template <std::size_t N>
std::vector<std::string> Sorted(const std::array<std::string_view, N>& names) {
  std::vector<std::string> result(names.begin(), names.end());
  std::sort(result.begin(), result.end());
  return result;
}

// Takes the list by value, so sorting leaves the caller's list as it was.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ViewSystemScriptableTest, ConstantsNameExactlyThePagesAndStatesOfTheGamesSaveData) {
  ViewModelWorld w;
  engine::ContentLoader loader(w.world, engine::TypeRegistry::Global());
  const engine::ContentReport report =
      loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) / "../content/viewsystem");
  ASSERT_TRUE(report.ok()) << report.ToString();
  auto* data =
      dynamic_cast<ViewSystemSaveData*>(w.world.assets().Find("ViewSystem/ViewSystemSaveData"));
  ASSERT_NE(data, nullptr);

  std::vector<std::string> pages;
  for (const ViewPageSaveData& entry : data->viewPages) pages.push_back(entry.viewPage.name);
  std::vector<std::string> states;
  for (const ViewStateSaveData& entry : data->viewStates) states.push_back(entry.viewState.name);
  EXPECT_EQ(Sorted(pages), Sorted(ViewSystemScriptable::ViewPages::kAll));
  EXPECT_EQ(Sorted(states), Sorted(ViewSystemScriptable::ViewStates::kAll));
  EXPECT_TRUE(data->globalSetting.UIRoot);
}

}  // namespace
}  // namespace vs
