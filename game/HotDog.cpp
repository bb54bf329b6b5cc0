/*
 * Plays the nice or break effect at the eaten or struck piece, which hides itself afterwards.
 */
#include "game/HotDog.h"

#include "engine/scene/Transform.h"
#include "game/HotDogPart.h"
#include "game/PropPiece.h"

namespace game {

void HotDog::Eat(HotDogPart& part) {
  PropPiece::PlayAt(vfxNice, part.transform().position());
}

void HotDog::HitPart(HotDogPart& part) {
  PropPiece::PlayAt(vfxBreak, part.transform().position());
}

}  // namespace game
