#pragma once

#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The process's persistent store. It opens on first use in the user's data folder
// (Application::persistentDataPath, which `--data-dir` sets). Main thread only.
class Prefs {
 public:
  static PrefsStore& store();
  static bool isOpen();
  // Uses `store` from now on (tests, tools); the one it replaces is closed without a save.
  static void Replace(std::unique_ptr<PrefsStore> store);
  // Saves pending changes and closes the store (at exit); the next use opens it again.
  // Returns what the save returned, or true when the store was not open.
  static bool Close();
};

}  // namespace engine
