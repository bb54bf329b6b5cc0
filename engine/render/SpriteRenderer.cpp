/*
 * Keeps a sprite renderer registered with the world's RenderSystem between OnEnabled and
 * OnDisabled.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Fields are listed by hand, so a new one must be added here or copies lose it.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other),
      sprite_(other.sprite_),
      color_(other.color_),
      faceCamera_(other.faceCamera_),
      pixelsPerUnit_(other.pixelsPerUnit_) {}

void SpriteRenderer::SetPixelsPerUnit(float pixels) {
  // The negated comparison also refuses NaN. ScenePass divides by this value.
  if (!(pixels > 0.0f) || !std::isfinite(pixels))
    throw ArgumentError("Pixels per unit must be finite and positive");
  pixelsPerUnit_ = pixels;
}

void SpriteRenderer::OnEnabled() {
  RenderSystem::Of(World::Get()).Add(*this);
}
void SpriteRenderer::OnDisabled() {
  RenderSystem::Of(World::Get()).Remove(*this);
}

}  // namespace engine
