#pragma once

#include <functional>
#include <string>

#include "engine/localization/NumberFormat.h"

namespace engine {

// Facts about the running application. Main thread only.
class Application {
 public:
  // The game's version, set by the program from its build ("1.0.3").
  static const std::string& version();
  static void SetVersion(std::string version);
  // "Linux", "Windows", "macOS", "Android", "iOS"; settable for tests and tools.
  static const std::string& platform();
  static void SetPlatform(std::string platform);
  static std::string engineVersion();

  // Frames per second the window paces itself to; 60 by default, -1 for unpaced.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Focus and pause of the current World (focused and not paused without one).
  static bool isFocused();
  static bool isPaused();

  // The folder for throw-away files (screenshots); created on first use.
  static std::string temporaryCachePath();
  // The user's data folder (saves); settable, as with `--data-dir`; created on first use.
  static std::string persistentDataPath();
  static void SetPersistentDataPath(std::string path);

  // The device's number format for display: the invariant one unless the program sets the
  // format of its `--language`.
  static const NumberFormat& numberFormat();
  static void SetNumberFormat(NumberFormat format);

  // Asks every listener to release what it can spare (pools, caches).
  static void RequestFreeMemory();
  // Returns an id for RemoveFreeMemoryListener.
  static int AddFreeMemoryListener(std::function<void()> listener);
  static void RemoveFreeMemoryListener(int id);

  // Debug builds only: calls the debugger-break hook (by default it stops in an attached
  // debugger and does nothing without one). Does nothing in release builds.
  static void DebugBreak();
  // Replaces the hook; an empty function restores the default.
  static void SetDebugBreakHook(std::function<void()> hook);
};

}  // namespace engine
