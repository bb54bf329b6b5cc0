/*
 * Turns a runner's contact with a flower into one of two outcomes. A matching type sends each
 * piece on a delayed flight, built from a shrink tween and a move tween; a mismatch hides them all
 * at once. The callbacks outlive the contact, so they hold references and test them before use.
 */
#include "game/FlowerPart.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/Flower.h"
#include "game/Player.h"
#include "game/PropPiece.h"

namespace game {

void FlowerPart::OnTriggerEnter(engine::Collider& other) {
  Player* runner = PropPiece::RunnerIn(other);
  if (runner == nullptr) return;
  if (runner->characterType == characterType) {
    Suck(*runner);
  } else {
    Break(*runner);
  }
}

void FlowerPart::Break(Player& runner) {
  // HitWrongShow and HitPart run code of other classes, after which this part may be gone; self is
  // tested before members are read again.
  const engine::Ref<FlowerPart> self(this);
  runner.HitWrongShow();
  if (!self) return;
  if (Flower* flower = GetComponentInParent<Flower>()) flower->HitPart(*this);
  if (!self) return;
  for (const auto& piece : singlePart) PropPiece::SetShown(piece, false);
}

void FlowerPart::Suck(Player& runner) {
  const engine::Ref<FlowerPart> self(this);
  const engine::Ref<Player> who(runner);
  runner.SetAnimation("Fall");
  if (who && who->vfxSuckAir) who->vfxSuckAir->Play();
  if (!self || !who) return;
  const engine::Transform& at = who->transform();
  // Taken once at contact, so later pieces fly to the same point even if the runner has moved on.
  const engine::Vector3 goal = at.position() + at.forward() * kFlightAhead;
  for (std::size_t i = 0; i < singlePart.size(); ++i) {
    // An empty slot still draws a spin and keeps its place in the timing: slot 2 starts at 0.3 s
    // even when slot 1 is empty.
    const engine::Vector3 spin = engine::Random::insideUnitSphere();
    if (singlePart[i]) Fly(singlePart[i], goal, static_cast<float>(i) * kFlightStagger, spin, who);
  }
}

void FlowerPart::Fly(const engine::Ref<engine::MeshRenderer>& piece, engine::Vector3 goal,
                     float delay, engine::Vector3 spin, const engine::Ref<Player>& runner) {
  engine::Transform& moved = piece->transform();
  const engine::Ref<engine::Transform> spun(moved);
  // The shrink is made now and starts with the move, so the flight allocates nothing later. It
  // tweens a factor of the local scale the piece has when the move starts (its end is taken
  // then, not at the contact).
  auto base = std::make_shared<engine::Vector3>(moved.localScale());
  // The factor runs from 1 to 0.3, so a local scale of 2 ends at 0.6.
  engine::Tweens::To([] { return 1.0f; },
                     [spun, base](float factor) {
                       if (spun) spun->SetLocalScale(*base * factor);
                     },
                     kFlightShrink, kFlightTime)
      .SetDelay(delay)
      .SetTarget(moved)
      .OnStart([spun, base] {
        if (spun) *base = spun->localScale();
      });
  engine::Tweens::Move(moved, goal, kFlightTime)
      .SetDelay(delay)
      .OnUpdate([spun, spin] {
        if (spun) spun->Rotate(spin * kFlightSpin, engine::Space::World);
      })
      .OnComplete([piece, runner] {
        PropPiece::SetShown(piece, false);
        if (runner) runner->HitRightShow();
      });
}

}  // namespace game
