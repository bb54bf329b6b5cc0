#pragma once

#include "engine/core/InplaceFunction.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "utility/TransformCacheBase.h"

namespace game {

struct TrailFlight;

// A particle that flies to a target: a random launch, then a pull towards the target that
// grows over time, damped every step. Flights run on the routine manager, so they go on when
// whoever started them is gone; destroying the particle ends its flight without a callback,
// and a new StartTrace replaces the flight in progress.
class TrailParticle : public util::TransformCacheBase {
 public:
  // The particle's object and the target position at arrival; held in place, so a flight that
  // ends in its set allocates nothing.
  using TraceEndCallback = engine::InplaceFunction<void(engine::SceneObject&, engine::Vector3)>;

  TrailParticle() = default;
  // The copy takes the settings, not the flight in progress.
  TrailParticle(const TrailParticle& other);

  // Flies to a fixed position. ArgumentError for a target or a setting that is not finite, or
  // a negative setting; InvalidOperationError once the routine manager is gone. With
  // screenScaledSpeed the launch, the pull and the crossing distance are multiplied by the screen
  // height in pixels; a setting that overflows so is refused (ArgumentError).
  engine::RoutineHandle StartTrace(engine::Vector3 targetPos, TraceEndCallback onTraceEnd,
                                   bool screenScaledSpeed);
  // Flies to a moving transform, read every frame. When the target is gone the flight ends
  // where the particle is, and onTraceEnd gets the particle's own position.
  engine::RoutineHandle StartTrace(engine::Transform& target, TraceEndCallback onTraceEnd);

  bool isFlying() const;

  engine::Vector2 explodeForceRandomRange;
  float acc_ad = 0.0f;
  float acc = 0.0f;
  float currentAcc = 0.0f;
  bool is2D = false;
  float destroyRange = 0.5f;
  float smoothFactor = 0.1f;

 private:
  // ArgumentError for a missing callback or a setting no flight can use.
  void CheckSettings(const TraceEndCallback& onTraceEnd) const;
  engine::RoutineHandle Begin(const TrailFlight& flight, TraceEndCallback onTraceEnd);

  engine::RoutineHandle flight_;
};

}  // namespace game
