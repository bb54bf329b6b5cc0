/*
 * Checks how scene objects are copied, searched and found by name or tag, and how a Transform
 * subclass takes over from the plain one. MakeTemplate builds a detached tree whose Linker refers
 * both to parts of the tree and to an object outside it. Instantiate has to point the first kind
 * at the copy's own parts and leave the second kind alone. A detached object is owned by its
 * unique_ptr until AddChild takes it over, whereas Create puts an object straight into the world
 * and returns a reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Holds references of every shape a component may keep.
class Linker : public Component {
 public:
  Ref<SceneObject> child;
  Ref<Transform> self;
  Ref<Component> sibling;
  // Points out of the copied tree, so a copy has to keep the same target.
  Ref<SceneObject> outside;
  // Mixes one target inside the tree with one outside, so each element has to be decided on its
  // own.
  std::vector<Ref<Transform>> list;
  // Sits one struct deeper, where a remap that looked at direct members alone would miss the
  // reference.
  struct Nested {
    Ref<Component> target;
  } nested;
  int value = 0;
};

class Marker : public Component {};

// Unrelated to Component, so looking it up shows that GetComponent also accepts an interface that
// a component implements.
class INamed {
 public:
  virtual ~INamed() = default;
};
class Named : public Component, public INamed {};

class SceneObjectTest : public ::testing::Test {
 protected:
  // Root (Linker, Marker) with a child "Child" (Marker).
  std::unique_ptr<SceneObject> MakeTemplate(SceneObject& outside) {
    auto root = SceneObject::CreateDetached("Root");
    auto child = SceneObject::CreateDetached("Child");
    auto& childMarker = child->AddComponent<Marker>();
    // The move empties child, so from here on the object is reached through the reference that
    // AddChild returns.
    SceneObject& childRef = root->AddChild(std::move(child));
    auto& linker = root->AddComponent<Linker>();
    root->AddComponent<Marker>();
    linker.child = &childRef;
    linker.self = &root->transform();
    linker.sibling = root->GetComponent<Marker>();
    linker.outside = &outside;
    linker.list = {&childRef.transform(), &outside.transform()};
    linker.nested.target = &childMarker;
    linker.value = 7;
    return root;
  }

  World world;
};

TEST_F(SceneObjectTest, InstantiateRemapsReferencesInsideTheCopiedTree) {
  SceneObject& outside = SceneObject::Create("Outside");
  const auto original = MakeTemplate(outside);
  const Linker& source = *original->GetComponent<Linker>();

  // Instantiating a component copies the whole tree it sits in and returns the matching component
  // of the copy.
  Linker& copy = SceneObject::Instantiate(source);
  SceneObject& root = copy.sceneObject();
  SceneObject& child = root.transform().GetChild(0).sceneObject();

  EXPECT_EQ(root.name(), "Root");
  EXPECT_NE(&root, original.get());
  EXPECT_EQ(copy.child.get(), &child);
  EXPECT_EQ(copy.self.get(), &root.transform());
  EXPECT_EQ(copy.sibling.get(), root.GetComponent<Marker>());
  EXPECT_EQ(copy.nested.target.get(), child.GetComponent<Marker>());
  EXPECT_EQ(copy.outside.get(), &outside);
  ASSERT_EQ(copy.list.size(), 2u);
  EXPECT_EQ(copy.list[0].get(), &child.transform());
  EXPECT_EQ(copy.list[1].get(), &outside.transform());
  EXPECT_EQ(copy.value, 7);
  EXPECT_EQ(source.child.get(), &original->transform().GetChild(0).sceneObject())
      << "the original keeps its own references";
  EXPECT_NE(copy.GetInstanceID(), source.GetInstanceID());
  // The original belongs to no scene, yet a copy made without a parent lands in the active one.
  EXPECT_EQ(root.scene(), &world.scenes().activeScene());
}

TEST_F(SceneObjectTest, InstantiatePlacesTheCopy) {
  auto original = SceneObject::CreateDetached("Thing");
  original->transform().SetLocalPosition({1, 2, 3});
  SceneObject& parent = SceneObject::Create("Parent");
  parent.transform().SetPosition({10, 0, 0});

  // With only a parent given, the local position is kept: (1, 2, 3) under a parent at (10, 0, 0)
  // puts the copy at (11, 2, 3) in the world.
  SceneObject& underParent = SceneObject::Instantiate(*original, &parent.transform());
  EXPECT_EQ(underParent.transform().parent(), &parent.transform());
  EXPECT_EQ(underParent.transform().localPosition(), Vector3(1, 2, 3));

  // A pose passed in is a world pose even when there is a parent, so the local position becomes
  // (-5, 5, 5) here.
  SceneObject& posed = SceneObject::Instantiate(*original, {5, 5, 5}, Quaternion::Euler(0, 90, 0),
                                                &parent.transform());
  EXPECT_EQ(posed.transform().position(), Vector3(5, 5, 5));
  EXPECT_NEAR(posed.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SceneObjectTest, InstantiateRefusesAComponentThatCannotBeCopied) {
  // The unique_ptr member removes the struct's copy constructor, which is what makes this
  // component impossible to copy.
  struct Unique : Component {
    std::unique_ptr<int> data = std::make_unique<int>(1);
  };
  auto original = SceneObject::CreateDetached("Original");
  original->AddComponent<Unique>();
  // Counted before the attempt, so that the last check proves a refused copy leaves no partial
  // object among the roots.
  const std::size_t roots = world.scenes().activeScene().rootCount();
  EXPECT_THROW(SceneObject::Instantiate(*original), InvalidOperationError);
  EXPECT_EQ(world.scenes().activeScene().rootCount(), roots);
}

TEST_F(SceneObjectTest, ComponentLookUps) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& hidden = root.AddChild(SceneObject::CreateDetached("Hidden"));
  SceneObject& shown = root.AddChild(SceneObject::CreateDetached("Shown"));
  auto& first = root.AddComponent<Named>();
  auto& second = root.AddComponent<Named>();
  auto& hiddenMarker = hidden.AddComponent<Marker>();
  auto& shownMarker = shown.AddComponent<Marker>();
  hidden.SetActive(false);

  EXPECT_EQ(root.GetComponent<INamed>(), static_cast<INamed*>(&first));
  EXPECT_EQ(root.GetComponents<Component>().size(), 3u) << "the Transform counts";
  EXPECT_EQ(root.GetComponents<Named>(), (std::vector<Named*>{&first, &second}));
  // Hidden is the first child but is switched off, so its Marker is passed over unless inactive
  // objects are asked for.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &shownMarker);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &hiddenMarker);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true),
            (std::vector<Marker*>{&hiddenMarker, &shownMarker}));
  EXPECT_EQ(root.GetComponentInChildren<Named>(), &first) << "self first";
  // The search goes upwards from Shown, which has no Named, to Root, and returns the first of
  // Root's two.
  EXPECT_EQ(shownMarker.GetComponentInParent<Named>(), &first);
  EXPECT_EQ(shownMarker.GetComponentInParent<Marker>(), &shownMarker) << "self first";
  EXPECT_EQ(root.GetComponentInChildren<Linker>(true), nullptr);
}

TEST_F(SceneObjectTest, FindSeesOnlyActiveObjectsInLoadedScenes) {
  SceneObject& a = SceneObject::Create("Target");
  a.SetActive(false);
  SceneObject& b = SceneObject::Create("Holder").AddChild(SceneObject::CreateDetached("Target"));
  b.SetTag("Player");
  // Object a has the same name but is inactive, so the search passes over it and goes below Holder
  // to reach b.
  EXPECT_EQ(SceneObject::Find("Target"), &b);
  EXPECT_EQ(SceneObject::FindWithTag("Player"), &b);
  b.SetActive(false);
  EXPECT_EQ(SceneObject::Find("Target"), nullptr);
  EXPECT_EQ(SceneObject::FindWithTag("Player"), nullptr);
  EXPECT_EQ(SceneObject::Find("Missing"), nullptr);
}

TEST_F(SceneObjectTest, ATransformSubclassReplacesThePlainTransform) {
  struct Frame : Transform {};
  SceneObject& object = SceneObject::Create("Panel");
  object.AddChild(SceneObject::CreateDetached("Label"));
  object.transform().SetLocalPosition({4, 5, 6});
  // Watches the plain transform; the reference reads false once that object is destroyed.
  const Ref<Transform> old(&object.transform());

  // Adding a Transform subclass replaces the existing transform within the call. The new one takes
  // the first component slot, the local position and the children, and the old one is gone without
  // a step.
  auto& frame = object.AddComponent<Frame>();
  EXPECT_EQ(&object.transform(), &frame);
  EXPECT_EQ(object.components().front().get(), &frame);
  EXPECT_EQ(frame.localPosition(), Vector3(4, 5, 6));
  EXPECT_EQ(frame.childCount(), 1);
  EXPECT_FALSE(old);
  // Frame already holds the transform's place, and a second one is refused.
  EXPECT_THROW(object.AddComponent<Frame>(), InvalidOperationError);
}

}  // namespace
}  // namespace engine
