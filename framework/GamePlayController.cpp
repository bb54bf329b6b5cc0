#include "framework/GamePlayController.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/routine/FramePoolAllocator.h"
#include "framework/BlockMonad.h"
#include "framework/ExecutorExtensions.h"

namespace fw {

namespace {

void AddUnlessMember(Executor& executor, const Executor::Member& c) {
  if (!executor.Contains(c)) executor.Add(c);
}

}  // namespace

GamePlayController::GamePlayController(ApplicationController* applicationController,
                                       IGamePlayData* gamePlayData)
    : currentGamePlayData_(gamePlayData), _applicationController(applicationController) {}

void GamePlayController::Init() {
  if (currentGamePlayData_) currentGamePlayData_->Init();
}

void GamePlayController::OnEnterLobby() {
  if (currentGamePlayData_) currentGamePlayData_->OnEnterLobby();
}

IGamePlayData& GamePlayController::Data() const {
  if (!currentGamePlayData_) {
    throw engine::NullReferenceError("GamePlayController has no game play data to run a match");
  }
  return *currentGamePlayData_;
}

std::shared_ptr<Executor> GamePlayController::GamePlayControllerCoreLoop(
    engine::Enumerator gamePlayUpdate, engine::Enumerator unPauseGamePlayUpdate) {
  alreadyContinue_ = false;
  isPause_ = false;
  isContinueing_ = false;
  isQuiting_ = false;
  isFailed_ = false;
  Data().OnGameValueReset();
  // Leftovers of the previous match are dropped without being disposed: the executors give up
  // their shares, and what nothing else holds is released here, long after that match's end calls.
  gamePlayUpdateExecuter_.Clear();
  gamePlayUnpauseUpdateExecuter_.Clear();
  ExecutorExtensions::Add(gamePlayUpdateExecuter_, std::move(gamePlayUpdate));
  ExecutorExtensions::Add(gamePlayUnpauseUpdateExecuter_, std::move(unPauseGamePlayUpdate));
  if (!matchTask_ || matchTask_.use_count() > 1) {
    matchTask_ = std::allocate_shared<Executor>(engine::FramePoolAllocator<Executor>());
  }
  matchTask_->Clear();
  ExecutorExtensions::Add(*matchTask_, EnterGame());
  return matchTask_;
}

void GamePlayController::SuccessGamePlay() {
  isGaming_ = false;
}

void GamePlayController::FailedGamePlay() {
  isFailed_ = true;
  ExecutorExtensions::Add(gamePlayUnpauseUpdateExecuter_, GameFaildFlow());
}

void GamePlayController::QuitGamePlay() {
  isQuiting_ = true;
  isGaming_ = false;
}

void GamePlayController::EnterPause() {
  isPause_ = true;
}

void GamePlayController::ResumePause() {
  isPause_ = false;
}

void GamePlayController::AddToUpdateExecuter(const Executor::Member& c) {
  AddUnlessMember(gamePlayUpdateExecuter_, c);
}

void GamePlayController::RemoveFromUpdateExecuter(const Executor::Member& c) {
  gamePlayUpdateExecuter_.Remove(c);
}

void GamePlayController::AddToUnpauseUpdateExecuter(const Executor::Member& c) {
  AddUnlessMember(gamePlayUnpauseUpdateExecuter_, c);
}

void GamePlayController::RemoveFromUnpauseUpdateExecuter(const Executor::Member& c) {
  gamePlayUnpauseUpdateExecuter_.Remove(c);
}

engine::Enumerator GamePlayController::EnterGame() {
  co_yield Data().OnEnterGame();
  isGaming_ = true;
  co_yield GamePlayTask();
}

engine::Enumerator GamePlayController::GamePlayTask() {
  // Resumed by hand, never nested; it lives in this block's frame.
  std::optional<Routine> gamePlayRoutine;
  gamePlayRoutine.emplace(Data().GamePlay());
  while (!isQuiting_ && isGaming_) {
    if (gamePlayRoutine->Finished()) {
      engine::Log::Error(
          "The GamePlay block has finished, but the match is still going: call "
          "SuccessGamePlay (or FailedGamePlay / QuitGamePlay) at the end of GamePlay.");
      engine::Application::DebugBreak();
    } else {
      gamePlayRoutine->Resume(Routine::Delta());
    }
    co_yield nullptr;
  }
  Data().OnLeaveGame();
  const bool quit = isQuiting_;
  ReportPlayEnd(quit);
  // The gameplay block is dropped where it stopped, without being disposed: nothing of it has run
  // since its last step, and its frame (with its locals' destructors) is released only now, once
  // the match logic has been told that the match is over and how it ended.
  gamePlayRoutine.reset();
  if (quit) {
    isGaming_ = false;
    co_return;
  }
  co_yield GameResultTask();
}

// Tells the match logic how play ended: a quit match ends at once, any other goes on to its result.
void GamePlayController::ReportPlayEnd(bool quit) {
  if (quit) {
    isQuiting_ = false;
    Data().OnGameEnd();
  } else if (isFailed_) {
    Data().OnGameLose();
  } else {
    Data().OnGameSuccess();
  }
}

engine::Enumerator GamePlayController::GameResultTask() {
  gameResultRoutine_.emplace(Data().GameResult());
  while (!gameResultRoutine_->Finished()) {
    gameResultRoutine_->Resume(Routine::Delta());
    co_yield nullptr;
  }
  gameResultRoutine_.reset();
  Data().OnGameEnd();
  isGaming_ = false;
}

engine::Enumerator GamePlayController::GameFaildFlow() {
  // From this frame on the gameplay executor and the match task are held.
  isPause_ = true;
  Data().OnGameFaild();
  if (!alreadyContinue_ && Data().IsContinueAvailable()) {
    isContinueing_ = true;
    BlockMonad<bool> offer([this](IReturn<bool>& result) { return Data().OnContinueFlow(result); });
    co_yield offer.Do();
    if (offer.Result()) {
      Data().OnContinue();
      isFailed_ = false;
      isContinueing_ = false;
      alreadyContinue_ = true;
    } else {
      isContinueing_ = false;
      isGaming_ = false;
    }
  } else {
    isGaming_ = false;
  }
  isPause_ = false;
}

}  // namespace fw
