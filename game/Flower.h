#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class FlowerPart;

// A flower on the track: a Nose runner sniffs its pieces in, any other breaks it.
class Flower : public engine::Component {
 public:
  engine::Ref<engine::ParticleEffect> vfxBreak;

  // The wrong hit: `vfxBreak` at the piece, played.
  void HitPart(FlowerPart& part);
};

}  // namespace game
