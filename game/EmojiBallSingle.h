#pragma once

#include "engine/scene/Component.h"
#include "game/CharacterType.h"

namespace game {

// One ball: a runner of its type slaps it, any other breaks it; either way it vanishes.
class EmojiBallSingle : public engine::Component {
 public:
  CharacterType characterType = CharacterType::Mouth;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
