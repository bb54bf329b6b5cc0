#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/StageSection.h"

namespace game {

// The finish section: where the finishing runner lands, the friends stand and, during the
// winning show, popcorn bursts out at `firePos`. The popcorn it spawned lives as long as it.
class StageSectionEnding : public StageSection {
 public:
  StageSectionEnding();
  StageSectionEnding(const StageSectionEnding& other);

  engine::Ref<engine::Transform> playerPos;
  std::vector<engine::Ref<engine::Transform>> friendPos;
  engine::Ref<engine::Transform> firePos;
  engine::Ref<engine::ParticleEffect> vfxCoinPop;
  engine::Ref<engine::ParticleEffect> vfxFireExplosion;
  std::vector<engine::Ref<engine::ParticleEffect>> vfxBonusTimes;  // entry i shows count i + 1
  engine::Ref<engine::SceneObject> popcornTemplate;                // carries a Rigidbody
  engine::Vector2 popSizeRange{0.0f, 1.0f};
  engine::Vector2 popForceXZRange{0.0f, 1.0f};
  engine::Vector2 popForceYRange{0.0f, 1.0f};
  std::vector<engine::Ref<engine::SceneObject>> popcornList;  // in spawn order
  int tempTestIndex = 0;

  // Spawns one popcorn at firePos; the index is not used.
  void PopAPopcorn(int freindIndex);
  // After `delay` seconds, `count` popcorn `interval` seconds apart.
  void PopManyCorn(int count, float interval, float delay);
  // Plays the bonus effect for `value`, clamped to the entries there are.
  void ShowMuiltipleCount(int value);

  void OnFrameStep() override;
  void OnDestroyed() override;

 private:
  static engine::Enumerator PopManyCornRunner(engine::Ref<StageSectionEnding> self, int count,
                                              float interval, float delay);
};

}  // namespace game
