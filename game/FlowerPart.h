#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/CharacterType.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Player;

// The trigger of a flower. A runner of its type sniffs the pieces in: they fly one after
// another to a point just ahead of the runner, shrinking and spinning, and each arrival is a
// correct hit. Any other runner breaks the flower and every piece vanishes at once.
class FlowerPart : public engine::Component {
 public:
  static constexpr float kFlightAhead = 3.0f;     // units ahead of the runner at contact
  static constexpr float kFlightTime = 0.2f;      // seconds of each piece's flight
  static constexpr float kFlightStagger = 0.15f;  // seconds between the pieces' starts
  static constexpr float kFlightShrink = 0.3f;    // the scale a piece shrinks to
  static constexpr float kFlightSpin = 3.0f;      // degrees per update along the spin direction

  CharacterType characterType = CharacterType::Nose;
  std::vector<engine::Ref<engine::MeshRenderer>> singlePart;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Break(Player& runner);
  void Suck(Player& runner);
  // Flies one piece to `goal` after `delay`; its arrival hides it and rewards the runner.
  static void Fly(const engine::Ref<engine::MeshRenderer>& piece, engine::Vector3 goal, float delay,
                  engine::Vector3 spin, const engine::Ref<Player>& runner);
};

}  // namespace game
