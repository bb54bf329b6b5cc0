/*
 * Keeps a mesh component listed with the current World's render system while it is enabled, and
 * takes it out when disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh_(other.mesh_), color_(other.color_) {}

void MeshRenderer::OnEnabled() {
  RenderSystem::Of(World::Get()).Add(*this);
}
void MeshRenderer::OnDisabled() {
  RenderSystem::Of(World::Get()).Remove(*this);
}

}  // namespace engine
