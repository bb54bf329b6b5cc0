#pragma once

#include <cstdint>
#include <string>

#include "engine/routine/CustomWait.h"

namespace engine {

class SceneManager;

// A scene load or unload under way. A load reads progress 0.9 once the scene is built and
// waiting for activation; it activates (progress 1, isDone) at the next scene phase after
// that in which allowSceneActivation is true. Yield it to wait until it is done.
class AsyncLoad final : public CustomWait {
 public:
  explicit AsyncLoad(std::string sceneName, bool unload = false);

  const std::string& sceneName() const { return sceneName_; }
  bool unload() const { return unload_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // True when the scene could not be built whole: its source raised an error (logged, and
  // kept in `error`), nothing of it stays and progress stays where it was. The operation is
  // done.
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  bool keepWaiting() override { return !done_; }

 private:
  friend class SceneManager;

  std::string sceneName_;
  bool unload_;
  bool allowSceneActivation_ = true;
  bool built_ = false;
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0.0f;
  std::string error_;
  std::int64_t builtFrame_ = 0;
};

}  // namespace engine
