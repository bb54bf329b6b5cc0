/*
 * Hides a hot dog piece after a contact that counted.
 */
#include "game/HotDogPart.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/HotDog.h"
#include "game/PropPiece.h"

namespace game {

void HotDogPart::OnTriggerEnter(engine::Collider& other) {
  // Right and wrong hits both give a non-empty result.
  if (!PropPiece::React<HotDog>(*this, other, "Eat", &HotDog::Eat)) return;
  PropPiece::SetShown(PropPiece::RendererOf(*this), false);
}

}  // namespace game
