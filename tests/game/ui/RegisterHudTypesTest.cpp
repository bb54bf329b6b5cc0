/*
 * Loads the game's types into the shared global registry and compares a table of HUD types with
 * what the registry then holds. For each row it looks the type up by name, then checks its module,
 * its fields, and whether it derives from the injectable and life-cycle interfaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/registry/TypeRegistry.h"
#include "framework/InjectAttribute.h"
#include "game/RegisterTypes.h"
#include "game/ui/RegisterHudTypes.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace game {
namespace {

struct Expected {
  const char* name;
  std::vector<std::string> fields;
  bool injectable;
  bool hooks;
};

TEST(RegisterHudTypes, ContentAndTheInjectionTableSeeEveryHudTypeAndField) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  RegisterTypes(registry);
  const engine::TypeInfo* injectable = registry.Find<vs::IViewElementInjectable>();
  const engine::TypeInfo* hooks = registry.Find<vs::IViewElementLifeCycle>();
  ASSERT_NE(injectable, nullptr);
  ASSERT_NE(hooks, nullptr);
  const std::vector<Expected> expected{
      {"VandrelGames.PairStruct", {"key", "value"}, false, false},
      {"VandrelGames.ReferenceLinker", {"useCache", "data"}, false, false},
      {"VandrelGames.UI_CharacterToggleGroup",
       {"mainGamePlayData", "characterSprite", "toggle", "toggleGroup", "toggleMappingRecord"},
       true,
       false},
      {"VandrelGames.UI_ProgressBar", {"linker"}, true, false},
      {"VandrelGames.UI_BlackCover", {"blackCover"}, true, true},
      {"VandrelGames.UI_GetCoinButton", {"text"}, true, true}};
  for (const Expected& type : expected) {
    const engine::TypeInfo* info = registry.Find(type.name);
    ASSERT_NE(info, nullptr) << type.name;
    EXPECT_EQ(info->module(), "game");
    // Only the presence of each listed field is checked, so a type may have further fields without
    // failing here.
    for (const std::string& field : type.fields) {
      EXPECT_NE(info->FindField(field), nullptr) << type.name << "." << field;
    }
    // The flags are compared in both directions, so gaining an interface fails just as losing one
    // does: UI_ProgressBar must be injectable and must not have the life-cycle hooks.
    EXPECT_EQ(info->IsA(injectable), type.injectable) << type.name;
    EXPECT_EQ(info->IsA(hooks), type.hooks) << type.name;
  }
  const engine::TypeInfo* toggles = registry.Find("VandrelGames.UI_CharacterToggleGroup");
  EXPECT_NE(toggles->FindField("mainGamePlayData")->marks().Find<fw::InjectAttribute>(), nullptr);
}

}  // namespace
}  // namespace game
