/*
 * Times a physics frame on a fixed scene that never settles, and reports its allocations, trigger
 * callbacks and overlaps. BuildScene lays out gates, runners, ground and balls. LaneRunner and
 * Dropper then keep the load going from their frame steps, the first by sending a runner back to
 * the lane's start, the second by lifting a ball that has come to rest. The benchmark steps the
 * world fifty times before it counts allocations, then sums the calls gathered by the gates.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vector3;

constexpr int kGatesPerLane = 200;
constexpr float kGateSpacing = 2.0f;
constexpr float kLaneLength = kGatesPerLane * kGateSpacing;
constexpr float kStep = 0.02f;  // one frame = one fixed step

// Counts the trigger callbacks, so the work they cause is part of the figure.
class GateCounter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++calls; }
  void OnTriggerStay(engine::Collider&) override { ++calls; }
  void OnTriggerExit(engine::Collider&) override { ++calls; }
  std::int64_t calls = 0;
};

// Runs along its lane at 10 m/s and starts over at the end.
class LaneRunner : public engine::Component {
 public:
  void OnFrameStep() override {
    engine::Transform& t = transform();
    // 10 m/s for 0.02 s is 0.2 units a frame, so a runner passes from one gate to the next in ten
    // frames and covers the 400-unit lane in about 2000.
    Vector3 p = t.position() + Vector3(0, 0, 10.0f * kStep);
    if (p.z > kLaneLength) p.z = 0.0f;
    t.SetPosition(p);
  }
};

// Drops its body again from the top once it has come to rest.
class Dropper : public engine::Component {
 public:
  explicit Dropper(float height) : height_(height) {}
  void OnFrameStep() override {
    // The ground's top is at y = 0 and a ball's radius is 0.4, so a resting ball has its centre
    // near 0.4, well under this limit. The speed check that follows leaves out balls that are low
    // but still moving.
    if (transform().position().y > 1.0f) return;
    auto* body = GetComponent<engine::Rigidbody>();
    if (body->velocity().magnitude() > 0.1f) return;
    Vector3 p = transform().position();
    transform().SetPosition(Vector3(p.x, height_, p.z));
  }

 private:
  float height_;
};

// Fills `counters` with pointers to components that belong to the scene's objects; the vector owns
// none of them, so they are good only while those objects live.
void BuildScene(std::vector<GateCounter*>& counters) {
  using engine::SceneObject;
  for (int lane = 0; lane < 2; ++lane) {
    const float x = lane == 0 ? -2.0f : 2.0f;
    for (int i = 0; i < kGatesPerLane; ++i) {
      SceneObject& gate = SceneObject::Create("Gate");
      gate.transform().SetPosition(Vector3(x, 0.5f, kGateSpacing * static_cast<float>(i)));
      auto& box = gate.AddComponent<engine::BoxCollider>();
      box.SetIsTrigger(true);
      counters.push_back(&gate.AddComponent<GateCounter>());
    }
    SceneObject& runner = SceneObject::Create("Runner");
    runner.transform().SetPosition(Vector3(x, 0.5f, 0));
    runner.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    runner.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    runner.AddComponent<LaneRunner>();
  }
  SceneObject& ground = SceneObject::Create("Ground");
  ground.transform().SetPosition(Vector3(0, -0.5f, 0));
  ground.AddComponent<engine::BoxCollider>().SetSize(Vector3(100, 1, 100));
  for (int i = 0; i < 50; ++i) {
    SceneObject& ball = SceneObject::Create("Ball");
    const float height = 3.0f + static_cast<float>(i % 10);
    // Five columns and ten rows, 1.5 apart, which is more than a ball's 0.8 diameter, so
    // neighbours start clear of each other. Ball 7 gets x = 13, z = 1.5 and height 10.
    ball.transform().SetPosition(Vector3(10.0f + 1.5f * static_cast<float>(i % 5), height,
                                         1.5f * static_cast<float>(i / 5)));
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    // Dropper reads the Rigidbody of its own object without a null check, so each ball needs both.
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<Dropper>(height);
  }
}

// Two kinematic runners through 400 trigger boxes and 50 falling bodies: one frame with one
// fixed step (positions in, simulation, positions out, trigger callbacks).
void BM_PhysicsStep(benchmark::State& state) {
  engine::World world;
  std::vector<GateCounter*> counters;
  BuildScene(counters);
  for (int i = 0; i < 50; ++i) world.Step(kStep);  // every collider joined, runners under way
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.Step(kStep);
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocs/step"] = static_cast<double>(bench::AllocationCount() - before) / steps;
  std::int64_t calls = 0;
  // The gates have counted since the scene was built, so this total includes the fifty steps
  // before the timed loop and grows with the number of iterations.
  for (const GateCounter* counter : counters) calls += counter->calls;
  state.counters["callbacks"] = static_cast<double>(calls);
  state.counters["overlaps"] = engine::PhysicsWorld::Get().overlapCount();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
