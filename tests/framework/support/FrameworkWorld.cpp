/*
 * Sets up what the framework tests run in: the framework's and the test doubles' types in the
 * global registry, a World holding the recording match logic as an asset, and a controller on
 * request. A test creates a FrameworkWorld, calls Start when it wants a controller, and moves time
 * on with Frames.
 */
#include "tests/framework/support/FrameworkWorld.h"

#include <mutex>

#include "engine/registry/TypeRegistry.h"
#include "framework/RegisterTypes.h"
#include "framework/ResolveTargetAttribute.h"
#include "tests/framework/support/RecordingLifeCycles.h"

namespace {

void RegisterSupportTypes(engine::TypeRegistry& registry) {
  if (!registry.BeginModule("tests.framework.support")) return;
  registry.Class<RecordingGamePlayData>("VandrelGames.Tests.RecordingGamePlayData")
      .Base<fw::AssetGamePlayData>();
  registry.Class<OtherGamePlayData>("VandrelGames.Tests.OtherGamePlayData")
      .Base<RecordingGamePlayData>();
  registry.Class<RecordingComponentLifeCycle<1>>("VandrelGames.Tests.RecordingComponent1")
      .Base<fw::ComponentLifeCycle>();
  registry.Class<RecordingComponentLifeCycle<2>>("VandrelGames.Tests.RecordingComponent2")
      .Base<fw::ComponentLifeCycle>();
  registry.Class<RecordingComponentLifeCycle<3>>("VandrelGames.Tests.RecordingComponent3")
      .Base<fw::ComponentLifeCycle>();
  registry.Class<RecordingAssetLifeCycle<1>>("VandrelGames.Tests.RecordingAsset1")
      .Base<fw::AssetLifeCycle>();
  registry.Class<RecordingAssetLifeCycle<2>>("VandrelGames.Tests.RecordingAsset2")
      .Base<fw::AssetLifeCycle>();
  // The mark alone: the C++ class says that the target is a life cycle.
  registry.Class<RecordingResolveTarget>("VandrelGames.Tests.RecordingResolveTarget")
      .ClassMark(fw::ResolveTargetAttribute(0));
}

}  // namespace

void RegisterFrameworkTestTypes() {
  static std::once_flag once;
  // Covers both registrations, so each test can ask for the types although the support classes are
  // added only once per process.
  std::call_once(once, [] {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    fw::RegisterTypes(registry);
    RegisterSupportTypes(registry);
  });
}

// The comma expression registers the types before the logic object is made. The initialiser also
// uses world, so world must stay declared before logic in the class.
FrameworkWorld::FrameworkWorld()
    : logic((RegisterFrameworkTestTypes(),
             static_cast<RecordingGamePlayData&>(
                 world.assets().Add("MatchLogic", engine::MakeObject<RecordingGamePlayData>())))) {}

fw::ApplicationController& FrameworkWorld::Start(
    const std::function<void(fw::ApplicationController&)>& setup) {
  engine::SceneObject& object = engine::SceneObject::Create("Application");
  // Holds back the controller's creation until SetActive(true) below, so setup can still change
  // every setting, the default logic included.
  object.SetActive(false);
  auto& controller = object.AddComponent<fw::ApplicationController>();
  controller.gamePlayData = &logic;
  if (setup) setup(controller);
  object.SetActive(true);
  return controller;
}

void FrameworkWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) world.Step(kFrameTime);
}
