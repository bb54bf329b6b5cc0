/*
 * Checks a flight's inputs and hands the flight to the routine manager. Both StartTrace overloads
 * validate first, then build a TrailFlight and pass it to Begin, which swaps it in for the flight
 * in progress. Because the checks come before Begin, a refused call leaves the current flight
 * running. flight_ links the calls: Begin uses it to stop the old routine, and isFlying asks it
 * for the state.
 */
#include "game/TrailParticle.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/ui/Screen.h"
#include "game/TrailFlight.h"
#include "utility/RoutineManager.h"

namespace game {

namespace {

// Landing sets the particle's position to the goal itself, so a NaN or infinite component would
// end up in its transform.
bool Finite(engine::Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void RequireFiniteNotNegative(float value, const char* name) {
  if (std::isfinite(value) && value >= 0.0f) return;
  throw engine::ArgumentError(std::string("TrailParticle.") + name +
                              " must be finite and not negative, was " + std::to_string(value));
}

}  // namespace

// flight_ is left out and starts as a default handle; sharing the original's would let a
// StartTrace on the copy stop the original's flight.
TrailParticle::TrailParticle(const TrailParticle& other)
    : TransformCacheBase(other),
      explodeForceRandomRange(other.explodeForceRandomRange),
      acc_ad(other.acc_ad),
      acc(other.acc),
      currentAcc(other.currentAcc),
      is2D(other.is2D),
      destroyRange(other.destroyRange),
      smoothFactor(other.smoothFactor) {}

engine::RoutineHandle TrailParticle::StartTrace(engine::Vector3 targetPos,
                                                TraceEndCallback onTraceEnd,
                                                bool screenScaledSpeed) {
  if (!Finite(targetPos))
    throw engine::ArgumentError("A trail particle needs a finite target position");
  CheckSettings(onTraceEnd);
  // The scale is in pixels: on a screen 1920 high, a destroyRange of 0.5 gives a crossing distance
  // of 960.
  const float l = screenScaledSpeed ? static_cast<float>(engine::Screen::height()) : 1.0f;
  // Finite settings may still overflow once multiplied by the screen height.
  for (const float scaled :
       {acc * l, acc_ad * l, explodeForceRandomRange.x * l, explodeForceRandomRange.y * l}) {
    // An acc of 1e36 is finite, but times a height of 1080 it exceeds the float maximum of about
    // 3.4e38 and becomes infinite.
    if (!std::isfinite(scaled))
      throw engine::ArgumentError(
          "A trail particle's settings overflow once scaled by the screen height of " +
          std::to_string(engine::Screen::height()));
  }
  return Begin(TrailFlight::ToPoint(targetPos, l), std::move(onTraceEnd));
}

engine::RoutineHandle TrailParticle::StartTrace(engine::Transform& target,
                                                TraceEndCallback onTraceEnd) {
  CheckSettings(onTraceEnd);
  // The scale stays 1 for a moving target, so settings that passed the check need no overflow
  // test.
  return Begin(TrailFlight::ToTarget(target), std::move(onTraceEnd));
}

bool TrailParticle::isFlying() const {
  return flight_.running();
}

// The range test on smoothFactor is written negated so that NaN, which fails both comparisons, is
// refused as well.
void TrailParticle::CheckSettings(const TraceEndCallback& onTraceEnd) const {
  if (!onTraceEnd) throw engine::ArgumentError("A trail flight needs an arrival callback");
  RequireFiniteNotNegative(explodeForceRandomRange.x, "explodeForceRandomRange.x");
  RequireFiniteNotNegative(explodeForceRandomRange.y, "explodeForceRandomRange.y");
  RequireFiniteNotNegative(acc_ad, "acc_ad");
  RequireFiniteNotNegative(acc, "acc");
  RequireFiniteNotNegative(destroyRange, "destroyRange");
  // At 1 or above the damping stops or reverses the particle every step.
  if (!(smoothFactor >= 0.0f && smoothFactor < 1.0f))
    throw engine::ArgumentError("TrailParticle.smoothFactor must lie in [0, 1), was " +
                                std::to_string(smoothFactor));
}

engine::RoutineHandle TrailParticle::Begin(const TrailFlight& flight, TraceEndCallback onTraceEnd) {
  util::RoutineManager* manager = util::RoutineManager::Instance();
  if (manager == nullptr)
    throw engine::InvalidOperationError(
        "A trail flight cannot start: the routine manager has been destroyed");
  // Stopped before the new one starts, or two routines would move the same transform, each with
  // its own callback. The manager is checked earlier, so a failure there stops nothing.
  if (flight_.running()) manager->StopRoutine(flight_);
  flight_ = manager->StartRoutine(TrailFlight::Run(*this, flight, std::move(onTraceEnd)));
  return flight_;
}

}  // namespace game
