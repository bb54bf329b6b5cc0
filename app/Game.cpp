#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/scene/SceneObject.h"

#ifndef SWAPSPRINT_VERSION
#define SWAPSPRINT_VERSION "0.0.0"
#endif

namespace app {

namespace {

constexpr const char* kFirstScene = "Splash";

// Stands in for the boot scene until content provides one.
void BuildPlaceholderSplash(engine::Scene&) { engine::SceneObject::Create("SplashScreen"); }

}  // namespace

Game::Game(Options options) : options_(std::move(options)) {}

int Game::Run() {
  Boot();
  if (!options_.headless && engine::Window::DisplayAvailable()) return RunWindowed();
  return RunHeadless();
}

void Game::Boot() {
  engine::Log::SetLevel(options_.logLevel);
  if (options_.seed) engine::Random::Seed(*options_.seed);
  engine::Application::setVersion(SWAPSPRINT_VERSION);
  if (!options_.dataDir.empty()) engine::Application::setPersistentDataPath(options_.dataDir);
  auto& scenes = world_.scenes();
  if (!scenes.HasSource(kFirstScene)) scenes.RegisterSource(kFirstScene, BuildPlaceholderSplash);
  scenes.LoadScene(kFirstScene);
}

int Game::RunHeadless() {
  engine::HeadlessDriver driver(world_, options_.fixedDt);
  const int frames = options_.frames > 0 ? options_.frames : 600;
  const auto start = std::chrono::steady_clock::now();
  driver.Run(frames);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  std::printf("frames=%lld simulated=%.3fs wall=%.3fs\n",
              static_cast<long long>(engine::Time::frameCount()), engine::Time::time(),
              wall.count());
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
