#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "framework/ApplicationController.h"
#include "game/CharacterType.h"
#include "game/MainGamePlayData.h"
#include "tests/game/support/GameWorld.h"
#include "viewsystem/ViewController.h"

// A whole match's world: the stage fixture and the match fixture (the view controller with the
// game's pages, the UI manager, a camera and the three virtual cameras), with the scene loaded
// and the view controller's tables built. The player is steered only by taps on what is on
// screen, as a finger would.
class MatchWorld : public GameWorld {
 public:
  static constexpr const char* kMatchDataName = "Match/MatchGamePlayData";
  static constexpr const char* kSceneName = "Tests/Match/Scene";

  // How the player steers the race.
  enum class Steer {
    None,     // never taps: the runner keeps its first character
    Perfect,  // switches to the coming section's character inside every transition zone
  };

  MatchWorld();

  // Loads the match fixture into a world that holds the stage fixture, loads its scene and runs
  // the frames the view controller takes to build its page tables.
  static void LoadMatchScene(GameWorld& world);

  // The application controller around the match logic, with the currency system; the first
  // lobby entry follows on the first frame.
  fw::ApplicationController& Start(
      const std::function<void(fw::ApplicationController&)>& setup = {},
      const std::string& gamePlayDataName = kMatchDataName);
  game::MainGamePlayData& data() { return GamePlayData(kMatchDataName); }
  vs::ViewController& views() const;
  // The current full page's name, "" before the first.
  std::string page() const;
  // Runs until `name` is the current page and no page change runs; false after maxSeconds.
  bool RunUntilPage(std::string_view name, double maxSeconds = 10.0);

  // Taps the centre of the named on-screen object, and runs the two frames the tap takes.
  void Tap(std::string_view name);
  // Taps the character toggle of `type`; InvalidOperationError when it has none on screen.
  void TapToggle(game::CharacterType type);
  // Presses play once the lobby's page has settled, steers the race, and runs until the match
  // has reached its result; false when it did not within maxSeconds. `everyFrame`, when given,
  // runs before each frame of the race.
  bool Race(Steer steer, double maxSeconds = 90.0, const std::function<void()>& everyFrame = {});
  // Races, then taps the result's button and runs until the next lobby entry; false when any
  // step did not happen within its time.
  bool PlayMatch(Steer steer, double maxSeconds = 120.0);
  // The lobby of a new lobby entry is up: new runners and the page "Welcome_P1".
  bool RunUntilNextLobby(double maxSeconds = 30.0);

  // The coin balance, 0 before the currency system has one.
  int coins();

  engine::ScriptedInput input{world};
  // Every full page that finished showing, and every interstitial that ended, in order.
  std::vector<std::string> pages;
  int interstitials = 0;
  int adsShown = 0;  // full-screen ads that started

 private:
  // One frame's steering: at most one tap under way at a time.
  void SteerFrame(Steer steer);

  std::int64_t tapDoneFrame_ = 0;
};
