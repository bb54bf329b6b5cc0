/*
 * Checks UiElement, a handle to a scene object that offers a tree with names and classes. One test
 * builds a small tree and searches it; the other destroys the object behind a handle and checks
 * that the handle notices.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElement.h"

namespace engine {
namespace {

class UiElementTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(UiElementTest, TreeKeepsChildOrderAndFindsByNameAndClass) {
  UiElement root = UiElement::Create("Root");
  UiElement a = UiElement::Create("Item");
  UiElement b = UiElement::Create("Item");
  UiElement c = UiElement::Create("Footer");
  root.Add(a).Add(b).Add(c);
  // Adding "row" a second time has no effect: the list keeps each class once, in the order first
  // added.
  a.AddClass("row").AddClass("odd").AddClass("row");
  b.AddClass("row");
  c.AddClass("odd");

  ASSERT_EQ(root.childCount(), 3);
  EXPECT_EQ(root.ChildAt(2), c);
  EXPECT_EQ(b.parent(), root);
  EXPECT_EQ(a.classes(), (std::vector<std::string>{"row", "odd"}));
  EXPECT_EQ(root.Find("Item", "odd"), a);
  // An empty name matches any element, so only the class decides. Find returns the first match in
  // child order, which is why c is found once a has lost the class.
  EXPECT_EQ(root.Find("", "odd"), a);
  EXPECT_EQ(root.FindAll("", "odd"), (std::vector<UiElement>{a, c}));
  EXPECT_EQ(root.FindAll("Item"), (std::vector<UiElement>{a, b}));
  EXPECT_FALSE(root.Find("Item", "even"));
  a.RemoveClass("odd");
  EXPECT_EQ(root.Find("", "odd"), c);

  // Adding a present child again moves it to the end, so the order becomes b, c, a and the count
  // stays at three.
  root.Add(a);
  EXPECT_EQ(root.ChildAt(2), a);
  // The root is already the parent of a, so adding it below a would close a loop in the tree.
  EXPECT_THROW(a.Add(root), ArgumentError);
  EXPECT_THROW(a.AddClass(""), ArgumentError);
  EXPECT_NE(dynamic_cast<RectTransform*>(&a.sceneObject().transform()), nullptr);
}

// The handle does not keep its object alive. It can still be tested after the object is gone, but
// reading from it or changing it throws.
TEST_F(UiElementTest, GoneElementTestsFalseAndRefusesUse) {
  UiElement element = UiElement::Create("Doomed");
  DestroyNow(element.sceneObject());
  EXPECT_FALSE(element);
  EXPECT_THROW(element.name(), NullReferenceError);
  EXPECT_THROW(element.AddClass("x"), NullReferenceError);
}

}  // namespace
}  // namespace engine
