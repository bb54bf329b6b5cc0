/*
 * Keeps a cluster of pieces at a bobbing distance from a runner and makes randomly picked pieces
 * hop. Each frame a wave phase becomes an offset along the runner's forward direction, while a
 * separate routine starts hops at intervals. Reset picks the runner and starts the hopping; until
 * a target is set, the cluster does not follow.
 */
#include "game/Poops.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/tween/Tweens.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "utility/GlobalTimer.h"

namespace game {

namespace {

// Logs and replaces a setting that is not a finite number (or is negative, when it must not be).
void Repair(float& value, float fallback, const char* name, const engine::Object& host,
            bool allowNegative = true) {
  if (std::isfinite(value) && (allowNegative || value >= 0.0f)) return;
  engine::Log::Error("Poops." + std::string(name) + " was " + std::to_string(value) + "; using " +
                         std::to_string(fallback),
                     &host);
  value = fallback;
}

}  // namespace

void Poops::Reset() {
  CheckSettings();
  target = nullptr;
  if (mainGamePlayData) target = isAI ? mainGamePlayData->aiPlayer : mainGamePlayData->player;
  if (target) {
    Place(0.0f);
  } else {
    engine::Log::Error("Poops has no runner to follow", this);
  }
  RandomJump(true);
}

void Poops::RandomJump(bool active) {
  isRandomJump = active;
  CheckSettings();
  StartRoutine(HopRoutine(this));
}

void Poops::OnCreated() {
  CheckSettings();
}

void Poops::OnFrameStep() {
  if (stopTracing || !target) return;
  traceWaveTime += util::GlobalTimer::deltaTime() * traceWaveSpeed;
  // Wraps the phase into 0 to 1 in both directions: 1.2 becomes 0.2, and with a negative speed
  // -0.2 becomes 0.8.
  traceWaveTime -= std::floor(traceWaveTime);
  // A step back smaller than the phase's precision rounds up to 1, which is 0 again.
  if (!std::isfinite(traceWaveTime) || traceWaveTime >= 1.0f) traceWaveTime = 0.0f;
  Place(traceWaveCurve.Evaluate(traceWaveTime) * traceWaveIntensity);
}

void Poops::OnDestroyed() {
  // The hop tweens are made with SetAutoKill(false), so they do not end themselves and are killed
  // here.
  for (engine::Tween& hop : hops_.tweens) hop.Kill();
}

void Poops::CheckSettings() {
  Repair(defaultPlayerDistanceZ, -2.5f, "defaultPlayerDistanceZ", *this);
  Repair(traceWaveIntensity, 1.0f, "traceWaveIntensity", *this);
  Repair(traceWaveSpeed, 1.0f, "traceWaveSpeed", *this);
  Repair(traceWaveTime, 1.0f, "traceWaveTime", *this);
  Repair(jumpIntervel, 0.7f, "jumpIntervel", *this, false);
  if (!std::isfinite(jumpHeight.x) || !std::isfinite(jumpHeight.y)) {
    engine::Log::Error("Poops.jumpHeight was not finite; using (0, 1)", this);
    jumpHeight = {0.0f, 1.0f};
  }
}

void Poops::Place(float wave) {
  const engine::Transform& runner = target->transform();
  const engine::Vector3 forward = runner.forward();
  // The distance is subtracted, so the default of -2.5 puts the cluster 2.5 ahead of the runner; a
  // wave of 0.5 makes that 3.
  transform().SetPosition(runner.position() - forward * defaultPlayerDistanceZ + forward * wave);
}

void Poops::Hop() {
  if (poop.empty()) return;
  const auto index =
      static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(poop.size())));
  const float height = engine::Random::Range(jumpHeight.x, jumpHeight.y);
  if (!poop[index]) return;
  if (hops_.tweens.size() < poop.size()) {
    hops_.tweens.resize(poop.size());
    hops_.heights.resize(poop.size(), 0.0f);
  }
  // Stored before the restart, because the kept tween reads the height by index at each step. This
  // lets one tween serve hops of different heights: progress 0.5 at height 0.8 gives y = 0.4.
  hops_.heights[index] = height;
  engine::Tween& hop = hops_.tweens[index];
  if (!hop.IsActive() || !hop.Restart()) hop = MakeHop(index);
}

engine::Tween Poops::MakeHop(std::size_t index) {
  const engine::Ref<engine::Transform> piece = poop[index];
  const engine::Ref<Poops> self(this);
  auto write = [self, piece, index](float progress) {
    if (!self || !piece || index >= self->hops_.heights.size()) return;
    // Read afresh at each step so that only y is changed and the piece keeps its current x and z.
    engine::Vector3 at = piece->localPosition();
    at.y = progress * self->hops_.heights[index];
    piece->SetLocalPosition(at);
  };
  return engine::Tweens::To([] { return 0.0f; }, write, 1.0f, kHopTime)
      .From(0.0f)
      .SetEase(jumpCurve)
      .SetAutoKill(false)
      .SetTarget(*piece);
}

// Static, with the reference held by the routine itself, so the loop can test after each wait
// whether the object still exists before using it.
engine::Enumerator Poops::HopRoutine(engine::Ref<Poops> self) {
  while (self && self->isRandomJump) {
    self->Hop();
    // A wait of 0 still lets a frame pass, so the loop never spins within one.
    co_yield engine::WaitSeconds{self->jumpIntervel};
  }
}

}  // namespace game
