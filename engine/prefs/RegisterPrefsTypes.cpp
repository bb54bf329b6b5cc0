/*
 * Makes SaveAndReloadSample known to the type registry by name, with its Component base and its
 * five input fields; the saved flag and the reloaded results stay unregistered.
 */
#include "engine/prefs/RegisterPrefsTypes.h"

#include "engine/prefs/SaveAndReloadSample.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterPrefsTypes(TypeRegistry& registry) {
  registry.Class<SaveAndReloadSample>("Engine.Prefs.SaveAndReloadSample")
      .Base<Component>()
      .Field("keyPrefix", &SaveAndReloadSample::keyPrefix)
      .Field("level", &SaveAndReloadSample::level)
      .Field("coins", &SaveAndReloadSample::coins)
      .Field("volume", &SaveAndReloadSample::volume)
      .Field("playerName", &SaveAndReloadSample::playerName);
}

}  // namespace engine
