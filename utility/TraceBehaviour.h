#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "utility/PoolableObject.h"

namespace util {

// Flies its object to a target: a random burst, then homing in the x-y plane with an
// acceleration that grows each second and damping per 1/60 s. On arrival it snaps to the
// target, waits one frame and calls onEnd. The flight runs on the RoutineManager, so
// deactivating the object does not stop it; destroying the object ends it without onEnd,
// and a new StartTrace replaces the flight in progress.
class TraceBehaviour : public PoolableObject {
 public:
  // The flying object and the arrival position.
  using EndCallback = std::function<void(engine::SceneObject&, engine::Vector3)>;

  TraceBehaviour() = default;
  // The copy takes the settings, not the flight in progress.
  TraceBehaviour(const TraceBehaviour& other);

  // Flies to a moving target. When the target is gone at arrival, onEnd gets the position it
  // was last seen at, or the object's own position when it was never seen.
  engine::RoutineHandle StartTrace(engine::Transform& target, EndCallback onEnd);
  // Flies to a fixed position. With isRelitiveSpeed the burst, the acceleration and the
  // crossing distance are multiplied by the screen height in pixels.
  engine::RoutineHandle StartTrace(engine::Vector3 targetPos, EndCallback onEnd,
                                   bool isRelitiveSpeed);

  engine::Vector2 explodeForceRandomRange;
  float acc_ad = 0.0f;
  float acc = 0.0f;
  float currentAcc = 0.0f;
  bool is2D = false;
  float destroyRange = 0.5f;
  float smoothFactor = 0.1f;

 private:
  // Where a flight goes and how its numbers scale.
  struct Course {
    engine::Ref<engine::Transform> target;
    bool moving = false;
    engine::Vector3 point;
    float scale = 1.0f;
    bool planar = false;
  };

  engine::RoutineHandle Launch(const Course& course, EndCallback onEnd);
  // ArgumentError for a missing callback or a setting that would poison the flight.
  void CheckSettings(const EndCallback& onEnd) const;
  engine::Vector3 Burst(const Course& course) const;
  // One frame of homing towards `goal`; returns the offset to it (in x-y) before the move.
  engine::Vector3 Home(engine::Vector3& velocity, engine::Vector3 goal, const Course& course);
  static engine::Enumerator Fly(engine::Ref<TraceBehaviour> self, Course course, EndCallback onEnd);

  engine::RoutineHandle flight_;
};

}  // namespace util
