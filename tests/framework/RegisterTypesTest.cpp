/*
 * Checks what fw::RegisterTypes puts into a type registry, seen from the side of content and
 * injection, which know types and fields by name. The first two tests work on the global registry,
 * filled through RegisterFrameworkTestTypes: one reads marks and enum text, the other writes
 * controller settings. The last test builds a registry of its own, so its extra classes stay out
 * of the shared one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/registry/TypeRegistry.h"
#include "framework/ApplicationController.h"
#include "framework/InjectAttribute.h"
#include "framework/RegisterTypes.h"
#include "framework/RequireInterfaceAttribute.h"
#include "framework/ResolveTargetAttribute.h"
#include "tests/framework/support/FrameworkWorld.h"
#include "tests/framework/support/RecordingLifeCycles.h"

namespace {

TEST(RegisterTypes, ContentAndInjectionSeeTheFrameworkTypes) {
  RegisterFrameworkTestTypes();
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  // The types are already in this registry, so this call shows that registering them a second time
  // raises nothing.
  EXPECT_NO_THROW(fw::RegisterTypes(registry));

  const engine::TypeInfo* controller = registry.Find("VandrelGames.ApplicationController");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->module(), "framework");
  const auto* setting =
      controller->FindField("gamePlayData")->marks().Find<fw::RequireInterfaceAttribute>();
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->requiredType, registry.Find("VandrelGames.IGamePlayData"));
  const engine::TypeInfo* logic = registry.Find("VandrelGames.AssetGamePlayData");
  for (const std::string point : {"gamePlayController", "applicationController"}) {
    EXPECT_NE(logic->FindProperty(point)->marks().Find<fw::InjectAttribute>(), nullptr) << point;
  }
  EXPECT_EQ(registry.Find("VandrelGames.ApplicationController.GameState")->EnumText(4),
            "Continuing");
}

TEST(RegisterTypes, ContentSetsTheControllerSettingsByName) {
  FrameworkWorld app;
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  auto& lifeCycle = app.AddAsset<RecordingAssetLifeCycle<1>>("Asset");
  engine::SceneObject& object = engine::SceneObject::Create("Application");
  // Inactive before the component is added, so the controller is not yet initialised while its
  // settings are written by name; the check of IsInit at the end relies on this.
  object.SetActive(false);
  auto& controller = object.AddComponent<fw::ApplicationController>();
  const engine::Instance target = registry.InstanceOf(controller);

  registry.SetValue(target, "gamePlayData", registry.ObjectValue(&app.logic));
  registry.SetValue(target, "assetLifeCycleTemplates",
                    registry.MakeValue(std::vector<engine::Ref<fw::AssetLifeCycle>>{&lifeCycle}));

  EXPECT_EQ(controller.gamePlayData.get(), &app.logic);
  ASSERT_EQ(controller.assetLifeCycleTemplates.size(), 1u);
  EXPECT_EQ(controller.assetLifeCycleTemplates[0].get(), &lifeCycle);
  EXPECT_FALSE(registry.GetValue(target, "IsInit").AsBool());
}

// Resolve targets whose life-cycle interface the registration does not name, or names after the
// mark has recorded it.
class MarkedLifeCycle : public fw::IApplicationLifeCycle {
 public:
  void Init() override {}
  void OnEnterLobby() override {}
  void OnApplicationUpdate() override {}
  void OnGamePlayUpdate() override {}
  void OnUnPauseGamePlayUpdate() override {}
};
class NamedAfterTheMark : public MarkedLifeCycle {};

TEST(RegisterTypes, ResolveTargetMarkRecordsTheLifeCycleInterfaceOfTheCppClass) {
  engine::TypeRegistry registry;
  fw::RegisterTypes(registry);
  // Implements is not called for this class, so its link to the interface can come only from the
  // mark and the C++ base class.
  registry.Class<MarkedLifeCycle>("VandrelGames.Tests.MarkedLifeCycle")
      .ClassMark(fw::ResolveTargetAttribute());
  // Here the interface is named twice, first through the mark and then by Implements, and the type
  // must still register and cast.
  registry.Class<NamedAfterTheMark>("VandrelGames.Tests.NamedAfterTheMark")
      .ClassMark(fw::ResolveTargetAttribute())
      .Implements<fw::IApplicationLifeCycle>();
  const engine::TypeInfo* lifeCycle = registry.Find<fw::IApplicationLifeCycle>();

  for (const char* name :
       {"VandrelGames.Tests.MarkedLifeCycle", "VandrelGames.Tests.NamedAfterTheMark"}) {
    SCOPED_TRACE(name);
    const engine::TypeInfo* type = registry.Find(name);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsA(lifeCycle));
    engine::OwnedInstance made = type->CreateInstance();
    // IsA asks the type data alone; the cast also needs a working conversion from a real instance
    // to the interface.
    EXPECT_NE(registry.Cast(made.get(), lifeCycle), nullptr);
  }
}

}  // namespace
