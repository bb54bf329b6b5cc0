#pragma once

#include "engine/routine/Enumerator.h"
#include "framework/IReturn.h"

namespace fw {

class ApplicationController;
class GamePlayController;

// The match logic of a game: the gameplay controller calls it at fixed points of a match.
class IGamePlayData {
 public:
  virtual ~IGamePlayData() = default;

  virtual GamePlayController* gamePlayController() const = 0;
  virtual void SetGamePlayController(GamePlayController* controller) = 0;
  virtual ApplicationController* applicationController() const = 0;
  virtual void SetApplicationController(ApplicationController* controller) = 0;

  // Once, after all injection and before any life cycle's Init.
  virtual void Init() = 0;
  // At every lobby entry.
  virtual void OnEnterLobby() = 0;
  // At the start of every match, before any block of the match runs.
  virtual void OnGameValueReset() = 0;
  // Runs nested as the first step of a match; play starts when it ends.
  virtual engine::Enumerator OnEnterGame() = 0;
  // The match proper, resumed once per frame while the match is going.
  virtual engine::Enumerator GamePlay() = 0;
  virtual void OnLeaveGame() = 0;
  virtual void OnGameSuccess() = 0;
  virtual void OnGameLose() = 0;
  // The result sequence, resumed once per frame until it ends.
  virtual engine::Enumerator GameResult() = 0;
  virtual void OnGameEnd() = 0;
  virtual void OnGameFaild() = 0;
  // The continue offer; it reports the player's answer through `result`.
  virtual engine::Enumerator OnContinueFlow(IReturn<bool>& result) = 0;
  virtual bool IsContinueAvailable() const = 0;
  virtual void OnContinue() = 0;
  // On every immediate-mode GUI pass.
  virtual void OnGUI() = 0;
};

}  // namespace fw
