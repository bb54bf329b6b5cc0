#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/ScratchFolder.h"
#include "app/TypeRegistration.h"
#include "engine/app/Application.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/net/Network.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/TypeRegistry.h"

#ifndef SWAPSPRINT_VERSION
#define SWAPSPRINT_VERSION "0.0.0"
#endif

namespace app {

namespace {

constexpr const char* kFirstScene = "Splash";

}  // namespace

Game::Game(Options options) : options_(std::move(options)) {}

int Game::Run() {
  engine::Log::SetLevel(options_.logLevel);
  RegisterAllTypes(engine::TypeRegistry::Global());
  if (options_.checkContent) return CheckContent();
  if (!Boot()) return 1;
  const bool windowed = !options_.headless && engine::Window::DisplayAvailable();
  const int exitCode = windowed ? RunWindowed() : RunHeadless();
  // Values set without a Save are saved at exit.
  engine::Prefs::Close();
  return exitCode;
}

engine::ContentReport Game::LoadContent() {
  engine::ContentLoader loader(world_, engine::TypeRegistry::Global());
  return loader.LoadDirectory(options_.contentDir);
}

int Game::CheckContent() {
  // The World is a scratch one here: it is never stepped, and saves go to a throw-away folder.
  const ScratchFolder dataFolder;
  engine::Application::SetPersistentDataPath(dataFolder.path().string());
  const engine::ContentReport report =
      engine::CheckContent(world_, options_.contentDir, engine::TypeRegistry::Global());
  if (!report.ok()) {
    std::fputs(report.ToString().c_str(), stdout);
    std::printf("%zu problem(s) in %s\n", report.problems.size(), options_.contentDir.c_str());
    return 1;
  }
  std::printf("content ok: %zu scene(s), %zu template(s), %zu asset(s)\n", report.scenes.size(),
              report.templates.size(), report.assets.size());
  return 0;
}

bool Game::Boot() {
  if (options_.seed) engine::Random::Seed(*options_.seed);
  engine::Application::SetVersion(SWAPSPRINT_VERSION);
  if (!options_.dataDir.empty()) engine::Application::SetPersistentDataPath(options_.dataDir);
  engine::Network::SetOffline(options_.offline);
  // A content problem is logged; the game still starts with what did load.
  for (const auto& problem : LoadContent().problems) engine::Log::Error(problem.ToString());
  if (!world_.scenes().HasSource(kFirstScene)) {
    engine::Log::Error(std::string("The content in \"") + options_.contentDir +
                       "\" has no scene \"" + kFirstScene + "\"");
    return false;
  }
  world_.scenes().LoadScene(kFirstScene);
  return true;
}

int Game::RunHeadless() {
  engine::HeadlessDriver driver(world_, options_.fixedDt);
  const int frames = options_.frames > 0 ? options_.frames : 600;
  const auto start = std::chrono::steady_clock::now();
  driver.Run(frames);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  std::printf("frames=%lld simulated=%.3fs wall=%.1fms\n",
              static_cast<long long>(engine::Time::frameCount()), engine::Time::time(),
              wall.count() * 1000.0);
  return 0;
}

int Game::RunWindowed() {
  std::string error;
  auto window = engine::Window::Open("Swap Sprint", 540, 960, error);
  if (!window) {
    engine::Log::Warning("No window (" + error + "), running headless instead");
    return RunHeadless();
  }
  double last = window->Seconds();
  for (int frame = 0; options_.frames == 0 || frame < options_.frames; ++frame) {
    const auto events = window->PumpEvents();
    if (events.quit) break;
    if (events.focusChanged) world_.SetFocus(events.focused);
    const double now = window->Seconds();
    world_.Step(static_cast<float>(now - last));
    last = now;
    window->Present();
    const int fps = engine::Application::targetFrameRate();
    if (fps > 0) window->WaitUntil(now + 1.0 / fps);
  }
  return 0;
}

}  // namespace app
