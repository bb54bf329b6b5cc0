/*
 * Follows the match through its screens, from the lobby page by way of play and result back to the
 * next lobby, and checks that pages, cameras, toggles and the progress bar agree with the match
 * data. The tests press buttons by name and step the world until a page or a state appears. What
 * the player would see is read through the injected views and the camera list, and compared with
 * the same data object that the game updates. The last tests cover the loading screen and starts
 * that fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/GamePlayController.h"
#include "game/ILoadingScreen.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/Poops.h"
#include "game/ReferenceLinker.h"
#include "game/VCamList.h"
#include "game/ui/UI_CharacterToggleGroup.h"
#include "game/ui/UI_ProgressBar.h"
#include "tests/game/support/MatchWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using game::CharacterType;
using game::VCamList;
using Steer = MatchWorld::Steer;

class MatchFlowTest : public ::testing::Test {
 protected:
  game::MainGamePlayData& data() { return world.data(); }
  // The view is looked up on each call and dereferenced unchecked, so the views have to be set up
  // before a test asks for it.
  game::UI_CharacterToggleGroup& toggles() {
    return *world.views().GetInjectionInstance<game::UI_CharacterToggleGroup>();
  }
  // The camera list's one live camera: the only one whose object is active and that the camera
  // brain has picked; -1 for none, -2 for more than one.
  int LiveCamera() {
    const std::vector<engine::Ref<engine::VirtualCamera>>& cams = VCamList::Instance().Cam;
    int live = -1;
    for (std::size_t i = 0; i < cams.size(); ++i) {
      // A camera can be active without being picked, or picked last while its object is off, so
      // both are required.
      if (!cams[i]->sceneObject().activeSelf() || !cams[i]->isLive()) continue;
      // A second hit ends the search with -2, which matches no camera index, so two live cameras
      // fail a test instead of hiding behind the first.
      if (live != -1) return -2;
      live = static_cast<int>(i);
    }
    return live;
  }
  std::string ProgressText(const char* key) {
    auto* bar = world.views().GetInjectionInstance<game::UI_ProgressBar>();
    return bar->linker->Get<engine::Text>(key)->text();
  }
  float Slider() {
    auto* bar = world.views().GetInjectionInstance<game::UI_ProgressBar>();
    return bar->linker->Get<engine::Slider>("Slider")->value();
  }
  // Returns once the runners may move, not merely once the button is pressed, so times measured by
  // the tests start with the run.
  void EnterPlay() {
    world.Start();
    ASSERT_TRUE(world.RunUntilPage("Welcome_P1"));
    world.Tap("PlayButton");
    ASSERT_TRUE(world.RunUntil([&] { return game::Player::isCanMove; }, 5.0));
  }

  LogCapture log;
  MatchWorld world;
};

TEST_F(MatchFlowTest, TheLobbyShowsTheLevelAndPointsTheLobbyCameraAtThePlayer) {
  world.Start();
  ASSERT_TRUE(world.RunUntilPage("Welcome_P1"));
  EXPECT_EQ(ProgressText("CurrentText"), "1");
  EXPECT_EQ(ProgressText("NextText"), "2");
  EXPECT_EQ(Slider(), 0.0f);
  EXPECT_EQ(LiveCamera(), static_cast<int>(VCamList::Type::lobbyCam));
  // Each camera in the list is checked, not just the live one, so the play and ending cameras are
  // already aimed when they take over.
  for (const auto& cam : VCamList::Instance().Cam) {
    EXPECT_EQ(cam->follow().get(), &data().player->transform());
    EXPECT_EQ(cam->lookAt().get(), &data().player->transform());
  }
  EXPECT_FALSE(game::Player::isCanMove);
  EXPECT_FALSE(world.controller().isInGame());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MatchFlowTest, APlayPressDuringAPageTransitionIsIgnoredAndTheNextOneStartsTheMatch) {
  world.Start();
  world.Frames(1);
  ASSERT_TRUE(world.views().IsPageTransition()) << "the lobby's page is coming in";
  world.Tap("PlayButton");
  // Gives a press that was kept instead of dropped time to take effect before the check.
  world.Frames(2);
  EXPECT_FALSE(world.controller().isInGame());
  ASSERT_TRUE(world.RunUntilPage("Welcome_P1"));
  world.Tap("PlayButton");
  EXPECT_TRUE(world.controller().isInGame());
  EXPECT_TRUE(world.RunUntil([&] { return world.match().isGaming(); }, 2.0));
}

TEST_F(MatchFlowTest, TheRunnersWaitForThePlayPageThenRunUnderThePlayCamera) {
  world.Start();
  ASSERT_TRUE(world.RunUntilPage("Welcome_P1"));
  const float start = data().player->transform().position().z;
  world.Tap("PlayButton");
  // The predicate doubles as a check on each poll: until moving is allowed, the player must not
  // have left its starting place.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        if (game::Player::isCanMove) return true;
        EXPECT_EQ(data().player->transform().position().z, start);
        return false;
      },
      5.0));
  EXPECT_EQ(world.page(), "Play");
  EXPECT_TRUE(data().poops->stopTracing && data().aiPoops->stopTracing);
  EXPECT_EQ(LiveCamera(), static_cast<int>(VCamList::Type::playCam));
  const auto type = static_cast<std::size_t>(data().player->characterType);
  engine::SceneObject* selected = engine::EventSystem::Of(world.world).selected();
  ASSERT_NE(selected, nullptr);
  // The mapping is indexed by character type and not by the toggle's position, so the selected
  // toggle has to be the one for the type the player is running as.
  EXPECT_EQ(selected, &toggles().toggleMappingRecord[type]->sceneObject());
  world.Seconds(1.0);
  EXPECT_GT(data().player->transform().position().z, start);
  EXPECT_GT(data().aiPlayer->transform().position().z, start);
}

TEST_F(MatchFlowTest, ALevelWithATwoTypePoolShowsTwoTogglesWithTheirIconsAndTheySteer) {
  EnterPlay();
  const std::vector<CharacterType>& pool = data().characterUsePool;
  ASSERT_EQ(pool.size(), 2u);
  const game::UI_CharacterToggleGroup& group = toggles();
  // Toggles are filled from the front in the pool's order, while icons are looked up by type. With
  // a pool of Hand and Mouth, types 2 and 1, toggle 0 shows icon 2, toggle 1 shows icon 1 and the
  // rest stay hidden.
  for (std::size_t i = 0; i < group.toggle.size(); ++i) {
    engine::Toggle& shown = *group.toggle[i];
    ASSERT_EQ(shown.sceneObject().activeSelf(), i < pool.size()) << i;
    if (i >= pool.size()) continue;
    const auto type = static_cast<std::size_t>(pool[i]);
    auto* icon = shown.GetComponent<game::ReferenceLinker>()->Get<engine::Image>("Icon");
    EXPECT_EQ(icon->sprite(), group.characterSprite[type].get());
  }
  // Neighbouring picks differ, so at least two of the three taps have to change the type,
  // whichever one the player started with.
  for (CharacterType type : {pool[1], pool[0], pool[1]}) {
    world.TapToggle(type);
    world.Frames(2);
    EXPECT_EQ(data().player->characterType, type);
  }
}

TEST_F(MatchFlowTest, TheProgressBarFollowsThePlayerAlongThePlayerRange) {
  EnterPlay();
  world.Seconds(3.0);
  const float z = data().player->transform().position().z;
  const engine::Vector2 range = data().playerRange();
  EXPECT_GT(data().progress(), 0.0f);
  // Measured from the range's start over its length: in a range from 0 to 160, z = 40 gives 0.25.
  // The tolerance of 0.01 is then 1.6 units, which allows for the position being a little ahead of
  // the progress.
  EXPECT_NEAR(data().progress(), (z - range.x) / (range.y - range.x), 0.01f);
  EXPECT_EQ(Slider(), data().progress());
}

TEST_F(MatchFlowTest, TheEndingCameraTakesOverWhenTheWinningShowStarts) {
  world.Start();
  ASSERT_TRUE(world.Race(Steer::Perfect));
  // Perfect steering has to win, otherwise the checks that follow would look at the wrong ending.
  ASSERT_FALSE(world.match().isFailed());
  EXPECT_EQ(LiveCamera(), static_cast<int>(VCamList::Type::endingCam));
  ASSERT_TRUE(world.RunUntilPage("ResultShow", 2.0));
}

TEST_F(MatchFlowTest, TheExitButtonQuitsTheRaceWithoutAResultAndTheLobbyComesBack) {
  EnterPlay();
  world.Seconds(2.0);
  // Held across the exit, so the racer can be shown to be destroyed and not just replaced by the
  // lobby's new player.
  const engine::Ref<game::Player> racer = data().player;
  world.Tap("ExitButton");
  ASSERT_TRUE(world.RunUntilNextLobby(5.0));
  world.Frames(1);
  EXPECT_FALSE(racer);
  EXPECT_TRUE(data().player);
  EXPECT_EQ(data().player->transform().position().z, data().playerStartZ());
  // The history of pages is searched, because a result page that came and went would no longer be
  // the current one.
  for (const char* page : {"ResultShow", "Result_Win", "Result_Lose"}) {
    EXPECT_EQ(std::count(world.pages.begin(), world.pages.end(), page), 0) << page;
  }
  EXPECT_EQ(world.interstitials, 0);
  EXPECT_EQ(data().CurrentLevel(), 1);
  EXPECT_EQ(LiveCamera(), static_cast<int>(VCamList::Type::lobbyCam));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MatchFlowTest, AWonLevelFillsTheBarAndShowsOnTheNextLobbysProgressBar) {
  world.Start();
  ASSERT_TRUE(world.Race(Steer::Perfect));
  ASSERT_FALSE(world.match().isFailed());
  // The bar keeps the level that was played until the next lobby, although the win itself has
  // moved the stored level on.
  EXPECT_EQ(ProgressText("CurrentText"), "1") << "the level just won";
  EXPECT_EQ(ProgressText("NextText"), "2");
  EXPECT_EQ(Slider(), 1.0f);
  ASSERT_TRUE(world.RunUntilPage("Result_Win", 20.0));
  world.Tap("ClaimButton");
  ASSERT_TRUE(world.RunUntilNextLobby());
  EXPECT_EQ(ProgressText("CurrentText"), "2");
  EXPECT_EQ(ProgressText("NextText"), "3");
  EXPECT_EQ(Slider(), 0.0f);
  // Level 2 draws from three types instead of two, so the new track was built for the raised level
  // and not just labelled with it.
  EXPECT_EQ(data().characterUsePool.size(), 3u);
}

// A loading screen that counts the ending animations asked of it.
class CountingLoadingScreen : public engine::Component, public game::ILoadingScreen {
 public:
  // Counts the call itself, so a repeated request shows even if the earlier animation is still
  // running.
  engine::RoutineHandle LoadingEnding() override {
    ++endings;
    return StartRoutine(Ending());
  }
  // Yields once, so the ending takes a step to finish and whoever waits on the handle really has
  // to wait.
  static engine::Enumerator Ending() { co_yield nullptr; }
  int endings = 0;
};

TEST_F(MatchFlowTest, StartingTheApplicationEndsTheLoadingScreenOnce) {
  // Created before the start, because the application asks for the ending while it starts.
  auto& loading = engine::SceneObject::Create("Loading").AddComponent<CountingLoadingScreen>();
  world.Start();
  EXPECT_EQ(loading.endings, 1);
  ASSERT_TRUE(world.PlayMatch(Steer::None));
  EXPECT_EQ(loading.endings, 1) << "only the application's start ends it";
}

TEST_F(MatchFlowTest, AMissingPageEndsTheApplicationTaskWithAClearError) {
  // Removed before the start, so the first lobby already fails when it asks for its page.
  world.views().viewPages.erase("Welcome_P1");
  world.Start();
  world.Frames(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "engine::InvalidOperationError: the view system has no page Welcome_P1"))
      << (log.Messages(engine::LogLevel::Error).empty() ? ""
                                                        : log.Messages(engine::LogLevel::Error)[0]);
  // The failed lobby has ended the application's task, so a later request to play finds nothing
  // that would carry it out.
  world.StartGame();
  world.Seconds(1.0);
  EXPECT_FALSE(world.match().isGaming()) << "no match runs after the failed lobby";
}

// Uses the plain game world without the match fixture, because that one brings the views whose
// absence is tested here.
TEST(MatchFlowWithoutViewsTest, ALobbyWithoutAViewControllerEndsTheApplicationTaskWithAClearError) {
  LogCapture log;
  GameWorld world;
  world.Load("stage");
  world.Start();
  world.Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "engine::NullReferenceError: the match flow needs a view controller"));
  // The check for the controller has to come before the lobby is built, or a player would be left
  // standing in a match that can't go on.
  EXPECT_FALSE(world.GamePlayData().player) << "nothing of the lobby was built";
}

}  // namespace
