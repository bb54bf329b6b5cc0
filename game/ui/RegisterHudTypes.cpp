/*
 * Describes the scene reference linker, the character toggles and the small HUD elements to the
 * type registry. RegisterHudTypes is the entry point and runs three file-local helpers in turn on
 * the same registry. Each description is a chain begun by a Class or Struct call, and a Mark
 * attaches to the member named just before it, so its place in the chain matters.
 */
#include "game/ui/RegisterHudTypes.h"

#include <string>

#include "engine/registry/TypeRegistry.h"
#include "framework/InjectAttribute.h"
#include "game/MainGamePlayData.h"
#include "game/PairStruct.h"
#include "game/ReferenceLinker.h"
#include "game/ui/UI_BlackCover.h"
#include "game/ui/UI_CharacterToggleGroup.h"
#include "game/ui/UI_GetCoinButton.h"
#include "game/ui/UI_ProgressBar.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace game {

namespace {

// The caches are run-time state, not settings, and stay out of the registry.
void RegisterReferenceLinker(engine::TypeRegistry& registry) {
  registry.Struct<PairStruct>("VandrelGames.PairStruct")
      .Field("key", &PairStruct::key)
      .Field("value", &PairStruct::value);
  using GetObject = engine::SceneObject* (ReferenceLinker::*)(const std::string&);
  // Get also exists as a template, Get<T>, so the member pointer alone would not name a single
  // function. The cast to GetObject picks the form that takes a string and returns a SceneObject.
  registry.Class<ReferenceLinker>("VandrelGames.ReferenceLinker")
      .Base<engine::Component>()
      .Field("useCache", &ReferenceLinker::useCache)
      .Field("data", &ReferenceLinker::data)
      .Method("Get", static_cast<GetObject>(&ReferenceLinker::Get))
      .Method("Has", &ReferenceLinker::Has);
}

void RegisterToggleGroup(engine::TypeRegistry& registry) {
  // toggleMappingRecord is registered, yet Init resets it to kMappingSize empty entries and
  // refills it from the match's pool, so values set through the registry last only until the next
  // Init. The injected mainGamePlayData must be in place before Init, which otherwise hides the
  // toggles, logs an error and builds nothing.
  registry.Class<UI_CharacterToggleGroup>("VandrelGames.UI_CharacterToggleGroup")
      .Base<engine::Component>()
      .Implements<vs::IViewElementInjectable>()
      .Field("mainGamePlayData", &UI_CharacterToggleGroup::mainGamePlayData)
      .Mark(fw::InjectAttribute{})
      .Field("characterSprite", &UI_CharacterToggleGroup::characterSprite)
      .Field("toggle", &UI_CharacterToggleGroup::toggle)
      .Field("toggleGroup", &UI_CharacterToggleGroup::toggleGroup)
      .Field("toggleMappingRecord", &UI_CharacterToggleGroup::toggleMappingRecord)
      .Method("Init", &UI_CharacterToggleGroup::Init)
      .Method("SwitchCharacter", &UI_CharacterToggleGroup::SwitchCharacter)
      .Method("SetToggleTo", &UI_CharacterToggleGroup::SetToggleTo)
      .Method("SetAllToggleOff", &UI_CharacterToggleGroup::SetAllToggleOff);
}

void RegisterHudElements(engine::TypeRegistry& registry) {
  registry.Class<UI_ProgressBar>("VandrelGames.UI_ProgressBar")
      .Base<engine::Component>()
      .Implements<vs::IViewElementInjectable>()
      .Field("linker", &UI_ProgressBar::linker)
      .Method("RefreshUI", &UI_ProgressBar::RefreshUI)
      .Method("RefreshLevel", &UI_ProgressBar::RefreshLevel)
      .Method("RefreshProgress", &UI_ProgressBar::RefreshProgress);
  // The hooks belong to the lifecycle interface and have no Method entries of their own.
  registry.Class<UI_BlackCover>("VandrelGames.UI_BlackCover")
      .Base<engine::Component>()
      .Implements<vs::IViewElementInjectable>()
      .Implements<vs::IViewElementLifeCycle>()
      .Field("blackCover", &UI_BlackCover::blackCover);
  registry.Class<UI_GetCoinButton>("VandrelGames.UI_GetCoinButton")
      .Base<engine::Component>()
      .Implements<vs::IViewElementInjectable>()
      .Implements<vs::IViewElementLifeCycle>()
      .Field("text", &UI_GetCoinButton::text)
      .Method("SetCoinValue", &UI_GetCoinButton::SetCoinValue);
}

}  // namespace

void RegisterHudTypes(engine::TypeRegistry& registry) {
  RegisterReferenceLinker(registry);
  RegisterToggleGroup(registry);
  RegisterHudElements(registry);
}

}  // namespace game
