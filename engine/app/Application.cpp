/*
 * Keeps process-wide settings and hooks in one State object that is built on first use and reached
 * through state(). Nothing locks it, so all access has to stay on one thread. Focus and pause are
 * not stored here but read from the current World, with defaults when there is none. The two
 * folder getters also create their folder, so asking for a path touches the disk.
 */
#include "engine/app/Application.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "engine/core/World.h"
#include "engine/prefs/PrefsFiles.h"

namespace engine {

namespace {

struct State {
  std::string version = "0.0.0";
  std::string platform =
#if defined(__ANDROID__)
      "Android";
#elif defined(__APPLE__)
      "macOS";
#elif defined(_WIN32)
      "Windows";
#else
      "Linux";
#endif
  int targetFrameRate = 60;
  std::string persistentDataPath;
  std::map<int, std::function<void()>> freeMemoryListeners;
  // Ids start at 1 and only count up, so a removed listener's id is not handed out again.
  int nextListenerId = 1;
  std::function<void()> debugBreakHook;
  NumberFormat numberFormat = NumberFormat::Invariant();
};

State& state() {
  // A function-local static is built on the first call, so these settings also work when used
  // while other static objects are being initialised.
  static State instance;
  return instance;
}

#ifndef NDEBUG  // the debugger break is a debug-build hook only
// True when a debugger traces this process.
bool DebuggerAttached() {
  // Where this file does not exist the stream fails to open, the loop never runs and the answer is
  // false.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The label is 10 characters long and atoi skips the tab after it: "TracerPid:\t1234" gives
    // 1234, so traced, and a value of 0 means no tracer.
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
  }
  return false;
}

void DefaultDebugBreak() {
  // Without a debugger the default action of SIGTRAP ends the process, hence the check first.
  if (DebuggerAttached()) std::raise(SIGTRAP);
}
#endif

std::string EnsureFolder(const std::filesystem::path& path) {
  // The error-code overload does not throw for a folder that cannot be made; the path is returned
  // regardless, and a later file operation is what fails.
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return path.string();
}

std::filesystem::path DefaultDataFolder() {
  // A variable that is set but empty counts as unset. Otherwise the result would be a path
  // relative to the working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return std::filesystem::path(data) / "swapsprint";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "swapsprint";
  }
  return std::filesystem::temp_directory_path() / "swapsprint-data";
}

}  // namespace

const std::string& Application::version() {
  return state().version;
}

void Application::SetVersion(std::string version) {
  state().version = std::move(version);
}

const std::string& Application::platform() {
  return state().platform;
}

void Application::SetPlatform(std::string platform) {
  state().platform = std::move(platform);
}

std::string Application::engineVersion() {
  return "Swap Sprint engine 1.0";
}

int Application::targetFrameRate() {
  return state().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  // 0 and -5 are both stored as -1, so readers have one value to test for unpaced.
  state().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

bool Application::isFocused() {
  const World* world = World::Current();
  return world == nullptr || world->focused();
}

bool Application::isPaused() {
  const World* world = World::Current();
  return world != nullptr && world->paused();
}

std::string Application::temporaryCachePath() {
  return EnsureFolder(std::filesystem::temp_directory_path() / "swapsprint-cache");
}

std::string Application::persistentDataPath() {
  State& s = state();
  // The default is worked out once and kept, so later changes to the environment do not move the
  // folder. Setting an empty path brings the default back on the next call.
  if (s.persistentDataPath.empty()) s.persistentDataPath = DefaultDataFolder().string();
  // The player's saves: folders it makes are the owner's alone (0700).
  std::string ignored;
  prefs_files::CreatePrivateFolder(s.persistentDataPath, ignored);
  return s.persistentDataPath;
}

void Application::SetPersistentDataPath(std::string path) {
  state().persistentDataPath = std::move(path);
}

const NumberFormat& Application::numberFormat() {
  return state().numberFormat;
}

void Application::SetNumberFormat(NumberFormat format) {
  state().numberFormat = std::move(format);
}

void Application::RequestFreeMemory() {
  // Iterates over a copy because a listener may add or remove listeners, which could invalidate an
  // iterator into the live map. One removed during the run is therefore still called, and one
  // added waits for the next request.
  const auto listeners = state().freeMemoryListeners;
  for (const auto& [id, listener] : listeners) listener();
}

int Application::AddFreeMemoryListener(std::function<void()> listener) {
  State& s = state();
  const int id = s.nextListenerId++;
  // An empty function uses up an id but is not stored, since calling it would throw. Removing that
  // id later does nothing.
  if (listener) s.freeMemoryListeners.emplace(id, std::move(listener));
  return id;
}

void Application::RemoveFreeMemoryListener(int id) {
  state().freeMemoryListeners.erase(id);
}

void Application::DebugBreak() {
#ifndef NDEBUG
  const auto& hook = state().debugBreakHook;
  if (hook) {
    hook();
  } else {
    DefaultDebugBreak();
  }
#endif
}

void Application::SetDebugBreakHook(std::function<void()> hook) {
  state().debugBreakHook = std::move(hook);
}

}  // namespace engine
