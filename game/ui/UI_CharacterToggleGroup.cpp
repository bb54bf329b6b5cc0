#include "game/ui/UI_CharacterToggleGroup.h"

#include <algorithm>
#include <string>

#include "engine/core/HandleTable.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/ReferenceLinker.h"

namespace game {

void UI_CharacterToggleGroup::Init() {
  SetAllToggleOff();
  toggleMappingRecord.assign(kMappingSize, nullptr);
  for (const engine::Ref<engine::Toggle>& each : toggle) {
    engine::Toggle* hidden = each.get();
    if (hidden == nullptr) continue;
    hidden->onValueChanged().RemoveAllListeners();
    hidden->sceneObject().SetActive(false);
  }
  MainGamePlayData* data = mainGamePlayData.get();
  if (data == nullptr) {
    engine::Log::Error("UI_CharacterToggleGroup has no match logic to build its toggles for", this);
    return;
  }
  const std::vector<CharacterType>& pool = data->characterUsePool;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    const int type = static_cast<int>(pool[i]);
    engine::Toggle* shown = i < toggle.size() ? toggle[i].get() : nullptr;
    if (shown == nullptr || type < 0 || type >= kMappingSize) {
      engine::Log::Error("UI_CharacterToggleGroup has no toggle for pool entry " +
                             std::to_string(i) + " (character type " + std::to_string(type) + ")",
                         this);
      continue;
    }
    ShowToggle(*shown, pool[i]);
  }
}

void UI_CharacterToggleGroup::ShowToggle(engine::Toggle& shown, CharacterType type) {
  const int index = static_cast<int>(type);
  const engine::Ref<engine::Toggle> kept(shown);
  shown.sceneObject().SetActive(true);
  // The handle, unlike a Ref, is trivially copyable, so the listener fits in place and a new
  // match allocates nothing for it; it resolves to nullptr once this group is gone.
  shown.onValueChanged().AddListener([self = handle(), type](bool) {
    auto* group = static_cast<UI_CharacterToggleGroup*>(engine::HandleTable::Lookup(self));
    if (group != nullptr) group->SwitchCharacter(type);
  });
  ReferenceLinker* linker = shown.GetComponent<ReferenceLinker>();
  engine::Image* icon = linker != nullptr ? linker->Get<engine::Image>("Icon") : nullptr;
  if (icon != nullptr && index < static_cast<int>(characterSprite.size())) {
    icon->SetSprite(characterSprite[static_cast<std::size_t>(index)]);
  }
  toggleMappingRecord[static_cast<std::size_t>(index)] = kept;
}

void UI_CharacterToggleGroup::SwitchCharacter(CharacterType skin) {
  MainGamePlayData* data = mainGamePlayData.get();
  Player* runner = data != nullptr ? data->player.get() : nullptr;
  if (runner != nullptr) runner->SwitchCharacter(static_cast<int>(skin), false);
}

void UI_CharacterToggleGroup::SetToggleTo(int i) {
  const bool inRange = i >= 0 && i < static_cast<int>(toggleMappingRecord.size());
  engine::Toggle* target =
      inRange ? toggleMappingRecord[static_cast<std::size_t>(i)].get() : nullptr;
  engine::EventSystem::Of(engine::World::Get())
      .SetSelected(target != nullptr ? &target->sceneObject() : nullptr);
}

void UI_CharacterToggleGroup::SetAllToggleOff() {
  if (engine::ToggleGroup* group = toggleGroup.get()) group->SetAllTogglesOff(false);
}

}  // namespace game
