#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/CharacterType.h"

namespace engine {
class Animator;
class ParticleEffect;
}  // namespace engine

namespace fw {
class ApplicationController;
}

namespace game {

class Friend;
class MainGamePlayData;

// One runner: the player's, steered by the character toggles, or the computer's. It shows one
// character view at a time and runs forward at the speed its section allows; a switch to the
// right character inside a transition zone boosts it and adds a friend.
class Player : public engine::Component {
 public:
  engine::Ref<fw::ApplicationController> applicationController;  // injection point
  engine::Ref<MainGamePlayData> mainGamePlayData;                // injection point
  bool isAI = false;
  CharacterType characterType = CharacterType::Nose;
  std::vector<engine::Ref<engine::SceneObject>> characterView;  // one per CharacterType value
  engine::Ref<engine::Transform> characterViewRoot;
  std::vector<engine::Ref<engine::Animator>> characterViewStateMachines;
  engine::Ref<engine::ParticleEffect> vfxSwitchCharacter;
  engine::Ref<engine::ParticleEffect> vfxHitSparkleArea;
  engine::Ref<engine::ParticleEffect> vfxHeartExplosion;
  engine::Ref<engine::ParticleEffect> vfxStunned;
  engine::Ref<engine::ParticleEffect> vfxPerfect;
  engine::Ref<engine::ParticleEffect> vfxFriendPop;
  engine::Ref<engine::ParticleEffect> vfxSuckAir;
  engine::Tween rightTween;
  engine::Ref<Friend> friendTemplate;
  std::vector<engine::Ref<Friend>> friendList;
  std::vector<engine::Ref<engine::Transform>> friendSeats;
  static inline bool isCanMove = false;
  float moveSpeedDefult = 6.0f;
  float moveSpeedSlow = 4.0f;
  float moveSpeed = 0.0f;
  CharacterType currentStageCharacterType = CharacterType::Empty;
  CharacterType transitionZonneType = CharacterType::Empty;
  bool isInTransitionZone = false;
  float aiProbability = 0.0f;
  float aiProbabilityBase = 0.35f;
  float aiProbabilityMax = 0.65f;
  float aiProbabilityLevelUpSpeed = 0.02f;
  float aiKeepChooseInterval = 2.0f;
  bool aiKeepChoose = false;

  void SwitchCharacter(int index, bool random);
  void SetIsAI();
  void StartMoveTask();
  static void SetIsCanMove(bool canMove) { isCanMove = canMove; }
  void SetAnimation(const std::string& name);
  void HitRightShow();
  void HitWrongShow() {}
  void AIChoose(CharacterType matchTarget);
};

}  // namespace game
