/*
 * Runs an ApplicationController through simulated frames and checks when it calls the game logic,
 * the registered life cycles and any extra resumables. A test builds a FrameworkWorld, adds
 * recorders, calls Start, which can take a hook that configures the controller before it
 * initialises, and then advances frames. The recorders write entries of the form label.callback to
 * the world's log, and the expectations compare their order, count or frame. Initialisation is
 * logged on frame 0 and the first lobby entry on frame 1. A log.onCall hook lets a test look at
 * the controller, or act on it, in the middle of a callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/registry/TypeRegistry.h"
#include "framework/ApplicationController.h"
#include "framework/InjectAttribute.h"
#include "tests/framework/support/FrameworkWorld.h"
#include "tests/framework/support/RecordingLifeCycles.h"
#include "tests/support/LogCapture.h"

namespace {

using fw::ApplicationController;
using GameState = ApplicationController::GameState;
using ApplicationState = ApplicationController::ApplicationState;
using Strings = std::vector<std::string>;

// A life cycle with an injection point for another life cycle type.
class NeedsRecordingComponent : public fw::ComponentLifeCycle {
 public:
  void Init() override {}

  // Filled by injection. Two components of this type make the choice ambiguous, and initialisation
  // then fails before any Init has run.
  engine::Ref<RecordingComponentLifeCycle<1>> recorder;
};

// Never reports itself finished, so it keeps being resumed until a test unregisters it.
class RecordingResumable : public fw::IResumable {
 public:
  bool Finished() const override { return false; }
  void Resume(float) override { CallLog::Record("external", "Resume"); }
};

// Every fixture calls this, so the BeginModule check matters: when it returns false the type is
// not declared again in the process-wide registry.
void RegisterControllerTestTypes() {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  if (!registry.BeginModule("tests.framework.controller")) return;
  // The InjectAttribute mark is what turns the recorder field into an injection point.
  registry.Class<NeedsRecordingComponent>("VandrelGames.Tests.NeedsRecordingComponent")
      .Base<fw::ComponentLifeCycle>()
      .Field("recorder", &NeedsRecordingComponent::recorder)
      .Mark(fw::InjectAttribute{});
}

// GoogleTest builds a new fixture for each test, so the types are registered before the test body
// creates its world.
class ApplicationControllerTest : public testing::Test {
 protected:
  ApplicationControllerTest() {
    RegisterFrameworkTestTypes();
    RegisterControllerTestTypes();
  }
};

// N selects a distinct life cycle type. A controller accepts one life cycle per type, so recorders
// that should work side by side need different values of N. The label becomes the prefix of the
// log entries, and throwIn names the callback in which the recorder throws.
template <int N>
RecordingComponentLifeCycle<N>& AddRecorder(FrameworkWorld& app, const std::string& label,
                                            const std::string& throwIn = {}) {
  auto& component = app.Add<RecordingComponentLifeCycle<N>>(label);
  component.label = label;
  component.throwIn = throwIn;
  return component;
}

// Lobby on frame 1, then a match whose play starts on frame 3.
ApplicationController& StartAndPlay(FrameworkWorld& app) {
  ApplicationController& controller = app.Start();
  app.Frames(1);
  // Has to follow the first frame, because the first lobby entry clears an earlier request.
  controller.StartGame();
  app.Frames(2);
  return controller;
}

// Follows one asset, one component and the controller's own target from initialisation through the
// first lobby frame.
TEST_F(ApplicationControllerTest, InitInjectsEverythingBeforeAnyInitAndRegistersInOrder) {
  FrameworkWorld app;
  auto& assetTemplate = app.AddAsset<RecordingAssetLifeCycle<1>>("Asset");
  assetTemplate.label = "asset";
  AddRecorder<1>(app, "component");
  // Adds logic.OnGUI to the log; the full call lists in the other tests do not contain it.
  app.logic.recordGui = true;
  bool injectedBeforeInit = false;
  app.log.onCall = [&](const std::string& name) {
    // logic.Init is the first Init in the expected order, so finding both references set here
    // shows that injection came before it.
    if (name == "logic.Init") {
      injectedBeforeInit = app.logic.gamePlayController() != nullptr &&
                           app.logic.applicationController() == ApplicationController::Instance();
    }
  };

  ApplicationController& controller = app.Start([&](ApplicationController& c) {
    // The hook runs before initialisation, so the templates and callbacks set here already take
    // part in it.
    c.assetLifeCycleTemplates = {&assetTemplate};
    c.OnApplicationInit = [] { CallLog::Record("hook", "OnApplicationInit"); };
    c.OnEnterLobby = [] { CallLog::Record("hook", "OnEnterLobby"); };
  });

  EXPECT_TRUE(controller.IsInit());
  EXPECT_EQ(ApplicationController::Instance(), &controller);
  EXPECT_TRUE(injectedBeforeInit);
  // The application hook comes first, then the logic, then assets before components, and the
  // target last.
  EXPECT_EQ(app.log.Names(), (Strings{"hook.OnApplicationInit", "logic.Init", "asset.Init",
                                      "component.Init", "target.Init"}));
  // The controller runs on its own copy of the asset, never on the one content refers to.
  ASSERT_EQ(controller.assetLifeCycleInstances().size(), 1u);
  const fw::AssetLifeCycle* copy = controller.assetLifeCycleInstances()[0].get();
  EXPECT_NE(copy, &assetTemplate);
  // The entries are the asset, the component and the target. The logic is not one of them, and the
  // asset is at index 0 because it was initialised first.
  ASSERT_EQ(controller.allApplicationLifeCycles().size(), 3u);
  EXPECT_EQ(controller.allApplicationLifeCycles().entries()[0].object.get(), copy);

  // The first frame: the update runner before the first lobby entry, then the GUI pass.
  app.log.Clear();
  app.Frames(1);
  EXPECT_EQ(app.log.Names(),
            (Strings{"asset.OnApplicationUpdate", "component.OnApplicationUpdate",
                     "target.OnApplicationUpdate", "hook.OnEnterLobby", "logic.OnEnterLobby",
                     "asset.OnEnterLobby", "component.OnEnterLobby", "target.OnEnterLobby",
                     "logic.OnGUI"}));
  EXPECT_EQ(controller.CurrentApplicationState(), ApplicationState::Lobby);
  EXPECT_EQ(controller.CurrentGameState(), GameState::OutsideGamePlay);
}

// Loads a scene that brings its own controller instead of calling app.Start, so loading the scene
// has to trigger collection and initialisation.
TEST_F(ApplicationControllerTest, CollectsTheLifeCyclesOfLoadedScenesActiveOrNot) {
  FrameworkWorld app;
  auto spare = engine::SceneObject::CreateDetached("Spare");
  // Belongs to an asset template and not to a scene object. It must not be collected, which is why
  // two instances are expected below and no template.Init is logged.
  spare->AddComponent<RecordingComponentLifeCycle<3>>().label = "template";
  app.world.assets().AddTemplate("Spare", std::move(spare));
  app.world.scenes().RegisterSource("Game", [&](engine::Scene& scene) {
    // The controller's object is created before the other roots, yet their life cycles must still
    // be found.
    scene.CreateRoot("Application").AddComponent<ApplicationController>().gamePlayData = &app.logic;
    scene.CreateRoot("Active").AddComponent<RecordingComponentLifeCycle<1>>().label = "active";
    engine::SceneObject& inactive = scene.CreateRoot("Inactive");
    // An inactive object counts as well: its life cycle is initialised after that of the active
    // root created before it.
    inactive.SetActive(false);
    inactive.AddComponent<RecordingComponentLifeCycle<2>>().label = "inactive";
  });

  app.world.scenes().LoadScene("Game");

  ApplicationController* controller = ApplicationController::Instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->IsInit());
  EXPECT_EQ(controller->componentLifeCycleInstances().size(), 2u);
  EXPECT_EQ(app.log.Names(),
            (Strings{"logic.Init", "active.Init", "inactive.Init", "target.Init"}));
}

// Calls Init again in the middle of a match. The same GamePlayController pointer and an unchanged
// number of targets show that nothing was rebuilt.
TEST_F(ApplicationControllerTest, SecondInitChangesNothing) {
  FrameworkWorld app;
  AddRecorder<1>(app, "component");
  ApplicationController& controller = StartAndPlay(app);
  const std::size_t targets = controller.resolveTargetInstance().size();
  fw::GamePlayController* match = controller.GetGamePlayController();
  app.log.Clear();

  controller.Init();

  EXPECT_TRUE(app.log.Names().empty());
  EXPECT_EQ(controller.GetGamePlayController(), match);
  EXPECT_EQ(controller.resolveTargetInstance().size(), targets);
  // The component and the target, each still registered once.
  EXPECT_EQ(controller.allApplicationLifeCycles().size(), 2u);
  EXPECT_EQ(controller.CurrentApplicationState(), ApplicationState::Gaming);
  // A second set of frame runners would double these counts, so one more frame must give exactly
  // one step and one update.
  app.Frames(1);
  EXPECT_EQ(app.log.Count("logic.GamePlay.step"), 1);
  EXPECT_EQ(app.log.Count("component.OnApplicationUpdate"), 1);
}

TEST_F(ApplicationControllerTest, StartGameInsideOnEnterLobbyStartsTheMatchInTheSameFrame) {
  FrameworkWorld app;
  ApplicationController& controller = app.Start();
  app.log.onCall = [&](const std::string& name) {
    // Requests the match from inside the lobby callback, while the application task is still in
    // its lobby step.
    if (name == "logic.OnEnterLobby") controller.StartGame();
  };

  app.Frames(1);

  // The value reset and the first step of OnEnterGame both land on frame 1, so the request costs
  // no extra frame.
  EXPECT_EQ(app.log.Timeline("logic."),
            (Strings{"logic.Init@0", "logic.OnEnterLobby@1", "logic.OnGameValueReset@1",
                     "logic.OnEnterGame@1", "logic.OnEnterGame.step@1"}));
  EXPECT_EQ(controller.CurrentApplicationState(), ApplicationState::Gaming);
  // Playing is already reported here, although the timeline holds no GamePlay step yet.
  EXPECT_EQ(controller.CurrentGameState(), GameState::Playing);
}

TEST_F(ApplicationControllerTest, StartGameBeforeTheFirstLobbyEntryIsClearedByIt) {
  FrameworkWorld app;
  ApplicationController& controller = app.Start();
  // Made before frame 1, so entering the lobby discards this request. The second frame below gives
  // a request that had survived the time to show itself.
  controller.StartGame();

  app.Frames(2);

  EXPECT_FALSE(controller.isInGame());
  EXPECT_EQ(app.log.Count("logic.OnGameValueReset"), 0);
}

TEST_F(ApplicationControllerTest, FrameRunsRegisteredResumablesThenUpdatesThenTheMatch) {
  FrameworkWorld app;
  AddRecorder<1>(app, "component");
  auto external = std::make_shared<RecordingResumable>();
  ApplicationController& controller = app.Start([&](ApplicationController& c) {
    // The hook runs before initialisation, when the controller still refuses resumables. The same
    // call succeeds once Init has run.
    EXPECT_THROW(c.RegistApplicationExecuter(external), engine::InvalidOperationError);
  });
  controller.RegistApplicationExecuter(external);
  // The repeated registration must have no effect: the list below holds a single external.Resume,
  // and one unregister call is enough to stop it.
  controller.RegistApplicationExecuter(external);
  app.Frames(1);
  controller.StartGame();
  app.Frames(2);
  app.log.Clear();

  app.Frames(1);

  // The external resumable was registered after the framework's own blocks, and newer members are
  // resumed earlier, so it comes first. The application updates follow, then the two game play
  // updates, and the match's own step comes last.
  EXPECT_EQ(
      app.log.Names(),
      (Strings{"external.Resume", "component.OnApplicationUpdate", "target.OnApplicationUpdate",
               "component.OnUnPauseGamePlayUpdate", "target.OnUnPauseGamePlayUpdate",
               "component.OnGamePlayUpdate", "target.OnGamePlayUpdate", "logic.GamePlay.step"}));
  controller.UnRegistApplicationExecuter(external);
  app.Frames(1);
  // The log was not cleared after the previous frame, so the one entry is from before the removal.
  EXPECT_EQ(app.log.Count("external.Resume"), 1);
}

// OnUnPauseGamePlayUpdate keeps running during a pause, whatever its name suggests. The pause
// holds back OnGamePlayUpdate and the step of the match.
TEST_F(ApplicationControllerTest, PauseStopsOnlyTheGamePlayUpdate) {
  FrameworkWorld app;
  AddRecorder<1>(app, "component");
  ApplicationController& controller = StartAndPlay(app);
  controller.GetGamePlayController()->EnterPause();
  app.log.Clear();

  app.Frames(2);

  EXPECT_EQ(app.log.Count("component.OnApplicationUpdate"), 2);
  EXPECT_EQ(app.log.Count("component.OnUnPauseGamePlayUpdate"), 2);
  EXPECT_EQ(app.log.Count("component.OnGamePlayUpdate"), 0);
  EXPECT_EQ(app.log.Count("logic.GamePlay.step"), 0);
  EXPECT_EQ(controller.CurrentGameState(), GameState::Pause);

  controller.GetGamePlayController()->ResumePause();
  // One frame after the resume is enough for both held-back calls to return.
  app.Frames(1);
  EXPECT_EQ(app.log.Count("component.OnGamePlayUpdate"), 1);
  EXPECT_EQ(app.log.Count("logic.GamePlay.step"), 1);
  EXPECT_EQ(controller.CurrentGameState(), GameState::Playing);
}

TEST_F(ApplicationControllerTest, FailingCallbackDoesNotStopTheNextLifeCycle) {
  // Each callback gets its own world, so the failure of one cannot affect the log of another.
  for (const std::string callback :
       {"OnEnterLobby", "OnApplicationUpdate", "OnGamePlayUpdate", "OnUnPauseGamePlayUpdate"}) {
    SCOPED_TRACE(callback);
    FrameworkWorld world;
    AddRecorder<1>(world, "failing", callback);
    // Needs another N than the failing recorder, since two life cycles of one type would abort
    // initialisation.
    AddRecorder<2>(world, "next");
    LogCapture capture;
    ApplicationController& controller = world.Start();
    world.Frames(1);
    controller.StartGame();
    // These are frames 2 to 4. Play starts on frame 3, which leaves frame 4 for the second game
    // play call that is checked below.
    world.Frames(3);

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Exception in RecordingComponent1 , "
                                 "msg:engine::InvalidOperationError: boom"));
    const std::int64_t failedIn = world.log.FrameOf("failing." + callback);
    ASSERT_GE(failedIn, 1);
    // The next life cycle must be called in the same frame as the failing one, not a frame later.
    EXPECT_EQ(world.log.FrameOf("next." + callback), failedIn);
    // The failing life cycle stays registered: it is called again on later frames.
    if (callback != "OnEnterLobby") {
      // OnEnterLobby happens once in this run, so only the per-frame callbacks can show a second
      // call.
      EXPECT_GE(world.log.Count("failing." + callback), 2);
    }
  }
}

TEST_F(ApplicationControllerTest, DestroyedComponentLifeCycleIsSkipped) {
  FrameworkWorld app;
  auto& gone = AddRecorder<1>(app, "gone");
  AddRecorder<2>(app, "kept");
  app.Start();
  app.Frames(1);

  // Destroyed between frames 1 and 2, so gone keeps its single update while kept receives all
  // three.
  engine::DestroyNow(gone.sceneObject());
  app.Frames(2);

  EXPECT_EQ(app.log.Count("gone.OnApplicationUpdate"), 1);
  EXPECT_EQ(app.log.Count("kept.OnApplicationUpdate"), 3);
}

TEST_F(ApplicationControllerTest, DuplicateLifeCycleTypeAbortsInit) {
  struct Case {
    bool withInjectionPoint;
    std::string error;
    bool logicInitRan;
  };
  // Without an injection point the clash appears when the second recorder is registered, after
  // logic.Init. With one, injection finds two candidates and fails earlier, so not even the logic
  // is initialised.
  const Case cases[] = {
      {false,
       "engine::ArgumentError: An application life cycle of type RecordingComponent1 has already "
       "been registered.",
       true},
      {true,
       "engine::InvalidOperationError: More than one component life cycle is a "
       "VandrelGames.Tests.RecordingComponent1",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    FrameworkWorld world;
    AddRecorder<1>(world, "first");
    AddRecorder<1>(world, "second");
    if (c.withInjectionPoint) world.Add<NeedsRecordingComponent>("holder");
    LogCapture capture;
    ApplicationController& controller = world.Start();
    // Start does not throw on the error: it is logged, IsInit stays false, and these frames bring
    // neither a lobby entry nor an update.
    world.Frames(2);

    EXPECT_FALSE(controller.IsInit());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.error));
    EXPECT_EQ(world.log.Count("logic.Init"), c.logicInitRan ? 1 : 0);
    EXPECT_EQ(world.log.Count("logic.OnEnterLobby"), 0);
    EXPECT_EQ(world.log.Count("first.OnApplicationUpdate"), 0);
  }
}

TEST_F(ApplicationControllerTest, GameStateFollowsTheMatchUntilTheNextLobbyEntry) {
  FrameworkWorld app;
  ApplicationController& controller = StartAndPlay(app);
  std::vector<GameState> states{controller.CurrentGameState()};
  // Called between frames 3 and 4, so its effect first shows in the state read after frame 4.
  controller.GetGamePlayController()->SuccessGamePlay();
  for (int i = 0; i < 4; ++i) {
    app.Frames(1);
    states.push_back(controller.CurrentGameState());
  }

  // Frame 3 plays; 4 starts the result; 5 ends it; 6 finds it ended and finishes the match
  // task, still computing the state; 7 is the next lobby entry.
  EXPECT_EQ(states,
            (std::vector<GameState>{GameState::Playing, GameState::Result, GameState::Playing,
                                    GameState::Playing, GameState::OutsideGamePlay}));
  EXPECT_EQ(app.log.FrameOf("logic.OnGameEnd"), 6);
  // The index 1 selects the second lobby entry; the first one was on frame 1.
  EXPECT_EQ(app.log.FrameOf("logic.OnEnterLobby", 1), 7);
  EXPECT_EQ(controller.CurrentApplicationState(), ApplicationState::Lobby);
  EXPECT_FALSE(controller.isInGame());
}

TEST_F(ApplicationControllerTest, ErrorInTheApplicationTaskEndsItWhileUpdatesGoOn) {
  struct Case {
    bool withLogic;
    std::string error;
  };
  // The first case fails inside the logic. The second removes the logic from the controller, so
  // the match itself fails for want of data.
  const Case cases[] = {
      {true, "engine::InvalidOperationError: logic failed in OnGameValueReset"},
      {false,
       "engine::NullReferenceError: GamePlayController has no game play data to run a match"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    FrameworkWorld world;
    // Set in both cases, but without game play data the logic is not reached and its error does
    // not occur.
    world.logic.throwIn = "OnGameValueReset";
    AddRecorder<1>(world, "component");
    LogCapture capture;
    ApplicationController& controller = world.Start([&](ApplicationController& created) {
      if (!c.withLogic) created.gamePlayData = nullptr;
    });
    world.Frames(1);
    controller.StartGame();
    world.Frames(1);
    // A new request must not revive the ended task: the lobby count below stays at 1, while the
    // updates cover all 1 + 1 + 3 = 5 frames.
    controller.StartGame();
    world.Frames(3);

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.error));
    EXPECT_EQ(world.log.Count("component.OnEnterLobby"), 1);
    EXPECT_EQ(world.log.Count("component.OnApplicationUpdate"), 5);
    // The state stays where the failed task left it.
    EXPECT_EQ(controller.CurrentApplicationState(), ApplicationState::Gaming);
  }
}

TEST_F(ApplicationControllerTest, LifeCycleIsRegisteredOnlyOnceItsOwnInitHasReturned) {
  FrameworkWorld app;
  auto& assetTemplate = app.AddAsset<RecordingAssetLifeCycle<1>>("Asset");
  assetTemplate.label = "asset";
  AddRecorder<1>(app, "component");
  std::vector<std::size_t> registeredAtInit;
  app.log.onCall = [&](const std::string& name) {
    // The logic is left out because it is not among the registered life cycles.
    if (name.ends_with(".Init") && name != "logic.Init") {
      registeredAtInit.push_back(
          ApplicationController::Instance()->allApplicationLifeCycles().size());
    }
  };

  ApplicationController& controller =
      app.Start([&](ApplicationController& c) { c.assetLifeCycleTemplates = {&assetTemplate}; });

  // The asset sees an empty list, the component sees the asset, and the target sees both. The
  // target itself joins afterwards, which makes three.
  EXPECT_EQ(registeredAtInit, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(controller.allApplicationLifeCycles().size(), 3u);
}

TEST_F(ApplicationControllerTest, FrameIsResumedWithTheScaledFrameTime) {
  FrameworkWorld app;
  std::vector<float> deltas;
  // The vector is passed as a parameter and not captured, because a coroutine keeps its parameters
  // in its frame but reaches captures through the lambda object. The frame holds just a reference,
  // so the vector must exist at every resume.
  auto recording = [](std::vector<float>& deltas) -> engine::Enumerator {
    for (;;) {
      deltas.push_back(fw::Routine::Delta());
      co_yield nullptr;
    }
  };
  ApplicationController& controller = app.Start();
  controller.RegistApplicationExecuter(std::make_shared<fw::Routine>(recording(deltas)));
  engine::Time::SetTimeScale(0.5f);

  app.Frames(2);

  // Halving the frame time is exact in binary floating point, so plain equality works without a
  // tolerance.
  EXPECT_EQ(deltas, (std::vector<float>(2, FrameworkWorld::kFrameTime * 0.5f)));
}

// Part of the algorithm's order: the framework's two blocks are added after every Init, so they
// are newer than a resumable registered from an Init and run before it.
TEST_F(ApplicationControllerTest, ResumableRegisteredFromAnInitRunsAfterTheFrameworkBlocks) {
  FrameworkWorld app;
  AddRecorder<1>(app, "component");
  app.log.onCall = [&](const std::string& name) {
    if (name == "component.Init") {
      // Start has not returned yet, so the controller is reached through Instance(), which is
      // already set during Init.
      ApplicationController::Instance()->RegistApplicationExecuter(
          std::make_shared<RecordingResumable>());
    }
  };
  app.Start();
  app.log.onCall = {};

  app.Frames(1);

  // Restricting the list to frame 1 leaves out the Init entries of frame 0.
  EXPECT_EQ(
      app.log.NamesInFrame(1),
      (Strings{"component.OnApplicationUpdate", "target.OnApplicationUpdate", "logic.OnEnterLobby",
               "component.OnEnterLobby", "target.OnEnterLobby", "external.Resume"}));
}

}  // namespace
