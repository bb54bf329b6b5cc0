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

void FlushVertices(RenderTarget::Impl& target, SDL_Texture* texture) {
  if (target.vertices.empty()) return;
  SDL_RenderGeometry(target.renderer, texture, target.vertices.data(),
                     static_cast<int>(target.vertices.size()), nullptr, 0);
  target.vertices.clear();
}

// An upright rectangle of one colour showing an upright part of its texture: SDL copies
// those far faster than it fills triangles.
struct QuadCopy {
  SDL_FRect destination;
  SDL_Rect source;
  SDL_Color color;
};

bool AsQuadCopy(const std::vector<UiVertex>& vertices, const std::uint32_t* six,
                const Texture* texture, float height, QuadCopy& quad) {
  // The two triangles AddQuad makes: a b c, a c d.
  if (six[3] != six[0] || six[4] != six[2]) return false;
  const UiVertex& a = vertices[six[0]];
  const UiVertex& b = vertices[six[1]];
  const UiVertex& c = vertices[six[2]];
  const UiVertex& d = vertices[six[5]];
  const bool upright = a.position.y == b.position.y && b.position.x == c.position.x &&
                       c.position.y == d.position.y && d.position.x == a.position.x &&
                       a.uv.y == b.uv.y && b.uv.x == c.uv.x && c.uv.y == d.uv.y && d.uv.x == a.uv.x;
  if (!upright || !(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
  const Vector2 low = a.position;
  const Vector2 high = c.position;
  if (!(high.x > low.x) || !(high.y > low.y) || !(c.uv.x > a.uv.x) || !(c.uv.y > a.uv.y))
    return false;
  quad.destination = {low.x, height - high.y, high.x - low.x, high.y - low.y};
  quad.color = {ChannelToByte(a.color.r), ChannelToByte(a.color.g), ChannelToByte(a.color.b),
                ChannelToByte(a.color.a)};
  if (!texture) return true;
  const auto w = static_cast<float>(texture->width());
  const auto h = static_cast<float>(texture->height());
  const float x0 = a.uv.x * w;
  const float x1 = c.uv.x * w;
  const float y0 = (1.0f - c.uv.y) * h;
  const float y1 = (1.0f - a.uv.y) * h;
  // Only whole-pixel parts inside the texture: anything else goes the triangle way.
  const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1) || x0 < 0 || y0 < 0 || x1 > w || y1 > h)
    return false;
  quad.source = {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                 static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
  return true;
}

void DrawQuadCopy(SDL_Renderer* renderer, SDL_Texture* texture, const QuadCopy& quad) {
  if (!texture) {
    SDL_SetRenderDrawColor(renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
    SDL_RenderFillRectF(renderer, &quad.destination);
    return;
  }
  SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
  SDL_SetTextureAlphaMod(texture, quad.color.a);
  SDL_RenderCopyF(renderer, texture, &quad.source, &quad.destination);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

// False when the clip holds no pixel (or is not a number): the batch draws nothing.
bool SetClip(SDL_Renderer* renderer, const UiBatch& batch, int outputHeight) {
  if (!batch.clipped) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return true;
  }
  const Rect& c = batch.clip;
  if (!(c.width > 0.0f) || !(c.height > 0.0f) || !std::isfinite(c.x) || !std::isfinite(c.y))
    return false;
  const auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  const int x0 = pixel(std::floor(c.xMin()));
  const int x1 = pixel(std::ceil(c.xMax()));
  const int top = outputHeight - pixel(std::ceil(c.yMax()));
  const int bottom = outputHeight - pixel(std::floor(c.yMin()));
  const SDL_Rect clip{x0, top, x1 - x0, bottom - top};
  SDL_RenderSetClipRect(renderer, &clip);
  return true;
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
  const std::vector<UiVertex>& vertices = list.vertices();
  const std::vector<std::uint32_t>& indices = list.indices();
  for (const UiBatch& batch : list.batches()) {
    if (batch.indexCount == 0) continue;
    SDL_Texture* sdl = nullptr;
    if (!Resolve(target, batch.texture, sdl) || !SetClip(target.renderer, batch, outputHeight))
      continue;
    target.vertices.clear();
    const std::uint32_t end = batch.firstIndex + batch.indexCount;
    for (std::uint32_t i = batch.firstIndex; i < end;) {
      QuadCopy quad;
      if (i + 6 <= end && AsQuadCopy(vertices, indices.data() + i, batch.texture, height, quad)) {
        FlushVertices(target, sdl);
        DrawQuadCopy(target.renderer, sdl, quad);
        i += 6;
        continue;
      }
      for (std::uint32_t k = 0; k < 3 && i < end; ++k, ++i) {
        const UiVertex& v = vertices[indices[i]];
        target.vertices.push_back(ToSdl(v.position, v.color, v.uv, height));
      }
    }
    FlushVertices(target, sdl);
  }
  SDL_RenderSetClipRect(target.renderer, nullptr);
}

}  // namespace engine
