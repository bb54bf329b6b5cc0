/*
 * Plays the break effect at the position of the struck flower piece.
 */
#include "game/Flower.h"

#include "engine/scene/Transform.h"
#include "game/FlowerPart.h"
#include "game/PropPiece.h"

namespace game {

void Flower::HitPart(FlowerPart& part) {
  PropPiece::PlayAt(vfxBreak, part.transform().position());
}

}  // namespace game
