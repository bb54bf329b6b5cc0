#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/game/FixtureBenchWorld.h"
#include "bench/support/FrameAllocations.h"
#include "game/ui/UI_MessageBox.h"

namespace {

constexpr float kFrameTime = bench::FixtureBenchWorld::kFrameTime;

// The "MessageBox" overlay of tests/game/fixtures/msgbox under its own view controller.
class MsgBoxBenchWorld : public bench::FixtureBenchWorld {
 public:
  MsgBoxBenchWorld() : bench::FixtureBenchWorld("msgbox", "Tests/MsgBox/Scene") {}
  ~MsgBoxBenchWorld() { game::UI_MessageBox::autoLeaveTime = 5.0f; }

  static void Ask() {
    std::vector<game::BtnWrapper> btns;
    btns.push_back({"Yes", [] {}, game::BtnColor::Success, true});
    btns.push_back({"No", [] {}, game::BtnColor::Warning, true});
    game::UI_MessageBox::Show(
        "Title", "Continue?", std::move(btns), nullptr, game::BtnLayout::Vertical, [] {}, true);
  }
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
