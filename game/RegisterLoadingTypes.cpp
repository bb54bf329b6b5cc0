/*
 * Describes the loading manager and the loading screen interface to the type registry, pairing
 * each name string with a member pointer or accessor. The interface goes in first, then the class
 * that implements it. The function keeps no state; its whole effect is on the registry passed in.
 */
#include "game/RegisterLoadingTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ILoadingScreen.h"
#include "game/LoadingManager.h"

namespace game {

void RegisterLoadingTypes(engine::TypeRegistry& registry) {
  registry.Interface<ILoadingScreen>("VandrelGames.ILoadingScreen");
  // The one lambda hands out the raw pointer behind async_GameScene instead of the member that
  // holds it. The properties here are given a getter and no setter, while fields are bound by
  // address.
  registry.Class<LoadingManager>("VandrelGames.LoadingManager")
      .Base<engine::Component>()
      .Implements<ILoadingScreen>()
      .Field("canvasObject", &LoadingManager::canvasObject)
      .Field("Logo", &LoadingManager::Logo)
      .Field("Cover", &LoadingManager::Cover)
      .Field("transitionImage", &LoadingManager::transitionImage)
      .Field("versionText", &LoadingManager::versionText)
      .Property("async_GameScene",
                [](LoadingManager& m) -> engine::AsyncLoad* { return m.async_GameScene.get(); })
      .Field("progressSlider", &LoadingManager::progressSlider)
      .Field("percentText", &LoadingManager::percentText)
      .StaticField("Instance", &LoadingManager::Instance)
      .Property("SceneProgress", &LoadingManager::SceneProgress)
      .Property("Progress", &LoadingManager::Progress)
      .Property("IsLoadFinish", &LoadingManager::IsLoadFinish)
      .StaticProperty("versionString", &LoadingManager::versionString);
}

}  // namespace game
