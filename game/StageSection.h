#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/CharacterType.h"

namespace game {

// One section of a lane, on the section's root beside its "StageSection" trigger. The
// transition-zone trigger, tagged "PerfectZone", sits two levels below the root inside
// `perfectZone`, so a runner finds the section as that trigger's parent's parent.
class StageSection : public engine::Component {
 public:
  CharacterType characterType = CharacterType::Empty;
  engine::Ref<engine::SceneObject> perfectZone;
};

}  // namespace game
