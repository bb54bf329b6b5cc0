/*
 * Moves a runner down the lane, swaps the character it shows, and reacts to the goal, section and
 * transition-zone triggers it meets. The triggers write the section and zone state.
 * SwitchCharacter reads it to pick effects and to turn a zone into a boost and a friend, and
 * MoveRunner reads the section each frame to pick the speed. The computer's runner goes through
 * the same SwitchCharacter, reached from AIChoose on zone entry or from a timed routine. OnCreated
 * has to fill the state machines before a switch or section sets an animation.
 */
#include "game/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/tween/Tweens.h"
#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "game/Friend.h"
#include "game/MainGamePlayData.h"
#include "game/StageSection.h"
#include "utility/GlobalTimer.h"

namespace game {

namespace {

constexpr const char* kGoalTag = "Goal";
constexpr const char* kSectionTag = "StageSection";
constexpr const char* kPerfectZoneTag = "PerfectZone";
// A wrong pick draws from 1 to views - 2, which must hold a value besides the target.
constexpr int kMinimumAIViews = 4;
constexpr engine::Vector3 kPunch{0.1f, 0.1f, 0.1f};
constexpr float kPunchDuration = 0.5f;
constexpr int kPunchVibrato = 6;
constexpr float kPunchElasticity = 1.0f;
// Enough digits for any float, without the noise of a double's.
constexpr int kPercentDigits = 7;

void Play(const engine::Ref<engine::ParticleEffect>& effect) {
  if (effect) effect->Play();
}

void Stop(const engine::Ref<engine::ParticleEffect>& effect) {
  if (effect) effect->Stop();
}

// NaN, infinity and negative speeds all fail; 0 passes.
bool Usable(float speed) {
  return std::isfinite(speed) && speed >= 0.0f;
}

// The section whose transition zone this trigger is: the trigger sits two levels below it.
StageSection* SectionOfZone(engine::Collider& zone) {
  // Both levels are checked, so a zone at the root of the scene, or one level below it, gives
  // nullptr rather than a null dereference.
  engine::Transform* parent = zone.transform().parent();
  engine::Transform* root = parent != nullptr ? parent->parent() : nullptr;
  return root != nullptr ? root->sceneObject().GetComponent<StageSection>() : nullptr;
}

}  // namespace

// Fields left out of this list start at their defaults, so a new setting must be added here by
// hand. The friend lists must stay out, or two runners would each destroy the same friends in
// OnDestroyed. A copy of the computer's runner keeps isAI and its chance, but re-picks on a timer
// only after SetIsAI is called on it.
Player::Player(const Player& other)
    : Component(other),
      applicationController(other.applicationController),
      mainGamePlayData(other.mainGamePlayData),
      isAI(other.isAI),
      characterType(other.characterType),
      characterView(other.characterView),
      characterViewRoot(other.characterViewRoot),
      characterViewStateMachines(other.characterViewStateMachines),
      vfxSwitchCharacter(other.vfxSwitchCharacter),
      vfxHitSparkleArea(other.vfxHitSparkleArea),
      vfxHeartExplosion(other.vfxHeartExplosion),
      vfxStunned(other.vfxStunned),
      vfxPerfect(other.vfxPerfect),
      vfxFriendPop(other.vfxFriendPop),
      vfxSuckAir(other.vfxSuckAir),
      friendTemplate(other.friendTemplate),
      friendSeats(other.friendSeats),
      moveSpeedDefult(other.moveSpeedDefult),
      moveSpeedSlow(other.moveSpeedSlow),
      moveSpeed(other.moveSpeed),
      currentStageCharacterType(other.currentStageCharacterType),
      transitionZonneType(other.transitionZonneType),
      isInTransitionZone(other.isInTransitionZone),
      aiProbability(other.aiProbability),
      aiProbabilityBase(other.aiProbabilityBase),
      aiProbabilityMax(other.aiProbabilityMax),
      aiProbabilityLevelUpSpeed(other.aiProbabilityLevelUpSpeed),
      aiKeepChooseInterval(other.aiKeepChooseInterval),
      aiKeepChoose(other.aiKeepChoose) {}

void Player::OnCreated() {
  characterViewStateMachines.clear();
  characterViewStateMachines.reserve(characterView.size());
  for (const engine::Ref<engine::SceneObject>& view : characterView) {
    // A missing view still adds a null entry, so that index i here stays the state machine of view
    // i; SetAnimation relies on that match.
    characterViewStateMachines.emplace_back(
        view ? view->GetComponentInChildren<engine::Animator>(true) : nullptr);
  }
  // Bound now, while the runner is made, rather than at a view's first showing mid-race.
  for (const engine::Ref<engine::Animator>& stateMachine : characterViewStateMachines) {
    if (stateMachine) stateMachine->Rebind();
  }
}

void Player::OnDestroyed() {
  // A friend is in one list at a time, because TakeFriend pops it from the spares before AddFriend
  // lists it. The test below skips friends already destroyed elsewhere.
  for (const auto* friends : {&friendList, &spareFriends_}) {
    for (const engine::Ref<Friend>& buddy : *friends) {
      if (buddy) engine::Destroy(buddy->sceneObject());
    }
  }
}

void Player::PrepareFriends(const std::vector<engine::Ref<StageSection>>& lane) {
  // Without a template the perfect switch reports it, as before.
  if (!friendTemplate) return;
  // Counts the zones active at the moment of the call; null sections and sections without a zone
  // are passed over.
  const auto zones = static_cast<std::size_t>(
      std::count_if(lane.begin(), lane.end(), [](const engine::Ref<StageSection>& section) {
        return section && section->perfectZone && section->perfectZone->activeSelf();
      }));
  // Adds room for one friend per zone to what the list already holds, so AddFriend need not
  // reallocate it mid-race.
  friendList.reserve(friendList.size() + zones);
  spareFriends_.reserve(spareFriends_.size() + zones);
  transform().ReserveChildren(static_cast<int>(zones));  // each friend starts as a child
  // Tops the spares up to the zone count instead of adding that many: with 2 left over and 5
  // zones, 3 are made.
  while (spareFriends_.size() < zones) {
    Friend& buddy = engine::SceneObject::Instantiate(*friendTemplate, transform().position(),
                                                     engine::Quaternion::identity());
    buddy.sceneObject().SetActive(false);
    spareFriends_.emplace_back(buddy);
  }
}

void Player::SwitchCharacter(int index, bool random) {
  if (viewCount() == 0) {
    throw engine::InvalidOperationError("Runner '" + name() + "' has no character views");
  }
  if (random) index = engine::Random::Range(0, viewCount());
  // Returns before the zone flag is touched, so choosing the character already shown does not use
  // up the zone's chance.
  if (index == static_cast<int>(characterType)) return;
  // With five views, 9 becomes 4 and -1 becomes 0.
  index = std::clamp(index, 0, viewCount() - 1);
  for (int i = 0; i < viewCount(); ++i) {
    if (characterView[i]) characterView[i]->SetActive(i == index);
  }
  // Must be set before ShowSection and the zone test, since both compare against it and
  // SetAnimation uses it as an index.
  characterType = static_cast<CharacterType>(index);
  Play(vfxSwitchCharacter);
  ShowSection();
  if (!isInTransitionZone) return;
  // Cleared whether the switch is right or wrong: in a zone of character 2, going to 3 and then to
  // 2 earns nothing until a zone is entered again.
  isInTransitionZone = false;
  if (transitionZonneType == characterType) PerfectSwitch();
}

void Player::ShowSection() {
  // Stopped before the choice below, so effects of the former section or character do not run on
  // beside the new ones. On Empty none is started and the animation stays as it was.
  Stop(vfxHitSparkleArea);
  Stop(vfxStunned);
  Stop(vfxSuckAir);
  if (currentStageCharacterType == CharacterType::Empty) return;
  if (currentStageCharacterType == characterType) {
    Play(vfxHitSparkleArea);
    SetAnimation("Running");
  } else {
    Play(vfxStunned);
    SetAnimation("Drunk");
  }
}

void Player::PerfectSwitch() {
  // Ends a boost still running, so that two tweens do not write moveSpeed at once.
  boostTween_.Kill();
  // The lambdas test this reference on each call, so a tween that outlives the runner does not
  // touch it.
  const engine::Ref<Player> self(this);
  // With the default speed of 6 the boost starts at 3 * 6 = 18 and eases back to 6 within one
  // second.
  boostTween_ = engine::Tweens::To([self] { return self ? self->moveSpeed : 0.0f; },
                                   [self](float speed) {
                                     if (self) self->moveSpeed = speed;
                                   },
                                   moveSpeedDefult, kBoostDuration)
                    .From(kBoostFactor * moveSpeedDefult)
                    .SetTarget(*this);
  Play(vfxPerfect);
  AddFriend();
}

void Player::AddFriend() {
  if (!friendTemplate) {
    throw engine::NullReferenceError("Runner '" + name() + "' has no friend template");
  }
  const engine::Vector3 spawn = transform().position() + engine::Vector3(0, kFriendSpawnHeight, 0);
  Friend& buddy = TakeFriend(spawn);
  friendList.emplace_back(buddy);
  buddy.transform().SetParent(&transform(), true);
  if (!friendSeats.empty()) {
    // The new friend is already counted, so the first gets seat 0 and the subtraction cannot wrap.
    // Later friends share the last seat: with 3 seats, the fifth gets min(5, 3) - 1 = 2.
    const std::size_t seat = std::min(friendList.size(), friendSeats.size()) - 1;
    buddy.Follow(friendSeats[seat], kFriendFollowDelay);
  }
  buddy.GenerateShow();
  if (vfxFriendPop) {
    vfxFriendPop->transform().SetPosition(spawn + engine::Vector3(0, kFriendPopHeight, 0));
    vfxFriendPop->Play();
  }
}

Friend& Player::TakeFriend(engine::Vector3 spawn) {
  while (!spareFriends_.empty()) {
    const engine::Ref<Friend> spare = spareFriends_.back();
    spareFriends_.pop_back();
    if (!spare) continue;  // destroyed by someone else
    // Placed before it is woken, so it does not show up where PrepareFriends left it.
    spare->transform().SetPositionAndRotation(spawn, engine::Quaternion::identity());
    spare->sceneObject().SetActive(true);
    return *spare;
  }
  return engine::SceneObject::Instantiate(*friendTemplate, spawn, engine::Quaternion::identity());
}

void Player::SetAnimation(const std::string& name) {
  // A negative character value becomes a huge size_t and fails the same range test as one that is
  // too large.
  const auto index = static_cast<std::size_t>(characterType);
  if (index >= characterViewStateMachines.size() || !characterViewStateMachines[index]) {
    throw engine::ArgumentOutOfRangeError("Runner '" + this->name() +
                                          "' has no animation state machine for character " +
                                          std::to_string(static_cast<int>(characterType)));
  }
  characterViewStateMachines[index]->Play(name);
}

void Player::HitRightShow() {
  // The punch is built once and kept by SetAutoKill(false); a further hit restarts it instead of
  // stacking a second punch on an already changed scale.
  if (rightTween.IsActive()) {
    rightTween.Restart();
  } else if (characterViewRoot) {
    rightTween = engine::Tweens::PunchScale(*characterViewRoot, kPunch, kPunchDuration,
                                            kPunchVibrato, kPunchElasticity)
                     .SetEase(engine::Ease::OutQuad)
                     .SetAutoKill(false);
  }
  Play(vfxHeartExplosion);
}

void Player::StartMoveTask() {
  // Checked before any movement, because a single NaN or infinite step would spoil the position
  // for good.
  if (!Usable(moveSpeedDefult) || !Usable(moveSpeedSlow)) {
    throw engine::ArgumentError("Runner '" + name() + "' needs finite move speeds of 0 or more");
  }
  // Two routines running together would move the runner twice per frame.
  StopRoutine(moveTask_);
  moveTask_ = StartRoutine(MoveRunner());
}

engine::Enumerator Player::MoveRunner() {
  // isCanMove is static, so clearing it ends the movement of every runner. Setting it again does
  // not revive an ended routine; StartMoveTask has to be called anew.
  while (isCanMove) {
    engine::Transform& body = transform();
    // The step uses the speed left from before, and the choice below serves the next step. A value
    // that boostTween_ writes in between therefore replaces that choice, which is how the boost
    // takes effect. A fresh runner with moveSpeed 0 stays put in its first step.
    body.SetPosition(body.position() +
                     engine::Vector3::forward() * (moveSpeed * util::GlobalTimer::deltaTime()));
    const bool matching = currentStageCharacterType == CharacterType::Empty ||
                          currentStageCharacterType == characterType;
    moveSpeed = matching ? moveSpeedDefult : moveSpeedSlow;
    co_yield nullptr;
  }
}

void Player::SetIsAI() {
  // The clamp below needs its lower bound to be no greater than its upper one; otherwise its
  // behaviour is undefined.
  if (!std::isfinite(aiProbabilityBase) || !std::isfinite(aiProbabilityMax) ||
      !std::isfinite(aiProbabilityLevelUpSpeed) || aiProbabilityBase > aiProbabilityMax) {
    throw engine::ArgumentError("Runner '" + name() +
                                "' needs finite chances with the base at most the maximum");
  }
  // Written as a negated comparison so that NaN is refused too.
  if (!(aiKeepChooseInterval > 0.0f)) {
    throw engine::ArgumentError("Runner '" + name() + "' needs a re-pick interval above 0");
  }
  if (!mainGamePlayData) {
    throw engine::NullReferenceError("Runner '" + name() +
                                     "' has no match logic to read the level");
  }
  isAI = true;
  const float level = static_cast<float>(mainGamePlayData->CurrentLevel());
  // With the defaults, level 5 gives 0.35 + 0.02 * 5 = 0.45, and from level 15 on the chance stays
  // at 0.65.
  aiProbability = std::clamp(aiProbabilityBase + aiProbabilityLevelUpSpeed * level,
                             aiProbabilityBase, aiProbabilityMax);
  engine::Log::Info("aiProbability：" +
                        engine::Application::numberFormat().FormatGeneral(
                            static_cast<double>(aiProbability * 100.0f), kPercentDigits) +
                        "%",
                    this);
  // Set before the routine starts, since AIKeepChoose ends once it finds this false. Stopping the
  // old routine keeps a second SetIsAI call from leaving two of them re-picking.
  aiKeepChoose = true;
  StopRoutine(keepChooseTask_);
  keepChooseTask_ = StartRoutine(AIKeepChoose());
}

void Player::AIChoose(CharacterType matchTarget) {
  if (viewCount() < kMinimumAIViews) {
    throw engine::InvalidOperationError("The computer's runner '" + name() +
                                        "' needs at least four character views");
  }
  const int target = static_cast<int>(matchTarget);
  int pick = target;
  // With a chance of 0.45, a draw of 0.3 keeps the target and 0.8 makes a wrong pick. The upper
  // bound of Range is exclusive, so five views give 1, 2 or 3; for target 2 the loop repeats until
  // it gets 1 or 3. View 0 and the last view are not used as wrong picks.
  if (engine::Random::value() > aiProbability) {
    do {
      pick = engine::Random::Range(1, viewCount() - 1);
    } while (pick == target);
  }
  SwitchCharacter(pick, false);
}

engine::Enumerator Player::AIKeepChoose() {
  while (aiKeepChoose) {
    // The wait comes first, and the match is looked up after it, because play may have ended in
    // the meantime.
    co_yield engine::WaitSeconds{aiKeepChooseInterval};
    const fw::GamePlayController* match = MatchController();
    // Off the track there is no section to match.
    if (match != nullptr && match->isGaming() &&
        currentStageCharacterType != CharacterType::Empty &&
        currentStageCharacterType != characterType) {
      AIChoose(currentStageCharacterType);
    }
  }
}

fw::GamePlayController* Player::MatchController() const {
  return applicationController ? applicationController->GetGamePlayController() : nullptr;
}

void Player::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(kGoalTag)) {
    EnterGoal();
  } else if (other.CompareTag(kSectionTag)) {
    EnterSection(other);
  } else if (other.CompareTag(kPerfectZoneTag)) {
    EnterPerfectZone(other);
  }
}

void Player::OnTriggerStay(engine::Collider& other) {
  if (!other.CompareTag(kSectionTag)) return;
  if (const StageSection* section = other.GetComponent<StageSection>()) {
    // Updates the field alone, without ShowSection: the speed and the computer's timed re-pick
    // follow it, but effects and animation are not restarted on each stay call.
    currentStageCharacterType = section->characterType;
  }
}

void Player::OnTriggerExit(engine::Collider& other) {
  // transitionZonneType may keep its old value, as SwitchCharacter reads it only while this flag
  // is set.
  if (other.CompareTag(kPerfectZoneTag)) isInTransitionZone = false;
}

void Player::EnterGoal() {
  fw::GamePlayController* match = MatchController();
  if (match == nullptr) {
    engine::Log::Error("Runner '" + name() + "' reached the goal without a match to end", this);
    return;
  }
  // The first runner home decides the match; a later one changes nothing.
  if (!match->isGaming()) return;
  // The result is the player's, so the computer's runner coming home first counts as a failed
  // game.
  if (isAI) {
    match->FailedGamePlay();
  } else {
    match->SuccessGamePlay();
  }
}

void Player::EnterSection(engine::Collider& trigger) {
  const StageSection* section = trigger.GetComponent<StageSection>();
  if (section == nullptr) {
    engine::Log::Warning("A trigger tagged StageSection has no StageSection", &trigger);
    return;
  }
  // Passing into another section of the same character does not restart the effects and animation.
  if (section->characterType == currentStageCharacterType) return;
  currentStageCharacterType = section->characterType;
  ShowSection();
}

void Player::EnterPerfectZone(engine::Collider& zone) {
  // This flag and transitionZonneType must both be set before AIChoose, whose switch reads them at
  // once and clears the flag.
  isInTransitionZone = true;
  const StageSection* section = SectionOfZone(zone);
  if (section == nullptr) {
    // Overwrites the type of an earlier zone, which could otherwise make the next switch count as
    // perfect.
    transitionZonneType = CharacterType::Empty;
    engine::Log::Warning("A trigger tagged PerfectZone has no StageSection two levels up", &zone);
    return;
  }
  transitionZonneType = section->characterType;
  if (isAI) AIChoose(transitionZonneType);
}

}  // namespace game
