#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/StageSection.h"

namespace game {

// The finish section: where the finishing runner lands, the friends stand and, during the
// winning show, popcorn bursts out at `firePos`. The popcorn it spawned lives as long as it.
// Popcorn prepared ahead is spawned first, so a finish show makes no objects.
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

  // Spawns one popcorn at firePos; the index is not used. Once the section's own destruction
  // has taken its popcorn along, it spawns nothing more.
  void PopAPopcorn(int freindIndex);
  // Makes, inactive, the popcorn of `friendCount` fired friends (the k-th pops k), at most
  // kMaxPreparedPopcorn, for PopAPopcorn to spawn before it makes any; a pool prepared earlier
  // and not spawned goes. Prepares nothing without a popcornTemplate that PopAPopcorn accepts
  // (it reports that itself). ArgumentError for a negative count.
  void PreparePopcorn(int friendCount);
  static constexpr std::size_t kMaxPreparedPopcorn = 1024;

  // After `delay` seconds, `count` popcorn `interval` seconds apart.
  void PopManyCorn(int count, float interval, float delay);
  // Plays the bonus effect for `value`, clamped to the entries there are.
  void ShowMuiltipleCount(int value);

  void OnFrameStep() override;
  void OnDestroyed() override;

 private:
  static engine::Enumerator PopManyCornRunner(engine::Ref<StageSectionEnding> self, int count,
                                              float interval, float delay);

  // The template is checked before: the next prepared popcorn made from it, or a new copy.
  engine::SceneObject& SpawnPopcorn(engine::Vector3 position, engine::Quaternion rotation);
  engine::SceneObject* TakePrepared();
  void DestroyPrepared();

  bool destroyed_ = false;  // set as OnDestroyed begins; never copied
  // Prepared popcorn, inactive until spawned from `nextPrepared_` on; never copied.
  std::vector<engine::Ref<engine::SceneObject>> prepared_;
  std::size_t nextPrepared_ = 0;
  engine::Ref<engine::SceneObject> preparedFrom_;
};

}  // namespace game
