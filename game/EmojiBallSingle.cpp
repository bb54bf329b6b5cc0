/*
 * Hides a ball once its group has reacted to a contact.
 */
#include "game/EmojiBallSingle.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/EmojiBalls.h"
#include "game/PropPiece.h"

namespace game {

void EmojiBallSingle::OnTriggerEnter(engine::Collider& other) {
  // Tests for an empty result, so a wrong hit passes too.
  if (!PropPiece::React<EmojiBalls>(*this, other, "Slap", &EmojiBalls::Slap)) return;
  PropPiece::SetShown(PropPiece::RendererOf(*this), false);
}

}  // namespace game
