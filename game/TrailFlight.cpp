/*
 * Moves a particle frame by frame inside a coroutine. Run launches it and takes the first step at
 * once, then each later frame reads the goal again, tests for arrival and steps, so ArrivalDue
 * compares the distance and velocity left by the previous step. The flight is a by-value copy that
 * carries this state, while the settings and currentAcc are read from the particle, so a setting
 * changed in flight takes effect.
 */
#include "game/TrailFlight.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/math/Vector2.h"
#include "utility/GlobalTimer.h"

namespace game {

TrailFlight TrailFlight::ToPoint(engine::Vector3 goal, float l) {
  TrailFlight flight;
  flight.goal = goal;
  flight.l = l;
  return flight;
}

TrailFlight TrailFlight::ToTarget(engine::Transform& target) {
  TrailFlight flight;
  flight.target = target;
  flight.moving = true;
  flight.goal = target.position();
  return flight;
}

engine::Enumerator TrailFlight::Run(engine::Ref<TrailParticle> self, TrailFlight flight,
                                    TrailParticle::TraceEndCallback onTraceEnd) {
  TrailParticle* particle = self.get();
  flight.Launch(*particle);
  bool landed = true;
  while (!flight.Step(*particle)) {
    co_yield nullptr;
    // The particle may be destroyed while the routine is suspended, so the pointer is fetched
    // again after each yield.
    if ((particle = self.get()) == nullptr) co_return;
    if (!flight.ReadGoal()) {
      landed = false;
      break;
    }
    if (flight.ArrivalDue(*particle)) break;
  }
  // Step pulls in x and y only, so it is this line that brings the particle to the goal's z.
  if (landed) particle->transformCache().SetPosition(flight.goal);
  co_yield nullptr;
  if ((particle = self.get()) == nullptr) co_return;
  const engine::Vector3 end =
      flight.ReadGoal() ? flight.goal : particle->transformCache().position();
  onTraceEnd(particle->sceneObject(), end);
}

void TrailFlight::Launch(TrailParticle& particle) {
  const engine::Vector2 range = particle.explodeForceRandomRange;
  if (moving) {
    engine::Vector3 direction = engine::Random::onUnitSphere();
    // Not normalized again, so the launch can be slower than the drawn value: (0.6, 0, 0.8) keeps
    // 0.6 of it.
    direction.z = 0.0f;
    v = direction * engine::Random::Range(range.x, range.y);
    particle.currentAcc = particle.acc;
    return;
  }
  v = engine::Random::onUnitSphere() * (engine::Random::Range(range.x, range.y) * l);
  if (particle.is2D) {
    const engine::Vector2 direction = engine::Random::insideUnitCircle().normalized();
    v = engine::Vector3{direction.x, direction.y, 0.0f} *
        (engine::Random::Range(range.x, range.y) * l);
  }
  particle.currentAcc = particle.acc * l;
}

bool TrailFlight::Step(TrailParticle& particle) {
  engine::Transform& own = particle.transformCache();
  const engine::Vector3 from = own.position();
  delta = {goal.x - from.x, goal.y - from.y, 0.0f};
  const float dt = util::GlobalTimer::deltaTime();
  elapsed += dt;
  particle.currentAcc += dt * particle.acc_ad * l;
  v += delta.normalized() * (dt * particle.currentAcc);
  const float keep = 1.0f - particle.smoothFactor;
  // v is the distance moved per step. With smoothFactor 0.1, a fixed goal keeps 0.9 of it at 60
  // frames per second and 0.81 at 30; a moving goal keeps 0.9 per frame at either rate.
  v *= moving ? keep : std::pow(keep, dt * 60.0f);
  if (particle.is2D) v.z = 0.0f;
  own.SetPosition(from + v);
  return Crossed(particle.destroyRange * l);
}

// A crossing is a change in the sign of delta.x; the first call only records the side. With range
// 0.5, going from x 0.3 to -0.2 at y 0 lands, while a crossing at y 2 just records the new side.
bool TrailFlight::Crossed(float range) {
  const bool side = delta.x >= 0.0f;
  if (!faceKnown) {
    faceKnown = true;
    face = side;
    return false;
  }
  if (side == face) return false;
  if (delta.magnitude() < range) return true;
  face = side;
  return false;
}

bool TrailFlight::ArrivalDue(const TrailParticle& particle) const {
  const float distance = delta.magnitude();
  // Lands when one more step could cover the distance, such as 3 left at speed 4. The negated
  // comparisons make NaN count as arrival too.
  if (!(distance > v.magnitude()) || !(distance > particle.destroyRange)) return true;
  if (elapsed < kMaximumFlightSeconds) return false;
  engine::Log::Warning("A trail particle still flying after " +
                           std::to_string(static_cast<int>(kMaximumFlightSeconds)) +
                           " s lands on its target",
                       &particle);
  return true;
}

bool TrailFlight::ReadGoal() {
  if (!moving) return true;
  engine::Transform* live = target.get();
  if (live == nullptr) return false;
  goal = live->position();
  return true;
}

}  // namespace game
