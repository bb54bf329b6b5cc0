#include <gtest/gtest.h>

#include <string>

#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "utility/Utility.h"

namespace {

struct Item {};
struct Coin {};

// The engine's module, a module named like its types' first segment, and one named
// otherwise.
struct Modules {
  Modules() {
    engine::RegisterEngineTypes(registry);
    registry.BeginModule("Shop");
    registry.Class<Item>("Shop.Item");
    registry.BeginModule("economy");
    registry.Class<Coin>("VandrelGames.Coin");
  }
  engine::TypeRegistry registry;
};

TEST(UtilityGetType, FindsTypesDirectlyByFirstSegmentModuleAndInAnyModule) {
  const Modules modules;
  const engine::TypeRegistry& r = modules.registry;
  struct Case {
    const char* name;
    const char* found;  // the full name of the type found, or nullptr for none
  };
  const Case cases[] = {
      {"int32", "int32"},                                   // built-in, direct
      {"Engine.SceneObject", "Engine.SceneObject"},         // core module, direct
      {"Shop.Item", "Shop.Item"},                           // module "Shop"
      {"VandrelGames.Coin", "VandrelGames.Coin"},           // module "economy", searched last
      {"VandrelGames.Coin, economy", "VandrelGames.Coin"},  // qualified with its module
      {"VandrelGames.Coin, Shop", nullptr},                 // qualified with the wrong module
      {"Shop.Missing", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const engine::TypeInfo* type = util::Utility::GetType(c.name, r);
    if (c.found == nullptr) {
      EXPECT_EQ(type, nullptr) << c.name;
    } else {
      ASSERT_NE(type, nullptr) << c.name;
      EXPECT_EQ(type->fullName(), c.found);
    }
  }
}

TEST(UtilityGetType, ReadsTheProcessRegistryByDefault) {
  engine::RegisterEngineTypes(engine::TypeRegistry::Global());
  EXPECT_EQ(util::Utility::GetType("Engine.SceneObject"),
            engine::TypeRegistry::Global().Find("Engine.SceneObject"));
}

}  // namespace
