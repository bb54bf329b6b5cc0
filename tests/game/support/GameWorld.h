#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentReport.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "game/MainGamePlayData.h"

// The game's test world: a fresh World with the game's types, a prefs store of its own (in
// memory, or in a temporary folder), the shared generator seeded with kSeed, the runners'
// shared isCanMove false, and a headless driver at 60 Hz. Content comes from fixture folders under
// tests/game/fixtures/.
class GameWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  static constexpr std::uint64_t kSeed = 1226;
  static constexpr const char* kGamePlayDataName = "MainGamePlayData";

  GameWorld();
  // Puts an in-memory store back and removes the temporary prefs folder, if any.
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Loads every file of tests/game/fixtures/`folder`; a problem throws with the report.
  void Load(const std::string& folder);
  // One document as text, named `file`; the report says what went wrong.
  engine::ContentReport LoadText(const std::string& file, std::string_view text);
  engine::SceneObject& Template(const std::string& name);
  // The loaded match logic asset of that name; InvalidOperationError when there is none.
  game::MainGamePlayData& GamePlayData(const std::string& name = kGamePlayDataName);

  // Makes the application controller around the match logic on an inactive object, lets
  // `setup` adjust it, then activates it: Init runs, and the first lobby entry follows on the
  // first frame.
  fw::ApplicationController& Start(
      const std::function<void(fw::ApplicationController&)>& setup = {},
      const std::string& gamePlayDataName = kGamePlayDataName);
  fw::ApplicationController& controller() const;
  fw::GamePlayController& match() const;
  // Presses play: the match starts at the application task's next step.
  void StartGame() const { controller().StartGame(); }

  // Moves the prefs to a file in a temporary folder of this world's own.
  engine::PrefsStore& UseFilePrefs();
  // Drops the file store without saving, as a crash would, and opens the file again.
  engine::PrefsStore& ReopenPrefs();
  engine::PrefsStore& prefs() const;

  void Frames(int count = 1) { driver.Run(count); }
  // Whole frames for about `seconds` of game time.
  void Seconds(double seconds);
  // Runs frames until `done`, at most `maxSeconds`; false when it never was.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60.0);
  double now() const { return world.clock().time(); }

  engine::World world;
  engine::HeadlessDriver driver{world, kFrameTime};

 private:
  std::unique_ptr<engine::ContentLoader> loader_;
  std::filesystem::path prefsFolder_;
  engine::Ref<fw::ApplicationController> controller_;
};
