/*
 * Describes the runner and the friend that follows it to the type registry, one helper for each.
 * The runner's entry mixes injected references, tuning values, running state and callable methods,
 * all reachable by name afterwards. Both helpers write to the registry they are given and keep
 * nothing themselves. RegisterTypes calls this after the stage types, so MainGamePlayData is
 * already registered when Player is described.
 */
#include "game/RegisterRunnerTypes.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/registry/TypeRegistry.h"
#include "framework/ApplicationController.h"
#include "framework/InjectAttribute.h"
#include "game/Friend.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"

namespace game {

namespace {

void RegisterPlayer(engine::TypeRegistry& registry) {
  // Two fields are injected, and each has its own Mark directly behind it. One Mark does not cover
  // both, so moving either field means moving its Mark too. isCanMove and SetIsCanMove use the
  // static calls because they belong to the class: there is one value for all Player objects, the
  // AI runner included. The address of a static member is an ordinary pointer, not a pointer to
  // member, so it is registered apart from the per-object fields.
  registry.Class<Player>("VandrelGames.Player")
      .Base<engine::Component>()
      .Field("applicationController", &Player::applicationController)
      .Mark(fw::InjectAttribute{})
      .Field("mainGamePlayData", &Player::mainGamePlayData)
      .Mark(fw::InjectAttribute{})
      .Field("isAI", &Player::isAI)
      .Field("characterType", &Player::characterType)
      .Field("characterView", &Player::characterView)
      .Field("characterViewRoot", &Player::characterViewRoot)
      .Field("characterViewStateMachines", &Player::characterViewStateMachines)
      .Field("vfxSwitchCharacter", &Player::vfxSwitchCharacter)
      .Field("vfxHitSparkleArea", &Player::vfxHitSparkleArea)
      .Field("vfxHeartExplosion", &Player::vfxHeartExplosion)
      .Field("vfxStunned", &Player::vfxStunned)
      .Field("vfxPerfect", &Player::vfxPerfect)
      .Field("vfxFriendPop", &Player::vfxFriendPop)
      .Field("vfxSuckAir", &Player::vfxSuckAir)
      .Field("friendTemplate", &Player::friendTemplate)
      .Field("friendList", &Player::friendList)
      .Field("friendSeats", &Player::friendSeats)
      .StaticField("isCanMove", &Player::isCanMove)
      .Field("moveSpeedDefult", &Player::moveSpeedDefult)
      .Field("moveSpeedSlow", &Player::moveSpeedSlow)
      .Field("moveSpeed", &Player::moveSpeed)
      .Field("currentStageCharacterType", &Player::currentStageCharacterType)
      .Field("transitionZonneType", &Player::transitionZonneType)
      .Field("isInTransitionZone", &Player::isInTransitionZone)
      .Field("aiProbability", &Player::aiProbability)
      .Field("aiProbabilityBase", &Player::aiProbabilityBase)
      .Field("aiProbabilityMax", &Player::aiProbabilityMax)
      .Field("aiProbabilityLevelUpSpeed", &Player::aiProbabilityLevelUpSpeed)
      .Field("aiKeepChooseInterval", &Player::aiKeepChooseInterval)
      .Field("aiKeepChoose", &Player::aiKeepChoose)
      .Method("SwitchCharacter", &Player::SwitchCharacter)
      .Method("SetIsAI", &Player::SetIsAI)
      .Method("StartMoveTask", &Player::StartMoveTask)
      .StaticMethod("SetIsCanMove", &Player::SetIsCanMove)
      .Method("SetAnimation", &Player::SetAnimation)
      .Method("HitRightShow", &Player::HitRightShow)
      .Method("HitWrongShow", &Player::HitWrongShow)
      .Method("AIChoose", &Player::AIChoose);
}

void RegisterFriend(engine::TypeRegistry& registry) {
  // Friend has no injected fields, so followTarget and stateMachine carry no Mark here, unlike the
  // two marked references of Player.
  registry.Class<Friend>("VandrelGames.Friend")
      .Base<engine::Component>()
      .Field("followTarget", &Friend::followTarget)
      .Field("followSpeed", &Friend::followSpeed)
      .Field("isFollowing", &Friend::isFollowing)
      .Field("stateMachine", &Friend::stateMachine)
      .Method("GenerateShow", &Friend::GenerateShow);
}

}  // namespace

void RegisterRunnerTypes(engine::TypeRegistry& registry) {
  RegisterPlayer(registry);
  RegisterFriend(registry);
}

}  // namespace game
