/*
 * Enters the light in the current world's render system while it is enabled and bounds its
 * intensity.
 */
#include "engine/render/DirectionalLight.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DirectionalLight::DirectionalLight(const DirectionalLight& other)
    : Component(other), color_(other.color_), intensity_(other.intensity_) {}

void DirectionalLight::SetIntensity(float intensity) {
  // Negating the range test also refuses NaN, which fails both comparisons; 0 and 8 themselves
  // pass.
  if (!(intensity >= 0.0f && intensity <= 8.0f))
    throw ArgumentError("A light's intensity is between 0 and 8");
  intensity_ = intensity;
}

void DirectionalLight::OnEnabled() {
  RenderSystem::Of(World::Get()).Add(*this);
}
void DirectionalLight::OnDisabled() {
  RenderSystem::Of(World::Get()).Remove(*this);
}

}  // namespace engine
