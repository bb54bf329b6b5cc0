#include "engine/render/GeometryDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelBytes.h"
#include "engine/render/RenderTargetImpl.h"
#include "engine/render/ScenePass.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace engine {
namespace {

int OutputHeight(SDL_Renderer* renderer) {
  int h = 0;
  SDL_GetRendererOutputSize(renderer, nullptr, &h);
  return h;
}

SDL_Vertex ToSdl(Vector2 position, Color color, Vector2 uv, float height) {
  return {{position.x, height - position.y},
          {ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b),
           ChannelToByte(color.a)},
          {uv.x, 1.0f - uv.y}};
}

// A texture that will not upload draws nothing rather than a white block.
bool Resolve(RenderTarget::Impl& target, const Texture* texture, SDL_Texture*& out) {
  out = texture ? target.Upload(*texture) : nullptr;
  return !texture || out;
}

void Flush(RenderTarget::Impl& target, const Texture* texture) {
  SDL_Texture* sdl = nullptr;
  if (!target.vertices.empty() && Resolve(target, texture, sdl)) {
    SDL_RenderGeometry(target.renderer, sdl, target.vertices.data(),
                       static_cast<int>(target.vertices.size()), nullptr, 0);
  }
  target.vertices.clear();
}

}  // namespace

void DrawSceneTriangles(RenderTarget::Impl& target, const std::vector<SceneTriangle>& triangles) {
  const auto height = static_cast<float>(OutputHeight(target.renderer));
  SDL_RenderSetClipRect(target.renderer, nullptr);
  target.vertices.clear();
  const Texture* current = nullptr;
  for (const SceneTriangle& triangle : triangles) {
    if (triangle.texture != current) {
      Flush(target, current);
      current = triangle.texture;
    }
    for (int k = 0; k < 3; ++k)
      target.vertices.push_back(ToSdl(triangle.corners[k], triangle.color, triangle.uv[k], height));
  }
  Flush(target, current);
}

void DrawUiList(RenderTarget::Impl& target, const UiDrawList& list) {
  const int outputHeight = OutputHeight(target.renderer);
  const auto height = static_cast<float>(outputHeight);
  target.vertices.clear();
  for (const UiVertex& v : list.vertices())
    target.vertices.push_back(ToSdl(v.position, v.color, v.uv, height));
  target.indices.assign(list.indices().begin(), list.indices().end());
  const int vertexCount = static_cast<int>(target.vertices.size());
  for (const UiBatch& batch : list.batches()) {
    if (batch.indexCount == 0) continue;
    SDL_Texture* sdl = nullptr;
    if (!Resolve(target, batch.texture, sdl)) continue;
    if (batch.clipped) {
      const Rect& c = batch.clip;
      if (!(c.width > 0.0f) || !(c.height > 0.0f) || !std::isfinite(c.x) || !std::isfinite(c.y))
        continue;
      const auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
      const int x0 = pixel(std::floor(c.xMin()));
      const int x1 = pixel(std::ceil(c.xMax()));
      const int top = outputHeight - pixel(std::ceil(c.yMax()));
      const int bottom = outputHeight - pixel(std::floor(c.yMin()));
      const SDL_Rect clip{x0, top, x1 - x0, bottom - top};
      SDL_RenderSetClipRect(target.renderer, &clip);
    } else {
      SDL_RenderSetClipRect(target.renderer, nullptr);
    }
    SDL_RenderGeometry(target.renderer, sdl, target.vertices.data(), vertexCount,
                       target.indices.data() + batch.firstIndex,
                       static_cast<int>(batch.indexCount));
  }
  SDL_RenderSetClipRect(target.renderer, nullptr);
}

}  // namespace engine
