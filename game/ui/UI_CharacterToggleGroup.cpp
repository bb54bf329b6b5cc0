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
  // A hook run by a toggle's deactivation or activation may destroy this group; the pass ends
  // there.
  const engine::Ref<UI_CharacterToggleGroup> self(this);
  SetAllToggleOff();
  toggleMappingRecord.assign(kMappingSize, nullptr);
  // Over a copy of the list: a hook run by a deactivation may change the list, and every toggle
  // listed when the pass began must lose the last match's listeners. The copy's storage is kept
  // for the next match; a nested Init takes storage of its own.
  std::vector<engine::Ref<engine::Toggle>> pass;
  pass.swap(hidePass_);
  pass.assign(toggle.begin(), toggle.end());
  for (const engine::Ref<engine::Toggle>& each : pass) {
    engine::Toggle* hidden = each.get();
    if (hidden == nullptr) continue;
    hidden->onValueChanged().RemoveAllListeners();
    // Every toggle's icon is looked up, hidden or not, so a type that a later match shows for
    // the first time finds its linker's cache filled and allocates nothing.
    Icon(*hidden);
    hidden->sceneObject().SetActive(false);
    if (!self) return;
  }
  pass.clear();
  hidePass_.swap(pass);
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
    if (!self) return;
  }
}

void UI_CharacterToggleGroup::ShowToggle(engine::Toggle& shown, CharacterType type) {
  const int index = static_cast<int>(type);
  const engine::Ref<engine::Toggle> kept(shown);
  const engine::Ref<UI_CharacterToggleGroup> host(this);
  shown.sceneObject().SetActive(true);
  if (!kept || !host) return;  // a hook of the activation destroyed it or this group
  // The handle, unlike a Ref, is trivially copyable, so the listener fits in place and a new
  // match allocates nothing for it; it resolves to nullptr once this group is gone.
  shown.onValueChanged().AddListener([self = handle(), type](bool) {
    auto* group = static_cast<UI_CharacterToggleGroup*>(engine::HandleTable::Lookup(self));
    if (group != nullptr) group->SwitchCharacter(type);
  });
  engine::Image* icon = Icon(shown);
  if (icon != nullptr && index < static_cast<int>(characterSprite.size())) {
    icon->SetSprite(characterSprite[static_cast<std::size_t>(index)]);
  }
  toggleMappingRecord[static_cast<std::size_t>(index)] = kept;
}

engine::Image* UI_CharacterToggleGroup::Icon(engine::Toggle& shown) {
  ReferenceLinker* linker = shown.GetComponent<ReferenceLinker>();
  return linker != nullptr ? linker->Get<engine::Image>("Icon") : nullptr;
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
