#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/CharacterType.h"

namespace engine {
class Animator;
class Collider;
class ParticleEffect;
}  // namespace engine

namespace fw {
class ApplicationController;
class GamePlayController;
}  // namespace fw

namespace game {

class Friend;
class MainGamePlayData;
class StageSection;

// One runner: the player's, steered by the character toggles, or the computer's. It shows one
// character view at a time and runs forward at the speed its section allows; a switch to the
// right character inside a transition zone boosts it and adds a friend.
class Player : public engine::Component {
 public:
  static constexpr float kFriendSpawnHeight = 2.4f;
  static constexpr float kFriendPopHeight = 0.5f;
  static constexpr float kFriendFollowDelay = 0.5f;
  static constexpr float kBoostFactor = 3.0f;
  static constexpr float kBoostDuration = 1.0f;

  Player() = default;
  // Copies the settings; the run-time state (friends, tweens, routines) starts afresh.
  Player(const Player& other);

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

  // Shows view `index` (a uniform pick with `random`); the same character again does nothing.
  // Inside a transition zone this is the zone's one chance at a perfect switch.
  void SwitchCharacter(int index, bool random);
  // Makes this the computer's runner: its chance follows the level, and it re-picks
  // periodically while a match is in play. ArgumentError for unusable chance settings.
  void SetIsAI();
  // (Re)starts the move routine; it ends on the first frame isCanMove is false.
  void StartMoveTask();
  static void SetIsCanMove(bool canMove) { isCanMove = canMove; }
  // Plays `name` on the current view's state machine; ArgumentOutOfRangeError without one.
  void SetAnimation(const std::string& name);
  void HitRightShow();
  void HitWrongShow() {}
  // The computer's pick for a section of `matchTarget`: right with aiProbability, otherwise a
  // view from 1 to views - 2 other than the target.
  void AIChoose(CharacterType matchTarget);
  // Makes, at lobby entry, the friends a race on `lane` can give: one per active transition zone,
  // kept inactive until a perfect switch calls on them, so the race itself allocates no friend.
  // Friends beyond these are still made on demand. Destroyed with the runner.
  void PrepareFriends(const std::vector<engine::Ref<StageSection>>& lane);

  void OnCreated() override;
  void OnDestroyed() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Enumerator MoveRunner();
  engine::Enumerator AIKeepChoose();
  // Effects and animation for the section the runner is on and the character it shows.
  void ShowSection();
  void PerfectSwitch();
  void AddFriend();
  // A prepared friend placed at `spawn` and woken up, or a new copy of friendTemplate there.
  Friend& TakeFriend(engine::Vector3 spawn);
  void EnterGoal();
  void EnterSection(engine::Collider& section);
  void EnterPerfectZone(engine::Collider& zone);
  int viewCount() const { return static_cast<int>(characterView.size()); }
  // The match controller of the injected application controller, or nullptr.
  fw::GamePlayController* MatchController() const;

  engine::Tween boostTween_;
  engine::RoutineHandle moveTask_;
  engine::RoutineHandle keepChooseTask_;
  std::vector<engine::Ref<Friend>> spareFriends_;  // inactive, taken from the back
};

}  // namespace game
