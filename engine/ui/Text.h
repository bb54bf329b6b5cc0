#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/SpriteSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// A text set in its rectangle: font, size, colour, alignment, wrapping at the rectangle's
// width, and inline pictures (<sprite name="...">) from a sprite set. It is drawn clipped to its
// rectangle. Glyphs are set at the screen's pixel density, and set again only when the text,
// its style, its rectangle or that density changes.
class Text : public Graphic, public ILayoutElement {
 public:
  Text() = default;
  Text(const Text& other);

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::string& font() const { return style_.font; }
  void SetFont(std::string font);
  float fontSize() const { return style_.fontSize; }
  // ArgumentError unless positive and finite.
  void SetFontSize(float size);
  TextAnchor alignment() const { return style_.alignment; }
  void SetAlignment(TextAnchor alignment);
  bool wrap() const { return style_.wrap; }
  void SetWrap(bool wrap);
  float lineSpacing() const { return style_.lineSpacing; }
  // ArgumentError unless finite.
  void SetLineSpacing(float spacing);
  SpriteSet* spriteSet() const { return sprites_.get(); }
  void SetSpriteSet(Ref<SpriteSet> sprites);

  // The size the text needs: unwrapped width, and height as set in the current width.
  Vector2 preferredSize();

  bool clipsToRect() const override { return true; }
  LayoutSizes GetLayoutSizes(RectAxis axis) override;

 protected:
  void PopulateMesh(VertexHelper& vh, const Rect& rect) override;
  bool MeshStale() const override;

 private:
  float PixelsPerUnit() const;
  // Sets the text for a box of that size when anything it depends on changed.
  const TextLayoutResult& Layout(Vector2 box);
  void Changed();

  std::string text_;
  TextStyle style_;
  Ref<SpriteSet> sprites_;
  TextLayoutResult layout_;
  bool layoutValid_ = false;
  Vector2 layoutBox_;
  float layoutDensity_ = 0.0f;
  float meshDensity_ = 0.0f;
};

}  // namespace engine
