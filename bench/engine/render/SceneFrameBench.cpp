/*
 * Measures the render system drawing a fixed 3D scene of meshes and camera-facing sprites. The
 * scene is built once through two small helpers, one frame is drawn to warm up, and then the loop
 * times RenderFrame alone, with no world step between frames. Allocations per frame and the
 * triangle count are reported as counters.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;

// Position and scale go on the object's transform, so meshes of the same primitive type differ
// only in transform and colour.
void AddMesh(PrimitiveType type, Color color, Vector3 at, Vector3 scale) {
  SceneObject& object = SceneObject::Create("Mesh");
  object.transform().SetPosition(at);
  object.transform().SetLocalScale(scale);
  MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
  mesh.SetMesh(type);
  mesh.SetColor(color);
}

void AddSprite(Sprite& sprite, Vector3 at) {
  SceneObject& object = SceneObject::Create("Picture");
  object.transform().SetPosition(at);
  SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(Ref<Sprite>(&sprite));
  renderer.SetFaceCamera(true);
}

// A track of 10 sections, each with a hurdle, a pillar and two coins beside it, two runners
// (a capsule body under a face) and the camera behind them, drawn offscreen at 540 × 960.
void BM_SceneFrame(benchmark::State& state) {
  World world;
  std::vector<std::unique_ptr<Sprite>> sprites;
  // The order matters: index 0 is used for the coins, and 1 and 2 for the faces of the two
  // runners.
  for (const char* glyph : {"\xF0\x9F\xAA\x99", "\xF0\x9F\x91\x83", "\xF0\x9F\x91\x84"}) {
    sprites.push_back(MakeObject<Sprite>());
    sprites.back()->SetGlyph(glyph);
  }
  SceneObject& cameraObject = SceneObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>();
  cameraObject.transform().SetPosition({0, 4, -6});
  cameraObject.transform().SetEulerAngles({20, 0, 0});
  SceneObject::Create("Sun").AddComponent<DirectionalLight>().transform().SetEulerAngles(
      {50, -30, 0});
  // Sections follow each other every 10 units along z, the length given to the floor box. Section
  // 3 starts at z = 30, with its floor centred at 35, hurdle at 33, pillar at 36 and coins at 35
  // and 38.
  for (int section = 0; section < 10; ++section) {
    const float z = static_cast<float>(section) * 10.0f;
    AddMesh(PrimitiveType::Box, {0.8f, 0.5f, 0.3f}, {0, -0.1f, z + 5}, {4, 0.2f, 10});
    AddMesh(PrimitiveType::Box, {0.9f, 0.9f, 0.9f}, {0, 0.4f, z + 3}, {3, 0.2f, 0.2f});
    AddMesh(PrimitiveType::Cylinder, {0.4f, 0.4f, 0.9f}, {2.6f, 1, z + 6}, {0.6f, 1, 0.6f});
    AddSprite(*sprites[0], {-1, 1, z + 5});
    AddSprite(*sprites[0], {1, 1, z + 8});
  }
  for (int runner = 0; runner < 2; ++runner) {
    const float x = runner == 0 ? -1.0f : 1.0f;
    AddMesh(PrimitiveType::Capsule, {0.9f, 0.7f, 0.6f}, {x, 1, 2}, {0.6f, 0.5f, 0.6f});
    AddSprite(*sprites[1 + runner], {x, 2, 2});
  }
  RenderSystem& render = RenderSystem::Of(world);
  render.SetOffscreenSize(540, 960);
  // Arg 1: every frame captured (read back), as tests and screenshots do.
  render.SetCaptureFrames(state.range(0) != 0);
  render.RenderFrame();  // glyphs rendered and textures uploaded before timing
  std::int64_t frames = 0;
  // Read after the warm-up frame, so the allocations of building the scene and drawing it for the
  // first time stay out of the average.
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    render.RenderFrame();
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["triangles"] = static_cast<double>(render.lastTriangleCount());
}
// The two runs differ only in frame capture, so the gap between their times is the cost of reading
// frames back.
BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
