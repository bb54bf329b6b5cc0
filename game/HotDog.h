#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class HotDogPart;

// A hot dog on the track, made of pieces a Mouth runner eats. The pieces below it call it when a
// runner passes through them.
class HotDog : public engine::Component {
 public:
  engine::Ref<engine::ParticleEffect> vfxBreak;
  engine::Ref<engine::ParticleEffect> vfxNice;

  // The right hit: `vfxNice` at the piece, played.
  void Eat(HotDogPart& part);
  // The wrong hit: `vfxBreak` at the piece, played.
  void HitPart(HotDogPart& part);
};

}  // namespace game
