/*
 * Keeps a graphic's mesh, layer registration and layout marks in step with its state. Setters only
 * leave a dirty mark; mesh() does the work when asked, passing what PopulateMesh wrote through the
 * object's enabled modifiers and keeping the result. Enabling joins the nearest layer through
 * Register and marks mesh and layout, while disabling leaves the layer that holds the graphic.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The kept mesh, its rectangle and the registration are not copied: a copy starts dirty and in no
// layer, so it builds its own mesh and registers when enabled.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      tint_(other.tint_),
      raycastTarget_(other.raycastTarget_) {}

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SetTint(Color tint) {
  if (!std::isfinite(tint.r) || !std::isfinite(tint.g) || !std::isfinite(tint.b) ||
      !std::isfinite(tint.a))
    throw ArgumentError("A tint needs finite channels");
  // The vertices carry color_ only, so a new tint needs no rebuild.
  tint_ = tint;
}

RectTransform& Graphic::rectTransform() const {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr) throw NullReferenceError("'" + name() + "' has no layout rectangle");
  return *rect;
}

void Graphic::SetLayoutDirty() {
  if (UiSystem* system = UiSystem::Find(); system != nullptr && attached()) {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) system->MarkForRebuild(*rect);
  }
}

void Graphic::SetAllDirty() {
  SetVerticesDirty();
  SetLayoutDirty();
}

const VertexHelper& Graphic::mesh() {
  const auto* rect = attached() ? dynamic_cast<RectTransform*>(&transform()) : nullptr;
  const Rect area = rect != nullptr ? rect->rect() : Rect();
  if (!dirty_ && area == builtRect_ && !MeshStale()) return mesh_;
  mesh_.Clear();
  PopulateMesh(mesh_, area);
  for (const auto& component : sceneObject().components()) {
    auto* modifier = dynamic_cast<IMeshModifier*>(component.get());
    if (modifier != nullptr && component->enabled()) modifier->ModifyMesh(mesh_);
  }
  // Recorded only after the modifiers have run, so when a dirty mark or a new rectangle asked for
  // a build that throws, the next call builds again.
  builtRect_ = area;
  dirty_ = false;
  return mesh_;
}

void Graphic::PopulateMesh(VertexHelper& vh, const Rect& rect) {
  const UiMeshVertex quad[4] = {
      {{rect.xMin(), rect.yMin(), 0.0f}, color_, {0.0f, 0.0f}},
      {{rect.xMin(), rect.yMax(), 0.0f}, color_, {0.0f, 1.0f}},
      {{rect.xMax(), rect.yMax(), 0.0f}, color_, {1.0f, 1.0f}},
      {{rect.xMax(), rect.yMin(), 0.0f}, color_, {1.0f, 0.0f}},
  };
  vh.AddQuad(quad);
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
  const auto* rect = dynamic_cast<RectTransform*>(&transform());
  return rect != nullptr && UiSpace::RectangleContainsScreenPoint(*rect, screenPoint);
}

void Graphic::OnCreated() {
  if (dynamic_cast<RectTransform*>(&transform()) == nullptr) {
    sceneObject().AddComponent<RectTransform>();
  }
}

void Graphic::OnEnabled() {
  Register();
  SetAllDirty();
}

void Graphic::OnDisabled() {
  // Uses the layer that holds the graphic, since canvas() may by now find another one or none.
  if (Canvas* layer = registered_.get()) layer->UnregisterPointerTarget(*this);
  SetLayoutDirty();
}

Canvas* Graphic::registeredCanvas() const {
  return registered_.get();
}

Canvas* Graphic::canvas() const {
  return attached() ? Canvas::NearestOf(sceneObject()) : nullptr;
}

// Leaves the old layer before joining the new one; when the nearest layer has not changed it
// returns early, so repeated calls do not register twice.
void Graphic::Register() {
  Canvas* layer = canvas();
  if (layer == registered_.get()) return;
  if (Canvas* previous = registered_.get()) previous->UnregisterPointerTarget(*this);
  if (layer != nullptr) layer->RegisterPointerTarget(*this);
}

void Graphic::RegisterAll(SceneObject& root) {
  for (const auto& component : root.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic != nullptr && graphic->isActiveAndEnabled()) graphic->Register();
  }
  for (const auto& child : root.children()) RegisterAll(*child);
}

}  // namespace engine
