/*
 * Turns a string and a style into textured quads and caches the laid-out result. Setters drop the
 * cache and mark the graphic dirty; Layout then does the work on the next request, whether that
 * comes from a size query or from mesh building. The cache holds one result, keyed by box size and
 * pixel density.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The cached layout is not copied: the copy starts with layoutValid_ false and lays out its own
// text on first use.
Text::Text(const Text& other)
    : Graphic(other), text_(other.text_), style_(other.style_), sprites_(other.sprites_) {}

void Text::Changed() {
  layoutValid_ = false;
  SetAllDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Text::SetFont(std::string font) {
  style_.font = std::move(font);
  Changed();
}

void Text::SetFontSize(float size) {
  if (!std::isfinite(size) || !(size > 0.0f)) throw ArgumentError("a font size must be positive");
  style_.fontSize = size;
  Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
  style_.alignment = alignment;
  Changed();
}

void Text::SetWrap(bool wrap) {
  style_.wrap = wrap;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  if (!std::isfinite(spacing)) throw ArgumentError("a line spacing must be finite");
  style_.lineSpacing = spacing;
  Changed();
}

void Text::SetSpriteSet(Ref<SpriteSet> sprites) {
  sprites_ = std::move(sprites);
  Changed();
}

float Text::PixelsPerUnit() const {
  if (!attached()) return 1.0f;
  // A mirrored scale of -2 gives 2; zero, near-zero and non-finite scales fall back to 1, so the
  // layout never gets a density of 0.
  const float scale = std::fabs(transform().lossyScale().x);
  return std::isfinite(scale) && scale > 1e-6f ? scale : 1.0f;
}

// The returned reference is to layout_, which a later call with another box or density overwrites.
const TextLayoutResult& Text::Layout(Vector2 box) {
  const float density = PixelsPerUnit();
  if (layoutValid_ && box == layoutBox_ && density == layoutDensity_) return layout_;
  style_.sprites = sprites_.get();
  LayoutText(text_, style_, box, density, layout_);
  layoutValid_ = true;
  layoutBox_ = box;
  layoutDensity_ = density;
  return layout_;
}

Vector2 Text::preferredSize() {
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  return Layout(rect != nullptr ? rect->rect().size() : Vector2()).preferredSize;
}

LayoutSizes Text::GetLayoutSizes(RectAxis axis) {
  const Vector2 size = preferredSize();
  return {0.0f, axis == RectAxis::Horizontal ? size.x : size.y, 0.0f};
}

bool Text::MeshStale() const {
  // A scale change does not pass through Changed, so it is found by comparing with the density of
  // the last mesh.
  return PixelsPerUnit() != meshDensity_;
}

void Text::PopulateMesh(VertexHelper& vh, const Rect& rect) {
  meshDensity_ = PixelsPerUnit();
  const TextLayoutResult& set = Layout(rect.size());
  const Color tint = color();
  // Quads that are not tinted keep their own colours and take only the alpha.
  const Color own{1.0f, 1.0f, 1.0f, tint.a};
  for (const TextQuad& quad : set.quads) {
    const Rect at{rect.x + quad.rect.x, rect.y + quad.rect.y, quad.rect.width, quad.rect.height};
    const Color c = quad.tinted ? tint : own;
    const UiMeshVertex corners[4] = {
        {{at.xMin(), at.yMin(), 0.0f}, c, {quad.uv.xMin(), quad.uv.yMin()}},
        {{at.xMin(), at.yMax(), 0.0f}, c, {quad.uv.xMin(), quad.uv.yMax()}},
        {{at.xMax(), at.yMax(), 0.0f}, c, {quad.uv.xMax(), quad.uv.yMax()}},
        {{at.xMax(), at.yMin(), 0.0f}, c, {quad.uv.xMax(), quad.uv.yMin()}},
    };
    vh.SetTexture(quad.texture);
    vh.AddQuad(corners);
  }
}

}  // namespace engine
