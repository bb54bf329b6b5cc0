/*
 * Steers an object to a goal through a coroutine that takes one homing step per frame. Each
 * StartTrace overload packs its goal into a Course; Launch checks the settings, stops the earlier
 * flight and hands Fly to the routine manager. Fly draws a starting velocity from Burst, repeats
 * Home until the goal is near or crossed, then snaps and reports.
 */
#include "utility/TraceBehaviour.h"

#include <cmath>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "utility/RoutineManager.h"

namespace util {

namespace {

constexpr float kFullTurn = 6.2831855f;

bool Finite(engine::Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// flight_ stays empty, so a trace started on the copy cannot stop the original's flight.
TraceBehaviour::TraceBehaviour(const TraceBehaviour& other)
    : PoolableObject(other),
      explodeForceRandomRange(other.explodeForceRandomRange),
      acc_ad(other.acc_ad),
      acc(other.acc),
      currentAcc(other.currentAcc),
      is2D(other.is2D),
      destroyRange(other.destroyRange),
      smoothFactor(other.smoothFactor) {}

engine::RoutineHandle TraceBehaviour::StartTrace(engine::Transform& target, EndCallback onEnd) {
  Course course;
  course.target = target;
  course.moving = true;
  return Launch(course, std::move(onEnd));
}

engine::RoutineHandle TraceBehaviour::StartTrace(engine::Vector3 targetPos, EndCallback onEnd,
                                                 bool isRelitiveSpeed) {
  if (!Finite(targetPos)) throw engine::ArgumentError("A trace needs a finite target position");
  Course course;
  course.point = targetPos;
  course.scale = isRelitiveSpeed ? static_cast<float>(engine::Screen::height()) : 1.0f;
  course.planar = is2D;
  return Launch(course, std::move(onEnd));
}

engine::RoutineHandle TraceBehaviour::Launch(const Course& course, EndCallback onEnd) {
  // Both checks come before StopRoutine, so a refused call leaves the current flight running.
  CheckSettings(onEnd);
  RoutineManager* manager = RoutineManager::Instance();
  if (manager == nullptr)
    throw engine::InvalidOperationError(
        "A trace cannot start: the routine manager has been destroyed");
  StopRoutine(flight_);
  flight_ = manager->StartRoutine(Fly(*this, course, std::move(onEnd)));
  return flight_;
}

// The smoothFactor range is tested in negated form so that NaN is refused too.
void TraceBehaviour::CheckSettings(const EndCallback& onEnd) const {
  if (!onEnd) throw engine::ArgumentError("A trace needs an onEnd callback");
  const bool finite = std::isfinite(explodeForceRandomRange.x) &&
                      std::isfinite(explodeForceRandomRange.y) && std::isfinite(acc_ad) &&
                      std::isfinite(acc) && std::isfinite(destroyRange);
  if (!finite)
    throw engine::ArgumentError("A trace needs finite burst, acceleration and range settings");
  // At 1 the damping stops the flyer dead every frame, so the flight would never end.
  if (!(smoothFactor >= 0.0f && smoothFactor < 1.0f))
    throw engine::ArgumentError("A trace's smoothFactor must lie in [0, 1), was " +
                                std::to_string(smoothFactor));
}

engine::Vector3 TraceBehaviour::Burst(const Course& course) const {
  const float r =
      engine::Random::Range(explodeForceRandomRange.x, explodeForceRandomRange.y) * course.scale;
  if (course.planar) {
    const float a = engine::Random::Range(0.0f, kFullTurn);
    return {std::cos(a) * r, std::sin(a) * r, 0.0f};
  }
  const engine::Vector3 direction = engine::Random::onUnitSphere();
  // Dropping z shortens the burst: direction (0.6, 0, 0.8) with r = 10 gives (6, 0, 0).
  if (course.moving) return {direction.x * r, direction.y * r, 0.0f};
  return direction * r;
}

engine::Vector3 TraceBehaviour::Home(engine::Vector3& velocity, engine::Vector3 goal,
                                     const Course& course) {
  engine::Transform& own = transformCache();
  const engine::Vector3 from = own.position();
  // A zero z keeps depth out of both the steering and the distance that Fly tests.
  const engine::Vector3 delta{goal.x - from.x, goal.y - from.y, 0.0f};
  const float dt = engine::Time::deltaTime();
  currentAcc += dt * acc_ad * course.scale;
  velocity += delta.normalized() * (dt * currentAcc);
  // The exponent ties damping to elapsed time: at smoothFactor 0.1, a 1/60 s frame keeps 0.9 of
  // the velocity and a 1/30 s frame 0.81.
  velocity *= std::pow(1.0f - smoothFactor, dt * 60.0f);
  if (course.planar) velocity.z = 0.0f;
  // velocity is a step per frame, not per second, so Fly can compare its length with the distance.
  own.SetPosition(from + velocity);
  return delta;
}

engine::Enumerator TraceBehaviour::Fly(engine::Ref<TraceBehaviour> self, Course course,
                                       EndCallback onEnd) {
  TraceBehaviour* me = self.get();
  engine::Vector3 velocity = me->Burst(course);
  me->currentAcc = me->acc * course.scale;
  engine::Vector3 seen = course.moving ? me->transformCache().position() : course.point;
  bool sideRecorded = false;
  bool side = false;
  while (!course.moving || course.target) {
    const engine::Vector3 goal = course.moving ? course.target->position() : course.point;
    seen = goal;
    const engine::Vector3 delta = me->Home(velocity, goal, course);
    const float distance = delta.magnitude();
    // The side of the target it was on before this move; the sign of 0 counts as positive.
    const bool now = delta.x >= 0.0f;
    // Catches a flyer that jumped past the goal: x offsets of 0.3 then -0.2 change side, and with
    // y at 0, destroyRange 0.5 and scale 1 the flight ends.
    if (sideRecorded && now != side && distance < me->destroyRange * course.scale) break;
    sideRecorded = true;
    side = now;
    co_yield nullptr;
    // The component may be destroyed while the routine is suspended, so its pointer is fetched
    // again before use.
    if ((me = self.get()) == nullptr) co_return;
    const bool targetLeft = !course.moving || course.target;
    // distance was measured before the last move, so a step of 4 against a distance of 3 counts as
    // arrival.
    if (!(distance > velocity.magnitude() && distance > me->destroyRange && targetLeft)) break;
  }
  if (engine::Transform* target = course.target.get()) seen = target->position();
  // When a moving target has vanished, the flyer stays where it is.
  if (!course.moving || course.target) me->transformCache().SetPosition(seen);
  co_yield nullptr;
  if ((me = self.get()) == nullptr) co_return;
  // The target may have moved during the waiting frame, so onEnd gets its latest position.
  if (engine::Transform* target = course.target.get()) seen = target->position();
  onEnd(me->sceneObject(), seen);
}

}  // namespace util
