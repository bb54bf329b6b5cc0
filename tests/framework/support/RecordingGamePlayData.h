#pragma once

#include <string>

#include "framework/AssetGamePlayData.h"

// Match logic that records every call as "logic.<member>" (block steps as "<block>.step") and
// whose blocks run for a set number of frames.
class RecordingGamePlayData : public fw::AssetGamePlayData {
 public:
  // Frames each block waits before it ends.
  int enterGameFrames = 1;
  int resultFrames = 1;
  int continueFrames = 1;
  // Steps after which GamePlay ends by itself without an ending call; -1 runs it forever.
  int gamePlaySteps = -1;
  bool continueAvailable = false;
  bool continueAnswer = false;
  // OnGUI comes every frame; it is recorded only when asked.
  bool recordGui = false;
  // Records "GamePlay.released" when the GamePlay block's frame is released.
  bool recordRelease = false;
  // The member that raises an InvalidOperationError, if any ("OnGameValueReset").
  std::string throwIn;

  void Init() override { Call("Init"); }
  void OnEnterLobby() override { Call("OnEnterLobby"); }
  void OnGameValueReset() override { Call("OnGameValueReset"); }
  engine::Enumerator OnEnterGame() override;
  engine::Enumerator GamePlay() override;
  void OnLeaveGame() override { Call("OnLeaveGame"); }
  void OnGameSuccess() override { Call("OnGameSuccess"); }
  void OnGameLose() override { Call("OnGameLose"); }
  engine::Enumerator GameResult() override;
  void OnGameEnd() override { Call("OnGameEnd"); }
  void OnGameFaild() override { Call("OnGameFaild"); }
  engine::Enumerator OnContinueFlow(fw::IReturn<bool>& result) override;
  bool IsContinueAvailable() const override { return continueAvailable; }
  void OnContinue() override { Call("OnContinue"); }
  void OnGUI() override {
    if (recordGui) Call("OnGUI");
  }

 private:
  void Call(const std::string& what) const;
  engine::Enumerator Steps(std::string block, int frames) const;
};

// A second match-logic type, to show that a point of one cannot hold the other.
class OtherGamePlayData : public RecordingGamePlayData {};
