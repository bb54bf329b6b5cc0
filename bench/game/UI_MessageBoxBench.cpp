#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/support/FrameAllocations.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"
#include "game/ui/UI_MessageBox.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// The "MessageBox" overlay of tests/game/fixtures/msgbox under its own view controller.
class MsgBoxBenchWorld {
 public:
  MsgBoxBenchWorld() {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    game::RegisterTypes(registry);
    engine::Prefs::Replace(engine::PrefsStore::InMemory());
    loader_ = std::make_unique<engine::ContentLoader>(world, registry);
    const engine::ContentReport report = loader_->LoadDirectory(
        std::filesystem::path(SWAPSPRINT_FIXTURES) / "game" / "fixtures" / "msgbox");
    if (!report.ok()) throw std::runtime_error("msgbox:\n" + report.ToString());
    world.scenes().LoadScene("Tests/MsgBox/Scene");
    Frames(2);
  }
  ~MsgBoxBenchWorld() { game::UI_MessageBox::autoLeaveTime = 5.0f; }
  MsgBoxBenchWorld(const MsgBoxBenchWorld&) = delete;
  MsgBoxBenchWorld& operator=(const MsgBoxBenchWorld&) = delete;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrameTime);
  }
  static void Ask() {
    std::vector<game::BtnWrapper> btns;
    btns.push_back({"Yes", [] {}, game::BtnColor::Success, true});
    btns.push_back({"No", [] {}, game::BtnColor::Warning, true});
    game::UI_MessageBox::Show(
        "Title", "Continue?", std::move(btns), nullptr, game::BtnLayout::Vertical, [] {}, true);
  }

  engine::World world;

 private:
  std::unique_ptr<engine::ContentLoader> loader_;
};

// One frame of a shown box whose countdown runs (it never ends here); the counters give the
// heap allocations of single frames after a second of warm-up.
void BM_MessageBoxCountdownFrame(benchmark::State& state) {
  MsgBoxBenchWorld w;
  game::UI_MessageBox::autoLeaveTime = 1e6f;
  MsgBoxBenchWorld::Ask();
  w.Frames(60);
  bench::FrameAllocations allocations;
  for (auto _ : state) allocations.Measure([&] { w.world.Step(kFrameTime); });
  allocations.Report(state);
}
BENCHMARK(BM_MessageBoxCountdownFrame);

// A whole question: the show with two buttons and the countdown, half a second on screen, a
// close and half a second to leave. "allocs/question" counts heap allocations after a warm-up.
void BM_MessageBoxQuestion(benchmark::State& state) {
  MsgBoxBenchWorld w;
  auto question = [&] {
    MsgBoxBenchWorld::Ask();
    w.Frames(30);
    game::UI_MessageBox::Close();
    w.Frames(30);
  };
  for (int i = 0; i < 3; ++i) question();
  bench::FrameAllocations allocations;
  for (auto _ : state) allocations.Measure(question);
  state.counters["allocs/question"] = allocations.mean();
}
BENCHMARK(BM_MessageBoxQuestion)->Unit(benchmark::kMillisecond);

}  // namespace
