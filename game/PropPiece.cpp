/*
 * Gives the prop pieces stateless helpers that find the runner behind a collider, play an effect
 * at a point, and find, show or hide a renderer.
 */
#include "game/PropPiece.h"

#include "engine/particles/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

Player* PropPiece::RunnerIn(engine::Collider& other) {
  if (!other.CompareTag("Player")) return nullptr;
  return other.GetComponent<Player>();
}

void PropPiece::PlayAt(const engine::Ref<engine::ParticleEffect>& effect,
                       engine::Vector3 position) {
  if (!effect) return;
  // Moved before it plays, so the effect starts at the new place.
  effect->transform().SetPosition(position);
  effect->Play();
}

void PropPiece::SetShown(const engine::Ref<engine::MeshRenderer>& renderer, bool shown) {
  if (renderer) renderer->SetEnabled(shown);
}

engine::MeshRenderer* PropPiece::RendererOf(const engine::Component& piece) {
  if (auto* own = piece.GetComponent<engine::MeshRenderer>()) return own;
  return piece.GetComponentInChildren<engine::MeshRenderer>(true);
}

}  // namespace game
