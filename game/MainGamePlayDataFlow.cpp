#include <limits>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"

namespace game {

void MainGamePlayData::Init() {}

void MainGamePlayData::OnEnterLobby() {
  isWinButtonClicked = false;
  if (!currentSectionList.empty()) CleanStage();
  GenerateStage();
}

void MainGamePlayData::OnGameValueReset() {
  resultEnd = false;
}

engine::Enumerator MainGamePlayData::OnEnterGame() {
  Player::SetIsCanMove(true);
  co_return;
}

engine::Enumerator MainGamePlayData::GamePlay() {
  while (true) {
    const float z = player ? player->sceneObject().transform().position().z : 0.0f;
    progress_ = engine::Mathf::InverseLerp(playerRange.x, playerRange.y, z);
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
