#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture;
class UiDrawList;
struct UiVertex;

// What an IUiDrawable gets: the draw list, the alpha of the groups above it and the mapping
// from its object's local space to screen pixels.
class UiDrawContext {
 public:
  UiDrawContext(UiDrawList& list, const Matrix4x4& localToScreen, float alpha)
      : list_(list), localToScreen_(localToScreen), alpha_(alpha) {}

  float alpha() const { return alpha_; }
  Vector2 ToScreen(Vector3 local) const;
  // Appends screen-space triangles (vertex colours are used as given) with a texture (nullptr
  // for plain white), unclipped.
  void AddTriangles(const Texture* texture, const UiVertex* vertices, std::uint32_t vertexCount,
                    const std::uint32_t* indices, std::uint32_t indexCount);

 private:
  UiDrawList& list_;
  Matrix4x4 localToScreen_;
  float alpha_;
};

}  // namespace engine
