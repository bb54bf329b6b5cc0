#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class FootballSingle;

// A group of footballs on the track that a Foot runner kicks flat. The pieces below it call it when
// a runner passes through them.
class Footballs : public engine::Component {
 public:
  engine::Ref<engine::ParticleEffect> vfxBreak;
  engine::Ref<engine::ParticleEffect> vfxSlap;

  // The right hit: `vfxSlap` at the piece, played.
  void Slap(FootballSingle& part);
  // The wrong hit: `vfxBreak` at the piece, played.
  void HitPart(FootballSingle& part);
};

}  // namespace game
