#include <limits>

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/Poops.h"

namespace game {

namespace {

template <class T>
void DestroyObjectOf(const engine::Ref<T>& component) {
  if (component) engine::Destroy(component->sceneObject());
}

template <class T>
T& Place(const engine::Ref<T>& original, engine::Vector3 position) {
  return engine::SceneObject::Instantiate(*original, position, engine::Quaternion::identity());
}

}  // namespace

void MainGamePlayData::Init() {}

void MainGamePlayData::OnEnterLobby() {
  if (!playerTemplate) throw engine::NullReferenceError("OnEnterLobby: playerTemplate is not set");
  if (!poopsTemplate) throw engine::NullReferenceError("OnEnterLobby: poopsTemplate is not set");
  isWinButtonClicked = false;
  if (!currentSectionList.empty()) CleanStage();
  const CharacterType first = GenerateStage();
  PlaceRunners(first);
  player->PrepareFriends(currentSectionList);
  aiPlayer->PrepareFriends(currentAISectionList);
  PlaceHoppingGroups();
}

void MainGamePlayData::PlaceRunners(CharacterType first) {
  DestroyObjectOf(player);
  DestroyObjectOf(aiPlayer);
  player = &Place(playerTemplate, {0.0f, 0.0f, playerStartZ_});
  player->SwitchCharacter(static_cast<int>(first), false);
  aiPlayer = &Place(playerTemplate, {aiStageX_, 0.0f, playerStartZ_});
  aiPlayer->SwitchCharacter(static_cast<int>(first), false);
  aiPlayer->SetIsAI();
}

void MainGamePlayData::PlaceHoppingGroups() {
  DestroyObjectOf(poops);
  DestroyObjectOf(aiPoops);
  poops = &Place(poopsTemplate, engine::Vector3{});
  poops->Reset();
  aiPoops = &Place(poopsTemplate, engine::Vector3{});
  aiPoops->isAI = true;
  aiPoops->Reset();
}

void MainGamePlayData::OnGameValueReset() {
  resultEnd = false;
}

engine::Enumerator MainGamePlayData::OnEnterGame() {
  Player::SetIsCanMove(true);
  for (const engine::Ref<Player>& runner : {player, aiPlayer}) {
    if (runner) runner->StartMoveTask();
  }
  for (const engine::Ref<Poops>& group : {poops, aiPoops}) {
    if (group) group->stopTracing = true;
  }
  co_return;
}

engine::Enumerator MainGamePlayData::GamePlay() {
  while (true) {
    // A runner destroyed elsewhere leaves the last progress standing.
    if (player) {
      const float z = player->transform().position().z;
      progress_ = engine::Mathf::InverseLerp(playerRange_.x, playerRange_.y, z);
    }
    co_yield nullptr;
  }
}

void MainGamePlayData::OnLeaveGame() {}

void MainGamePlayData::OnGameSuccess() {
  const int level = CurrentLevel();
  if (level < std::numeric_limits<int>::max()) SetCurrentLevel(level + 1);
  Player::SetIsCanMove(false);
}

void MainGamePlayData::OnGameLose() {}

engine::Enumerator MainGamePlayData::GameResult() {
  co_return;
}

void MainGamePlayData::OnGameEnd() {}

void MainGamePlayData::OnGameFaild() {
  Player::SetIsCanMove(false);
}

engine::Enumerator MainGamePlayData::OnContinueFlow(fw::IReturn<bool>& result) {
  result.Accept(false);
  co_return;
}

void MainGamePlayData::OnContinue() {
  Player::SetIsCanMove(true);
}

void MainGamePlayData::OnGUI() {}

}  // namespace game
