/*
 * Plays the kick or break effect where the struck football is; the football changes its own look.
 */
#include "game/Footballs.h"

#include "engine/scene/Transform.h"
#include "game/FootballSingle.h"
#include "game/PropPiece.h"

namespace game {

void Footballs::Slap(FootballSingle& part) {
  PropPiece::PlayAt(vfxSlap, part.transform().position());
}

void Footballs::HitPart(FootballSingle& part) {
  PropPiece::PlayAt(vfxBreak, part.transform().position());
}

}  // namespace game
