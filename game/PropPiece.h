#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "game/CharacterType.h"
#include "game/Player.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace game {

// What the prop pieces share: finding the runner that entered, the prop a piece belongs to and
// the effects and renderers they show or hide.
class PropPiece {
 public:
  // The runner whose collider entered, or nullptr when the collider is not tagged "Player" or
  // carries no runner.
  static Player* RunnerIn(engine::Collider& other);

  // Moves the effect to `position` and plays it; a missing effect is skipped.
  static void PlayAt(const engine::Ref<engine::ParticleEffect>& effect, engine::Vector3 position);

  static void SetShown(const engine::Ref<engine::MeshRenderer>& renderer, bool shown);

  // The renderer on the piece's own object, else the first one below it.
  static engine::MeshRenderer* RendererOf(const engine::Component& piece);

  // The runner's reaction and the prop's call for one entry of a hot dog, ball or football piece:
  // on a match `HitRightShow`, the animation and `rightHit`, otherwise `HitWrongShow` and the
  // prop's `HitPart`. The prop is the nearest ancestor of the piece, or the piece, carrying a
  // Prop. Returns whether the runner matched, or nothing when no runner entered or the piece did
  // not survive the runner's reaction.
  template <class Prop, class Piece>
  static std::optional<bool> React(Piece& piece, engine::Collider& other,
                                   std::string_view animation, void (Prop::*rightHit)(Piece&)) {
    Player* runner = RunnerIn(other);
    if (runner == nullptr) return std::nullopt;
    const engine::Ref<Piece> self(piece);
    const engine::Ref<Player> who(runner);
    const bool match = runner->characterType == piece.characterType;
    if (match) {
      runner->HitRightShow();
      if (who) who->SetAnimation(std::string(animation));
    } else {
      runner->HitWrongShow();
    }
    if (!self) return std::nullopt;
    if (Prop* prop = piece.template GetComponentInParent<Prop>()) {
      if (match) {
        (prop->*rightHit)(piece);
      } else {
        prop->HitPart(piece);
      }
    }
    if (!self) return std::nullopt;
    return match;
  }
};
}  // namespace game
