/*
 * Runs one particle effect. Simulate ages and moves the live particles, then RunEmission turns the
 * elapsed time into new ones through Emit and EmitOne, and FireBursts adds the bursts that are
 * due. The cycle time, next burst index and fractional debt carry emission from one step to the
 * next. Enabling joins the particle system and, for the World draw space, the renderer; disabling
 * leaves both and empties the buffer. Drawing code reads size, colour and position from each
 * particle's age.
 */
#include "engine/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffectSystem.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr int kDefaultCapacity = 256;
// A tiny duration with a long frame would loop for ever; past this many cycles in one step the
// rest are skipped.
constexpr int kMaximumCyclesPerStep = 64;

// Hands the value back so a setter can check and assign in one expression; a throw comes before
// the assignment, leaving the old option in place.
float Finite(const char* option, float value) {
  if (!std::isfinite(value)) throw ArgumentError(std::string(option) + " must be finite");
  return value;
}

float AtLeast(const char* option, float value, float minimum) {
  if (!(Finite(option, value) >= minimum)) {
    throw ArgumentError(std::string(option) + " must be at least " + std::to_string(minimum));
  }
  return value;
}

float Positive(const char* option, float value) {
  if (!(Finite(option, value) > 0.0f)) {
    throw ArgumentError(std::string(option) + " must be above zero");
  }
  return value;
}

Color FiniteColor(const char* option, Color color) {
  for (float channel : {color.r, color.g, color.b, color.a}) Finite(option, channel);
  return color;
}

}  // namespace

ParticleEffect::ParticleEffect() {
  buffer_.Reserve(kDefaultCapacity);
}

// Copies the options only. Particles, emission progress, random seed and registration flags keep
// their defaults, so a copy starts empty and stopped and does not take itself for registered.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Component(other),
      duration_(other.duration_),
      loop_(other.loop_),
      playOnEnable_(other.playOnEnable_),
      emissionRate_(other.emissionRate_),
      bursts_(other.bursts_),
      lifetime_(other.lifetime_),
      startSpeed_(other.startSpeed_),
      startSize_(other.startSize_),
      endSize_(other.endSize_),
      startColor_(other.startColor_),
      endColor_(other.endColor_),
      gravity_(other.gravity_),
      simulationSpace_(other.simulationSpace_),
      drawSpace_(other.drawSpace_),
      shape_(other.shape_),
      shapeAngle_(other.shapeAngle_),
      shapeRadius_(other.shapeRadius_),
      unscaledTime_(other.unscaledTime_) {
  buffer_.Reserve(other.buffer_.capacity());
}

void ParticleEffect::OnEnabled() {
  World::Get().GetOrAddSystem<ParticleEffectSystem>().Add(*this);
  RegisterDrawing();
  if (playOnEnable_) Play();
}

void ParticleEffect::OnDisabled() {
  // Looks up the world and system instead of demanding or adding them, since either may already be
  // gone.
  if (World* world = World::Current()) {
    if (auto* system = world->FindSystem<ParticleEffectSystem>()) system->Remove(*this);
  }
  UnregisterDrawing();
  Stop();
}

void ParticleEffect::RegisterDrawing() {
  // The flag makes repeated calls harmless and keeps each effect to one registration.
  if (drawing_ || drawSpace_ != ParticleDrawSpace::World) return;
  RenderSystem::Of(World::Get()).AddBillboardSource(*this);
  drawing_ = true;
}

void ParticleEffect::UnregisterDrawing() {
  if (!drawing_) return;
  drawing_ = false;
  if (World* world = World::Current()) {
    if (auto* render = world->FindSystem<RenderSystem>()) render->RemoveBillboardSource(*this);
  }
}

void ParticleEffect::SetDrawSpace(ParticleDrawSpace space) {
  if (space == drawSpace_) return;
  UnregisterDrawing();
  drawSpace_ = space;
  buffer_.Clear();
  // Must follow the assignment, because RegisterDrawing reads the new draw space. An effect
  // outside the system waits for OnEnabled.
  if (inSystem_) RegisterDrawing();
}

void ParticleEffect::MarkDrawingDirty() {
  if (drawSpace_ != ParticleDrawSpace::Ui || !attached()) return;
  if (auto* graphic = GetComponent<ParticleGraphic>()) graphic->SetVerticesDirty();
}

// Appends to `out` without clearing it, so several sources can fill one list.
void ParticleEffect::CollectBillboards(std::vector<Billboard>& out) {
  if (drawSpace_ != ParticleDrawSpace::World) return;
  for (std::size_t i = 0; i < buffer_.count(); ++i) {
    const Particle& particle = buffer_[i];
    const float size = SizeOf(particle);
    out.push_back({DrawPositionOf(particle), {size, size}, 0.0f, ColorOf(particle)});
  }
}

// Restarts the cycle but keeps particles still alive from an earlier run.
void ParticleEffect::Play() {
  if (emitting_) return;
  emitting_ = true;
  cycleTime_ = 0.0f;
  nextBurst_ = 0;
  pending_ = 0.0;
  FireBursts(0.0f);
}

void ParticleEffect::Stop() {
  emitting_ = false;
  Clear();
}

void ParticleEffect::Clear() {
  buffer_.Clear();
  MarkDrawingDirty();
}

void ParticleEffect::Emit(int count) {
  // Stops at a full buffer, so a large count costs no extra passes; a negative count does nothing.
  for (int i = 0; i < count && !buffer_.full(); ++i) EmitOne();
  if (count > 0) MarkDrawingDirty();
}

void ParticleEffect::Simulate(float deltaTime) {
  if (!std::isfinite(deltaTime) || deltaTime <= 0.0f) return;
  // Noted before ageing, so the step that removes the last particle still marks the graphic for
  // redrawing.
  const bool had = buffer_.count() > 0;
  // Ageing comes before emission, so particles born in this step stay at age 0 and at their
  // starting point until the next one.
  Age(deltaTime);
  if (emitting_) RunEmission(deltaTime);
  if (had || buffer_.count() > 0) MarkDrawingDirty();
}

void ParticleEffect::Age(float deltaTime) {
  const Vector3 gravity = simulationSpace_ == ParticleSpace::World
                              ? Vector3(0.0f, -kGravity * gravity_, 0.0f)
                              : LocalGravity();
  // Exact for a constant acceleration, so the drop does not depend on the frame rate.
  const Vector3 drop = gravity * (0.5f * deltaTime * deltaTime);
  for (std::size_t i = 0; i < buffer_.count();) {
    Particle& particle = buffer_[i];
    particle.age += deltaTime;
    if (particle.age >= particle.lifetime) {
      // The last particle now sits at `i`, so the index stays put to let that one age too.
      buffer_.RemoveAt(i);
      continue;
    }
    // Uses the velocity from before this step; `drop` already covers gravity's share. At gravity
    // 1, a particle at rest falls 4.905 units in one second, whether in one step or two halves.
    particle.position += particle.velocity * deltaTime + drop;
    particle.velocity += gravity * deltaTime;
    ++i;
  }
}

// Local particles move in the emitter's axes, so world-down is turned into them; otherwise a
// tilted emitter would tilt gravity as well.
Vector3 ParticleEffect::LocalGravity() const {
  if (gravity_ == 0.0f || !attached()) return Vector3::zero();
  return transform().InverseTransformDirection(Vector3(0.0f, -kGravity * gravity_, 0.0f));
}

void ParticleEffect::RunEmission(float deltaTime) {
  // A single-shot effect emits only for what is left of its cycle: at 0.9 of 1 second, a step of
  // 0.3 counts as 0.1.
  const float emitting = loop_ ? deltaTime : std::min(deltaTime, duration_ - cycleTime_);
  pending_ += static_cast<double>(emissionRate_) * std::max(emitting, 0.0f);
  // Only whole particles are released and the fraction is carried over. At rate 10 with steps of
  // 0.25, the first owes 2.5 and emits 2, the next owes 3 and emits 3.
  const double whole = std::floor(pending_);
  pending_ -= whole;
  const double room = static_cast<double>(buffer_.capacity() - buffer_.count());
  // Particles without room are dropped, not owed. Limiting to the room also keeps the conversion
  // to int in range.
  Emit(static_cast<int>(std::min(whole, room)));

  cycleTime_ += deltaTime;
  // Finishes this cycle's bursts before wrapping. With duration 1 and cycle time 2.2, the loop
  // then runs one full cycle of bursts and starts another up to 0.2. A burst timed after the
  // duration does not fire.
  FireBursts(std::min(cycleTime_, duration_));
  for (int cycles = 0; cycleTime_ >= duration_; ++cycles) {
    if (!loop_) {
      emitting_ = false;
      return;
    }
    cycleTime_ -= duration_;
    // The remainder is shorter than the duration, so this pass is the last.
    if (cycles >= kMaximumCyclesPerStep) cycleTime_ = std::fmod(cycleTime_, duration_);
    nextBurst_ = 0;
    FireBursts(std::min(cycleTime_, duration_));
  }
}

void ParticleEffect::FireBursts(float cycleTime) {
  // Relies on `bursts_` being sorted by time. The index moves on even when the buffer is full, so
  // a burst fires once per cycle and is not retried.
  while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].time <= cycleTime) {
    Emit(bursts_[nextBurst_++].count);
  }
}

void ParticleEffect::EmitOne() {
  if (!seeded_) SetSeed(Random::ClockSeed());
  Particle* particle = buffer_.Add();
  if (particle == nullptr) return;
  ShapeSample start = SampleShape(shape_, shapeAngle_, shapeRadius_, random_);
  if (drawSpace_ == ParticleDrawSpace::Ui) {
    start.position.z = 0.0f;
    // Normalizing again keeps the full start speed after z is removed. A direction straight along
    // z becomes zero, and that particle gets no speed.
    start.direction = Vector3(start.direction.x, start.direction.y, 0.0f).normalized();
  }
  particle->lifetime = lifetime_;
  // World particles take the emitter's transform once, at birth; local ones stay untransformed and
  // DrawPositionOf applies it when drawing.
  if (simulationSpace_ == ParticleSpace::World && attached()) {
    particle->position = transform().TransformPoint(start.position);
    particle->velocity = transform().TransformDirection(start.direction) * startSpeed_;
  } else {
    particle->position = start.position;
    particle->velocity = start.direction * startSpeed_;
  }
}

float ParticleEffect::SizeOf(const Particle& particle) const {
  // Age removes particles once they reach their lifetime, so for a live one the ratio stays below
  // 1.
  return startSize_ + (endSize_ - startSize_) * (particle.age / particle.lifetime);
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
  return Color::Lerp(startColor_, endColor_, particle.age / particle.lifetime);
}

Vector3 ParticleEffect::DrawPositionOf(const Particle& particle) const {
  if (simulationSpace_ == ParticleSpace::World || !attached()) return particle.position;
  return transform().TransformPoint(particle.position);
}

void ParticleEffect::SetCapacity(int capacity) {
  // Checked while still an int, since a negative value would become huge as a size_t.
  if (capacity < 1 || capacity > kMaximumCapacity) {
    throw ArgumentError("capacity must be 1 to " + std::to_string(kMaximumCapacity));
  }
  buffer_.Reserve(static_cast<std::size_t>(capacity));
}

void ParticleEffect::SetDuration(float seconds) {
  // RunEmission subtracts the duration to end its loop and passes it to fmod, so zero must not get
  // in.
  duration_ = Positive("duration", seconds);
}

void ParticleEffect::SetEmissionRate(float perSecond) {
  emissionRate_ = AtLeast("emissionRate", perSecond, 0.0f);
}

void ParticleEffect::SetBursts(std::vector<ParticleBurst> bursts) {
  // All bursts are checked before `bursts_` changes, so a bad one leaves the old list intact.
  for (const ParticleBurst& burst : bursts) {
    AtLeast("a burst's time", burst.time, 0.0f);
    if (burst.count < 0 || burst.count > kMaximumCapacity) {
      throw ArgumentError("a burst's count must be 0 to " + std::to_string(kMaximumCapacity));
    }
  }
  // FireBursts needs time order; the stable sort keeps bursts of equal time in the order given.
  std::stable_sort(bursts.begin(), bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  bursts_ = std::move(bursts);
  nextBurst_ = 0;
}

void ParticleEffect::SetLifetime(float seconds) {
  // Affects later particles only, as each stores its lifetime at birth. It must be above zero
  // because age is divided by it.
  lifetime_ = Positive("lifetime", seconds);
}

void ParticleEffect::SetStartSpeed(float speed) {
  startSpeed_ = Finite("startSpeed", speed);
}

void ParticleEffect::SetStartSize(float size) {
  startSize_ = AtLeast("startSize", size, 0.0f);
}

void ParticleEffect::SetEndSize(float size) {
  endSize_ = AtLeast("endSize", size, 0.0f);
}

void ParticleEffect::SetStartColor(Color color) {
  startColor_ = FiniteColor("startColor", color);
}

void ParticleEffect::SetEndColor(Color color) {
  endColor_ = FiniteColor("endColor", color);
}

void ParticleEffect::SetGravity(float scale) {
  // A negative scale is allowed and makes particles rise.
  gravity_ = Finite("gravity", scale);
}

void ParticleEffect::SetSimulationSpace(ParticleSpace space) {
  // Positions in the old space mean nothing in the new one.
  if (space != simulationSpace_) buffer_.Clear();
  simulationSpace_ = space;
}

void ParticleEffect::SetShapeAngle(float degrees) {
  if (!(Finite("shapeAngle", degrees) >= 0.0f && degrees <= 90.0f)) {
    throw ArgumentError("shapeAngle must be 0 to 90 degrees");
  }
  shapeAngle_ = degrees;
}

void ParticleEffect::SetShapeRadius(float radius) {
  shapeRadius_ = AtLeast("shapeRadius", radius, 0.0f);
}

void ParticleEffect::SetSeed(std::uint64_t seed) {
  random_.Seed(seed);
  // Keeps EmitOne from replacing this seed with one from the clock.
  seeded_ = true;
}

}  // namespace engine
