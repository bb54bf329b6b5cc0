/*
 * Checks two small scaffolding types: TestObj, which removes its own object within a frame of
 * becoming active, and TestInstance, which the application controller creates as a registered
 * type. Objects are held through Ref, which tests false once its target is destroyed, so the tests
 * can look at an object after it has gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ApplicationController.h"
#include "game/TestInstance.h"
#include "game/TestObj.h"
#include "tests/game/support/GameWorld.h"

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;

class SceneScaffoldingTest : public ::testing::Test {
 protected:
  GameWorld w;
};

TEST_F(SceneScaffoldingTest, TestObjDestroysItsObjectOnceCreated) {
  w.Load("cams");
  struct Case {
    const char* name;
    std::function<Ref<SceneObject>()> make;
  };
  const Case cases[] = {
      {"in a loaded scene",
       [&] {
         w.world.scenes().LoadScene("Cams/Scene");
         return Ref<SceneObject>(SceneObject::Find("Scaffolding"));
       }},
      {"from a template",
       [&] { return Ref<SceneObject>(SceneObject::Instantiate(w.Template("Cams/TestObj"))); }},
      {"added at run time",
       [&] {
         SceneObject& object = SceneObject::Create("Added");
         // The child is attached before TestObj is added, so it is there when the removal starts.
         SceneObject::Create("Inner").transform().SetParent(&object.transform());
         object.AddComponent<TestObj>();
         return Ref<SceneObject>(object);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<SceneObject> object = c.make();
    ASSERT_TRUE(object);
    // Looked up before the frame runs, since the path through the parent is gone afterwards.
    const Ref<SceneObject> inner(object->transform().Find("Inner")->sceneObject());
    w.Frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(inner) << "its children go with it";
  }
}

TEST_F(SceneScaffoldingTest, TestObjOnAnInactiveObjectWaitsForItsFirstActivation) {
  SceneObject& object = SceneObject::Create("Dormant");
  // Switched off before the component is added, so TestObj does not get its start on an active
  // object; two frames pass without the removal.
  object.SetActive(false);
  object.AddComponent<TestObj>();
  const Ref<SceneObject> held(object);
  w.Frames(2);
  ASSERT_TRUE(held);
  object.SetActive(true);
  w.Frames(1);
  EXPECT_FALSE(held);
}

TEST_F(SceneScaffoldingTest, TestInstanceIsAResolveTargetTheControllerMakes) {
  w.Load("stage");
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("VandrelGames.TestInstance");
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->FindField("test"), nullptr);

  fw::ApplicationController& controller = w.Start();
  const std::vector<const engine::TypeInfo*> order = controller.GetAllRegisterType();
  const auto service = std::ranges::find_if(
      order, [](const engine::TypeInfo* t) { return t->fullName() == "VandrelGames.ServiceAPI"; });
  const auto test = std::ranges::find(order, type);
  ASSERT_NE(test, order.end());
  // The iterators compare as positions in one vector. A missing ServiceAPI would give end(), which
  // is not below test, so this check covers that as well.
  EXPECT_LT(service, test) << "equal orders keep the layers' registration order";

  auto* instance = static_cast<TestInstance*>(controller.GetRegisterInstance(*type).ptr);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->test, 1);
  w.Frames(2);
  EXPECT_EQ(instance, controller.GetRegisterInstance(*type).ptr) << "made once, kept";
}

}  // namespace
}  // namespace game
