#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  Transform& Make(const char* name, Transform* parent = nullptr) {
    Transform& transform = SceneObject::Create(name).transform();
    if (parent != nullptr) transform.SetParent(parent, false);
    return transform;
  }

  World world;
};

TEST_F(TransformTest, WorldPoseComposesParentPositionRotationAndScale) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({0, 0, 1});

  ExpectNear(child.position(), {12, 0, 0});  // yaw 90 turns forward into right
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});

  child.SetPosition({10, 0, -4});
  ExpectNear(child.localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({5, 0, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  Transform& kept = Make("Kept");
  kept.SetLocalPosition({1, 1, 0});
  Transform& moved = Make("Moved");
  moved.SetLocalPosition({1, 1, 0});

  kept.SetParent(&parent, true);
  moved.SetParent(&parent, false);
  ExpectNear(kept.position(), {1, 1, 0});
  EXPECT_EQ(kept.rotation(), Quaternion::identity());
  ExpectNear(moved.localPosition(), {1, 1, 0});
  ExpectNear(moved.position(), {4, 1, 0});

  kept.SetParent(nullptr);
  ExpectNear(kept.localPosition(), {1, 1, 0});
  EXPECT_EQ(kept.parent(), nullptr);
  EXPECT_THROW(parent.SetParent(&moved), ArgumentError);
}

TEST_F(TransformTest, SetParentOnATemplateRootOrADetachedObjectIsRefused) {
  Transform& parent = Make("Parent");
  auto detached = SceneObject::CreateDetached("Detached");
  SceneObject& templateRoot =
      world.assets().AddTemplate("Template", SceneObject::CreateDetached("Template"));
  for (SceneObject* object : {detached.get(), &templateRoot}) {
    EXPECT_THROW(object->transform().SetParent(&parent), InvalidOperationError) << object->name();
    EXPECT_EQ(object->parentObject(), nullptr);
  }
  EXPECT_EQ(parent.childCount(), 0);
  EXPECT_EQ(world.assets().FindTemplate("Template"), &templateRoot);
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
  Transform& panel = Make("Panel");
  Transform& buttons = Make("Buttons", &panel);
  Transform& ok = Make("Ok", &buttons);
  Transform& cancel = Make("Cancel", &buttons);
  Transform& help = Make("Help", &buttons);

  EXPECT_EQ(panel.Find("Buttons/Ok"), &ok);
  EXPECT_EQ(panel.Find("Buttons/Missing"), nullptr);
  EXPECT_EQ(panel.Find("Buttons//Ok"), nullptr);
  EXPECT_EQ(panel.Find(""), nullptr);

  ok.SetAsLastSibling();
  EXPECT_EQ(&buttons.GetChild(0), &cancel);
  EXPECT_EQ(ok.GetSiblingIndex(), 2);
  help.SetSiblingIndex(99);
  EXPECT_EQ(help.GetSiblingIndex(), 2);
  cancel.SetAsLastSibling();
  ok.SetAsFirstSibling();
  EXPECT_EQ(&buttons.GetChild(0), &ok);
  EXPECT_EQ(&buttons.GetChild(1), &help);
  EXPECT_EQ(&buttons.GetChild(2), &cancel);
  EXPECT_THROW(buttons.GetChild(3), ArgumentOutOfRangeError);
  EXPECT_TRUE(ok.IsChildOf(panel));
  EXPECT_EQ(&ok.root(), &panel);
}

TEST_F(TransformTest, RotateAboutLocalOrWorldAxes) {
  Transform& self = Make("Self");
  Transform& world = Make("World");
  for (Transform* t : {&self, &world}) t->SetLocalEulerAngles({0, 90, 0});

  self.Rotate({90, 0, 0}, Space::Self);    // pitch about its own right axis (world -z)
  world.Rotate({90, 0, 0}, Space::World);  // pitch about the world x axis
  ExpectNear(self.forward(), {0, -1, 0});
  ExpectNear(world.forward(), {1, 0, 0});
  ExpectNear(world.up(), {0, 0, 1});

  Transform& looker = Make("Looker");
  looker.LookAt({0, 0, -5});
  ExpectNear(looker.forward(), {0, 0, -1});
}

}  // namespace
}  // namespace engine
