#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/CharacterType.h"
#include "viewsystem/IViewElementInjectable.h"

namespace game {

class MainGamePlayData;

// The in-match character buttons, the player's steering: one toggle per character type of the
// match's pool, showing that type's icon; the toggles beyond the pool stay hidden.
class UI_CharacterToggleGroup : public engine::Component, public vs::IViewElementInjectable {
 public:
  static constexpr int kMappingSize = 5;

  engine::Ref<MainGamePlayData> mainGamePlayData;            // injection point
  std::vector<engine::Ref<engine::Sprite>> characterSprite;  // indexed by CharacterType value
  std::vector<engine::Ref<engine::Toggle>> toggle;
  engine::Ref<engine::ToggleGroup> toggleGroup;
  // The toggle of each character type, indexed by its value; empty where the pool has none.
  std::vector<engine::Ref<engine::Toggle>> toggleMappingRecord =
      std::vector<engine::Ref<engine::Toggle>>(kMappingSize);

  // Builds the buttons for the current match's characterUsePool. Every toggle loses its
  // run-time value listeners first, so nothing of the last match stays attached.
  void Init();
  // Switches the player's runner, when there is one, to `skin` (not at random).
  void SwitchCharacter(CharacterType skin);
  // Gives the input selection to the toggle of character type `i`, leaving which toggle is on
  // alone. Without such a toggle nothing is selected.
  void SetToggleTo(int i);
  // Turns every toggle of toggleGroup off without notifications.
  void SetAllToggleOff();

 private:
  void ShowToggle(engine::Toggle& shown, CharacterType type);
  static engine::Image* Icon(engine::Toggle& shown);

  std::vector<engine::Ref<engine::Toggle>> hidePass_;  // storage for Init's hide pass
};

}  // namespace game
