/*
 * Draws through a one-quad UI list, so DrawUiList does the real work.
 */
#include "engine/render/DrawTexture.h"

#include "engine/math/Color.h"
#include "engine/render/GeometryDraw.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/UiDrawList.h"

namespace engine {

void DrawTexture(RenderTarget& target, const Texture& texture, Rect area) {
  UiDrawList list;
  list.SetState(&texture, false, Rect());
  const Color white = Color::white();
  // Going round from the bottom left lets DrawUiList recognise an upright quad; white keeps the
  // texture's own colours.
  const UiVertex corners[4] = {
      {{area.xMin(), area.yMin()}, white, {0.0f, 0.0f}},
      {{area.xMax(), area.yMin()}, white, {1.0f, 0.0f}},
      {{area.xMax(), area.yMax()}, white, {1.0f, 1.0f}},
      {{area.xMin(), area.yMax()}, white, {0.0f, 1.0f}},
  };
  list.AddQuad(corners);
  DrawUiList(target.impl(), list);
}

}  // namespace engine
