/*
 * Exercises the UI manager's button handlers against a running match, mostly by calling them
 * directly with a null argument. The fixture finds the manager in the loaded scene. The tests that
 * need a working handler first start the application, which injects the match logic. A handler's
 * effect is then read from the controller, the match state or the page, often after frames have
 * run.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "framework/GamePlayController.h"
#include "game/MainGamePlayData.h"
#include "game/UIManager.h"
#include "tests/game/support/MatchWorld.h"
#include "tests/support/LogCapture.h"
#include "viewsystem/EventDelegate.h"

namespace {

using game::UIManager;

class UIManagerTest : public ::testing::Test {
 protected:
  UIManager& manager() { return *world.world.scenes().FindComponent<UIManager>(); }
  // Waits for the settled lobby page before tapping, because a play press during a page change is
  // refused.
  void EnterTheRace() {
    world.Start();
    ASSERT_TRUE(world.RunUntilPage("Welcome_P1"));
    world.Tap("PlayButton");
    ASSERT_TRUE(world.RunUntil([&] { return world.match().isGaming(); }, 5.0));
  }

  // Declared before the world, so the capture is alive through the world's whole construction and
  // teardown.
  LogCapture log;
  MatchWorld world;
};

TEST_F(UIManagerTest, EveryHandlerIsABindingTargetOfTheViewSystemsButtons) {
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find<UIManager>();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->fullName(), "VandrelGames.UIManager");
  for (const char* handler : {"OnPlayButtonClick", "OnExitGameButtonClick", "OnGameResultClick",
                              "OnGameWinBtnClick", "OnGameLoseBtnClick"}) {
    EXPECT_NE(vs::EventDelegate::FindHandlerMethod(*type, handler), nullptr) << handler;
  }
}

TEST_F(UIManagerTest, TheApplicationInjectsTheMatchLogic) {
  world.Start();
  EXPECT_EQ(manager().gamePlaydata.get(), &world.data());
}

TEST_F(UIManagerTest, PlayIsRefusedWhileAPageChangeRunsAndTakenOtherwise) {
  world.Start();
  // One frame begins the lobby's page change but does not finish it, which gives the window in
  // which play must be refused.
  world.Frames(1);
  ASSERT_TRUE(world.views().IsPageTransition());
  manager().OnPlayButtonClick(nullptr);
  EXPECT_FALSE(world.controller().isInGame());
  ASSERT_TRUE(world.RunUntilPage("Welcome_P1"));
  manager().OnPlayButtonClick(nullptr);
  EXPECT_TRUE(world.controller().isInGame());
}

TEST_F(UIManagerTest, TheWinTestButtonEndsTheMatchAsAWin) {
  EnterTheRace();
  manager().OnGameWinBtnClick(nullptr);
  ASSERT_TRUE(world.RunUntil([&] { return world.match().isInResult(); }, 2.0));
  EXPECT_FALSE(world.match().isFailed());
  // The level has already moved on when the result is reached; no result button has been pressed
  // yet.
  EXPECT_EQ(world.data().CurrentLevel(), 2);
}

TEST_F(UIManagerTest, TheLoseTestButtonEndsTheMatchAsALossAndTheResultButtonClosesIt) {
  EnterTheRace();
  manager().OnGameLoseBtnClick(nullptr);
  ASSERT_TRUE(world.RunUntilPage("Result_Lose", 5.0));
  EXPECT_TRUE(world.match().isFailed());
  manager().OnGameResultClick(nullptr);
  EXPECT_TRUE(world.data().resultEnd);
  EXPECT_FALSE(world.data().isWinButtonClicked);
  EXPECT_TRUE(world.RunUntilNextLobby(10.0));
}

TEST_F(UIManagerTest, TheExitButtonQuitsTheMatch) {
  EnterTheRace();
  manager().OnExitGameButtonClick(nullptr);
  EXPECT_TRUE(world.match().isQuiting());
  EXPECT_TRUE(world.RunUntilNextLobby(5.0));
  EXPECT_EQ(world.interstitials, 0);
}

TEST_F(UIManagerTest, HandlersWithoutTheApplicationFailClearly) {
  // Start is left out on purpose: the scene holds the manager, but no application has injected
  // anything into it.
  UIManager& lonely = manager();
  EXPECT_THROW(lonely.OnExitGameButtonClick(nullptr), engine::NullReferenceError);
  EXPECT_THROW(lonely.OnGameResultClick(nullptr), engine::NullReferenceError);
  EXPECT_THROW(lonely.OnPlayButtonClick(nullptr), engine::NullReferenceError);
}

}  // namespace
