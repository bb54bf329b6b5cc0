/*
 * Checks the order in which navigation is set up across a page, its state and an overlay shown
 * together. A button is placed under one element of each, links are written into the page's data,
 * and the set-up call must switch off what is shown before it applies the links. A final disable
 * must turn off the linked buttons as well.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/viewsystem/support/ViewControllerWorld.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewNavigation.h"

namespace vs {
namespace {

engine::Button& ButtonUnder(ViewElement& element, const char* name) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  object.AddComponent<engine::RectTransform>();
  object.transform().SetParent(&element.transform(), false);
  return object.AddComponent<engine::Button>();
}

ViewElementNavigationData Link(const char* path, engine::NavigationMode mode) {
  ViewElementNavigationData data;
  data.targetTransformPath = path;
  data.targetComponentType = "Engine.UI.Button";
  data.mode = mode;
  return data;
}

TEST(ViewNavigationTest, PageLinksApplyAfterEverythingShownIsSwitchedOff) {
  ViewControllerWorld w;
  ASSERT_TRUE(w.report.ok()) << w.report.ToString();
  ASSERT_TRUE(w.Settle("Home"));
  bool shown = false;
  // The overlay's element is fetched further down, so the test waits for the shown callback first.
  w.controller().ShowOverlayViewPage("MessageBox", false, {}, {}, [&] { shown = true; });
  ASSERT_GE(w.FramesUntil([&] { return shown; }), 0);

  ViewController& controller = w.controller();
  engine::Button& page = ButtonUnder(*w.PageElement("Home", "HomePanel"), "Ok");
  engine::Button& state = ButtonUnder(*w.StateElement("Lobby", "LobbyBar"), "Menu");
  engine::Button& overlay = ButtonUnder(*w.PageElement("MessageBox", "Box"), "Close");

  ViewPage& home = *controller.viewPages.at("Home");
  home.viewPageItems[0].navigationDatas = {Link("Ok", engine::NavigationMode::Vertical)};
  ViewState& lobby = *controller.viewStates.at("Lobby");
  ViewElementNavigationDataViewState forBar;
  // The id ties these links to the state's item, although the list itself is stored on the page.
  forBar.viewPageItemId = lobby.viewPageItems[0].Id;
  forBar.navigationDatas = {Link("Menu", engine::NavigationMode::Horizontal)};
  home.navigationDatasForViewState = {forBar};

  ViewNavigation::SetUpNavigationOnViewPage(controller, home);
  EXPECT_EQ(page.navigation().mode, engine::NavigationMode::Vertical);
  EXPECT_EQ(state.navigation().mode, engine::NavigationMode::Horizontal);
  // No link names the overlay's button, so its None comes from the switch-off. If that step ran
  // last, the two modes above would be None too.
  EXPECT_EQ(overlay.navigation().mode, engine::NavigationMode::None);

  ViewNavigation::DisableCurrentPageNavigation(controller);
  EXPECT_EQ(page.navigation().mode, engine::NavigationMode::None);
  EXPECT_EQ(state.navigation().mode, engine::NavigationMode::None);
}

}  // namespace
}  // namespace vs
