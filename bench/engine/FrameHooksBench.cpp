#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"

namespace {

// The work each frame step does in both benchmarks.
class Spinner : public engine::Component {
 public:
  void OnFrameStep() override { angle_ += 1.5f; }
  float angle() const { return angle_; }

 private:
  float angle_ = 0.0f;
};

// The same work behind a plain virtual call. Two behaviour types (one half each) share the loop,
// so the compiler cannot turn the calls into direct ones.
class Stepper {
 public:
  virtual ~Stepper() = default;
  virtual void Step() = 0;

 protected:
  float angle_ = 0.0f;
};

class PlainSpinner : public Stepper {
 public:
  void Step() override { angle_ += 1.5f; }
};

class OtherSpinner : public Stepper {
 public:
  void Step() override { angle_ += 1.5f; }
};

void BM_FrameHooks(benchmark::State& state) {
  engine::World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::SceneObject::Create("Spinner").AddComponent<Spinner>();
  world.Step(0.0f);  // start every component before measuring
  for (auto _ : state) world.Step(0.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameHooks)->Arg(10000);

void BM_VirtualCallLoop(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Stepper>> steppers;
  for (int i = 0; i < count; ++i) {
    if (i < count / 2) {
      steppers.push_back(std::make_unique<PlainSpinner>());
    } else {
      steppers.push_back(std::make_unique<OtherSpinner>());
    }
  }
  for (auto _ : state) {
    for (const auto& stepper : steppers) stepper->Step();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_VirtualCallLoop)->Arg(10000);

}  // namespace
