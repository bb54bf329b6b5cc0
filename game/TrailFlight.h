#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Transform.h"
#include "game/TrailParticle.h"

namespace game {

// One flight of a TrailParticle: where it goes, how its numbers scale, and what it carries
// from frame to frame.
struct TrailFlight {
  // A flight still going after this much game time lands on its target.
  static constexpr float kMaximumFlightSeconds = 10.0f;

  // To a fixed position; `l` scales the launch, the pull and the crossing distance.
  static TrailFlight ToPoint(engine::Vector3 goal, float l);
  // To a transform, read every frame, with damping per frame and no scaling.
  static TrailFlight ToTarget(engine::Transform& target);

  // Launches the particle, then steps it once a frame until it arrives; one frame later it
  // calls onTraceEnd. Ends without a call when the particle is destroyed.
  static engine::Enumerator Run(engine::Ref<TrailParticle> self, TrailFlight flight,
                                TrailParticle::TraceEndCallback onTraceEnd);

  void Launch(TrailParticle& particle);
  // One physics step; true when it crossed the target close enough to land.
  bool Step(TrailParticle& particle);
  // The arrival test at the start of a later frame.
  bool ArrivalDue(const TrailParticle& particle) const;
  // Reads a moving target into goal; false once it is gone.
  bool ReadGoal();

  engine::Ref<engine::Transform> target;
  bool moving = false;
  engine::Vector3 goal;
  float l = 1.0f;
  engine::Vector3 v;
  engine::Vector3 delta;
  bool faceKnown = false;
  bool face = false;
  float elapsed = 0.0f;

 private:
  bool Crossed(float range);
};

}  // namespace game
