/*
 * Fills the type registry for the whole game. The lower layers register first, then a module guard
 * decides whether the game's own types still have to be added, and a series of calls adds them
 * group by group. The registry is the only state passed along.
 */
#include "game/RegisterTypes.h"

#include "ads/RegisterTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "game/CharacterType.h"
#include "game/RegisterLoadingTypes.h"
#include "game/RegisterMatchTypes.h"
#include "game/RegisterPropTypes.h"
#include "game/RegisterRunnerTypes.h"
#include "game/RegisterSceneTypes.h"
#include "game/RegisterStageTypes.h"
#include "game/RegisterTrailTypes.h"
#include "game/ui/RegisterCoinDisplayTypes.h"
#include "game/ui/RegisterHudTypes.h"
#include "game/ui/RegisterMessageBoxTypes.h"
#include "game/ui/RegisterMessageBubbleTypes.h"
#include "game/ui/RegisterNavigationTypes.h"

namespace game {

void RegisterTypes(engine::TypeRegistry& registry) {
  // This runs before the guard below, so a repeated call reaches it again and relies on that
  // function to cope with repeats itself.
  ad::RegisterTypes(registry);  // the layers below come first, in layer order
  if (!registry.BeginModule("game")) return;
  // Registered ahead of the groups because StageSection, in the first of them, has a field of this
  // enum.
  registry.Enum<CharacterType>("VandrelGames.CharacterType")
      .Entry("Empty", CharacterType::Empty)
      .Entry("Nose", CharacterType::Nose)
      .Entry("Mouth", CharacterType::Mouth)
      .Entry("Hand", CharacterType::Hand)
      .Entry("Foot", CharacterType::Foot);
  RegisterStageTypes(registry);
  RegisterRunnerTypes(registry);
  RegisterPropTypes(registry);
  RegisterHudTypes(registry);
  RegisterMatchTypes(registry);
  RegisterSceneTypes(registry);
  RegisterCoinDisplayTypes(registry);
  RegisterMessageBoxTypes(registry);
  RegisterMessageBubbleTypes(registry);
  RegisterLoadingTypes(registry);
  RegisterNavigationTypes(registry);
  RegisterTrailTypes(registry);
}

}  // namespace game
