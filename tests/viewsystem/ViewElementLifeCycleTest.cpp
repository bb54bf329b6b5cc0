/*
 * Checks that a receiver component, added either on an element's own object or on a child below
 * it, finds that element, passes the element's page changes on to its handlers, and leaves the
 * element's list when it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/viewsystem/support/ElementWorld.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementLifeCycle.h"

namespace vs {
namespace {

TEST(ViewElementLifeCycleTest, RegistersWithTheNearestElementRaisesItsHandlersAndUnregisters) {
  ElementWorld w;
  // Shown, so that the receivers are created as they are added.
  ViewElement& element = w.Shown("SwitchElement");
  engine::SceneObject& child = engine::SceneObject::Create("Script");
  // Parented before the receiver is added, so that the search for the nearest element can reach
  // `element`.
  child.AddComponent<engine::RectTransform>().SetParent(&element.transform(), false);
  auto& onChild = child.AddComponent<ViewElementLifeCycle>();
  auto& onElement = element.sceneObject().AddComponent<ViewElementLifeCycle>();
  EXPECT_EQ(onChild.viewElement.get(), &element);
  EXPECT_EQ(onElement.viewElement.get(), &element);

  std::vector<std::string> calls;
  onChild.OnChangePageHandler.AddListener([&](bool show) {
    calls.push_back(show ? "child:ChangePage(true)" : "child:ChangePage(false)");
  });
  onChild.OnStartShowHandler.AddListener([&] { calls.push_back("child:StartShow"); });
  onElement.OnBeforeShowHandler.AddListener([&] { calls.push_back("element:BeforeShow"); });
  onChild.OnChangedPageHandler.AddListener([&] { calls.push_back("child:ChangedPage"); });
  // Hidden first, because a show of an element already on screen would run the change-page hook
  // without the before-show and start-show hooks.
  element.ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, true);
  calls.clear();
  element.ChangePage(true, w.pageRoot);
  EXPECT_EQ(calls, (std::vector<std::string>{"child:ChangePage(true)", "element:BeforeShow",
                                             "child:StartShow"}));
  calls.clear();
  element.OnChangedPage();
  EXPECT_EQ(calls, std::vector<std::string>{"child:ChangedPage"});

  engine::DestroyNow(child);
  // Checked with ASSERT because index 0 is read next. The child's entry is gone and the element's
  // own receiver stays.
  ASSERT_EQ(element.lifeCyclesObjects.size(), 1u);
  EXPECT_EQ(element.lifeCyclesObjects[0].receiver, &onElement);
}

}  // namespace
}  // namespace vs
