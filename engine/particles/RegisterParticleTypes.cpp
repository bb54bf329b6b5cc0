/*
 * Describes the particle enums, the burst struct, the effect and its UI graphic to the type
 * registry, binding each string name to a C++ member. Content refers to the strings, so a C++
 * member can be renamed freely while a changed string breaks content that uses it.
 */
#include "engine/particles/RegisterParticleTypes.h"

#include "engine/particles/ParticleEffect.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// The value types that the effect's properties are made of. A new enumerator has to be added here
// as well before content can name it.
void RegisterOptionTypes(TypeRegistry& r) {
  r.Enum<ParticleSpace>("Engine.ParticleSpace")
      .Entry("Local", ParticleSpace::Local)
      .Entry("World", ParticleSpace::World);
  r.Enum<ParticleDrawSpace>("Engine.ParticleDrawSpace")
      .Entry("World", ParticleDrawSpace::World)
      .Entry("Ui", ParticleDrawSpace::Ui);
  r.Enum<ParticleShape>("Engine.ParticleShape")
      .Entry("Cone", ParticleShape::Cone)
      .Entry("Sphere", ParticleShape::Sphere);
  r.Struct<ParticleBurst>("Engine.ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count);
}

void RegisterEffect(TypeRegistry& r) {
  using E = ParticleEffect;
  // The bursts getter returns a copy of the list, because a lambda without a declared return type
  // drops references; a change to that copy reaches the effect only through SetBursts. The
  // properties isPlaying and particleCount have no setter, so they can be read but not assigned.
  r.Class<E>("Engine.ParticleEffect")
      .Base<Component>()
      .Property("capacity", &E::capacity, &E::SetCapacity)
      .Property("duration", &E::duration, &E::SetDuration)
      .Property("loop", &E::loop, &E::SetLoop)
      .Property("playOnEnable", &E::playOnEnable, &E::SetPlayOnEnable)
      .Property("emissionRate", &E::emissionRate, &E::SetEmissionRate)
      .Property(
          "bursts", [](E& e) { return e.bursts(); },
          [](E& e, std::vector<ParticleBurst> bursts) { e.SetBursts(std::move(bursts)); })
      .Property("lifetime", &E::lifetime, &E::SetLifetime)
      .Property("startSpeed", &E::startSpeed, &E::SetStartSpeed)
      .Property("startSize", &E::startSize, &E::SetStartSize)
      .Property("endSize", &E::endSize, &E::SetEndSize)
      .Property("startColor", &E::startColor, &E::SetStartColor)
      .Property("endColor", &E::endColor, &E::SetEndColor)
      .Property("gravity", &E::gravity, &E::SetGravity)
      .Property("simulationSpace", &E::simulationSpace, &E::SetSimulationSpace)
      .Property("drawSpace", &E::drawSpace, &E::SetDrawSpace)
      .Property("shape", &E::shape, &E::SetShape)
      .Property("shapeAngle", &E::shapeAngle, &E::SetShapeAngle)
      .Property("shapeRadius", &E::shapeRadius, &E::SetShapeRadius)
      .Property("unscaledTime", &E::unscaledTime, &E::SetUnscaledTime)
      .Property("isPlaying", &E::isPlaying)
      .Property("particleCount", &E::particleCount)
      .Method("Play", &E::Play)
      .Method("Stop", &E::Stop)
      .Method("Clear", &E::Clear)
      .Method("Emit", &E::Emit);
  r.Class<ParticleGraphic>("Engine.ParticleGraphic").Base<Graphic>();
}

}  // namespace

void RegisterParticleTypes(TypeRegistry& registry) {
  // Option types go first, so they are registered by the time the effect's properties refer to
  // them.
  RegisterOptionTypes(registry);
  RegisterEffect(registry);
}

}  // namespace engine
