#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/ScenePass.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/WorldBillboards.h"

namespace engine {

class Component;
class DirectionalLight;
class MeshRenderer;
class RenderTarget;
class SpriteRenderer;
class Texture;
class World;

// Draws the frame in the render phase when there is a screen to draw to or a capture is
// asked for: the background, the scene seen by the main camera (meshes and sprites sorted
// together, then world billboards), then the UI.
class RenderSystem : public IFrameSystem {
 public:
  using UiCollector = void (*)(World& world, Vector2 screenSize, UiDrawList& list);

  RenderSystem();
  ~RenderSystem() override;

  // The World's render system, made on first use.
  static RenderSystem& Of(World& world);

  // The screen frames go to (a window's); nullptr draws offscreen, and only for captures.
  void SetTarget(RenderTarget* target);
  // The size of offscreen frames; by default the UI's screen (540 × 960 without a UI).
  // ArgumentError for a size a texture cannot have.
  void SetOffscreenSize(int width, int height);
  // While set, every frame is drawn (offscreen without a screen) and kept in lastFrame().
  void SetCaptureFrames(bool capture) { capture_ = capture; }
  // The next frame is drawn even without a screen (offscreen), so ReadPixels at its end reads
  // it; a screenshot asks for one this way.
  void RequestFrame() { frameRequested_ = true; }
  // The last captured frame (row 0 at the bottom), or nullptr before the first.
  const Texture* lastFrame() const { return lastFrame_.get(); }

  // What fills the UI draw list each frame (the UI's drawing layers by default); without one,
  // the list is drawn as it stands (code and tests may fill it themselves).
  void SetUiCollector(UiCollector collector) { uiCollector_ = collector; }
  UiDrawList& uiDrawList() { return uiList_; }

  // A component that implements IWorldBillboardSource; it is dropped once it is gone.
  void AddBillboardSource(Component& source);
  void RemoveBillboardSource(Component& source);

  // Draws one frame now into the target (or offscreen) and captures it when capturing.
  void RenderFrame();
  // Draws the frame as it stands into another target (a render texture), read back from it.
  void RenderFrameInto(RenderTarget& target);
  // A region of the last drawn frame (pixels from the bottom left, clamped to the frame) into
  // `into`; false when no frame was drawn yet or the region holds no pixel.
  bool ReadPixels(Rect region, Texture& into) const;
  // Triangles the last frame's scene pass drew.
  std::size_t lastTriangleCount() const { return scene_.triangles().size(); }
  // The size frames are drawn at now.
  Vector2 screenSize() const;

  void OnRender() override;

  // The renderers' own registration, from their enable and disable hooks.
  void Add(MeshRenderer& mesh);
  void Remove(MeshRenderer& mesh);
  void Add(SpriteRenderer& sprite);
  void Remove(SpriteRenderer& sprite);
  void Add(DirectionalLight& light);
  void Remove(DirectionalLight& light);

 private:
  RenderTarget& DrawTarget();
  void Draw(RenderTarget& target);
  void DrawScene(RenderTarget& target);
  void CollectBillboards();

  RenderTarget* window_ = nullptr;
  std::unique_ptr<RenderTarget> offscreen_;
  RenderTarget* lastDrawn_ = nullptr;
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  int offscreenWidth_ = 0;  // 0: follow the screen
  int offscreenHeight_ = 0;
  bool capture_ = false;
  bool frameRequested_ = false;
  std::unique_ptr<Texture> lastFrame_;
  UiCollector uiCollector_ = nullptr;
  UiDrawList uiList_;
  ScenePass scene_;
  std::vector<Ref<MeshRenderer>> meshes_;
  std::vector<Ref<SpriteRenderer>> sprites_;
  std::vector<Ref<DirectionalLight>> lights_;
  std::vector<Ref<Component>> billboardSources_;
  std::vector<Billboard> billboards_;
};

}  // namespace engine
