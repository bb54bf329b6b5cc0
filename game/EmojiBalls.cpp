/*
 * Plays the slap or break effect where the struck ball is; hiding the ball is left to the ball.
 */
#include "game/EmojiBalls.h"

#include "engine/scene/Transform.h"
#include "game/EmojiBallSingle.h"
#include "game/PropPiece.h"

namespace game {

void EmojiBalls::Slap(EmojiBallSingle& part) {
  PropPiece::PlayAt(vfxSlap, part.transform().position());
}

void EmojiBalls::HitPart(EmojiBallSingle& part) {
  PropPiece::PlayAt(vfxBreak, part.transform().position());
}

}  // namespace game
