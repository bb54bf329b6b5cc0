#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

// One corner of a UI triangle, in screen pixels (origin at the bottom left, y up), with its
// colour (group alpha already applied) and texture coordinates (0..1, v up).
struct UiVertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

// A run of triangles that share a texture and a clip rectangle. A null texture is plain white.
struct UiBatch {
  const Texture* texture = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  bool clipped = false;
  Rect clip;  // screen pixels, used when `clipped`
};

// Everything the UI pass draws this frame, already in draw order (layers by sort order, then
// hierarchy). The UI builds it, the renderer draws it; storage is reused frame to frame.
class UiDrawList {
 public:
  void Clear();
  // Starts a batch unless the last one has the same texture and clip.
  void SetState(const Texture* texture, bool clipped, Rect clip);
  // Appends vertices and triangles (indices relative to `vertices`) to the current batch.
  void Add(const UiVertex* vertices, std::uint32_t vertexCount, const std::uint32_t* indices,
           std::uint32_t indexCount);
  // Two triangles over corners given counter-clockwise from the bottom left.
  void AddQuad(const UiVertex (&corners)[4]);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiBatch> batches_;
};

}  // namespace engine
