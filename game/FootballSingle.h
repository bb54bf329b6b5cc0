#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/CharacterType.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// One football: a runner of its type kicks it flat, any other breaks it. The round look goes
// either way; the flattened one stays only after a kick.
class FootballSingle : public engine::Component {
 public:
  CharacterType characterType = CharacterType::Foot;
  engine::Ref<engine::MeshRenderer> rendererOrigin;
  engine::Ref<engine::MeshRenderer> rendererFlat;

  // The ball starts round.
  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
