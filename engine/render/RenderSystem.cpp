/*
 * Keeps lists of the enabled renderers, lights and billboard sources and turns them into frames.
 * In the render phase it draws when there is a window, a capture or a one-off request, and
 * otherwise just tells the main camera the screen size. A frame goes to the window or to an
 * offscreen target made on first need: background and scene first, then the UI over them. The
 * target drawn last is remembered through a pointer that owns nothing, so its pixels can be read
 * back later.
 */
#include "engine/render/RenderSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GeometryDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTargetImpl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Removes the item and, in the same pass, references that have gone empty.
template <class T>
void Drop(std::vector<Ref<T>>& list, const T& item) {
  std::erase_if(list, [&item](const Ref<T>& ref) { return !ref || ref.get() == &item; });
}

// What a screen shows with no camera to see through: the game's blue.
constexpr Color kNoCameraBackground{0x2b / 255.0f, 0x9a / 255.0f, 0xd8 / 255.0f, 1.0f};

}  // namespace

RenderSystem::RenderSystem() : uiCollector_(&CollectUiDrawList) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Of(World& world) {
  return world.GetOrAddSystem<RenderSystem>();
}

void RenderSystem::SetTarget(RenderTarget* target) {
  if (lastDrawn_ == window_) lastDrawn_ = nullptr;  // the old screen may be going away
  window_ = target;
}

void RenderSystem::SetOffscreenSize(int width, int height) {
  // Checked before either field is written, so a refused size leaves the old one in force. It also
  // keeps 0 out, which screenSize() reads as "not set".
  if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize)
    throw ArgumentError("An offscreen frame is 1 to 8192 pixels each way");
  offscreenWidth_ = width;
  offscreenHeight_ = height;
}

void RenderSystem::Add(MeshRenderer& mesh) {
  meshes_.emplace_back(&mesh);
}
void RenderSystem::Add(SpriteRenderer& sprite) {
  sprites_.emplace_back(&sprite);
}
void RenderSystem::Add(DirectionalLight& light) {
  lights_.emplace_back(&light);
}
void RenderSystem::Remove(MeshRenderer& mesh) {
  Drop(meshes_, mesh);
}
void RenderSystem::Remove(SpriteRenderer& sprite) {
  Drop(sprites_, sprite);
}
void RenderSystem::Remove(DirectionalLight& light) {
  Drop(lights_, light);
}

void RenderSystem::AddBillboardSource(Component& source) {
  // CollectBillboards uses the result of this cast without a null check, so other components have
  // to be turned away here.
  if (!dynamic_cast<IWorldBillboardSource*>(&source))
    throw ArgumentError("A billboard source implements IWorldBillboardSource");
  billboardSources_.emplace_back(&source);
}

void RenderSystem::RemoveBillboardSource(Component& source) {
  Drop(billboardSources_, source);
}

Vector2 RenderSystem::screenSize() const {
  if (window_) return {static_cast<float>(window_->width()), static_cast<float>(window_->height())};
  if (offscreenWidth_ == 0) {
    if (UiSystem* ui = UiSystem::Existing())
      return {static_cast<float>(ui->screen().width()), static_cast<float>(ui->screen().height())};
    return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
  }
  return {static_cast<float>(offscreenWidth_), static_cast<float>(offscreenHeight_)};
}

void RenderSystem::OnRender() {
  if (window_ || capture_ || frameRequested_) {
    // Cleared before drawing, so a request made while the frame is drawn still counts for the next
    // one.
    frameRequested_ = false;
    RenderFrame();
  } else if (Camera* camera = Camera::main()) {
    camera->SetPixelSize(screenSize());  // screen points mean the same with nothing drawn
  }
}

RenderTarget& RenderSystem::DrawTarget() {
  if (window_) return *window_;
  const Vector2 size = screenSize();
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  if (!offscreen_) {
    offscreen_ = RenderTarget::CreateOffscreen(width, height);
  } else {
    // Resize returns at once when the size is unchanged, so this can run for each offscreen frame
    // and follow a changing screen.
    offscreen_->Resize(width, height);
  }
  return *offscreen_;
}

void RenderSystem::CollectBillboards() {
  billboards_.clear();
  std::erase_if(billboardSources_, [](const Ref<Component>& ref) { return !ref; });
  // A source may add or remove sources while it collects. Indexing survives the vector growing,
  // `end` leaves newcomers to the next collection, and the second test stops the loop if the list
  // has shrunk.
  for (std::size_t i = 0, end = billboardSources_.size(); i < end && i < billboardSources_.size();
       ++i) {
    Component* source = billboardSources_[i].get();
    if (source && source->isActiveAndEnabled())
      dynamic_cast<IWorldBillboardSource*>(source)->CollectBillboards(billboards_);
  }
}

void RenderSystem::DrawScene(RenderTarget& target) {
  Camera* camera = Camera::main();
  if (!camera) {
    target.Clear(kNoCameraBackground);
    return;
  }
  camera->SetPixelSize({static_cast<float>(target.width()), static_cast<float>(target.height())});
  target.Clear(camera->backgroundColor());
  const DirectionalLight* light = nullptr;
  // One light at most is used: the first enabled one in the order they were added. Without one,
  // Build gets nullptr.
  for (const Ref<DirectionalLight>& ref : lights_) {
    if (const DirectionalLight* l = ref.get(); l && l->isActiveAndEnabled()) {
      light = l;
      break;
    }
  }
  CollectBillboards();
  scene_.Build(*camera, meshes_, sprites_, light, billboards_);
  DrawSceneTriangles(target.impl(), scene_.triangles());
}

void RenderSystem::Draw(RenderTarget& target) {
  DrawScene(target);
  if (uiCollector_) {
    // With a collector the list starts empty each time, so without a current World no UI is drawn.
    uiList_.Clear();
    if (World* world = World::Current())
      uiCollector_(*world,
                   {static_cast<float>(target.width()), static_cast<float>(target.height())},
                   uiList_);
  }
  DrawUiList(target.impl(), uiList_);
  // Lets the target count the frame and drop textures that have gone unused.
  target.impl().EndFrame();
}

void RenderSystem::RenderFrame() {
  RenderTarget& target = DrawTarget();
  Draw(target);
  lastDrawn_ = &target;
  if (!capture_) return;
  // Made once; ReadPixels resizes it when the target's size has changed.
  if (!lastFrame_) lastFrame_ = std::make_unique<Texture>(target.width(), target.height());
  target.ReadPixels(*lastFrame_);
}

void RenderSystem::RenderFrameInto(RenderTarget& target) {
  // `lastDrawn_` stays as it was, so ReadPixels still reads from the target that RenderFrame used.
  // The scene is rebuilt, though, and lastTriangleCount() then speaks of this picture.
  Draw(target);
}

bool RenderSystem::ReadPixels(Rect region, Texture& into) const {
  return lastDrawn_ && lastDrawn_->ReadPixels(region, into);
}

}  // namespace engine
