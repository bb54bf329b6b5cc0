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

// "Shop.Item" is found by the module step, "VandrelGames.Coin" only by the step through
// every module. Both steps take the name as it is written, so every spelling finds both or
// neither.
TEST(UtilityGetType, FirstSegmentModuleStepAndEveryModuleStepTakeTheSameName) {
  const Modules modules;
  const engine::TypeRegistry& r = modules.registry;
  const auto spell = [](const std::string& before, const std::string& name,
                        const std::string& after) { return before + name + after; };
  struct Spelling {
    const char* before;
    const char* after;
    bool found;
  };
  const Spelling spellings[] = {
      {"", "", true}, {" ", "", false}, {"", " ", false}, {"  ", "  ", false}, {"\t", "", false},
  };
  for (const Spelling& s : spellings) {
    const std::string inModule = spell(s.before, "Shop.Item", s.after);
    const std::string inAny = spell(s.before, "VandrelGames.Coin", s.after);
    EXPECT_EQ(util::Utility::GetType(inModule, r) != nullptr, s.found) << '"' << inModule << '"';
    EXPECT_EQ(util::Utility::GetType(inAny, r) != nullptr, s.found) << '"' << inAny << '"';
  }
}

// The direct step reads "name, module": the name and the module are taken as written; only
// the spaces after the comma belong to the separator.
TEST(UtilityGetType, DirectStepKeepsSpacesAroundTheNameAndTheModule) {
  const Modules modules;
  const engine::TypeRegistry& r = modules.registry;
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"int32", true},
      {" int32", false},
      {"int32 ", false},
      {"VandrelGames.Coin,economy", true},
      {"VandrelGames.Coin,  economy", true},
      {"VandrelGames.Coin , economy", false},
      {"VandrelGames.Coin, economy ", false},
      {" VandrelGames.Coin, economy", false},
      {"VandrelGames.Coin,", false},
      {"VandrelGames.Coin,  ", false},
      {",", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util::Utility::GetType(c.name, r) != nullptr, c.found) << '"' << c.name << '"';
  }
}

TEST(UtilityGetType, ReadsTheProcessRegistryByDefault) {
  engine::RegisterEngineTypes(engine::TypeRegistry::Global());
  EXPECT_EQ(util::Utility::GetType("Engine.SceneObject"),
            engine::TypeRegistry::Global().Find("Engine.SceneObject"));
}

}  // namespace
