#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/ComponentLifeCycle.h"

namespace fw {
class GamePlayController;
}

namespace game {

class MainGamePlayData;

// The handlers that the view system's buttons call. Each receives the clicked component, which
// it does not use. The last two are test buttons that end a match as a runner at the finish
// would.
class UIManager : public fw::ComponentLifeCycle {
 public:
  engine::Ref<MainGamePlayData> gamePlaydata;  // injection point

  void Init() override {}

  // Starts the game, unless a page change is under way: the player must press again.
  void OnPlayButtonClick(engine::Component* sender);
  void OnExitGameButtonClick(engine::Component* sender);
  // The result's claim: OnResultButtonClick, then ResultComplete.
  void OnGameResultClick(engine::Component* sender);
  void OnGameWinBtnClick(engine::Component* sender);
  void OnGameLoseBtnClick(engine::Component* sender);

 private:
  // NullReferenceError without an application controller (or before its Init).
  static fw::GamePlayController& Match();
  MainGamePlayData& Data() const;
};

}  // namespace game
