/*
 * Plays whole matches frame by frame and checks what the match logic is told, in which order and
 * on which frame. StartAndPlay brings a world to frame 3, the first played frame, so an ending
 * call made right after it is handled on frame 4. The calls land in the world's log, which the
 * tests read as bare names, as name@frame entries or as counts, often after clearing the startup
 * part. PlayMatch instead runs a match from lobby to lobby, for checks of what one match leaves to
 * the next. Settings on app.logic script the match and are set before the phase they shape.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "framework/GamePlayController.h"
#include "tests/framework/support/FrameworkWorld.h"
#include "tests/framework/support/RecordingLifeCycles.h"
#include "tests/support/LogCapture.h"

namespace {

using fw::ApplicationController;
using fw::GamePlayController;
using Strings = std::vector<std::string>;

// Ends the match from outside the executors, in a fixed step, where contact callbacks run.
class ContactTrigger : public engine::Component {
 public:
  // Stays empty until a test assigns it, and fixed steps before that leave no log entry. A test
  // can therefore play up to frame 3 first and arm the contact afterwards.
  std::function<void()> onContact;

  void OnFixedStep() override {
    if (!onContact) return;
    CallLog::Record("trigger", "Contact");
    // std::exchange empties the member before the callback runs, so one assignment gives one
    // contact even when more fixed steps follow.
    std::exchange(onContact, {})();
  }
};

// Reports itself unfinished for good, so it cannot drop out of an executor by completing. When its
// count stops rising, the cause is a pause, a removal or the end of a match.
class CountingResumable : public fw::IResumable {
 public:
  int resumes = 0;

  bool Finished() const override { return false; }
  void Resume(float) override { ++resumes; }
};

// Lobby on frame 1; the match starts on frame 2 and plays from frame 3.
GamePlayController& StartAndPlay(FrameworkWorld& app) {
  ApplicationController& controller = app.Start();
  app.Frames(1);
  controller.StartGame();
  app.Frames(2);
  return *controller.GetGamePlayController();
}

class GamePlayControllerTest : public testing::Test {
 protected:
  // gtest builds a new fixture for each test, so this registration is repeated within one process
  // and has to tolerate that.
  GamePlayControllerTest() { RegisterFrameworkTestTypes(); }
};

TEST_F(GamePlayControllerTest, EndingCallsDecideTheRestOfTheMatch) {
  struct Case {
    std::string ending;
    std::function<void(GamePlayController&)> end;
    Strings timeline;
  };
  // After a success or a loss the result block runs on frame 4, the match ends on frame 6 and the
  // lobby follows on frame 7. Quitting skips the result block, so the match ends on frame 4 and
  // the lobby comes on frame 5.
  const Case cases[] = {
      {"success",
       [](GamePlayController& match) { match.SuccessGamePlay(); },
       {"logic.OnLeaveGame@4", "logic.OnGameSuccess@4", "logic.GameResult@4",
        "logic.GameResult.step@4", "logic.OnGameEnd@6", "logic.OnEnterLobby@7"}},
      {"quit",
       [](GamePlayController& match) { match.QuitGamePlay(); },
       {"logic.OnLeaveGame@4", "logic.OnGameEnd@4", "logic.OnEnterLobby@5"}},
      {"failure without a continue",
       [](GamePlayController& match) { match.FailedGamePlay(); },
       {"logic.OnGameFaild@4", "logic.OnLeaveGame@4", "logic.OnGameLose@4", "logic.GameResult@4",
        "logic.GameResult.step@4", "logic.OnGameEnd@6", "logic.OnEnterLobby@7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    FrameworkWorld app;
    GamePlayController& match = StartAndPlay(app);
    EXPECT_EQ(
        app.log.Timeline("logic."),
        (Strings{"logic.Init@0", "logic.OnEnterLobby@1", "logic.OnGameValueReset@2",
                 "logic.OnEnterGame@2", "logic.OnEnterGame.step@2", "logic.GamePlay.step@3"}));
    EXPECT_TRUE(match.isGaming());
    app.log.Clear();

    c.end(match);
    // Sampled after each of the frames 4 to 7. The result shows in the first sample alone: by the
    // end of frame 5 isInResult is false again, one frame before OnGameEnd.
    std::vector<bool> inResult;
    for (int i = 0; i < 4; ++i) {
      app.Frames(1);
      inResult.push_back(match.isInResult());
    }

    EXPECT_EQ(app.log.Timeline("logic."), c.timeline);
    EXPECT_FALSE(match.isGaming());
    EXPECT_FALSE(match.isQuiting());
    const bool showsResult = c.ending != "quit";
    EXPECT_EQ(inResult, (std::vector<bool>{showsResult, false, false, false}));
  }
}

// The release entry marks when the GamePlay block is destroyed. It has to come after OnLeaveGame
// and the win, lose or end call, so those calls can still use what the block holds, and before
// GameResult starts.
TEST_F(GamePlayControllerTest, GamePlayBlockIsReleasedOnlyAfterLeavingAndTheResultCalls) {
  struct Case {
    std::string ending;
    std::function<void(GamePlayController&)> end;
    Strings calls;
  };
  const Case cases[] = {
      {"success",
       [](GamePlayController& match) { match.SuccessGamePlay(); },
       {"logic.OnLeaveGame", "logic.OnGameSuccess", "logic.GamePlay.released", "logic.GameResult",
        "logic.GameResult.step"}},
      {"quit",
       [](GamePlayController& match) { match.QuitGamePlay(); },
       {"logic.OnLeaveGame", "logic.OnGameEnd", "logic.GamePlay.released"}},
      {"failure",
       [](GamePlayController& match) { match.FailedGamePlay(); },
       {"logic.OnGameFaild", "logic.OnLeaveGame", "logic.OnGameLose", "logic.GamePlay.released",
        "logic.GameResult", "logic.GameResult.step"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    FrameworkWorld app;
    app.logic.recordRelease = true;
    GamePlayController& match = StartAndPlay(app);
    app.log.Clear();

    c.end(match);
    app.Frames(1);

    EXPECT_EQ(app.log.Names("logic."), c.calls);
  }
}

// A failure raised in a fixed step comes before the frame's updates, so the match handles it in
// that same frame. The component updates of the frame still run, but the GamePlay block gets no
// further step: the expected list has no logic.GamePlay.step.
TEST_F(GamePlayControllerTest, FailureFromAContactRunsBeforeTheGamePlayExecutorAndMatchTask) {
  FrameworkWorld app;
  app.Add<RecordingComponentLifeCycle<1>>("component").label = "component";
  auto& trigger = app.Add<ContactTrigger>("trigger");
  // A result of three frames is still running at the end of the test, whichever of the two frames
  // the contact falls on. With a shorter one the final check for the Result state could come too
  // late.
  app.logic.resultFrames = 3;
  GamePlayController& match = StartAndPlay(app);
  trigger.onContact = [&] { match.FailedGamePlay(); };

  app.Frames(2);

  // The contact frame is looked up rather than fixed, because fixed steps need not line up with
  // frames. It must be later than 3, as the callback is armed after that frame.
  const std::int64_t contact = app.log.FrameOf("trigger.Contact");
  ASSERT_GT(contact, 3);
  EXPECT_EQ(app.log.NamesInFrame(contact),
            (Strings{"trigger.Contact", "component.OnApplicationUpdate",
                     "target.OnApplicationUpdate", "logic.OnGameFaild",
                     "component.OnUnPauseGamePlayUpdate", "target.OnUnPauseGamePlayUpdate",
                     "component.OnGamePlayUpdate", "target.OnGamePlayUpdate", "logic.OnLeaveGame",
                     "logic.OnGameLose", "logic.GameResult", "logic.GameResult.step"}));
  EXPECT_FALSE(match.isPause());
  EXPECT_TRUE(match.isFailed());
  EXPECT_EQ(ApplicationController::Instance()->CurrentGameState(),
            ApplicationController::GameState::Result);
}

TEST_F(GamePlayControllerTest, ContinueOfferIsMadeOncePerMatch) {
  struct Case {
    bool answer;
    Strings timeline;
  };
  const Case cases[] = {
      // Accepted: play goes on from frame 6; the second failure on frame 7 gets no offer.
      {true,
       {"logic.OnGameFaild@4", "logic.OnContinueFlow@4", "logic.OnContinueFlow.step@4",
        "logic.OnContinueFlow.step@5", "logic.OnContinue@6", "logic.GamePlay.step@6",
        "logic.OnGameFaild@7", "logic.OnLeaveGame@7", "logic.OnGameLose@7", "logic.GameResult@7",
        "logic.GameResult.step@7"}},
      // Declined: the match is lost in the frame the offer ends.
      {false,
       {"logic.OnGameFaild@4", "logic.OnContinueFlow@4", "logic.OnContinueFlow.step@4",
        "logic.OnContinueFlow.step@5", "logic.OnLeaveGame@6", "logic.OnGameLose@6",
        "logic.GameResult@6", "logic.GameResult.step@6", "logic.GameResult.step@7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    FrameworkWorld app;
    app.logic.continueAvailable = true;
    app.logic.continueAnswer = c.answer;
    // The offer takes steps on frames 4 and 5, and its answer is acted on in frame 6.
    app.logic.continueFrames = 2;
    app.logic.resultFrames = 5;
    GamePlayController& match = StartAndPlay(app);
    app.log.Clear();
    ApplicationController& controller = *ApplicationController::Instance();

    match.FailedGamePlay();
    app.Frames(2);
    EXPECT_TRUE(match.isPause());
    EXPECT_TRUE(match.isContinueing());
    // The match is paused and continuing at once here, and Pause is the state reported. Continuing
    // shows when the pause is lifted while the offer is open, as a later test does.
    EXPECT_EQ(controller.CurrentGameState(), ApplicationController::GameState::Pause);
    app.Frames(1);
    EXPECT_FALSE(match.isPause());
    EXPECT_FALSE(match.isContinueing());
    // Accepting uses up the match's one offer and clears the failure. Declining leaves
    // alreadyContinue false and the failure in place.
    EXPECT_EQ(match.alreadyContinue(), c.answer);
    EXPECT_EQ(match.isFailed(), !c.answer);
    // Only the accepted match can fail again. The declined one is already in its result, and the
    // extra frame just adds GameResult.step@7.
    if (c.answer) match.FailedGamePlay();
    app.Frames(1);

    EXPECT_EQ(app.log.Timeline("logic."), c.timeline);
  }
}

TEST_F(GamePlayControllerTest, GamePlayEndingWithoutAnEndingCallLogsAnErrorEachFrame) {
  const std::string error =
      "The GamePlay block has finished, but the match is still going: call SuccessGamePlay (or "
      "FailedGamePlay / QuitGamePlay) at the end of GamePlay.";
  FrameworkWorld app;
  // The block's single step is taken on frame 3, inside StartAndPlay.
  app.logic.gamePlaySteps = 1;
  int breaks = 0;
  engine::Application::SetDebugBreakHook([&] { ++breaks; });
  GamePlayController& match = StartAndPlay(app);
  // Capturing starts after the startup frames, so the error counts cover frame 4 onwards.
  LogCapture capture;

  // Frame 4 ends the block; frames 5 to 7 find it ended.
  app.Frames(4);
  EXPECT_EQ(capture.Messages(engine::LogLevel::Error), Strings(3, error));
#ifdef NDEBUG
  EXPECT_EQ(breaks, 0);
#else
  EXPECT_EQ(breaks, 3);
#endif
  // A finished block does not end the match by itself: it stays in play, without OnLeaveGame,
  // until an ending call arrives. The call below then works as usual and adds no fourth error.
  EXPECT_TRUE(match.isGaming());
  EXPECT_EQ(app.log.Count("logic.OnLeaveGame"), 0);

  match.SuccessGamePlay();
  app.Frames(1);
  // The hook is static and refers to the local counter, so it has to be cleared before this test
  // returns.
  engine::Application::SetDebugBreakHook({});
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3u);
  EXPECT_EQ(app.log.Count("logic.OnGameSuccess"), 1);
}

TEST_F(GamePlayControllerTest, PauseHoldsTheGamePlayExecutorButNotTheUnpausedOne) {
  FrameworkWorld app;
  GamePlayController& match = StartAndPlay(app);
  auto held = std::make_shared<CountingResumable>();
  auto unpaused = std::make_shared<CountingResumable>();
  match.AddToUpdateExecuter(held);
  // Adding the same object twice must not double its work: after the pause one frame gives one
  // resume, not two.
  match.AddToUpdateExecuter(held);
  match.AddToUnpauseUpdateExecuter(unpaused);

  match.EnterPause();
  app.Frames(2);
  EXPECT_EQ(held->resumes, 0);
  // Frames 4 and 5 are paused: the unpaused executor resumes its entry in both, while the GamePlay
  // block stays at its one step from frame 3. Frame 6 brings the counts to 3 and 2.
  EXPECT_EQ(unpaused->resumes, 2);
  EXPECT_EQ(app.log.Count("logic.GamePlay.step"), 1);

  match.ResumePause();
  app.Frames(1);
  EXPECT_EQ(held->resumes, 1);
  EXPECT_EQ(app.log.Count("logic.GamePlay.step"), 2);

  match.RemoveFromUpdateExecuter(held);
  match.RemoveFromUnpauseUpdateExecuter(unpaused);
  app.Frames(1);
  EXPECT_EQ(held->resumes, 1);
  EXPECT_EQ(unpaused->resumes, 3);
}

TEST_F(GamePlayControllerTest, NextMatchDropsWhatThePreviousOneLeftInItsExecutors) {
  FrameworkWorld app;
  GamePlayController& match = StartAndPlay(app);
  auto leftover = std::make_shared<CountingResumable>();
  match.AddToUnpauseUpdateExecuter(leftover);
  match.QuitGamePlay();
  app.Frames(2);  // the match ends, then the lobby entry
  // Read before the next match so that the two phases can be told apart: one resume in the
  // quitting frame, none in the lobby frame, and still one after the second match has played.
  const int resumed = leftover->resumes;

  ApplicationController::Instance()->StartGame();
  app.Frames(2);

  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(leftover->resumes, 1);
  // The one entry is the second match's own; the leftover would make it two.
  EXPECT_EQ(match.gamePlayUnpauseUpdateExecuter().Count(), 1u);
  EXPECT_EQ(app.log.Count("logic.GamePlay.step"), 2);
}

TEST_F(GamePlayControllerTest, WorksWithOrWithoutMatchLogic) {
  FrameworkWorld app;
  // Both constructor arguments may be null. Without match logic the calls do nothing visible, and
  // the log check below, which finds the second controller's two entries alone, confirms it.
  GamePlayController none(nullptr, nullptr);
  none.Init();
  none.OnEnterLobby();
  EXPECT_EQ(none.GetGamePlayData(), nullptr);

  GamePlayController match(nullptr, &app.logic);
  match.Init();
  match.OnEnterLobby();
  EXPECT_EQ(app.log.Names(), (Strings{"logic.Init", "logic.OnEnterLobby"}));
  EXPECT_EQ(match.GetGamePlayData<RecordingGamePlayData>(), &app.logic);
  // Asking for a type the logic does not have gives null instead of throwing.
  EXPECT_EQ(match.GetGamePlayData<OtherGamePlayData>(), nullptr);
}

// From the lobby: a match that plays one frame, is ended by `end`, and is back in the lobby.
void PlayMatch(FrameworkWorld& app, const std::function<void(GamePlayController&)>& end) {
  ApplicationController& controller = *ApplicationController::Instance();
  controller.StartGame();
  app.Frames(2);
  end(*controller.GetGamePlayController());
  // Eight frames cover the longest ending used here, an offer followed by a result; spare frames
  // pass in the lobby.
  app.Frames(8);
  ASSERT_EQ(controller.CurrentApplicationState(), ApplicationController::ApplicationState::Lobby);
}

// One controller serves all these matches, so flags for continuing, failure and pause must be
// reset between them. The log is not cleared, which makes the expected counts running totals.
TEST_F(GamePlayControllerTest, EachMatchStartsWithItsOwnFlags) {
  const auto fail = [](GamePlayController& match) { match.FailedGamePlay(); };
  const auto win = [](GamePlayController& match) { match.SuccessGamePlay(); };
  FrameworkWorld app;
  app.logic.continueAvailable = true;
  app.logic.continueAnswer = true;
  app.Start();
  app.Frames(1);

  // A continued match, then a failure in the next one: the offer is made again.
  PlayMatch(app, [&](GamePlayController& match) {
    match.FailedGamePlay();
    app.Frames(4);
    ASSERT_TRUE(match.alreadyContinue());
    match.SuccessGamePlay();
  });
  app.logic.continueAnswer = false;
  PlayMatch(app, fail);
  EXPECT_EQ(app.log.Count("logic.OnContinueFlow"), 2);
  EXPECT_EQ(app.log.Count("logic.OnGameLose"), 1);

  // A lost match, then a won one: it reports a win.
  PlayMatch(app, win);
  EXPECT_EQ(app.log.Count("logic.OnGameLose"), 1);
  EXPECT_EQ(app.log.Count("logic.OnGameSuccess"), 2);

  // A match that ends paused, then the next one: it plays.
  app.log.onCall = [&](const std::string& name) {
    if (name == "logic.OnGameEnd")
      ApplicationController::Instance()->GetGamePlayController()->EnterPause();
  };
  PlayMatch(app, win);
  app.log.onCall = {};
  const int played = app.log.Count("logic.GamePlay.step");
  PlayMatch(app, win);
  EXPECT_EQ(app.log.Count("logic.GamePlay.step"), played + 1);
  EXPECT_EQ(app.log.Count("logic.OnGameSuccess"), 4);
}

// If the first match's update stayed hooked up, the second would update components twice a frame.
// The last of the three frames is examined, when the second match is fully in play.
TEST_F(GamePlayControllerTest, SecondMatchRunsTheGamePlayUpdateOnceAFrame) {
  FrameworkWorld app;
  app.Add<RecordingComponentLifeCycle<1>>("component").label = "component";
  app.Start();
  app.Frames(1);
  PlayMatch(app, [](GamePlayController& match) { match.QuitGamePlay(); });
  ApplicationController::Instance()->StartGame();
  app.Frames(3);

  const std::int64_t playing = app.frame();
  EXPECT_EQ(app.log.NamesInFrame(playing, "component.OnGamePlayUpdate").size(), 1u);
  EXPECT_EQ(app.log.NamesInFrame(playing, "logic.GamePlay.step").size(), 1u);
}

TEST_F(GamePlayControllerTest, OpenContinueOfferHoldsTheMatchEvenUnpaused) {
  FrameworkWorld app;
  app.Add<RecordingComponentLifeCycle<1>>("component").label = "component";
  app.logic.continueAvailable = true;
  app.logic.continueFrames = 4;
  GamePlayController& match = StartAndPlay(app);
  // Lifts the pause from within the offer's opening call, leaving the open offer as the sole thing
  // that can hold the match.
  app.log.onCall = [&](const std::string& name) {
    if (name == "logic.OnContinueFlow") match.ResumePause();
  };
  match.FailedGamePlay();
  app.Frames(1);
  app.log.Clear();

  app.Frames(2);

  EXPECT_FALSE(match.isPause());
  EXPECT_TRUE(match.isContinueing());
  EXPECT_EQ(app.log.Count("logic.OnContinueFlow.step"), 2);
  EXPECT_EQ(app.log.Count("component.OnUnPauseGamePlayUpdate"), 2);
  // Frames 5 and 6 step the offer and the unpaused update twice, but neither the GamePlay update
  // nor the block.
  EXPECT_EQ(app.log.Count("component.OnGamePlayUpdate"), 0);
  EXPECT_EQ(app.log.Count("logic.GamePlay.step"), 0);
  EXPECT_EQ(ApplicationController::Instance()->CurrentGameState(),
            ApplicationController::GameState::Continuing);
}

// Never finishes, so a change in an executor's count cannot come from the coroutine completing.
engine::Enumerator Idle() {
  while (true) co_yield nullptr;
}

TEST_F(GamePlayControllerTest, AMatchTaskStillHeldFromAnEarlierMatchIsLeftAsItWas) {
  FrameworkWorld app;
  GamePlayController match(nullptr, &app.logic);
  // The returned executor is kept on purpose: while it is held, the next call must return another
  // one and leave this one's single entry alone.
  std::shared_ptr<fw::Executor> first = match.GamePlayControllerCoreLoop(Idle(), Idle());
  ASSERT_EQ(first->Count(), 1u);
  std::shared_ptr<fw::Executor> second = match.GamePlayControllerCoreLoop(Idle(), Idle());
  EXPECT_NE(second, first);
  EXPECT_EQ(first->Count(), 1u);
  EXPECT_EQ(second->Count(), 1u);
  first.reset();
  second.reset();
  const std::shared_ptr<fw::Executor> third = match.GamePlayControllerCoreLoop(Idle(), Idle());
  EXPECT_EQ(third->Count(), 1u);
  // Three loops were built on this controller, yet each of its two executors holds one entry, so
  // earlier loops leave nothing behind.
  EXPECT_EQ(match.gamePlayUpdateExecuter().Count(), 1u);
  EXPECT_EQ(match.gamePlayUnpauseUpdateExecuter().Count(), 1u);
}

}  // namespace
