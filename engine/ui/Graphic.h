#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Something the UI draws: a mesh over its layout rectangle, in a colour. While enabled it is
// registered with its drawing layer as a pointer target (the layer's hit tester tests it when
// raycastTarget is set). The mesh is built on demand and kept until the graphic, its rectangle
// or a modifier changes. Adding a graphic gives a plain object a layout rectangle.
class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);

  Color color() const { return color_; }
  void SetColor(Color color);
  // A colour the draw multiplies the graphic's own with (a control's state tint), so the
  // graphic keeps its colour under every tint.
  Color tint() const { return tint_; }
  void SetTint(Color tint);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // NullReferenceError when the object has no layout rectangle.
  RectTransform& rectTransform() const;
  // The nearest enabled drawing layer (this object's or an ancestor's), or nullptr.
  Canvas* canvas() const;
  // The layer whose pointer-target registry holds this graphic, or nullptr (disabled, or
  // taken out of the registry).
  Canvas* registeredCanvas() const;
  // The texture the mesh samples; nullptr for plain white.
  virtual const Texture* mainTexture() const { return nullptr; }
  // Whether the draw list clips this graphic to its rectangle.
  virtual bool clipsToRect() const { return false; }

  void SetVerticesDirty() { dirty_ = true; }
  // The layout around the graphic is rebuilt in the next layout phase.
  void SetLayoutDirty();
  void SetAllDirty();

  // The mesh in local space with the modifiers applied, rebuilt when needed.
  const VertexHelper& mesh();
  // Whether a screen point falls inside the rectangle.
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // Writes the graphic's own mesh for its rectangle `rect`; the default is one quad in the
  // graphic's colour.
  virtual void PopulateMesh(VertexHelper& vh, const Rect& rect);
  // Whether the kept mesh is out of date for a reason besides the rectangle and the dirty mark
  // (a text drawn at another pixel density).
  virtual bool MeshStale() const { return false; }

 private:
  friend class Canvas;
  friend class RectTransform;

  // Registers with the nearest enabled drawing layer (after a change of parents too).
  void Register();
  // Registers again every enabled graphic of the subtree.
  static void RegisterAll(SceneObject& root);

  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  bool dirty_ = true;
  Rect builtRect_;
  VertexHelper mesh_;
  Ref<Canvas> registered_;
};

}  // namespace engine
