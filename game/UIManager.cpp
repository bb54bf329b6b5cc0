/*
 * Turns button clicks into calls on the application controller, the match controller or the
 * injected match data. The controllers are looked up on each click, not stored, so a handler
 * reaches the current one. A missing link throws NullReferenceError with a message that names it.
 */
#include "game/UIManager.h"

#include "engine/core/Errors.h"
#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "game/MainGamePlayData.h"
#include "viewsystem/ViewControllerBase.h"

namespace game {

namespace {

fw::ApplicationController& Application() {
  fw::ApplicationController* application = fw::ApplicationController::Instance();
  if (application == nullptr)
    throw engine::NullReferenceError("UIManager: no application controller");
  return *application;
}

}  // namespace

fw::GamePlayController& UIManager::Match() {
  fw::GamePlayController* match = Application().GetGamePlayController();
  if (match == nullptr) throw engine::NullReferenceError("UIManager: no gameplay controller");
  return *match;
}

MainGamePlayData& UIManager::Data() const {
  if (!gamePlaydata) throw engine::NullReferenceError("UIManager: gamePlaydata is not injected");
  return *gamePlaydata;
}

void UIManager::OnPlayButtonClick(engine::Component* /*sender*/) {
  // A missing view controller counts as no page change, so the game still starts.
  const vs::ViewControllerBase* views = vs::ViewControllerBase::_incance.get();
  if (views != nullptr && views->IsPageTransition()) return;
  Application().StartGame();
}

void UIManager::OnExitGameButtonClick(engine::Component* /*sender*/) {
  Match().QuitGamePlay();
}

void UIManager::OnGameResultClick(engine::Component* /*sender*/) {
  // Fetched before either call, so a missing injection throws with nothing done, and both calls
  // reach the same object even if the first changes gamePlaydata.
  MainGamePlayData& data = Data();
  data.OnResultButtonClick();
  data.ResultComplete();
}

void UIManager::OnGameWinBtnClick(engine::Component* /*sender*/) {
  Match().SuccessGamePlay();
}

void UIManager::OnGameLoseBtnClick(engine::Component* /*sender*/) {
  Match().FailedGamePlay();
}

}  // namespace game
