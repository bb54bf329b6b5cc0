#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::testing {

// Keeps a picture of a render in the temporary folder for a person to look at.
inline void Keep(const Texture& frame, const std::string& name) {
  std::string error;
  SavePng(frame, std::filesystem::temp_directory_path() / (name + ".png"), error);
}

// A World with a main camera at the origin looking along +z and a render system that
// captures each frame offscreen.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 200;

  void SetUp() override { Reset(); }

  // Starts over with a fresh World.
  void Reset() {
    world.reset();
    world = std::make_unique<World>();
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();
    camera->SetBackgroundColor(Color::black());
    camera->SetPixelSize({kWidth, kHeight});
    render = &RenderSystem::Of(*world);
    render->SetOffscreenSize(kWidth, kHeight);
    render->SetCaptureFrames(true);
    render->SetUiCollector(nullptr);  // the tests fill the UI draw list by hand
  }

  MeshRenderer& AddMesh(const std::string& name, PrimitiveType type, Color color, Vector3 at) {
    SceneObject& object = SceneObject::Create(name);
    object.transform().SetPosition(at);
    MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
    mesh.SetMesh(type);
    mesh.SetColor(color);
    return mesh;
  }

  const Texture& Frame() {
    world->Step(1.0f / 60.0f);
    const Texture* frame = render->lastFrame();
    if (!frame) throw std::runtime_error("no frame was captured");
    return *frame;
  }

  Color At(const Texture& frame, int x, int y) { return frame.GetPixel(x, y); }

  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  RenderSystem* render = nullptr;
};

// Which of red, green and blue is clearly the strongest channel, or 'k' for dark or grey.
inline char Hue(Color c) {
  if (c.r > 0.25f && c.r > c.g * 1.5f && c.r > c.b * 1.5f) return 'r';
  if (c.g > 0.25f && c.g > c.r * 1.5f && c.g > c.b * 1.5f) return 'g';
  if (c.b > 0.25f && c.b > c.r * 1.5f && c.b > c.g * 1.5f) return 'b';
  return 'k';
}

}  // namespace engine::testing
