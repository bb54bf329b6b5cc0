/*
 * Finds which canvas governs an object, fits root canvases to the screen and keeps the list of
 * graphics that can receive pointer events. Lookups walk up the parents and count only enabled
 * canvases, so root and sorting answers can change when a canvas is switched on or off. Each
 * graphic's registered_ and the canvas's targets_ describe the same link and must change together,
 * through RegisterPointerTarget and UnregisterPointerTarget.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/routine/FramePoolAllocator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Copies the settings but not targets_: those graphics name the other canvas in registered_. The
// copy gathers its own when enabled.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      overrideSorting_(other.overrideSorting_),
      sortingOrder_(other.sortingOrder_),
      scaler_(other.scaler_) {}

Canvas* Canvas::On(const SceneObject& object) {
  for (const auto& component : object.components()) {
    auto* canvas = dynamic_cast<Canvas*>(component.get());
    if (canvas != nullptr && canvas->enabled()) return canvas;
  }
  return nullptr;
}

Canvas* Canvas::NearestOf(const SceneObject& object) {
  for (const SceneObject* at = &object; at != nullptr; at = at->parentObject()) {
    if (Canvas* canvas = On(*at)) return canvas;
  }
  return nullptr;
}

// Keeps climbing after a match, so the outermost enabled canvas wins, where NearestOf stops at the
// first.
Canvas* Canvas::RootCanvasOf(const Component& component) {
  Canvas* root = nullptr;
  for (const SceneObject* at = &component.sceneObject(); at != nullptr; at = at->parentObject()) {
    if (Canvas* canvas = On(*at)) root = canvas;
  }
  return root;
}

void Canvas::SetOverrideSorting(bool override) {
  overrideSorting_ = override;
}

// Starts at the parent, so this canvas's own enabled state doesn't matter. One not attached to an
// object counts as a root.
bool Canvas::isRootCanvas() const {
  const SceneObject* up = attached() ? sceneObject().parentObject() : nullptr;
  return up == nullptr || NearestOf(*up) == nullptr;
}

bool Canvas::isSortGroup() const {
  return overrideSorting_ || isRootCanvas();
}

int Canvas::sortingOrder() const {
  if (isSortGroup()) return sortingOrder_;
  // Not being a sort group means a parent canvas exists, so neither pointer is null. With a root
  // at 5, a nested canvas set to 2 reports 5, or 2 once it overrides sorting.
  return NearestOf(*sceneObject().parentObject())->sortingOrder();
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = attached() ? RootCanvasOf(*this) : nullptr;
  return root != nullptr ? *root : *this;
}

float Canvas::scaleFactor() {
  Canvas& root = rootCanvas();
  UiSystem* system = UiSystem::Find();
  if (system == nullptr) return 1.0f;
  const ScreenState& screen = system->screen();
  return root.scaler_.ScaleFor(
      {static_cast<float>(screen.width()), static_cast<float>(screen.height())});
}

RectTransform& Canvas::rectTransform() const {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr) throw NullReferenceError("'" + name() + "' has no layout rectangle");
  return *rect;
}

void Canvas::RegisterPointerTarget(Graphic& graphic) {
  // Keeps a graphic from being listed twice.
  if (graphic.registered_.get() == this) return;
  if (Canvas* previous = graphic.registered_.get()) previous->UnregisterPointerTarget(graphic);
  targets_.emplace_back(&graphic);
  graphic.registered_ = this;
}

void Canvas::UnregisterPointerTarget(Graphic& graphic) {
  if (graphic.registered_.get() != this) return;
  graphic.registered_ = nullptr;
  const Ref<Graphic> ref(&graphic);
  // Also clears out entries whose graphics have been destroyed.
  std::erase_if(targets_, [&](const Ref<Graphic>& target) { return target == ref || !target; });
}

std::vector<Graphic*> Canvas::pointerTargets() const {
  std::vector<Graphic*> alive;
  for (const Ref<Graphic>& target : targets_) {
    if (Graphic* graphic = target.get()) alive.push_back(graphic);
  }
  return alive;
}

void Canvas::FitToScreen(Vector2 screenSize) {
  if (!isRootCanvas()) return;
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr) return;
  const float scale = scaler_.ScaleFor(screenSize);
  rect->SetLocalScale({scale, scale, scale});
  rect->SetAnchorMin(Vector2::zero());
  rect->SetAnchorMax(Vector2::zero());
  rect->SetPivot({0.5f, 0.5f});
  // With both anchors at one point, the size delta is the full size. A 1920 x 1080 screen at scale
  // 2 gives 960 x 540, which the scale brings back to the whole screen, centred on (960, 540).
  rect->SetSizeDelta(screenSize / scale);
  rect->SetPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f});
}

void Canvas::OnCreated() {
  // rectTransform() throws and FitToScreen() does nothing without a layout rectangle.
  if (dynamic_cast<RectTransform*>(&transform()) == nullptr) {
    sceneObject().AddComponent<RectTransform>();
  }
}

void Canvas::OnEnabled() {
  UiSystem& system = UiSystem::Get();
  system.AddCanvas(*this);
  const ScreenState& screen = system.screen();
  FitToScreen({static_cast<float>(screen.width()), static_cast<float>(screen.height())});
  RegisterBelow();
}

void Canvas::OnDisabled() {
  if (UiSystem* system = UiSystem::Existing()) system->RemoveCanvas(*this);
  // Canvases switch off whenever their object does: the list takes its room from the frame pool.
  PooledVector<Graphic*> registered;
  for (const Ref<Graphic>& target : targets_) {
    if (Graphic* graphic = target.get()) registered.push_back(graphic);
  }
  // Works from the copy because unregistering erases from targets_. All links are cut before any
  // graphic registers again, and a dying object's graphics are left unregistered.
  for (Graphic* graphic : registered) UnregisterPointerTarget(*graphic);
  if (sceneObject().dying()) return;
  for (Graphic* graphic : registered) {
    if (graphic->isActiveAndEnabled()) graphic->Register();
  }
}

void Canvas::RegisterBelow() {
  Graphic::RegisterAll(sceneObject());
}

}  // namespace engine
