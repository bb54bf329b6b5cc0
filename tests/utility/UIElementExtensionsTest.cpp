/*
 * Checks helpers that add classes and children to a UI element and run actions on it, each
 * returning the element it was given so that calls can be nested. The helpers refuse bad input
 * with an error before they change the tree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/UiElement.h"
#include "utility/UIElementExtensions.h"

namespace {

using engine::UiElement;
using util::UIElementExtensions;

class UIElementExtensionsTest : public ::testing::Test {
 protected:
  engine::World world;
};

TEST_F(UIElementExtensionsTest, CallsChainOnTheSameElement) {
  UiElement root = UiElement::Create("Root");
  UiElement a = UiElement::Create("A");
  UiElement b = UiElement::Create("B");
  UiElement c = UiElement::Create("C");
  const std::vector<UiElement> first{a, b};
  int calls = 0;

  // Reads from the inside out: the class first, then the children from a list, then those from a
  // function, and the action last. Child order follows that order.
  UiElement& result = UIElementExtensions::Action(
      UIElementExtensions::Add(
          UIElementExtensions::Add(UIElementExtensions::AddClass(root, "panel"), first),
          [&] { return std::vector<UiElement>{c}; }),
      [&](UiElement& el) {
        ++calls;
        EXPECT_EQ(el, root);
      });

  EXPECT_EQ(&result, &root);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(root.HasClass("panel"));
  ASSERT_EQ(root.childCount(), 3);
  EXPECT_EQ(root.ChildAt(0), a);
  EXPECT_EQ(root.ChildAt(1), b);
  EXPECT_EQ(root.ChildAt(2), c);
  // An empty action is skipped and not treated as an error, unlike an empty child source.
  EXPECT_EQ(&UIElementExtensions::Action(root, nullptr), &root);
}

TEST_F(UIElementExtensionsTest, RefusedChildListMovesNothing) {
  UiElement root = UiElement::Create("Root");
  UiElement inner = UiElement::Create("Inner");
  UiElement loose = UiElement::Create("Loose");
  root.Add(inner);

  // The valid child comes first in each list on purpose. Adding children one at a time would
  // already have moved it when the bad entry is met, and the final checks on loose would fail.
  const std::vector<UiElement> withEmpty{loose, UiElement()};
  EXPECT_THROW(UIElementExtensions::Add(inner, withEmpty), engine::ArgumentError);
  const std::vector<UiElement> withAncestor{loose, root};
  EXPECT_THROW(UIElementExtensions::Add(inner, withAncestor), engine::ArgumentError);
  const std::vector<UiElement> withSelf{loose, inner};
  EXPECT_THROW(UIElementExtensions::Add(inner, withSelf), engine::ArgumentError);
  EXPECT_THROW(UIElementExtensions::Add(inner, UIElementExtensions::ChildSource()),
               engine::ArgumentError);

  EXPECT_EQ(inner.childCount(), 0);
  EXPECT_FALSE(loose.parent());
}

TEST_F(UIElementExtensionsTest, ActionMayDestroyTheElement) {
  UiElement doomed = UiElement::Create("Doomed");
  UiElement& result = UIElementExtensions::Action(
      doomed, [](UiElement& el) { engine::DestroyNow(el.sceneObject()); });
  // The returned reference still names the local handle, which now tests false because its object
  // is gone.
  EXPECT_FALSE(result);
  EXPECT_THROW(UIElementExtensions::AddClass(result, "x"), engine::NullReferenceError);
  // Even an empty list is refused on a destroyed element, so the element is checked whether or not
  // there is anything to add.
  const std::vector<UiElement> none;
  EXPECT_THROW(UIElementExtensions::Add(result, none), engine::NullReferenceError);
}

}  // namespace
