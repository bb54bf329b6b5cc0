#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleBuffer.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/particles/ParticleShape.h"
#include "engine/render/WorldBillboards.h"
#include "engine/scene/Component.h"

namespace engine {

// Where particles move: with the emitter (Local) or left behind where they were born (World).
enum class ParticleSpace { Local, World };

// Who draws the effect: the 3D pass (World) or the UI layer the effect's object sits in (Ui,
// where the simulation stays in the layer's plane).
enum class ParticleDrawSpace { World, Ui };

// A particle effect on its object. While it emits, each cycle of `duration` seconds releases
// `emissionRate` particles a second and its bursts; particles live `lifetime` seconds, start at
// `startSpeed` from the shape, fall with `gravity` (times 9.81 units/s² down, in world space),
// and go from the start to the end size and colour over their life. Storage holds `capacity`
// particles, taken when the capacity is set, so playing never allocates; particles beyond it
// are not emitted. The effect advances once a frame after the late steps; disabling it stops
// it. Option setters refuse NaN, infinities and out-of-range values with ArgumentError.
// Drawing: in the World draw space the renderer draws each particle as a billboard; in the Ui
// draw space a ParticleGraphic on the same object draws them in the UI pass.
class ParticleEffect : public Component, public IWorldBillboardSource {
 public:
  static constexpr float kGravity = 9.81f;
  static constexpr int kMaximumCapacity = 100000;

  ParticleEffect();
  ParticleEffect(const ParticleEffect& other);

  void OnEnabled() override;
  void OnDisabled() override;

  // Starts an emission cycle, firing the bursts at time 0 at once. Already emitting: nothing.
  void Play();
  // Stops emitting and removes every particle.
  void Stop();
  // Removes every particle; emission goes on.
  void Clear();
  // Emits `count` particles now (as far as the capacity allows), playing or not.
  void Emit(int count);
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || buffer_.count() > 0; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(buffer_.count()); }
  // Advances by `deltaTime` seconds. The particle system calls it once a frame.
  void Simulate(float deltaTime);

  // The live particles and how each one looks now.
  const ParticleBuffer& particles() const { return buffer_; }
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;
  // A particle's position in world space (for the World draw space) or in the UI layer's
  // units (for Ui).
  Vector3 DrawPositionOf(const Particle& particle) const;
  // The World draw space's billboards, one per live particle.
  void CollectBillboards(std::vector<Billboard>& out) override;

  int capacity() const { return static_cast<int>(buffer_.capacity()); }
  // 1 to kMaximumCapacity; drops the live particles.
  void SetCapacity(int capacity);
  float duration() const { return duration_; }
  void SetDuration(float seconds);  // above 0
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
  float emissionRate() const { return emissionRate_; }
  void SetEmissionRate(float perSecond);  // at least 0
  const std::vector<ParticleBurst>& bursts() const { return bursts_; }
  // Times at least 0, counts 0 to the capacity limit; kept sorted by time.
  void SetBursts(std::vector<ParticleBurst> bursts);
  float lifetime() const { return lifetime_; }
  void SetLifetime(float seconds);  // above 0
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed);  // finite
  float startSize() const { return startSize_; }
  void SetStartSize(float size);  // at least 0
  float endSize() const { return endSize_; }
  void SetEndSize(float size);  // at least 0
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color);  // finite
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color);  // finite
  float gravity() const { return gravity_; }
  void SetGravity(float scale);  // finite
  ParticleSpace simulationSpace() const { return simulationSpace_; }
  void SetSimulationSpace(ParticleSpace space);
  ParticleDrawSpace drawSpace() const { return drawSpace_; }
  void SetDrawSpace(ParticleDrawSpace space);
  ParticleShape shape() const { return shape_; }
  void SetShape(ParticleShape shape) { shape_ = shape; }
  float shapeAngle() const { return shapeAngle_; }
  void SetShapeAngle(float degrees);  // 0 to 90
  float shapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius);  // at least 0
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  // Restarts the effect's own random sequence (it is seeded from the shared one otherwise).
  void SetSeed(std::uint64_t seed);

 private:
  friend class ParticleEffectSystem;

  void Age(float deltaTime);
  void RunEmission(float deltaTime);
  // Fires the bursts due up to `cycleTime` in this cycle.
  void FireBursts(float cycleTime);
  void EmitOne();
  Vector3 LocalGravity() const;
  // Joins or leaves the renderer's billboard sources for the World draw space.
  void RegisterDrawing();
  void UnregisterDrawing();
  // The UI graphic on this object, if any, draws the particles anew.
  void MarkDrawingDirty();

  ParticleBuffer buffer_;
  float duration_ = 1.0f;
  bool loop_ = true;
  bool playOnEnable_ = true;
  float emissionRate_ = 10.0f;
  std::vector<ParticleBurst> bursts_;
  float lifetime_ = 1.0f;
  float startSpeed_ = 5.0f;
  float startSize_ = 1.0f;
  float endSize_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  float gravity_ = 0.0f;
  ParticleSpace simulationSpace_ = ParticleSpace::Local;
  ParticleDrawSpace drawSpace_ = ParticleDrawSpace::World;
  ParticleShape shape_ = ParticleShape::Cone;
  float shapeAngle_ = 25.0f;
  float shapeRadius_ = 0.0f;
  bool unscaledTime_ = false;

  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  std::size_t nextBurst_ = 0;
  double pending_ = 0.0;  // fractional particles owed by the emission rate
  RandomSource random_{0};
  bool seeded_ = false;

  std::uint32_t systemSlot_ = 0;
  bool inSystem_ = false;
  bool drawing_ = false;
};

}  // namespace engine
