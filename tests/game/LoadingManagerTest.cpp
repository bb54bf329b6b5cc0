/*
 * Plays the splash scene through its whole life on a simulated clock: the logo, the progress bar,
 * the cover, the background load of "Game", and the ending that hides the canvas and unloads the
 * splash. Tests pick either a one-object "Game", which has no application controller, or the full
 * boot, whose controller lets the ending run through. Most timings build on one timetable, counted
 * from the manager's first frame: the bar shows at about 1.0 s, the logo is gone at 1.6 s and the
 * load starts at 2.1 s. Checks on the load itself first switch off scene activation, which keeps
 * the splash in a steady state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/math/Color.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ApplicationController.h"
#include "game/ILoadingScreen.h"
#include "game/LoadingManager.h"
#include "game/MainGamePlayData.h"
#include "game/RegisterTypes.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"
#include "viewsystem/ViewController.h"

namespace game {
namespace {

std::string ReadSplashFixture() {
  const auto path =
      std::filesystem::path(SWAPSPRINT_FIXTURES) / "game" / "fixtures" / "loading" / "Splash.json";
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Sets the application's version and platform for one test and puts them back after it.
class AppFacts {
 public:
  // The initialisers copy the current values before the body replaces them, so the destructor has
  // the earlier facts to put back. Instances can therefore nest, provided they end in reverse
  // order, as scoped objects do.
  AppFacts(std::string version, std::string platform)
      : version_(engine::Application::version()), platform_(engine::Application::platform()) {
    engine::Application::SetVersion(std::move(version));
    engine::Application::SetPlatform(std::move(platform));
  }
  ~AppFacts() {
    engine::Application::SetVersion(version_);
    engine::Application::SetPlatform(platform_);
  }

 private:
  std::string version_;
  std::string platform_;
};

// Owns one world per test and offers shortcuts into the splash. The helpers look the manager up
// afresh on each call, because a new world replaces it and the ending removes it along with its
// scene.
class LoadingManagerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = GameWorld::kFrameTime;

  // The splash fixture alone; "Game" is whatever `game` builds (no scene without one).
  void LoadSplash(const std::function<void(engine::Scene&)>& game = {}) {
    const engine::ContentReport report = world().LoadText("Splash.json", ReadSplashFixture());
    // A fatal assertion returns from the function it stands in, which is why the loading helpers
    // return void.
    ASSERT_TRUE(report.ok()) << report.ToString();
    if (game) world().world.scenes().RegisterSource(LoadingManager::kGameSceneName, game);
    world().world.scenes().LoadScene(LoadingManager::kSplashSceneName);
  }
  // "Game" as a scene with one object.
  void LoadSplashWithSmallGame() {
    LoadSplash([](engine::Scene& scene) { scene.CreateRoot("GameRoot"); });
  }
  // The whole boot: "Game" holds the view controller, the cameras and the application controller
  // around the real match logic.
  void LoadSplashAndGame() {
    world().Load("stage");
    world().Load("match");
    world().Load("loading");
    world().world.scenes().LoadScene(LoadingManager::kSplashSceneName);
  }

  // Throws when there is no manager, so a test that asks too early or too late fails with a
  // message instead of dereferencing null.
  LoadingManager& manager() {
    LoadingManager* found = LoadingManager::Instance.get();
    if (found == nullptr) throw engine::InvalidOperationError("no loading manager");
    return *found;
  }
  engine::CanvasGroup& BarGroup() {
    return *manager().progressSlider->GetComponent<engine::CanvasGroup>();
  }
  bool SceneLoaded(const char* name) {
    return world().world.scenes().GetSceneByName(name) != nullptr;
  }
  bool ErrorContains(const std::string& part) const {
    for (const std::string& message : log.Messages(engine::LogLevel::Error)) {
      if (message.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // Keeps the loader at 0.9: the scene is built but never activated.
  void HoldGameAtNineTenths() {
    // Activation has to be switched off as soon as the load object appears; a load left alone
    // would go on to activate the scene and pass 0.9. Any threshold between 0 and 0.9 would do for
    // the second wait. The extra frame lets the bar and the text pick up the new progress.
    ASSERT_TRUE(world().RunUntil([&] { return manager().async_GameScene != nullptr; }, 5.0));
    manager().async_GameScene->SetAllowSceneActivation(false);
    ASSERT_TRUE(
        world().RunUntil([&] { return manager().async_GameScene->progress() > 0.5f; }, 1.0));
    world().Frames(1);
  }

  GameWorld& world() { return *world_; }
  // A fresh world for the next case of a table (the old one goes first: one World at a time).
  void NewWorld() {
    // Assigning the new world directly would construct it while the old one still exists, so the
    // old one is released first.
    world_.reset();
    world_ = std::make_unique<GameWorld>();
  }

  // Members are built in declaration order and destroyed in reverse. The version and platform are
  // thus set, and the log is capturing, before the world exists, and both outlast it.
  AppFacts facts{"1.0.3", "Android"};
  LogCapture log;

 private:
  std::unique_ptr<GameWorld> world_ = std::make_unique<GameWorld>();
};

TEST_F(LoadingManagerTest, BeforeTheLoadStartsTheBarShowsATenthAndTheTextTenPercent) {
  LoadSplashWithSmallGame();
  // 1.5 s lies after the bar has faded in, at about 1.2 s, and before the load starts at about 2.1
  // s. With no load yet, the progress is just the fixed 0.1 that is added to the loader's own
  // value.
  world().Seconds(1.5);
  ASSERT_EQ(manager().async_GameScene, nullptr);
  EXPECT_FLOAT_EQ(manager().SceneProgress(), 0.1f);
  EXPECT_FLOAT_EQ(manager().progressSlider->value(), 0.1f);
  EXPECT_EQ(manager().percentText->text(), "10%");
  EXPECT_FALSE(manager().IsLoadFinish());
}

TEST_F(LoadingManagerTest, AtTheLoadersNineTenthsTheBarIsFullAndTheLoadFinished) {
  LoadSplashWithSmallGame();
  HoldGameAtNineTenths();
  EXPECT_FLOAT_EQ(manager().async_GameScene->progress(), 0.9f);
  EXPECT_FALSE(SceneLoaded(LoadingManager::kGameSceneName));
  // The load counts as finished at the loader's 0.9, since 0.9 + 0.1 fills the bar, even though
  // the scene is not yet active.
  EXPECT_TRUE(manager().IsLoadFinish());
  EXPECT_FLOAT_EQ(manager().progressSlider->value(), 1.0f);
  EXPECT_EQ(manager().percentText->text(), "100%");

  manager().async_GameScene->SetAllowSceneActivation(true);
  world().Frames(1);
  ASSERT_TRUE(SceneLoaded(LoadingManager::kGameSceneName));
  // An activated scene reports 1.0, and the added 0.1 makes 1.1. Progress limits that to 1, and so
  // the text stays at 100% instead of reading 110%.
  EXPECT_FLOAT_EQ(manager().SceneProgress(), 1.1f) << "SceneProgress is not clamped";
  EXPECT_FLOAT_EQ(manager().Progress(), 1.0f);
  EXPECT_EQ(manager().percentText->text(), "100%");
}

TEST_F(LoadingManagerTest, WithoutAPercentTextLoadingProceedsTheSameWay) {
  LoadSplashWithSmallGame();
  // The object is fetched before the field is cleared, because afterwards the manager no longer
  // leads to it.
  engine::SceneObject& percent = manager().percentText->sceneObject();
  manager().percentText = nullptr;
  engine::DestroyNow(percent);
  world().Seconds(1.5);
  EXPECT_FLOAT_EQ(manager().progressSlider->value(), 0.1f);
  HoldGameAtNineTenths();
  EXPECT_TRUE(manager().IsLoadFinish());
  EXPECT_FLOAT_EQ(manager().progressSlider->value(), 1.0f);
  // The bar takes 0.4 s to fade out once the load is finished, so half a second covers it.
  world().Seconds(0.5);
  EXPECT_FLOAT_EQ(BarGroup().alpha(), 0.0f) << "the bar fades out after the load";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The splash is laid out for 1080 x 1920 and drawn at 540 x 960: half size about the centre.
engine::Color AtCanvas(const engine::Texture& frame, float x, float y) {
  // For example, canvas point (-340, -600) is pixel (270 - 170, 480 - 300) = (100, 180).
  return frame.GetPixel(static_cast<int>(270 + x / 2), static_cast<int>(480 + y / 2));
}

bool IsFill(engine::Color pixel) {
  return pixel.g > 0.9f && pixel.r < 0.1f && pixel.b < 0.1f;
}

TEST_F(LoadingManagerTest, TheBarIsDrawnFilledToTheProgress) {
  LoadSplashWithSmallGame();
  engine::RenderSystem& render = engine::RenderSystem::Of(world().world);
  render.SetCaptureFrames(true);
  // Half a second in, the logo is still alone on screen; the bar first shows at about 1 s.
  world().Seconds(0.5);
  ASSERT_NE(render.lastFrame(), nullptr);
  EXPECT_FALSE(IsFill(AtCanvas(*render.lastFrame(), -340, -600))) << "the bar is hidden at first";

  world().Seconds(1.0);
  // The bar runs from x = -350 to 350 at y = -600; a tenth of it is filled.
  EXPECT_TRUE(IsFill(AtCanvas(*render.lastFrame(), -340, -600)));
  // The bar is 700 units wide, so a tenth is 70 units and the fill ends at x = -280. The sample at
  // -290 lies just inside it and the one at -250 just outside.
  EXPECT_TRUE(IsFill(AtCanvas(*render.lastFrame(), -290, -600)));
  EXPECT_FALSE(IsFill(AtCanvas(*render.lastFrame(), -250, -600)));
  EXPECT_FALSE(IsFill(AtCanvas(*render.lastFrame(), 300, -600)));

  HoldGameAtNineTenths();
  EXPECT_TRUE(IsFill(AtCanvas(*render.lastFrame(), 0, -600)));
  EXPECT_TRUE(IsFill(AtCanvas(*render.lastFrame(), 340, -600))) << "the bar is full";
}

TEST_F(LoadingManagerTest, TheVersionLineNamesTheVersionAndThePlatform) {
  struct Case {
    const char* version;
    const char* platform;
    const char* line;
  };
  for (const Case& row : {Case{"1.0.3", "Android", "Ver.1.0.3-Android"},
                          Case{"2.14.0", "Linux", "Ver.2.14.0-Linux"}}) {
    // Must come before the new world and the splash, because the version line is checked without
    // running a frame after the load. Leaving the loop body restores the fixture's own facts
    // before the next row.
    const AppFacts rowFacts(row.version, row.platform);
    NewWorld();
    LoadSplash();
    ASSERT_TRUE(LoadingManager::Instance);
    EXPECT_EQ(LoadingManager::Instance->versionText->text(), row.line);
    EXPECT_EQ("Ver." + LoadingManager::versionString(), row.line);
  }
}

// What the splash shows in one frame.
struct Sample {
  double time;
  float logoAlpha, logoScale, barAlpha, coverAlpha, coverScale;
  bool loading;
};

// A recording of the splash, one sample per check of the run, in rising time order. Both lookups
// scan from the front and rely on that order.
class LoadingTimetable {
 public:
  explicit LoadingTimetable(std::vector<Sample> samples) : samples_(std::move(samples)) {}
  // The time of the first frame where `holds` (from `after` on), -1 when none.
  double First(const std::function<bool(const Sample&)>& holds, double after = 0.0) const {
    for (const Sample& sample : samples_) {
      if (sample.time >= after && holds(sample)) return sample.time;
    }
    // A negative time lies far from the expected moments, so an event that never happened fails
    // the closeness checks that use it.
    return -1.0;
  }
  // Gives the first sample at or after the time; the 1e-9 keeps a sample that rounding left a hair
  // early. A time past the end gives the last sample, so the recording must not be empty.
  const Sample& At(double time) const {
    for (const Sample& sample : samples_) {
      if (sample.time >= time - 1e-9) return sample;
    }
    return samples_.back();
  }

 private:
  std::vector<Sample> samples_;
};

TEST_F(LoadingManagerTest, StartLoadingFollowsItsTimetable) {
  LoadSplashWithSmallGame();
  LoadingManager& m = manager();
  EXPECT_FLOAT_EQ(m.transitionImage->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(BarGroup().alpha(), 0.0f);
  std::vector<Sample> samples;
  // The condition serves as a hook that records a sample each time it is checked. It returns false
  // throughout, so the run lasts the full 3.5 s, well past the cover's end at about 2.8 s.
  world().RunUntil(
      [&] {
        // Without this the small game would activate; holding it keeps the load at the point where
        // the bar is full.
        if (m.async_GameScene) m.async_GameScene->SetAllowSceneActivation(false);
        samples.push_back({world().now(), m.Logo->alpha(), m.Logo->transform().localScale().x,
                           BarGroup().alpha(), m.Cover->alpha(),
                           m.Cover->transform().localScale().x, m.async_GameScene != nullptr});
        return false;
      },
      3.5);
  const LoadingTimetable table(std::move(samples));
  const double start = kFrame;  // the manager starts on the first frame

  EXPECT_FLOAT_EQ(table.At(start).logoAlpha, 1.0f);
  EXPECT_FLOAT_EQ(table.At(start).coverAlpha, 0.0f);
  const double barShows = table.First([](const Sample& s) { return s.barAlpha > 0.0f; });
  // Waits end on frame boundaries, so the tolerances are given in frames.
  EXPECT_NEAR(barShows - start, 1.0, 2.5 * kFrame) << "the logo stays alone for 1 s";
  EXPECT_NEAR(table.First([](const Sample& s) { return s.barAlpha >= 1.0f; }) - barShows, 0.2,
              1.5 * kFrame);
  // The logo waits 0.3 s after the bar appears and then fades for 0.3 s, which puts its end at 0.6
  // s after the bar.
  EXPECT_NEAR(table.First([](const Sample& s) { return s.logoAlpha < 1.0f; }) - barShows, 0.3,
              1.5 * kFrame)
      << "the logo waits 0.3 s";
  const double logoGone = table.First([](const Sample& s) { return s.logoAlpha <= 0.0f; });
  EXPECT_NEAR(logoGone - barShows, 0.6, 1.5 * kFrame);
  EXPECT_FLOAT_EQ(table.At(logoGone).logoScale, 0.9f);

  // The scale marks the cover's start because it jumps from 1 to 1.1 at once, while the alpha
  // starts at 0 and would show the change later.
  const double coverStarts = table.First([](const Sample& s) { return s.coverScale > 1.0f; });
  EXPECT_NEAR(coverStarts, logoGone, 1.5 * kFrame) << "the cover follows the logo's fade";
  EXPECT_FLOAT_EQ(table.At(coverStarts).coverScale, 1.1f) << "its from-scale is applied at once";
  // Out-expo is at 1 - 2^-5 half-way.
  EXPECT_NEAR(table.At(coverStarts + 0.6).coverAlpha, 0.969f, 0.03f);
  // The scale eases the same way over the same 1.2 s: half-way it is about 1.1 - 0.1 x 0.969 =
  // 1.003.
  EXPECT_LT(table.At(coverStarts + 0.6).coverScale, 1.01f);
  EXPECT_FLOAT_EQ(table.At(coverStarts + 1.25).coverAlpha, 1.0f);
  EXPECT_FLOAT_EQ(table.At(coverStarts + 1.25).coverScale, 1.0f);

  const double loadStarts = table.First([](const Sample& s) { return s.loading; });
  // The load starts 0.5 s into the cover's 1.2 s animation, so the two overlap.
  EXPECT_NEAR(loadStarts - coverStarts, 0.5, 1.5 * kFrame);
  const double barHides =
      table.First([](const Sample& s) { return s.barAlpha < 1.0f; }, loadStarts);
  EXPECT_LE(barHides - loadStarts, 3 * kFrame);
  EXPECT_NEAR(
      table.First([](const Sample& s) { return s.barAlpha <= 0.0f; }, loadStarts) - barHides, 0.4,
      1.5 * kFrame);
}

TEST_F(LoadingManagerTest, TheBootEndsTheSplashOnceAboutATenthOfASecondAfterTheGameStarted) {
  LoadSplashAndGame();
  // These references are taken while the manager exists; once the splash is unloaded the manager
  // can no longer be asked for them.
  const engine::Ref<engine::SceneObject> canvas = manager().canvasObject;
  const engine::Ref<engine::CanvasGroup> transition = manager().transitionImage;
  // The controller does not exist until the game scene is up, hence the null check ahead of
  // IsInit.
  ASSERT_TRUE(world().RunUntil(
      [] {
        fw::ApplicationController* controller = fw::ApplicationController::Instance();
        return controller != nullptr && controller->IsInit();
      },
      5.0));
  const double initialised = world().now();
  EXPECT_TRUE(canvas->activeSelf());

  const engine::RoutineHandle ending = manager().LoadingEnding();
  EXPECT_TRUE(ending.running());
  // Asking again while the ending runs must give back the same handle; a second routine would fade
  // and unload the splash twice.
  EXPECT_EQ(manager().LoadingEnding(), ending) << "the running ending is not started again";
  ASSERT_TRUE(world().RunUntil([&] { return !canvas->activeSelf(); }, 1.0));
  EXPECT_NEAR(world().now() - initialised, 0.1, 2.5 * kFrame);
  // The first fade is under way, and slow at first (in-quad): about 0.1 after 0.12 s of 0.4.
  EXPECT_GT(transition->alpha(), 0.0f);
  // In-quad squares the elapsed share: (0.12 / 0.4)² = 0.3² = 0.09. A linear fade would already be
  // at 0.3 and fail this limit.
  EXPECT_LT(transition->alpha(), 0.2f) << transition->alpha();
  const double hidden = world().now();

  ASSERT_TRUE(
      world().RunUntil([&] { return !SceneLoaded(LoadingManager::kSplashSceneName); }, 1.0));
  // The unload follows the hiding of the canvas almost at once and does not wait for the rest of
  // the 0.4 s fade.
  EXPECT_LE(world().now() - hidden, 2.5 * kFrame);
  EXPECT_FALSE(LoadingManager::Instance) << "the manager went with its scene";
  EXPECT_EQ(world().world.scenes().FindComponent<ILoadingScreen>(true), nullptr);
  EXPECT_TRUE(SceneLoaded(LoadingManager::kGameSceneName));

  world().GamePlayData("Match/MatchGamePlayData").Init();  // a later start finds nothing to end
  world().Frames(2);
  EXPECT_TRUE(SceneLoaded(LoadingManager::kGameSceneName));
  ASSERT_TRUE(world().RunUntil(
      [] {
        vs::ViewController* views = vs::ViewController::Instance.get();
        return views != nullptr && views->currentViewPage != nullptr &&
               views->currentViewPage->name == "Welcome_P1";
      },
      5.0))
      << "the game reaches its lobby";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
      << (log.Count(engine::LogLevel::Error) ? log.Messages(engine::LogLevel::Error)[0] : "");
}

TEST_F(LoadingManagerTest, TheEndingHoldsTheSplashUntilTheApplicationControllerExists) {
  LoadSplashWithSmallGame();
  ASSERT_TRUE(world().RunUntil([&] { return SceneLoaded(LoadingManager::kGameSceneName); }, 5.0));
  // The one-object game brings no controller, so the ending keeps waiting on it. Only the first
  // fade runs on, and 1 s is more than its 0.4 s.
  ASSERT_EQ(fw::ApplicationController::Instance(), nullptr);
  const engine::RoutineHandle ending = manager().LoadingEnding();
  world().Seconds(1.0);
  EXPECT_TRUE(ending.running());
  EXPECT_FLOAT_EQ(manager().transitionImage->alpha(), 1.0f) << "the first fade is not held";
  EXPECT_TRUE(manager().canvasObject->activeSelf());
  EXPECT_TRUE(SceneLoaded(LoadingManager::kSplashSceneName));
}

TEST_F(LoadingManagerTest, AManagerInsideTheCanvasStillUnloadsTheSplashWhenTheCanvasHides) {
  LoadSplashAndGame();
  engine::SceneObject& canvas = *manager().canvasObject;
  // As a child of the canvas, the manager becomes inactive the moment its own ending hides the
  // canvas. The unload must still happen then, or the splash would stay loaded behind the game.
  manager().transform().SetParent(&canvas.transform(), false);
  ASSERT_TRUE(world().RunUntil(
      [] {
        fw::ApplicationController* controller = fw::ApplicationController::Instance();
        return controller != nullptr && controller->IsInit();
      },
      5.0));
  const double initialised = world().now();

  // This test never calls LoadingEnding itself; the booted game starts the ending.
  ASSERT_TRUE(world().RunUntil([&] { return !SceneLoaded(LoadingManager::kSplashSceneName); }, 2.0))
      << "hiding the canvas stopped the ending before the unload";
  EXPECT_NEAR(world().now() - initialised, 0.1, 2.5 * kFrame);
  EXPECT_FALSE(LoadingManager::Instance);
  EXPECT_TRUE(SceneLoaded(LoadingManager::kGameSceneName));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
      << (log.Count(engine::LogLevel::Error) ? log.Messages(engine::LogLevel::Error)[0] : "");
}

// What happens to the splash while StartLoading waits.
enum class Cut { DestroyManager, UnloadSplash };

TEST_F(LoadingManagerTest, CuttingTheSplashShortWhileItLoadsStopsItQuietly) {
  struct Case {
    Cut cut;
    double after;  // seconds from the first frame
    bool gameLoads;
  };
  // The times fall into successive waits of the timetable: the logo alone until 1.0 s, its fade
  // from 1.3 s to 1.6 s, and the cover's half second up to 2.1 s. Each cut comes before the load
  // starts, so no row expects the game scene.
  const std::vector<Case> cases{
      {Cut::DestroyManager, 0.5, false},  // the logo's second
      {Cut::DestroyManager, 1.4, false},  // the logo's fade
      {Cut::UnloadSplash, 1.4, false},
      {Cut::DestroyManager, 1.9, false},  // the cover's half second
      {Cut::UnloadSplash, 1.9, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << "cut " << static_cast<int>(row.cut) << " at " << row.after);
    NewWorld();
    // Cleared after the old world is gone, so messages from its teardown do not count against this
    // row.
    log.Clear();
    LoadSplashWithSmallGame();
    world().Seconds(row.after);
    if (row.cut == Cut::DestroyManager) {
      engine::Destroy(LoadingManager::Instance->sceneObject());
    } else {
      world().world.scenes().UnloadSceneAsync(LoadingManager::kSplashSceneName);
    }
    // Even after the earliest cut, at 0.5 s, this runs past 2.1 s, where a routine still alive
    // would have started the load.
    world().Seconds(3.0);
    EXPECT_FALSE(LoadingManager::Instance);
    EXPECT_EQ(SceneLoaded(LoadingManager::kGameSceneName), row.gameLoads);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  }
}

TEST_F(LoadingManagerTest, TheManagerGoingDuringTheLoadLeavesTheLoadToFinish) {
  LoadSplashWithSmallGame();
  ASSERT_TRUE(world().RunUntil([&] { return manager().async_GameScene != nullptr; }, 5.0));
  // A shared copy keeps the load readable after the manager that held it is destroyed. The load
  // does not depend on the manager and still activates the scene.
  const std::shared_ptr<engine::AsyncLoad> load = manager().async_GameScene;
  engine::Destroy(manager().sceneObject());
  world().Seconds(1.0);
  EXPECT_FALSE(LoadingManager::Instance);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(SceneLoaded(LoadingManager::kGameSceneName));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(LoadingManagerTest, AGameSceneThatCannotLoadGivesAClearErrorAndLeavesTheBarUp) {
  struct Case {
    const char* name;
    std::function<void(engine::Scene&)> game;  // none: no scene named "Game"
    const char* error;
  };
  const std::vector<Case> cases{
      {"unknown scene", {}, "no scene source named 'Game'"},
      {"failing build",
       [](engine::Scene&) { throw engine::InvalidOperationError("the track is missing"); },
       "LoadingManager: the scene 'Game' failed to load: engine::InvalidOperationError: the track "
       "is missing"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    NewWorld();
    log.Clear();
    // An empty function registers no source, which produces the unknown scene; the other row
    // registers one that throws while building.
    LoadSplash(row.game);
    // The load is not tried until about 2.1 s, so the error cannot appear earlier.
    world().Seconds(3.0);
    EXPECT_TRUE(ErrorContains(row.error))
        << (log.Count(engine::LogLevel::Error) ? log.Messages(engine::LogLevel::Error).back()
                                               : "nothing logged");
    const std::size_t errors = log.Count(engine::LogLevel::Error);
    world().Seconds(1.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), errors) << "the failure is told once";
    LoadingManager& stuck = *LoadingManager::Instance;
    EXPECT_FALSE(stuck.IsLoadFinish());
    EXPECT_EQ(stuck.percentText->text(), "10%");
    // The bar's fade-out waits for a finished load, so after a failure it stays fully visible at a
    // tenth.
    EXPECT_FLOAT_EQ(stuck.progressSlider->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  }
}

TEST(RegisterLoadingTypes, ContentSeesEveryFieldOfTheLoadingManagerInOrder) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  RegisterTypes(registry);
  const engine::TypeInfo* type = registry.Find("VandrelGames.LoadingManager");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->module(), "game");
  EXPECT_TRUE(type->IsA(registry.Find<ILoadingScreen>()));
  std::vector<std::string> fields;
  for (const engine::MemberInfo* field : type->declaredFields()) fields.push_back(field->name());
  // Comparing whole vectors also catches an extra field or a changed order, so a field added to
  // the manager's registration has to be added here too. The static Instance is listed among the
  // declared fields, in last place.
  EXPECT_EQ(fields,
            (std::vector<std::string>{"canvasObject", "Logo", "Cover", "transitionImage",
                                      "versionText", "progressSlider", "percentText", "Instance"}));
  EXPECT_TRUE(type->FindField("Instance")->isStatic());
  std::vector<std::string> properties;
  for (const engine::MemberInfo* property : type->declaredProperties()) {
    properties.push_back(property->name());
  }
  EXPECT_EQ(properties, (std::vector<std::string>{"async_GameScene", "SceneProgress", "Progress",
                                                  "IsLoadFinish", "versionString"}));
}

}  // namespace
}  // namespace game
