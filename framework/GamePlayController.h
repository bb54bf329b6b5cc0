#pragma once

#include <memory>
#include <optional>

#include "engine/routine/Enumerator.h"
#include "framework/Executor.h"
#include "framework/IGamePlayData.h"
#include "framework/IResumable.h"
#include "framework/Routine.h"

namespace fw {

class ApplicationController;

// Runs one match at a time against the match logic and keeps the match's flags. The game ends a
// match with SuccessGamePlay, FailedGamePlay or QuitGamePlay; the match task then runs the
// result (or the failure flow with its continue offer) and finishes.
class GamePlayController {
 public:
  GamePlayController(ApplicationController* applicationController, IGamePlayData* gamePlayData);
  GamePlayController(const GamePlayController&) = delete;
  GamePlayController& operator=(const GamePlayController&) = delete;

  // Forward to the match logic, if there is one.
  void Init();
  void OnEnterLobby();

  IGamePlayData* GetGamePlayData() const { return currentGamePlayData_; }
  template <typename T>
  T* GetGamePlayData() const {
    return dynamic_cast<T*>(currentGamePlayData_);
  }

  // Prepares a match around the two gameplay update runner blocks and returns its match task.
  std::shared_ptr<Executor> GamePlayControllerCoreLoop(engine::Enumerator gamePlayUpdate,
                                                       engine::Enumerator unPauseGamePlayUpdate);

  void SuccessGamePlay();
  void FailedGamePlay();
  void QuitGamePlay();
  void EnterPause();
  void ResumePause();

  void AddToUpdateExecuter(const Executor::Member& c);
  void RemoveFromUpdateExecuter(const Executor::Member& c);
  void AddToUnpauseUpdateExecuter(const Executor::Member& c);
  void RemoveFromUnpauseUpdateExecuter(const Executor::Member& c);

  bool isGaming() const { return isGaming_; }
  bool isPause() const { return isPause_; }
  bool isContinueing() const { return isContinueing_; }
  bool isQuiting() const { return isQuiting_; }
  bool isFailed() const { return isFailed_; }
  bool alreadyContinue() const { return alreadyContinue_; }
  bool isInResult() const { return gameResultRoutine_ && !gameResultRoutine_->Finished(); }

  ApplicationController* applicationController() const { return _applicationController; }
  // The gameplay executor: resumed only while the match is neither paused nor continuing.
  Executor& gamePlayUpdateExecuter() { return gamePlayUpdateExecuter_; }
  // The unpaused gameplay executor: resumed on every match frame.
  Executor& gamePlayUnpauseUpdateExecuter() { return gamePlayUnpauseUpdateExecuter_; }

 private:
  // The match logic; a match cannot run without one (NullReferenceError).
  IGamePlayData& Data() const;

  engine::Enumerator EnterGame();
  engine::Enumerator GamePlayTask();
  void ReportPlayEnd(bool quit);
  engine::Enumerator GameResultTask();
  engine::Enumerator GameFaildFlow();

  IGamePlayData* currentGamePlayData_;
  ApplicationController* _applicationController;
  bool isGaming_ = false;
  bool isPause_ = false;
  bool isContinueing_ = false;
  bool isQuiting_ = false;
  bool isFailed_ = false;
  std::optional<Routine> gameResultRoutine_;
  bool alreadyContinue_ = false;
  Executor gamePlayUpdateExecuter_;
  Executor gamePlayUnpauseUpdateExecuter_;
  // The match task, used again for the next match once nothing else holds it.
  std::shared_ptr<Executor> matchTask_;
};

}  // namespace fw
