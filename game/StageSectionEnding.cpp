/*
 * Fires popcorn out of the ending section and cleans it up again. PreparePopcorn can build
 * inactive copies ahead of time; PopAPopcorn takes one of those, or makes a new copy when none is
 * left, then pushes, scales and animates it. PopManyCorn repeats that on a timer. A popcorn moves
 * from the prepared stock to popcornList when it is popped, and destroying the section destroys
 * both sets. Spawning runs hooks that may destroy the section, so references are checked again
 * afterwards.
 */
#include "game/StageSectionEnding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/scene/Destroy.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr engine::Vector3 kPunch{0.5f, 0.5f, 0.5f};
constexpr float kPunchDuration = 1.0f;
constexpr int kPunchVibrato = 6;
constexpr float kPunchElasticity = 1.0f;

// Rejects NaN and infinity only. Reversed ends such as (5, 2) pass, as Draw accepts either order.
void RequireFiniteRange(engine::Vector2 range, const char* name) {
  if (!std::isfinite(range.x) || !std::isfinite(range.y)) {
    throw engine::ArgumentError(std::string("StageSectionEnding: ") + name +
                                " must be finite, got (" + std::to_string(range.x) + ", " +
                                std::to_string(range.y) + ")");
  }
}

// A draw between the two ends, in either order.
float Draw(engine::Vector2 range) {
  return engine::Random::Range(range.x, range.y);
}

}  // namespace

StageSectionEnding::StageSectionEnding() {
  characterType = CharacterType::Empty;
}

// A copy has spawned nothing yet: the popcorn stays with the section that made it.
StageSectionEnding::StageSectionEnding(const StageSectionEnding& other)
    : StageSection(other),
      playerPos(other.playerPos),
      friendPos(other.friendPos),
      firePos(other.firePos),
      vfxCoinPop(other.vfxCoinPop),
      vfxFireExplosion(other.vfxFireExplosion),
      vfxBonusTimes(other.vfxBonusTimes),
      popcornTemplate(other.popcornTemplate),
      popSizeRange(other.popSizeRange),
      popForceXZRange(other.popForceXZRange),
      popForceYRange(other.popForceYRange),
      tempTestIndex(other.tempTestIndex) {}

void StageSectionEnding::PreparePopcorn(int friendCount) {
  if (friendCount < 0) {
    throw engine::ArgumentError("PreparePopcorn: friendCount must be 0 or more, got " +
                                std::to_string(friendCount));
  }
  // The old stock goes first, even when the checks below then return without building a new one.
  DestroyPrepared();
  if (destroyed_ || !popcornTemplate || !popcornTemplate->GetComponent<engine::Rigidbody>()) {
    return;
  }
  const auto friends = static_cast<std::size_t>(friendCount);
  // The stock is 1 + 2 + ... + friendCount: 4 friends give 4 * 5 / 2 = 10, capped at
  // kMaxPreparedPopcorn. Working in size_t keeps the product from overflowing int before the cap
  // applies.
  const std::size_t count = std::min(friends * (friends + 1) / 2, kMaxPreparedPopcorn);
  prepared_.reserve(count);
  // Makes room now for the whole stock, so moving it into the list later does not reallocate in
  // the middle of the show.
  popcornList.reserve(popcornList.size() + count);
  preparedFrom_ = popcornTemplate;
  // Copies made under an inactive holder stay inactive, so none of their hooks run yet.
  engine::SceneObject& holder = engine::SceneObject::Create("PreparedPopcorn");
  holder.SetActive(false);
  for (std::size_t i = 0; i < count; ++i) {
    engine::SceneObject& popcorn =
        engine::SceneObject::Instantiate(*popcornTemplate, &holder.transform());
    // The copy must be inactive in its own right before it leaves the holder; otherwise detaching
    // it would activate it and run its hooks early.
    popcorn.SetActive(false);
    popcorn.transform().SetParent(nullptr);
    prepared_.emplace_back(&popcorn);
  }
  // All copies have been detached by now, so only the empty holder is destroyed.
  engine::DestroyNow(holder);
}

engine::SceneObject* StageSectionEnding::TakePrepared() {
  // Stock made from another template is not used after popcornTemplate changes; it waits for
  // DestroyPrepared.
  if (preparedFrom_.get() != popcornTemplate.get()) return nullptr;
  while (nextPrepared_ < prepared_.size()) {
    // The index moves on even past copies that were destroyed meanwhile. If slot 0 is gone and
    // slot 1 is alive, slot 1 is returned and the next search starts at 2.
    if (engine::SceneObject* popcorn = prepared_[nextPrepared_++].get()) return popcorn;
  }
  return nullptr;
}

// A prepared popcorn starts as a new copy would: the template's velocities, the pose given,
// then its hooks.
engine::SceneObject& StageSectionEnding::SpawnPopcorn(engine::Vector3 position,
                                                      engine::Quaternion rotation) {
  engine::SceneObject* popcorn = TakePrepared();
  if (popcorn == nullptr) {
    return engine::SceneObject::Instantiate(*popcornTemplate, position, rotation);
  }
  // Dereferenced without a test because PopAPopcorn has already checked that the template has a
  // Rigidbody.
  const auto& original = *popcornTemplate->GetComponent<engine::Rigidbody>();
  if (auto* body = popcorn->GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(original.velocity());
    body->SetAngularVelocity(original.angularVelocity());
  }
  popcorn->transform().SetPositionAndRotation(position, rotation);
  // Follows the template's own flag, so an inactive template gives an inactive popcorn.
  popcorn->SetActive(popcornTemplate->activeSelf());
  return *popcorn;
}

void StageSectionEnding::DestroyPrepared() {
  // Starts at nextPrepared_ because earlier slots were already handed out or found destroyed;
  // popped ones are popcornList's to clean up.
  for (std::size_t i = nextPrepared_; i < prepared_.size(); ++i) {
    if (prepared_[i]) engine::Destroy(*prepared_[i]);
  }
  prepared_.clear();
  nextPrepared_ = 0;
  preparedFrom_ = nullptr;
}

void StageSectionEnding::PopAPopcorn(int /*freindIndex*/) {
  // A hook that runs after the section's destruction began (another component's, or a
  // popcorn's) would leave popcorn that nothing destroys.
  if (destroyed_) return;
  if (!firePos) throw engine::NullReferenceError("StageSectionEnding: firePos is not set");
  if (!popcornTemplate) {
    throw engine::NullReferenceError("StageSectionEnding: popcornTemplate is not set");
  }
  if (!popcornTemplate->GetComponent<engine::Rigidbody>()) {
    throw engine::ArgumentError("StageSectionEnding: popcornTemplate '" + popcornTemplate->name() +
                                "' has no Rigidbody on its root");
  }
  // All settings are checked before the effect plays or anything spawns, so a bad one throws with
  // nothing half done.
  RequireFiniteRange(popSizeRange, "popSizeRange");
  RequireFiniteRange(popForceXZRange, "popForceXZRange");
  RequireFiniteRange(popForceYRange, "popForceYRange");

  if (vfxFireExplosion) vfxFireExplosion->Play();
  const engine::Quaternion rotation =
      engine::Quaternion::Euler(engine::Random::insideUnitSphere() * 360.0f);
  // Taken before the spawn, since `this` may no longer be valid once the popcorn's hooks have run.
  const engine::Ref<StageSectionEnding> self(this);
  const engine::Ref<engine::SceneObject> popcorn(&SpawnPopcorn(firePos->position(), rotation));
  // The popcorn's own hooks ran as it spawned and may have destroyed either of the two.
  if (!self) {
    if (popcorn) engine::Destroy(*popcorn);
    return;
  }
  if (!popcorn) return;
  // Listed before the force and the tween, so OnDestroyed finds it even if a later step throws.
  popcornList.push_back(popcorn);

  const float x = Draw(popForceXZRange);
  const float y = Draw(popForceYRange);
  const float z = Draw(popForceXZRange);
  // The template has a Rigidbody, but the popcorn's hooks may have removed this copy's, so it is
  // tested again.
  if (auto* body = popcorn->GetComponent<engine::Rigidbody>()) {
    body->AddForce({x, y, z}, engine::ForceMode::Force);
  }
  // One draw serves all three axes, which keeps the shape's proportions. The scale is set before
  // the punch starts from it.
  const float size = Draw(popSizeRange);
  engine::Transform& shape = popcorn->transform();
  shape.SetLocalScale({size, size, size});
  engine::Tweens::PunchScale(shape, kPunch, kPunchDuration, kPunchVibrato, kPunchElasticity)
      .SetEase(engine::Ease::OutQuad);
}

void StageSectionEnding::PopManyCorn(int count, float interval, float delay) {
  if (count < 0) {
    throw engine::ArgumentError("PopManyCorn: count must be 0 or more, got " +
                                std::to_string(count));
  }
  if (!std::isfinite(interval) || interval < 0.0f) {
    throw engine::ArgumentError("PopManyCorn: interval must be finite and 0 or more, got " +
                                std::to_string(interval));
  }
  if (!std::isfinite(delay) || delay < 0.0f) {
    throw engine::ArgumentError("PopManyCorn: delay must be finite and 0 or more, got " +
                                std::to_string(delay));
  }
  // The arguments were checked above, so a bad one throws at the caller instead of inside the
  // routine. A count of 0 is valid and pops nothing.
  StartRoutine(PopManyCornRunner(this, count, interval, delay));
}

// `self` is a Ref held by value in the coroutine, so the loop sees the section's destruction after
// a wait and stops. With count 3, interval 0.5 and delay 1, pops come at about 1, 1.5 and 2
// seconds. An exception from PopAPopcorn ends the routine and drops the remaining pops.
engine::Enumerator StageSectionEnding::PopManyCornRunner(engine::Ref<StageSectionEnding> self,
                                                         int count, float interval, float delay) {
  co_yield engine::WaitSeconds{delay};
  for (int i = 0; i < count && self; ++i) {
    self->PopAPopcorn(i);
    co_yield engine::WaitSeconds{interval};
  }
}

void StageSectionEnding::ShowMuiltipleCount(int value) {
  // An empty list would make `last` -1 and leave no valid index. With five effects, value 3 plays
  // index 2, 9 is held to index 4, and 0 or less plays index 0.
  if (vfxBonusTimes.empty()) return;
  const int last = static_cast<int>(vfxBonusTimes.size()) - 1;
  // Compared before subtracting, so the lowest int does not wrap.
  const int index = value <= 1 ? 0 : std::min(value - 1, last);
  const engine::Ref<engine::ParticleEffect>& effect = vfxBonusTimes[index];
  if (effect) effect->Play();
}

void StageSectionEnding::OnFrameStep() {
  engine::World* world = engine::World::Current();
  // The world is tested first because reading the input needs one. GetKeyDown limits this to one
  // pop per press of S.
  if (!world || !engine::Input::Of(*world).GetKeyDown(engine::KeyCode::S)) return;
  PopAPopcorn(tempTestIndex);
  ++tempTestIndex;
}

void StageSectionEnding::OnDestroyed() {
  // Set before anything is destroyed, so a hook that calls back into PopAPopcorn or PreparePopcorn
  // adds nothing, and popcornList does not grow while the loop below walks it.
  destroyed_ = true;
  DestroyPrepared();
  for (const engine::Ref<engine::SceneObject>& popcorn : popcornList) {
    if (popcorn) engine::Destroy(*popcorn);
  }
  popcornList.clear();
}

}  // namespace game
