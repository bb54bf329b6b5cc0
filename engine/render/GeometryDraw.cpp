/*
 * Turns scene triangles and UI batches into SDL calls, flipping from the engine's upward y to
 * SDL's downward y. Both entry points gather corners in the target's shared `vertices` buffer and
 * must flush it before the texture changes or anything else is drawn, or the drawing order would
 * break. For each group of six indices the UI path tries a rectangle copy first, then a quad cut
 * into repeats, and falls back to plain triangles.
 */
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

// The height is needed to flip y: on an output 600 high, y = 100 from the bottom is 500 from the
// top.
int OutputHeight(SDL_Renderer* renderer) {
  int h = 0;
  SDL_GetRendererOutputSize(renderer, nullptr, &h);
  return h;
}

// SDL refuses a whole call for one coordinate outside 0..1: clamp (NaN reads as 0).
float Unit(float v) {
  return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Both position and v are flipped. The clamp comes before the flip, so v = 0.25 becomes 0.75 and v
// = 1.5 becomes 0, still within the range SDL accepts.
SDL_Vertex ToSdl(Vector2 position, Color color, Vector2 uv, float height) {
  return {{position.x, height - position.y},
          {ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b),
           ChannelToByte(color.a)},
          {Unit(uv.x), 1.0f - Unit(uv.y)}};
}

// Bounds the cost of one quad: a piece takes six vertices, so at most 24576 are added.
constexpr int kMaxTiles = 4096;

// An upright quad of a repeating texture whose coordinates run past 0..1, cut into one piece
// per repeat. False when it is not such a quad (or would need too many pieces).
bool AddRepeatedQuad(RenderTarget::Impl& target, const UiVertex& a, const UiVertex& c,
                     float height) {
  // One infinite or NaN coordinate makes the sum non-finite, so a single test covers all four.
  if (!std::isfinite(a.uv.x + a.uv.y + c.uv.x + c.uv.y)) return false;
  // A repeating picture is the same one whole repeat along: start in the first repeat, and
  // count the pieces rather than step a float by 1 (far from zero that adds nothing).
  const float shiftU = std::floor(a.uv.x);
  // For example, u from 5.25 to 7.5 shifts by 5 to 0.25 to 2.5, which needs 3 columns.
  const float shiftV = std::floor(a.uv.y);
  const Vector2 u{a.uv.x - shiftU, c.uv.x - shiftU};
  const Vector2 v{a.uv.y - shiftV, c.uv.y - shiftV};
  // Refuses mirrored and empty spans, which also keeps the divisions below away from zero.
  if (!(u.y > u.x) || !(v.y > v.x)) return false;
  const float columns = std::ceil(u.y);
  const float rows = std::ceil(v.y);
  // Compared as floats, before the casts to int, so a huge count cannot overflow them.
  if (columns * rows > kMaxTiles) return false;
  const Vector2 low = a.position;
  const Vector2 size = c.position - a.position;
  for (int row = 0; row < static_cast<int>(rows); ++row) {
    const auto tv = static_cast<float>(row);
    for (int column = 0; column < static_cast<int>(columns); ++column) {
      const auto tu = static_cast<float>(column);
      // The piece is the overlap of the quad's span with one repeat: 0.25 to 2.5 gives 0.25 to 1,
      // 1 to 2 and 2 to 2.5.
      const float u0 = std::max(u.x, tu);
      const float u1 = std::min(u.y, tu + 1.0f);
      const float v0 = std::max(v.x, tv);
      const float v1 = std::min(v.y, tv + 1.0f);
      // Maps texture span to position in proportion. With size.x = 90 and u from 0.25 to 2.5, the
      // pieces meet at 30 and 70; neighbours compute a shared edge from the same u, so no gap
      // opens.
      const Vector2 p0{low.x + size.x * (u0 - u.x) / (u.y - u.x),
                       low.y + size.y * (v0 - v.x) / (v.y - v.x)};
      const Vector2 p1{low.x + size.x * (u1 - u.x) / (u.y - u.x),
                       low.y + size.y * (v1 - v.x) / (v.y - v.x)};
      // Subtracting the repeat's index brings coordinates into 0..1, with the far edge at 1 rather
      // than wrapped to 0. Using one corner's colour is enough because the caller has checked that
      // all four match.
      const SDL_Vertex corners[4] = {ToSdl(p0, a.color, {u0 - tu, v0 - tv}, height),
                                     ToSdl({p1.x, p0.y}, a.color, {u1 - tu, v0 - tv}, height),
                                     ToSdl(p1, a.color, {u1 - tu, v1 - tv}, height),
                                     ToSdl({p0.x, p1.y}, a.color, {u0 - tu, v1 - tv}, height)};
      target.vertices.insert(target.vertices.end(), {corners[0], corners[1], corners[2], corners[0],
                                                     corners[2], corners[3]});
    }
  }
  return true;
}

// A texture that will not upload draws nothing rather than a white block.
bool Resolve(RenderTarget::Impl& target, const Texture* texture, SDL_Texture*& out) {
  out = texture ? target.Upload(*texture) : nullptr;
  // No texture is a success with a null `out`, meaning plain colour; only a texture that fails to
  // upload gives false.
  return !texture || out;
}

void Flush(RenderTarget::Impl& target, const Texture* texture) {
  SDL_Texture* sdl = nullptr;
  // The emptiness test comes first, so an empty run uploads nothing. Without an index list SDL
  // takes the vertices in threes.
  if (!target.vertices.empty() && Resolve(target, texture, sdl)) {
    SDL_RenderGeometry(target.renderer, sdl, target.vertices.data(),
                       static_cast<int>(target.vertices.size()), nullptr, 0);
  }
  // Cleared even when the upload failed, or these triangles would be drawn with the next texture.
  target.vertices.clear();
}

// For a texture already resolved, unlike Flush.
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
  // Filled in only when there is a texture; a plain fill does not read it.
  SDL_Rect source;
  SDL_Color color;
};

// The two triangles AddQuad makes (a b c, a c d) over an upright rectangle of one colour
// whose texture coordinates run along its sides.
bool IsUprightQuad(const std::vector<UiVertex>& vertices, const std::uint32_t* six) {
  // With indices 0 1 2 0 2 3, the fourth repeats the first and the fifth repeats the third,
  // leaving the second and sixth as the other two corners.
  if (six[3] != six[0] || six[4] != six[2]) return false;
  const UiVertex& a = vertices[six[0]];
  const UiVertex& b = vertices[six[1]];
  const UiVertex& c = vertices[six[2]];
  const UiVertex& d = vertices[six[5]];
  // Exact comparison is deliberate in effect: a slightly turned quad fails and is drawn as
  // triangles. The uv tests also refuse a picture turned by a quarter.
  const bool upright = a.position.y == b.position.y && b.position.x == c.position.x &&
                       c.position.y == d.position.y && d.position.x == a.position.x &&
                       a.uv.y == b.uv.y && b.uv.x == c.uv.x && c.uv.y == d.uv.y && d.uv.x == a.uv.x;
  return upright && a.color == b.color && a.color == c.color && a.color == d.color;
}

bool AsQuadCopy(const std::vector<UiVertex>& vertices, const std::uint32_t* six,
                const Texture* texture, float height, QuadCopy& quad) {
  if (!IsUprightQuad(vertices, six)) return false;
  const UiVertex& a = vertices[six[0]];
  const UiVertex& c = vertices[six[2]];
  const Vector2 low = a.position;
  const Vector2 high = c.position;
  // Mirrored, empty and NaN quads are refused. The uv test applies without a texture too, so a
  // plain quad whose corners share one coordinate goes as triangles.
  if (!(high.x > low.x) || !(high.y > low.y) || !(c.uv.x > a.uv.x) || !(c.uv.y > a.uv.y))
    return false;
  // SDL wants the top left corner: on an output 600 high, a quad from y = 100 to 150 starts at 450
  // and is 50 high.
  quad.destination = {low.x, height - high.y, high.x - low.x, high.y - low.y};
  quad.color = {ChannelToByte(a.color.r), ChannelToByte(a.color.g), ChannelToByte(a.color.b),
                ChannelToByte(a.color.a)};
  if (!texture) return true;
  const auto w = static_cast<float>(texture->width());
  const auto h = static_cast<float>(texture->height());
  const float x0 = a.uv.x * w;
  const float x1 = c.uv.x * w;
  // v counts from the bottom and source rows from the top: for a texture 64 high, v from 0.5 to 1
  // gives rows 0 to 32.
  const float y0 = (1.0f - c.uv.y) * h;
  const float y1 = (1.0f - a.uv.y) * h;
  // Only whole-pixel parts inside the texture: anything else goes the triangle way.
  const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  // Half of a 64-pixel width is 32 and passes; half of 65 is 32.5 and does not. Coordinates past
  // the edge fail here as well, leaving repeating quads to AddRepeatedQuad.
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
  // The modulation stays on the texture between calls, so it is put back for whoever draws with it
  // next.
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
  // Written so that NaN sizes fail as well. An infinite size passes and is bounded by the clamp
  // below.
  if (!(c.width > 0.0f) || !(c.height > 0.0f) || !std::isfinite(c.x) || !std::isfinite(c.y))
    return false;
  // Clamped first because casting a float outside int's range is undefined.
  const auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  const int x0 = pixel(std::floor(c.xMin()));
  const int x1 = pixel(std::ceil(c.xMax()));
  // Edges round outwards, so partly covered pixels stay visible: on an output 600 high, y from
  // 99.5 to 150 gives top 450 and bottom 501. The upper edge yMax becomes the smaller SDL
  // coordinate.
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
    // Only neighbouring triangles are joined; the list is not sorted by texture, so its drawing
    // order holds.
    if (triangle.texture != current) {
      Flush(target, current);
      current = triangle.texture;
    }
    for (int k = 0; k < 3; ++k)
      target.vertices.push_back(ToSdl(triangle.corners[k], triangle.color, triangle.uv[k], height));
  }
  // The loop flushes only on a change of texture, so the last run is still waiting here.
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
    // A batch that cannot be drawn is skipped whole, and the ones after it still draw.
    if (!Resolve(target, batch.texture, sdl) || !SetClip(target.renderer, batch, outputHeight))
      continue;
    target.vertices.clear();
    const bool repeat = batch.texture && batch.texture->wrapMode() == TextureWrapMode::Repeat;
    const std::uint32_t end = batch.firstIndex + batch.indexCount;
    for (std::uint32_t i = batch.firstIndex; i < end;) {
      QuadCopy quad;
      const std::uint32_t* six = indices.data() + i;
      // The bound is tested first, so the six indices are read only when the batch still holds
      // that many.
      if (i + 6 <= end && AsQuadCopy(vertices, six, batch.texture, height, quad)) {
        // Triangles gathered so far come earlier in the list and must be drawn before this copy to
        // stay beneath it.
        FlushVertices(target, sdl);
        DrawQuadCopy(target.renderer, sdl, quad);
        i += 6;
        continue;
      }
      // Repeated pieces join the triangle buffer, so they need no flush. If the quad is refused,
      // it is drawn below as triangles with clamped coordinates.
      if (i + 6 <= end && repeat && IsUprightQuad(vertices, six) &&
          AddRepeatedQuad(target, vertices[six[0]], vertices[six[2]], height)) {
        i += 6;
        continue;
      }
      // Takes one triangle and then tries the quad paths again from the next index. The test on
      // `end` keeps a count that is not a multiple of three from running into the next batch.
      for (std::uint32_t k = 0; k < 3 && i < end; ++k, ++i) {
        const UiVertex& v = vertices[indices[i]];
        target.vertices.push_back(ToSdl(v.position, v.color, v.uv, height));
      }
    }
    FlushVertices(target, sdl);
  }
  // The clip is renderer state, so the last batch's rectangle would otherwise cut whatever is
  // drawn next.
  SDL_RenderSetClipRect(target.renderer, nullptr);
}

}  // namespace engine
