/*
 * Checks references that hold a handle to an object instead of owning it, and so turn empty when
 * the object goes. Objects live in a World: Destroy() waits for the end of the frame that Step()
 * runs, while DestroyNow() acts at once.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

class Marker : public Component {};

TEST(RefTest, HoldsUntilTheEndOfTheFrameOfDestroy) {
  World world;
  SceneObject& object = SceneObject::Create("Thing");
  const Ref<SceneObject> ref(&object);
  const Ref<Marker> part(&object.AddComponent<Marker>());

  Destroy(object);
  // Still valid, because Destroy() has only marked the object so far.
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref.get(), &object);
  world.Step(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(part.get(), nullptr) << "components go with their object";
  EXPECT_TRUE(ref == nullptr);

  SceneObject& reused = SceneObject::Create("Reuse");
  EXPECT_FALSE(ref) << "a reused slot does not revive an old handle";
  // The new object is alive and the old handle is dead, so they differ even if both name the same
  // slot.
  EXPECT_NE(Ref<SceneObject>(&reused), ref);
}

TEST(RefTest, DestroyNowEndsTheHandleAtOnce) {
  World world;
  SceneObject& object = SceneObject::Create("Thing");
  const Ref<Transform> ref(&object.transform());
  DestroyNow(object);
  EXPECT_FALSE(ref);
  EXPECT_EQ(SceneObject::Find("Thing"), nullptr);
}

TEST(RefTest, ConvertsUpAndCastsDown) {
  World world;
  Marker& marker = SceneObject::Create("Thing").AddComponent<Marker>();
  const Ref<Component> base = Ref<Marker>(&marker);
  EXPECT_EQ(base.get(), &marker);
  EXPECT_EQ(RefCast<Marker>(base).get(), &marker);
  // The component is a Marker, so the cast gives an empty reference instead of a wrong pointer.
  EXPECT_FALSE(RefCast<Transform>(base));
  EXPECT_TRUE(base == Ref<Marker>(&marker));
  // Equal references must hash alike for the second one to be dropped.
  std::unordered_set<Ref<Component>> set{base, Ref<Component>(&marker)};
  EXPECT_EQ(set.size(), 1u);
  EXPECT_FALSE(Ref<Marker>());
}

}  // namespace
}  // namespace engine
