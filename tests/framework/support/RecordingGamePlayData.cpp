/*
 * Gives the match-logic blocks a set length in frames and writes their calls and steps to the
 * current CallLog. Calls and steps pass through Call, which records the name first and then raises
 * an error if throwIn names it, so a failing call still shows in the log.
 */
#include "tests/framework/support/RecordingGamePlayData.h"

#include "engine/core/Errors.h"
#include "tests/framework/support/CallLog.h"

void RecordingGamePlayData::Call(const std::string& what) const {
  CallLog::Record("logic", what);
  if (what == throwIn) throw engine::InvalidOperationError("logic failed in " + what);
}

engine::Enumerator RecordingGamePlayData::Steps(std::string block, int frames) const {
  for (int i = 0; i < frames; ++i) {
    Call(block + ".step");
    co_yield nullptr;
  }
}

// Not a coroutine itself, so the call is recorded as soon as it is made; only the returned block
// waits for frames.
engine::Enumerator RecordingGamePlayData::OnEnterGame() {
  Call("OnEnterGame");
  return Steps("OnEnterGame", enterGameFrames);
}

namespace {

struct ReleaseRecord {
  ~ReleaseRecord() {
    // Bypasses Call, because an error leaving a destructor would end the program.
    if (record) CallLog::Record("logic", "GamePlay.released");
  }
  bool record;
};

}  // namespace

engine::Enumerator RecordingGamePlayData::GamePlay() {
  const ReleaseRecord release{recordRelease};
  for (int step = 0; gamePlaySteps < 0 || step < gamePlaySteps; ++step) {
    Call("GamePlay.step");
    co_yield nullptr;
  }
}

engine::Enumerator RecordingGamePlayData::GameResult() {
  Call("GameResult");
  return Steps("GameResult", resultFrames);
}

engine::Enumerator RecordingGamePlayData::OnContinueFlow(fw::IReturn<bool>& result) {
  Call("OnContinueFlow");
  for (int i = 0; i < continueFrames; ++i) {
    Call("OnContinueFlow.step");
    co_yield nullptr;
  }
  result.Accept(continueAnswer);
}
