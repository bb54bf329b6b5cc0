/*
 * Walks the effect's particle buffer and appends a square centred on each particle, flat at z = 0,
 * so particle depth does not reach the mesh. Without an effect on the object nothing is added.
 */
#include "engine/particles/ParticleGraphic.h"

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

Color Tint(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ParticleGraphic::ParticleGraphic() {
  SetRaycastTarget(false);
}

void ParticleGraphic::PopulateMesh(VertexHelper& vh, const Rect& /*rect*/) {
  const ParticleEffect* effect = GetComponent<ParticleEffect>();
  if (effect == nullptr) return;
  const ParticleBuffer& particles = effect->particles();
  const bool local = effect->simulationSpace() == ParticleSpace::Local;
  for (std::size_t i = 0; i < particles.count(); ++i) {
    const Particle& particle = particles[i];
    // The mesh is built in the object's local space, so particles simulated in the world are
    // brought into it first.
    const Vector3 at =
        local ? particle.position : transform().InverseTransformPoint(particle.position);
    // A size of 2 at x = 5 gives a half of 1 and a quad from 4 to 6.
    const float half = 0.5f * effect->SizeOf(particle);
    const Color color = Tint(effect->ColorOf(particle), this->color());
    const UiMeshVertex quad[4] = {
        {{at.x - half, at.y - half, 0.0f}, color, {0.0f, 0.0f}},
        {{at.x - half, at.y + half, 0.0f}, color, {0.0f, 1.0f}},
        {{at.x + half, at.y + half, 0.0f}, color, {1.0f, 1.0f}},
        {{at.x + half, at.y - half, 0.0f}, color, {1.0f, 0.0f}},
    };
    vh.AddQuad(quad);
  }
}

}  // namespace engine
