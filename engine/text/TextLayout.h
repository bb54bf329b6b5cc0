#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class SpriteSet;
class Texture;

// Where a text sits in its box.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// How a text is set.
struct TextStyle {
  std::string font;        // an installed font by name; empty: the default sans
  float fontSize = 36.0f;  // in the box's units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the box's width
  float lineSpacing = 1.0f;
  const SpriteSet* sprites = nullptr;  // pictures for <sprite name="..."> tags
};

// One glyph or inline picture: where it goes in the box (origin at the box's bottom left,
// y up, the box's units) and which part of which texture it shows. Colour glyphs and inline
// pictures keep their own colours (`tinted` false); plain glyphs take the text's colour.
struct TextQuad {
  Rect rect;
  Rect uv;
  const Texture* texture = nullptr;
  bool tinted = true;
  // Keeps an inline picture's texture alive while the layout is kept, even past its sprite.
  std::shared_ptr<const Texture> keepAlive;
};

struct TextLayoutResult {
  std::vector<TextQuad> quads;
  Vector2 preferredSize;  // the size the text needs unwrapped (width) and as set (height)
};

// Sets `utf8` in a box of `boxSize` units that will be drawn `pixelsPerUnit` screen pixels per
// unit (glyphs are rendered at that density and cached). Quads may reach outside the box; the
// caller clips. `out` is reused.
void LayoutText(std::string_view utf8, const TextStyle& style, Vector2 boxSize, float pixelsPerUnit,
                TextLayoutResult& out);

}  // namespace engine
