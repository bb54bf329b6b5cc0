/*
 * Pins the maths and the hierarchy rules of Transform: composing poses, reparenting, sibling
 * order, path look-up and rotation. Make creates objects in the world and attaches them with their
 * local pose kept, so a test can set simple local values and work out the world result by hand.
 * Vectors that went through a rotation are compared with a tolerance. Destroyed objects are
 * checked after a step of the world, and from then on only pointers to the survivors are used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Scene.h"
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
    // Passing false keeps the local pose, so a new child starts at its parent's origin and not at
    // the world's.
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

  // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), yaw turns it
  // into (2, 0, 0), and adding (10, 0, 0) gives 12.
  ExpectNear(child.position(), {12, 0, 0});  // yaw 90 turns forward into right
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});

  child.SetPosition({10, 0, -4});
  // The way back: the offset from the parent is (0, 0, -4), undoing the yaw gives (4, 0, 0), and
  // dividing by the scale of 2 leaves (2, 0, 0).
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
  // Keeping the world pose rewrites the local one, which is (1, 4, 0) under this parent.
  ExpectNear(kept.position(), {1, 1, 0});
  EXPECT_EQ(kept.rotation(), Quaternion::identity());
  ExpectNear(moved.localPosition(), {1, 1, 0});
  // The local (1, 1, 0) rolled by 90 degrees is (-1, 1, 0), and the parent's 5 along x makes it
  // (4, 1, 0).
  ExpectNear(moved.position(), {4, 1, 0});

  // Without a second argument the world pose is kept, so the local position becomes the world one.
  kept.SetParent(nullptr);
  ExpectNear(kept.localPosition(), {1, 1, 0});
  EXPECT_EQ(kept.parent(), nullptr);
  // The object moved is already a child of parent, so this would close a loop in the hierarchy.
  EXPECT_THROW(parent.SetParent(&moved), ArgumentError);
}

TEST_F(TransformTest, SetParentOnATemplateRootOrADetachedObjectIsRefused) {
  Transform& parent = Make("Parent");
  auto detached = SceneObject::CreateDetached("Detached");
  SceneObject& templateRoot =
      world.assets().AddTemplate("Template", SceneObject::CreateDetached("Template"));
  // Both objects are owned outside the scene, one by the unique_ptr and one by the assets, so
  // neither may be handed to a parent this way. The refusal has to leave both sides as they were.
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
  // The doubled slash makes an empty path segment, which matches no child and is not skipped.
  EXPECT_EQ(panel.Find("Buttons//Ok"), nullptr);
  EXPECT_EQ(panel.Find(""), nullptr);

  // The order goes from Ok, Cancel, Help to Cancel, Help, Ok.
  ok.SetAsLastSibling();
  EXPECT_EQ(&buttons.GetChild(0), &cancel);
  EXPECT_EQ(ok.GetSiblingIndex(), 2);
  // An index past the end is clamped to the last place, 2 of three children, which gives Cancel,
  // Ok, Help.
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

TEST_F(TransformTest, DestroyingSiblingsInOneFrameKeepsTheOrderOfTheRest) {
  Transform& row = Make("Row");
  std::vector<Transform*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(&Make(("C" + std::to_string(i)).c_str(), &row));
  std::vector<Transform*> roots;
  for (int i = 0; i < 4; ++i) roots.push_back(&Make(("R" + std::to_string(i)).c_str()));
  // Takes the first, a middle and the last child, so gaps at both ends and inside have to close.
  for (int i : {0, 2, 5}) Destroy(cells[static_cast<std::size_t>(i)]->sceneObject());
  Destroy(roots[1]->sceneObject());
  world.Step(0.01f);

  const auto names = [](const std::vector<SceneObject*>& objects) {
    std::vector<std::string> found;
    for (const SceneObject* object : objects) found.push_back(object->name());
    return found;
  };
  const auto childNames = [&] {
    std::vector<SceneObject*> children;
    for (int i = 0; i < row.childCount(); ++i) children.push_back(&row.GetChild(i).sceneObject());
    return names(children);
  };
  Scene& scene = world.scenes().activeScene();
  EXPECT_EQ(childNames(), (std::vector<std::string>{"C1", "C3", "C4"}));
  // C4 moves from index 4 to 2, since C0 and C2 before it are gone; a stored index has to follow
  // the removals.
  EXPECT_EQ(cells[4]->GetSiblingIndex(), 2);
  EXPECT_EQ(row.Find("C4"), cells[4]);
  EXPECT_EQ(row.Find("C2"), nullptr);
  // Row and R0 are the roots before R2, because Row was made first and R1 is gone.
  EXPECT_EQ(roots[2]->GetSiblingIndex(), 2);
  EXPECT_EQ(scene.rootCount(), 4u);

  cells[4]->SetAsFirstSibling();
  EXPECT_EQ(childNames(), (std::vector<std::string>{"C4", "C1", "C3"}));
  EXPECT_EQ(cells[3]->GetSiblingIndex(), 2);
  // An object that loses its parent is appended after the existing roots, hence index 4 behind
  // Row, R0, R2 and R3.
  cells[1]->SetParent(nullptr);
  EXPECT_EQ(childNames(), (std::vector<std::string>{"C4", "C3"}));
  EXPECT_EQ(names(scene.GetRootObjects()),
            (std::vector<std::string>{"Row", "R0", "R2", "R3", "C1"}));
  EXPECT_EQ(cells[1]->GetSiblingIndex(), 4);
}

TEST_F(TransformTest, RotateAboutLocalOrWorldAxes) {
  Transform& self = Make("Self");
  // This local hides the fixture's World of the same name for the rest of the test.
  Transform& world = Make("World");
  for (Transform* t : {&self, &world}) t->SetLocalEulerAngles({0, 90, 0});

  self.Rotate({90, 0, 0}, Space::Self);    // pitch about its own right axis (world -z)
  world.Rotate({90, 0, 0}, Space::World);  // pitch about the world x axis
  ExpectNear(self.forward(), {0, -1, 0});
  // After the yaw, forward already lies along the world x axis, so turning about that axis leaves
  // it alone and only swings up from +y to +z.
  ExpectNear(world.forward(), {1, 0, 0});
  ExpectNear(world.up(), {0, 0, 1});

  Transform& looker = Make("Looker");
  looker.LookAt({0, 0, -5});
  ExpectNear(looker.forward(), {0, 0, -1});
}

}  // namespace
}  // namespace engine
