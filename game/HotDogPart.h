#pragma once

#include "engine/scene/Component.h"
#include "game/CharacterType.h"

namespace game {

// A piece of a hot dog: a runner of its type eats it, any other breaks it; either way it vanishes.
class HotDogPart : public engine::Component {
 public:
  CharacterType characterType = CharacterType::Mouth;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
