#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class EmojiBallSingle;

// A group of balls on the track that a Mouth runner slaps away. The pieces below it call it when a
// runner passes through them.
class EmojiBalls : public engine::Component {
 public:
  engine::Ref<engine::ParticleEffect> vfxBreak;
  engine::Ref<engine::ParticleEffect> vfxSlap;

  // The right hit: `vfxSlap` at the piece, played.
  void Slap(EmojiBallSingle& part);
  // The wrong hit: `vfxBreak` at the piece, played.
  void HitPart(EmojiBallSingle& part);
};

}  // namespace game
