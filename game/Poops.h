#pragma once

#include <vector>

#include "engine/animation/Curve.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

class MainGamePlayData;
class Player;

// A cluster of small pieces that hovers, bobbing, a little ahead of its runner in the lobby and
// hops one piece at a time. Once `stopTracing` is set it stays where it is and keeps hopping.
class Poops : public engine::Component {
 public:
  static constexpr float kHopTime = 0.5f;  // seconds of one hop

  engine::Ref<MainGamePlayData> mainGamePlayData;  // injection point
  std::vector<engine::Ref<engine::Transform>> poop;
  bool isAI = false;
  float defaultPlayerDistanceZ = -2.5f;
  engine::Curve jumpCurve;
  engine::Curve traceWaveCurve;
  float traceWaveIntensity = 1.0f;
  float traceWaveTime = 1.0f;
  float traceWaveSpeed = 1.0f;
  bool stopTracing = false;
  engine::Ref<Player> target;
  bool isRandomJump = false;
  float jumpIntervel = 0.7f;
  engine::Vector2 jumpHeight{0.0f, 1.0f};

  // Follows the match logic's computer runner (isAI) or its player runner, stands in front of
  // it at once, and starts hopping.
  void Reset();
  // Sets isRandomJump and starts another hop routine (which ends at once when inactive).
  void RandomJump(bool active);

  void OnCreated() override;
  void OnFrameStep() override;
  void OnDestroyed() override;

 private:
  // The kept hop tween of each piece, restarted for every hop; a copy starts without them.
  struct Hops {
    Hops() = default;
    Hops(const Hops&) {}
    Hops& operator=(const Hops&) { return *this; }
    std::vector<engine::Tween> tweens;
    std::vector<float> heights;
  };

  // Settings that would poison the motion or the hop loop are logged and set to their defaults.
  void CheckSettings();
  void Place(float wave);
  void Hop();
  engine::Tween MakeHop(std::size_t index);
  static engine::Enumerator HopRoutine(engine::Ref<Poops> self);

  Hops hops_;
};

}  // namespace game
