/*
 * Drives a background scene load entirely through reflected properties: the load object is wrapped
 * in an Instance, held back from activating while the world steps, then released so that its scene
 * becomes findable.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/AsyncLoad.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

TEST(AsyncLoadTest, TheRegistryReadsALoadAndHoldsItsActivation) {
  TypeRegistry& registry = TypeRegistry::Global();
  RegisterEngineTypes(registry);
  const TypeInfo* type = registry.Find("Engine.AsyncLoad");
  ASSERT_NE(type, nullptr);
  EXPECT_FALSE(type->HasFactory()) << "only the scene manager makes loads";

  World world;
  world.scenes().RegisterSource("Game", [](Scene& scene) { scene.CreateRoot("GameRoot"); });
  const std::shared_ptr<AsyncLoad> load = world.scenes().LoadSceneAsync("Game");
  const Instance instance = registry.InstanceOf(*load);
  // Set before the first Step, so the load can't activate during the two steps that follow.
  type->FindProperty("allowSceneActivation")->Set(instance, Value::Of(false));
  world.Step(0.01f);
  world.Step(0.01f);
  // Held back, progress rests at 0.9 and isDone stays false, and the scene can't be found by name
  // yet.
  EXPECT_FLOAT_EQ(type->FindProperty("progress")->Get(instance).AsFloat(), 0.9f);
  EXPECT_FALSE(type->FindProperty("isDone")->Get(instance).AsBool());
  EXPECT_EQ(type->FindProperty("sceneName")->Get(instance).AsString(), "Game");
  EXPECT_EQ(world.scenes().GetSceneByName("Game"), nullptr);

  type->FindProperty("allowSceneActivation")->Set(instance, Value::Of(true));
  // One step after the release is enough to finish the load.
  world.Step(0.01f);
  EXPECT_TRUE(type->FindProperty("isDone")->Get(instance).AsBool());
  EXPECT_FALSE(type->FindProperty("failed")->Get(instance).AsBool());
  EXPECT_NE(world.scenes().GetSceneByName("Game"), nullptr);
}

}  // namespace
}  // namespace engine
