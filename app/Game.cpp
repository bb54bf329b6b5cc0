/*
 * Turns the parsed options into one run of the game and an exit code. Run sets the log level and
 * registers the types first, because content loading works from the registry, and then either
 * checks the content or boots and enters a frame loop. Boot applies its options before it loads
 * content into world_ and starts the first scene; both loops then step that same World. The
 * windowed loop takes its frame time from the window's clock, the headless one uses a fixed step.
 * For a screenshot, capture is switched on before the frame is drawn, and WriteScreenshot fetches
 * that frame afterwards.
 */
#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/ScratchFolder.h"
#include "app/TypeRegistration.h"
#include "engine/ads/AdAgent.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/localization/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/net/Network.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

#ifndef SWAPSPRINT_VERSION
// The fallback for a build that does not define a version; Boot passes it to the application.
#define SWAPSPRINT_VERSION "0.0.0"
#endif

namespace app {

namespace {

// Asks for the coming frame to be kept, so it can be written once drawn.
void CaptureNextFrame(engine::World& world) {
  // Nothing in this class switches capture off again, so callers ask for it just before the final
  // frame.
  engine::RenderSystem::Of(world).SetCaptureFrames(true);
}

}  // namespace

Game::Game(Options options) : options_(std::move(options)) {}

int Game::Run() {
  engine::Log::SetLevel(options_.logLevel);
  RegisterAllTypes(engine::TypeRegistry::Global());
  // The check returns before Boot, so options such as the seed, language and start scene play no
  // part in it.
  if (options_.checkContent) return CheckContent();
  const bool windowed = !options_.headless && engine::Window::DisplayAvailable();
  // Sound goes to a device only with a screen; headless runs keep the silent clock.
  engine::AudioSystem::SetUseDevice(windowed);
  if (!Boot()) return 1;
  const int exitCode = windowed ? RunWindowed() : RunHeadless();
  // Values set without a Save are saved at exit.
  engine::Prefs::Close();
  return exitCode;
}

engine::ContentReport Game::LoadContent() {
  // Problems are collected in the report and left to the caller; Boot logs them and carries on.
  engine::ContentLoader loader(world_, engine::TypeRegistry::Global());
  return loader.LoadDirectory(options_.contentDir);
}

int Game::CheckContent() {
  // The World is a scratch one here: it is never stepped, and saves go to a throw-away folder.
  const ScratchFolder dataFolder;
  // The folder object lives until this method returns, so the path stays valid for the whole check
  // and the folder goes away on both return paths.
  engine::Application::SetPersistentDataPath(dataFolder.path().string());
  const engine::ContentReport report =
      engine::CheckContent(world_, options_.contentDir, engine::TypeRegistry::Global());
  if (!report.ok()) {
    // The report goes to stdout and not to the log, so the log level cannot hide it.
    std::fputs(report.ToString().c_str(), stdout);
    std::printf("%zu problem(s) in %s\n", report.problems.size(), options_.contentDir.c_str());
    return 1;
  }
  std::printf("content ok: %zu scene(s), %zu template(s), %zu asset(s)\n", report.scenes.size(),
              report.templates.size(), report.assets.size());
  return 0;
}

bool Game::Boot() {
  // The options are applied before content is loaded and the scene started, so code run by either
  // already sees them. An unset seed, data folder, language or safe area leaves the engine's own
  // value alone.
  if (options_.seed) engine::Random::Seed(*options_.seed);
  engine::Application::SetVersion(SWAPSPRINT_VERSION);
  if (!options_.dataDir.empty()) engine::Application::SetPersistentDataPath(options_.dataDir);
  if (!options_.language.empty()) {
    // The language option sets both the texts and the number format; without it neither is
    // touched.
    engine::Localization::SetCurrentLanguage(options_.language);
    engine::Application::SetNumberFormat(engine::NumberFormat::ForLanguage(options_.language));
  }
  engine::Network::SetOffline(options_.offline);
  engine::Sprite::SetContentRoot(options_.contentDir);
  if (options_.safeArea) engine::Screen::SetSafeArea(*options_.safeArea);
  // A content problem is logged; the game still starts with what did load.
  for (const auto& problem : LoadContent().problems) engine::Log::Error(problem.ToString());
  // Content problems alone do not stop the boot, but a start scene that did not get loaded does:
  // Run then returns 1.
  if (!world_.scenes().HasSource(options_.scene)) {
    engine::Log::Error(std::string("The content in \"") + options_.contentDir +
                       "\" has no scene \"" + options_.scene + "\"");
    return false;
  }
  world_.scenes().LoadScene(options_.scene);
  return true;
}

bool Game::WriteScreenshot() {
  const engine::Texture* frame = engine::RenderSystem::Of(world_).lastFrame();
  // This text is what gets logged when there is no frame, since SavePng is not called then.
  std::string error = "no frame was drawn";
  if (frame && engine::SavePng(*frame, options_.screenshot, error)) return true;
  engine::Log::Error("Cannot write the screenshot " + options_.screenshot + ": " + error);
  return false;
}

int Game::RunHeadless() {
  engine::HeadlessDriver driver(world_, options_.fixedDt);
  // Zero frames means 600 here, because no window can be closed to end the run; at the default
  // step of 1/60 s that is 10 simulated seconds.
  const int frames = options_.frames > 0 ? options_.frames : 600;
  const auto start = std::chrono::steady_clock::now();
  // The screenshot is of the last frame: only that one is drawn, offscreen.
  const bool shoot = !options_.screenshot.empty();
  // With a screenshot the run is split: 600 frames become 599 here and one captured frame below,
  // so the total stays the same.
  driver.Run(shoot ? frames - 1 : frames);
  if (shoot) {
    engine::RenderSystem::Of(world_).SetOffscreenSize(engine::Screen::width(),
                                                      engine::Screen::height());
    CaptureNextFrame(world_);
    driver.Run(1);
  }
  // Taken before the PNG is written, so the wall time covers the frames and not the file.
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  std::printf("frames=%lld simulated=%.3fs wall=%.1fms\n",
              static_cast<long long>(engine::Time::frameCount()), engine::Time::time(),
              wall.count() * 1000.0);
  return shoot && !WriteScreenshot() ? 1 : 0;
}

int Game::RunWindowed() {
  std::string error;
  auto window = engine::Window::Open("Swap Sprint", 540, 960, error);
  // A display can be available and the window still fail to open; the booted World is then run
  // headless.
  if (!window) {
    engine::Log::Warning("No window (" + error + "), running headless instead");
    return RunHeadless();
  }
  // With a window the drawn advertisement waits for the player's close button.
  engine::AdAgent::Instance().SetClosesItself(false);
  engine::EventSystem::Of(world_);
  // The handler keeps a pointer to this Game. The window is local to this method, so it is
  // destroyed before the Game is.
  window->SetInputHandler(
      [this](const engine::InputEvent& event) { engine::Input::Of(world_).Queue(event); });
  engine::RenderSystem& render = engine::RenderSystem::Of(world_);
  // The renderer keeps a pointer to a target owned by the window, which is why it is reset before
  // this method returns.
  render.SetTarget(&window->renderTarget());
  double last = window->Seconds();
  double working = 0.0;
  int frame = 0;
  // Zero frames means no limit here: the loop then ends when the window reports a quit, which is
  // checked before the step, so the interrupted frame is not counted.
  for (; options_.frames == 0 || frame < options_.frames; ++frame) {
    const auto events = window->PumpEvents();
    if (events.quit) break;
    if (events.focusChanged) world_.SetFocus(events.focused);
    // Set ahead of the step, so a resized window takes effect in the same frame.
    engine::Screen::SetResolution(window->renderTarget().width(), window->renderTarget().height());
    // With 300 frames this holds at index 299, the last one. With no frame limit it does not
    // match, and the capture after the loop takes over.
    if (!options_.screenshot.empty() && frame + 1 == options_.frames) CaptureNextFrame(world_);
    const double now = window->Seconds();
    // The step is the time from the start of the previous frame to the start of this one, so it
    // includes the previous present and wait.
    world_.Step(static_cast<float>(now - last));
    last = now;
    window->Present();
    // Counts the step and the present but not the wait below, so the printed mean shows the work
    // and not the frame rate.
    working += window->Seconds() - now;
    // Read in each pass because the target can change while the game runs; ServiceAPI sets it to
    // 60, for example. If a frame then takes 5 ms, the wait lasts about 11.7 ms more.
    const int fps = engine::Application::targetFrameRate();
    if (fps > 0 && !options_.unpaced) window->WaitUntil(now + 1.0 / fps);
  }
  std::printf("frames=%d mean frame work=%.2fms\n", frame,
              frame > 0 ? working / frame * 1000.0 : 0.0);
  if (!options_.screenshot.empty() && !render.lastFrame()) {
    // Closed before the last planned frame (or none was planned): the screen as it is now.
    CaptureNextFrame(world_);
    // Draws the World without stepping it, so the picture shows the state the loop left behind.
    render.RenderFrame();
  }
  const bool shot = options_.screenshot.empty() || WriteScreenshot();
  // world_ outlives the window, so the renderer must not keep a pointer to its target.
  render.SetTarget(nullptr);
  return shot ? 0 : 1;
}

}  // namespace app
