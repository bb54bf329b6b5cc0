/*
 * Shows the round look at creation, then swaps or hides it on a hit.
 */
#include "game/FootballSingle.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Footballs.h"
#include "game/PropPiece.h"

namespace game {

void FootballSingle::OnCreated() {
  PropPiece::SetShown(rendererOrigin, true);
  PropPiece::SetShown(rendererFlat, false);
}

void FootballSingle::OnTriggerEnter(engine::Collider& other) {
  const std::optional<bool> matched =
      PropPiece::React<Footballs>(*this, other, "Kick", &Footballs::Slap);
  // Empty means no hit; a held false is a wrong hit, which goes on to hide the round look.
  if (!matched) return;
  PropPiece::SetShown(rendererOrigin, false);
  if (*matched) PropPiece::SetShown(rendererFlat, true);
}

}  // namespace game
