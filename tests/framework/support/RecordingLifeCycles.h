#pragma once

#include <string>

#include "engine/core/Errors.h"
#include "framework/AssetLifeCycle.h"
#include "framework/ComponentLifeCycle.h"
#include "framework/IApplicationLifeCycle.h"
#include "tests/framework/support/CallLog.h"

// Records each life-cycle callback as "<label>.<callback>"; the callback named in `throwIn`
// raises an InvalidOperationError("boom") after recording.
class LifeCycleRecorder {
 public:
  std::string label;
  std::string throwIn;

  void Record(const std::string& what) const {
    CallLog::Record(label, what);
    if (what == throwIn) throw engine::InvalidOperationError("boom");
  }
};

// N makes distinct concrete types: the controller keeps one life cycle per type.
template <class Base, int N>
class RecordingLifeCycle : public Base, public LifeCycleRecorder {
 public:
  void Init() override { Record("Init"); }
  void OnEnterLobby() override { Record("OnEnterLobby"); }
  void OnApplicationUpdate() override { Record("OnApplicationUpdate"); }
  void OnGamePlayUpdate() override { Record("OnGamePlayUpdate"); }
  void OnUnPauseGamePlayUpdate() override { Record("OnUnPauseGamePlayUpdate"); }
};

template <int N>
using RecordingComponentLifeCycle = RecordingLifeCycle<fw::ComponentLifeCycle, N>;
template <int N>
using RecordingAssetLifeCycle = RecordingLifeCycle<fw::AssetLifeCycle, N>;

// A resolve target that is a life cycle; every controller makes one, recorded as "target".
class RecordingResolveTarget : public fw::IApplicationLifeCycle {
 public:
  void Init() override { CallLog::Record("target", "Init"); }
  void OnEnterLobby() override { CallLog::Record("target", "OnEnterLobby"); }
  void OnApplicationUpdate() override { CallLog::Record("target", "OnApplicationUpdate"); }
  void OnGamePlayUpdate() override { CallLog::Record("target", "OnGamePlayUpdate"); }
  void OnUnPauseGamePlayUpdate() override { CallLog::Record("target", "OnUnPauseGamePlayUpdate"); }
};
