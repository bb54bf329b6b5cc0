/*
 * Exercises the static Application interface: the debug hook, data folders, memory requests and
 * the pause state. Hooks and listeners are held outside the test, so each test that adds one also
 * takes it away. Pause changes go through a World and take effect only when it steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(ApplicationTest, DebugBreakCallsTheHookOnlyInDebugBuilds) {
  int breaks = 0;
  Application::SetDebugBreakHook([&] { ++breaks; });
  Application::DebugBreak();
  // The hook captures a local by reference, so it must be cleared before the test returns.
  Application::SetDebugBreakHook(nullptr);
#ifdef NDEBUG
  EXPECT_EQ(breaks, 0);
#else
  EXPECT_EQ(breaks, 1);
#endif
}

TEST(ApplicationTest, PersistentDataPathIsSettableAndCreated) {
  const auto folder = std::filesystem::temp_directory_path() / "swapsprint-app-test" / "data";
  // Leftovers of an earlier run go first, so the directory check proves that setting the path
  // creates the folder.
  std::filesystem::remove_all(folder);
  Application::SetPersistentDataPath(folder.string());
  EXPECT_EQ(Application::persistentDataPath(), folder.string());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_directory(Application::temporaryCachePath()));
  std::filesystem::remove_all(folder.parent_path());
}

TEST(ApplicationTest, FreeMemoryRequestReachesTheListeners) {
  int calls = 0;
  const int id = Application::AddFreeMemoryListener([&] { ++calls; });
  Application::RequestFreeMemory();
  Application::RemoveFreeMemoryListener(id);
  // This second request comes after removal, so a count of 1 shows both that the listener was
  // reached and that its id removed it.
  Application::RequestFreeMemory();
  EXPECT_EQ(calls, 1);
}

TEST(ApplicationTest, FocusAndPauseFollowTheWorldAndReachTheHooks) {
  World world;
  struct Listener : Component {
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
  };
  auto& listener = SceneObject::Create("Listener").AddComponent<Listener>();
  // Setting the flag only records a request; the next Step applies it and calls the components.
  // Without a Step between the two changes, the listener could not be expected to see both true
  // and false.
  world.SetPaused(true);
  EXPECT_FALSE(Application::isPaused()) << "changes apply in the next input phase";
  world.Step(0.01f);
  EXPECT_TRUE(Application::isPaused());
  world.SetPaused(false);
  world.Step(0.01f);
  EXPECT_EQ(listener.pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Application::isFocused());
}

}  // namespace
}  // namespace engine
